#include "CalcMenuShortcuts.h"

#include "Calculat.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

bool HasKey(const QMenu &menu, const QKeySequence &key)
{
    for (const QAction *item : menu.actions()) {
        if (const QMenu *sub = item->menu()) {
            if (HasKey(*sub, key))
                return true;
        } else if (!item->shortcut().isEmpty() && item->shortcut().matches(key) == QKeySequence::ExactMatch) {
            return true;
        }
    }
    return false;
}

QKeySequence KeyOf(const QKeyEvent &event)
{
    return QKeySequence(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
}

} // namespace

TCalcMenuShortcuts::TCalcMenuShortcuts(TfrmCalc &window) : m_window(window)
{
    qApp->installEventFilter(this);
}

TCalcMenuShortcuts::~TCalcMenuShortcuts()
{
    qApp->removeEventFilter(this);
}

void TCalcMenuShortcuts::AddMenu(QMenu &menu, std::function<void()> openingRules)
{
    connect(&menu, &QMenu::aboutToShow, this, [rules = openingRules] { rules(); });
    m_menus.push_back({&menu, std::move(openingRules)});
}

const TCalcMenuShortcuts::TMenuRules *TCalcMenuShortcuts::MenuOfKey(const QKeySequence &key) const
{
    for (const TMenuRules &menu : m_menus)
        if (HasKey(*menu.Menu, key))
            return &menu;
    return nullptr;
}

bool TCalcMenuShortcuts::PrepareShortcut(const QKeySequence &key)
{
    const TMenuRules *menu = MenuOfKey(key);
    if (!menu)
        return true;
    const QAction *top = menu->Menu->menuAction();
    if (!top->isVisible() || !top->isEnabled())
        return false;
    menu->Rules();
    return true;
}

bool TCalcMenuShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return QObject::eventFilter(watched, event);
    const QKeySequence key = KeyOf(*static_cast<QKeyEvent *>(event));
    if (type == QEvent::KeyPress) {
        if (m_swallow.isEmpty() || key != m_swallow)
            return QObject::eventFilter(watched, event);
        m_swallow = QKeySequence();
        return true;
    }
    m_swallow = QKeySequence();
    if (PrepareShortcut(key))
        return QObject::eventFilter(watched, event); // Qt acts on the fresh enabling
    // Kept from the shortcuts, and its key press from the focused control.
    event->accept();
    m_swallow = key;
    return true;
}
