// The results table's commands: its Edit menu with the questions and the
// opening rules, the table control panel's buttons, the Table menu and the
// "C T" button, the copy-to-table lock, and enabling or disabling the
// document's results table.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class TfrmCalc;

class TCalcTableMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcTableMenu(TfrmCalc &window);
    ~TCalcTableMenu() override;

    // The table Edit menu's enabling from the table's record; nothing
    // changes when the record is not handled.
    void ApplyEditTableOpeningRules();

    // Table > Copy Entries To Table, Ctrl+T and "C T": copies only when
    // this document has a table and the copy-to-table lock is off.
    void CopyEntriesToTable();
    void CopyToTable();
    // The lock on copies the current series once, after the lock display.
    void CopyToTableLock();
    void CopyToTableUnlock();
    // Only when this document has a table.
    void ToggleCopyToTableLock();

    // Options > Enable Results Table and Table > Disable Table: adds a
    // table, or disables the current one after the question.
    void EnableTableClicked();
    // The new table's name; empty when none could be added. The item is
    // checked only when the document has a table afterwards.
    QString EnableNewTable();
    void DisableTable(const QString &name);
    // The current document has a table; false when nobody answers.
    bool IsTableEnabled() const;

private:
    void Connect();
    void RefreshAfterTableChange();

    TfrmCalc &m_window;
};
