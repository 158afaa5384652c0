/*
 * Shows the program's help in a single window that is created when first needed and freed when
 * closed. The functions of HelpSystem fetch it through OpenWindow, which also makes the active
 * modal dialog its owner, and then choose a page or pane. Both lists of the window carry page
 * addresses in their items, and what they open goes through ShowUrl to the browser. The browser
 * loads pages from the resources and fills in the function list at load time from the live
 * function tables.
 */
#include "HelpSystem.h"

#include "FunctionNames.h"
#include "HelpMap.h"
#include "PageSwitchKeys.h"
#include "TitleBar.h"
#include "qvGloPrc_probes.h"
#include "qxGloObj.h"
#include "qxGloTyp_functions.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The QPointer becomes null by itself when the window is destroyed, whether by closing, with its
// owner or by CloseHelpWindow, so the next request builds a new one.
QPointer<TfrmHelp> &Window()
{
    static QPointer<TfrmHelp> window;
    return window;
}

// The size without the window frame; PlaceNewWindow adds the frame before it fits the window to
// the screen.
constexpr QSize DesignedSize(760, 560);

// A new window's place: over the window the user works in, on its screen.
void PlaceNewWindow(TfrmHelp &help)
{
    const QWidget *over = QApplication::activeModalWidget();
    if (!over)
        over = QApplication::activeWindow();
    const QRect area = qvGloPrc::WorkAreaOf(over ? over->screen() : nullptr);
    // Its frame will be as thick as that of the window it shows over.
    const QMargins frame = over && over->windowHandle() ? over->windowHandle()->frameMargins() : QMargins();
    // PlaceOnScreen works with outer sizes, while setGeometry takes the inner rectangle, so the
    // frame is added before and taken off after. With margins of 8 at the sides and bottom and 31
    // on top, 760 by 560 is placed as 776 by 599.
    const QRect place =
        HelpSystem::PlaceOnScreen(DesignedSize.grownBy(frame), over ? over->frameGeometry() : area, area);
    help.setGeometry(place.marginsRemoved(frame));
}

TfrmHelp &OpenWindow()
{
    // A modal dialog blocks every window that is not its own.
    QWidget *owner = QApplication::activeModalWidget();
    if (!Window()) {
        Window() = new TfrmHelp;
        Window()->setAttribute(Qt::WA_DeleteOnClose);
        // Only a new window is placed, so an open one stays where the user put it.
        PlaceNewWindow(*Window());
    }
    // Comes before show(), so that the window appears already owned by the dialog and is not
    // blocked by it.
    Window()->SetOwner(owner);
    Window()->show();
    Window()->raise();
    return *Window();
}

struct TCategoryTitle {
    TFunctionCategory Category;
    const char *Title;
};

// The order here is the order of the headings, and a category without a row is neither listed nor
// counted by FunctionListHtml.
constexpr TCategoryTitle CategoryTitles[] = {
    {TFunctionCategory::Miscellaneous, "Miscellaneous"},
    {TFunctionCategory::Pi, "Pi"},
    {TFunctionCategory::RoundTruncate, "Rounding and truncation"},
    {TFunctionCategory::IntegerDivision, "Integer division"},
    {TFunctionCategory::Limit, "Limits"},
    {TFunctionCategory::Logarithmic, "Powers, roots and logarithms"},
    {TFunctionCategory::Trigonometric, "Trigonometric"},
    {TFunctionCategory::Hyperbolic, "Hyperbolic"},
    {TFunctionCategory::StatisticalDataSet, "Statistics over the lines of a series"},
    {TFunctionCategory::Statistical, "Statistics without a data set"},
    {TFunctionCategory::Conversion, "Unit conversions"},
    {TFunctionCategory::UnitLineGroup, "Multi-unit conversions (shown over several lines)"},
    {TFunctionCategory::LineGroup, "Other line-group functions"},
};

} // namespace

THelpBrowser::THelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setOpenExternalLinks(false);
}

