// The results table on its grid in the real grid view widget (offscreen),
// driven with Qt's key and mouse events: the annotation editor, the keys
// that move rows and columns, size the annotation column and page, the
// clipboard, row drags and the negative-number colours.
#include "qvTblTyp.h"

#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "tExtGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Holds a shown view with a small filled table on its grid. The tests send keys and mouse events
// to the view and then read the grid or the table, so they cover the whole way from an event to
// the cells.
class TableWindow : public ::testing::Test {
protected:
    // Columns: 1 line numbers, 2 "Alpha", 3 "Beta", 4 annotations; rows
    // 1 to 3 hold 10/100, 20/200, 30/300 and the annotations "", "note",
    // "third".
    TableWindow() : m_locale(TLocaleSnapshot::Standard())
    {
        qvMsgSto::SetLastBeepMessage(QString());
        // The handler is global to the program. It is replaced by a silent one here and put back
        // to null in the destructor, so that no later test runs with it.
        qvCalObj::SetBeepHandler([] {});
        // Adding the data columns and showing the two side columns below is expected not to count:
        // the first column move in a test has to bring the counter to 1.
        table.OnColumnsChanged = [this](TResultsTable &) { ++columnsChanged; };
        table.Editing().AddColumn(QStringLiteral("1000000000000001"), 1, QStringLiteral("Alpha"));
        table.Editing().AddColumn(QStringLiteral("1000000000000002"), 2, QStringLiteral("Beta"));
        for (int i = 1; i <= 3; ++i)
            AddRow(QString::number(10 * i), QString::number(100 * i));
        table.Editing().ShowLineNumberColumn(true);
        table.Editing().ShowAnnotationColumn(true);
        Grid().SetCells(4, 2, QStringLiteral("note"));
        Grid().SetCells(4, 3, QStringLiteral("third"));
        Grid().SetCurrent(2, 1);
        // Comes after all the filling, so that a test finding the table modified can put it down
        // to its own keys.
        table.SetModified(false);
        view.resize(640, 320);
        view.show();
        // Lets the show events run before the view is given the focus.
        QApplication::processEvents();
        view.setFocus();
        // A known text, so that a Ctrl+C without effect is seen as such and cannot pass on an old
        // clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    ~TableWindow() override { qvCalObj::SetBeepHandler(nullptr); }

    TZor_ExtStringGrid &Grid() { return view.Grid(); }
    // One Copy to Table into a new row (the table's first row while empty).
    void AddRow(const QString &alpha, const QString &beta)
    {
        const int rule = table.GetRuleLineRow();
        // The row is worked out once for both entries. The first entry can add the row to the
        // grid, and RowCount() read again for the second would then point one row too far.
        const int r = table.IsEmpty() ? 1 : (rule >= 0 ? rule : Grid().RowCount());
        // Alpha and Beta are columns 1 and 2 while the constructor fills the table, and 2 and 3
        // once the line-number column stands in front.
        table.Editing().SetCellFromEntry(table.GetLineNumberColumn() >= 0 ? 2 : 1, r, alpha);
        table.Editing().SetCellFromEntry(table.GetLineNumberColumn() >= 0 ? 3 : 2, r, beta);
    }
    // Reads down to the last grid row, so the rule and the total are part of the result while
    // total lines exist.
    std::vector<QString> Column(int c)
    {
        std::vector<QString> texts;
        for (int r = 1; r < Grid().RowCount(); ++r)
            texts.push_back(Grid().Cells(c, r));
        return texts;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the view even while the annotation editor is open, so the tests rely on the
        // view passing them on to it.
        QTest::keyClick(&view, key, modifiers);
        QApplication::processEvents();
    }
    void Type(const QString &text)
    {
        QTest::keyClicks(&view, text);
        QApplication::processEvents();
    }
    QPoint CellCentre(int c, int r) { return Grid().CellRect(c, r).center(); }
    void Click(int c, int r)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(c, r));
        QApplication::processEvents();
    }
    // Presses on the fixed cell of row `from` and lets go over row `to`.
    void DragRow(int from, int to)
    {
        // No move event is sent between press and release; the row under the release alone tells
        // where the dragged row goes.
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, from));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, to));
        QApplication::processEvents();
    }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    // The width of one "9" is the unit in which the annotation column is sized.
    int DigitWidth() { return Grid().Metrics().TextWidth(Grid().Font(), QStringLiteral("9")); }

    // Declared ahead of the view and the table, so the standard locale is in force while these are
    // built and is given up after they are gone.
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    TZor_ExtStringGridView view;
    // Works on the grid inside the view, so it has to be declared after it: built later and
    // destroyed first.
    TResultsTable table{view.Grid()};
    int columnsChanged = 0;
};

