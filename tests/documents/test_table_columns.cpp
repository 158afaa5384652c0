// Tape lines feeding the results table's columns in a real document, driven
// through the tapes' keys: a column number typed into a line's table-columns
// cell makes, moves or deletes a column; the refusals; headings from
// annotations; Copy to Table; cut lines and the clipboard; the columns that
// go with the tapes and lines that fed them; disabling the table. Every
// tape recalculated at the end keeps its lines.
#include "DocumentFixture.h"

#include "DocumentQuestions.h"
#include "TableFixture.h"
#include "TableLimits.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "tExtGrid.h"
#include "tExtGrid_keys.h"

#include <functional>
#include <utility>

namespace {

// Pads the number with zeros to 16 characters, the length the ids given to lines also have, so
// IdOf(2) is fifteen zeros and a 2.
QString IdOf(int n)
{
    return QString::number(n).rightJustified(16, u'0');
}

// The document's questions answered by the test: each records its text and
// caption and takes the next scripted answer (OK when none is left).
class TScriptedQuestions {
public:
    // The handler captures this and is global to the document's questions, so the object must live
    // for as long as questions may come. The handler that was there before is kept for the
    // destructor.
    TScriptedQuestions()
    {
        m_previous = DocumentQuestions::SetConfirmHandler([this](const QString &text, const QString &caption) {
            // The question is recorded before an answer is chosen, so a case that expects no
            // question must look at Asked. With no answer scripted, an unexpected question is
            // simply answered OK.
            Asked.push_back({text, caption});
            if (Answers.empty())
                return true;
            // The answer is copied out before the erase, since front() of a vector of bool gives a
            // proxy into the storage that the erase changes.
            const bool answer = Answers.front();
            Answers.erase(Answers.begin());
            return answer;
        });
    }
    // Puts the earlier handler back, so no later question reaches a handler whose object is gone.
    ~TScriptedQuestions() { DocumentQuestions::SetConfirmHandler(std::move(m_previous)); }
    // A copy would restore the same earlier handler a second time, while the installed handler
    // still pointed at the first object; both copying forms are therefore deleted.
    TScriptedQuestions(const TScriptedQuestions &) = delete;
    TScriptedQuestions &operator=(const TScriptedQuestions &) = delete;

    std::vector<std::pair<QString, QString>> Asked;
    std::vector<bool> Answers;

private:
    DocumentQuestions::TConfirmHandler m_previous;
};

const QString SelectTableCellEvent = QStringLiteral("FileMgr_PostMainFormWindowsMsg");

class TTableColumnsTest : public TEveryTapeTest {
protected:
    void SetUp() override
    {
        TEveryTapeTest::SetUp();
        // Recording has to be on before a case runs, because Posted() reads back what was recorded
        // under this event name.
        Manager.Record({SelectTableCellEvent});
        Keys.Type(*Main, QStringLiteral("1+2+3+"), true);
        // Table() dereferences the current table, so one must be enabled before a case uses it.
        // The name is used again where a case disables the table or reads the file's table names.
        ASSERT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
        // The window's width fitted to the new Table Columns column is no
        // part of a case.
        Manager.Notices.clear();
        ClearMessage();
    }

    TScopedFunctionLists Functions{TableTestFunctions()};

    // The pointer is dereferenced unchecked, so this may be called only while a table is enabled.
    TResultsTable &Table() const { return *Doc->TableManager().CurrentTable(); }
    TZor_ExtStringGrid &TableGrid() const { return Table().Grid(); }

    static int CellColumn(const TCalculator &tape)
    {
        int column = -1;
        tape.Layout().GetColumnOfKind(TTapeColumn::TableColumns, column);
        return column;
    }
    // Line numbers and grid rows are separate counts. The cases speak of line numbers and convert
    // at the moment of use, because inserting or deleting lines can move a row.
    static int RowOf(const TCalculator &tape, int line) { return tape.Rows().RowOfLineNumber(line); }

    // The number typed into the line's table-columns cell over what it
    // held (nothing typed clears it), and the cell left for the entry.
    void TypeColumn(TCalculator &tape, int line, const QString &number)
    {
        // The tape is made current first and the focus is then put on the row before the column,
        // so the editor opened below belongs to this line's table-columns cell.
        Doc->SetCurrentTape(tape);
        tape.Focus().MoveToRow(RowOf(tape, line));
        tape.Focus().FocusColumnOfKind(TTapeColumn::TableColumns);
        TZor_ExtStringGrid &grid = tape.Grid();
        grid.ShowEditor();
        // With the old text selected, the typed digits replace it. A cell holding 1 that gets a 4
        // then reads 4, not a mixture of both digits.
        grid.InplaceEditor()->SelectAll();
        // Typing an empty string would send no key and leave the old number in place, so the
        // selection is removed with a backspace.
        if (number.isEmpty())
            grid.HandleKey(VK_BACK, 0, QStringLiteral("\b"));
        else
            Keys.Type(tape, number);
        // Moving to the entry cell ends the edit of the number. It also leaves the focus in the
        // Entries column, which cases that go on to edit an entry rely on.
        tape.Focus().FocusColumnOfKind(TTapeColumn::Entries);
    }
    // What a paste would leave in the cell, reported as the tape reports an
    // edited cell.
    static void PutIntoCell(TCalculator &tape, int line, const QString &text)
    {
        // The text goes straight into the grid without passing through the editor's keys, so
        // letters and signs reach the number check. No edit has taken place for the tape to
        // notice, hence the explicit notification.
        tape.Grid().SetCells(CellColumn(tape), RowOf(tape, line), text);
        tape.Hooks().NotifyTableColumnCellEdited(RowOf(tape, line));
    }

