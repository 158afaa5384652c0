// The results table's editing: columns for tape lines, headings, cells of
// Copy to Table, deleting, moving, the line-number and annotation columns,
// emptying and resetting, and the table's column and row limits.
#include "TableFixture.h"

#include "TableLimits.h"

namespace {

using ResultsTableEditing = TableFixture;

// The rule and total line below the data rows, as a table with a total has
// them.
void AddTotalLines(TTableHarness &t)
{
    // The row is appended first and then typed through the last index. The rule line has to come
    // before the total line, since the tests look for them at RowCount() - 2 and RowCount() - 1.
    // No total is calculated, so the cells of both rows stay empty. Renumbering comes last so that
    // a line-number column counts these two rows as well.
    t.table.Editing().AppendRow();
    t.table.SetRowType(t.grid.RowCount() - 1, TTableRowType::RuleLine);
    t.table.Editing().AppendRow();
    t.table.SetRowType(t.grid.RowCount() - 1, TTableRowType::TotalLine);
    t.table.Editing().RenumberLines();
}

TEST_F(ResultsTableEditing, AddingAColumnForATapeLine)
{
    struct TCase {
        const char *name;
        std::function<void(TTableHarness &)> setUp;
        int n;
        // Expected kinds from left to right, one letter a column: D data, U untyped, A annotation,
        // L line number. In ids a column without an ID shows as "-".
        QString kinds;
        QStringList ids;
    };
    // An untyped column at the requested place is filled. A typed one is pushed right, whatever
    // its kind. A number past the last column is reached by adding untyped columns, so column 4 of
    // a new table gives UUUD.
    const std::vector<TCase> cases = {
        {"column 1 of a new table uses its untyped column", [](TTableHarness &) {}, 1, "D", {"9"}},
        {"column 4 of a new table leaves 1 to 3 untyped", [](TTableHarness &) {}, 4, "UUUD",
         {"-", "-", "-", "9"}},
        {"column 2 where the annotation column stands moves it right",
         [](TTableHarness &t) {
             t.AddDataColumn(1);
             t.table.Editing().ShowAnnotationColumn(true);
         },
         2, "DDA", {"1", "9", "-"}},
        {"column 1 over a data column moves it right", [](TTableHarness &t) { t.AddDataColumn(1); }, 1, "DD",
         {"9", "1"}},
        {"column 1 over the line-number column moves it right",
         [](TTableHarness &t) { t.table.Editing().ShowLineNumberColumn(true); }, 1, "DL", {"9", "-"}},
        {"an untyped placeholder is used", [](TTableHarness &t) { t.AddDataColumn(3); }, 2, "UDD",
         {"-", "9", "3"}},
    };
    for (const TCase &c : cases) {
        TTableHarness t;
        c.setUp(t);
        // The set-up steps change the table too. Clearing the flag here ties the later Modified()
        // check to AddColumn alone.
        t.table.SetModified(false);
        EXPECT_TRUE(t.table.Editing().AddColumn(IdOf(9), c.n, QStringLiteral("New"))) << c.name;
        EXPECT_EQ(t.Kinds(), c.kinds) << c.name;
        EXPECT_EQ(t.Ids(), c.ids) << c.name;
        EXPECT_TRUE(t.table.Modified()) << c.name;
        // The column is looked up by its ID, so the heading check does not depend on where the
        // column ended up. Trimming lets the heading carry blanks around its text.
        int column = 0;
        ASSERT_TRUE(t.table.FindColumnById(IdOf(9), column)) << c.name;
        EXPECT_EQ(t.table.GetColumnHeading(column).trimmed(), "New") << c.name;
    }
}

TEST_F(ResultsTableEditing, AColumnNumberBelowOneChangesNothing)
{
    // Table columns count from 1. Column 0 exists in the grid, but it is no place for a tape line,
    // so 0 has to be refused just like -1. The "U" is the single untyped column a new table starts
    // with.
    for (int n : {0, -1}) {
        EXPECT_FALSE(table.Editing().AddColumn(IdOf(9), n, QStringLiteral("New"))) << n;
        EXPECT_EQ(Kinds(), "U") << n;
        EXPECT_FALSE(table.Modified()) << n;
    }
}

TEST_F(ResultsTableEditing, HeadingsAreCutAtTheBarAndBrokenAtSemicolons)
{
    struct TCase {
        QString text;
        QString heading;
    };
    // The cut at the bar comes before the split at semicolons: "a;b;c|d;e" first becomes "a;b;c"
    // and then three lines, so the semicolon behind the bar makes no line. Blanks in front of the
    // bar go too, and a bar in first place leaves an empty heading.
    const std::vector<TCase> cases = {
        {"Price", "Price"},
        {"Price|from line 3", "Price"},
        {"Price   |x", "Price"},
        {"|Price", ""},
        {"Unit;price", "Unit\r\nprice"},
        {"a;b;c|d;e", "a\r\nb\r\nc"},
    };
    AddDataColumn(1);
    for (const TCase &c : cases) {
        table.Editing().SetColumnHeading(c.text, 1);
        EXPECT_EQ(grid.Cells(1, 0), c.heading) << c.text.toStdString();
    }
    // The column fits its widest heading line ("Quantity") and the margins.
    table.Editing().SetColumnHeading(QStringLiteral("Unit;Quantity"), 1);
    EXPECT_EQ(grid.ColWidths(1), 8 * 10 + 10);
    EXPECT_GT(grid.RowHeights(0), grid.DefaultRowHeight()) << "two heading lines";
    // Without a line break the widest word counts.
    table.Editing().SetColumnHeading(QStringLiteral("Net amount"), 1);
    // "amount" has 6 characters, which gives 6 * 10 + 10 = 70. The whole text of 10 characters
    // would need 110. The column was 90 wide before, so a new heading can also make it narrower.
    EXPECT_EQ(grid.ColWidths(1), 6 * 10 + 10);
}

TEST_F(ResultsTableEditing, TheAnnotationColumnKeepsItsWidthUnderAnyHeading)
{
    table.Editing().ShowAnnotationColumn(true);
    const int c = table.GetAnnotationColumn();
    // The wider of "Annotations" and "123456789012345", and the margins.
    EXPECT_EQ(grid.ColWidths(c), 15 * 10 + 10);
    // The longest word here is "annotation" with 10 characters, so the rule for data columns would
    // shrink the column to 10 * 10 + 10 = 110. It has to stay at 160, which leaves room for the
    // notes.
    table.Editing().SetColumnHeading(QStringLiteral("A much longer annotation heading"), c);
    EXPECT_EQ(grid.ColWidths(c), 15 * 10 + 10);
}

TEST_F(ResultsTableEditing, CopyToTableStoresOnlyValuesAndFunctionCalls)
{
    struct TCase {
        QString text;
        bool stored;
    };
    // Group commas, exponents, fractions and times count as values. An expression in brackets
    // passes on its own, but not with an operator behind it. A word passes if it names a function,
    // even without an argument as in "Round", while "foo 12" fails although it has the same form
    // as "log 16". A number in front does not rescue "12 apples".
    const std::vector<TCase> cases = {
        {"12", true},         {"-1,234.5", true},  {"1.5e3", true},   {"3 1/2", true},     {"12:30", true},
        {"-1:02:03", true},   {"(2+3)*4", false},  {"(2+3)", true},   {"log 16", true},    {"X log 16", true},    {"Round", true},
        {"foo 12", false},    {"abc", false},      {"", false},       {"12 apples", false},
    };
    AddDataColumn(1);
    for (const TCase &c : cases) {
        // The cell is emptied directly in the grid, so a refused text cannot be mistaken for the
        // value of the case before. The flag is cleared after that, so that it reflects the call
        // under test.
        grid.SetCells(1, 1, QString());
        table.SetModified(false);
        EXPECT_EQ(table.Editing().SetCellFromEntry(1, 1, c.text), c.stored) << c.text.toStdString();
        EXPECT_EQ(grid.Cells(1, 1), c.stored ? c.text : QString()) << c.text.toStdString();
        EXPECT_EQ(table.Modified(), c.stored) << c.text.toStdString();
    }
}

TEST_F(ResultsTableEditing, CopyToTableFindsItsRow)
{
    struct TCase {
        const char *name;
        std::function<void(TTableHarness &)> setUp;
        // The row count is known only after the set-up has run, so -1 stands for it and is
        // replaced in the loop.
        int row; // -1: the row count
        bool stored;
        QStringList column;
    };
    // The values go to the data column although the line-number column stands in front of it. With
    // these rows the heading is row 0, the data rows are 1 and 2, and the next free row is 3.
    auto twoRows = [](TTableHarness &t) {
        t.CopyRow({"1"});
        t.CopyRow({"2"});
    };
    // An empty table ignores the row asked for, so 7 ends up in row 1. With two data rows, row 3
    // is the next one and is appended, while row 5 would leave a gap. Once total lines exist, row
    // 3 is the rule line: the value is inserted there and pushes the rule line to row 4 and the
    // total line to row 5.
    const std::vector<TCase> cases = {
        {"an empty table fills row 1", [](TTableHarness &) {}, 7, true, {"5"}},
        {"the row below the last is appended", twoRows, -1, true, {"1", "2", "5"}},
        {"a data row is written over", twoRows, 1, true, {"5", "2"}},
        {"a row beyond the next is refused", twoRows, 5, false, {"1", "2"}},
        {"the heading row is refused", twoRows, 0, false, {"1", "2"}},
        {"the rule line gets a row inserted above it",
         [twoRows](TTableHarness &t) {
             twoRows(t);
             AddTotalLines(t);
         },
         3, true, {"1", "2", "5", "", ""}},
        {"the total line is refused",
         [twoRows](TTableHarness &t) {
             twoRows(t);
             AddTotalLines(t);
         },
         4, false, {"1", "2", "", ""}},
    };
    for (const TCase &c : cases) {
        TTableHarness t;
        t.AddDataColumn(1);
        t.table.Editing().ShowLineNumberColumn(true);
        c.setUp(t);
        const int row = c.row < 0 ? t.grid.RowCount() : c.row;
        EXPECT_EQ(t.table.Editing().SetCellFromEntry(2, row, QStringLiteral("5")), c.stored) << c.name;
        EXPECT_EQ(t.ColumnTexts(2), c.column) << c.name;
        // The expected numbers come from the row count after the call. The check therefore holds
        // for stored and refused entries alike, and it includes the rule and total lines.
        QStringList numbers;
        for (int r = 1; r < t.grid.RowCount(); ++r)
            numbers << QString::number(r);
        EXPECT_EQ(t.ColumnTexts(1), numbers) << c.name << ": line numbers";
        // The row types have to travel with their rows. If an insertion left them at their old
        // indexes, the value just added would be taken for the rule line.
        if (t.table.HasTotalLine()) {
            EXPECT_TRUE(t.table.IsRuleLine(t.grid.RowCount() - 2)) << c.name;
            EXPECT_TRUE(t.table.IsTotalLine(t.grid.RowCount() - 1)) << c.name;
        }
    }
}

TEST_F(ResultsTableEditing, CopyToTableRefusesAColumnOutsideTheTable)
{
    AddDataColumn(1);
    // With one data column, 1 is the valid column. 0 is the grid's leading column, 2 lies just
    // past the end and -1 is below the range.
    for (int c : {0, 2, -1})
        EXPECT_FALSE(table.Editing().SetCellFromEntry(c, 1, QStringLiteral("5"))) << c;
    EXPECT_TRUE(table.IsEmpty());
}

TEST_F(ResultsTableEditing, TheTotalLinesCannotBeDeletedDirectly)
{
    AddDataColumn(1);
    CopyRow({"1"});
    AddTotalLines(*this);
    // The single value is in row 1, so the rule line is row 2 and the total line row 3. Both give
    // the same message, because the two lines are there only as long as a column has a total.
    for (int r : {2, 3}) {
        grid.SetCurrent(1, r);
        const QStringList before = Records();
        table.SetModified(false);
        // The beep counter is set back for each row, so that a count of 1 means this call beeped
        // exactly once.
        Beeps = 0;
        table.Editing().DeleteCurrentRow();
        EXPECT_EQ(Records(), before) << r;
        EXPECT_FALSE(table.Modified()) << r;
        EXPECT_EQ(Beeps, 1) << r;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(),
                  "Cannot directly delete a Table's Total Line.  Individually remove all column totals instead.");
    }
}

