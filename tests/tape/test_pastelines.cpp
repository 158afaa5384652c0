// Pasting numbers from other programs as a new series, and pasting a line
// record into the focus line, within a tape and between two tapes.
#include "KeyedTapeFixture.h"
#include "QtLocaleScope.h"

#include <gtest/gtest.h>

namespace {

// Pastes clipboard text into a calculator tape and checks the resulting lines, totals, message and
// beeps. Number pastes go through PasteData, which builds a new series before the focus series.
// Line pastes go through PasteTapeLine, which reads a record made by CopyLine or
// WriteTapeLineRecord and puts one entry at the focus line. A typical test builds or types a tape,
// focuses a row, fills the driver's clipboard, pastes, and compares the lines as "code|entry"
// strings. Refusals must leave the tape as it was, and many successes are recalculated to show
// that the paste left nothing stale. Beep counts and the last message outlive one paste, so the
// loops that check them reset them first.
const QString Rule = QStringLiteral("==========");
// Sixteen digits, used as the id inside link commands and as a tape id. A record's session id must
// have sixteen digits too, as the damaged records further down show.
const QString Id = QStringLiteral("1111111111111111");

// A function whose arguments read, as a real function's do.
class TReadingFunction : public TTestFunction {
public:
    using TTestFunction::TTestFunction;
    // Accepts whatever text it is given, and clears the message and error position so that nothing
    // from an earlier check is taken for an error of this one.
    bool ValidateArgumentText(const QString &, const TFunctionParams *, QString &msg, int &errorPos) const override
    {
        msg.clear();
        errorPos = 0;
        return true;
    }
};

// Fixture for the paste tests: adds readable functions, a standard typed series and a short way to
// fill the driver's clipboard to what the clipboard fixture already offers.
class PasteTest : public ClipboardTapeTest {
protected:
    // A function the tape reads in an entry.
    void AddReading(const QString &name, const TTestFunction::TShape &shape)
    {
        // The raw pointer has to be taken before the move, because the unique_ptr is null
        // afterwards. Master receives the function itself and Typed just a pointer to it, so the
        // function must live in Master for as long as Typed is used.
        auto function = std::make_unique<TReadingFunction>(name, shape);
        TFunctionBase *raw = function.get();
        Master.AddFunction(name, std::move(function));
        Typed.AddFunction(name, raw);
    }
    // Leaves five rows that the tests address by number: 1 and 2 are the entries, 3 the rule line,
    // 4 the total and 5 the blank line that waits for the next entry.
    void TypeSeries()
    {
        Start();
        Keys("12+7\r");
        // A failed ASSERT in a helper returns from the helper and not from the test that called
        // it, so the test body would still run on.
        ASSERT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", "=|==========", "T|19.00", " |"}));
    }
    // Replaces the text on the driver's clipboard, so the fixture tests need not touch the system
    // clipboard.
    void Clipboard(const QString &text) { Driver.Clipboard.SetText(text); }
};

// A second tape of another document, sharing the function list.
class TSecondTape {
public:
    // Builds a tape with one blank line, ready to receive a paste. The function list is held by
    // reference in the mediator's handler, so it must outlive this object.
    explicit TSecondTape(TEntryFunctionList &typed)
    {
        // Answers the request for the function lists with the shared list, so that both tapes know
        // the same functions.
        Tape.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [&typed](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &typed; });
        // Replaces the calculator with one that is bound to this tape's own grid and mediator,
        // where the handler above is registered.
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
        Tape.Build({{" "}});
        Tape->SelectCurrentSeries(1);
        Tape.Grid.SetOptions(Tape.Grid.Options() | goEditing | goAlwaysShowEditor);
        // The guard lives until the constructor ends, so the move to the entry cell below it runs
        // while the grid's cell selection handler is detached.
        TZor_DetachSelectCell detach(Tape.Grid);
        Tape.Grid.SetCurrent(Tape->Layout().EntriesColumn(), 1);
    }
    // Gives each row from 1 to the last as "code|entry", the same form the fixture's own Lines
    // has, so that both tapes can be compared with the same kind of literals. Row 0 is left out.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int r = 1; r <= Tape.Calc->Rows().LastRow(); ++r)
            lines.push_back(
                (Tape.Calc->Rows().GetLineCode(r) + u'|' + Tape.Calc->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    TTestTape Tape;
};

} // namespace

// --- Numbers -------------------------------------------------------------------------

TEST_F(PasteTest, TabSeparatedCellsBecomeASeriesWithNonNumbersAsZero)
{
    // The item "abc" still takes up a line, as +0.00, and causes one message and one beep. 12.50
    // sets two decimals for the whole series, so 7 is written +7.00 and the total is 19.50.
    Start();
    Clipboard(QStringLiteral("12.50\t7\tabc"));
    ASSERT_TRUE(Tape->PasteData());
    EXPECT_EQ(Lines(), (TLines{" |+12.50", " |+7.00", " |+0.00", "=|==========", "T|19.50", "Z|0.00", " |"}));
    EXPECT_EQ(Message(), "Found 1 non-numeric data item(s) during paste operation.  Substituted zero.");
    EXPECT_EQ(Driver.Beeps, 1);
    ExpectSeriesRecalculationAgrees();
}

TEST_F(PasteTest, PastedNumbersAreCleanedAndSetTheDecimals)
{
    struct TCase {
        const char *name;
        QString clip;
        TLines lines;
    };
    // The item with the most decimals sets them for the series: 1.5, 2 and 3 become +1.5, +2.0 and
    // +3.0. A first line of words is dropped without a substituted zero, parentheses or a trailing
    // minus make a number negative (1,234.50 - 12.00 - 5.00 = 1,217.50), and an empty cell before
    // the 3 makes no line.
    const std::vector<TCase> cases = {
        {"headers dropped", "Total\tAmount\r\n5\t3\r\n",
         {" |+5", " |+3", "=|==========", "T|8", "Z|0", " |"}},
        {"currency and accounting", "$1,234.50\r\n(12.00)\r\n5-",
         {" |+1,234.50", " |-12.00", " |-5.00", "=|==========", "T|1,217.50", "Z|0.00", " |"}},
        {"cells of two lines", "1.5\t2\r\n\t3\r\n",
         {" |+1.5", " |+2.0", " |+3.0", "=|==========", "T|6.5", "Z|0.0", " |"}},
        {"a fraction: six places", "1/2\r\n1",
         {" |+ 1/2", " |+1.000000", "=|==========", "T|1.500000", "Z|0.000000", " |"}},
    };
    for (const TCase &c : cases) {
        Start();
        Clipboard(c.clip);
        // The driver counts beeps across the loop, so each case starts again from zero. None of
        // these clips may beep, not even the one whose header words are dropped.
        Driver.Beeps = 0;
        EXPECT_TRUE(Tape->PasteData()) << c.name << ": " << Message();
        EXPECT_EQ(Lines(), c.lines) << c.name;
        EXPECT_EQ(Driver.Beeps, 0) << c.name;
        ExpectRecalculationAgrees();
    }
}

// White space around a pasted item is no part of it: a spreadsheet column
// often comes with a tab left at each line's end. A tab separates cells
// only when the first line holds one.
TEST_F(PasteTest, WhiteSpaceAroundPastedItemsIsNoText)
{
    struct TCase {
        const char *name;
        QString clip;
        TLines lines;
        std::string message;
    };
    // Shared by the layouts that must read as the same three items. One decimal comes from 45.5,
    // and the total is 100.0 + 45.5 + 7.0 = 152.5.
    const TLines numbers = {" |+100.0", " |+45.5", " |+7.0", "=|==========", "T|152.5", "Z|0.0", " |"};
    const std::string oneZero = "Found 1 non-numeric data item(s) during paste operation.  Substituted zero.";
    // In the last case the first line is "100" with no tab, so "45\t2" on the second line is one
    // item. It is no number and becomes +0, which gives 100 + 0 + 7 = 107 and one message. In
    // "100\t45.5\r\n7" the tab is in the first line, so it separates two cells.
    const std::vector<TCase> cases = {
        {"a tab after a number, CR LF", "100\r\n45.5\t\r\n7", numbers, ""},
        {"a tab after a number, LF", "100\n45.5\t\n7\n", numbers, ""},
        {"a tab after the last number", "100\r\n45.5\r\n7\t", numbers, ""},
        {"a tab before a number", "100\r\n\t45.5\r\n7", numbers, ""},
        {"blanks and tabs around a number", "100\r\n \t45.5 \t \r\n7", numbers, ""},
        {"blank lines and a line of a tab", "100\r\n\r\n45.5\t\r\n\t\r\n7\r\n\r\n", numbers, ""},
        {"cells: the first line ends with a tab", "100\t\r\n45.5\t\r\n7\t", numbers, ""},
        {"cells: tabs between numbers", "100\t45.5\r\n7", numbers, ""},
        {"a tab between numbers of a later line", "100\r\n45\t2\r\n7",
         {" |+100", " |+0", " |+7", "=|==========", "T|107", "Z|0", " |"}, oneZero},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Clipboard(c.clip);
        Driver.Beeps = 0;
        // A paste without a complaint sets no message, so the text of an earlier case would still
        // be there and the comparison with an empty message would fail.
        qvMsgSto::SetLastBeepMessage(QString());
        EXPECT_TRUE(Tape->PasteData()) << Message();
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Message(), c.message);
        // The substituted zero is reported by one beep however the clip is laid out; a clip that
        // reads cleanly gives none.
        EXPECT_EQ(Driver.Beeps, c.message.empty() ? 0 : 1);
        ExpectRecalculationAgrees();
    }
}