// Puts the function list into its page whenever that page is loaded, so it reflects the tables of
// that moment. Only the file name is compared, so an address with an anchor matches too.
QVariant THelpBrowser::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::HtmlResource && name.fileName() == QLatin1String("functions.html")) {
        QString page = HelpMap::PageSource(QStringLiteral("functions.html"));
        page.replace(QStringLiteral("<!--FUNCTION-LIST-->"), HelpSystem::FunctionListHtml());
        return page;
    }
    return QTextBrowser::loadResource(type, name);
}

TfrmHelp::TfrmHelp(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Tallivorne - Help"));

    auto *bar = new QToolBar(this);
    m_back = bar->addAction(QStringLiteral("&Back"));
    m_forward = bar->addAction(QStringLiteral("&Forward"));
    m_home = bar->addAction(QStringLiteral("&Home"));
    m_back->setObjectName(QStringLiteral("actBack"));
    m_forward->setObjectName(QStringLiteral("actForward"));
    m_home->setObjectName(QStringLiteral("actHome"));
    // The browser's availability signals, connected below, enable these two once there is a page
    // to go to.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_browser = new THelpBrowser(this);
    m_panes = new QTabWidget(this);
    m_panes->setObjectName(QStringLiteral("HelpPanes"));
    m_panes->tabBar()->setUsesScrollButtons(false); // both tabs' names whole
    m_contents = new QListWidget(m_panes);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    for (const HelpMap::TPage &page : HelpMap::Pages()) {
        auto *item = new QListWidgetItem(page.Title, m_contents);
        item->setData(Qt::UserRole, HelpMap::PageUrl(page.File));
    }
    auto *indexPane = new QWidget(m_panes);
    auto *indexColumn = new QVBoxLayout(indexPane);
    indexColumn->setContentsMargins(2, 2, 2, 2);
    m_filter = new QLineEdit(indexPane);
    m_filter->setObjectName(QStringLiteral("HelpIndexFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Type a keyword"));
    m_index = new QListWidget(indexPane);
    m_index->setObjectName(QStringLiteral("HelpIndex"));
    indexColumn->addWidget(m_filter);
    indexColumn->addWidget(m_index);
    m_panes->addTab(m_contents, QStringLiteral("&Contents"));
    m_panes->addTab(indexPane, QStringLiteral("&Index"));
    FillIndex(QString());

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_panes);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    column->addWidget(splitter);
    TitleBar::KeepCaptionWhole(*this);
    PageSwitchKeys::Install(*this);

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_home, &QAction::triggered, this, [this] { ShowUrl(HelpMap::ContentsUrl()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    // Serves both lists, as their items keep the address under the same role.
    const auto open = [this](QListWidgetItem *item) {
        if (item)
            ShowUrl(item->data(Qt::UserRole).toUrl());
    };
    // Activation covers the Enter key, and the click signal opens a page where the platform
    // activates items only on a double click.
    connect(m_contents, &QListWidget::itemActivated, this, open);
    connect(m_contents, &QListWidget::itemClicked, this, open);
    connect(m_index, &QListWidget::itemActivated, this, open);
    connect(m_index, &QListWidget::itemClicked, this, open);
    connect(m_filter, &QLineEdit::textChanged, this, &TfrmHelp::FillIndex);
    // Enter opens the first match. The lambda holds a copy of open, because the local one is gone
    // when the signal comes.
    connect(m_filter, &QLineEdit::returnPressed, this, [this, open] {
        if (m_index->count() > 0)
            open(m_index->item(0));
    });
}

// Moves the window under another owner, or under none for nullptr, and keeps its place and
// visibility. Only the current owner is watched by eventFilter.
void TfrmHelp::SetOwner(QWidget *owner)
{
    if (owner == parentWidget())
        return;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // Both are read first because setParent hides the window and may lose its position.
    const bool shown = isVisible();
    const QRect place = geometry();
    setParent(owner, Qt::Window);
    setGeometry(place);
    if (owner)
        owner->installEventFilter(this);
    if (shown)
        show();
}

bool TfrmHelp::eventFilter(QObject *watched, QEvent *event)
{
    // The owner closes (it is freed soon after): the window stays open, for
    // the modal dialog below the owner or on its own.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
        // The closing dialog may still count as the active modal one. It must not become the owner
        // again, since the help window would be freed with it.
        QWidget *next = QApplication::activeModalWidget();
        SetOwner(next == watched ? nullptr : next);
    }
    return QWidget::eventFilter(watched, event);
}