TEST_F(TableWindow, TypingIntoAnAnnotationEnterShiftEnterAndEsc)
{
    Click(4, 1);
    ASSERT_NE(Grid().InplaceEditor(), nullptr);
    EXPECT_TRUE(Grid().InplaceEditor()->Visible());
    Type(QStringLiteral("abc"));
    // The text is in the cell while it is being typed, before Enter, so anything reading the grid
    // meanwhile sees the unfinished entry.
    EXPECT_EQ(Grid().Cells(4, 1), QStringLiteral("abc"));
    EXPECT_TRUE(table.Modified());

    Key(Qt::Key_Return);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().Col(), 4);
    EXPECT_EQ(Grid().Cells(4, 1), QStringLiteral("abc"));
    // The caret stands at the start of the text the row was entered with.
    Type(QStringLiteral("xyz "));
    EXPECT_EQ(Grid().Cells(4, 2), QStringLiteral("xyz note"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Grid().Cells(4, 2), QStringLiteral("note"));

    Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Grid().Row(), 1);
    Type(QStringLiteral("d"));
    EXPECT_EQ(Grid().Cells(4, 1), QStringLiteral("dabc"));
    // Esc goes back to the text the cell had when it was last entered, here "abc", and not to the
    // empty text it had at the start of the test.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Grid().Cells(4, 1), QStringLiteral("abc"));
    // Enter on the last row stays there.
    Click(4, 3);
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid().Row(), 3);
}