TEST_F(ResultsTableEditing, DeletingRowsKeepsADataRowAndRenumbers)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    CopyRow({"1"});
    CopyRow({"2"});
    CopyRow({"3"});
    // Grid column 2 holds the values, because the line numbers took column 1. Deleting row 2
    // removes "2", and the numbers close up to 1, 2 instead of keeping 1, 3.
    grid.SetCurrent(2, 2);
    table.Editing().DeleteCurrentRow();
    EXPECT_EQ(ColumnTexts(2), QStringList({"1", "3"}));
    EXPECT_EQ(ColumnTexts(1), QStringList({"1", "2"}));
    EXPECT_TRUE(table.Modified());

    // The first call deletes "1" and moves "3" up to row 1. The second meets the last data row and
    // clears it, so that heading and one data row remain. Code that works on row 1 can rely on its
    // being there.
    table.Editing().DeleteRow(1);
    table.Editing().DeleteRow(1);
    EXPECT_EQ(grid.RowCount(), 2) << "the last data row is cleared, not deleted";
    // The line number is cleared along with the value here, whereas EmptyTable leaves a "1" in the
    // blank row.
    EXPECT_EQ(Row(1), QStringList({"", ""}));
    EXPECT_TRUE(table.IsEmpty());
}

TEST_F(ResultsTableEditing, DeletingTheLastDataColumnResetsTheTable)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    CopyRow({"7"});
    CopyRow({"8"});
    grid.SetCells(3, 1, QStringLiteral("note"));
    ASSERT_EQ(Kinds(), "LDA");
    // Column 2 is the only data column of LDA. Without one, the line-number and annotation columns
    // have nothing to go with, so they are removed as well and the table returns to its state when
    // new.
    table.Editing().DeleteColumn(2);
    EXPECT_EQ(Kinds(), "U");
    EXPECT_EQ(grid.RowCount(), 2);
    // One record for each cell of a grid of two columns and two rows, all without text: neither
    // the heading nor the note may survive.
    EXPECT_EQ(Records(), QStringList({"0,0 T ", "0,1 T ", "1,0 T ", "1,1 T "}));
    EXPECT_EQ(grid.ColWidths(1), grid.DefaultColWidth());
    EXPECT_TRUE(grid.Options() & goRowMoving);
}