// Entries copied with Copy Series Entries As Data paste back with Paste
// Data As New Series as the same numbers under the separators Qt gives each
// locale. Under the "_" leader the copy writes the leader as a blank, for
// other programs, which the paste read as grouping: 3_1/4 came back 31/4.
TEST_F(PasteTest, EntriesCopiedAsDataPasteBackWithTheirValues)
{
    // "~" stands for the fraction leader, "." for the decimal separator and
    // "," for the thousands separator of the locale. The tape rounds each
    // entry to its two places (1,234~5/8 counts 1,234.63); the pasted
    // series has six, as a pasted fraction gives it.
    const QString typed = QStringLiteral("3~1/4+1234~5/8-2~3/4+1234567~1/2-~3/4+~1/8+1234567.25\r");
    // These six lines read the same in the typed and in the pasted series, because fractions are
    // shown as entered. The last entry is kept apart below, as its decimals differ between the
    // two.
    const TLines entries = {" |+3~1/4", " |+1,234~5/8", " |-2~3/4", " |+1,234,567~1/2", " |-~3/4", " |+~1/8"};
    // With each entry rounded to two places the sum is 3.25 + 1234.63 - 2.75 + 1234567.50 - 0.75 +
    // 0.13 + 1234567.25 = 2470369.26.
    const TLines series = {" |+1,234,567.25", "=|==========", "T|2,470,369.26", " |"};
    // With six places 5/8 counts 0.625 and 1/8 counts 0.125, so the same entries add up to
    // 2470369.25. The difference of 0.01 from the typed total is therefore rounding and not a
    // value lost in the copy.
    const TLines pasted = {" |+1,234,567.250000", "=|==========", "T|2,470,369.250000", "Z|0.000000"};
    // The copy drops a plus sign and keeps a minus. The blank for the leader stays even when there
    // is no whole number before it, as in "- 3/4" and " 1/8".
    const QStringList copied = {"3 1/4", "1,234 5/8", "-2 3/4", "1,234,567 1/2", "- 3/4", " 1/8", "1,234,567.25"};
    for (const char *locale : {"en_US", "de_DE", "fr_FR", "de_CH", "sv_SE"}) {
        SCOPED_TRACE(locale);
        // Sets the locale for one pass of the loop; the expected texts below have to be made while
        // it is in force, because they read its separators.
        TScopedQtLocale separators(locale);
        const auto inLocale = [](QString text) {
            // Each character is mapped once, in a single pass. Replacing "." and then "," over the
            // whole text would go wrong where a locale swaps the two, since the first result would
            // be replaced again.
            for (QChar &c : text)
                c = c == u'~' ? qvGloCon::FractionLeaderChar()
                    : c == u'.' ? LocaleInfo::Locale().DecimalSeparator
                    : c == u',' ? LocaleInfo::Locale().ThousandSeparator
                                : c;
            return text;
        };
        const auto linesInLocale = [&inLocale](const TLines &lines) {
            TLines out;
            for (const std::string &line : lines)
                out.push_back(inLocale(QString::fromStdString(line)).toStdString());
            return out;
        };
        Start();
        // Has to be set before the keys are typed, as the expected lines show 1234 with its
        // thousands separator.
        Tape.Calc->Settings().ThousandSeparators = true;
        Keys(inLocale(typed));
        const TLines typedLines = linesInLocale(AfterNewSeries(entries, series));
        ASSERT_EQ(Lines(), typedLines);
        // Row 1 lies in the typed series, so this makes it both the series that is copied and the
        // one the paste goes in front of.
        FocusRow(1);
        ASSERT_TRUE(Tape->CopySeriesEntriesAsData());
        QStringList copiedInLocale;
        for (const QString &line : copied)
            copiedInLocale << inLocale(line);
        EXPECT_EQ(Clip(), copiedInLocale);
        ASSERT_TRUE(Tape->PasteData()) << Message();
        EXPECT_EQ(Message(), "");
        // The pasted series comes first and closes with its own zero total line; the typed series
        // follows with its text and its rounded total untouched.
        EXPECT_EQ(Lines(), AfterNewSeries(linesInLocale(AfterNewSeries(entries, pasted)), typedLines));
        ExpectRecalculationAgrees();
    }
}

