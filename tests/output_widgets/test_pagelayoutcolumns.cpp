// The Tape Columns and Table Columns pages of the Page Layout window:
// boxes, the print-order strip dragged with the mouse, column groups typed
// and pasted, and the table's print marks.
#include "FakeSettingsStore.h"
#include "PageLayoutColumnGroups.h"
#include "PageLayoutTableColumns.h"
#include "PageLayoutTapeColumns.h"
#include "ShowMessageBox.h"
#include "TapeHarness.h"
#include "qvPLDOb.h"
#include "qvTblTyp.h"
#include "qxPLObj.h"
#include "tExtGridView.h"
#include "tMlButtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Kind {
// The kinds as plain numbers, the form in which BoxOfKind, PrintOrder and the layout's print
// fields use them.
constexpr int Entries = TapeColumnNumber(TTapeColumn::Entries);
constexpr int Symbols = TapeColumnNumber(TTapeColumn::Symbols);
constexpr int RunningTotal = TapeColumnNumber(TTapeColumn::RunningTotal);
constexpr int LineNumbers = TapeColumnNumber(TTapeColumn::LineNumbers);
constexpr int Links = TapeColumnNumber(TTapeColumn::Links);
} // namespace Kind

using TKinds = std::vector<int>;

// Counts the beeps while it lives.
class TBeepCounter {
public:
    // The handler captures this and writes to Beeps, so the counter must not be copied or moved
    // while it is installed.
    TBeepCounter() { m_old = SetMessageBeepHandler([this] { ++Beeps; }); }
    // Puts the former handler back; counters in nested blocks therefore undo each other in the
    // right order.
    ~TBeepCounter() { SetMessageBeepHandler(m_old); }
    int Beeps = 0;

private:
    TBeepHandler m_old;
};

// A main tape showing Entries, Symbols, Running Total and Line Numbers, its
// page layout, and the Tape Columns page shown on it.
class TapeColumnsPage : public testing::Test {
protected:
    TapeColumnsPage()
    {
        // The page layout learns which tape is the main one by asking the document. This handler
        // answers with the test tape's calculator and has to be in place before a test calls Load.
        Document.AddTyped<TMedParam, TMedObjectReference>(
            QStringLiteral("FileObj_GetMainTapeCalcObject"),
            [this](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(Tape.Calc.get()); });
        // Adds two columns to those the tape already shows. This decides which boxes are enabled,
        // so a test that needs a further column places it before Load.
        for (TTapeColumn kind : {TTapeColumn::RunningTotal, TTapeColumn::LineNumbers})
            Tape->Layout().PlaceColumnKind(kind, true);
        Context.PageLayout = &Layout;
        Context.Defaults = &Defaults;
        Page = std::make_unique<TPageLayoutTapeColumns>(Context);
        Page->resize(640, 480);
        Page->show();
        Page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Page.get()));
    }

    // Near the left edge, on the indicator, since a wide check box need not react in its middle.
    void Click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    TKinds StripKinds() const
    {
        TKinds kinds;
        for (const auto &[caption, kind] : Page->PrintOrder())
            kinds.push_back(kind);
        return kinds;
    }

    // The selection as the layout keeps it, by print order.
    TKinds SelectedKinds() const
    {
        TKinds kinds;
        const TPrintFieldsList &fields = Layout.PrintFields();
        for (int i = 0; i < fields.Count(); ++i) {
            EXPECT_EQ(fields.Items(i)->PrintOrder, i);
            kinds.push_back(fields.Items(i)->ColumnKind);
        }
        return kinds;
    }

    // Drags a strip column by its caption to another column with the mouse.
    void Drag(int from, int to)
    {
        TZor_ExtStringGridView *strip = Page->grdColsToPrint;
        const QPoint start = strip->Grid().CellRect(from, 0).center();
        const QPoint end = strip->Grid().CellRect(to, 0).center();
        QTest::mousePress(strip->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(strip->viewport(), end);
        QTest::mouseRelease(strip->viewport(), Qt::LeftButton, {}, end);
    }

    // The document's handler uses Tape and the page uses the members above it, so the tape is
    // declared first and the page last; they are destroyed in the reverse order.
    TTestTape Tape;
    TStMediator Document;
    TTapePageLayout Layout{&Document};
    TFakeSettingsStore Store;
    TPageLayoutDefaults Defaults{nullptr, &Store};
    TPageLayoutPageContext Context;
    std::unique_ptr<TPageLayoutTapeColumns> Page;
};