    // The number the line holds as its link, which can differ from the cell's text: after a
    // refused 3 this is empty while CellOf still gives 3.
    static QString NumberOf(const TCalculator &tape, int line)
    {
        return tape.Rows().GetTableColumnNumber(RowOf(tape, line));
    }
    // The id ties the line to its column. It stays the same when columns move and the number
    // changes, so cases follow a column by its id.
    static QString IdOn(const TCalculator &tape, int line) { return tape.Rows().GetTableColumnId(RowOf(tape, line)); }
    static QString CellOf(const TCalculator &tape, int line)
    {
        return tape.Grid().Cells(CellColumn(tape), RowOf(tape, line));
    }
    // One letter per column from 1 on: L line number, A annotation, D data,
    // U untyped.
    QString Kinds() const
    {
        // Column 0 is left out, so the letter at index 0 stands for column 1. The first matching
        // test decides: LUD means line numbers in column 1, an untyped column 2 and data in column
        // 3.
        QString kinds;
        for (int c = 1; c < TableGrid().ColCount(); ++c)
            kinds += Table().IsLineNumberColumn(c) ? u'L'
                     : Table().IsAnnotationColumn(c) ? u'A'
                     : Table().IsDataColumn(c)       ? u'D'
                                                     : u'U';
        return kinds;
    }
    QStringList Row(int r) const
    {
        QStringList texts;
        for (int c = 1; c < TableGrid().ColCount(); ++c)
            texts << TableGrid().Cells(c, r);
        return texts;
    }
    QStringList Records() const
    {
        // A snapshot of the stored cells, written as row, column, kind and text. Comparing one
        // taken before an action with one taken after shows whether the action touched the stored
        // data. The walk uses the store's own first and next calls, so nothing may change the
        // store during it.
        QStringList records;
        TStoredCell cell;
        for (bool more = Table().Cells().GetFirstStoredCell(cell); more; more = Table().Cells().GetNextStoredCell(cell))
            records << QStringLiteral("%1,%2 %3 %4").arg(cell.Row).arg(cell.Column).arg(cell.Kind).arg(cell.Text);
        return records;
    }
    // Gives what was posted since Manager.Notices was last cleared, so a case that counts posts
    // clears the notices first.
    std::vector<QString> Posted() const { return Manager.Of(SelectTableCellEvent); }
    // Sets the answer to the document's question for the maximum number of data columns; the
    // line-number column is not part of n.
    void MaximumOfDataColumns(int n) { Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetMaxTableDataCols"), n); }
    void ConfirmColumnDeletions(bool on)
    {
        Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_ConfirmDeleteTableCol"), on);
    }
};

TEST_F(TTableColumnsTest, ATypedNumberMakesADataColumnAndAnUntypedColumnIsReused)
{
    // Adding column 2 to a table without columns also brings a column 1 that has no type yet,
    // which is the untyped column the case needs.
    ASSERT_TRUE(Table().Editing().AddColumn(IdOf(2), 2, QStringLiteral("Two")));
    ASSERT_EQ(Kinds(), QStringLiteral("UD"));

    // The table has two columns, so 3 is the next free place and a data column is appended there;
    // the untyped column 1 is not taken in its stead.
    TypeColumn(*Main, 1, QStringLiteral("3"));
    EXPECT_EQ(Kinds(), QStringLiteral("UDD"));
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("3"));
    // The link is checked from both sides: the id kept on the line must be the id the table has
    // for the column of that number.
    EXPECT_EQ(Table().GetColumnId(3), IdOn(*Main, 1));
    EXPECT_EQ(IdOn(*Main, 1).size(), 16);
    EXPECT_EQ(CellOf(*Main, 1), QStringLiteral("3"));

    TypeColumn(*Main, 2, QStringLiteral("1"));
    EXPECT_EQ(Kinds(), QStringLiteral("DDD")) << "the untyped column 1 is used";
    EXPECT_EQ(NumberOf(*Main, 2), QStringLiteral("1"));
    EXPECT_EQ(Table().GetColumnId(1), IdOn(*Main, 2));
    EXPECT_NE(IdOn(*Main, 1), IdOn(*Main, 2)) << "every column has an id of its own";
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("3"));

    // The same number again changes nothing.
    const QStringList before = Records();
    TypeColumn(*Main, 2, QStringLiteral("1"));
    EXPECT_EQ(Records(), before);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(Message(), "");
}