TEST_F(ResultsTableEditing, DeletingColumnsRemovesUntypedPlaceholders)
{
    struct TCase {
        const char *name;
        std::function<void(TTableHarness &)> setUp;
        int column;
        QString kinds;
    };
    const std::vector<TCase> cases = {
        {"a data column beyond placeholders leaves one untyped column",
         [](TTableHarness &t) { t.AddDataColumn(4); }, 4, "U"},
        {"placeholders between data columns go",
         [](TTableHarness &t) {
             // These calls give DUUDUD. Deleting column 4 leaves DUUUD, and then the untyped
             // columns go on both sides of the gap, not just next to the deleted one.
             t.AddDataColumn(1);
             t.AddDataColumn(4);
             t.AddDataColumn(6);
         },
         4, "DD"},
        {"the only column is cleared", [](TTableHarness &t) { t.AddDataColumn(1); }, 1, "U"},
        {"the line-number column is switched off",
         [](TTableHarness &t) {
             t.AddDataColumn(1);
             t.table.Editing().ShowLineNumberColumn(true);
         },
         1, "D"},
        {"the annotation column is switched off",
         [](TTableHarness &t) {
             t.AddDataColumn(1);
             t.table.Editing().ShowAnnotationColumn(true);
         },
         2, "D"},
    };
    for (const TCase &c : cases) {
        TTableHarness t;
        c.setUp(t);
        // DeleteCurrentColumn works on the selection, which the set-up may have moved by adding
        // columns, so it is placed afterwards.
        t.grid.SetCurrent(c.column, 1);
        t.table.Editing().DeleteCurrentColumn();
        EXPECT_EQ(t.Kinds(), c.kinds) << c.name;
        EXPECT_TRUE(t.table.Modified()) << c.name;
    }
}