TEST_F(TapeColumnsPage, NoSelectionShowsNothingCheckedAndApplyKeepsItEmpty)
{
    Page->Load();
    // These seven kinds have a box that is asked for here; 6 is not among them.
    for (int kind : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_FALSE(Page->BoxOfKind(kind)->isChecked()) << kind;
    EXPECT_TRUE(Page->ColsToPrintEmpty());
    // An empty strip still has a cell at 0, 0, so emptiness shows as blank text and not as a
    // missing column.
    EXPECT_TRUE(Page->grdColsToPrint->Grid().Cells(0, 0).isEmpty());
    // The blank column must not be taken for a print field.
    Page->Apply();
    EXPECT_TRUE(Layout.IsPrintFieldSelectionEmpty());
}

TEST_F(TapeColumnsPage, OnlyColumnsTheMainTapeShowsCanBeChecked)
{
    Page->Load();
    for (int kind : {Kind::Entries, Kind::Symbols, Kind::RunningTotal, Kind::LineNumbers})
        EXPECT_TRUE(Page->BoxOfKind(kind)->isEnabled()) << kind;
    // The tape does not show these three, so their boxes are disabled.
    for (int kind : {3, Kind::Links, 7})
        EXPECT_FALSE(Page->BoxOfKind(kind)->isEnabled()) << kind;
    // A real mouse click, which a disabled box ignores; setting the state in code would get past
    // that.
    Click(Page->chkLinks);
    EXPECT_FALSE(Page->chkLinks->isChecked());
    EXPECT_TRUE(Page->ColsToPrintEmpty());
}

TEST_F(TapeColumnsPage, BoxesFillTheStripInTheOrderChecked)
{
    Page->Load();
    Click(Page->chkEntries);
    Click(Page->chkRunningTotal);
    Click(Page->chkLineNumbers);
    // The strip follows the order of the clicks.
    EXPECT_EQ(StripKinds(), (TKinds{Kind::Entries, Kind::RunningTotal, Kind::LineNumbers}));
    Click(Page->chkSymbols);
    EXPECT_EQ(Page->PrintOrder().back().first, QStringLiteral("(T,Z,=)"));
    Click(Page->chkRunningTotal); // unchecked: out of the strip
    // From Entries, Running Total, Line Numbers, Symbols the second goes out and the rest close up
    // without changing their order.
    EXPECT_EQ(StripKinds(), (TKinds{Kind::Entries, Kind::LineNumbers, Kind::Symbols}));
    Page->Apply();
    EXPECT_EQ(SelectedKinds(), (TKinds{Kind::Entries, Kind::LineNumbers, Kind::Symbols}));
}

TEST_F(TapeColumnsPage, StripCaptionsAreOneLineAndRemovalKeepsTheOtherWidths)
{
    // Placed before Load, since otherwise the "Table Columns" box would stay disabled and the
    // click below would do nothing.
    Tape->Layout().PlaceColumnKind(TTapeColumn::TableColumns, true);
    Page->Load();
    // The order matters: clicked one after the other, these become strip columns 0 to 3, and the
    // widths below are read by those positions.
    const std::pair<QCheckBox *, const char *> cases[] = {
        {Page->chkEntries, "Entries"},
        {Page->chkSymbols, "(T,Z,=)"},
        {Page->chkTableColumns, "Table Columns"},
        {Page->chkRunningTotal, "Running Total"},
    };
    for (const auto &[box, caption] : cases) {
        Click(box);
        EXPECT_EQ(Page->PrintOrder().back().first, QString::fromLatin1(caption));
    }
    const TZor_ExtStringGrid &strip = Page->grdColsToPrint->Grid();
    const int tableWidth = strip.ColWidths(2);
    const int runningWidth = strip.ColWidths(3);
    EXPECT_GT(runningWidth, strip.ColWidths(0)); // sized to their captions
    // Taking out column 1 moves column 2 to 1 and 3 to 2, and their widths must move with them.
    // Widths left in place would give "Table Columns" the width of the symbols.
    Click(Page->chkSymbols);
    ASSERT_EQ(strip.ColCount(), 3);
    EXPECT_EQ(strip.ColWidths(1), tableWidth);
    EXPECT_EQ(strip.ColWidths(2), runningWidth);
}

TEST_F(TapeColumnsPage, DraggingLineNumbersToTheLeftEndPrintsItFirst)
{
    Page->Load();
    Click(Page->chkEntries);
    Click(Page->chkRunningTotal);
    Click(Page->chkLineNumbers);
    const int entriesWidth = Page->grdColsToPrint->Grid().ColWidths(0);
    // The dragged column is inserted, not swapped: Entries, Running Total, Line Numbers becomes
    // Line Numbers, Entries, Running Total. A swap would have put Running Total before Entries.
    Drag(2, 0);
    EXPECT_EQ(StripKinds(), (TKinds{Kind::LineNumbers, Kind::Entries, Kind::RunningTotal}));
    // Entries went from position 0 to 1 and takes its width along.
    EXPECT_EQ(Page->grdColsToPrint->Grid().ColWidths(1), entriesWidth); // widths move along
    Page->Apply();
    ASSERT_FALSE(Layout.IsPrintFieldSelectionEmpty());
    // Apply has to renumber the fields from the strip, so the dragged column is now item 0 with
    // print order 0.
    EXPECT_EQ(Layout.PrintFields().Items(0)->ColumnKind, Kind::LineNumbers);
    EXPECT_EQ(Layout.PrintFields().Items(0)->PrintOrder, 0);
    EXPECT_EQ(SelectedKinds(), (TKinds{Kind::LineNumbers, Kind::Entries, Kind::RunningTotal}));
}

TEST_F(TapeColumnsPage, UncheckingTheOnlyColumnEmptiesTheStripAndCheckingReusesIt)
{
    Page->Load();
    Click(Page->chkRunningTotal);
    EXPECT_FALSE(Page->ColsToPrintEmpty());
    Click(Page->chkRunningTotal);
    EXPECT_TRUE(Page->ColsToPrintEmpty());
    const TZor_ExtStringGrid &strip = Page->grdColsToPrint->Grid();
    // The last column is blanked and not removed, so the count stays at 1.
    EXPECT_EQ(strip.ColCount(), 1);
    EXPECT_TRUE(strip.Cells(0, 0).isEmpty());
    // Both rows have to be cleared, or the emptied column would keep part of the old one.
    EXPECT_TRUE(strip.Cells(0, 1).isEmpty());
    Click(Page->chkLineNumbers);
    // The next checked column goes into the blank one. Appending it would give a count of 2 with a
    // blank column in front.
    EXPECT_EQ(strip.ColCount(), 1);
    EXPECT_EQ(StripKinds(), (TKinds{Kind::LineNumbers}));
    Page->Apply();
    EXPECT_EQ(SelectedKinds(), (TKinds{Kind::LineNumbers}));
}

TEST_F(TapeColumnsPage, LoadingShowsTheSelectionInItsOrder)
{
    Layout.RefreshTapeFields();
    // The second argument is the place in the print order: Running Total goes first, Entries
    // second.
    Layout.AddPrintField(Kind::RunningTotal, 0);
    Layout.AddPrintField(Kind::Entries, 1);
    Page->Load();
    EXPECT_TRUE(Page->chkRunningTotal->isChecked());
    EXPECT_TRUE(Page->chkEntries->isChecked());
    EXPECT_FALSE(Page->chkSymbols->isChecked());
    EXPECT_EQ(StripKinds(), (TKinds{Kind::RunningTotal, Kind::Entries}));
    // Loading again does not add the columns twice.
    Page->Load();
    EXPECT_EQ(StripKinds(), (TKinds{Kind::RunningTotal, Kind::Entries}));
}

// --- Column groups --------------------------------------------------------------

TEST_F(TapeColumnsPage, ColumnGroupButtonsEmptyOrFillTheBox)
{
    // The number is kept in the layout even while it is calculated automatically, so there is a 3
    // to show when the manual button is clicked.
    Layout.SetNumberOfColGroups(3);
    Layout.SetAutoCalcColGroups(true);
    Page->Load();
    TPageLayoutColumnGroups &groups = *Page->grpColumnGroups;
    EXPECT_TRUE(groups.rbtnAutoCalculate->isChecked());
    EXPECT_FALSE(groups.edtNumberOfColumnGroups->isEnabled());
    QTest::mouseClick(groups.rbtnSetManually, Qt::LeftButton, {}, QPoint(8, groups.rbtnSetManually->height() / 2));
    EXPECT_TRUE(groups.edtNumberOfColumnGroups->isEnabled());
    EXPECT_EQ(groups.edtNumberOfColumnGroups->text(), QStringLiteral("3"));
    EXPECT_TRUE(groups.edtNumberOfColumnGroups->hasFocus());
    // This 7 is lost on purpose: the automatic button empties the box, and the manual one fills it
    // again from the layout, which still has 3.
    groups.edtNumberOfColumnGroups->setText(QStringLiteral("7")); // typed, not stored
    QTest::mouseClick(groups.rbtnAutoCalculate, Qt::LeftButton, {}, QPoint(8, groups.rbtnAutoCalculate->height() / 2));
    EXPECT_TRUE(groups.edtNumberOfColumnGroups->text().isEmpty());
    EXPECT_FALSE(groups.edtNumberOfColumnGroups->isEnabled());
    QTest::mouseClick(groups.rbtnSetManually, Qt::LeftButton, {}, QPoint(8, groups.rbtnSetManually->height() / 2));
    EXPECT_EQ(groups.edtNumberOfColumnGroups->text(), QStringLiteral("3"));
}

TEST_F(TapeColumnsPage, TheColumnGroupBoxTakesDigitsAndBackspaceOnly)
{
    Layout.SetAutoCalcColGroups(false);
    Layout.SetNumberOfColGroups(2);
    Page->Load();
    QLineEdit *box = Page->ColumnGroupBox();
    box->setFocus();
    // Puts the cursor behind the 2 and drops any selection, so a typed digit is added and does not
    // replace the text.
    box->end(false);
    TBeepCounter beeps;
    // The letter and the minus sign are refused with a beep each, and the 5 goes in behind the 2:
    // text "25" and two beeps.
    QTest::keyClicks(box, QStringLiteral("a5-"));
    EXPECT_EQ(box->text(), QStringLiteral("25"));
    EXPECT_EQ(beeps.Beeps, 2);
    QTest::keyClick(box, Qt::Key_Backspace);
    // Backspace takes out the 5, and the arrow key passes without a beep, so the count stays at 2.
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(box->text(), QStringLiteral("2"));
    EXPECT_EQ(beeps.Beeps, 2);
}

// Stored is what the layout should hold after Apply. It is not looked at in rows that fail.
struct TGroupCase {
    const char *Text;
    bool Passes;
    qint32 Stored;
};

TEST_F(TapeColumnsPage, PastedColumnGroupsFailUnlessTheyConvert)
{
    const TGroupCase cases[] = {
        {"4", true, 4},           {"0", true, 1},           {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"abc", false, 0},        {"99999999999", false, 0}, {"2147483648", false, 0},
        {"", false, 0},           {" 5", false, 0},          {"-1", false, 0},
    };
    for (const TGroupCase &c : cases) {
        Layout.SetAutoCalcColGroups(false);
        // No row stores 9, so a number left over from here would show up in the comparison after
        // Apply.
        Layout.SetNumberOfColGroups(9);
        Page->Load();
        QLineEdit *box = Page->ColumnGroupBox();
        box->clear();
        box->setFocus();
        QApplication::clipboard()->setText(QString::fromLatin1(c.Text));
        box->paste();
        // Pasting is not filtered like typing: even "abc" arrives whole. That leaves Validate as
        // the step that has to catch it.
        ASSERT_EQ(box->text(), QString::fromLatin1(c.Text));
        if (c.Passes) {
            // Validate returns null when the page may be applied and otherwise the box to correct,
            // so it is asked before Apply.
            EXPECT_EQ(Page->Validate(), nullptr) << c.Text;
            Page->Apply();
            EXPECT_EQ(Layout.NumberOfColGroups(), c.Stored) << c.Text;
            EXPECT_FALSE(Layout.AutoCalcColGroups());
        } else {
            EXPECT_EQ(Page->Validate(), box) << c.Text;
        }
    }
    // Under "Auto Calculate" the box is not looked at.
    Page->grpColumnGroups->rbtnAutoCalculate->click();
    // The automatic button empties the box, and an empty text fails in the cases above. A null
    // here therefore shows that the text is not checked in this mode.
    EXPECT_EQ(Page->Validate(), nullptr);
    Page->Apply();
    EXPECT_TRUE(Layout.AutoCalcColGroups());
}

TEST_F(TapeColumnsPage, TheDefaultButtonStoresNothingForABadBox)
{
    Layout.SetAutoCalcColGroups(false);
    Page->Load();
    QLineEdit *box = Page->ColumnGroupBox();
    box->setText(QStringLiteral("99999999999"));
    // Focus starts on the button, so finding it in the box afterwards proves that the page moved
    // it there.
    Page->btnSaveNumOfTapeColGroupsAsDefault->setFocus();
    {
        TBeepCounter beeps;
        Page->btnSaveNumOfTapeColGroupsAsDefault->click();
        EXPECT_EQ(beeps.Beeps, 1);
    }
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(Store.Saves, 0);
    // The stored defaults still say automatic, so the failed attempt changed neither the mode nor
    // the store.
    EXPECT_TRUE(Defaults.AutoCalcColGroups());

    // Zero passes and is stored as 1, and saving it also switches the defaults to a manual number.
    box->setText(QStringLiteral("0"));
    Page->btnSaveNumOfTapeColGroupsAsDefault->click();
    EXPECT_EQ(Store.Saves, 1);
    EXPECT_FALSE(Defaults.AutoCalcColGroups());
    EXPECT_EQ(Defaults.NumberOfColGroups(), 1);
}

TEST_F(TapeColumnsPage, AFailingBoxGoesToTheWindowsAnswer)
{
    QWidget *rejected = nullptr;
    // Set after the page was built. This takes effect as long as the page works with the fixture's
    // context and not with a copy taken in its constructor.
    Context.RejectBox = [&rejected](QWidget *box) { rejected = box; };
    Layout.SetAutoCalcColGroups(false);
    Page->Load();
    Page->ColumnGroupBox()->setText(QStringLiteral("x"));
    Page->btnSaveNumOfTapeColGroupsAsDefault->click();
    // With RejectBox set, the failing box is handed to it, and again nothing is saved.
    EXPECT_EQ(rejected, Page->ColumnGroupBox());
    EXPECT_EQ(Store.Saves, 0);
}

// --- Table columns ------------------------------------------------------------------

// A results table of three data columns and the Table Columns page on it.
class TableColumnsPage : public testing::Test {
protected:
    // Unlike the tape fixture this one does not show the page, so tests that need focus or key
    // presses on the list show it themselves.
    TableColumnsPage()
    {
        Grid.SetClientSize(2000, 2000);
        // The first argument is the column number padded with zeros to 16 characters, and the
        // headings are C1, C2 and C3.
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(Table.Editing().AddColumn(QString::number(n).rightJustified(16, u'0'), n,
                                                  QStringLiteral("C%1").arg(n)));
        Context.PageLayout = &Layout;
        Context.Defaults = &Defaults;
        Page = std::make_unique<TPageLayoutTableColumns>(Context);
        Page->resize(640, 480);
    }

    QTreeWidget &List() const { return *Page->lvwTableColumns; }
    // The check state of each row, from top to bottom.
    std::vector<bool> Checks() const
    {
        std::vector<bool> checks;
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            checks.push_back(List().topLevelItem(i)->checkState(0) == Qt::Checked);
        return checks;
    }
    // The print marks in the table itself. Each row's column number is read from its second text,
    // so the result is in row order and can be compared directly with Checks.
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            marks.push_back(Table.IsColumnPrintSelected(List().topLevelItem(i)->text(1).toInt()));
        return marks;
    }
    // Rows beyond the end of the given list keep their state.
    void SetChecks(const std::vector<bool> &checks)
    {
        for (size_t i = 0; i < checks.size(); ++i)
            List().topLevelItem(static_cast<int>(i))->setCheckState(0, checks[i] ? Qt::Checked : Qt::Unchecked);
    }

    // The table is built on the grid, so the grid has to be declared before it and is destroyed
    // after it.
    TZor_ExtStringGrid Grid{std::make_shared<TFixedTextMetrics>()};
    TResultsTable Table{Grid};
    TStMediator Document;
    TTapePageLayout Layout{&Document};
    TFakeSettingsStore Store;
    TPageLayoutDefaults Defaults{nullptr, &Store};
    TPageLayoutPageContext Context;
    std::unique_ptr<TPageLayoutTableColumns> Page;
};