TEST_F(TTableColumnsTest, BeyondTheMaximumOfDataColumnsOnlyAnUntypedColumnIsTaken)
{
    // With room for two data columns and the line numbers shown, the table may reach three
    // columns.
    MaximumOfDataColumns(2);
    Doc->Table().ShowTableLineNums(true);
    ASSERT_EQ(Kinds(), QStringLiteral("L"));
    EXPECT_EQ(Main->Hooks().GetMaxTableDataColumns(), 3) << "the maximum and the line-number column";

    // Only the line-number column exists, so making column 3 also fills the gap with an untyped
    // column 2, giving LUD.
    TypeColumn(*Main, 1, QStringLiteral("3"));
    ASSERT_EQ(Kinds(), QStringLiteral("LUD"));
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("3"));
    // Three columns stand where two data columns and the line numbers may,
    // but one is untyped: it is taken.
    TypeColumn(*Main, 2, QStringLiteral("2"));
    EXPECT_EQ(Kinds(), QStringLiteral("LDD"));
    EXPECT_EQ(Message(), "");

    // No untyped column is left: a third data column is refused.
    const QStringList before = Records();
    // Both data places, columns 2 and 3, are now used. The number 3 names an existing column, yet
    // the line has no column of its own and would need a new one, so the maximum applies.
    TypeColumn(*Main, 3, QStringLiteral("3"));
    EXPECT_EQ(Message(), "Adding another column to the table would exceed the maximum number of table DATA columns "
                         "of 2.  (You can change this maximum number in the General Options window.)");
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_EQ(Records(), before) << "the table stays as it was";
    EXPECT_EQ(IdOn(*Main, 3), QString());
    EXPECT_EQ(NumberOf(*Main, 3), QString());
    EXPECT_EQ(CellOf(*Main, 3), QStringLiteral("3")) << "the cell keeps what was typed";
    // The last number of the posted text is the grid row of the refused line, not its line number.
    EXPECT_EQ(Posted(), std::vector<QString>{QStringLiteral("1146 0 %1").arg(RowOf(*Main, 3))});
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("3"));
    EXPECT_EQ(NumberOf(*Main, 2), QStringLiteral("2"));
}

TEST_F(TTableColumnsTest, EveryRefusalLeavesTheLineUnlinkedAndSelectsItsCellAgain)
{
    struct TCase {
        const char *Name;
        QString Text;
        // Chooses the road into the cell: true goes through the editor's keys with TypeColumn,
        // false sets the text with PutIntoCell.
        bool Typed;
        const char *Message;
    };
    // The digits 000 show that zero is judged by value and not by the text 0. 2147483648 is one
    // more than the largest 32-bit integer, and the 24-digit number does not fit into 64 bits
    // either, so both must end in the range message.
    const TCase cases[] = {
        {"zero typed", QStringLiteral("0"), true, "A table column number must be greater than zero."},
        {"zeros pasted", QStringLiteral("000"), false, "A table column number must be greater than zero."},
        {"a letter pasted", QStringLiteral("1a"), false, "A table column number must be all digits."},
        {"a sign pasted", QStringLiteral("+2"), false, "A table column number must be all digits."},
        {"beyond the integer range", QStringLiteral("2147483648"), false,
         "The table column number exceeds the integer limit."},
        {"far beyond it", QStringLiteral("123456789012345678901234"), false,
         "The table column number exceeds the integer limit."},
    };
    // One snapshot serves the whole loop, because a refused number may not alter the table and so
    // no case can change the starting point of the next.
    const QStringList before = Records();
    for (const TCase &c : cases) {
        // Message and notices are emptied for each case, so the single beep and the single post
        // below belong to this case alone.
        ClearMessage();
        Manager.Notices.clear();
        if (c.Typed)
            TypeColumn(*Main, 2, c.Text);
        else
            PutIntoCell(*Main, 2, c.Text);
        EXPECT_EQ(Message(), c.Message) << c.Name;
        EXPECT_EQ(Keys.Beeps, 1) << c.Name;
        EXPECT_EQ(IdOn(*Main, 2), QString()) << c.Name;
        EXPECT_EQ(NumberOf(*Main, 2), QString()) << c.Name;
        EXPECT_EQ(Posted(), std::vector<QString>{QStringLiteral("1146 0 %1").arg(RowOf(*Main, 2))}) << c.Name;
        EXPECT_EQ(Records(), before) << c.Name;
    }
}

