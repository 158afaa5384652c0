// Tape lines feeding the results table in the main window (offscreen): the
// tapes and the table page of one document in their real grid views,
// driven with Qt's key and mouse events; the table's cells under the keys
// after Delete Col, and the columns that go with a disabled tape or a
// deleted total; the column-total box and the tape's decimals box, whose
// held-back places every command that reads the document takes first.
#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "CalcFiles.h"
#include "CalcForm.h"
#include "CalcMemoryMenu.h"
#include "CalcPrintMenu.h"
#include "CalcTableColTotalBox.h"
#include "MessageBoxRecorder.h"
#include "QtLocaleScope.h"
#include "SpinArrows.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

class TableColumnsWindow : public WindowFixture {
protected:
    TTabPageControl &Pages() const
    {
        return *Form().pgeFilesPageControl->currentWidget()->findChild<TTabPageControl *>();
    }
    TZor_ExtStringGridView &PageView(int page) const
    {
        return *qobject_cast<TZor_ExtStringGridView *>(Pages().widget(page));
    }
    int TablePage() const
    {
        for (int page = 0; page < Pages().count(); ++page)
            if (&PageView(page).Grid() == Document().Table().TableGrid())
                return page;
        return -1;
    }
    void ClickPage(int page)
    {
        QTest::mouseClick(&Pages().TabBar(), Qt::LeftButton, {}, Pages().TabBar().tabRect(page).center());
        RunPosted();
    }
    static void ClickCell(TZor_ExtStringGridView &view, int col, int row)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.Grid().CellRect(col, row).center());
        RunPosted();
    }
    TCalculator &Main() const { return Document().MainTape(); }
    int TableColumnsColumn() const
    {
        int column = -1;
        Main().Layout().GetColumnOfKind(TTapeColumn::TableColumns, column);
        return column;
    }
    int RowOf(int line) const { return Main().Rows().RowOfLineNumber(line); }
    // The column number typed into the line's table-columns cell on the
    // main tape's view, and the cell left with the Down key.
    void TypeColumn(int line, const QString &number)
    {
        ClickPage(0);
        View().setFocus();
        ClickCell(View(), TableColumnsColumn(), RowOf(line));
        Type(number);
        Press(Qt::Key_Down);
    }
    QString CellOfLine(int line) const { return Main().Grid().Cells(TableColumnsColumn(), RowOf(line)); }

    // The window made active, so that its menu keys work.
    void OpenActive()
    {
        OpenForTyping();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        View().setFocus();
    }
    // The number typed into a line's table-columns cell on the visible
    // tape, and Enter.
    void TypeColumnHere(int line, const QString &number)
    {
        TCalculator &tape = Tape();
        int column = -1;
        ASSERT_TRUE(tape.Layout().GetColumnOfKind(TTapeColumn::TableColumns, column));
        ClickCell(View(), column, tape.Rows().RowOfLineNumber(line));
        Type(number);
        Press(Qt::Key_Return);
    }
    static void ClickButton(QToolButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        RunPosted();
    }
    // On a new active window, Options > Enable Results Table; "2.25+=",
    // line 1 fed into column 1 and copied to the table; on the table page
    // the column's total shown and its cell selected.
    void ShowAColumnTotalOfLineOne()
    {
        OpenActive();
        Click(Form().mniOptionsEnableTable);
        Type(QStringLiteral("2.25+="));
        TypeColumnHere(1, QStringLiteral("1"));
        Press(Qt::Key_T, Qt::ControlModifier);
        ClickPage(TablePage());
        TZor_ExtStringGridView &tableView = PageView(TablePage());
        ClickCell(tableView, 1, 1);
        Click(Form().mniConfigTableShowColumnTotal);
        ClickCell(tableView, 1, 3);
    }
    // The grid the keyboard is on.
    static const TZor_ExtStringGrid *FocusedGrid()
    {
        const auto *view = qobject_cast<const TZor_ExtStringGridView *>(QApplication::focusWidget());
        return view ? &view->Grid() : nullptr;
    }
    // One letter per table column from 1 on: A annotation, D data, U any
    // other.
    QString Kinds() const
    {
        const TResultsTable &table = *Document().TableManager().CurrentTable();
        QString kinds;
        for (int c = 1; c < table.Grid().ColCount(); ++c)
            kinds += table.IsAnnotationColumn(c) ? u'A' : table.IsDataColumn(c) ? u'D' : u'U';
        return kinds;
    }
};