TEST_F(TableColumnsPage, ListsEveryColumnWithItsNumberHeadingAndMark)
{
    Page->LoadTableColumns(&Table);
    ASSERT_EQ(List().topLevelItemCount(), Page->Selection().Count());
    // At least three, because the table may have columns besides those the fixture added.
    ASSERT_GE(List().topLevelItemCount(), 3);
    EXPECT_EQ(List().headerItem()->text(0), QStringLiteral("Print"));
    EXPECT_EQ(List().headerItem()->text(1), QStringLiteral("Column"));
    EXPECT_EQ(List().headerItem()->text(2), QStringLiteral("Column Heading"));
    QStringList headings;
    for (int i = 0; i < List().topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = List().topLevelItem(i);
        EXPECT_TRUE(row->text(0).isEmpty());
        // Line breaks in a heading become a blank, so that it fits on one row of the list.
        EXPECT_EQ(row->text(2), Table.GetColumnHeading(row->text(1).toInt()).replace(QStringLiteral("\r\n"), u" "_qs));
        headings << row->text(2);
    }
    EXPECT_TRUE(headings.contains(QStringLiteral("C2")));
    // No marks at all: every column shows checked.
    EXPECT_EQ(Checks(), std::vector<bool>(Checks().size(), true));

    // A single mark changes the meaning of the others: without any mark all rows show checked,
    // with one just the marked row does.
    Table.Cells().SetColumnPrintSelected(List().topLevelItem(1)->text(1).toInt(), true);
    Page->LoadTableColumns(&Table);
    std::vector<bool> expected(Checks().size(), false);
    expected[1] = true;
    EXPECT_EQ(Checks(), expected);

    // Without a table the page must also drop the rows of the one before.
    Page->LoadTableColumns(nullptr);
    EXPECT_EQ(List().topLevelItemCount(), 0);
}