TEST_F(TTableColumnsTest, ClearingTheCellOfAColumnWithDataAsksOnlyWhenTheDocumentWantsIt)
{
    // Must exist before the first deletion, so that the questions come to the script and not to
    // the handler installed before it.
    TScriptedQuestions questions;
    const QString text = QStringLiteral("Confirm delete of table column that contains \r\n"
                                        "data.  The data in the table column \r\n"
                                        "will be lost if you proceed.");
    struct TCase {
        const char *Name;
        bool Wanted;
        bool WithData;
        // The scripted answers; they stay empty for the cases where no question may come.
        std::vector<bool> Answers;
        bool Asked;
        bool Deleted;
    };
    const TCase cases[] = {
        {"not wanted", false, true, {}, false, true},
        {"an empty column", true, false, {}, false, true},
        {"OK", true, true, {true}, true, true},
        {"Cancel", true, true, {false}, true, false},
    };
    for (const TCase &c : cases) {
        // Takes away what the case before left, so that typing 1 below makes a new column instead
        // of meeting an old one.
        Doc->Table().ResetTable();
        ConfirmColumnDeletions(c.Wanted);
        TypeColumn(*Main, 1, QStringLiteral("1"));
        ASSERT_EQ(Kinds(), QStringLiteral("D")) << c.Name;
        const QString id = IdOn(*Main, 1);
        // One copied row is what gives the column data. Without it the column exists but is empty,
        // and it goes without a question even when confirmation is wanted.
        if (c.WithData)
            Doc->Table().CopyToTable();
        // Cleared after the preparation, so a question counted below can only come from clearing
        // the cell.
        questions.Asked.clear();
        questions.Answers = c.Answers;

        TypeColumn(*Main, 1, QString());
        if (c.Asked) {
            // An assertion that ends the case, because front() on an empty list would be
            // undefined.
            ASSERT_EQ(questions.Asked.size(), 1u) << c.Name;
            EXPECT_EQ(questions.Asked.front().first, text);
            EXPECT_EQ(questions.Asked.front().second, QStringLiteral("Tallivorne - Confirm"));
        } else {
            EXPECT_TRUE(questions.Asked.empty()) << c.Name;
        }
        int column = 0;
        // Looked up by the id taken before the clearing, since a deleted column's line no longer
        // has an id to ask for.
        EXPECT_EQ(Table().FindColumnById(id, column), !c.Deleted) << c.Name;
        EXPECT_EQ(IdOn(*Main, 1), c.Deleted ? QString() : id) << c.Name;
        EXPECT_EQ(NumberOf(*Main, 1), c.Deleted ? QString() : QStringLiteral("1")) << c.Name;
        EXPECT_EQ(CellOf(*Main, 1), c.Deleted ? QString() : QStringLiteral("1"))
            << c.Name << ": the cell shows the line's number again";
    }
}

TEST_F(TTableColumnsTest, AnAnnotationBecomesTheHeadingCutAtAHundredCharacters)
{
    struct TCase {
        const char *Name;
        QString Annotation;
        QString Heading;
    };
    // 89 letters, a blank and 60 letters make 150 characters. The cut goes back from the hundredth
    // character to the blank, so 89 letters and three dots remain.
    const QString blankAt90 = QString(89, u'a') + QStringLiteral(" ") + QString(60, u'b');
    const QString noBlank = QString(150, u'c');
    // Cutting at a blank in front would leave no text, so this one is cut at 100 like a text
    // without blanks: the blank, 99 letters and the dots. A heading can thus be 103 characters
    // long, as the limit does not count the dots.
    const QString blankFirst = QStringLiteral(" ") + QString(149, u'd');
    const TCase cases[] = {
        {"short", QStringLiteral("Rent"), QStringLiteral("Rent")},
        {"exactly 100", QString(100, u'e'), QString(100, u'e')},
        {"a blank at 90", blankAt90, QString(89, u'a') + QStringLiteral("...")},
        {"no blank", noBlank, QString(100, u'c') + QStringLiteral("...")},
        {"only a blank in front", blankFirst, blankFirst.left(100) + QStringLiteral("...")},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TTableManager::HeadingOfAnnotation(c.Annotation), c.Heading) << c.Name;

    // Typed into the annotation cell of a linked line.
    Doc->PageSet().EnableAnnots(true);
    TypeColumn(*Main, 1, QStringLiteral("1"));
    Main->Focus().MoveToRow(RowOf(*Main, 1));
    Main->Focus().FocusColumnOfKind(TTapeColumn::Annotations);
    Keys.Type(*Main, blankAt90);
    Main->Focus().FocusColumnOfKind(TTapeColumn::Entries);
    // The cut applies to the heading alone; the tape keeps the annotation's 150 characters.
    EXPECT_EQ(Main->Rows().GetAnnotationText(RowOf(*Main, 1)), blankAt90);
    EXPECT_EQ(Table().GetColumnHeading(1), QString(89, u'a') + QStringLiteral("..."));

    // A new column takes the line's annotation as its heading, cut alike.
    Main->Rows().SetAnnotationText(noBlank, RowOf(*Main, 2));
    // The annotation is already on the line when the column is made, so this heading comes from
    // creating the column and not from an edit of the annotation.
    TypeColumn(*Main, 2, QStringLiteral("2"));
    EXPECT_EQ(Table().GetColumnHeading(2), QString(100, u'c') + QStringLiteral("..."));
}