TEST_F(TableColumnsWindow, ColumnsTypedOnTheTapeMovedInTheTableAndFilledByCopyToTable)
{
    OpenForTyping();
    Type(QStringLiteral("12+30+"));
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    ASSERT_TRUE(Main().Layout().IsTableColumnsShown());
    const int tablePage = TablePage();
    ASSERT_GT(tablePage, 0);
    TResultsTable &table = *Document().TableManager().CurrentTable();
    TZor_ExtStringGridView &tableView = PageView(tablePage);

    // The lines' annotations become the columns' headings.
    Document().PageSet().EnableAnnots(true);
    RunPosted();
    Main().Rows().SetAnnotationText(QStringLiteral("First amount"), RowOf(1));
    Main().Rows().SetAnnotationText(QStringLiteral("Second amount"), RowOf(2));

    // A number typed into line 1's cell and the cell left: the table's view
    // shows the new column.
    TypeColumn(1, QStringLiteral("1"));
    EXPECT_EQ(Main().Rows().GetTableColumnNumber(RowOf(1)), QStringLiteral("1"));
    TypeColumn(2, QStringLiteral("2"));
    ClickPage(tablePage);
    EXPECT_EQ(Document().VisiblePageKind(), TVisiblePage::Table);
    EXPECT_EQ(Pages().currentWidget(), &tableView);
    EXPECT_EQ(tableView.Grid().ColCount(), 3);
    EXPECT_TRUE(table.IsDataColumn(1));
    EXPECT_TRUE(table.IsDataColumn(2));
    EXPECT_EQ(table.GetColumnId(1), Main().Rows().GetTableColumnId(RowOf(1)));
    EXPECT_EQ(table.GetColumnId(2), Main().Rows().GetTableColumnId(RowOf(2)));
    EXPECT_EQ(tableView.Grid().Cells(1, 0), QStringLiteral("First amount"));
    EXPECT_EQ(tableView.Grid().Cells(2, 0), QStringLiteral("Second amount"));

    // Column 1 dragged by its heading onto column 2: line 1 shows 2.
    const QString firstId = table.GetColumnId(1);
    tableView.setFocus();
    QTest::mousePress(tableView.viewport(), Qt::LeftButton, {}, tableView.Grid().CellRect(1, 0).center());
    QTest::mouseMove(tableView.viewport(), tableView.Grid().CellRect(2, 0).center());
    QTest::mouseRelease(tableView.viewport(), Qt::LeftButton, {}, tableView.Grid().CellRect(2, 0).center());
    RunPosted();
    EXPECT_EQ(table.GetColumnId(2), firstId);
    EXPECT_EQ(Main().Rows().GetTableColumnNumber(RowOf(1)), QStringLiteral("2"));
    EXPECT_EQ(CellOfLine(1), QStringLiteral("2"));
    EXPECT_EQ(CellOfLine(2), QStringLiteral("1"));

    // Copy to Table as the window runs it: one row in the view.
    const TMedString word(QStringLiteral("CopyToTable"));
    ASSERT_TRUE(Window->Messages().Send(QStringLiteral("FileMgr_PerformTableFunction"), &word));
    RunPosted();
    const auto valueOf = [this](int line) {
        QString text = Main().Rows().GetEntryValueText(RowOf(line));
        return text.startsWith(u'+') ? text.mid(1) : text;
    };
    EXPECT_TRUE(valueOf(2).startsWith(QStringLiteral("30"))) << valueOf(2).toStdString();
    EXPECT_EQ(tableView.Grid().Cells(1, 1), valueOf(2));
    EXPECT_EQ(tableView.Grid().Cells(2, 1), valueOf(1));
    EXPECT_EQ(table.GetLastDataRow(), 1);
}

// Edit > Edit Column's Heading on the table page: the line feeding the
// current column shows its annotations cell, switched on first when the
// tape does not show it, and the keys typed next, however fast, land there
// and become the column's heading.
TEST_F(TableColumnsWindow, EditColumnsHeadingTypesIntoTheLinesAnnotationsCell)
{
    TMessageBoxRecorder boxes;
    for (const bool annotationsShown : {false, true}) {
        SCOPED_TRACE(annotationsShown ? "annotations shown" : "annotations hidden");
        QFile::remove(User.IniPath()); // no table remembered
        OpenForTyping();
        Type(QStringLiteral("12+30+"));
        ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
        RunPosted();
        if (annotationsShown)
            Document().PageSet().EnableAnnots(true);
        TypeColumn(2, QStringLiteral("1"));
        ClickPage(TablePage());
        TZor_ExtStringGridView &tableView = PageView(TablePage());
        tableView.setFocus();
        ClickCell(tableView, 1, 1);
        TResultsTable &table = *Document().TableManager().CurrentTable();
        ASSERT_TRUE(table.IsDataColumn(table.Grid().Col()));

        emit Form().mnuEditTable->aboutToShow();
        RunPosted();
        ASSERT_TRUE(Form().mniEditTableGoToTapeLine->isEnabled());
        PostKeys(QStringLiteral("Rent")); // typed faster than the page changes
        Click(Form().mniEditTableGoToTapeLine);
        RunPosted();

        EXPECT_EQ(Document().VisiblePageKind(), TVisiblePage::MainTape);
        EXPECT_TRUE(Main().Layout().IsAnnotationsShown());
        EXPECT_EQ(Main().FocusRow(), RowOf(2));
        EXPECT_TRUE(Main().Focus().IsAnnotationCellFocused());
        EXPECT_EQ(Main().Grid().Cells(Main().Layout().AnnotationsColumn(), RowOf(2)).toStdString(), "Rent");
        EXPECT_EQ(Main().Rows().GetEntryText(RowOf(2)).toStdString(), "+30.00");
        Press(Qt::Key_Up);
        EXPECT_EQ(table.GetColumnHeading(1).toStdString(), "Rent");
        boxes.Answers = {TMsgResult::No}; // the document is not saved
        CloseAndDestroy();
    }
}