TEST_F(TableColumnsPage, ApplyMarksExactlyTheCheckedColumnsOrNoneWhenAllAreChecked)
{
    struct TCase {
        const char *Name;
        std::vector<bool> Checks; // the first three rows; the rest unchecked unless all are
        bool All;
        bool None;
    };
    const TCase cases[] = {
        {"all checked", {}, true, false},
        {"some checked", {true, false, true}, false, false},
        {"none checked", {}, false, true},
    };
    for (const TCase &c : cases) {
        // Start from marks the page must replace.
        for (int col = 0; col < Grid.ColCount(); ++col)
            Table.Cells().SetColumnPrintSelected(col, false);
        Page->LoadTableColumns(&Table);
        // Set after loading, so the page has not seen this mark. Apply still has to clear it, for
        // instance in the case that leaves row 1 unchecked.
        Table.Cells().SetColumnPrintSelected(List().topLevelItem(1)->text(1).toInt(), true);
        const size_t rows = Checks().size();
        // All rows start at the value of All, then the case's own ones go over the first three.
        // "some checked" gives true, false, true and false for any further row.
        std::vector<bool> checks(rows, c.All);
        for (size_t i = 0; i < c.Checks.size(); ++i)
            checks[i] = c.Checks[i];
        SetChecks(checks);
        Page->ApplyTableColumns(&Table);
        // All checked and none checked both leave the table without marks. Loaded again, either
        // one would show every row checked.
        if (c.All || c.None) {
            EXPECT_EQ(Marks(), std::vector<bool>(rows, false)) << c.Name;
            EXPECT_EQ(Table.GetPrintSelectedColumnCount(), 0) << c.Name;
        } else {
            EXPECT_EQ(Marks(), checks) << c.Name;
        }
    }
}