TEST_F(TTableColumnsTest, CopyToTableAddsOneRowAndAFunctionEntryRemovesItsTotal)
{
    // A function entry arrives whole, as a paste or a recalled entry
    // brings it.
    Main->Focus().MoveToRow(Main->Rows().LastRow());
    Main->Focus().FocusColumnOfKind(TTapeColumn::Entries);
    Main->Grid().ShowEditor();
    Main->Grid().InplaceEditor()->SetText(QStringLiteral("+sqrt 16"));
    // Eight is the length of the text, so the caret stands at its end as if the entry had just
    // been typed.
    Main->Grid().InplaceEditor()->SetSelStart(8);
    Main->Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    int functionLine = 0;
    // The completed entry names the function as SquareRoot, and its line is searched for by that
    // text. Zero stands for not found, which the assertion below turns into a failure with the
    // tape's lines printed.
    for (int row = Main->Rows().FirstDataRow(); row <= Main->Rows().LastRow(); ++row)
        if (Main->Rows().GetEntryText(row).contains(QStringLiteral("SquareRoot")))
            functionLine = Main->Rows().LineNumberOfRow(row);
    ASSERT_GT(functionLine, 0) << ::testing::PrintToString(Lines(*Main)) << Message();
    TypeColumn(*Main, 1, QStringLiteral("1"));
    TypeColumn(*Main, functionLine, QStringLiteral("2"));
    for (int c = 1; c <= 2; ++c) {
        // The total is switched on for the grid's current column, so the column must be selected
        // before each call.
        TableGrid().SetCol(c);
        Doc->Table().ShowTableColTotal(true);
    }
    ASSERT_TRUE(Table().ColumnHasTotal(1));
    ASSERT_TRUE(Table().ColumnHasTotal(2));

    Doc->Table().CopyToTable();
    const QString value = Main->Rows().GetEntryValueText(RowOf(*Main, functionLine));
    const QString first = Main->Rows().GetEntryValueText(RowOf(*Main, 1));
    // The table shows a value without its leading plus, so +1.00 on the tape is expected as 1.00;
    // a minus would stay.
    EXPECT_EQ(Row(1), (QStringList{first.startsWith(u'+') ? first.mid(1) : first,
                                   value.startsWith(u'+') ? value.mid(1) : value}));
    // With one data row, the rule stands in row 2 and the total in row 3. Both rows remain
    // although column 2 loses its total, because column 1 still has one.
    EXPECT_TRUE(Table().IsRuleLine(2));
    EXPECT_TRUE(Table().IsTotalLine(3));
    EXPECT_TRUE(Table().ColumnHasTotal(1)) << "a number keeps its column's total";
    EXPECT_FALSE(Table().ColumnHasTotal(2)) << "a function entry is not summed";

    Doc->Table().CopyToTable();
    // The second copy goes in above the rule and total rows, so data rows 1 and 2 follow each
    // other.
    EXPECT_EQ(Table().GetLastDataRow(), 2) << "each copy adds one row";
    EXPECT_EQ(Row(2).front(), Row(1).front());
}

// Line 1 feeds column 1 and is being changed, not completed: typed over
// with 9, or emptied. The table takes the entry its total counts, and Esc
// leaves the tape and the table in agreement.
TEST_F(TTableColumnsTest, CopyToTableTakesTheCompletedEntryOfALineBeingChanged)
{
    TypeColumn(*Main, 1, QStringLiteral("1"));
    for (const QString &typed : {QStringLiteral("9"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        // Only the row is set here, because TypeColumn left the focus in the Entries column.
        Main->Focus().MoveToRow(RowOf(*Main, 1));
        Main->Grid().ShowEditor();
        Main->Grid().InplaceEditor()->SelectAll();
        if (typed.isEmpty())
            Main->Grid().HandleKey(VK_BACK, 0, QStringLiteral("\b"));
        else
            Keys.Type(*Main, typed);
        // Makes sure that the row's entry text already shows the unfinished edit, so the copy
        // below really has to tell it from the completed entry.
        ASSERT_EQ(Main->Rows().GetEntryText(RowOf(*Main, 1)), typed);

        Doc->Table().CopyToTable();
        // Each pass adds a row, hence the last data row is read: row 1 for the typed 9 and row 2
        // for the emptied entry, both with the completed 1.00.
        EXPECT_EQ(Row(Table().GetLastDataRow()), QStringList{QStringLiteral("1.00")});
        EXPECT_EQ(Main->Rows().GetEntryText(RowOf(*Main, 1)), typed) << "the typed text stays";
        Main->Grid().HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
        EXPECT_EQ(Main->Rows().GetEntryText(RowOf(*Main, 1)), QStringLiteral("+1.00"));
    }
}

TEST_F(TTableColumnsTest, CopyToTableAtTheRowLimitIsRefusedAndChangesNothing)
{
    TypeColumn(*Main, 1, QStringLiteral("1"));
    TypeColumn(*Main, 2, QStringLiteral("2"));
    Doc->Table().CopyToTable();
    // The copy made row 1, and MaxDataRows - 1 more rows bring the data rows exactly to the limit.
    // The grid's row count is one higher because it includes the heading row.
    Table().Editing().InsertRows(TableLimits::MaxDataRows - 1, 1);
    ASSERT_EQ(TableGrid().RowCount(), TableLimits::MaxDataRows + 1);
    Table().Editing().SetCellFromEntry(1, TableLimits::MaxDataRows, QStringLiteral("9"));
    // Taken after the last row is filled, so any difference found later is the refused copy's
    // doing.
    const QStringList before = Records();
    ClearMessage();

    Doc->Table().CopyToTable();
    EXPECT_EQ(Message(), TTableManager::RowLimitMessage().toStdString());
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_EQ(TableGrid().RowCount(), TableLimits::MaxDataRows + 1);
    // Compared inside EXPECT_TRUE, so a failure does not print both lists of stored cells.
    EXPECT_TRUE(Records() == before) << "no cell of the refused row is stored";
}

TEST_F(TTableColumnsTest, MovingAColumnRenumbersTheLinesOfEveryTape)
{
    // This puts Main's entry into the memory and must come before the reference to the memory tape
    // is taken below.
    Doc->Side().MemPlusEntry();
    Keys.Type(*Side, QStringLiteral("4+"), true);
    Keys.Type(*Aux, QStringLiteral("5+"), true);
    TCalculator &memory = *Doc->MemoryTape();
    TypeColumn(*Main, 1, QStringLiteral("1"));
    TypeColumn(memory, 1, QStringLiteral("2"));
    TypeColumn(*Side, 1, QStringLiteral("3"));
    TypeColumn(*Aux, 1, QStringLiteral("4"));
    ASSERT_EQ(Kinds(), QStringLiteral("DDDD"));

    // The main line's column goes to the end; the others move one left.
    TypeColumn(*Main, 1, QStringLiteral("4"));
    const std::pair<TCalculator *, const char *> expected[] = {{Main, "4"}, {&memory, "1"}, {Side, "2"}, {Aux, "3"}};
    for (const auto &[tape, number] : expected) {
        EXPECT_EQ(NumberOf(*tape, 1), QLatin1String(number)) << tape->TapeName().toStdString();
        EXPECT_EQ(CellOf(*tape, 1), QLatin1String(number)) << tape->TapeName().toStdString();
        int column = 0;
        // The number on the line and the column found by the line's id must agree; checking the
        // number alone would not show that the table itself moved the column.
        ASSERT_TRUE(Table().FindColumnById(IdOn(*tape, 1), column));
        EXPECT_EQ(column, QString::fromLatin1(number).toInt());
    }

    // A number beyond the last column moves it to the end, and the line
    // shows where it stands.
    TypeColumn(memory, 1, QStringLiteral("9"));
    EXPECT_EQ(Kinds(), QStringLiteral("DDDD"));
    EXPECT_EQ(NumberOf(memory, 1), QStringLiteral("4"));
    EXPECT_EQ(CellOf(memory, 1), QStringLiteral("4"));
    // The columns stood as memory, side, auxiliary, main. With the memory's moved to the end, the
    // main line's goes from 4 to 3.
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("3"));
}

TEST_F(TTableColumnsTest, ACutLineKeepsItsColumnWhileTheCutDataIsOnTheClipboard)
{
    TypeColumn(*Main, 1, QStringLiteral("1"));
    TypeColumn(*Main, 2, QStringLiteral("2"));
    // Saved before the cut, because the line that holds the id leaves the tape.
    const QString cutId = IdOn(*Main, 2);
    Main->Focus().MoveToRow(RowOf(*Main, 2));
    ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("LineCut")));
    // The table learns of a pending cut from the clipboard's text, so the column outlives its line
    // for as long as that text stays there.
    EXPECT_TRUE(Doc->TableManager().ClipboardHoldsCutTableColumns());
    EXPECT_EQ(Doc->TableManager().GetCutColumnIds(), QStringList{cutId});
    int column = 0;
    EXPECT_TRUE(Table().FindColumnById(cutId, column)) << "kept for the paste";
    EXPECT_EQ(Kinds(), QStringLiteral("DD"));

    // Another text on the clipboard: the next deletion brings the table in
    // line and the column goes.
    Clip.SetText(QStringLiteral("other text"));
    EXPECT_FALSE(Doc->TableManager().ClipboardHoldsCutTableColumns());
    Main->Focus().MoveToRow(RowOf(*Main, 2));
    ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("DeleteLine")));
    EXPECT_FALSE(Table().FindColumnById(cutId, column));
    EXPECT_EQ(Kinds(), QStringLiteral("D"));
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("1"));
}