TEST_F(TableColumnsWindow, ARefusedNumberSelectsTheCellAgain)
{
    TMessageBoxRecorder boxes;
    OpenForTyping();
    Type(QStringLiteral("12+30+"));
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();

    TypeColumn(1, QStringLiteral("0"));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("A table column number must be greater than zero."));
    EXPECT_EQ(Main().Rows().GetTableColumnId(RowOf(1)), QString());
    EXPECT_EQ(Main().FocusRow(), RowOf(1)) << "the window selects the refused cell again";
    EXPECT_EQ(Main().Grid().Col(), TableColumnsColumn());
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(TableColumnsWindow, ClearingTheCellOfAColumnWithDataAsksInAMessageBox)
{
    TMessageBoxRecorder boxes;
    OpenForTyping();
    Type(QStringLiteral("12+30+"));
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    TypeColumn(1, QStringLiteral("1"));
    Document().Table().CopyToTable();
    TResultsTable &table = *Document().TableManager().CurrentTable();
    const QString id = Main().Rows().GetTableColumnId(RowOf(1));

    for (const TMsgResult answer : {TMsgResult::Cancel, TMsgResult::Ok}) {
        boxes.Shown.clear();
        boxes.Beeps = 0;
        boxes.Answers = {answer};
        ClickPage(0);
        View().setFocus();
        ClickCell(View(), TableColumnsColumn(), RowOf(1));
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Down);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        const TMessageBoxRequest &box = boxes.Shown.front();
        EXPECT_EQ(box.Text, QStringLiteral("Confirm delete of table column that contains \r\ndata.  The data in the "
                                           "table column \r\nwill be lost if you proceed."));
        EXPECT_EQ(box.Caption, QStringLiteral("Tallivorne - Confirm"));
        EXPECT_EQ(box.Buttons, TMsgButtons::OkCancel);
        EXPECT_EQ(box.Icon, TMsgIcon::Question);
        EXPECT_EQ(boxes.Beeps, 1);
        int column = 0;
        const bool kept = answer == TMsgResult::Cancel;
        EXPECT_EQ(table.FindColumnById(id, column), kept);
        EXPECT_EQ(Main().Rows().GetTableColumnId(RowOf(1)), kept ? id : QString());
        EXPECT_EQ(CellOfLine(1), kept ? QStringLiteral("1") : QString());
    }
}

// Delete Col on the first of two data columns while the annotation column
// stands right of the second: the data cell left, its column's rule and
// total cells, and after Empty Table the rule cell, keep their texts under
// Delete and Backspace; the keyboard stays on the table, and typing still
// reaches the annotation column.
TEST_F(TableColumnsWindow, AfterDeleteColNoKeyChangesADataRuleOrTotalCell)
{
    TMessageBoxRecorder boxes;
    for (const bool total : {false, true}) {
        SCOPED_TRACE(total ? "with a column total" : "without a total");
        QFile::remove(User.IniPath()); // no table remembered
        OpenActive();
        Click(Form().mniOptionsEnableTable);
        Type(QStringLiteral("12.5+3.25+4.125"));
        Press(Qt::Key_Return);
        TypeColumnHere(1, QStringLiteral("1"));
        TypeColumnHere(2, QStringLiteral("2"));
        Press(Qt::Key_T, Qt::ControlModifier);
        ClickPage(TablePage());
        TZor_ExtStringGridView &tableView = PageView(TablePage());
        const TZor_ExtStringGrid &grid = tableView.Grid();
        const QString first = grid.Cells(1, 1);
        const QString second = grid.Cells(2, 1);
        ASSERT_EQ(first.toStdString(), "12.500");
        ASSERT_EQ(second.toStdString(), "3.250");
        if (total) {
            ClickCell(tableView, 2, 1);
            Click(Form().mniConfigTableShowColumnTotal);
            ASSERT_EQ(grid.RowCount(), 4) << "a rule and a total line";
        }
        Click(Form().mniConfigTableEnableAnnotations);
        ASSERT_EQ(Kinds(), QStringLiteral("DDA"));

        ClickCell(tableView, 1, 1);
        boxes.Shown.clear();
        ClickButton(Form().btnTableDeleteCol);
        ASSERT_EQ(boxes.Shown.size(), 1u) << "Delete Col asks first";
        ASSERT_EQ(Kinds(), QStringLiteral("DA"));
        EXPECT_EQ(FocusedGrid(), &grid) << "the keyboard stays on the table";
        EXPECT_EQ(grid.Col(), 1);
        // Column 1 from row 1 on, and its total.
        const auto columnOne = [&] {
            QStringList texts;
            for (int row = 1; row < grid.RowCount(); ++row)
                texts << grid.Cells(1, row);
            return (texts << Document().TableManager().CurrentTable()->GetColumnAT(1)).join(u'|').toStdString();
        };
        const std::string before = columnOne();
        for (int row = 1; row < grid.RowCount(); ++row) {
            if (row > 1)
                ClickCell(tableView, 1, row);
            for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Delete})
                Press(key);
        }
        EXPECT_EQ(grid.Cells(1, 1).toStdString(), second.toStdString());
        EXPECT_EQ(columnOne(), before);
        EXPECT_FALSE(grid.InplaceEditor() && grid.InplaceEditor()->Visible()) << "no caret in a data cell";

        ClickButton(Form().btnEmptyTable);
        if (total) {
            ClickCell(tableView, 1, 2);
            Press(Qt::Key_Delete);
            Press(Qt::Key_Backspace);
            EXPECT_EQ(grid.Cells(1, 2).toStdString(), "==========");
        }

        // The annotation column still takes typing.
        ClickCell(tableView, 2, 1);
        Type(QStringLiteral("Note"));
        EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("Note"));
        boxes.Answers = {TMsgResult::No}; // the document is not saved
        CloseAndDestroy();
    }
}