TEST_F(ResultsTableEditing, DeletingAColumnById)
{
    AddDataColumn(1);
    AddDataColumn(2);
    // No column has this ID, so nothing may be deleted. The call has to cope with a tape line that
    // is not in the table.
    table.Editing().DeleteColumnById(QStringLiteral("7"));
    EXPECT_EQ(Ids(), QStringList({"1", "2"}));
    table.Editing().DeleteColumnById(IdOf(1));
    EXPECT_EQ(Ids(), QStringList({"2"}));
}

TEST_F(ResultsTableEditing, MovingAColumnBeyondTheLast)
{
    AddDataColumn(1);
    AddDataColumn(2);
    AddDataColumn(3);
    CopyRow({"1", "2", "3"});
    // The counter is attached after the columns have been built, so that it counts moves and not
    // the additions.
    int changes = 0;
    table.OnColumnsChanged = [&changes](TResultsTable &) { ++changes; };
    // The target 6 lies beyond the three columns. The moved column ends up last, in place 3,
    // without untyped columns in front of it, and the change is reported once for the whole move.
    table.Editing().MoveColumnTo(1, 6);
    EXPECT_EQ(Ids(), QStringList({"2", "3", "1"}));
    EXPECT_EQ(Row(1), QStringList({"2", "3", "1"}));
    EXPECT_EQ(changes, 1);

    // Column 0 and -1 are no table columns, neither as source nor as target, and 4 is past the
    // last one as a source. A refused move must not report a change, so the count stays at 1.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 2}, {2, 0}, {-1, 2}, {4, 1}}) {
        table.Editing().MoveColumnTo(from, to);
        EXPECT_EQ(Ids(), QStringList({"2", "3", "1"})) << from << " to " << to;
    }
    EXPECT_EQ(changes, 1);
}

TEST_F(ResultsTableEditing, MovingTheCurrentColumn)
{
    AddDataColumn(1);
    AddDataColumn(2);
    table.Editing().ShowAnnotationColumn(true);
    int changes = 0;
    table.OnColumnsChanged = [&changes](TResultsTable &) { ++changes; };
    grid.SetCurrent(1, 1);
    table.Editing().MoveCurrentColumnLeft();
    EXPECT_EQ(changes, 0) << "column 1 stays";
    table.Editing().MoveCurrentColumnRight();
    EXPECT_EQ(Ids(), QStringList({"2", "1", "-"}));
    EXPECT_EQ(grid.Col(), 2) << "the selection follows";
    // The annotation column can be passed like any neighbour: DDA becomes DAD, with the moved data
    // column and the selection in column 3.
    table.Editing().MoveCurrentColumnRight();
    EXPECT_EQ(Kinds(), "DAD");
    EXPECT_EQ(grid.Col(), 3);
    table.Editing().MoveCurrentColumnRight();
    EXPECT_EQ(changes, 2) << "the last column stays";
    // This goes straight to the grid, past Editing(), and must still reach OnColumnsChanged.
    grid.MoveColumn(1, 2); // a mouse drag
    EXPECT_EQ(changes, 3);
}