// Topics 3600 and 3610 are on one page, so going between them only needs a scroll; setSource then
// makes the new address the current one.
void TfrmHelp::ShowUrl(const QUrl &url)
{
    if (m_browser->source().matches(url, QUrl::RemoveFragment) && !url.fragment().isEmpty())
        m_browser->scrollToAnchor(url.fragment());
    m_browser->setSource(url);
}

void TfrmHelp::ShowContentsPane()
{
    m_panes->setCurrentIndex(0);
}

void TfrmHelp::ShowIndexPane()
{
    m_panes->setCurrentIndex(1);
    m_filter->setFocus();
}

// Rebuilds the whole list at each change of the filter. The text may stand anywhere in a keyword,
// so tape also finds Erase Tape; an empty filter shows everything.
void TfrmHelp::FillIndex(const QString &filter)
{
    m_index->clear();
    for (const HelpMap::TIndexEntry &entry : HelpMap::IndexEntries()) {
        if (!filter.isEmpty() && !entry.Keyword.contains(filter, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(entry.Keyword, m_index);
        item->setData(Qt::UserRole, entry.Target);
    }
}

namespace HelpSystem {

// A number without a topic opens the contents page.
void ShowContext(int context)
{
    const HelpMap::TTopic *topic = HelpMap::FindTopic(context);
    TfrmHelp &window = OpenWindow();
    window.ShowUrl(topic ? HelpMap::TopicUrl(*topic) : HelpMap::ContentsUrl());
}

void ShowContents()
{
    TfrmHelp &window = OpenWindow();
    window.ShowContentsPane();
    window.ShowUrl(HelpMap::ContentsUrl());
}

void ShowIndex()
{
    TfrmHelp &window = OpenWindow();
    // Only a window that has shown nothing yet gets the contents page; otherwise the page being
    // read stays.
    if (window.Browser()->source().isEmpty())
        window.ShowUrl(HelpMap::ContentsUrl());
    window.ShowIndexPane();
}

TfrmHelp *HelpWindow()
{
    return Window();
}

QRect PlaceOnScreen(const QSize &frame, const QRect &owner, const QRect &area)
{
    // The size is cut to the area first. Otherwise the upper limits below could fall under the
    // lower ones, which std::clamp does not allow.
    QRect place(QPoint(0, 0), frame.boundedTo(area.size()));
    place.moveCenter(owner.center());
    // QRect's right() is the last column inside, hence the + 1. In an area 1920 wide from 0, a
    // frame 776 wide may start at 1144 at most, so a left edge of 1312 moves back to 1144.
    place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), area.top(), area.bottom() + 1 - place.height()));
    return place;
}

void CloseHelpWindow()
{
    // Deleting is harmless when no window is open.
    delete Window();
}

QString FunctionListHtml()
{
    const TEntryFunctionMasterList *master = qxGloObj::EntryFunctionMasterList();
    if (!master)
        return QStringLiteral("<p>The function list is not available.</p>");
    QString html;
    int total = 0;
    for (const TCategoryTitle &category : CategoryTitles) {
        QStringList names;
        master->ListNamesByCategory(CategorySet({category.Category}), names);
        if (names.isEmpty())
            continue;
        names.sort(Qt::CaseInsensitive);
        // A name listed under two categories would count twice.
        total += static_cast<int>(names.size());
        html += QStringLiteral("<h3>%1 (%2)</h3>\n<p>")
                    .arg(QString::fromLatin1(category.Title).toHtmlEscaped())
                    .arg(names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0)
                html += QStringLiteral(", ");
            html += names.at(i).toHtmlEscaped();
        }
        html += QStringLiteral("</p>\n");
    }
    // The total is known only after the loop, so its line is put in front here.
    return QStringLiteral("<p>%1 functions in all.</p>\n").arg(total) + html;
}

} // namespace HelpSystem