TEST_F(TTableColumnsTest, TheCutColumnIdsOfEveryKindOfRecord)
{
    struct TCase {
        const char *Name;
        QString Text;
        QStringList Ids;
    };
    // The first place takes the operation and the second the column id, so the cut, the copied and
    // the unlinked line differ in nothing else.
    const QString line = QStringLiteral("[Tape Line]\r\nSessionId=1\r\nOperation=%1\r\nEntry=+5\r\nLinkId=\r\n"
                                        "TableColId=%2\r\nTableColNum=1\r\nAnnot=\r\nSeriesType=\r\nTrigUnits=D\r\n");
    // Three entries cover the forms of the parameters: an id in first place, an id after a quoted
    // parameter that contains a blank, and a column number without an id, which adds nothing to
    // the list.
    const QString series = QStringLiteral("[Calc Series]\r\nSessionId=1\r\nOperation=cut\r\nLineCount=2\r\n"
                                          "Entry=+5\r\nCalcParams=TCID=%1,TCN=1\r\nEntry=+6\r\n"
                                          "CalcParams=\"STYP=x y\",TCID=%2\r\nEntry=+7\r\nCalcParams=TCN=3\r\n");
    const TCase cases[] = {
        {"a cut line", line.arg(QStringLiteral("cut"), IdOf(4)), {IdOf(4)}},
        {"a copied line", line.arg(QStringLiteral("copy"), IdOf(4)), {}},
        {"a cut line without a column", line.arg(QStringLiteral("cut"), QString()), {}},
        {"a cut series", series.arg(IdOf(5), IdOf(6)), {IdOf(5), IdOf(6)}},
        {"an embedded series", QString(series).replace(QStringLiteral("[Calc Series]"),
                                                       QStringLiteral("[Embedded Series]")).arg(IdOf(7), IdOf(8)),
         {IdOf(7), IdOf(8)}},
        {"another header", QString(series).replace(QStringLiteral("[Calc Series]"), QStringLiteral("[Other]"))
                               .arg(IdOf(5), IdOf(6)),
         {}},
        {"plain text", QStringLiteral("TableColId=123"), {}},
    };
    for (const TCase &c : cases) {
        Clip.SetText(c.Text);
        EXPECT_EQ(Doc->TableManager().GetCutColumnIds(), c.Ids) << c.Name;
        // Holding cut columns means the same as having at least one id: a cut line without a
        // column counts as no cut columns.
        EXPECT_EQ(Doc->TableManager().ClipboardHoldsCutTableColumns(), !c.Ids.isEmpty()) << c.Name;
    }
}