// Disabling the auxiliary, memory or side tape, shown, after the question
// takes the table column that only its line fed; the main tape's line shows
// where its own column now stands, and the next key reaches the main tape.
TEST_F(TableColumnsWindow, DisablingATapeTakesTheColumnOnlyItFed)
{
    struct TRoad {
        const char *Name;
        QAction *TCalcForm::*Enable;
        // Shows the tape's page and gives the tape a line that feeds
        // column 1.
        std::function<void()> Feed;
        std::function<void()> Disable;
    };
    const auto typeOnShownTape = [this] {
        Type(QStringLiteral("100+50"));
        Press(Qt::Key_Return);
        TypeColumnHere(4, QStringLiteral("1"));
    };
    const QString aux = QStringLiteral("Aux A");
    const TRoad roads[] = {
        {"an auxiliary tape", &TCalcForm::mniOptionsEnableNewAuxiliaryTape,
         [&] {
             Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mnuView, aux));
             typeOnShownTape();
         },
         [&] { Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mniOptionsDisableAuxiliaryTape->menu(), aux)); }},
        {"the side tape", &TCalcForm::mniOptionsEnableSideTape,
         [&] {
             Click(Form().mniViewSideTape);
             typeOnShownTape();
         },
         [this] { Click(Form().mniOptionsEnableSideTape); }},
        {"the memory", &TCalcForm::mniOptionsEnableMemory,
         [this] {
             ClickCell(View(), Main().Layout().EntriesColumn(), RowOf(2));
             Click(Form().mniMemoryMemPlusEntry);
             Click(Form().mniViewMemory);
             TypeColumnHere(1, QStringLiteral("1"));
         },
         [this] { Click(Form().mniOptionsEnableMemory); }},
    };
    TMessageBoxRecorder boxes;
    for (const TRoad &road : roads) {
        SCOPED_TRACE(road.Name);
        QFile::remove(User.IniPath());
        OpenActive();
        Type(QStringLiteral("12+30+"));
        Press(Qt::Key_Return);
        Click(Form().*road.Enable);
        Click(Form().mniOptionsEnableTable);
        TypeColumn(1, QStringLiteral("2"));
        ASSERT_EQ(Kinds(), QStringLiteral("UD"));
        const QString kept = Main().Rows().GetTableColumnId(RowOf(1));
        road.Feed();
        ASSERT_EQ(Kinds(), QStringLiteral("DD"));
        ASSERT_NE(&Tape(), &Main());
        Press(Qt::Key_T, Qt::ControlModifier);

        boxes.Shown.clear();
        road.Disable();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(boxes.Shown.front().Text.contains(QStringLiteral("table columns will be removed")))
            << boxes.Shown.front().Text.toStdString();
        EXPECT_EQ(Kinds().toStdString(), "D");
        EXPECT_EQ(Document().TableManager().CurrentTable()->GetColumnId(1).toStdString(), kept.toStdString());
        EXPECT_EQ(Main().Rows().GetTableColumnNumber(RowOf(1)).toStdString(), "1");
        EXPECT_EQ(CellOfLine(1).toStdString(), "1");

        // The main tape is shown and the next key reaches its focus cell.
        EXPECT_EQ(&Tape(), &Main());
        EXPECT_EQ(FocusedGrid(), &Main().Grid());
        PostKeys(QStringLiteral("7"));
        RunPosted();
        const TExtInplaceEdit *editor = Main().Grid().InplaceEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Visible() && editor->Text().contains(u'7')) << editor->Text().toStdString();
        Press(Qt::Key_Escape);
        boxes.Answers = {TMsgResult::No};
        CloseAndDestroy();
    }
}

