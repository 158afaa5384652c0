// The list pages inside the Page Layout window on a real document: the
// print order dragged with the mouse, a cancelled colour dialog, and the
// table's print marks through the list's keys.
#include "PageLayoutFormFixture.h"

#include "PageLayoutColors.h"
#include "PageLayoutTableColumns.h"
#include "PageLayoutTapeColumns.h"
#include "tExtGridView.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Passed to ClickPage as plain numbers: first the outer page, then, where that page has pages of
// its own, the inner one.
enum { PageTapeLayout = 1, PageTableColumns = 4 };
enum { InnerTapeColumns = 1, InnerColors = 2 };

using ListPagesInTheWindow = PageLayoutFormTest;

// Checks the print order from the mouse drag through Apply to the document's print fields, then
// reads it back through a second window. The order in which the boxes are clicked gives the order
// before the drag, so the expected result can be worked out by hand.
TEST_F(ListPagesInTheWindow, LineNumbersDraggedToTheLeftEndPrintFirst)
{
    // Placed before the window opens, because the boxes for these two columns are clicked further
    // down.
    for (TTapeColumn kind : {TTapeColumn::RunningTotal, TTapeColumn::LineNumbers})
        Doc->MainTape().Layout().PlaceColumnKind(kind, true);
    TfrmPageLayout &form = Open();
    auto *page = dynamic_cast<TPageLayoutTapeColumns *>(form.TapeColumnsPage());
    ASSERT_NE(page, nullptr);
    ClickPage(PageTapeLayout, InnerTapeColumns);
    // The strip has to start empty: only then do the three clicks alone decide which column stands
    // in which cell.
    EXPECT_TRUE(page->ColsToPrintEmpty());
    for (QCheckBox *box : {page->chkEntries, page->chkRunningTotal, page->chkLineNumbers})
        Click(box);
    TZor_ExtStringGridView *strip = page->grdColsToPrint;
    // CellRect takes the column first, then the row. After the clicks the cells hold Entries,
    // RunningTotal, LineNumbers, so cell 2 is the line numbers and cell 0 the left end.
    const QPoint from = strip->Grid().CellRect(2, 0).center();
    const QPoint to = strip->Grid().CellRect(0, 0).center();
    // Mouse events of a scrolling view go to its viewport, and the cell rectangles are used in the
    // viewport's coordinates.
    QTest::mousePress(strip->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(strip->viewport(), to);
    QTest::mouseRelease(strip->viewport(), Qt::LeftButton, {}, to);
    Click(form.btnApply);
    // Stops here if Apply did not go through, since the print fields read below would still be the
    // old ones.
    ASSERT_EQ(Applied, 1);
    const TPrintFieldsList &fields = Doc->PageLayout().PrintFields();
    ASSERT_EQ(fields.Count(), 3);
    // The dragged column is inserted, not swapped: Entries and RunningTotal each move one place to
    // the right. A swap would give LineNumbers, RunningTotal, Entries.
    const int expected[] = {TapeColumnNumber(TTapeColumn::LineNumbers), TapeColumnNumber(TTapeColumn::Entries),
                            TapeColumnNumber(TTapeColumn::RunningTotal)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields.Items(i)->ColumnKind, expected[i]) << i;
        // PrintOrder counts from 0 and agrees with the place in the list.
        EXPECT_EQ(fields.Items(i)->PrintOrder, i);
    }

    // Opened again, the window shows that order; Cancel keeps it.
    TfrmPageLayout &again = Open();
    auto *shown = dynamic_cast<TPageLayoutTapeColumns *>(again.TapeColumnsPage());
    ASSERT_NE(shown, nullptr);
    // The second half of each pair is the column number. It is read before the page is clicked, so
    // the order must be there as soon as the window is open.
    EXPECT_EQ(shown->PrintOrder().front().second, TapeColumnNumber(TTapeColumn::LineNumbers));
    ClickPage(PageTapeLayout, InnerTapeColumns);
    // A real change is pending when Cancel is clicked; a cancel that wrote it would leave 2 fields
    // instead of 3.
    Click(shown->chkLineNumbers);
    Click(again.btnCancel);
    EXPECT_EQ(Doc->PageLayout().PrintFields().Count(), 3);
}