TEST_F(TableWindow, CtrlUpAndCtrlDownMoveRows)
{
    struct Case {
        const char *Name;
        int Column;
    };
    for (const Case &c : {Case{"a data column", 2}, Case{"the annotation column", 4}}) {
        Click(c.Column, 2);
        // Whole rows trade places, annotations included, while the line numbers stay 1, 2, 3
        // because they belong to the position. The current cell goes along with the moved row.
        Key(Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(Column(2), (std::vector<QString>{"20", "10", "30"})) << c.Name;
        EXPECT_EQ(Column(4), (std::vector<QString>{"note", "", "third"})) << c.Name;
        EXPECT_EQ(Column(1), (std::vector<QString>{"1", "2", "3"})) << c.Name;
        EXPECT_EQ(Grid().Row(), 1) << c.Name;
        Key(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(Column(2), (std::vector<QString>{"10", "20", "30"})) << c.Name;
        EXPECT_EQ(Grid().Row(), 2) << c.Name;
        EXPECT_TRUE(table.Modified()) << c.Name;
        // Cleared for the second case, which would otherwise pass on the mark left by the first.
        // The Ctrl+Down above has already restored the order of the rows.
        table.SetModified(false);
    }
}

TEST_F(TableWindow, CtrlLeftAndCtrlRightMoveColumns)
{
    Click(3, 1);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(table.GetColumnHeading(2), QStringLiteral("Beta"));
    EXPECT_EQ(table.GetColumnHeading(3), QStringLiteral("Alpha"));
    // The current column follows the moved one, which is why Ctrl+Right can take the same column
    // straight back.
    EXPECT_EQ(Grid().Col(), 2);
    EXPECT_EQ(columnsChanged, 1);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(table.GetColumnHeading(2), QStringLiteral("Alpha"));
    EXPECT_EQ(table.GetColumnHeading(3), QStringLiteral("Beta"));
    EXPECT_EQ(columnsChanged, 2);
    // From the annotation column, with the editor open.
    Click(4, 1);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(table.GetAnnotationColumn(), 3);
    EXPECT_EQ(columnsChanged, 3);
}

TEST_F(TableWindow, AltLeftNeverMakesTheAnnotationColumnNarrowerThanFiveNines)
{
    Click(4, 1);
    const int digit = DigitWidth();
    ASSERT_GT(digit, 0);
    const int start = Grid().ColWidths(4);
    // A start above six digits leaves room to shrink, so the first Alt+Left has a visible effect.
    ASSERT_GT(start, 6 * digit);
    Key(Qt::Key_Left, Qt::AltModifier);
    // The step is five digits and the floor is five as well. With a digit of 8 pixels and a start
    // of 70, 70 - 40 = 30 would be too narrow, so 40 is kept.
    EXPECT_EQ(Grid().ColWidths(4), std::max(start - 5 * digit, 5 * digit));
    for (int i = 0; i < 10; ++i)
        Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Grid().ColWidths(4), 5 * digit);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Grid().ColWidths(4), 10 * digit);
    // With Shift the step is a single digit, from 10 down to 9 and back up to 10.
    Key(Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(Grid().ColWidths(4), 9 * digit);
    Key(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(Grid().ColWidths(4), 10 * digit);
    // Rows: Alt+Down and Alt+Up by a text height, never below the default.
    const int height = Grid().RowHeights(1);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Grid().RowHeights(1), height + Grid().Metrics().TextHeight(Grid().Font()));
    // Two presses answer the one Alt+Down, so that the lower limit at the default height comes
    // into play.
    Key(Qt::Key_Up, Qt::AltModifier);
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Grid().RowHeights(1), Grid().DefaultRowHeight());
    // The editor keeps its text and stays on the cell.
    EXPECT_TRUE(Grid().InplaceEditor()->Visible());
    EXPECT_EQ(Grid().Col(), 4);
}

TEST_F(TableWindow, AKeyTypedIntoADataCellChangesNothing)
{
    for (int c : {1, 2, 3}) {
        Click(c, 1);
        const QString before = Grid().Cells(c, 1);
        Type(QStringLiteral("7x"));
        Key(Qt::Key_Delete);
        Key(Qt::Key_Backspace);
        EXPECT_EQ(Grid().Cells(c, 1), before) << c;
        // The editor may be missing or merely hidden; either means that none is open on this cell.
        EXPECT_FALSE(Grid().InplaceEditor() && Grid().InplaceEditor()->Visible()) << c;
    }
    EXPECT_FALSE(table.Modified());
}

TEST_F(TableWindow, CtrlCPutsADataCellOnTheClipboard)
{
    Click(3, 2);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("200"));
    Click(1, 3);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("3"));
}

TEST_F(TableWindow, PageDownAndPageUp)
{
    for (int i = 4; i <= 40; ++i)
        AddRow(QString::number(10 * i), QString::number(100 * i));
    Click(2, 1);
    const int visible = Grid().VisibleRowCount();
    // Among 40 rows a page below 20 leaves a full page after the first step: with 19 visible rows
    // the top goes from 1 to 20, and rows 20 to 38 fill the view.
    ASSERT_LT(visible, 20);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().TopRow(), 1 + visible);
    EXPECT_EQ(Grid().Row(), 1 + visible);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Grid().TopRow(), 1);
    EXPECT_EQ(Grid().Row(), 1);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Grid().Row(), 1);
    // Down to the last row, which then stays.
    for (int i = 0; i < 10 && Grid().Row() < 40; ++i)
        Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().Row(), 40);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().Row(), 40);
    // The same keys from the annotation column.
    Click(4, Grid().TopRow());
    const int top = Grid().TopRow();
    Key(Qt::Key_PageUp);
    EXPECT_LT(Grid().TopRow(), top);
    EXPECT_EQ(Grid().Row(), Grid().TopRow());
    EXPECT_EQ(Grid().Col(), 4);
}

