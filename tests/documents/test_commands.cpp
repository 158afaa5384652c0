// The document's commands on its tapes: tape commands by word on the
// current tape, the column and separator commands over every tape, the
// rounding method, going to a line, and the edits of the focused cell
// through the clipboard.
#include "DocumentFixture.h"

#include "qvAuxMgr.h"
#include "qvLnkMgr.h"
#include "qvMemObj.h"
#include "qvTblMgr.h"

namespace {

// Runs the document's commands on the tapes the base fixture opens and checks lines, focus,
// clipboard and the reports sent to the open-documents manager. Tape commands act on the current
// tape, so a test first shows a page or moves the focus, then runs the command by its word and
// reads the lines back. Column, separator and rounding commands go over the document's tapes
// instead. Refusals are seen through the last beep message and the beep count, which the
// table-driven tests clear before each case.
class TCommands : public TEveryTapeTest {
protected:
    void SetUp() override
    {
        // Recording starts before the base set-up, so reports sent during it are kept as well.
        // That is why the tests look at the latest report with back() and not at the number of
        // them.
        Manager.Record({QStringLiteral("FileMgr_ShowAnnotationsState"), QStringLiteral("FileMgr_ShowLinksState"),
                        QStringLiteral("FileMgr_ShowLineNumbersState"), QStringLiteral("FileMgr_ShowTapeLineNum"),
                        QStringLiteral("FileMgr_ShowThousandSeparatorState")});
        TEveryTapeTest::SetUp();
    }
};

TEST_F(TCommands, TapeCommandsActOnTheCurrentTape)
{
    Keys.Type(*Main, QStringLiteral("12+7"), true);
    Doc->PageSet().ShowTapePage(Aux);
    Keys.Type(*Aux, QStringLiteral("5+6"), true);
    // Kept to show that the commands run on the auxiliary tape leave the main tape alone.
    const auto main = Lines(*Main);
    Aux->Focus().MoveToLineNumber(1);
    EXPECT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("DeleteLine")));
    // Of 5+6 only the 6 is left, and the total has been worked out again from 11.00 to 6.00.
    EXPECT_EQ(Lines(*Aux), (std::vector<std::string>{" |+6.00", "=|==========", "T|6.00", " |"}));
    EXPECT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("EraseTape")));
    // An erased tape is not without lines: one blank line stays to type on.
    EXPECT_EQ(Lines(*Aux), (std::vector<std::string>{" |"}));
    EXPECT_EQ(Lines(*Main), main);
    // An unknown word is answered with false.
    EXPECT_FALSE(Doc->Commands().RunTapeCommand(QStringLiteral("NoSuchCommand")));
    // Neither deleting a line nor erasing the tape has touched what the clipboard held.
    EXPECT_EQ(Clip.Text(), QStringLiteral("user text"));

    // The copies write the document's clipboard id.
    Doc->PageSet().ShowTapePage(Main);
    Main->Focus().MoveToLineNumber(1);
    EXPECT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("LineCopy")));
    EXPECT_TRUE(Clip.Text()->contains(QStringLiteral("SessionId=") + Doc->LinkManager().GetCurrentSessionId()));
}

