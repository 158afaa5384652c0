/*
 * Fills the Help menu and answers F1 with the help topic for the spot the user is at. Construction
 * adds the items, writes context numbers onto the window's objects as a dynamic property, and then
 * starts watching the application's events. On F1 the filter reads those numbers back, climbing
 * from the highlighted item through its menus or from the focused control through its parents, and
 * hands the first non-zero one to the help system. The numbers are matched by object name, so the
 * items must be named before the numbers are given out.
 */
#include "CalcHelpMenu.h"
#include "Qxabout.h"

#include "CalcDisplay.h"
#include "CalcMenuBarFocus.h"
#include "Calculat.h"
#include "HelpMap.h"
#include "HelpSystem.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// SetHelpContexts writes this dynamic property and OwnContext reads it; both must use the same
// name.
const char *const ContextProperty = "HelpContext";

int OwnContext(const QObject *object)
{
    // A property that was never set reads as an invalid variant, whose toInt() is 0, so 0 stands
    // for "no context here" throughout.
    return object ? object->property(ContextProperty).toInt() : 0;
}

// The object counts as its own owner, and a null object has none.
bool IsOwnedBy(const QObject *object, const QObject *owner)
{
    for (const QObject *at = object; at; at = at->parent())
        if (at == owner)
            return true;
    return false;
}

QAction *HelpItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

} // namespace

TCalcHelpMenu::TCalcHelpMenu(TfrmCalc &window) : m_window(window)
{
    AddItems();
    SetHelpContexts();
    // The filter sits on the application because an open menu is a popup window of its own, so a
    // filter on the main window would not see its keys.
    qApp->installEventFilter(this);
}

TCalcHelpMenu::~TCalcHelpMenu()
{
    qApp->removeEventFilter(this);
}

void TCalcHelpMenu::AddItems()
{
    TCalcForm &form = m_window.Form();
    QMenu *help = form.mnuHelp;
    HelpContents1 = HelpItem(help, "HelpContents1", QStringLiteral("Help &Contents..."));
    mniHelpIndex = HelpItem(help, "mniHelpIndex", QStringLiteral("Help &Index..."));
    mniHelpQuickStart = HelpItem(help, "mniHelpQuickStart", QStringLiteral("Help &Quick Start..."));
    mniHelpTutorial = HelpItem(help, "mniHelpTutorial", QStringLiteral("Help &Tutorial..."));
    help->addSeparator();
    // The form's About item goes last, after the help items.
    help->removeAction(form.mniHelpAbout);
    help->addAction(form.mniHelpAbout);
    mniAbout = form.mniHelpAbout;

    connect(form.mniExplainLastBeep, &QAction::triggered, this, [this] { m_window.Display().ExplainLastBeep(); });
    connect(HelpContents1, &QAction::triggered, this, [] { HelpSystem::ShowContents(); });
    connect(mniHelpIndex, &QAction::triggered, this, [] { HelpSystem::ShowIndex(); });
    connect(mniHelpQuickStart, &QAction::triggered, this,
            [] { HelpSystem::ShowContext(HelpMap::QuickStartContext); });
    connect(mniHelpTutorial, &QAction::triggered, this, [] { HelpSystem::ShowContext(HelpMap::TutorialContext); });
    connect(mniAbout, &QAction::triggered, this, &TCalcHelpMenu::ShowAboutBox);
}

void TCalcHelpMenu::ShowAboutBox()
{
    ::ShowAboutBox(&m_window);
}

void TCalcHelpMenu::SetHelpContexts()
{
    for (const HelpMap::TNamedContext &named : HelpMap::WindowContexts()) {
        const QString name = QLatin1String(named.Name);
        // The search is recursive and takes each object of that name, so objects sharing a name
        // share the context.
        for (QObject *object : m_window.findChildren<QObject *>(name))
            object->setProperty(ContextProperty, named.Context);
    }
}

int TCalcHelpMenu::ItemHelpContext(const QAction &item, const QMenu *menu)
{
    // The nearest number wins. If the item, its submenu and the surrounding menu all give 0 but
    // that menu's own action holds 40, the result is 40.
    if (const int own = OwnContext(&item))
        return own;
    if (const int sub = OwnContext(item.menu()))
        return sub;
    // The climb ends at the first parent that is not a menu, so a number on the menu bar or the
    // window is not used for items.
    for (const QWidget *at = menu; at; at = at->parentWidget()) {
        const auto *inMenu = qobject_cast<const QMenu *>(at);
        if (!inMenu)
            break;
        if (const int context = OwnContext(inMenu))
            return context;
        if (const int context = OwnContext(inMenu->menuAction()))
            return context;
    }
    return 0;
}

int TCalcHelpMenu::ControlHelpContext(const QWidget *control)
{
    for (const QWidget *at = control; at; at = at->parentWidget())
        if (const int context = OwnContext(at))
            return context;
    return 0;
}

// F1 runs as a shortcut does: when the help closes, the keyboard is where
// a command leaves it, also when the menu bar held it.
bool TCalcHelpMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    if (auto *menu = qobject_cast<QMenu *>(watched)) {
        // A menu of this window: the highlighted item's topic.
        const QAction *item = menu->activeAction();
        if (!item || !IsOwnedBy(menu, &m_window))
            return QObject::eventFilter(watched, event);
        const int context = ItemHelpContext(*item, menu);
        // Submenus are closed one at a time, innermost first. The limit of 16 keeps a popup that
        // refuses to close from holding the loop forever.
        for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        m_window.MenuBarFocus().BeforeKeyCommand();
        HelpSystem::ShowContext(context);
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // Qt offers an ignored key to the parents in turn, and the application filter sees each
    // delivery. Accepting just the focused widget answers F1 at its first stop.
    if (!widget || widget->window() != &m_window || widget != m_window.focusWidget())
        return QObject::eventFilter(watched, event);
    m_window.MenuBarFocus().BeforeKeyCommand();
    HelpSystem::ShowContext(ControlHelpContext(widget));
    return true;
}