// Edit > Group Total > Delete and Edit > Grand Total > Delete, after the
// question, take the column the total line fed; the main tape's other line
// shows where its column now stands.
TEST_F(TableColumnsWindow, DeletingAGroupOrGrandTotalTakesItsColumn)
{
    const struct {
        const char *Name;
        QAction *TCalcForm::*Insert;
        QAction *TCalcForm::*Delete;
        QChar Code;
    } totals[] = {
        {"a group total", &TCalcForm::mniGroupTotalInsert, &TCalcForm::mniGroupTotalDelete, u'g'},
        {"a grand total", &TCalcForm::mniGrandTotalInsert, &TCalcForm::mniGrandTotalDelete, u'G'},
    };
    TMessageBoxRecorder boxes;
    for (const auto &total : totals) {
        SCOPED_TRACE(total.Name);
        QFile::remove(User.IniPath());
        OpenActive();
        Click(Form().mniOptionsEnableTable);
        // Two series closed by zero totals, and the total over them.
        for (const QString &series : {QStringLiteral("12+7"), QStringLiteral("3+4")}) {
            Type(series);
            Press(Qt::Key_Return);
            Click(Form().mniEditZeroTotal);
        }
        Click(Form().*total.Insert);
        int line = 0;
        for (int l = 1; l <= Main().Rows().LineCount() && line == 0; ++l)
            if (Main().Rows().GetLineCode(RowOf(l)).startsWith(total.Code))
                line = l;
        ASSERT_GT(line, 0) << Lines().join(u' ').toStdString();
        TypeColumn(line, QStringLiteral("1"));
        TypeColumn(1, QStringLiteral("2"));
        ASSERT_EQ(Kinds(), QStringLiteral("DD"));
        const QString kept = Main().Rows().GetTableColumnId(RowOf(1));
        Press(Qt::Key_T, Qt::ControlModifier);

        ClickCell(View(), Main().Layout().EntriesColumn(), RowOf(line));
        boxes.Shown.clear();
        Click(Form().*total.Delete);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(boxes.Shown.front().Text.contains(QStringLiteral("table columns will be")))
            << boxes.Shown.front().Text.toStdString();
        EXPECT_FALSE(Lines().join(u' ').contains(total.Code)) << Lines().join(u' ').toStdString();
        EXPECT_EQ(Kinds().toStdString(), "D");
        EXPECT_EQ(Document().TableManager().CurrentTable()->GetColumnId(1).toStdString(), kept.toStdString());
        EXPECT_EQ(CellOfLine(1).toStdString(), "1");
        EXPECT_EQ(FocusedGrid(), &Main().Grid());
        boxes.Answers = {TMsgResult::No};
        CloseAndDestroy();
    }
}

// A document whose column total shows one fixed decimal, saved while it
// rounds even, exited and opened again in a new window: its table rounds
// even as before the save, the total read and the total of the next Copy to
// Table alike, and Ctrl+S writes that total.
TEST_F(TableColumnsWindow, AReopenedDocumentsTableRoundsByTheDocumentsMethod)
{
    QFile::remove(User.IniPath()); // no table remembered
    const QString path = User.Path(QStringLiteral("rounding.tlv"));
    ShowAColumnTotalOfLineOne();
    const TResultsTable &table = *Document().TableManager().CurrentTable();
    const auto total = [](const TResultsTable &t) { return t.Totals().GetTotalCellText(1).toStdString(); };
    ASSERT_EQ(total(table), "2.25");
    // One click on the down arrow of the column total's decimals, and the
    // second the box waits.
    TzorSpinEdit &box = *Form().spnTableColTotDecimals;
    ASSERT_TRUE(box.isVisible());
    QTest::mouseClick(&box, Qt::LeftButton, {}, SpinArrows::Centre(box, QStyle::SC_SpinBoxDown));
    RunPosted();
    ASSERT_TRUE(Form().tmrTableDecimalExit->isActive());
    Window->TableColTotalBox().TimerFired();
    RunPosted();
    ASSERT_EQ(total(table), "2.3") << "one fixed decimal, rounding up";
    Click(Form().mniOptionsRoundEven);
    ASSERT_EQ(total(table), "2.2");

    Window->CalcFiles().SetFileDialogHandler([path](const TFileDialogRequest &) { return path; });
    Click(Form().mniFileSaveTapeAs);
    ASSERT_EQ(Document().FileName(), path);
    Click(Form().mniFileExit);
    ASSERT_FALSE(Window->isVisible());
    Window.reset();

    Open(path);
    ASSERT_EQ(Document().FileName(), path);
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    View().setFocus();
    EXPECT_EQ(Form().lblRoundingMethod->text(), QStringLiteral("Even"));
    const TResultsTable &read = *Document().TableManager().CurrentTable();
    EXPECT_EQ(total(read), "2.2");
    Press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(read.GetLastDataRow(), 2);
    EXPECT_EQ(total(read), "4.4");
    Press(Qt::Key_S, Qt::ControlModifier);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("Rounding=even")));
    EXPECT_TRUE(written.contains(QStringLiteral("AT=4.4"))) << written.toStdString();
}