TEST_F(TCommands, ColumnCommandsReachEveryTapeAndReportTheMainTape)
{
    Doc->PageSet().EnableAnnots(true);
    for (const TCalculator *tape : Doc->Tapes())
        EXPECT_TRUE(tape->Layout().IsAnnotationsShown()) << tape->TapeName().toStdString();
    // The report carries the state as text, "true" or "false".
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowAnnotationsState")).back(), QStringLiteral("true"));
    EXPECT_FALSE(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineNum")).empty());

    // Links with neither line numbers nor links shown bring line numbers.
    Doc->PageSet().ShowLineNums(false);
    // This call asks for links alone, yet it has two effects: the loop below finds the line
    // numbers back on every tape as well.
    Doc->PageSet().ShowLinks(true);
    for (const TCalculator *tape : Doc->Tapes()) {
        EXPECT_TRUE(tape->Layout().IsLinksShown()) << tape->TapeName().toStdString();
        EXPECT_TRUE(tape->Layout().IsLineNumbersShown()) << tape->TapeName().toStdString();
    }
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowLinksState")).back(), QStringLiteral("true"));

    Doc->Commands().SetThousandSeparators(false);
    for (const TCalculator *tape : Doc->Tapes())
        EXPECT_FALSE(tape->TapeSettings().IsThousandSeparatorsShown()) << tape->TapeName().toStdString();
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowThousandSeparatorState")).back(), QStringLiteral("false"));
}

TEST_F(TCommands, TheRoundingMethod)
{
    Keys.Type(*Main, QStringLiteral("12+7"), true);
    // Typing has marked the document modified. Without clearing that, the next check could not
    // tell whether setting the same method changes anything.
    Doc->ClearModified();
    const int method = Doc->RoundingMethod();
    Doc->Commands().SetRoundingMethod(method);
    EXPECT_FALSE(Doc->IsModified()) << "the method in force changes nothing";

    // The two methods are 0 and 1, so 1 - method is always the other one.
    Doc->Commands().SetRoundingMethod(1 - method);
    EXPECT_EQ(Doc->RoundingMethod(), 1 - method);
    for (const TCalculator *tape : Doc->Tapes())
        EXPECT_EQ(tape->TapeSettings().GetRoundingMethod(), 1 - method) << tape->TapeName().toStdString();
    // The table manager knows the method by a word. Starting from 0 the method in force is now 1,
    // which is "even"; starting from 1 it is now 0, which is "up".
    EXPECT_EQ(Doc->TableManager().RoundingMethod(), method == 0 ? QStringLiteral("even") : QStringLiteral("up"));
    EXPECT_TRUE(Doc->IsModified());
}

// --- Go to line --------------------------------------------------------------------------------

TEST_F(TCommands, GoToTapeLine)
{
    for (int i = 1; i <= 14; ++i)
        Keys.Type(*Main, QString::number(i) + u'+');
    Keys.Type(*Main, QString(), true);
    for (int i = 1; i <= 5; ++i)
        Doc->MemoryCalculator()->MemoryPlus(QString::number(i), 2, u'D', QStringLiteral("DE"), QString(), QString());
    TCalculator &memory = *Doc->MemoryTape();
    // The line counts are the limits that numbers beyond the end are brought back to.
    const int mainLast = Main->Rows().LineCount();
    const int memoryLast = memory.Rows().LineCount();
    struct TCase {
        const char *text;
        const TCalculator *tape; // nullptr: nothing moves
        int line;
        const char *message;
    };
    const TCase cases[] = {
        {"12", Main, 12, ""},
        {"", nullptr, 0, ""},
        {"T", nullptr, 0, "Invalid line number."},
        {"x12", nullptr, 0, "Invalid tape id."},
        {"m3", &memory, 3, ""},
        {"T5", Main, 5, ""},
        {"M3", &memory, 3, ""},
        {"t99999999999999999999", Main, mainLast, ""},
        {"99999999999999999999", Main, mainLast, ""},
        {"m99999999999", &memory, memoryLast, ""},
        {"t0", Main, 1, ""},
        {"0", Main, 1, ""},
        {"\xEF\xBC\x91\xEF\xBC\x92", nullptr, 0, "Invalid line number."},
        {"\xC3\xA4" "3", nullptr, 0, "Invalid line number."},
        {"3m", nullptr, 0, "Invalid line number."},
        {"t+3", nullptr, 0, "Invalid line number."},
        {"t12", Main, 12, ""},
    };
    for (const TCase &c : cases) {
        // Tape and line are noted before the command, so that a refused text can be shown to have
        // moved neither.
        const TCalculator *current = &Doc->CurrentTape();
        const int line = current->CurrentLineNumber();
        ClearMessage();
        Doc->Commands().GoToTapeLine(QString::fromUtf8(c.text));
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), c.message) << c.text;
        // One beep goes with each message. The empty text is the quiet case: nothing moves and
        // nothing is said.
        EXPECT_EQ(Keys.Beeps, *c.message ? 1 : 0) << c.text;
        if (!c.tape) {
            EXPECT_EQ(&Doc->CurrentTape(), current) << c.text;
            EXPECT_EQ(current->CurrentLineNumber(), line) << c.text;
        } else {
            EXPECT_EQ(&Doc->CurrentTape(), c.tape) << c.text;
            EXPECT_EQ(c.tape->CurrentLineNumber(), c.line) << c.text;
        }
    }
    // The line box of the memory page takes any number as well.
    Doc->Commands().MoveCurrentTapeToLineNum(std::numeric_limits<int>::max());
    EXPECT_EQ(Doc->CurrentTape().CurrentLineNumber(), Doc->CurrentTape().Rows().LineCount());
    Doc->Commands().MoveCurrentTapeToLineNum(std::numeric_limits<int>::min());
    EXPECT_EQ(Doc->CurrentTape().CurrentLineNumber(), 1);
}

