// The results table sorted by a column, its current cell copied to the
// clipboard and the clipboard pasted into an annotation.
#include "TableTotalsFixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class TableSorting : public TableTotalsFixture {
protected:
    // Line numbers in column 1, values in column 2, annotations in column 3
    // naming each row's value.
    void BuildValues(const std::vector<QString> &values)
    {
        // The values go into column 1 while it is still the first column. Showing the line numbers
        // afterwards moves them to column 2, so this order matters.
        FillColumn(1, values);
        table.Editing().ShowLineNumberColumn(true);
        table.Editing().ShowAnnotationColumn(true);
        // Each annotation repeats its row's value, so a sort that moved the data cells without the
        // rest of the row would show up in column 3.
        for (int r = 1; r <= static_cast<int>(values.size()); ++r)
            grid.SetCells(3, r, QStringLiteral("row of ") + values[static_cast<size_t>(r - 1)]);
        // Sorting works on the column of the current cell, so the cell is placed in the values
        // before a test sorts.
        grid.SetCurrent(2, 1);
    }
};

TEST_F(TableSorting, SmallToLargeMovesWholeRowsAndLeavesTrailingEmptyRows)
{
    BuildValues({"3", "1", "2"});
    table.Editing().AppendRow();
    table.Editing().RenumberLines();
    grid.SetCells(3, 4, QString()); // row 4 stays empty
    // The flag is cleared after the setup, so that the later check sees the change made by the
    // sort alone.
    table.SetModified(false);
    table.Keys().SortSmallToLarge();
    // The empty row stays at the end. If it counted as 0, it would come before "1" when sorting
    // from small to large.
    EXPECT_EQ(Column(2), (std::vector<QString>{"1", "2", "3", ""}));
    EXPECT_EQ(Column(3), (std::vector<QString>{"row of 1", "row of 2", "row of 3", ""}));
    // Line numbers do not travel with their rows; they still read 1 to 4 from top to bottom.
    EXPECT_EQ(Column(1), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(Property(TableParam::SortMark, 2), QStringLiteral("A"));
    EXPECT_EQ(table.Keys().GetSortedColumn(), 2);
    EXPECT_TRUE(table.Modified());

    table.Keys().SortLargeToSmall();
    EXPECT_EQ(Column(2), (std::vector<QString>{"3", "2", "1", ""}));
    EXPECT_EQ(Column(3), (std::vector<QString>{"row of 3", "row of 2", "row of 1", ""}));
    EXPECT_EQ(Property(TableParam::SortMark, 2), QStringLiteral("D"));
}

TEST_F(TableSorting, FractionsTimesAndNumbersSortByValue)
{
    // In plain numbers these are 1.5, 1.25, 2, 0.25, 0.75, -1, 1000 and 15. Times count in hours,
    // so "1:30" belongs between "1 1/4" and "2".
    BuildValues({"1:30", "1 1/4", "2", "0:15", "3/4", "-1", "1,000", "1.5E1"});
    table.Keys().SortSmallToLarge();
    EXPECT_EQ(Column(2),
              (std::vector<QString>{"-1", "0:15", "3/4", "1 1/4", "1:30", "2", "1.5E1", "1,000"}));
}

TEST_F(TableSorting, TheSortMarkSitsOnOneColumnAndARowMoveClearsIt)
{
    BuildValues({"2", "1"});
    AddDataColumn(4);
    ASSERT_TRUE(table.Editing().SetCellFromEntry(4, 1, QStringLiteral("5")));
    ASSERT_TRUE(table.Editing().SetCellFromEntry(4, 2, QStringLiteral("7")));
    table.Keys().SortSmallToLarge();
    // Moving the current cell to column 4 selects the column for the next sort. The mark must then
    // leave column 2, as the rows no longer follow it.
    grid.SetCol(4);
    table.Keys().SortLargeToSmall();
    EXPECT_EQ(Property(TableParam::SortMark, 2), QString());
    EXPECT_EQ(Property(TableParam::SortMark, 4), QStringLiteral("D"));
    // Moving a row by hand can break the order, so the mark goes away and the sorted column
    // becomes -1, which stands for none.
    table.Editing().MoveCurrentRowDown();
    EXPECT_EQ(table.Keys().GetSortedColumn(), -1);
}

TEST_F(TableSorting, RefusedColumnsStayAsTheyAre)
{
    struct Case {
        const char *Name;
        int Column;
        bool SmallToLarge;
    };
    // Column 2 holds an expression after the values.
    const std::vector<Case> cases = {
        {"line numbers small to large", 1, true},
        {"line numbers large to small", 1, false},
        {"annotations small to large", 3, true},
        {"annotations large to small", 3, false},
        {"an expression small to large", 2, true},
    };
    for (const Case &c : cases) {
        // Each case starts from a reset table, as BuildValues adds its columns anew and a mark
        // left by an earlier case would spoil the checks.
        table.Editing().ResetTable();
        BuildValues({"3", "(1+1)", "2"});
        grid.SetCol(c.Column);
        table.SetModified(false);
        if (c.SmallToLarge)
            table.Keys().SortSmallToLarge();
        else
            table.Keys().SortLargeToSmall();
        // A refusal leaves three things alone: the order of the rows, the missing sort mark and
        // the modified flag.
        EXPECT_EQ(Column(2), (std::vector<QString>{"3", "(1+1)", "2"})) << c.Name;
        EXPECT_EQ(table.Keys().GetSortedColumn(), -1) << c.Name;
        EXPECT_FALSE(table.Modified()) << c.Name;
    }
    // Large to small takes an expression as 0.
    grid.SetCol(2);
    // The last refused case left the rows as they were built, so this sort starts from "3",
    // "(1+1)", "2" and puts the expression last, behind 3 and 2.
    table.Keys().SortLargeToSmall();
    EXPECT_EQ(Column(2), (std::vector<QString>{"3", "2", "(1+1)"}));
}

TEST_F(TableSorting, RowsAboveTheTotalLinesAreSortedAndTheTotalsStay)
{
    BuildValues({"3", "1", "2"});
    // The total adds a rule line in row 4 and a total line in row 5 with 3 + 1 + 2 = 6. Sorting
    // must stop above the rule.
    TotalOn(2);
    table.Keys().SortSmallToLarge();
    EXPECT_EQ(Column(2), (std::vector<QString>{"1", "2", "3", "==========", "6"}));
    EXPECT_TRUE(table.IsRuleLine(4));
    EXPECT_TRUE(table.IsTotalLine(5));
}

TEST_F(TableSorting, CompareCellValues)
{
    // The result is the sign of A compared with B: 1, -1 or 0.
    struct Case {
        QString A;
        QString B;
        int Result;
    };
    // Values are compared, not characters: "1,000" is above "999" and "1:30" equals "1.5". Texts
    // without a value, including the empty one, count as 0, and the blank in "1.000 1" is ignored.
    const std::vector<Case> cases = {
        {"1,000", "999", 1},    {"999", "1,000", -1}, {"abc", "0", 0},      {"-1", "abc", -1},
        {"1:30", "1.5", 0},     {"1 1/2", "1.4", 1},  {"0:45", "3/4", 0},   {"", "0", 0},
        {"1.000 1", "1.0001", 0}, {"2E3", "1999", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TTableKeys::CompareCellValues(c.A, c.B), c.Result)
            << c.A.toStdString() << " : " << c.B.toStdString();
}

class TableClipboard : public TableSorting {
protected:
    // The clipboard outlives a single test, so it gets a known text first. A copy that did nothing
    // would leave "before" and fail the checks.
    TableClipboard() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    TExtInplaceEdit &Editor() { return *grid.InplaceEditor(); }
};

TEST_F(TableClipboard, CopyingPutsTheCurrentCellOnTheClipboard)
{
    BuildValues({"1,234.5", "7"});
    grid.SetCurrent(2, 1);
    table.Keys().CopyToClipboard();
    EXPECT_EQ(Clipboard(), QStringLiteral("1,234.5"));
    grid.SetCurrent(3, 2);
    table.Keys().CopyToClipboard();
    EXPECT_EQ(Clipboard(), QStringLiteral("row of 7"));
    // Copying an empty cell must replace the clipboard with an empty text, not leave "row of 7"
    // from the previous copy.
    table.Editing().EmptyTable();
    grid.SetCurrent(2, 1);
    table.Keys().CopyToClipboard();
    EXPECT_EQ(Clipboard(), QString());
}

TEST_F(TableClipboard, PastingGoesIntoTheAnnotationAtTheCaretUnparsed)
{
    BuildValues({"1", "2"});
    grid.SetCurrent(3, 1);
    // The paste goes to the editor's caret, so the annotation cell must have its editor open
    // before the caret is set.
    ASSERT_TRUE(Editor().Visible());
    Editor().SetSelStart(4); // "row |of 1"
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5 (x) "));
    table.SetModified(false);
    table.Keys().PasteIntoCell();
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("row 1,5 (x) of 1"));
    EXPECT_TRUE(table.Modified());

    // No other cell takes pasted text.
    grid.SetCurrent(2, 1);
    // The clipboard still holds the text pasted above, so an unchanged "1" means the data cell
    // refused it.
    table.Keys().PasteIntoCell();
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("1"));
}