TEST_F(ResultsTableEditing, LineNumbersFollowEveryRowMove)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    CopyRow({"10"});
    CopyRow({"20"});
    CopyRow({"30"});
    struct TStep {
        const char *name;
        std::function<void(TTableHarness &)> move;
        QStringList values;
    };
    // The steps build on one another and on the selection following its row. "10" starts in row 1,
    // goes to 2 and 3, stays at 3 and returns to 2. The drag then takes "30" from row 3 to row 1.
    // Reordering the steps changes the expected values.
    const std::vector<TStep> steps = {
        {"down from row 1", [](TTableHarness &t) { t.table.Editing().MoveCurrentRowDown(); }, {"20", "10", "30"}},
        {"down again", [](TTableHarness &t) { t.table.Editing().MoveCurrentRowDown(); }, {"20", "30", "10"}},
        {"down from the last row does nothing", [](TTableHarness &t) { t.table.Editing().MoveCurrentRowDown(); },
         {"20", "30", "10"}},
        {"up", [](TTableHarness &t) { t.table.Editing().MoveCurrentRowUp(); }, {"20", "10", "30"}},
        {"a drag", [](TTableHarness &t) { t.grid.MoveRow(3, 1); }, {"30", "20", "10"}},
    };
    grid.SetCurrent(2, 1);
    for (const TStep &step : steps) {
        table.SetModified(false);
        step.move(*this);
        EXPECT_EQ(ColumnTexts(2), step.values) << step.name;
        // The numbers belong to the positions, not to the rows, so they read 1, 2, 3 after a move
        // by command and after a drag.
        EXPECT_EQ(ColumnTexts(1), QStringList({"1", "2", "3"})) << step.name;
    }
}

TEST_F(ResultsTableEditing, RowsStayAboveTheTotalLines)
{
    AddDataColumn(1);
    CopyRow({"10"});
    CopyRow({"20"});
    AddTotalLines(*this);
    const QStringList before = Records();
    // Rows 1 and 2 are data, 3 is the rule line and 4 the total line. The pairs try to swap the
    // last data row with the rule line from both sides, the rule line with the total line from
    // both sides, and row 1 with the heading. One snapshot is enough, as no move may succeed.
    for (auto [row, up] : std::vector<std::pair<int, bool>>{{2, false}, {3, true}, {3, false}, {4, true}, {1, true}}) {
        grid.SetCurrent(1, row);
        up ? table.Editing().MoveCurrentRowUp() : table.Editing().MoveCurrentRowDown();
        EXPECT_EQ(Records(), before) << row << (up ? " up" : " down");
    }
}

TEST_F(ResultsTableEditing, KeepingTheCurrentColumnAfterInsertsAndDeletes)
{
    for (int n : {1, 2, 3, 4, 5})
        AddDataColumn(n);
    struct TCase {
        int current;
        TColumnChange action;
        int count;
        int column;
        int result;
    };
    // Changes left of the selection shift it by the count: insert 1 at 2 takes 3 to 4. Changes
    // right of it do nothing. Deleting the selected column keeps the number, so the next column is
    // selected. The result stays within the columns: 4 + 3 = 7 is held at 5, and 2 - 3 = -1 at 1.
    const std::vector<TCase> cases = {
        {3, TColumnChange::Insert, 1, 2, 4}, {3, TColumnChange::Insert, 1, 3, 4},
        {3, TColumnChange::Insert, 1, 4, 3}, {4, TColumnChange::Insert, 3, 1, 5},
        {3, TColumnChange::Delete, 1, 2, 2}, {3, TColumnChange::Delete, 1, 3, 3},
        {2, TColumnChange::Delete, 3, 1, 1}, {3, TColumnChange::Delete, 1, 5, 3},
    };
    for (const TCase &c : cases) {
        grid.SetCurrent(c.current, 1);
        // The test inserts and deletes no columns itself. It checks the calculation of the new
        // selection on a table that keeps its five columns.
        table.Editing().RepositionAfterInsertDelete(c.current, c.action, c.count, c.column);
        EXPECT_EQ(grid.Col(), c.result) << c.current << (c.action == TColumnChange::Insert ? " insert " : " delete ")
                                        << c.count << " at " << c.column;
    }
}