// The dialog is replaced by a handler that refuses, and the settings are compared before and after
// as text lines.
TEST_F(ListPagesInTheWindow, ACancelledColourDialogChangesNothing)
{
    // A highlight colour already set makes the specified background button the checked one when
    // the row is selected, and gives the test a value that could be lost.
    Doc->PageLayout().PrintGroupTotalHiliteColor = true;
    Doc->PageLayout().GroupTotalPrintHiliteColor = TColor::FromRGB(255, 0, 0);
    CustomColors = QStringLiteral("ColorA=0000FF");
    // Taken after the set-up above and before the window opens, so a difference at the end can
    // only come from the window.
    const auto before = PrintSettingsLines(*Doc);
    TfrmPageLayout &form = Open();
    auto *page = dynamic_cast<TPageLayoutColors *>(form.ColorsPage());
    ASSERT_NE(page, nullptr);
    ClickPage(PageTapeLayout, InnerColors);
    TZor_ExtStringGridView *list = page->grdTapeElementColors;
    // Column 0, row 4. The label checked next proves that this row is the group totals, the
    // element whose colours were set above.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->Grid().CellRect(0, 4).center());
    ASSERT_EQ(page->lblSelectedElement->text(), QStringLiteral("Group Total Lines"));
    ASSERT_TRUE(page->rbtnBGSpecifiedColor->isChecked());

    int dialogs = 0;
    // Returning false stands for the user's Cancel. The call hands back the handler that was in
    // force, kept for putting back.
    const auto previous = CommonDialogs::SetColorDialogHandler([&dialogs](TColorDialogRequest &) {
        ++dialogs;
        return false;
    });
    Click(page->rbtnFontSpecifiedColor);
    // Put back straight after the click, as the lambda refers to a local counter that ends with
    // this test.
    CommonDialogs::SetColorDialogHandler(previous);
    EXPECT_EQ(dialogs, 1);
    // The click had moved the choice to the specified colour; the cancel must return it to black.
    EXPECT_TRUE(page->rbtnFontBlackColor->isChecked());
    EXPECT_FALSE(page->rbtnFontSpecifiedColor->isChecked());
    EXPECT_EQ(CustomColors, QStringLiteral("ColorA=0000FF"));
    // Apply is still carried out and counted, but must write the same values it read.
    Click(form.btnApply);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(PrintSettingsLines(*Doc), before);
    EXPECT_TRUE(Doc->PageLayout().PrintGroupTotalHiliteColor);
    EXPECT_EQ(Doc->PageLayout().GroupTotalPrintHiliteColor, TColor::FromRGB(255, 0, 0));
    EXPECT_FALSE(Doc->PageLayout().PrintGroupTotalFontColor);
}

// Works by keyboard alone, then compares the marks in the table with the places in the list.
TEST_F(ListPagesInTheWindow, TableColumnsUncheckedWithTheSpaceBarAreNotMarked)
{
    // A string that is not empty tells that the table was made.
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    TResultsTable *table = Doc->TableManager().CurrentTable();
    ASSERT_NE(table, nullptr);
    // For n = 1 the first argument is "0000000000000001", the number padded with zeros to 16
    // characters, and the title is "C1".
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(table->Editing().AddColumn(QString::number(n).rightJustified(16, u'0'), n,
                                               QStringLiteral("C%1").arg(n)));
    TfrmPageLayout &form = Open();
    auto *page = dynamic_cast<TPageLayoutTableColumns *>(form.TableColumnsPage());
    ASSERT_NE(page, nullptr);
    ClickPage(PageTableColumns);
    QTreeWidget *list = page->lvwTableColumns;
    ASSERT_GE(list->topLevelItemCount(), 3);
    // The keys below are meant for the list, so showing the page must have given it the focus.
    EXPECT_TRUE(list->hasFocus());
    // Down moves from the first item to the one at index 1, and Space clears its box.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    // Text column 1 holds the table's column number. The numbers are copied out now, while the
    // items still exist.
    std::vector<int> columns; // the window closes on Apply
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        columns.push_back(list->topLevelItem(i)->text(1).toInt());
    Click(form.btnApply);
    ASSERT_EQ(Applied, 1);
    // The index is the place in the list, the value the table's column number; only the place
    // reached with Down is unmarked.
    for (size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(table->IsColumnPrintSelected(columns[i]), i != 1) << i;

    // Check All then Apply: no marks, so every column prints.
    TfrmPageLayout &again = Open();
    auto *shown = dynamic_cast<TPageLayoutTableColumns *>(again.TableColumnsPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lvwTableColumns->topLevelItem(1)->checkState(0), Qt::Unchecked);
    ClickPage(PageTableColumns);
    Click(shown->btnCheckAllTableCols);
    Click(again.btnApply);
    EXPECT_EQ(table->GetPrintSelectedColumnCount(), 0);
}

} // namespace