// --- Edits of the focused cell ------------------------------------------------------------------

TEST_F(TCommands, PastingIntoACellLeavesTheClipboardAsItWas)
{
    // The annotation column has to be shown before the cases below can put the focus in it.
    Doc->PageSet().EnableAnnots(true);
    struct TCase {
        const char *clip;
        bool annotation;
        const char *want; // nullptr: refused
    };
    // In an annotation a line break, whether CR LF, LF or CR, becomes two spaces, and a tab or
    // other control character one. Two CR LF pairs between x and y thus give four spaces. In the
    // entry column a number is taken and letters are refused.
    const TCase cases[] = {
        {"first\r\nsecond", true, "first  second"},
        {"first\nsecond", true, "first  second"},
        {"first\rsecond", true, "first  second"},
        {"a\tb", true, "a b"},
        {"x\r\n\r\ny\x01", true, "x    y "},
        {"12.5", false, "12.5"},
        {"abc\n", false, nullptr},
    };
    for (const TCase &c : cases) {
        // Entry and annotation are both emptied, because the cases share one line and a refused
        // paste is recognised by a cell that is still empty.
        Main->ClearEntry();
        Main->EditCommands().SetFocusAnnotation(QString());
        if (c.annotation)
            Main->Focus().FocusColumnOfKind(TTapeColumn::Annotations);
        else
            Main->Focus().FocusColumnOfKind(TTapeColumn::Entries);
        Main->Grid().ShowEditor();
        const int column = Main->Grid().Col();
        Clip.SetText(QString::fromUtf8(c.clip));
        ClearMessage();
        Doc->Commands().SelPaste();
        // The cleaned text goes to the cell only; the clipboard must still hold the original line
        // breaks and control characters.
        EXPECT_EQ(Clip.Text(), QString::fromUtf8(c.clip)) << c.clip;
        const QString cell = Main->Grid().Cells(column, Main->FocusRow());
        if (c.want) {
            EXPECT_EQ(cell, QString::fromUtf8(c.want)) << c.clip;
            EXPECT_EQ(Keys.Beeps, 0) << c.clip;
        } else {
            // A refused paste beeps once but leaves no message text.
            EXPECT_EQ(cell, QString()) << c.clip;
            EXPECT_EQ(Keys.Beeps, 1) << c.clip;
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString()) << c.clip;
        }
    }
    Main->ClearEntry();
    Main->Focus().FocusColumnOfKind(TTapeColumn::Entries);
}

TEST_F(TCommands, CopyAndCutOfTheSelection)
{
    Main->Focus().FocusColumnOfKind(TTapeColumn::Entries);
    // Typed without completing the line, so the text is still in the cell editor, where a
    // selection can be made.
    Keys.Type(*Main, QStringLiteral("123"));
    TExtInplaceEdit *editor = Main->Grid().InplaceEditor();
    ASSERT_NE(editor, nullptr);
    // Selection starts count from 0, so start 1 and length 2 in "123" select "23".
    editor->SetSelStart(1);
    editor->SetSelLength(2);
    Doc->Commands().SelCopy();
    EXPECT_EQ(Clip.Text(), QStringLiteral("23"));
    editor->SetSelStart(0);
    editor->SetSelLength(1);
    Doc->Commands().SelCut();
    EXPECT_EQ(Clip.Text(), QStringLiteral("1"));
    // Cutting the first character takes it out of the editor as well; the copy before it left the
    // text whole.
    EXPECT_EQ(editor->Text(), QStringLiteral("23"));
    Main->ClearEntry();
}

} // namespace