TEST_F(ResultsTableEditing, SwitchingTheLineNumberAndAnnotationColumns)
{
    struct TCase {
        const char *name;
        std::function<void(TTableHarness &)> setUp;
        std::function<void(TResultsTable &)> act;
        QString kinds;
        int current;
    };
    // The selection stays with its column when line numbers come or go in front of it, so LDD with
    // column 3 selected becomes DD with column 2. Switching annotations on leaves the selection on
    // that column, as in DA with 2. Switching a column on twice adds no second one.
    const std::vector<TCase> cases = {
        {"line numbers on a new table use its column", [](TTableHarness &) {},
         [](TResultsTable &t) { t.Editing().ShowLineNumberColumn(true); }, "L", 1},
        {"line numbers go in front of a data column", [](TTableHarness &t) { t.AddDataColumn(1); },
         [](TResultsTable &t) { t.Editing().ShowLineNumberColumn(true); }, "LD", 2},
        {"line numbers go in front of the annotation column",
         [](TTableHarness &t) { t.table.Editing().ShowAnnotationColumn(true); },
         [](TResultsTable &t) { t.Editing().ShowLineNumberColumn(true); }, "LA", 2},
        {"annotations go after a data column", [](TTableHarness &t) { t.AddDataColumn(1); },
         [](TResultsTable &t) { t.Editing().ShowAnnotationColumn(true); }, "DA", 2},
        {"annotations take an untyped last column",
         [](TTableHarness &t) {
             t.AddDataColumn(1);
             t.AddDataColumn(3);
             // Taking the ID away makes column 3 untyped, so DUD becomes DUU. The annotation
             // column uses that last place instead of adding a fourth, and column 2 stays untyped.
             t.table.SetColumnId(3, QString());
         },
         [](TResultsTable &t) { t.Editing().ShowAnnotationColumn(true); }, "DUA", 3},
        {"line numbers off",
         [](TTableHarness &t) {
             t.AddDataColumn(1);
             t.AddDataColumn(2);
             t.table.Editing().ShowLineNumberColumn(true);
             t.grid.SetCurrent(3, 1);
         },
         [](TResultsTable &t) { t.Editing().ShowLineNumberColumn(false); }, "DD", 2},
        {"annotations off",
         [](TTableHarness &t) {
             t.AddDataColumn(1);
             t.table.Editing().ShowAnnotationColumn(true);
         },
         [](TResultsTable &t) { t.Editing().ShowAnnotationColumn(false); }, "D", 1},
        {"line numbers twice",
         [](TTableHarness &t) {
             t.AddDataColumn(1);
             t.table.Editing().ShowLineNumberColumn(true);
         },
         [](TResultsTable &t) { t.Editing().ShowLineNumberColumn(true); }, "LD", 2},
    };
    for (const TCase &c : cases) {
        TTableHarness t;
        c.setUp(t);
        c.act(t.table);
        EXPECT_EQ(t.Kinds(), c.kinds) << c.name;
        EXPECT_EQ(t.grid.Col(), c.current) << c.name;
    }
}