TEST_F(PasteTest, ANewSeriesGoesBeforeTheFocusSeries)
{
    // The focus is on the second entry, yet the pasted series goes before the whole series and
    // does not split it. The two keep their own decimals: none for 4 and 6, two for the typed
    // entries.
    TypeSeries();
    FocusRow(2);
    Clipboard(QStringLiteral("4\r\n6"));
    ASSERT_TRUE(Tape->PasteData());
    EXPECT_EQ(Lines(), (TLines{" |+4", " |+6", "=|==========", "T|10", "Z|0", " |+12.00", " |+7.00",
                                "=|==========", "T|19.00", " |"}));
}

// The focus goes to the pasted series: a changed entry on the line it
// leaves is completed first; an entry the series cannot take leaves the
// tape as typed.
TEST_F(PasteTest, ThePasteCompletesTheChangedLineFirst)
{
    struct TCase {
        const char *name;
        // Holds the row, whether a line is inserted there first, and the text to type.
        TLineChange change;
        bool pasted;
        TLines lines;
        std::string message;
    };
    const TLines pasted = {" |+4", " |+6", "=|==========", "T|10", "Z|0"};
    // The completed change must already count in the old series' total: 20 + 7 = 27, 12 + 30 = 42
    // and 12 + 3 + 7 = 22. For "/0" the typed text stays on its line and the total stays 19.00,
    // because the entry was not taken and so no paste follows.
    const TCase cases[] = {
        {"the series' first line", {1, false, "20"}, true,
         AfterNewSeries(pasted, {" |+20.00", " |+7.00", "=|==========", "T|27.00", " |"}), ""},
        {"a later line", {2, false, "30"}, true,
         AfterNewSeries(pasted, {" |+12.00", " |+30.00", "=|==========", "T|42.00", " |"}), ""},
        {"an inserted line", {2, true, "3"}, true,
         AfterNewSeries(pasted, {" |+12.00", " |+3.00", " |+7.00", "=|==========", "T|22.00", " |"}), ""},
        {"an entry the series cannot take", {2, false, "/0"}, false,
         {" |+12.00", " |\u00F70", "=|==========", "T|19.00", " |"}, "Cannot divide by zero."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TypeSeries();
        Driver.Beeps = 0;
        // Leaves the entry typed but not completed, so that completing it is up to the paste.
        TypeChange(c.change);
        Clipboard(QStringLiteral("4\r\n6"));
        EXPECT_EQ(Tape->PasteData(), c.pasted);
        EXPECT_EQ(Lines(), c.lines);
        if (c.pasted) {
            EXPECT_EQ(Driver.Beeps, 0);
            ExpectRecalculationAgrees();
        } else {
            EXPECT_EQ(Message(), c.message);
            // The refused entry must still count as changed; otherwise the user could leave the
            // line as if it had been accepted.
            EXPECT_TRUE(Standard().IsFocusedEntryChanged());
        }
    }
}

// A blank line opened at the start of a series holds the focus until it
// gets a number or is deleted: the commands that take the focus to a new
// series before it refuse, and the tape stays as it is. (A number or
// series paste finds the focus series invalid first.)
TEST_F(PasteTest, ABlankOpenedLineHoldsTheFocusAgainstANewSeries)
{
    struct TCase {
        const char *name;
        std::function<bool()> copy;
        std::function<bool()> command;
    };
    // Both commands run with a copied tape on the clipboard, so a refusal cannot come from an
    // empty clipboard.
    const std::vector<TCase> cases = {
        {"insert new series", [this] { return Tape->CopyTape(Id); }, [this] { return Tape->InsertNewSeries(); }},
        {"paste a tape", [this] { return Tape->CopyTape(Id); }, [this] { return Tape->PasteTape(Id); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TypeSeries();
        ASSERT_TRUE(c.copy());
        // Read before the insertion. The new blank line takes this row number and pushes the old
        // last line down by one, so the focus must still be on the same number afterwards.
        const int last = Tape->Rows().LastRow();
        Driver.Focus(Tape->Layout().EntriesColumn(), last, 0, true);
        ASSERT_TRUE(Tape->InsertLine());
        ASSERT_EQ(Focus(), last);
        // Taken after the blank line was opened: the refused command must keep that line too and
        // not tidy it away.
        const TLines before = Lines();
        Driver.Beeps = 0;
        EXPECT_FALSE(c.command());
        EXPECT_EQ(Message(), "Cannot move to a different line when the entry with the focus highlight is empty.  "
                             "You can either delete the line or enter a number.");
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Focus(), last);
    }
}

// A paste that changes nothing says why.
TEST_F(PasteTest, NumberPasteRefusals)
{
    struct TCase {
        const char *name;
        // Building is deferred to the loop, because each case needs its own tape at the moment it
        // runs and not when the table is filled.
        std::function<void()> build;
        int focus;
        QString clip;
        std::string message;
    };
    // The line record is refused although it contains a digit, so a record is not searched for
    // numbers. In the last two cases the clip "5" is a good number and the tape is the reason: the
    // focus is inside an embedded series, or "+5x" stands on another line of the focus series.
    const std::vector<TCase> cases = {
        {"no numbers", [this] { Start(); }, 1, "abc\r\ndef", "The clipboard holds no numbers to paste."},
        {"no text", [this] { Start(); }, 1, QString(), "The clipboard holds no numbers to paste."},
        {"a line record", [this] { Start(); }, 1, "[Tape Line]\r\nSessionId=1", "The clipboard holds no numbers to paste."},
        {"an empty embedded series",
         [this] { Tape.Build({{"(", "+", "STYP=e"}, {" ", "", "STYP=e"}, {")", "", "STYP=e,SDP=2"}, {" ", "+"}}); }, 2,
         "5", "Cannot paste data into an embedded calculation series."},
        {"invalid entries", [this] { Tape.Build({{" ", "+5x"}, {" ", "+3"}, {" ", ""}}); }, 2, "5",
         "The current calculation series must have all valid entry values before any data can be pasted to the "
         "tape."},
    };
    for (const TCase &c : cases) {
        c.build();
        FocusRow(c.focus);
        // A null string stands for a clipboard without text, which is not the same as a clipboard
        // that holds some text without numbers.
        if (c.clip.isNull())
            Driver.Clipboard.Clear();
        else
            Clipboard(c.clip);
        const TLines before = Lines();
        Driver.Beeps = 0;
        EXPECT_FALSE(Tape->PasteData()) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
        EXPECT_EQ(Driver.Beeps, 1) << c.name;
        EXPECT_EQ(Lines(), before) << c.name;
    }
}

// A function's argument is written as a recalculation writes it, so that
// the next one keeps it: "-.00" is "-0".
TEST_F(PasteTest, AnArgumentIsWrittenAsTheNextRecalculationKeepsIt)
{
    // The total of 5.00 already fits, as the root of zero adds nothing; what is tested is the text
    // of the argument.
    Tape.Build({{" ", "+5.00"}, {" ", "+ sqrt -.00"}, {"=", Rule}, {"T", "5.00"}, {" ", ""}});
    Standard().Recalculate(1);
    // Looks at the end of the entry alone, so the test does not depend on how the operator and the
    // function name are spaced.
    EXPECT_TRUE(Tape->Rows().GetEntryText(2).endsWith(QStringLiteral("sqrt -0"))) << Lines()[1];
    ExpectRecalculationAgrees();
}

// More numbers than a tape can take: refused before the tape changes.
TEST_F(PasteTest, TheNumberOfPastedItemsIsCapped)
{
    Start();
    // One item more than the limit. The text is made from the constant while the message below
    // spells out 100000, so a change of the constant has to be made in both places.
    Clipboard(QStringLiteral("1\n").repeated(qvCalObj::MaxRecordLines + 1));
    EXPECT_FALSE(Tape->PasteData());
    EXPECT_EQ(Message(), "The clipboard holds more than 100000 items; nothing was pasted.");
    EXPECT_EQ(Lines(), (TLines{" |"}));
}

// --- Line records --------------------------------------------------------------------

TEST_F(PasteTest, ACopiedLinePastedOntoTheLastLine)
{
    // Copies row 2 and pastes it onto row 5, the blank last line. There the pasted entry is left
    // open in the editor as if it had been typed, and Enter completes it.
    TypeSeries();
    FocusRow(2);
    ASSERT_TRUE(Tape->CopyLine(Session));
    FocusRow(5);
    ASSERT_TRUE(Tape->PasteTapeLine(Session));
    EXPECT_EQ(Lines().back(), " |+7.00");
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+7.00"));
    // A copied line stays on the clipboard after the paste, unlike a cut one that carried a link
    // source or a table column.
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsTapeLine()) << "a copy can be pasted again";
    Keys("\r");
    // Completing the entry continues the series: the old total becomes the subtotal S with 19.00,
    // and the new total is 19.00 + 7.00 = 26.00.
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", "=|==========", "S|19.00", " |+7.00", "=|==========",
                                "T|26.00", " |"}));
    ExpectSeriesRecalculationAgrees();
}