TEST_F(TableWindow, RowDragsAreRefusedWhileTotalsExist)
{
    Click(2, 1);
    table.Totals().SetCurrentColumnTotal(true);
    ASSERT_TRUE(table.HasTotalLine());
    DragRow(1, 3);
    // The total lines are part of this list: the rows have kept their order and the total 60 its
    // place below the rule.
    EXPECT_EQ(Column(2), (std::vector<QString>{"10", "20", "30", "==========", "60"}));
    table.Totals().SetCurrentColumnTotal(false);
    ASSERT_FALSE(table.HasTotalLine());
    // The same drag now takes 10 from the first row to the third. The line numbers are counted
    // afresh and do not travel with it.
    DragRow(1, 3);
    EXPECT_EQ(Column(2), (std::vector<QString>{"20", "30", "10"}));
    EXPECT_EQ(Column(1), (std::vector<QString>{"1", "2", "3"}));
}

TEST_F(TableWindow, NegativeNumbersArePaintedInTheirColoursInDataCellsAndTheTotalLineOnly)
{
    // Red background and blue text for negative numbers (colours 0x00BBGGRR).
    table.Formats().SetNegativeNumberColor(TColor{0x0000FF});
    table.Formats().SetNegativeNumberFontColor(TColor{0xFF0000});
    // Makes the column's sum 10 + 20 + 30 - 100 = -40, so that both a data cell and the total line
    // have a negative number to paint.
    AddRow(QStringLiteral("-100"), QStringLiteral("5"));
    Click(2, 1);
    table.Totals().SetCurrentColumnTotal(true);
    const int rule = table.GetRuleLineRow();
    const int total = table.GetTotalLineRow();
    ASSERT_EQ(Grid().Cells(2, total), QStringLiteral("-40"));
    // Written straight into the grid after the total is on. The three cells hold a text that looks
    // negative in places where the colours must not be used.
    Grid().SetCells(4, 1, QStringLiteral("-5"));    // annotation
    Grid().SetCells(1, 2, QStringLiteral("-5"));    // line number
    Grid().SetCells(3, rule, QStringLiteral("-5")); // rule line
    // Puts the current cell where none of the cases looks, so that its highlight cannot hide the
    // colours being counted.
    Grid().SetCurrent(3, 2);
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    // Pixels of a cell close to a colour.
    const auto pixels = [&](int c, int r, const QColor &colour) {
        // One pixel is taken off at every side to leave out the grid lines and the neighbouring
        // cells.
        const QRect rect = Grid().CellRect(c, r).adjusted(1, 1, -1, -1);
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                // Smoothed text seldom has the pure colour throughout, so each channel may differ
                // by up to 59: (40, 40, 230) still counts as blue.
                n += std::abs(p.red() - colour.red()) < 60 && std::abs(p.green() - colour.green()) < 60 &&
                             std::abs(p.blue() - colour.blue()) < 60
                         ? 1
                         : 0;
            }
        return n;
    };
    struct Case {
        const char *Name;
        int Column;
        int Row;
        bool Negative;
    };
    for (const Case &c : {Case{"data cell", 2, 4, true}, Case{"total line", 2, total, true},
                          Case{"annotation", 4, 1, false}, Case{"line number", 1, 2, false},
                          Case{"rule line", 3, rule, false}, Case{"a positive number", 2, 1, false}}) {
        // One matching pixel is enough for a negative cell, while the others must have none at
        // all. Red stands for the background and blue for the digits.
        EXPECT_EQ(pixels(c.Column, c.Row, Qt::red) > 0, c.Negative) << c.Name;
        EXPECT_EQ(pixels(c.Column, c.Row, Qt::blue) > 0, c.Negative) << c.Name;
    }
}

} // namespace