// The steps of a user under Qt's French or Swiss German locale, whose
// grouping is U+202F or U+2019: an entry, the results table, the line's
// table column, Ctrl+T, the column's total, Ctrl+S, File > Exit. The window
// started again with that file, under the same locale or another, opens it
// with the entry and the total in its own separators.
TEST_F(TableColumnsWindow, ATableTotalSavedUnderOneLocaleOpensUnderEveryOther)
{
    struct TCase {
        const char *Writer;
        const char *Typed;
        QString Total; // as the writer's window shows it
        const char *Reader;
        QString TotalRead;
    };
    const TCase cases[] = {
        {"fr_FR", "1234,5", QStringLiteral("1\u202F234,50"), "fr_FR", QStringLiteral("1\u202F234,50")},
        {"fr_FR", "1234,5", QStringLiteral("1\u202F234,50"), "en_US", QStringLiteral("1,234.50")},
        {"de_CH", "1234.5", QStringLiteral("1\u2019234.50"), "de_CH", QStringLiteral("1\u2019234.50")},
        {"de_CH", "1234.5", QStringLiteral("1\u2019234.50"), "sv_SE", QStringLiteral("1\u00A0234,50")},
    };
    int n = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string("saved under ") + c.Writer + ", opened under " + c.Reader);
        QFile::remove(User.IniPath()); // no table remembered
        const QString path = User.Path(QStringLiteral("locale%1.tlv").arg(++n));
        {
            const TScopedQtLocale locale(c.Writer);
            OpenActive();
            Type(QString::fromLatin1(c.Typed));
            Press(Qt::Key_Return);
            Click(Form().mniOptionsEnableTable);
            TypeColumnHere(1, QStringLiteral("1"));
            Press(Qt::Key_T, Qt::ControlModifier);
            ClickPage(TablePage());
            ClickCell(PageView(TablePage()), 1, 1);
            Click(Form().mniConfigTableShowColumnTotal);
            ASSERT_EQ(Document().TableManager().CurrentTable()->Totals().GetTotalCellText(1).toStdString(),
                      c.Total.toStdString());
            Window->CalcFiles().SetFileDialogHandler([path](const TFileDialogRequest &) { return path; });
            Press(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(Document().FileName().toStdString(), path.toStdString());
            Click(Form().mniFileExit);
            ASSERT_FALSE(Window->isVisible());
            Window.reset();
        }
        const TScopedQtLocale locale(c.Reader);
        qvMsgSto::SetLastBeepMessage(QString());
        Open(path);
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
        ASSERT_EQ(Document().FileName().toStdString(), path.toStdString());
        const TResultsTable *table = Document().TableManager().CurrentTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Totals().GetTotalCellText(1).toStdString(), c.TotalRead.toStdString());
        EXPECT_EQ(Main().Rows().GetEntryText(RowOf(1)).toStdString(), (u'+' + c.TotalRead).toStdString());
        Click(Form().mniFileExit);
        Window.reset();
    }
}

// A user's steps: places typed into the column total's box (a click
// into it, End, three Backspaces, the places, Enter), Save As, then the box
// left for the menu bar or given its places again asks nothing at File >
// Exit; other places are asked about.
TEST_F(TableColumnsWindow, ExitAfterSaveAsAsksOnlyWhenTheColumnTotalsPlacesChangedSinceTheSave)
{
    const auto typeIntoBox = [this](const char *places) {
        TzorSpinEdit &box = *Form().spnTableColTotDecimals;
        QTest::mouseClick(box.findChild<QLineEdit *>(), Qt::LeftButton);
        RunPosted();
        QTest::keyClick(&box, Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QString::fromLatin1(places));
        QTest::keyClick(&box, Qt::Key_Return);
        RunPosted();
    };
    const auto openWithPlaces = [&]() -> QWidget & {
        QFile::remove(User.IniPath()); // no table remembered
        ShowAColumnTotalOfLineOne();
        EXPECT_TRUE(Form().spnTableColTotDecimals->isVisible());
        typeIntoBox("1");
        EXPECT_EQ(Document().TableManager().CurrentTable()->Totals().GetTotalCellText(1), QStringLiteral("2.3"));
        return *Form().spnTableColTotDecimals;
    };
    ExpectExitAfterSaveAsAsksOnlyAboutAChange(openWithPlaces, typeIntoBox, "1", "3");
}

// --- Places a box still holds back, taken by the commands that read the document -------------

