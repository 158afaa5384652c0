/*
 * Lets the user check which columns of a results table are printed and set the number of column
 * groups across the page. Load copies the table's print selection into the rows of a tree and the
 * layout's group setting into the group control; the user edits only those. Apply writes both
 * back, the groups to the layout and the checks to the table. The table is looked up again at each
 * Load and Apply, and a missing table or layout skips its half of the work.
 */
#include "PageLayoutTableColumns.h"

#include "PageLayoutColumnGroups.h"
#include "qvPLDOb.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxPLObj.h"
#include "tMlButtn.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <initializer_list>

namespace {

// The positions follow the order of the header labels set in the constructor, so the two have to
// change together.
constexpr int PrintColumn = 0;
constexpr int NumberColumn = 1;
constexpr int HeadingColumn = 2;
// Where a row keeps its table column's number.
constexpr int GridColumnRole = Qt::UserRole + 1;

} // namespace

TPageLayoutTableColumns::TPageLayoutTableColumns(const TPageLayoutPageContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tshTableColumns"));
    auto *grid = new QGridLayout(this);

    lvwTableColumns = new QTreeWidget(this);
    lvwTableColumns->setObjectName(QStringLiteral("lvwTableColumns"));
    lvwTableColumns->setToolTip(QStringLiteral(
        "A list of all columns in the Results Table.  Check the columns you want to print."));
    lvwTableColumns->setRootIsDecorated(false);
    lvwTableColumns->setItemsExpandable(false);
    lvwTableColumns->setUniformRowHeights(true);
    lvwTableColumns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwTableColumns->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwTableColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwTableColumns->setHeaderLabels(
        {QStringLiteral("Print"), QStringLiteral("Column"), QStringLiteral("Column Heading")});
    lvwTableColumns->headerItem()->setTextAlignment(NumberColumn, Qt::AlignCenter);
    lvwTableColumns->header()->setStretchLastSection(true);
    lvwTableColumns->setColumnWidth(PrintColumn, 41);
    lvwTableColumns->setColumnWidth(NumberColumn, 49);
    lvwTableColumns->setColumnWidth(HeadingColumn, 260);

    auto *caption = new QLabel(QStringLiteral("C&heck Table Columns To Print"), this);
    // With the buddy set, the shortcut in the caption (Alt+H) moves the focus to the list.
    caption->setBuddy(lvwTableColumns);
    grid->addWidget(caption, 0, 0, 1, 2);
    grid->addWidget(lvwTableColumns, 1, 0, 1, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("(Click box or use Up/Down Arrow keys to select - Spacebar to check/uncheck)"), this),
        2, 0, 1, 2);

    btnCheckAllTableCols = new QPushButton(QStringLiteral("Check All Table Columns"), this);
    btnCheckAllTableCols->setObjectName(QStringLiteral("btnCheckAllTableCols"));
    btnCheckAllTableCols->setToolTip(
        QStringLiteral("Places a check mark in all the boxes in the Print column above."));
    btnUncheckAllTableCols = new QPushButton(QStringLiteral("Uncheck All TableColumns"), this);
    btnUncheckAllTableCols->setObjectName(QStringLiteral("btnUncheckAllTableCols"));
    btnUncheckAllTableCols->setToolTip(
        QStringLiteral("Removes the check mark in all the boxes in the Print column above."));
    grid->addWidget(btnCheckAllTableCols, 3, 0);
    grid->addWidget(btnUncheckAllTableCols, 3, 1);

    grpColumnGroups = new TPageLayoutColumnGroups(QStringLiteral("Number of Column Groups"), true, this);
    grid->addWidget(grpColumnGroups, 4, 0);
    btnSaveNumOfTableColGroupsAsDefault = new TMultilineButton(this);
    btnSaveNumOfTableColGroupsAsDefault->setObjectName(QStringLiteral("btnSaveNumOfTableColGroupsAsDefault"));
    btnSaveNumOfTableColGroupsAsDefault->SetMultiline(true);
    btnSaveNumOfTableColGroupsAsDefault->SetCaption(QStringLiteral("Sa&ve Number of Column Groups As Default"));
    btnSaveNumOfTableColGroupsAsDefault->setToolTip(
        QStringLiteral("Saves the Number of Column Groups as the initial setting for the printed table in a newly "
                       "created file.  Has no effect on the currently displayed table."));
    grid->addWidget(btnSaveNumOfTableColGroupsAsDefault, 4, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setRowStretch(1, 1);

    connect(btnCheckAllTableCols, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnUncheckAllTableCols, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(btnSaveNumOfTableColGroupsAsDefault, &QPushButton::clicked, this, [this] { SaveColGroupsAsDefault(); });

    // The list type is spelled out because the controls have different classes and would not
    // deduce to one pointer type. The group box and the controls inside it each get their own
    // hint.
    if (m_context.AttachHint)
        for (QWidget *w : std::initializer_list<QWidget *>{
                 lvwTableColumns, btnCheckAllTableCols, btnUncheckAllTableCols, grpColumnGroups,
                 grpColumnGroups->rbtnAutoCalculate, grpColumnGroups->rbtnSetManually,
                 grpColumnGroups->edtNumberOfColumnGroups, btnSaveNumOfTableColGroupsAsDefault})
            m_context.AttachHint(w, w->toolTip());
    // Fills only m_selection; the tree has no rows until Load.
    RefillTableColSelection(TableOf(m_context.TableManager));
}

void TPageLayoutTableColumns::Load()
{
    LoadTableColumns(TableOf(m_context.TableManager));
    if (m_context.PageLayout)
        LoadColumnGroups(*m_context.PageLayout);
}

// The caller is expected to have had a null result from Validate, as nothing is checked here.
void TPageLayoutTableColumns::Apply()
{
    if (m_context.PageLayout)
        ApplyColumnGroups(*m_context.PageLayout);
    ApplyTableColumns(TableOf(m_context.TableManager));
}

QLineEdit *TPageLayoutTableColumns::ColumnGroupBox() const
{
    return grpColumnGroups->edtNumberOfColumnGroups;
}

// Prefers the current table, then takes the first one, and gives nullptr when there is no manager
// or no table. Load and Apply both choose through this, so they reach the same table as long as
// the current one does not change between them.
TResultsTable *TPageLayoutTableColumns::TableOf(TTableManager *manager)
{
    if (!manager || manager->GetTableCount() == 0)
        return nullptr;
    if (TResultsTable *current = manager->CurrentTable())
        return current;
    const std::vector<TResultsTable *> tables = manager->Tables();
    return tables.empty() ? nullptr : tables.front();
}

void TPageLayoutTableColumns::RefillTableColSelection(const TResultsTable *table)
{
    // Cleared before the test, so a null table leaves an empty selection and not the columns of an
    // earlier table.
    m_selection.Clear();
    if (table)
        table->Cells().FillColumnPrintSelectionList(m_selection);
}

void TPageLayoutTableColumns::LoadTableColumns(const TResultsTable *table)
{
    // Without a table the tree stays empty, and ApplyTableColumns then returns at once.
    lvwTableColumns->clear();
    if (!table)
        return;
    RefillTableColSelection(table);
    // The selection keeps the position of the walk itself, so nothing in the loop may start
    // another walk over m_selection.
    for (const TTableColPrintSelectionListItem *item = m_selection.First(); item; item = m_selection.Next()) {
        auto *row = new QTreeWidgetItem(lvwTableColumns);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(PrintColumn, item->Selected ? Qt::Checked : Qt::Unchecked);
        // The column number is kept as data on the row, so Apply does not have to read it back
        // from the displayed text.
        row->setData(PrintColumn, GridColumnRole, item->GridColumn);
        row->setText(NumberColumn, QString::number(item->GridColumn));
        row->setTextAlignment(NumberColumn, Qt::AlignCenter);
        row->setText(HeadingColumn, item->Heading);
    }
}

void TPageLayoutTableColumns::LoadColumnGroups(const TTapePageLayout &layout)
{
    grpColumnGroups->Load(layout.AutoCalcTableColGroups(), layout.TableNumberOfColGroups());
}

QWidget *TPageLayoutTableColumns::Validate()
{
    return grpColumnGroups->Validate();
}

// A full selection is stored as no selection: with all rows checked, every column's print mark is
// cleared. With 3 of 4 rows checked, those 3 columns are marked and the fourth is cleared. With no
// row checked all marks are cleared too, so the table then holds the same marks as with all
// checked.
void TPageLayoutTableColumns::ApplyTableColumns(TResultsTable *table) const
{
    const int rows = lvwTableColumns->topLevelItemCount();
    if (rows == 0 || !table)
        return;
    bool allChecked = true;
    for (int i = 0; i < rows; ++i)
        allChecked = allChecked && lvwTableColumns->topLevelItem(i)->checkState(PrintColumn) == Qt::Checked;
    // All rows are checked and the table has no marks, which is already the stored form, so the
    // table is left untouched.
    if (allChecked && table->GetPrintSelectedColumnCount() == 0)
        return;
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem *row = lvwTableColumns->topLevelItem(i);
        const int column = row->data(PrintColumn, GridColumnRole).toInt();
        // Every listed column is written, the cleared ones too, so marks from an earlier choice do
        // not remain.
        table->Cells().SetColumnPrintSelected(column, !allChecked && row->checkState(PrintColumn) == Qt::Checked);
    }
}