TEST_F(ResultsTableEditing, TheLineNumberColumnNumbersEveryRow)
{
    AddDataColumn(1);
    CopyRow({"1"});
    CopyRow({"2"});
    AddTotalLines(*this);
    // The rows exist before the column is shown, so switching it on has to number them all at
    // once, the rule line as 3 and the total line as 4.
    table.Editing().ShowLineNumberColumn(true);
    EXPECT_EQ(ColumnTexts(1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(grid.Cells(1, 0), "Line");
}

TEST_F(ResultsTableEditing, EmptyingTheTable)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    CopyRow({"1"});
    CopyRow({"2"});
    grid.SetCells(3, 2, QStringLiteral("note"));
    // Unlike a reset, this keeps the columns. Row 2 goes together with its note, and one blank row
    // stays, numbered 1. That number does not count as content, so IsEmpty() is true.
    table.Editing().EmptyTable();
    EXPECT_EQ(Kinds(), "LDA");
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(Row(1), QStringList({"1", "", ""}));
    EXPECT_TRUE(table.IsEmpty());
}

TEST_F(ResultsTableEditing, ResettingTheTable)
{
    AddDataColumn(1);
    // Adding columns 1 and 3 leaves an untyped one between them. With the columns and rows added
    // below, the reset has to clear away line numbers, data, annotations and total lines in one
    // go.
    AddDataColumn(3);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    CopyRow({"1", "2"});
    AddTotalLines(*this);
    grid.SetCells(table.GetAnnotationColumn(), 1, QStringLiteral("note"));
    table.Editing().ResetTable();
    EXPECT_EQ(Kinds(), "U");
    EXPECT_EQ(Records(), QStringList({"0,0 T ", "0,1 T ", "1,0 T ", "1,1 T "}));
    EXPECT_TRUE(grid.Options() & goRowMoving);
    EXPECT_TRUE(table.Modified());
}

TEST_F(ResultsTableEditing, SizesStayWithTheirColumnsAndRows)
{
    for (int n : {1, 2, 3})
        AddDataColumn(n);
    for (const char *value : {"1", "2", "3"})
        CopyRow({value, value, value});
    grid.SetColWidths(2, 77);
    grid.SetColWidths(3, 88);
    grid.SetRowHeights(2, 33);
    grid.SetRowHeights(3, 44);
    // The first argument is the count, the second the place. The new column 2 gets the default
    // width, and the widths 77 and 88 move along to columns 3 and 4. A size left at its old index
    // would end up on the wrong column. Rows follow the same pattern below.
    table.Editing().InsertColumns(1, 2);
    EXPECT_EQ(grid.ColWidths(2), grid.DefaultColWidth()) << "a new column";
    EXPECT_EQ(grid.ColWidths(3), 77);
    EXPECT_EQ(grid.ColWidths(4), 88);
    table.Editing().DeleteColumn(2);
    EXPECT_EQ(grid.ColWidths(2), 77);
    EXPECT_EQ(grid.ColWidths(3), 88);
    table.Editing().InsertRows(1, 2);
    EXPECT_EQ(grid.RowHeights(2), grid.DefaultRowHeight()) << "a new row";
    EXPECT_EQ(grid.RowHeights(3), 33);
    EXPECT_EQ(grid.RowHeights(4), 44);
    table.Editing().DeleteRow(2);
    EXPECT_EQ(grid.RowHeights(2), 33);
    EXPECT_EQ(grid.RowHeights(3), 44);
}

// --- With column totals ----------------------------------------------------------

class ResultsTableEditingTotals : public TableFixture {
protected:
    // Data column 1 with the values and a total, data column 2 without.
    void SetUp() override
    {
        AddDataColumn(1);
        AddDataColumn(2);
        table.Editing().ShowLineNumberColumn(true);
        ASSERT_EQ(Kinds(), "LDD");
        // SetCurrentColumnTotal works on the selection, so column 2 must be selected first. With
        // line numbers in front, that is data column 1. The total is switched on while the table
        // is empty, which puts the rule line in row 2 and the total line in row 3, below the blank
        // data row.
        grid.SetCurrent(2, 1);
        table.Totals().SetCurrentColumnTotal(true);
        ASSERT_TRUE(table.HasTotalLine());
    }
    void Copy(const QString &value)
    {
        // The rule line moves down with each inserted value, so its row is read again on each
        // call. The first value goes into the blank row 1; later ones are aimed at the rule line
        // and get a row inserted above it.
        const int rule = table.GetRuleLineRow();
        ASSERT_TRUE(table.Editing().SetCellFromEntry(2, table.IsEmpty() ? 1 : rule, value));
    }
    QString Total() const { return grid.Cells(2, table.GetTotalLineRow()); }
};

TEST_F(ResultsTableEditingTotals, CopyToTableGoesAboveTheRuleLineAndIntoTheTotal)
{
    Copy(QStringLiteral("1.5"));
    Copy(QStringLiteral("2.25"));
    EXPECT_EQ(ColumnTexts(2), QStringList({"1.5", "2.25", "==========", "3.75"}));
    EXPECT_EQ(ColumnTexts(1), QStringList({"1", "2", "3", "4"}));
    // The column keeps its total as a property besides the text in the total line, and both must
    // agree: 1.5 + 2.25 = 3.75.
    EXPECT_EQ(table.GetColumnAT(2), "3.75");
}

TEST_F(ResultsTableEditingTotals, DeletingTheOnlyDataRowZeroesTheTotals)
{
    Copy(QStringLiteral("1.5"));
    grid.SetCurrent(2, 1);
    table.Editing().DeleteCurrentRow();
    EXPECT_EQ(ColumnTexts(2), QStringList({"", "==========", ""}));
    EXPECT_EQ(ColumnTexts(1), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(table.IsRuleLine(2));
    EXPECT_TRUE(table.IsTotalLine(3));
    // The stored total is "0" although the cell in the total line is blank. Code that needs the
    // figure has to read the property, not the cell.
    EXPECT_EQ(table.GetColumnAT(2), "0");
    EXPECT_TRUE(table.IsEmpty());
}

TEST_F(ResultsTableEditingTotals, DeletingADataRowRecalculatesTheTotal)
{
    for (const char *value : {"1.5", "2.25", "4"})
        Copy(QString::fromLatin1(value));
    // The selection is in column 3, which has no total, yet removing row 2 must update the total
    // of column 2: 1.5 + 4 = 5.5 instead of 7.75.
    grid.SetCurrent(3, 2);
    table.Editing().DeleteCurrentRow();
    EXPECT_EQ(ColumnTexts(2), QStringList({"1.5", "4", "==========", "5.5"}));
}

TEST_F(ResultsTableEditingTotals, EmptyingKeepsTheTotalLines)
{
    Copy(QStringLiteral("1.5"));
    Copy(QStringLiteral("2.25"));
    table.Editing().EmptyTable();
    EXPECT_EQ(ColumnTexts(2), QStringList({"", "==========", ""}));
    EXPECT_EQ(ColumnTexts(1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(table.GetColumnAT(2), "0");
    EXPECT_TRUE(table.ColumnHasTotal(2));
    // The total lines are still there, so rows remain locked against dragging.
    EXPECT_FALSE(grid.Options() & goRowMoving);
}

TEST_F(ResultsTableEditingTotals, DeletingTheLastColumnWithATotalRemovesTheTotalLines)
{
    Copy(QStringLiteral("1.5"));
    // Column 2 is the only one with a total. The data column left over has none, so the rule and
    // total lines go, GetRuleLineRow() returns -1 for none, and rows can be dragged again.
    table.Editing().DeleteColumn(2);
    EXPECT_EQ(Kinds(), "LD");
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(table.GetRuleLineRow(), -1);
    EXPECT_FALSE(table.HasTotalLine());
    EXPECT_TRUE(grid.Options() & goRowMoving);
}

// --- Limits -------------------------------------------------------------------

using ResultsTableLimits = ResultsTableEditing;

TEST_F(ResultsTableLimits, AColumnBeyondTheLimitIsRefused)
{
    AddDataColumn(1);
    CopyRow({"1"});
    const QStringList before = Records();
    const QString message = "Adding another column to the table would exceed the maximum number of table DATA "
                            "columns of 100.  (You can change this maximum number in the General Options window.)";
    struct TCase {
        const char *name;
        std::function<void(TResultsTable &)> act;
    };
    // MaxColumns counts the grid's column 0, so the highest usable number is MaxColumns - 1 and
    // MaxColumns itself is the first one refused. Two billion still fits an int, so the limit has
    // to be tested before untyped columns are added up to the number, or the call would try to
    // create them all.
    const std::vector<TCase> cases = {
        {"a column number one beyond the last grid column",
         [](TResultsTable &t) { t.Editing().AddColumn(IdOf(9), TableLimits::MaxColumns, QStringLiteral("x")); }},
        {"a column number of two billion",
         [](TResultsTable &t) { t.Editing().AddColumn(IdOf(9), 2000000000, QStringLiteral("x")); }},
        {"a move to a column beyond the limit",
         [](TResultsTable &t) { t.Editing().MoveColumnTo(1, TableLimits::MaxColumns); }},
        {"a move to a column of two billion", [](TResultsTable &t) { t.Editing().MoveColumnTo(1, 2000000000); }},
    };
    for (const TCase &c : cases) {
        Beeps = 0;
        // Counter and message are both cleared, so that a message left by the case before cannot
        // satisfy the check.
        qvMsgSto::SetLastBeepMessage(QString());
        c.act(table);
        EXPECT_EQ(Records(), before) << c.name;
        EXPECT_EQ(Beeps, 1) << c.name;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), message) << c.name;
    }
}

TEST_F(ResultsTableLimits, AFullTableTakesNoFurtherColumn)
{
    // Using the highest number fills the table in one call, with untyped columns in front. Column
    // 1 can then still be used, as that adds no column. Once it holds data, another column at 1
    // would need an insertion, which is refused.
    EXPECT_TRUE(table.Editing().AddColumn(IdOf(9), TableLimits::MaxColumns - 1, QStringLiteral("x")));
    EXPECT_EQ(grid.ColCount(), TableLimits::MaxColumns);
    EXPECT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("y"))) << "an untyped column is used";
    const QStringList full = Records();
    EXPECT_FALSE(table.Editing().AddColumn(IdOf(7), 1, QStringLiteral("z"))) << "inserting before a data column";
    // These two calls are checked by their effect: a full table must keep its column count and its
    // records.
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().InsertColumns(1, 1);
    EXPECT_EQ(grid.ColCount(), TableLimits::MaxColumns);
    EXPECT_EQ(Records(), full);
}