TEST_F(PasteTest, APasteIntoAnOperatorLineInsideTheTapeIsMergedAndCompleted)
{
    // Row 2 holds a lone "-". The operator on the line wins over the one in the record, so "+5.00"
    // becomes "-5.00" and the total is 12 - 5 + 7 = 14.00.
    Tape.Build({{" ", "+12.00"}, {" ", "-"}, {" ", "+7.00"}, {"=", Rule}, {"T", "19.00"}, {" ", ""}});
    Standard().Recalculate(1);
    // After the header the record carries, in this order, the session id, the operation, the
    // entry, the link, two fields for the table column, the annotation, the series type and the
    // angle units.
    Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", "+5.00", "", "", "", "", "", u'D'}).join("\r\n"));
    FocusRow(2);
    ASSERT_TRUE(Tape->PasteTapeLine(Session)) << Message();
    // No Enter is needed here, unlike on the last line: inside the tape the paste completes the
    // entry itself and the total is already new.
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |-5.00", " |+7.00", "=|==========", "T|14.00", " |"}));
    ExpectSeriesRecalculationAgrees();
}

// "Reciprocal 8" keeps its first letter on the first line of a series: only
// a real operator is stripped.
TEST_F(PasteTest, OnlyARealOperatorIsStrippedOnAFirstLine)
{
    // The function must be known to the tape, or "Reciprocal 8" would not read as an entry. R by
    // itself is an operator, the root, which makes the first letter ambiguous.
    AddReading(QStringLiteral("Reciprocal"), {1, false, 2, 0, {}});
    for (const auto &[entry, pasted] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("Reciprocal 8"), QStringLiteral("Reciprocal 8")},
             {QStringLiteral("X5"), QStringLiteral("5")}}) {
        // Gives an empty tape, so that row 1 is the first line of its series. There is nothing
        // before it to multiply, so "X5" is pasted as "5".
        Start();
        Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", entry, "", "", "", "", "", u'D'}).join("\r\n"));
        ASSERT_TRUE(Tape->PasteTapeLine(Session)) << Message();
        EXPECT_EQ(Tape->Rows().GetEntryText(1), pasted);
    }
}