// The decimals box of the tape and the column-total box of the table, each
// after one click on its up arrow: a command run before the box's timer
// would apply the click works on the places the box shows.
class WaitingPlacesWindow : public TableColumnsWindow {
protected:
    // What the click was made on: the box, its timer, and the places the
    // document holds for the series or column it shows.
    struct TClickedBox {
        QSpinBox *Box = nullptr;
        QTimer *Timer = nullptr;
        std::function<int()> Places;
        // What the document file holds for those places.
        std::function<QString(int places)> InFile;
    };
    // Line 1's series on the main tape, "2.25+=" typed.
    TClickedBox TapeSeries()
    {
        OpenActive();
        Type(QStringLiteral("2.25+="));
        while (Grid().Row() > RowOf(1))
            Press(Qt::Key_Up);
        const TCalculator *main = &Main();
        const int row = RowOf(1);
        return {Form().spnDecimals, Form().tmrDecimalExit, [main, row] { return main->GetDecimalPlacesForRow(row); },
                [](int places) { return QStringLiteral("1 E +") + QString::number(2.25, 'f', places); }};
    }
    // The results table's column 1 with its total, fed by line 1.
    TClickedBox TableColumn()
    {
        QFile::remove(User.IniPath()); // no table remembered
        ShowAColumnTotalOfLineOne();
        const TResultsTable *table = Document().TableManager().CurrentTable();
        return {Form().spnTableColTotDecimals, Form().tmrTableDecimalExit,
                [table] { return table->Totals().GetColumnDecimalPlaces(1); },
                [](int places) { return QStringLiteral("USDP=%1").arg(places); }};
    }
    // A page of the current document other than the visible one.
    int OtherPage() const { return Pages().currentIndex() == 0 ? 1 : 0; }
    int PageOfGrid(const TZor_ExtStringGrid &grid) const
    {
        for (int page = 0; page < Pages().count(); ++page)
            if (&PageView(page).Grid() == &grid)
                return page;
        return -1;
    }
    void KeyToTheWindow(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        RunPosted();
    }
};