TEST_F(TableColumnsPage, CheckAllAndUncheckAllButtons)
{
    Page->LoadTableColumns(&Table);
    const size_t rows = Checks().size();
    QTest::mouseClick(Page->btnUncheckAllTableCols, Qt::LeftButton);
    EXPECT_EQ(Checks(), std::vector<bool>(rows, false));
    QTest::mouseClick(Page->btnCheckAllTableCols, Qt::LeftButton);
    EXPECT_EQ(Checks(), std::vector<bool>(rows, true));
    // A check box toggled with the space bar.
    Page->show();
    // The space bar acts on the current row, so the first one is made current and the list gets
    // the focus before the key is sent.
    List().setCurrentItem(List().topLevelItem(0));
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Space);
    EXPECT_FALSE(Checks()[0]);
}

TEST_F(TableColumnsPage, ShowingThePageFocusesTheFirstColumn)
{
    Page->LoadTableColumns(&Table);
    Page->show();
    Page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Page.get()));
    // Showing the page has to set the current row and the focus, because the keys below are sent
    // without any click first.
    EXPECT_EQ(List().currentItem(), List().topLevelItem(0));
    EXPECT_TRUE(List().hasFocus());
    // Arrow keys move, the space bar checks.
    QTest::keyClick(&List(), Qt::Key_Down);
    // The rows start out checked, as the table has no marks. Down moves to row 1 and the space bar
    // clears it, while row 0 stays checked.
    QTest::keyClick(&List(), Qt::Key_Space);
    EXPECT_FALSE(Checks()[1]);
    EXPECT_TRUE(Checks()[0]);
}

