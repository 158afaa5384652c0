// The tape Edit menu: each item sends its action word to the current tape
// through the command pattern, after its question where it has one;
// duplicate items (in the submenus, the tool buttons I L, D L, E T, I S and
// D S) run the handler of the item they repeat and take its enabling. The
// Selected Text commands go by the focused control. When the menu opens,
// one decision record of the current tape decides the enabling and the
// Show As marks.
#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QAction;
class TMedFileMgr_EditTapeMenuDecisionInfo;
class TfrmCalc;

class TCalcEditMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcEditMenu(TfrmCalc &window);
    ~TCalcEditMenu() override;

    // Runs the item's handler, whatever its enabling.
    void Run(QAction *item);
    // The enabling and marks from the current tape's record; nothing
    // changes when the record is not handled.
    void ApplyOpeningRules();
    // Paste > Text: the focused cell takes pasted text, the clipboard holds
    // none of the six tape records (the total ranges count like the
    // others), and the text is a valid entry for the focused entry cell or
    // any text for an annotation cell.
    static bool PasteTextEnabled(const TMedFileMgr_EditTapeMenuDecisionInfo &record);

private:
    enum class TSelection { Cut, Copy, Paste, Delete };

    void Connect();
    void Handle(QAction *item, std::function<void()> handler);
    // Cut, copy, paste or delete the selected text of the focused control.
    void SelectedText(TSelection selection, const QString &word);

    TfrmCalc &m_window;
    QHash<QAction *, std::function<void()>> m_handlers;
};