// Within one tape and between two tapes of different documents: the same
// entry and annotation; the link stays only within the document.
TEST_F(PasteTest, LineRoundTripsWithinATapeAndBetweenTwoTapes)
{
    TypeSeries();
    ShowAnnotations();
    // The line break matters: a record holds one field per line, so the annotation comes back with
    // two blanks in place of CR and LF.
    Tape->Rows().SetAnnotationText(QStringLiteral("Miete für Büro\r\n2. Stock – 東京"), 2);
    Tape->Rows().SetLinkId(2, LinkCmd(u'D', Id));
    FocusRow(2);
    ASSERT_TRUE(Tape->CopyLine(Session));

    TSecondTape other(Typed);
    // The second tape starts without this column being placed, and the pasted annotation is
    // checked there.
    ASSERT_TRUE(other.Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    // The session id given to the paste differs from the one in the record, which is how the paste
    // knows that the line comes from another document.
    ASSERT_TRUE(other.Tape->PasteTapeLine(OtherSession)) << Message();
    EXPECT_EQ(other.Lines(), (std::vector<std::string>{" |+7.00"}));
    EXPECT_EQ(other.Tape->Rows().GetAnnotationText(1), QStringLiteral("Miete für Büro  2. Stock – 東京"));
    EXPECT_EQ(other.Tape->Rows().GetLinkId(1), QString()) << "another document: no link";

    // From here on the tape can ask whether a link would close a circle, and the answer is no. The
    // paste into the other document came before this and needed no answer, because its link was
    // dropped.
    Tape.Mediator.AddTyped<TMedLnkMgr_PotentialCircLink_In, TMedBoolean>(
        QStringLiteral("LinkMgr_PotentialCircLink"),
        [](const TMedLnkMgr_PotentialCircLink_In *, TMedBoolean *answer) { answer->Value = false; });
    // The same record is pasted a second time, now with its own session id, so the link comes
    // along this time.
    FocusRow(5);
    ASSERT_TRUE(Tape->PasteTapeLine(Session)) << Message();
    EXPECT_EQ(Lines().back(), " |+7.00");
    EXPECT_EQ(Tape->Rows().GetAnnotationText(5), QStringLiteral("Miete für Büro  2. Stock – 東京"));
    EXPECT_EQ(Tape->Rows().GetLinkId(5), LinkCmd(u'D', Id)) << "another destination of the same source";
}

// Damaged records: each refused with its message, the tape unchanged.
TEST_F(PasteTest, DamagedClipboardTextsAreRefusedAndTheTapeStaysAsItWas)
{
    const QStringList good = qvCalObj::WriteTapeLineRecord({Session, "copy", "+5.00", "", "", "", "", "", u'D'});
    struct TCase {
        const char *name;
        QString clip;
        std::string message;
    };
    const std::string damaged = "The clipboard does not hold a valid tape line: ";
    // A wrong first line gets the general message that there is no tape line. Once the header is
    // right, the message names the exact reason. The LF case is refused for its session id and not
    // for its line ends, so both kinds of line end are read.
    const std::vector<TCase> cases = {
        {"wrong header", "[Tape Lines]\r\n" + good.mid(1).join("\r\n"),
         "Cannot paste a tape line when the clipboard does notcontain a tape line."},
        {"empty text", "", "Cannot paste a tape line when the clipboard does notcontain a tape line."},
        {"binary garbage", QString::fromLatin1("\x01\x02\xfe\xff garbage"),
         "Cannot paste a tape line when the clipboard does notcontain a tape line."},
        {"missing key", good.mid(0, 4).join("\r\n") + "\r\nTableColId=\r\n" + good.mid(5).join("\r\n"),
         damaged + "line 5 does not begin with \"LinkId=\". Nothing was pasted."},
        {"cut off in the middle", good.mid(0, 7).join("\r\n"),
         damaged + "it ends before its \"Annot=\" line. Nothing was pasted."},
        {"lines after the record", good.join("\r\n") + QString("\r\nx").repeated(3),
         damaged + "it has 17 lines instead of 10. Nothing was pasted."},
        {"a bad value", good.join("\r\n").replace("TrigUnits=D", "TrigUnits=Z"),
         damaged + "its angle units \"Z\" are neither D nor R. Nothing was pasted."},
        {"LF line ends, bad session", good.join("\n").replace(Session, "12"),
         damaged + "its session id \"12\" is not 16 digits. Nothing was pasted."},
    };
    TypeSeries();
    // Puts unfinished text on the receiving line, so that a refused paste which cleared or
    // completed that entry would show up in the comparison of the lines.
    Tape->Rows().SetCellText(Tape->Layout().EntriesColumn(), 5, QStringLiteral("c2"));
    for (const TCase &c : cases) {
        FocusRow(5);
        Clipboard(c.clip);
        const TLines before = Lines();
        Driver.Beeps = 0;
        EXPECT_FALSE(Tape->PasteTapeLine(Session)) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
        EXPECT_EQ(Driver.Beeps, 1) << c.name;
        EXPECT_EQ(Lines(), before) << c.name;
    }
}

TEST_F(PasteTest, LinePasteRefusalsPutTheEntryBack)
{
    TypeSeries();
    // The series type "h" does not fit the typed series, so the record is refused although its
    // entry is a plain number.
    Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", "+5.00", "", "", "", "", "h", u'D'}).join("\r\n"));
    FocusRow(5);
    EXPECT_FALSE(Tape->PasteTapeLine(Session));
    EXPECT_EQ(Message(), "The number on the clipboard (+5.00) is incompatible with the total type of the calculation "
                         "series containing the focus highlight.");

    // A full line: the pasted line goes into a line inserted before it.
    Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", "+5.00", "", "", "", "", "", u'D'}).join("\r\n"));
    FocusRow(1);
    EXPECT_TRUE(Tape->PasteTapeLine(Session)) << Message();
    // The line that had the focus is pushed down and not overwritten: 5 + 12 + 7 = 24.00.
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |+12.00", " |+7.00", "=|==========", "T|24.00", " |"}));
}

// A refused paste leaves a changed entry changed: it is not taken as
// completed, so Esc still puts back what the line held, or takes away the
// line an operator opened.
TEST_F(PasteTest, ARefusedLinePasteLeavesAChangedEntryUncompleted)
{
    struct TCase {
        const char *name;
        int row;
        const char *typed; // typed at the start of the line
        const char *seriesType;
        // Differs from the row typed on when the key opens a new line: "+3" typed on the total
        // line, row 4, appears on row 5.
        int entryRow;
        const char *entry;
    };
    const std::vector<TCase> cases = {
        {"an operator before the first line's sign", 1, "r", "", 1, "R+12.00"},
        {"a letter before the first line's sign", 1, "e", "", 1, "e+12.00"},
        {"an incompatible series type", 2, "x", "h", 2, "X+7.00"},
        {"a line an operator opened", 4, "+3", "", 5, "+3"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TypeSeries();
        // Taken before the keys, since Esc has to bring the tape back to this state and not to the
        // one just before the paste.
        const TLines before = Lines();
        FocusRow(c.row);
        Keys(QString::fromLatin1(c.typed));
        ASSERT_EQ(Driver.EditorText(), QString::fromLatin1(c.entry));
        Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", "+5.00", "", "", "", "", c.seriesType, u'D'})
                      .join("\r\n"));
        EXPECT_FALSE(Tape->PasteTapeLine(Session));
        EXPECT_EQ(Tape->Rows().GetEntryText(c.entryRow), QString::fromLatin1(c.entry));
        // If the refused paste had marked the entry as completed, Esc would have nothing left to
        // undo.
        EXPECT_TRUE(Series().IsFocusedEntryChanged());
        // For the first three cases Esc restores the old entry; for "+3" it removes the opened
        // line, so the tape has its five rows again.
        Keys("\x1b");
        EXPECT_EQ(Lines(), before);
    }
}

// A line the receiving series refuses is refused before the tape changes:
// no line inserted, no embedded series reopened, every total as it was.
TEST_F(PasteTest, ALineTheSeriesRefusesChangesNothing)
{
    struct TCase {
        const char *name;
        std::vector<TTapeLine> lines;
        int focus;
        QString entry;
        QString seriesType;
        std::string message; // empty: the series' own
    };
    // Rows 1 to 4 are the first series, closed by its zero total line, and rows 5 to 7 the second,
    // with the blank line in row 8. Focusing row 4 therefore pastes at the end of the first series
    // with another series below it.
    const std::vector<TTapeLine> twoSeries = {{" ", "+12.00"}, {"=", Rule},          {"T", "12.00"},
                                              {"Z", "0.00", "SDP=2"}, {" ", "+3.00"}, {"=", Rule},
                                              {"T", "3.00"},          {" ", ""}};
    // The focus is placed where a paste would first have to insert a line or reopen a series, so a
    // refusal that came too late would leave traces. The root fails because the running total
    // before row 2 is -12.00. An empty message means that some message must appear, whatever its
    // words.
    const std::vector<TCase> cases = {
        {"not a number, on the zero total line of the first of two series", twoSeries, 4, "abc", "", ""},
        {"an unknown function, on the zero total line", twoSeries, 4, "+ nosuch 4", "", ""},
        {"not a number, on a full line inside a series", twoSeries, 1, "1..2", "", ""},
        {"a division by zero, on the zero total line", twoSeries, 4, qvGloCon::DivideOperChar() + QString("0"), "",
         "Cannot divide by zero."},
        {"a division by zero, on the rule line of a series", twoSeries, 6,
         qvGloCon::DivideOperChar() + QString("0"), "", "Cannot divide by zero."},
        {"the root of a negative total, on a full line inside a series",
         {{" ", "-12.00"}, {" ", "+3.00"}, {"=", Rule}, {"T", "-9.00"}, {" ", ""}}, 2, "R2", "",
         "Cannot calculate the root of a negative number."},
        {"another series type, on the closing line of an embedded series", EmbeddedLines(), 7, "+1", "h",
         "The number on the clipboard (+1) is incompatible with the total type of the calculation series "
         "containing the focus highlight."},
        {"another series type, on the opening line of an embedded series", EmbeddedLines(), 2, "+1", "h",
         "The number on the clipboard (+1) is incompatible with the total type of the calculation series "
         "containing the focus highlight."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build(c.lines);
        // The built tape is as a recalculation leaves it.
        const TLines built = Lines();
        // Shows that the hand-built totals are consistent before the paste, so a difference found
        // after it can be put down to the paste.
        Tape->Recalc().RecalculateAllSeries();
        ASSERT_EQ(Lines(), built);
        FocusRow(c.focus);
        Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", c.entry, "", "", "", "", c.seriesType, u'D'})
                      .join("\r\n"));
        // Kept for comparison, because a refused paste must leave the clipboard as it found it.
        const std::optional<QString> clip = Driver.Clipboard.Text();
        const TLines before = Lines();
        const QString links = Tape->Rows().GetLinkId(8);
        Driver.Beeps = 0;
        EXPECT_FALSE(Tape->PasteTapeLine(Session));
        if (c.message.empty())
            EXPECT_FALSE(Message().empty());
        else
            EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Tape->Rows().GetLinkId(8), links);
        EXPECT_EQ(Tape->FocusRow(), c.focus);
        EXPECT_EQ(Driver.Clipboard.Text(), clip);
        ExpectRecalculationAgrees();
    }
}

