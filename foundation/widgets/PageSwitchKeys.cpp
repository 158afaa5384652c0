#include "PageSwitchKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One page as the tabs that show it, from the outermost tab widget in.
using TPagePath = std::vector<std::pair<QTabWidget *, int>>;

// The key's direction: 1 next page, -1 previous page, 0 no page key.
int PageStep(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    if (key.key() == Qt::Key_Backtab)
        return -1;
    if (key.key() == Qt::Key_Tab)
        return (modifiers & Qt::ShiftModifier) ? -1 : 1;
    return 0;
}

QTabWidget *EnclosingPages(const QWidget &window, const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w && w != &window; w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w))
            return pages;
    return nullptr;
}

// The outermost tab widget that holds the control; the window's outermost
// for a control outside every tab widget.
QTabWidget *OutermostPages(const QWidget &window, QWidget *control)
{
    QTabWidget *outermost = nullptr;
    for (QWidget *w = control; w && w != &window; w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w))
            outermost = pages;
    if (outermost)
        return outermost;
    for (QTabWidget *pages : window.findChildren<QTabWidget *>())
        if (!EnclosingPages(window, pages))
            return pages;
    return nullptr;
}

// The tab widget a page holds directly, if any.
QTabWidget *InnerPages(const QWidget &window, const QTabWidget &outer, QWidget *page)
{
    if (!page)
        return nullptr;
    for (QTabWidget *pages : page->findChildren<QTabWidget *>())
        if (EnclosingPages(window, pages) == &outer)
            return pages;
    return nullptr;
}

// Every page that can show, in the order the tabs read.
void CollectPages(const QWidget &window, QTabWidget &pages, TPagePath &path, std::vector<TPagePath> &all)
{
    for (int i = 0; i < pages.count(); ++i) {
        if (!pages.isTabEnabled(i) || !pages.isTabVisible(i))
            continue;
        path.emplace_back(&pages, i);
        QTabWidget *inner = InnerPages(window, pages, pages.widget(i));
        if (inner && inner->count() > 0)
            CollectPages(window, *inner, path, all);
        else
            all.push_back(path);
        path.pop_back();
    }
}

// The page showing now.
TPagePath ShownPage(const QWidget &window, QTabWidget &outermost)
{
    TPagePath path;
    for (QTabWidget *pages = &outermost; pages;) {
        const int index = pages->currentIndex();
        path.emplace_back(pages, index);
        pages = InnerPages(window, *pages, pages->widget(index));
    }
    return path;
}

void ShowNextPage(const QWidget &window, QTabWidget &outermost, int step)
{
    std::vector<TPagePath> all;
    TPagePath path;
    CollectPages(window, outermost, path, all);
    if (all.size() < 2)
        return;
    const std::size_t count = all.size();
    const auto shown = std::find(all.begin(), all.end(), ShownPage(window, outermost));
    const std::size_t at = shown == all.end() ? 0 : static_cast<std::size_t>(shown - all.begin());
    const TPagePath &next = all[(at + (step > 0 ? 1 : count - 1)) % count];
    // The outer tabs first: the page left is the one its window knows.
    for (const auto &[pages, index] : next)
        pages->setCurrentIndex(index);
}

class TPageSwitchKeys : public QObject {
public:
    explicit TPageSwitchKeys(QWidget &window) : QObject(&window), m_window(&window)
    {
        qApp->installEventFilter(this);
    }
    ~TPageSwitchKeys() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !m_window)
            return QObject::eventFilter(watched, event);
        auto *control = qobject_cast<QWidget *>(watched);
        if (!control || control->window() != m_window)
            return QObject::eventFilter(watched, event);
        const int step = PageStep(*static_cast<QKeyEvent *>(event));
        QTabWidget *pages = step ? OutermostPages(*m_window, control) : nullptr;
        if (!pages)
            return QObject::eventFilter(watched, event);
        // No shortcut and no control takes the key; its press turns the page.
        event->accept();
        if (type == QEvent::KeyPress)
            ShowNextPage(*m_window, *pages, step);
        return true;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

namespace PageSwitchKeys {

void Install(QWidget &window)
{
    new TPageSwitchKeys(window);
}

} // namespace PageSwitchKeys