// Every way a tape or some of its lines go takes the columns that only
// they fed; the column of a main tape line stays, and the line shows where
// its column now stands.
TEST_F(TTableColumnsTest, AColumnGoesWithTheTapeOrTheLinesThatFedIt)
{
    // Two series closed by zero totals under a group or grand total.
    const auto totals = [this](TCalculator &tape, const char *insert) {
        // An assertion inside this lambda leaves only the lambda, not the case. The loop's own
        // check that the column was made stops a road whose preparation failed.
        Doc->SetCurrentTape(tape);
        Keys.Type(tape, QStringLiteral("12+7"), true);
        Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
        Keys.Type(tape, QStringLiteral("3+4"), true);
        Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
        ASSERT_TRUE(Doc->Commands().RunTapeCommand(QString::fromLatin1(insert)));
    };
    // The number of the first line whose code begins with the letter.
    const auto lineOfCode = [](const TCalculator &tape, QChar code) {
        // The comparison heeds case, which is what tells a group total's g from a grand total's G.
        // Zero is returned when no line has the code.
        for (int line = 1; line <= tape.Rows().LineCount(); ++line)
            if (tape.Rows().GetLineCode(RowOf(tape, line)).startsWith(code))
                return line;
        return 0;
    };
    const auto focusLine = [this](TCalculator &tape, int line) {
        Doc->SetCurrentTape(tape);
        tape.Focus().MoveToRow(RowOf(tape, line));
    };
    // One way of losing a column. Feed links a line of some tape to column 1, and Remove takes
    // that line or its tape away.
    struct TRoad {
        const char *Name;
        // Gives the tape a line, links it to column 1 and answers the tape.
        std::function<TCalculator &()> Feed;
        std::function<void(TCalculator &)> Remove;
    };
    // The return type is written out because a lambda would otherwise return the tape by value.
    // Aux is read through this at the time of the call, so it is the new document's tape on each
    // road.
    const auto aux = [this]() -> TCalculator & {
        Keys.Type(*Aux, QStringLiteral("100+50"), true);
        TypeColumn(*Aux, 4, QStringLiteral("1"));
        return *Aux;
    };
    const auto side = [this]() -> TCalculator & {
        Keys.Type(*Side, QStringLiteral("100+50"), true);
        TypeColumn(*Side, 4, QStringLiteral("1"));
        return *Side;
    };
    const auto memory = [this]() -> TCalculator & {
        Doc->SetCurrentTape(*Main);
        // Two main lines are added to the memory, with Main current and the row focused before
        // each, while just the first memory line is linked.
        for (const int line : {1, 2}) {
            Main->Focus().MoveToRow(RowOf(*Main, line));
            Doc->Side().MemPlusEntry();
        }
        TypeColumn(*Doc->MemoryTape(), 1, QStringLiteral("1"));
        return *Doc->MemoryTape();
    };
    // Builds a Remove function for a command word. Commands act on the focused line of the current
    // tape, so roads that depend on the line call focusLine first.
    const auto command = [this](const char *word) {
        return [this, word](TCalculator &) { ASSERT_TRUE(Doc->Commands().RunTapeCommand(QString::fromLatin1(word))); };
    };
    // The roads that capture by reference use the lambdas above, which live until the loop is
    // done. Lines of group and grand totals are looked up again when they are removed instead of
    // being written as numbers.
    const TRoad roads[] = {
        {"disabling the auxiliary tape", aux,
         [this](TCalculator &tape) { Doc->PageSet().DisableAuxTape(tape.TapeName()); }},
        {"disabling the memory", memory, [this](TCalculator &) { Doc->PageSet().EnableMemory(false); }},
        {"disabling the side tape", side, [this](TCalculator &) { Doc->PageSet().EnableSideTape(false); }},
        {"erasing the auxiliary tape", aux,
         [&](TCalculator &tape) {
             focusLine(tape, 1);
             command("EraseTape")(tape);
         }},
        {"deleting the side tape's total line", side,
         [&](TCalculator &tape) {
             focusLine(tape, 4);
             command("DeleteLine")(tape);
         }},
        {"deleting the auxiliary tape's series", aux,
         [&](TCalculator &tape) {
             focusLine(tape, 1);
             command("DeleteSeries")(tape);
         }},
        {"clearing the memory", memory, [this](TCalculator &) { Doc->Side().MemClear(); }},
        {"deleting the memory line", memory,
         [&](TCalculator &tape) {
             focusLine(tape, 1);
             Doc->Side().MemDeleteLine();
         }},
        {"deleting a group total",
         [&]() -> TCalculator & {
             totals(*Aux, "InsertGroupTotal");
             TypeColumn(*Aux, lineOfCode(*Aux, u'g'), QStringLiteral("1"));
             return *Aux;
         },
         [&](TCalculator &tape) {
             focusLine(tape, lineOfCode(tape, u'g'));
             command("DeleteGroupTotal")(tape);
         }},
        {"deleting a grand total",
         [&]() -> TCalculator & {
             totals(*Aux, "InsertGrandTotal");
             TypeColumn(*Aux, lineOfCode(*Aux, u'G'), QStringLiteral("1"));
             return *Aux;
         },
         [&](TCalculator &tape) {
             focusLine(tape, lineOfCode(tape, u'G'));
             command("DeleteGrandTotal")(tape);
         }},
    };
    for (const TRoad &road : roads) {
        SCOPED_TRACE(road.Name);
        // A new document as the fixture makes it.
        Doc.reset();
        // Running the whole set-up again also renews the tape pointers and enables a new table, so
        // no road sees the columns of the one before.
        SetUp();
        TCalculator &tape = road.Feed();
        ASSERT_EQ(Kinds(), QStringLiteral("D")) << "the tape's line feeds column 1";
        // Main is linked second so that its column stands behind the tape's. Removing column 1
        // must then shift it from 2 to 1, which proves the renumbering as well as the removal.
        TypeColumn(*Main, 2, QStringLiteral("2"));
        ASSERT_EQ(Kinds(), QStringLiteral("DD"));
        const QString kept = IdOn(*Main, 2);

        // The tape may be gone after this, so the checks below read only Main and the table.
        road.Remove(tape);
        EXPECT_EQ(Kinds().toStdString(), "D");
        EXPECT_EQ(Table().GetColumnId(1).toStdString(), kept.toStdString());
        EXPECT_EQ(NumberOf(*Main, 2).toStdString(), "1");
        EXPECT_EQ(CellOf(*Main, 2).toStdString(), "1");
    }
}

