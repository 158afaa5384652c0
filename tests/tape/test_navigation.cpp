// Moving the focus line: line numbers, first and last line, pages, Tab and
// Shift+Tab through a line's cells, and the keys that size the focus column
// and row.
#include "LineEditFixture.h"

namespace {

class NavigationTest : public TLineEditTest {
protected:
    void LoadTen()
    {
        Load({{" "}});
        Keys("1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30\r");
        MoveTo(1);
    }
};

TEST_F(NavigationTest, LineNumbersAreClampedToTheTape)
{
    LoadTen();
    const int last = Tape->Rows().LastRow();
    Tape->Focus().MoveToLineNumber(5);
    EXPECT_EQ(Focus(), 5);
    Tape->Focus().MoveToLineNumber(0);
    EXPECT_EQ(Focus(), 1);
    Tape->Focus().MoveToLineNumber(-3);
    EXPECT_EQ(Focus(), 1);
    Tape->Focus().MoveToLineNumber(10000);
    EXPECT_EQ(Focus(), last);
    Tape->Focus().MoveToFirstLine();
    EXPECT_EQ(Focus(), 1);
    Tape->Focus().MoveToLastLine();
    EXPECT_EQ(Focus(), last);
}

TEST_F(NavigationTest, PagesMoveByTheVisibleRows)
{
    LoadTen();
    const int visible = Tape.Grid.VisibleRowCount();
    ASSERT_LT(visible, Tape->Rows().LastRow());
    Tape->Focus().MoveToNextPage();
    EXPECT_EQ(Focus(), 1 + visible);
    EXPECT_EQ(Tape.Grid.TopRow(), 1 + visible);
    Tape->Focus().MoveToPriorPage();
    EXPECT_EQ(Focus(), 1);
    // With the tape's end in view the next page is the last line, and
    // with the first line at the top the prior page is the first line.
    Load({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"T", "19.00"}, {" ", ""}}, 2);
    Tape->Focus().MoveToNextPage();
    EXPECT_EQ(Focus(), 5);
    Tape->Focus().MoveToPriorPage();
    EXPECT_EQ(Focus(), 1);
}

TEST_F(NavigationTest, AnEmptyLineMayNotBeLeft)
{
    Load({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"T", "19.00"}, {" ", ""}}, 2);
    EXPECT_TRUE(Tape->InsertLine());
    Tape->Focus().MoveToLastLine();
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Message(), "Cannot move to a different line when the entry with the focus highlight is empty.  You can "
                         "either delete the line or enter a number.");
    EXPECT_EQ(Driver.Beeps, 1);
}

TEST_F(NavigationTest, TabCyclesThroughTheCellsOfALine)
{
    Load({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"T", "19.00"}, {" ", ""}}, 4);
    // Without the optional columns Tab moves one line down, Shift+Tab up.
    Driver.Key(VK_TAB);
    EXPECT_EQ(Focus(), 5);
    Driver.Key(VK_TAB, ssShift);
    EXPECT_EQ(Focus(), 4);
    Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    Tape->Layout().PlaceColumnKind(TTapeColumn::TableColumns, true);
    MoveTo(5);
    const int entries = Tape->Layout().EntriesColumn();
    const int table = Tape->Layout().TableColumnsColumn();
    const int annotations = Tape->Layout().AnnotationsColumn();
    Tape->Focus().MoveToNextEditableCell();
    EXPECT_EQ(Tape.Grid.Col(), table);
    Tape->Focus().MoveToNextEditableCell();
    EXPECT_EQ(Tape.Grid.Col(), annotations);
    // The last cell of the last line goes back to its entries cell.
    Tape->Focus().MoveToNextEditableCell();
    EXPECT_EQ(Tape.Grid.Col(), entries);
    EXPECT_EQ(Focus(), 5);
    Tape->Focus().MoveToPreviousEditableCell();
    EXPECT_EQ(Tape.Grid.Col(), annotations);
    EXPECT_EQ(Focus(), 4);
    Tape->Focus().MoveToPreviousEditableCell();
    EXPECT_EQ(Tape.Grid.Col(), table);
    Tape->Focus().MoveToPreviousEditableCell();
    EXPECT_EQ(Tape.Grid.Col(), entries);
    EXPECT_EQ(Focus(), 4);
}

TEST_F(NavigationTest, SizingKeysAndColumns)
{
    Load({{" ", "+12.00"}, {" ", ""}}, 2);
    const int column = Tape->Layout().EntriesColumn();
    const int digit = Tape.Grid.Metrics().TextWidth(Tape.Grid.Font(), QStringLiteral("9"));
    const int width = Tape.Grid.ColWidths(column);
    Driver.Key(VK_RIGHT, ssAlt);
    EXPECT_EQ(Tape.Grid.ColWidths(column), width + 5 * digit);
    Driver.Key(VK_RIGHT, ssAlt | ssShift);
    EXPECT_EQ(Tape.Grid.ColWidths(column), width + 6 * digit);
    const int height = Tape.Grid.RowHeights(2);
    Driver.Key(VK_DOWN, ssAlt | ssShift);
    EXPECT_EQ(Tape.Grid.RowHeights(2), height + 1);
    EXPECT_EQ(Focus(), 2);
    // A column inserted past the last one is appended; the others keep
    // their widths.
    const int count = Tape.Grid.ColCount();
    Tape->Layout().InsertColumn(count + 3);
    EXPECT_EQ(Tape.Grid.ColCount(), count + 1);
    EXPECT_EQ(Tape.Grid.ColWidths(column), width + 6 * digit);
    EXPECT_FALSE(Tape->Layout().IsAnnotationsColumn(column));
    EXPECT_TRUE(TTapeStructure::IsMultiplicativeEntryText(QStringLiteral("X2")));
    EXPECT_FALSE(TTapeStructure::IsMultiplicativeEntryText(QStringLiteral("+2")));
}

} // namespace