void TPageLayoutTableColumns::ApplyColumnGroups(TTapePageLayout &layout)
{
    layout.SetAutoCalcTableColGroups(grpColumnGroups->AutoCalculate());
    // In automatic mode the layout keeps its earlier number, ready for a return to manual.
    if (!grpColumnGroups->AutoCalculate())
        layout.SetTableNumberOfColGroups(grpColumnGroups->Number());
    // Read back from the layout and not from the box, so the next "&Set Manually" click offers the
    // number the layout really holds.
    grpColumnGroups->SetStoredNumber(layout.TableNumberOfColGroups());
}

// Makes the first row current and gives the list the focus each time the page is shown, so the
// arrow keys and the spacebar work at once. An empty list leaves the focus where it is.
void TPageLayoutTableColumns::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (lvwTableColumns->topLevelItemCount() > 0) {
        lvwTableColumns->setCurrentItem(lvwTableColumns->topLevelItem(0));
        lvwTableColumns->setFocus(Qt::OtherFocusReason);
    }
}

// Changes only the check boxes in the tree; the table follows in Apply.
void TPageLayoutTableColumns::CheckAll(bool checked)
{
    for (int i = 0; i < lvwTableColumns->topLevelItemCount(); ++i)
        lvwTableColumns->topLevelItem(i)->setCheckState(PrintColumn, checked ? Qt::Checked : Qt::Unchecked);
}

void TPageLayoutTableColumns::SaveColGroupsAsDefault()
{
    // Checked before the defaults are looked at, so a bad number is answered even when there are
    // no defaults to save to.
    if (QWidget *bad = Validate()) {
        RejectPageBox(m_context, bad);
        return;
    }
    TPageLayoutDefaults *defaults = m_context.Defaults;
    if (!defaults)
        return;
    defaults->SetAutoCalcTableColGroups(grpColumnGroups->AutoCalculate());
    // As in ApplyColumnGroups, automatic mode leaves the stored number alone. The layout and the
    // number kept in the group control are not changed by this button.
    if (!grpColumnGroups->AutoCalculate())
        defaults->SetTableNumberOfColGroups(grpColumnGroups->Number());
    defaults->SaveDefaults();
}
