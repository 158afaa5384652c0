// The Table Columns page of the Page Layout window: which results-table
// columns print, and how many column groups go across a page.
#pragma once

#include "PageLayoutPage.h"
#include "qxGloTyp_lists.h"

#include <QWidget>

#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TMultilineButton;
class TPageLayoutColumnGroups;
class TResultsTable;
class TTableManager;
class TTapePageLayout;

class TPageLayoutTableColumns : public QWidget, public IPageLayoutPage {
    Q_OBJECT
public:
    // The context (the window's, which outlives the page) gives the page
    // layout, the table manager, the defaults and the window's answer to a
    // failing box.
    explicit TPageLayoutTableColumns(const TPageLayoutPageContext &context, QWidget *parent = nullptr);

    // The table's columns and the table column groups of the context's
    // page layout; Apply writes the column groups and then the print marks.
    void Load() override;
    QWidget *Validate() override;
    void Apply() override;
    QLineEdit *ColumnGroupBox() const override;
    int HelpContext() const override { return 13060; }

    // The table the page edits: the manager's current table, else its
    // first; nullptr without a manager or a table.
    static TResultsTable *TableOf(TTableManager *manager);

    // The selection list refilled from the table (emptied without one).
    void RefillTableColSelection(const TResultsTable *table);
    // One row per table column, checked as its print mark.
    void LoadTableColumns(const TResultsTable *table);
    void LoadColumnGroups(const TTapePageLayout &layout);
    // The print marks from the check boxes: every mark cleared when all are
    // checked (which prints every column), else exactly the checked ones.
    void ApplyTableColumns(TResultsTable *table) const;
    // The column-group choice; only after Validate passed.
    void ApplyColumnGroups(TTapePageLayout &layout);

    const TTableColPrintSelectionList &Selection() const { return m_selection; }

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

    const TPageLayoutPageContext &m_context;
    TTableColPrintSelectionList m_selection;
};