// The entries the series takes on the same lines: pasted, completed, and
// left as a recalculation leaves them.
TEST_F(PasteTest, ALineTheSeriesTakesIsPastedAndCompleted)
{
    struct TCase {
        const char *name;
        int focus;
        QString entry;
        TLines lines;
    };
    const std::vector<TTapeLine> twoSeries = {{" ", "+12.00"}, {"=", Rule},          {"T", "12.00"},
                                              {"Z", "0.00", "SDP=2"}, {" ", "+3.00"}, {"=", Rule},
                                              {"T", "3.00"},          {" ", ""}};
    // On row 4 the old total becomes the subtotal S, and 12 + 4 = 16.00 is followed by the zero
    // total line. "-4.5" takes the series' two decimals and gives -4.50 + 12.00 = 7.50. "X3" goes
    // in front of the first line of its series, so it loses its operator and counts as +3.00: 3 +
    // 3 = 6.00.
    const std::vector<TCase> cases = {
        {"a number on the zero total line", 4, "+4",
         {" |+12.00", "=|==========", "S|12.00", " |+4.00", "=|==========", "T|16.00", "Z|0.00", " |+3.00",
          "=|==========", "T|3.00", " |"}},
        {"a number on a full line", 1, "-4.5",
         {" |-4.50", " |+12.00", "=|==========", "T|7.50", "Z|0.00", " |+3.00", "=|==========", "T|3.00", " |"}},
        {"a multiplication on the first line of the second series, its operator dropped", 5, "X3",
         {" |+12.00", "=|==========", "T|12.00", "Z|0.00", " |+3.00", " |+3.00", "=|==========", "T|6.00", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build(twoSeries);
        Tape->Recalc().RecalculateAllSeries();
        FocusRow(c.focus);
        Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", c.entry, "", "", "", "", "", u'D'}).join("\r\n"));
        EXPECT_TRUE(Tape->PasteTapeLine(Session)) << Message();
        EXPECT_EQ(Lines(), c.lines);
        ExpectRecalculationAgrees();
    }
}

// The link and table column rules of a line paste within a document.
TEST_F(PasteTest, LinksAndTableColumnsOfAPastedLine)
{
    struct TCase {
        const char *name;
        QString operation;
        QString link;
        QString tableColumn;
        QString receivingEntry;
        // Parameters of the receiving line: "TCID=" gives it a table column and "LID=" a link
        // before the paste.
        QString receivingParams;
        bool circle;
        std::string message; // empty: pasted
        QString entry;
        QString linkAfter;
        QString tableColumnAfter;
    };
    const QString source = LinkCmd(u'S', Id);
    const QString destination = LinkCmd(u'D', Id);
    const QString otherDestination = LinkCmd(u'D', QStringLiteral("2222222222222222"));
    // The expected link when the receiving line holds a lone minus: the operator of the line goes
    // into the link command as well as into the entry.
    const QString minusDestination = QStringLiteral("AD-") + Id;
    // A copied destination may gain another destination, but a copied source loses its link, as
    // one line is the source. A cut source or table column moves with the line, and is refused
    // where the receiving line already has something that would make it get lost. A copied table
    // column stays with the line it came from.
    const std::vector<TCase> cases = {
        {"copied destination, lone minus", "copy", destination, "", "-", "", false, "", "-5.00", minusDestination, ""},
        {"copied destination, circle", "copy", destination, "", "", "", true,
         "Cannot paste copied line to line 2.  It would create a Circular Link between the following lines: T1, T2",
         "", "", ""},
        {"copied source: no second source", "copy", source, "", "", "", false, "", "+5.00", "", ""},
        {"cut source", "cut", source, "", "", "", false, "", "+5.00", source, ""},
        {"cut table column onto a table column", "cut", "", "C1", "", "TCID=C9,TCN=4", false,
         "Cannot paste a cut tape line containing a table column assignment to another tape line containing a "
         "table column assignment.  Paste the cut line somewhere else to avoid losing the table column "
         "assignment.",
         "", "", "C9"},
        {"cut source onto a table column", "cut", source, "", "", "TCID=C9,TCN=4", false,
         "Cannot paste a cut tape line containing a Link Source to another tape line containing a Table column "
         "assignment.  Paste the cut line somewhere else to avoid losing the Link Source.",
         "", "", "C9"},
        {"destination onto a destination of the same source", "copy", destination, "", "-", "LID=" + destination,
         false,
         "Cannot paste a Link Destination line to another Link Destination line, both of which have the same line "
         "as a Link Source.",
         "", destination, ""},
        {"source onto its destination", "copy", source, "", "-", "LID=" + destination, false,
         "Cannot paste a Link Source line to one of its own Link Destination lines.", "", destination, ""},
        {"destination onto its source", "copy", destination, "", "-", "LID=" + source, false,
         "Cannot paste a Link Destination line to its own Link Source line.", "", source, ""},
        {"cut source onto a linked line", "cut", source, "", "-", "LID=" + otherDestination, false,
         "Cannot paste a cut tape line containing a Link Source to another tape line that is linked.  Paste the "
         "cut line somewhere else to avoid losing the Link Source.",
         "", otherDestination, ""},
        {"cut table column", "cut", "", "C1", "", "", false, "", "+5.00", "", "C1"},
        {"copied table column stays", "copy", "", "C1", "", "", false, "", "+5.00", "", ""},
    };
    // Declared outside the loop because the handler captures it by reference; each case sets it
    // before its paste.
    bool circle = false;
    Tape.Mediator.AddTyped<TMedLnkMgr_PotentialCircLink_In, TMedBoolean>(
        QStringLiteral("LinkMgr_PotentialCircLink"), [&circle](const TMedLnkMgr_PotentialCircLink_In *in, TMedBoolean *answer) {
            answer->Value = circle;
            // The list of lines in the circle travels back in the request itself, which the
            // handler gets as const, so it has to cast that away. The text ends up at the end of
            // the refusal message.
            const_cast<TMedLnkMgr_PotentialCircLink_In *>(in)->Message = circle ? QStringLiteral("T1, T2") : QString();
        });
    for (const TCase &c : cases) {
        // Row 2 receives the paste. Row 1 gives the series a first entry, so that the operator on
        // row 2 counts and is not stripped.
        Tape.Build({{" ", "+12.00"}, {" ", c.receivingEntry, c.receivingParams}, {" ", ""}});
        circle = c.circle;
        const QString record = qvCalObj::WriteTapeLineRecord(
                                   {Session, c.operation, "+5.00", c.link, c.tableColumn,
                                    c.tableColumn.isEmpty() ? QString() : QStringLiteral("3"), "", "", u'D'})
                                   .join("\r\n");
        Clipboard(record);
        FocusRow(2);
        qvMsgSto::SetLastBeepMessage(QString());
        const bool pasted = Tape->PasteTapeLine(Session);
        EXPECT_EQ(pasted, c.message.empty()) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
        // After a refusal the receiving line must show what it held before, be it blank or a lone
        // operator.
        EXPECT_EQ(Tape->Rows().GetEntryText(2), pasted ? c.entry : c.receivingEntry) << c.name;
        EXPECT_EQ(Tape->Rows().GetLinkId(2), c.linkAfter) << c.name;
        EXPECT_EQ(Tape->Rows().GetTableColumnId(2), c.tableColumnAfter) << c.name;
        // A pasted cut that carried a source or a table column is taken off
        // the clipboard; anything else stays for another paste.
        const bool taken = pasted && c.operation == u"cut" && (c.link == source || !c.tableColumn.isEmpty());
        EXPECT_EQ(Tape->Clipboard().ClipboardHoldsTapeLine(), !taken) << c.name;
    }
}

// Without a link manager a pasted link is taken to close a circle.
TEST_F(PasteTest, APastedLinkWithoutALinkManagerIsRefused)
{
    // No handler for the circle question is registered here, so nobody answers it. The refusal
    // then has no lines to list, and its message ends after "lines: ".
    Tape.Build({{" ", "+12.00"}, {" ", ""}});
    Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", "+5.00", LinkCmd(u'D', Id), "", "", "", "", u'D'})
                  .join("\r\n"));
    FocusRow(2);
    EXPECT_FALSE(Tape->PasteTapeLine(Session));
    EXPECT_EQ(Message(), "Cannot paste copied line to line 2.  It would create a Circular Link between the following "
                         "lines: ");
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QString());
    // From another document the link does not travel: nothing to ask.
    EXPECT_TRUE(Tape->PasteTapeLine(OtherSession));
}