TEST_F(TableClipboard, PastedControlCharactersBecomeBlanksButLineBreaksStay)
{
    BuildValues({"1"});
    grid.SetCurrent(3, 1);
    // With the whole text selected, the paste replaces "row of 1" instead of being inserted into
    // it.
    Editor().SelectAll();
    // The literal is split after \x01 and \x7F because a hex escape takes in all hex digits that
    // follow, and "e" and "f" are such digits. The tab and these two characters become blanks.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\nd\x01" "e\x7F" "f"));
    table.Keys().PasteIntoCell();
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("a b\r\nc\nd e f"));
}

TEST_F(TableClipboard, APasteTooLongForADocumentIsRefused)
{
    BuildValues({"1"});
    grid.SetCurrent(3, 1);
    QGuiApplication::clipboard()->setText(QString(200000, u'x'));
    table.SetModified(false);
    table.Keys().PasteIntoCell();
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("row of 1"));
    EXPECT_FALSE(table.Modified());
    EXPECT_EQ(qvMsgSto::LastBeepMessage(),
              QStringLiteral("Cannot paste the text.  The annotation would be too long to be saved in a document."));
    EXPECT_EQ(Beeps, 1);

    // Line breaks count as the file writes them.
    QString breaks;
    // These are 40000 characters in memory, fewer than the 90000 accepted below, yet they are
    // refused: the limit applies to the length in the file, where a line break takes more room.
    for (int i = 0; i < 20000; ++i)
        breaks += QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(breaks);
    table.Keys().PasteIntoCell();
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("row of 1"));
    EXPECT_EQ(Beeps, 2);

    // A long text that fits is taken.
    QGuiApplication::clipboard()->setText(QString(90000, u'y'));
    table.Keys().PasteIntoCell();
    // The 8 characters of "row of 1" are kept, as nothing was selected and the paste is inserted.
    EXPECT_EQ(grid.Cells(3, 1).size(), 90000 + 8);
    EXPECT_EQ(Beeps, 2);
}

} // namespace
