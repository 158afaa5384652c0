// The Options, Configure Tape and Configure Table items, the table's Edit
// and Table menu items and the table control panel's buttons.
#include "CalcForm.h"

#include "zorspin.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

namespace {

// Returns the same pointer with its own type, so a new expression can be wrapped and stored in one
// step. The name is read as Latin-1 and the object must not be null. These names are used for
// lookup: the Data Entry item is found by its name further down.
template <class T>
T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

QAction *Item(QMenu *menu, const char *name, const QString &caption, QAction *before = nullptr)
{
    // The menu becomes the action's parent and deletes it in the end. Parenting alone does not
    // show the action; the insert below does.
    auto *item = Named(new QAction(caption, menu), name);
    // With a null position Qt appends, so one call serves both for adding at the end and for
    // inserting ahead of a given item.
    menu->insertAction(before, item);
    return item;
}

QAction *CheckItem(QMenu *menu, const char *name, const QString &caption, QActionGroup *group = nullptr,
                   QAction *before = nullptr)
{
    QAction *item = Item(menu, name, caption, before);
    // The item starts unchecked. A caller that needs a starting choice has to check one itself.
    item->setCheckable(true);
    if (group)
        group->addAction(item);
    return item;
}

// Gives back two things: the new menu, for adding items, and through the reference its menu
// action, which is what the struct keeps.
QMenu *Submenu(QMenu *menu, QAction *&item, const char *name, const QString &caption, QAction *before = nullptr)
{
    auto *sub = new QMenu(caption, menu);
    menu->insertMenu(before, sub);
    // The action belongs to the submenu and dies with it. The object name goes on the action, so a
    // search for a QMenu by this name finds nothing.
    item = Named(sub->menuAction(), name);
    return sub;
}

QToolButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(caption);
    // Keeps the focus in the table or edit box being worked on when the button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Needs the menus, the Data Entry submenu with its cents item, and the table control panel with
// its label and spin box to exist already. Most items are appended, so the order of the calls is
// the order in the menu, and a second run would add everything again.
void TCalcForm::BuildTableAndOptionItems(QMainWindow &window)
{
    // Configure Tape
    mnuConfigTape->addSeparator();
    mniConfigTapeSetColWidthsToFit =
        Item(mnuConfigTape, "mniConfigTapeSetColWidthsToFit", QStringLiteral("Set Column Widths To &Fit"));
    mniRestoreColumnWidthsToDefaults =
        Item(mnuConfigTape, "mniRestoreColumnWidthsToDefaults", QStringLiteral("Restore Column &Widths To Default"));
    mniRestoreRowHeightsToDefault =
        Item(mnuConfigTape, "mniRestoreRowHeightsToDefault", QStringLiteral("Restore Line &Heights To Default"));

    // Configure Table
    mniConfigTableShowColumnTotal =
        CheckItem(mnuConfigTable, "mniConfigTableShowColumnTotal", QStringLiteral("Show Column &Total"));
    QMenu *colTotalType = Submenu(mnuConfigTable, mniConfigTableSetColTotalType, "mniConfigTableSetColTotalType",
                                  QStringLiteral("&Set Column Total Type"));
    // Made before the items because each one joins it on creation. The window owns it, not the
    // submenu.
    ColTotalTypeGroup = new QActionGroup(&window);
    mniColTotTypDecimal = CheckItem(colTotalType, "mniColTotTypDecimal", QStringLiteral("&Decimal"), ColTotalTypeGroup);
    mniColTotTypScientific =
        CheckItem(colTotalType, "mniColTotTypScientific", QStringLiteral("&Scientific"), ColTotalTypeGroup);
    mniColTotTypHrsMin = CheckItem(colTotalType, "mniColTotTypHrsMin", QStringLiteral("&hh:mm"), ColTotalTypeGroup);
    mniColTotTypHrsMinSec =
        CheckItem(colTotalType, "mniColTotTypHrsMinSec", QStringLiteral("hh:&mm:ss"), ColTotalTypeGroup);

    // Options: the Data Entry items before the cents mode.
    for (QAction *action : mnuOptions->actions())
        if (action->objectName() == QLatin1String("mniOptionsDataEntry"))
            mniOptionsDataEntry = action;
    // The loop above matches on the object name, so that name must be set and the submenu attached
    // before this runs.
    QMenu *dataEntry = mniOptionsDataEntry->menu();
    DataEntryGroup = new QActionGroup(&window);
    // The fixed point for the inserts: each new item lands directly in front of it, hence behind
    // those inserted before, and the modes keep the order of the calls.
    QAction *cents = mniDataEntryAMCentsMode;
    mniDataEntryManualStart = CheckItem(dataEntry, "mniDataEntryManualStart", QStringLiteral("&Manually Start New Calc"),
                                        DataEntryGroup, cents);
    mniDataEntryAutoStart =
        CheckItem(dataEntry, "mniDataEntryAutoStart", QStringLiteral("&Auto Start New Calc"), DataEntryGroup, cents);
    mniDataEntryEnterKeyStarts = CheckItem(dataEntry, "mniDataEntryEnterKeyStarts",
                                           QStringLiteral("&Enter Key Starts New Calc"), DataEntryGroup, cents);
    mniDataEntryAutoEmbed =
        CheckItem(dataEntry, "mniDataEntryAutoEmbed", QStringLiteral("A&uto Embed Calc"), DataEntryGroup, cents);
    mniDataEntryAddingMachine = CheckItem(dataEntry, "mniDataEntryAddingMachine",
                                          QStringLiteral("&Simulate Adding Machine"), DataEntryGroup, cents);
    // The submenu now ends with the five modes, this separator and then the cents item.
    dataEntry->insertSeparator(cents);
    mniDataEntryManualStart->setChecked(true);

    QAction *afterDataEntry = nullptr;
    // A copy of the list taken before the new submenu goes in, so the index found below fits it.
    const QList<QAction *> options = mnuOptions->actions();
    const qsizetype dataEntryAt = options.indexOf(mniOptionsDataEntry);
    // With entries X, Data Entry, Y the index is 1, and since 2 is less than 3 the submenu goes in
    // front of Y. If Data Entry is last, the position stays null and the submenu is appended,
    // which is again right behind it.
    if (dataEntryAt >= 0 && dataEntryAt + 1 < options.size())
        afterDataEntry = options.at(dataEntryAt + 1);
    QMenu *itemCount = Submenu(mnuOptions, mniOptionsItemCount, "mniOptionsItemCount",
                               QStringLiteral("Show &Item Count With"), afterDataEntry);
    // No group is passed, so the three can be checked independently.
    mniItemCountSeriesTotals = CheckItem(itemCount, "mniItemCountSeriesTotals", QStringLiteral("&Series Totals"));
    mniItemCountGroupTotals = CheckItem(itemCount, "mniItemCountGroupTotals", QStringLiteral("&Group Totals"));
    mniItemCountGrandTotals = CheckItem(itemCount, "mniItemCountGrandTotals", QStringLiteral("Gr&and Totals"));

    // The table's Edit menu
    QMenu *e = mnuEditTable;
    mniEditTableDeleteLine = Item(e, "mniEditTableDeleteLine", QStringLiteral("Delete Table &Line"));
    mniEditTableDeleteColumn = Item(e, "mniEditTableDeleteColumn", QStringLiteral("Delete Table C&olumn"));
    QMenu *sort = Submenu(e, mniEditTableSortOnColumn, "mniEditTableSortOnColumn",
                          QStringLiteral("&Sort Table By Column Contents"));
    mniSortTableLargestToSmallest =
        Item(sort, "mniSortTableLargestToSmallest", QStringLiteral("&Largest To Smallest"));
    mniSortTableSmallestToLargest =
        Item(sort, "mniSortTableSmallestToLargest", QStringLiteral("&Smallest To Largest"));
    mniEditTableEmptyTable = Item(e, "mniEditTableEmptyTable", QStringLiteral("&Empty Table"));
    mniEditTableResetTable = Item(e, "mniEditTableResetTable", QStringLiteral("&Reset Table"));
    e->addSeparator();
    mniEditTableGoToTapeLine = Item(e, "mniEditTableGoToTapeLine", QStringLiteral("Edit Column's &Heading..."));
    e->addSeparator();
    mniEditTableCopyCell = Item(e, "mniEditTableCopyCell", QStringLiteral("&Copy Cell Contents To Clipboard"));
    mniEditTablePaste = Item(e, "mniEditTablePaste", QStringLiteral("&Paste"));
    mniEditTableCopyColumn = Item(e, "mniEditTableCopyColumn", QStringLiteral("Copy Column Contents As &Data"));
    mniEditTableCopyColumnAsText =
        Item(e, "mniEditTableCopyColumnAsText", QStringLiteral("Copy Column Contents As Text"));
    mniEditTableCopyTableAsData = Item(e, "mniEditTableCopyTableAsData", QStringLiteral("Copy Table As Data"));
    mniEditTableCopyTableAsText = Item(e, "mniEditTableCopyTableAsText", QStringLiteral("Copy Table As Text"));

    // Table
    mnuTable->addSeparator();
    mniTableDisable = Item(mnuTable, "mniTableDisable", QStringLiteral("&Disable Table"));

    // The table control panel: the buttons in two rows before the
    // column-total box.
    lblTableColTotDecimals->setText(QStringLiteral("&1 Col Total Decimal Places"));
    // The mnemonic in the caption needs a buddy: Alt+1 then moves the focus to the spin box.
    // Without one the label would show the ampersand as plain text.
    lblTableColTotDecimals->setBuddy(spnTableColTotDecimals);
    spnTableColTotDecimals->setRange(0, 18);
    // Null when the panel has no layout or one of another kind. The buttons are made either way,
    // so their fields are set, and only the placing below depends on it.
    auto *rows = qobject_cast<QGridLayout *>(pnlTableControls->layout());
    btnTableDeleteLine = Button(pnlTableControls, "btnTableDeleteLine", QStringLiteral("Delete Line"));
    btnTableDeleteCol = Button(pnlTableControls, "btnTableDeleteCol", QStringLiteral("Delete Col"));
    btnEmptyTable = Button(pnlTableControls, "btnEmptyTable", QStringLiteral("Empty Table"));
    btnResetTable = Button(pnlTableControls, "btnResetTable", QStringLiteral("Reset Table"));
    // A group: its caption, then its two arrow buttons.
    const auto arrows = [&](const char *name, const QString &caption, QToolButton *&first, const char *firstName,
                            Qt::ArrowType firstArrow, QToolButton *&second, const char *secondName,
                            Qt::ArrowType secondArrow) {
        // The frame joins caption and arrows into one widget, so the pair takes a single grid
        // cell.
        auto *group = Named(new QFrame(pnlTableControls), name);
        auto *layout = new QHBoxLayout(group);
        // Without the default margins the group lines up with the plain buttons beside it.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        layout->addWidget(new QLabel(caption, group));
        // Takes up the spare width, so the caption stays left and the arrows sit at the right
        // edge.
        layout->addStretch(1);
        first = Button(group, firstName, QString());
        // The arrow is drawn in place of an icon, which is why the caption is left empty.
        first->setArrowType(firstArrow);
        second = Button(group, secondName, QString());
        second->setArrowType(secondArrow);
        layout->addWidget(first);
        layout->addWidget(second);
        return group;
    };
    QFrame *moveLine = arrows("grpTableMoveLine", QStringLiteral("Move Line"), btnTableMoveLineUp,
                              "btnTableMoveLineUp", Qt::UpArrow, btnTableMoveLineDown, "btnTableMoveLineDown",
                              Qt::DownArrow);
    QFrame *moveCol = arrows("grpTableMoveCol", QStringLiteral("Move Col"), btnTableMoveColLeft, "btnTableMoveColLeft",
                             Qt::LeftArrow, btnTableMoveColRight, "btnTableMoveColRight", Qt::RightArrow);
    if (rows) {
        // Row 0 gets Delete Line, Delete Col and the line arrows, row 1 Empty Table, Reset Table
        // and the column arrows. Columns 0 to 2 are taken, so the column-total box belongs in
        // column 3 or beyond.
        rows->addWidget(btnTableDeleteLine, 0, 0);
        rows->addWidget(btnTableDeleteCol, 0, 1);
        rows->addWidget(moveLine, 0, 2);
        rows->addWidget(btnEmptyTable, 1, 0);
        rows->addWidget(btnResetTable, 1, 1);
        rows->addWidget(moveCol, 1, 2);
    }
}
