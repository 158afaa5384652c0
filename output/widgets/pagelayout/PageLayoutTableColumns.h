// The Table Columns page of the Page Layout window: which results-table
// columns print, and how many column groups go across a page.
#pragma once

#include "qxGloTyp_lists.h"

#include <QWidget>

#include <utility>
#include <vector>

class QPushButton;
class QTreeWidget;
class TMultilineButton;
class TPageLayoutColumnGroups;
class TPageLayoutDefaults;
class TResultsTable;
class TTableManager;
class TTapePageLayout;

class TPageLayoutTableColumns : public QWidget {
    Q_OBJECT
public:
    // The defaults (not owned, may be nullptr) take the column groups of
    // the page's default button.
    explicit TPageLayoutTableColumns(TPageLayoutDefaults *defaults, QWidget *parent = nullptr);

    // The table the page edits: the manager's current table, else its
    // first; nullptr without a manager or a table.
    static TResultsTable *TableOf(TTableManager *manager);

    // The selection list refilled from the table (emptied without one).
    void RefillTableColSelection(const TResultsTable *table);
    // One row per table column, checked as its print mark.
    void LoadTableColumns(const TResultsTable *table);
    void LoadColumnGroups(const TTapePageLayout &layout);
    QWidget *Validate() const;
    // The print marks from the check boxes: every mark cleared when all are
    // checked (which prints every column), else exactly the checked ones.
    void ApplyTableColumns(TResultsTable *table) const;
    // The column-group choice; only after Validate passed.
    void ApplyColumnGroups(TTapePageLayout &layout);

    const TTableColPrintSelectionList &Selection() const { return m_selection; }
    std::vector<std::pair<QWidget *, QString>> Hints() const;

    QTreeWidget *lvwTableColumns = nullptr;
    QPushButton *btnCheckAllTableCols = nullptr;
    QPushButton *btnUncheckAllTableCols = nullptr;
    TPageLayoutColumnGroups *grpColumnGroups = nullptr;
    TMultilineButton *btnSaveNumOfTableColGroupsAsDefault = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CheckAll(bool checked);
    void SaveColGroupsAsDefault();

    TPageLayoutDefaults *m_defaults;
    TTableColPrintSelectionList m_selection;
};