TEST_F(ResultsTableLimits, CopyToTableAddsNoRowBeyondTheLimit)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    CopyRow({"1"});
    // One row exists already, so inserting MaxDataRows - 1 more fills the data rows exactly. The
    // heading accounts for the + 1 in the row count.
    table.Editing().InsertRows(TableLimits::MaxDataRows - 1, 1);
    ASSERT_EQ(grid.RowCount(), TableLimits::MaxDataRows + 1);
    table.SetModified(false);
    EXPECT_FALSE(table.Editing().SetCellFromEntry(2, grid.RowCount(), QStringLiteral("5")));
    EXPECT_EQ(grid.RowCount(), TableLimits::MaxDataRows + 1);
    EXPECT_FALSE(table.Modified());

    // The rule and total lines still fit, and a row above them is refused.
    AddTotalLines(*this);
    // The heading, MaxDataRows data rows, the rule line and the total line add up to MaxRows, so a
    // table full of data can still get a total.
    EXPECT_EQ(grid.RowCount(), TableLimits::MaxRows);
    EXPECT_FALSE(table.Editing().SetCellFromEntry(2, table.GetRuleLineRow(), QStringLiteral("5")));
    EXPECT_EQ(grid.RowCount(), TableLimits::MaxRows);
    // Direct row calls do not pass through SetCellFromEntry, so they have to respect the limit
    // themselves. Asking for three rows adds none.
    table.Editing().AppendRow();
    table.Editing().InsertRows(3, 2);
    EXPECT_EQ(grid.RowCount(), TableLimits::MaxRows);
}

} // namespace