// --- Insert Line and Esc ------------------------------------------------------------------------

TEST_F(TCommands, EscTakesAnUncompletedInsertedLineAway)
{
    // A line inserted below a total and never completed would leave a
    // made-up zero entry that turns the total into a subtotal.
    struct TCase {
        const char *where;
        int line; // 0: the last line
        const char *typed;
    };
    // Each place is tried with nothing typed, with letters and with a digit. None of the lines is
    // completed, so all must vanish on Esc.
    const TCase cases[] = {
        {"below a total", 0, ""},
        {"below a total", 0, "sertrpta"},
        {"below a total", 0, "5"},
        {"inside the series", 2, ""},
        {"inside the series", 2, "abc"},
        {"inside the series", 2, "9"},
    };
    Keys.Type(*Main, QStringLiteral("1+2+3"), true);
    // Taken once for all cases. They share the tape, so each one also depends on the Esc of the
    // case before having restored it exactly.
    const auto before = Lines(*Main);
    for (const TCase &c : cases) {
        const std::string what = std::string(c.where) + " typed \"" + c.typed + '"';
        if (c.line > 0)
            Main->Focus().MoveToLineNumber(c.line);
        else
            Main->Focus().MoveToLastLine();
        const int focus = Main->FocusRow();
        ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("InsertLine"))) << what;
        // Shows that a line was really inserted; otherwise the comparison after Esc would pass
        // without testing anything.
        ASSERT_EQ(Lines(*Main).size(), before.size() + 1) << what;
        Keys.Type(*Main, QString::fromLatin1(c.typed));
        // A full recalculation meanwhile counts the line in.
        Doc->Commands().SetRoundingMethod(1 - Doc->RoundingMethod());
        // Esc must remove the line even though the change of rounding has just made the tape count
        // it in. The entries are whole numbers, so the other rounding method does not alter the
        // lines compared next.
        Main->Grid().HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
        EXPECT_EQ(Lines(*Main), before) << what;
        EXPECT_EQ(Main->FocusRow(), focus) << what;
        // Equal lines are not enough: a recalculation afterwards must find nothing to rewrite
        // either.
        ExpectRecalculationKeepsTapes(*Doc, what);
    }
}

TEST_F(TCommands, EscTakesAnUncompletedInsertedLineAwayInsideAnEmbeddedSeries)
{
    // Esc there put back a made-up zero entry ("0" in floating decimals,
    // which a recalculation rewrote as "+0").
    struct TTape {
        const char *name;
        bool addingMachine;
        const char *inside;
    };
    // The closing "=" completes the first series. The other two are left open, so there the line
    // is inserted into a series still being typed.
    const TTape tapes[] = {
        {"a completed embedded series", false, "1+2+3="},
        {"an embedded series being typed", false, "1+2+"},
        {"an adding machine's embedded series being typed", true, "1+2+"},
    };
    const char *const typedTexts[] = {"", "s", "9"};
    for (const TTape &tape : tapes)
        for (const int places : {2, 99})
            for (const char *typed : typedTexts) {
                const std::string what = std::string(tape.name) + ", " + std::to_string(places) + " places, typed \""
                                         + typed + '"';
                // Each of the 18 combinations opens the tapes anew, because decimal places and
                // data entry option would otherwise carry over to the next.
                OpenEveryTape();
                Main->SetDecimalPlaces(places);
                if (tape.addingMachine)
                    Doc->Commands().SetCurrentTapeDataEntryOption(5);
                Keys.Type(*Main, QStringLiteral("5+"));
                ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("InsertNewEmbeddedSeries"))) << what;
                Keys.Type(*Main, QString::fromLatin1(tape.inside));
                Main->Focus().MoveToLineNumber(3);
                const auto before = Lines(*Main);
                const int focus = Main->FocusRow();
                ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("InsertLine"))) << what;
                ASSERT_EQ(Lines(*Main).size(), before.size() + 1) << what;
                Keys.Type(*Main, QString::fromLatin1(typed));
                Main->Grid().HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
                EXPECT_EQ(Lines(*Main), before) << what;
                EXPECT_EQ(Main->FocusRow(), focus) << what;
                ExpectRecalculationKeepsTapes(*Doc, what);
            }
}