// Each command as the user runs it, for each box, after one click on the
// box's up arrow while the tape or table keeps the keyboard; and, for some,
// after places typed into the box that keeps the keyboard, without Enter.
TEST_F(WaitingPlacesWindow, CommandsThatReadTheDocumentTakeThePlacesTheBoxesHoldBack)
{
    // What the command is checked by: the places each print or export
    // routine was given, the file written, or the places the document
    // holds once another page or document shows.
    enum class TCheck { Routine, File, Document };
    const struct {
        const char *Name;
        std::function<void()> Run;
        TCheck Check;
        bool Typed = false; // tried with typed places too
        bool TableOnly = false;
    } commands[] = {
        {"Ctrl+S", [this] { KeyToTheWindow(Qt::Key_S, Qt::ControlModifier); }, TCheck::File, true},
        {"the Save tool button", [this] { Click(Form().tbtnSaveFileImage); }, TCheck::File},
        {"File > Save As", [this] { Click(Form().mniFileSaveTapeAs); }, TCheck::File},
        {"File > Close, saving", [this] { Click(Form().mniFileClose); }, TCheck::File},
        {"File > Exit, saving", [this] { Click(Form().mniFileExit); }, TCheck::File, true},
        {"File > Print Tape > To Printer", [this] { Click(Form().mniPrintToPrinter); }, TCheck::Routine},
        {"the Print tool button", [this] { Click(Form().tbtnPrintImage); }, TCheck::Routine},
        {"File > Print Preview", [this] { Click(Form().mniFilePrintPreview); }, TCheck::Routine},
        {"the Print Preview tool button", [this] { Click(Form().tbtnPrintPreviewImage); }, TCheck::Routine},
        {"To Clipboard", [this] { Click(Form().mniPrintToClipboard); }, TCheck::Routine, true},
        {"To Internet Document File", [this] { Click(Form().mniPrintToInternetDocFile); }, TCheck::Routine},
        {"To Word Document File", [this] { Click(Form().mniPrintToWordDocFile); }, TCheck::Routine},
        {"To Word Active Document", [this] { Click(Form().mniPrintToWordActiveDoc); }, TCheck::Routine},
        {"File > Export Table", [this] { Click(Form().mniExportTableToTextFile); }, TCheck::Routine, false, true},
        {"a click on another page's tab", [this] { ClickPage(OtherPage()); }, TCheck::Document, true},
        {"Ctrl+A", [this] { KeyToTheWindow(Qt::Key_A, Qt::ControlModifier); }, TCheck::Document},
        {"View > Memory", [this] { Click(Form().mniViewMemory); }, TCheck::Document},
        {"a click on the other document's tab", [this] { ClickTab(1); }, TCheck::Document, true},
        {"Ctrl+Q", [this] { KeyToTheWindow(Qt::Key_Q, Qt::ControlModifier); }, TCheck::Document},
        {"View > File > the other document",
         [this] {
             Q_EMIT Form().mnuView->aboutToShow();
             RunPosted();
             Click(Form().mniViewFile->menu()->actions().at(1));
         },
         TCheck::Document},
        {"File > New", [this] { Click(Form().mniFileNewTape); }, TCheck::Document},
        {"File > Open", [this] { Click(Form().mniFileOpenTape); }, TCheck::Document},
    };
    const struct {
        const char *Name;
        std::function<TClickedBox()> Open;
    } boxes[] = {
        {"the decimals box", [this] { return TapeSeries(); }},
        {"the column-total box", [this] { return TableColumn(); }},
    };
    const QString path = User.Path(QStringLiteral("waiting.tlv"));
    const QString other = User.Path(QStringLiteral("other.tlv"));
    // A failed step ends its own case only.
    const auto check = [&](const auto &b, const auto &c, bool typed) {
        const TClickedBox clicked = b.Open();
        ASSERT_FALSE(HasFatalFailure());
        // A memory tape and a second document to show instead.
        const TZor_ExtStringGrid &visible = PageView(Pages().currentIndex()).Grid();
        Window->MemoryMenu().EnableMemory(true);
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        ClickTab(0);
        ClickPage(PageOfGrid(visible));
        ASSERT_TRUE(clicked.Box->isVisible());
        QFile::remove(path);
        Window->CalcFiles().SetFileDialogHandler([path](const TFileDialogRequest &) { return path; });
        Click(Form().mniFileSaveTapeAs);
        ASSERT_EQ(Document().FileName(), path);
        QFile::remove(other);
        ASSERT_TRUE(QFile::copy(path, other));
        Window->CalcFiles().SetFileDialogHandler([path, other](const TFileDialogRequest &request) {
            return request.Title.contains(QLatin1String("Open")) ? other : path;
        });
        std::vector<int> given;
        TPrintRoutines &routines = Window->PrintMenu().Routines();
        const auto run = [&given, &clicked](const TMedVisibleDocPrintParams &) { given.push_back(clicked.Places()); };
        const auto toFile = [&given, &clicked](const QString &, const TMedVisibleDocPrintParams &) {
            given.push_back(clicked.Places());
        };
        routines.PrintTape = routines.PrintTable = routines.PreviewTape = routines.PreviewTable = run;
        routines.TapeToClipboard = routines.TableToClipboard = run;
        routines.TapeToWordActiveDoc = routines.TableToWordActiveDoc = run;
        routines.TapeToHtmlFile = routines.TableToHtmlFile = toFile;
        routines.TapeToWordFile = routines.TableToWordFile = toFile;
        routines.TableToTextFile = [&given, &clicked](const QString &) { given.push_back(clicked.Places()); };
        Window->PrintMenu().SetPrintDialog([](QWidget &, TPlatformPrinter &, TPrintDialogChoice &) { return true; });
        TMessageBoxRecorder questions; // save the changes: Yes

        const int before = clicked.Places();
        if (typed) {
            // A click into the box, its text replaced by 4, no Enter.
            QTest::mouseClick(clicked.Box->findChild<QLineEdit *>(), Qt::LeftButton);
            RunPosted();
            ASSERT_TRUE(clicked.Box->hasFocus());
            QTest::keyClick(clicked.Box, Qt::Key_End);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(clicked.Box, Qt::Key_Backspace);
            QTest::keyClicks(clicked.Box, QStringLiteral("4"));
            RunPosted();
            ASSERT_TRUE(clicked.Box->hasFocus());
        } else {
            QTest::mouseClick(clicked.Box, Qt::LeftButton, {},
                              SpinArrows::Centre(*clicked.Box, QStyle::SC_SpinBoxUp));
            RunPosted();
            ASSERT_TRUE(clicked.Timer->isActive());
            // However slowly the test runs, the click waits until the command.
            clicked.Timer->start(3600 * 1000);
        }
        const int shown = clicked.Box->value();
        ASSERT_EQ(shown, typed ? 4 : before + 1);
        ASSERT_EQ(clicked.Places(), before);

        c.Run();
        switch (c.Check) {
        case TCheck::Routine:
            EXPECT_EQ(given, std::vector<int>{shown});
            break;
        case TCheck::File: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromLatin1(file.readAll());
            EXPECT_TRUE(text.contains(clicked.InFile(shown))) << clicked.InFile(shown).toStdString() << " in "
                                                              << text.toStdString();
            break;
        }
        case TCheck::Document:
            EXPECT_EQ(clicked.Places(), shown);
            break;
        }
        Window->PrintMenu().SetPrintDialog(nullptr);
    };
    for (const auto &b : boxes)
        for (const auto &c : commands)
            for (const bool typed : {false, true}) {
                if ((typed && !c.Typed) || (c.TableOnly && std::string(b.Name) != "the column-total box"))
                    continue;
                SCOPED_TRACE(std::string(b.Name) + ", " + (typed ? "places typed, " : "an arrow click, ") + c.Name);
                check(b, c, typed);
                Window.reset();
            }
}

} // namespace