TEST_F(TTableColumnsTest, DisablingTheTableUnlinksEveryLineAndHidesTheTableColumns)
{
    Doc->Side().MemPlusEntry();
    Keys.Type(*Aux, QStringLiteral("5+"), true);
    TypeColumn(*Main, 1, QStringLiteral("1"));
    TypeColumn(*Doc->MemoryTape(), 1, QStringLiteral("2"));
    TypeColumn(*Aux, 1, QStringLiteral("3"));
    ASSERT_EQ(Kinds(), QStringLiteral("DDD"));

    Doc->Table().DisableTable(QStringLiteral("Table A"));
    // The tapes themselves remain and can still be read; what goes is each line's link and the
    // column that showed it.
    for (const TCalculator *tape : {Main, Doc->MemoryTape(), Aux}) {
        EXPECT_EQ(IdOn(*tape, 1), QString()) << tape->TapeName().toStdString();
        EXPECT_EQ(NumberOf(*tape, 1), QString()) << tape->TapeName().toStdString();
        EXPECT_FALSE(tape->Layout().IsTableColumnsShown()) << tape->TapeName().toStdString();
    }
}

TEST_F(TTableColumnsTest, TheDocumentsTableAnswersFollowTheColumnsData)
{
    TypeColumn(*Main, 1, QStringLiteral("1"));
    Doc->SetCurrentTape(*Main);
    Main->Focus().MoveToRow(RowOf(*Main, 1));
    EXPECT_FALSE(Doc->States().ATableColHasCurrTapeData()) << "the column is empty";
    EXPECT_FALSE(Doc->States().ATableColHasCurrTapeLineData());
    Doc->Table().CopyToTable();
    EXPECT_TRUE(Doc->States().ATableColHasCurrTapeData());
    EXPECT_TRUE(Doc->States().ATableColHasCurrSeriesData());
    EXPECT_TRUE(Doc->States().ATableColHasCurrTapeLineData());
    EXPECT_FALSE(Doc->States().ATableColHasMemoryData());
    Main->Focus().MoveToRow(RowOf(*Main, 2));
    EXPECT_FALSE(Doc->States().ATableColHasCurrTapeLineData()) << "line 2 feeds no column";

    TMedFileMgr_DisablingTapeState state;
    Doc->States().GetDisablingTapeState(QStringLiteral("Tape"), state);
    EXPECT_TRUE(state.TableColumnHoldsData);

    TMedFileMgr_EditTableMenuDecisionInfo edit;
    Doc->States().GetEditTableMenuDecisionInfo(edit);
    EXPECT_TRUE(edit.CanCopyAsData);
    EXPECT_TRUE(edit.ColumnIsData);
    TMedFileMgr_ConfigTableMenuDecisionInfo config;
    Doc->States().GetConfigTableMenuDecisionInfo(config);
    EXPECT_FALSE(config.TableUndefined);
    EXPECT_TRUE(config.ColumnMayHaveTotal);
    TFileStateVariables file;
    Doc->States().GetCurrentFileState(file);
    EXPECT_EQ(file.TableNames, QStringList{QStringLiteral("Table A")});
    EXPECT_EQ(file.TableIds, QStringLiteral("a"));
    EXPECT_TRUE(file.DataColumn);

    // The heading is edited on the line that feeds the column.
    Doc->PageSet().EnableAnnots(true);
    Main->Focus().MoveToRow(RowOf(*Main, 3));
    TableGrid().SetCol(1);
    Doc->Table().EditTableColHeading();
    EXPECT_EQ(Main->FocusRow(), RowOf(*Main, 1));
    EXPECT_TRUE(Main->Focus().IsAnnotationCellFocused());
}

} // namespace
