#include "TitleBar.h"

#include "qvGloPrc_probes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPointer>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace TitleBar {

int LeastWindowWidth(const QWidget &window, const QString &caption)
{
    // Frames draw their captions bold at about the application's size.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A frame's button is about as wide as its bar is high: four of them
    // (icon, minimize, maximize, close), and one more for the edges and the
    // margins around the caption.
    const int bar =
        std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), metrics.height());
    constexpr int ButtonsAndEdges = 5;
    return metrics.horizontalAdvance(caption) + ButtonsAndEdges * bar;
}

namespace {

const QString KeeperName = QStringLiteral("TitleBarCaptionKeeper");

// Watches one window and widens it for its caption.
class TCaptionKeeper : public QObject {
public:
    explicit TCaptionKeeper(QWidget &window)
        : QObject(&window), m_window(window), m_ownMinimum(window.minimumWidth()), m_ownMaximum(window.maximumWidth())
    {
        setObjectName(KeeperName);
        window.installEventFilter(this);
        Fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before the window's own handling, so that a window sizing itself
        // when shown counts the caption's width.
        if (watched == &m_window
            && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show))
            Fit();
        return false;
    }

private:
    int CaptionWidth() const
    {
        const QRect area = qvGloPrc::WorkAreaOf(m_window.screen());
        const int frame = m_window.isVisible() ? m_window.frameGeometry().width() - m_window.width() : 0;
        return std::min(LeastWindowWidth(m_window, m_window.windowTitle()), area.width() - frame);
    }

    void Fit()
    {
        const int width = CaptionWidth();
        QLayout *layout = m_window.layout();
        auto *grid = qobject_cast<QGridLayout *>(layout);
        auto *box = qobject_cast<QBoxLayout *>(layout);
        const bool column = box && (box->direction() == QBoxLayout::TopToBottom
                                    || box->direction() == QBoxLayout::BottomToTop);
        if (grid || column)
            FitLayout(*layout, width);
        else
            FitWindow(width);
    }

    // A spacer as wide as the caption needs, across the whole layout: a row
    // of a grid, an item of a column.
    void FitLayout(QLayout &layout, int width)
    {
        if (m_layout != &layout) {
            // A window that replaced its layout took the old spacer with it.
            m_layout = &layout;
            m_spacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            if (auto *grid = qobject_cast<QGridLayout *>(&layout))
                grid->addItem(m_spacer, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
            else
                layout.addItem(m_spacer);
        }
        const QMargins margins = layout.contentsMargins();
        const int inside = std::max(width - margins.left() - margins.right(), 0);
        if (m_spacer->sizeHint().width() == inside)
            return;
        m_spacer->changeSize(inside, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout.invalidate();
        // At once, so that a window placed before it is shown is placed at
        // its real width.
        layout.activate();
    }

    // The window's own least width, or the caption's when that is wider.
    void FitWindow(int width)
    {
        m_window.setMinimumWidth(std::max(m_ownMinimum, width));
        m_window.setMaximumWidth(std::max(m_ownMaximum, width));
        if (m_window.width() < m_window.minimumWidth())
            m_window.resize(m_window.minimumWidth(), m_window.height());
    }

    QWidget &m_window;
    const int m_ownMinimum;
    const int m_ownMaximum;
    QPointer<QLayout> m_layout;
    QSpacerItem *m_spacer = nullptr;
};

} // namespace

void KeepCaptionWhole(QWidget &window)
{
    if (!window.findChild<QObject *>(KeeperName, Qt::FindDirectChildrenOnly))
        new TCaptionKeeper(window);
}

} // namespace TitleBar