TEST_F(PasteTest, NoLineRecordOnTheClipboard)
{
    // The clipboard does hold text, and even a number, but without the record's header it is no
    // tape line.
    Start();
    Clipboard(QStringLiteral("12"));
    EXPECT_FALSE(Tape->PasteTapeLine(Session));
    EXPECT_EQ(Message(), "Cannot paste a tape line when the clipboard does notcontain a tape line.");
    EXPECT_EQ(Driver.Beeps, 1);
}

// The program's own clipboard: Unicode text on the system clipboard.
TEST(PasteOnTheSystemClipboard, ALineRecordSurvivesTheRealClipboard)
{
    TSeriesTape series;
    // Created before the clipboard is chosen below, so that the choice made there is the one in
    // force for the copy and the paste.
    TTapeDriver driver(series.Tape);
    // Null drops the test clipboard, so that the call on the next line yields the real one.
    ClpBdLib::SetClipboard(nullptr);
    ClpBdLib::TScopedClipboard keep(ClpBdLib::Clipboard()); // the system clipboard itself
    series.Tape.Build({{" ", "+5.00"}, {" ", ""}});
    ASSERT_TRUE(series.Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    // Characters from beyond Latin-1 would come back changed if the record went through an 8-bit
    // text format on the way.
    series.Tape->Rows().SetAnnotationText(QStringLiteral("Ölpreis – ½ € ✓"), 1);
    series.Tape->SelectCurrentSeries(1);
    series.FocusEntry(1);
    // Copy and paste use the same session id, so this is a paste within one document.
    ASSERT_TRUE(series.Tape->CopyLine(QStringLiteral("1234123412341234")));
    EXPECT_TRUE(series.Tape->Clipboard().ClipboardHoldsTapeLine());
    series.Tape->SelectCurrentSeries(2);
    series.FocusEntry(2);
    ASSERT_TRUE(series.Tape->PasteTapeLine(QStringLiteral("1234123412341234"))) << driver.LastMessage().toStdString();
    EXPECT_EQ(series.Tape->Rows().GetEntryText(2), QStringLiteral("+5.00"));
    EXPECT_EQ(series.Tape->Rows().GetAnnotationText(2), QStringLiteral("Ölpreis – ½ € ✓"));
}

// A trig function pasted into a series of other angle units is pasted, with
// a warning.
TEST_F(PasteTest, ATrigEntryFromOtherAngleUnitsIsPastedWithAWarning)
{
    // The function has to be known to the tape, or "+sin 30" would be refused as an entry before
    // the angle units matter.
    AddReading(QStringLiteral("sin"), {1, false, 2, 0, {}});
    // The record's units alone change between the two passes. The D record brings no warning, so
    // the tape's own series counts in D, and the R record is the one that differs.
    for (const QChar units : {QChar(u'R'), QChar(u'D')}) {
        Start();
        Driver.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        Clipboard(qvCalObj::WriteTapeLineRecord({Session, "copy", "+sin 30", "", "", "", "", "", units}).join("\r\n"));
        ASSERT_TRUE(Tape->PasteTapeLine(Session));
        // The entry is pasted unchanged in both passes; 30 is not converted to the other unit,
        // which is why the warning speaks of the result.
        EXPECT_EQ(Tape->Rows().GetEntryText(1), QStringLiteral("+sin 30"));
        if (units == u'R') {
            EXPECT_EQ(Message(), "The calculated result(s) of the trig function(s) pasted to the receiving line may be "
                                 "incorrect.  The angle unit of the receiving calculation series is different from "
                                 "the angle unit of the source calculation series.");
            EXPECT_EQ(Driver.Beeps, 1);
        } else {
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Driver.Beeps, 0);
        }
    }
}
