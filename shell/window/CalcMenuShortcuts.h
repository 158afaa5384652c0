// The opening rules of the window's top menus, run when a menu opens and
// again before a shortcut of one of its items acts, so that the key acts
// exactly when the item would be enabled in the opened menu. A Qt shortcut
// would act on the enabling left from the last time its menu opened, maybe
// on another page. An item of a hidden or disabled top menu does not act.
#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class TfrmCalc;

class TCalcMenuShortcuts : public QObject {
    Q_OBJECT
public:
    explicit TCalcMenuShortcuts(TfrmCalc &window);
    ~TCalcMenuShortcuts() override;

    // The rules run when the menu is about to show.
    void AddMenu(QMenu &menu, std::function<void()> openingRules);
    // Before the key acts as a shortcut: runs the opening rules of the menu
    // whose item has that key. False when that item may not act (its menu
    // is hidden or disabled); true otherwise, also for a key of no item.
    bool PrepareShortcut(const QKeySequence &key);

protected:
    // The window's keys on their way to a shortcut.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TMenuRules {
        QMenu *Menu;
        std::function<void()> Rules;
    };
    const TMenuRules *MenuOfKey(const QKeySequence &key) const;

    TfrmCalc &m_window;
    std::vector<TMenuRules> m_menus;
    // A refused key's press that follows its shortcut check.
    QKeySequence m_swallow;
};