TEST_F(TableColumnsPage, TableColumnGroupsApplyAndTheirDefaultButtonChecksFirst)
{
    Layout.SetAutoCalcTableColGroups(false);
    Layout.SetTableNumberOfColGroups(4);
    Page->Load();
    QLineEdit *box = Page->ColumnGroupBox();
    // The name makes sure that this is the table's own box and not the one for tape columns.
    EXPECT_EQ(box->objectName(), QStringLiteral("edtTableNumberOfColumnGroups"));
    EXPECT_EQ(box->text(), QStringLiteral("4"));
    box->setText(QStringLiteral("abc"));
    EXPECT_EQ(Page->Validate(), box);
    {
        TBeepCounter beeps;
        Page->btnSaveNumOfTableColGroupsAsDefault->click();
        EXPECT_EQ(beeps.Beeps, 1);
    }
    // The bad text gave a beep and no save, as on the tape page.
    EXPECT_EQ(Store.Saves, 0);
    box->setText(QStringLiteral("6"));
    Page->btnSaveNumOfTableColGroupsAsDefault->click();
    EXPECT_EQ(Store.Saves, 1);
    EXPECT_EQ(Defaults.TableNumberOfColGroups(), 6);
    Page->Apply();
    // Saving the default and applying are separate steps: the 6 went to the defaults first and
    // reaches the layout with Apply.
    EXPECT_EQ(Layout.TableNumberOfColGroups(), 6);
    EXPECT_FALSE(Layout.AutoCalcTableColGroups());
}

} // namespace
