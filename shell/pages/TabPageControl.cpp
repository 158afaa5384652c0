/*
 * Puts the user's page switches to a veto before Qt carries them out, and reports the switches
 * that happen. Mouse, wheel and key events on the tab bar, and Ctrl keys on the widget, lead to
 * UserMayChange, which runs the shared hook and then the changing handler. A refused event is
 * accepted without reaching the Qt base class, so the page stays. A switch that goes through comes
 * back as currentChanged to PageChanged, which redraws the highlight and runs the change handler
 * unless a quiet scope is open.
 */
#include "TabPageControl.h"

#include "tExtGridView.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QVBoxLayout>
#include <QWheelEvent>

// --- The tab bar ---------------------------------------------------------------------

bool TVetoTabBar::Allowed()
{
    return !MayChange || MayChange();
}

void TVetoTabBar::mousePressEvent(QMouseEvent *event)
{
    const int tab = tabAt(event->position().toPoint());
    // Only a left press on a tab other than the current one can switch the page, so other presses
    // ask nothing.
    if (event->button() == Qt::LeftButton && tab >= 0 && tab != currentIndex() && !Allowed()) {
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
}

void TVetoTabBar::wheelEvent(QWheelEvent *event)
{
    // The question comes before Qt decides where the turn leads, so it is also put at the first or
    // last tab.
    if (count() > 1 && !Allowed()) {
        event->accept();
        return;
    }
    QTabBar::wheelEvent(event);
}

void TVetoTabBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (count() > 1 && !Allowed()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTabBar::keyPressEvent(event);
}

// --- The tab widget ------------------------------------------------------------------

namespace {

std::function<void()> &BeforeUserChange()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

std::function<void()> TVetoTabWidget::SetBeforeUserChange(std::function<void()> hook)
{
    // After the swap the parameter holds the former hook, which the caller can put back later.
    std::swap(hook, BeforeUserChange());
    return hook;
}

TVetoTabWidget::TVetoTabWidget(QWidget *parent) : QTabWidget(parent), m_tabBar(new TVetoTabBar(this))
{
    setTabBar(m_tabBar);
    m_tabBar->MayChange = [this] { return UserMayChange(); };
    connect(this, &QTabWidget::currentChanged, this, [this](int) { PageChanged(); });
}

TVetoTabWidget::~TVetoTabWidget()
{
    // The base destructor still removes pages, and a currentChanged from it must not reach members
    // that are already gone.
    disconnect(this, nullptr, this, nullptr);
    m_onChange = nullptr;
    m_onChanging = nullptr;
    m_tabBar->MayChange = nullptr;
}

bool TVetoTabWidget::UserMayChange()
{
    // The hook is called through a copy, so it may replace itself while it runs.
    if (const std::function<void()> hook = BeforeUserChange())
        hook();
    return !m_onChanging || m_onChanging();
}

void TVetoTabWidget::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        && count() > 1 && !m_tabBar->MayChange()) {
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void TVetoTabWidget::ShowTabsForSize(int height, int width)
{
    m_tabBar->setVisible(!(height == 1 && width == 1));
}

int TVetoTabWidget::PagesWidth() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).width();
}

void TVetoTabWidget::SetHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    ShowHighlight();
}

void TVetoTabWidget::ShowHighlight()
{
    const QColor highlight = palette().color(QPalette::Highlight);
    // An invalid QColor gives a tab its default colour back, which clears the mark from the tab
    // that was active before.
    for (int i = 0; i < count(); ++i)
        m_tabBar->setTabTextColor(i, m_highlighted && i == currentIndex() ? highlight : QColor());
}

void TVetoTabWidget::PageChanged()
{
    ShowHighlight();
    if (m_quiet == 0 && m_onChange)
        m_onChange();
}

// --- The page control -------------------------------------------------------------------

int TTabPageControl::AddPage(const QString &name, const QString &caption, TZor_ExtStringGrid *grid)
{
    auto *view = new TZor_ExtStringGridView(grid, this);
    view->setObjectName(name);
    return addTab(view, caption);
}

void TTabPageControl::RemovePage(int index)
{
    QWidget *page = widget(index);
    if (!page)
        return;
    // The tab goes first and the widget after it, since removeTab does not delete the page; a
    // change handler run by removeTab still finds the page alive.
    removeTab(index);
    delete page;
}

void TTabPageControl::SetActivePageIndex(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

TZor_ExtStringGrid *TTabPageControl::PageGrid(int index) const
{
    const auto *view = qobject_cast<TZor_ExtStringGridView *>(widget(index));
    return view && view->HasGrid() ? &view->Grid() : nullptr;
}

int TTabPageControl::PageWidth(int index) const
{
    return widget(index) ? PagesWidth() : 0;
}

void TTabPageControl::FocusPageGrid(int index)
{
    if (QWidget *page = widget(index))
        page->setFocus();
}

// --- The host ----------------------------------------------------------------------------------

std::unique_ptr<IPageControl> TTabPageHost::CreatePageControl(const QString &name)
{
    // The sheet is the Qt parent, yet the caller owns the control and must destroy it before the
    // sheet, or it would be deleted twice.
    auto control = std::make_unique<TTabPageControl>(&m_sheet);
    control->setObjectName(name);
    if (!m_sheet.layout()) {
        auto *layout = new QVBoxLayout(&m_sheet);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    m_sheet.layout()->addWidget(control.get());
    control->show();
    return control;
}
