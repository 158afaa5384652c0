// Copying and cutting tape data: the records the commands write, the plain
// lines, and the cuts that delete only after their record is on the
// clipboard.
#include "FakeTotalManager.h"
#include "KeyedTapeFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test puts a tape in a known state, by keystrokes or by prebuilt rows, moves the focus, runs
// a copy or cut command and then compares the clipboard text, the tape lines, the last message and
// the beep count with what is expected. Tape rows count from 1, while the lists from Lines() and
// Clip() count from 0, so row 2 is Lines().at(1). Refusal tests put the word "kept" on the
// clipboard beforehand, so that a stray write shows. Most cuts are judged by the names collected
// in Counting().Deleted, which grow from cut to cut until a test clears them.
const QString Rule = QStringLiteral("==========");

// Supplies the two starting tapes most tests share, and the header that block records are compared
// with.
class CopyTest : public ClipboardTapeTest {
protected:
    // "12+7" typed and closed by Enter: +12.00, +7.00, "=", T 19.00, blank.
    void TypeSeries()
    {
        Start();
        Keys("12+7\r");
        // A failed ASSERT in a helper returns from the helper alone, so the calling test would
        // still run on with the wrong tape.
        ASSERT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", "=|==========", "T|19.00", " |"}));
    }
    // A series with an embedded series as its second entry.
    void BuildEmbedded()
    {
        // EmbeddedLines() gives rows 1 to 11. The embedded series opens on row 2 and closes on row
        // 7, row 8 carries its result into the outer series, and row 10 is the outer total. Tests
        // below rely on these row numbers.
        std::vector<TTapeLine> lines = EmbeddedLines();
        lines.emplace_back(QStringLiteral(" "), QString()); // 12
        Tape.Build(lines);
    }
    // Builds the expected head of a block record: four lines, or five with the empty SeriesType
    // line that calc series and embedded series records have. Range and tape records pass false,
    // so their first row starts at index 4 instead of 5.
    QStringList Header(const char *header, const char *operation, int count, bool seriesType = true) const
    {
        // LineCount counts the tape rows in the record, not its text lines, since one row takes
        // several text lines (Entry, Symbol and, where present, CalcParams or Annot).
        QStringList lines{QString::fromUtf8(header), "SessionId=" + Session,
                          QStringLiteral("Operation=") + QString::fromUtf8(operation),
                          QStringLiteral("LineCount=") + QString::number(count)};
        if (seriesType)
            lines << QStringLiteral("SeriesType=");
        return lines;
    }
};

} // namespace

// --- Line record ---------------------------------------------------------------------

TEST_F(CopyTest, CopyLineWritesTheTenLinesOfTheFocusLineAndTheSeparators)
{
    TypeSeries();
    ShowAnnotations();
    Tape->Rows().SetAnnotationText(QStringLiteral("rent"), 1);
    Tape->Rows().SetLinkId(1, QStringLiteral("AS+1111111111111111"));
    Tape->Rows().SetTableColumnId(1, QStringLiteral("C1"));
    Tape->Rows().SetTableColumnNumber(1, QStringLiteral("2"));
    // CopyLine takes its row from the focus, unlike CopyLineAt, which is given one. The values set
    // above are all on row 1, so a record built from another row would fail the comparison.
    FocusRow(1);
    ASSERT_TRUE(Tape->CopyLine(Session));
    EXPECT_EQ(Clip(), (QStringList{"[Tape Line]", "SessionId=" + Session, "Operation=copy", "Entry=+12.00",
                                   "LinkId=AS+1111111111111111", "TableColId=C1", "TableColNum=2", "Annot=rent",
                                   "SeriesType=", "TrigUnits=D"}
                       + SeparatorLines()));
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsTapeLine());
    EXPECT_FALSE(Tape->Clipboard().ClipboardHoldsCalcSeries());
    EXPECT_EQ(Driver.Beeps, 0);
}

// The annotations column is not switched on here, yet the Annot line is present and empty. Series
// records differ: theirs appear when the column is shown. The line keeps the fields after it at
// fixed positions.
TEST_F(CopyTest, ALineRecordAlwaysHasItsAnnotationLine)
{
    TypeSeries();
    ASSERT_TRUE(Tape->CopyLineAt(4, Session));
    const QStringList clip = Clip();
    // Ten record lines plus the four separator lines. Row 4 is the total, which can be copied as a
    // line although CutLine refuses a total line.
    ASSERT_EQ(clip.size(), 14);
    EXPECT_EQ(clip.at(3), QStringLiteral("Entry=19.00"));
    EXPECT_EQ(clip.at(7), QStringLiteral("Annot="));
}

TEST_F(CopyTest, LinesThatCannotBeCopiedAreNamed)
{
    BuildEmbedded();
    // The rows are the opening boundary, the rule line, the closing boundary and the blank last
    // line. Each refusal names its row and beeps once, which gives the four beeps counted after
    // the loop.
    for (const int row : {2, 5, 7, 12}) {
        Driver.Clipboard.SetText(QStringLiteral("kept"));
        EXPECT_FALSE(Tape->CopyLineAt(row, Session)) << row;
        EXPECT_EQ(Message(), "Cannot copy from line T" + std::to_string(row) + ".");
        EXPECT_EQ(Driver.Clipboard.Text(), QStringLiteral("kept"));
    }
    EXPECT_EQ(Driver.Beeps, 4);
}

// --- Series records ------------------------------------------------------------------

// The blank last line after a total is written as a zero total line that
// is not on the tape.
TEST_F(CopyTest, CopySeriesClosesAnOpenEndWithASynthesisedZeroTotal)
{
    TypeSeries();
    FocusRow(2);
    const TLines before = Lines();
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    // Five rows are counted though the series has four with content: the two entries, the rule and
    // the total, then 0.00 with symbol Z in place of blank row 5. The comparison with the earlier
    // lines shows that this row exists in the record alone.
    EXPECT_EQ(Clip(), Header("[Calc Series]", "copy", 5)
                          + QStringList({"Entry=+12.00", "Symbol= ", "Entry=+7.00", "Symbol= ", "Entry=" + Rule,
                                         "Symbol==", "Entry=19.00", "Symbol=T", "Entry=0.00", "Symbol=Z",
                                         "CalcParams=TT=DE,TU=D,SDP=2"})
                          + SeparatorLines());
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsCalcSeries());
}

TEST_F(CopyTest, AnnotationLinesFollowTheAnnotationsColumn)
{
    TypeSeries();
    ShowAnnotations();
    Tape->Rows().SetAnnotationText(QStringLiteral("first\nline"), 1);
    FocusRow(1);
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    const QStringList clip = Clip();
    // count() matches whole list items, so it finds just the empty annotations. Five rows are
    // written and one has text, which leaves four. The line break in that text must become a
    // space, or the annotation would spill into a second record line.
    EXPECT_EQ(clip.count(QStringLiteral("Annot=")), 4);
    EXPECT_TRUE(clip.contains(QStringLiteral("Annot=first line")));
}

TEST_F(CopyTest, TheSeriesInsideAnEmbeddedSeries)
{
    BuildEmbedded();
    // The focus decides which series is meant. Row 3 lies inside the embedded one, so the inner
    // rows 3 to 6 are copied and a zero total is added in place of the closing boundary. From row
    // 1 the outer series, rows 1 to 11, would be taken.
    FocusRow(3);
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    EXPECT_EQ(Clip(), Header("[Calc Series]", "copy", 5)
                          + QStringList({"Entry=+2.00", "Symbol= ", "Entry=+3.00", "Symbol= ", "Entry=" + Rule,
                                         "Symbol==", "Entry=5.00", "Symbol=T", "Entry=0.00", "Symbol=Z",
                                         "CalcParams=SDP=2,TT=DE,TU=D"})
                          + SeparatorLines());
}

TEST_F(CopyTest, CopySeriesRefusals)
{
    BuildEmbedded();
    FocusRow(2); // a boundary line
    Driver.Clipboard.SetText(QStringLiteral("kept"));
    EXPECT_FALSE(Tape->CopySeries(QStringLiteral("copy"), Session));
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Driver.Beeps, 1);
    // Building a new tape does not reset the beep counter, so the expected count rises from 1 to 2
    // here and must stay at 2 for the silent refusal that follows.
    Tape.Build({{" ", "+5.00"}, {" ", "+3.00"}, {" ", ""}}); // no total yet
    FocusRow(1);
    EXPECT_FALSE(Tape->CopySeries(QStringLiteral("copy"), Session));
    EXPECT_EQ(Driver.Beeps, 2);
    BuildTotalsTape(Tape);
    FocusRow(10); // a group total: nothing, not even a beep
    EXPECT_FALSE(Tape->CopySeries(QStringLiteral("copy"), Session));
    EXPECT_EQ(Driver.Beeps, 2);
    EXPECT_EQ(Driver.Clipboard.Text(), QStringLiteral("kept"));
}

TEST_F(CopyTest, CopyEmbeddedSeriesWritesItFromItsOpeningToItsExternalTotal)
{
    BuildEmbedded();
    FocusRow(4);
    ASSERT_TRUE(Tape->CopyEmbeddedSeries(Session));
    const QStringList clip = Clip();
    // Seven rows are counted, 2 to 8: both boundaries, the inner series between them and the entry
    // after the closing boundary that brings the result into the outer series. No zero total is
    // added, unlike in the record of the inner series alone.
    EXPECT_EQ(clip.mid(0, 5), Header("[Embedded Series]", "copy", 7));
    EXPECT_EQ(clip.mid(5, 3), (QStringList{"Entry=+", "Symbol=(", "CalcParams=STYP=e"}));
    // The last seven text lines are the three of row 8 and the four separator lines.
    EXPECT_EQ(clip.mid(clip.size() - 7),
              (QStringList{"Entry=+5.00", "Symbol= ", "CalcParams=LID=AD+1111111111111111"} + SeparatorLines()));
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsEmbeddedSeries());
    FocusRow(1); // not in an embedded series: nothing, no message
    Driver.Clipboard.SetText(QStringLiteral("kept"));
    EXPECT_FALSE(Tape->CopyEmbeddedSeries(Session));
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(CopyTest, RangeRecordsHoldTheBlockAndEverySeriesItSums)
{
    BuildTotalsTape(Tape);
    FocusRow(10);
    ASSERT_TRUE(Tape->CopyGroupTotalRange(Session));
    QStringList clip = Clip();
    EXPECT_EQ(clip.mid(0, 4), Header("[Group Total Range]", "copy", 11, false));
    EXPECT_EQ(clip.at(4), QStringLiteral("Entry=5"));
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsGroupTotalRange());
    // The focus must be in the grand total block itself. Row 10 is one of the rows 1 to 21 that
    // the grand total range record holds, but it belongs to a group total, so the command refuses.
    EXPECT_FALSE(Tape->CopyGrandTotalRange(Session)) << "not in a grand total block";

    FocusRow(17);
    ASSERT_TRUE(Tape->CopyGrandTotalRange(Session));
    clip = Clip();
    // The range reaches back from the block over what it sums: with the focus on row 17 the record
    // starts at row 1 and has 21 rows, the 11 of the group total range among them.
    EXPECT_EQ(clip.mid(0, 4), Header("[Grand Total Range]", "copy", 21, false));
    EXPECT_EQ(clip.mid(clip.size() - 5),
              QStringList{QStringLiteral("CalcParams=STYP=gra,TSD=ST,TSDS=V,TT=DE,SDP=1")} + SeparatorLines());
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsGrandTotalRange());
}

// --- Tape record ---------------------------------------------------------------------

TEST_F(CopyTest, ATapeEndingWithAZeroTotalLeavesItsBlankLineOut)
{
    TypeSeries();
    // Enter on the blank line after a total writes the zero total on row 5 and opens a new blank
    // row 6. The record counts five rows, and the single Symbol=Z shows that no second zero total
    // was added.
    Keys("\r"); // a zero total
    ASSERT_EQ(Lines().at(4), "Z|0.00");
    ASSERT_EQ(Lines().size(), 6u);
    ASSERT_TRUE(Tape->CopyTape(Session));
    const QStringList clip = Clip();
    EXPECT_EQ(clip.mid(0, 4), Header("[Entire Tape]", "copy", 5, false));
    EXPECT_EQ(clip.count(QStringLiteral("Symbol=Z")), 1);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsEntireTape());
}

TEST_F(CopyTest, ATapeEndingWithATotalEndsWithASynthesisedZeroTotal)
{
    TypeSeries();
    ASSERT_TRUE(Tape->CopyTape(Session));
    const QStringList clip = Clip();
    EXPECT_EQ(clip.mid(0, 4), Header("[Entire Tape]", "copy", 5, false));
    // The blank row 5 is written as a zero total, so this record has the same row count as that of
    // a tape whose zero total was really typed.
    EXPECT_EQ(clip.mid(clip.size() - 7),
              (QStringList{"Entry=0.00", "Symbol=Z", "CalcParams=TT=DE,TU=D,SDP=2"} + SeparatorLines()));
    EXPECT_EQ(Lines().size(), 5u) << "the tape itself is not changed";
}

// Here the command does change the tape. An unfinished series is completed as if closed by the
// user: +7 becomes +7.00, then the rule, the total 19.00, a zero total and a blank line follow.
// The record holds the first five of the six rows.
TEST_F(CopyTest, CopyTapeClosesAnOpenLastSeriesFirst)
{
    Start();
    Keys("12+7");
    ASSERT_EQ(Lines(), (TLines{" |+12.00", " |+7"}));
    ASSERT_TRUE(Tape->CopyTape(Session)) << Message();
    const TLines lines = Lines();
    EXPECT_EQ(lines, (TLines{" |+12.00", " |+7.00", "=|==========", "T|19.00", "Z|0.00", " |"}));
    EXPECT_EQ(lines.at(lines.size() - 2).substr(0, 1), "Z");
    EXPECT_EQ(Clip().at(3), QStringLiteral("LineCount=") + QString::number(lines.size() - 1));
}

TEST_F(CopyTest, CopyTapeRefusals)
{
    Start();
    Driver.Clipboard.SetText(QStringLiteral("kept"));
    EXPECT_FALSE(Tape->CopyTape(Session)) << "an empty tape";
    EXPECT_EQ(Driver.Beeps, 1);
    TypeSeries();
    // Three Ups go from row 5 to row 2, where typing 5 replaces +7.00 with an unfinished +5.
    // Copying now would put a value on the clipboard that the total below does not match.
    Keys("^^^");
    Driver.Type(QStringLiteral("5"));
    ASSERT_EQ(Lines().at(1), " |+5");
    EXPECT_FALSE(Tape->CopyTape(Session));
    EXPECT_EQ(Message(), "The tape contains a changed entry value that has not been completed.  Press the Enter key to "
                         "complete the change before copying the tape.");
    EXPECT_EQ(Driver.Clipboard.Text(), QStringLiteral("kept"));

    // A last line that its series cannot complete keeps the series open.
    Start();
    // Closing the series would have to divide by zero. The copy therefore stops at that step with
    // its message, and the half-typed last line must survive unchanged so that the user can
    // correct it.
    Keys("12+7/0");
    const TLines open = Lines();
    ASSERT_EQ(open.back(), std::string(" |") + QString(qvGloCon::DivideOperChar()).toStdString() + "0");
    Driver.Beeps = 0;
    EXPECT_FALSE(Tape->CopyTape(Session));
    EXPECT_EQ(Message(), "Cannot divide by zero.");
    EXPECT_EQ(Driver.Beeps, 1);
    EXPECT_EQ(Lines(), open);
    EXPECT_EQ(Driver.Clipboard.Text(), QStringLiteral("kept"));
}

// An operator alone on the last line waits for its number: Copy Tape and
// Cut Tape refuse it with a message that says so, and leave the tape and
// the clipboard as they were.
TEST_F(CopyTest, CopyAndCutTapeRefuseALoneOperatorOnTheLastLineSayingWhy)
{
    const std::string copyMessage = "The last line of the tape holds only an operator.  Type a number after it and "
                                    "press the Enter key, or delete the operator, before copying the tape.";
    const std::string cutMessage = "The last line of the tape holds only an operator.  Type a number after it and "
                                   "press the Enter key, or delete the operator, before cutting the tape.";
    // The cases cover an operator after a number, on an empty tape and right after a closed
    // series. Each is run as a copy and as a cut, since the two messages differ in their last
    // words.
    for (const char *keys : {"12+", "12-", "12*", "12/", "*", "+", "12\r+", "12\r*"}) {
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(::testing::Message() << keys << (cut ? ", cut" : ", copy"));
            Start();
            Keys(keys);
            const TLines typed = Lines();
            Driver.Clipboard.SetText(QStringLiteral("kept"));
            // Reset after the typing, so that the count below belongs to the command alone.
            Driver.Beeps = 0;
            if (cut)
                Tape->CutTape(Session);
            else
                EXPECT_FALSE(Tape->CopyTape(Session));
            EXPECT_EQ(Message(), cut ? cutMessage : copyMessage);
            EXPECT_EQ(Driver.Beeps, 1);
            EXPECT_EQ(Lines(), typed);
            EXPECT_EQ(Driver.Clipboard.Text(), QStringLiteral("kept"));
        }
    }
}

// --- Plain lines ---------------------------------------------------------------------

TEST_F(CopyTest, TapeEntriesAsText)
{
    Driver.Clipboard.SetText(QStringLiteral("kept"));
    Start();
    EXPECT_FALSE(Tape->CopyTapeEntriesAsText());
    EXPECT_EQ(Driver.Clipboard.Text(), QStringLiteral("kept"));
    BuildEmbedded();
    // The carriage return and the line feed each become a space, giving "+2  .00" with two spaces.
    // Left in place they would split one row over two lines of the text.
    Tape->Rows().SetCellText(Tape->Layout().EntriesColumn(), 3, QStringLiteral("+2\r\n.00"));
    ASSERT_TRUE(Tape->CopyTapeEntriesAsText());
    const QString stars(10, u'*');
    // The plain text is laid out for reading and does not match the rows one to one. The
    // boundaries become dashed lines with an empty line outside them, and the zero total becomes a
    // row of stars between empty lines.
    EXPECT_EQ(Clip(), (QStringList{"+5.00", "", "(----------", "+2  .00", "+3.00", Rule, "5.00", "----------)", "",
                                   "+5.00", Rule, "10.00", "", stars, ""}));
}

// --- Cuts ----------------------------------------------------------------------------

TEST_F(CopyTest, CutLineWritesTheRecordThenDeletesTheLine)
{
    TypeSeries();
    // Row 2 is one of two entries, so the series still has an entry once the line is gone and a
    // line deletion is enough.
    FocusRow(2);
    Tape->CutLine(Session);
    EXPECT_EQ(Clip().at(2), QStringLiteral("Operation=cut"));
    EXPECT_EQ(Clip().at(3), QStringLiteral("Entry=+7.00"));
    EXPECT_EQ(Counting().Deleted, (std::vector<std::string>{"line"}));
}

TEST_F(CopyTest, CuttingTheOnlyEntryOfASeriesDeletesTheSeries)
{
    Tape.Build({{" ", "+5.00"}, {"=", Rule}, {"T", "5.00"}, {"Z", "0.00", "SDP=2"}, {" ", ""}});
    FocusRow(1);
    // With its one entry gone the series would be a rule and a total of nothing, so the deletion
    // asked for is that of the whole series.
    Tape->CutLine(Session);
    EXPECT_EQ(Counting().Deleted, (std::vector<std::string>{"series"}));
}

// Every refusal of a cut deletes nothing and leaves the clipboard alone.
TEST_F(CopyTest, RefusedCutsDeleteNothing)
{
    struct TCase {
        const char *name;
        std::function<void()> build;
        int focus;
        std::function<void()> cut;
        // The text expected after the cut. "before" means that the refusal set no message, and an
        // empty string means that it replaced the last message with an empty one.
        std::string message;
    };
    const auto embedded = [this] { BuildEmbedded(); };
    const auto totals = [this] { BuildTotalsTape(Tape); };
    const auto open = [this] { Tape.Build({{" ", "+5.00"}, {" ", "+3.00"}, {" ", ""}}); };
    // "before": a silent refusal leaves the last message alone.
    const std::vector<TCase> cases = {
        {"line: a total line", embedded, 10, [this] { Tape->CutLine(Session); }, "before"},
        {"line: an embedded boundary", embedded, 2, [this] { Tape->CutLine(Session); }, "before"},
        {"series: a group total", totals, 10, [this] { Tape->CutSeries(Session); },
         "Cannot cut a group total to the clipboard."},
        {"series: a grand total", totals, 17, [this] { Tape->CutSeries(Session); },
         "Cannot cut a grand total to the clipboard."},
        {"series: not totaled", open, 1, [this] { Tape->CutSeries(Session); }, ""},
        {"series: a boundary line", embedded, 7, [this] { Tape->CutSeries(Session); }, ""},
        {"embedded: outside one", embedded, 1, [this] { Tape->CutEmbeddedSeries(Session); }, "before"},
        {"group range: outside one", embedded, 1, [this] { EXPECT_FALSE(Tape->CutGroupTotalRange(Session)); },
         "before"},
        {"grand range: outside one", totals, 10, [this] { EXPECT_FALSE(Tape->CutGrandTotalRange(Session)); },
         "before"},
        {"tape: an empty tape", [this] { Start(); }, 1, [this] { Tape->CutTape(Session); }, ""},
    };
    for (const TCase &c : cases) {
        c.build();
        FocusRow(c.focus);
        // The clipboard text and the message are set after the tape is built and the focus moved,
        // so that whatever differs afterwards was changed by the cut.
        Driver.Clipboard.SetText(QStringLiteral("kept"));
        qvMsgSto::SetLastBeepMessage(QStringLiteral("before"));
        const TLines before = Lines();
        c.cut();
        EXPECT_TRUE(Counting().Deleted.empty()) << c.name;
        EXPECT_EQ(Lines(), before) << c.name;
        EXPECT_EQ(Driver.Clipboard.Text(), QStringLiteral("kept")) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
    }
}

TEST_F(CopyTest, CutTapeRefusesAChangedEntryAndKeepsTheTape)
{
    TypeSeries();
    Keys("^^^");
    Driver.Type(QStringLiteral("5"));
    Tape->CutTape(Session);
    EXPECT_EQ(Message(), "The tape contains a changed entry value that has not been completed.  Press the Enter key to "
                         "complete the change before cutting the tape.");
    EXPECT_TRUE(Counting().Deleted.empty());
    EXPECT_FALSE(Tape->Clipboard().ClipboardHoldsEntireTape());
}

// The focus moved by Up onto a line of a group or grand total block,
// nothing typed: no entry there is changed, so the commands that refuse a
// changed, uncompleted entry go ahead.
TEST_F(CopyTest, ABlockTotalLineTheFocusMovedOntoHoldsNoChangedEntry)
{
    // A named local, so it lives until the test ends and is there for all the commands run below.
    const TFakeTotalManager totals(*Tape, Tape.Mediator);
    struct TCommand {
        const char *Name;
        std::function<void()> Run;
        std::function<void()> Check;
    };
    const TCommand commands[] = {
        {"Copy Tape", [this] { EXPECT_TRUE(Tape->CopyTape(Session)); },
         [this] { EXPECT_EQ(Clip().value(2), QStringLiteral("Operation=copy")); }},
        {"Cut Tape", [this] { Tape->CutTape(Session); },
         [this] {
             // value() gives an empty string when the list is too short, where at() must not be
             // called. If the clipboard still held just "kept", the check would fail in the normal
             // way.
             EXPECT_EQ(Clip().value(2), QStringLiteral("Operation=cut"));
             EXPECT_EQ(Counting().Deleted, (std::vector<std::string>{"tape"}));
         }},
        {"Insert New Series", [this] { EXPECT_TRUE(Tape->InsertNewSeries()); }, [] {}},
    };
    // Ups from the last line, and the line they reach.
    const struct {
        int Ups;
        const char *Line;
    } lines[] = {{2, "G|40.00"}, {5, "g|10.00"}, {13, "g|30.00"}};
    // The typed tape has 20 rows, so 2, 5 and 13 Ups from the last one reach rows 18, 15 and 7:
    // the grand total 40.00 and the group totals 10.00 and 30.00. With three commands this makes
    // nine runs, each on a freshly typed tape.
    for (const auto &line : lines) {
        for (const TCommand &command : commands) {
            SCOPED_TRACE(std::string(command.Name) + " on " + line.Line);
            // Two series, each closed and summed by a group total, then a
            // grand total, all typed.
            Start();
            Keys("10+20=\r\r5+5=\r\r\r");
            ASSERT_EQ(Lines().size(), 20u);
            Keys(QString(line.Ups, u'^'));
            ASSERT_EQ(Lines().at(static_cast<size_t>(Focus() - 1)), line.Line);
            Driver.Clipboard.SetText(QStringLiteral("kept"));
            Counting().Deleted.clear();
            Driver.Beeps = 0;
            command.Run();
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Driver.Beeps, 0);
            command.Check();
        }
    }
}

TEST_F(CopyTest, CutsWriteTheirRecordFirst)
{
    TypeSeries();
    FocusRow(1);
    // The clipboard is looked at when the tape is cleared.
    bool recordPresent = false;
    Tape->Hooks().OnTapeCleared = [&](TCalculator &) {};
    Tape->CutTape(Session);
    recordPresent = Tape->Clipboard().ClipboardHoldsEntireTape();
    EXPECT_TRUE(recordPresent);
    EXPECT_EQ(Clip().at(2), QStringLiteral("Operation=cut"));
    EXPECT_EQ(Counting().Deleted, (std::vector<std::string>{"tape"}));

    // The list is emptied before each further cut, because the comparisons expect exactly one name
    // in it.
    Counting().Deleted.clear();
    FocusRow(1);
    Tape->CutSeries(Session);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsCalcSeries());
    EXPECT_EQ(Counting().Deleted, (std::vector<std::string>{"series"}));

    Counting().Deleted.clear();
    BuildEmbedded();
    FocusRow(3);
    Tape->CutEmbeddedSeries(Session);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsEmbeddedSeries());
    EXPECT_EQ(Counting().Deleted, (std::vector<std::string>{"embedded"}));
}

// A clipboard that does not take the record: nothing is deleted, and the
// user is told.
TEST_F(CopyTest, ACutThatTheClipboardRefusesDeletesNothing)
{
    TRefusingClipboard refusing;
    // While this object lives, the refusing clipboard is the one in use. It is declared after the
    // clipboard it refers to and so is destroyed before it.
    ClpBdLib::TScopedClipboard scoped(refusing);
    TypeSeries();
    FocusRow(2);
    const TLines before = Lines();
    Tape->CutLine(Session);
    EXPECT_EQ(Message(), "The clipboard did not take the cut data, so nothing was deleted.");
    Tape->CutSeries(Session);
    Tape->CutTape(Session);
    BuildTotalsTape(Tape);
    const TLines totals = Lines();
    FocusRow(10);
    EXPECT_FALSE(Tape->CutGroupTotalRange(Session));
    // Checked once for all four cuts above, since nothing clears the list between them.
    EXPECT_TRUE(Counting().Deleted.empty());
    EXPECT_EQ(Lines(), totals);
    EXPECT_EQ(Message(), "The clipboard did not take the cut data, so nothing was deleted.");
    // A refused copy has its own wording, because there was nothing to delete.
    EXPECT_FALSE(Tape->CopyLineAt(1, Session));
    EXPECT_EQ(Message(), "The clipboard did not take the copied data.");
}

TEST_F(CopyTest, CuttingAGroupTotalRangeTakesAGrandTotalOfNothingElseWithIt)
{
    Tape.Build({
        {" ", "+5.00"},                              // 1
        {"=", Rule},                                 // 2
        {"T", "5.00"},                               // 3
        {"Z", "0.00", "SDP=2"},                      // 4
        {"[", "", "STYP=gro"},                       // 5
        {"g", "5.00", "STYP=gro"},                   // 6
        {"]", "", "STYP=gro,TSD=SL,TSDS=V,SDP=2"},   // 7
        {"{", "", "STYP=gra"},                       // 8
        {"G", "5.00", "STYP=gra"},                   // 9
        {"}", "", "STYP=gra,TSD=SL,TSDS=V,SDP=2"},   // 10
        {" ", ""},                                   // 11
    });
    FocusRow(6);
    // The record holds rows 1 to 7, the series and its group total block. Rows 8 to 10 are deleted
    // too but are not in the record: the grand total summed that one group and would have nothing
    // left to sum. The blank line remains, with the focus on it.
    ASSERT_TRUE(Tape->CutGroupTotalRange(Session));
    EXPECT_EQ(Clip().mid(0, 4), (QStringList{"[Group Total Range]", "SessionId=" + Session, "Operation=cut",
                                             "LineCount=7"}));
    EXPECT_EQ(Lines(), (TLines{" |"}));
    EXPECT_EQ(Tape->FocusRow(), 1);
}

TEST_F(CopyTest, CuttingAGroupTotalRangeLeavesTheRestOfTheTape)
{
    BuildTotalsTape(Tape);
    FocusRow(27);
    // Row 27 is in the last group total block, whose range is rows 22 to 28. Of 29 rows 22 remain,
    // and index 20, which is row 21, is still the end of the grand total block, so what precedes
    // the range is untouched.
    ASSERT_TRUE(Tape->CutGroupTotalRange(Session));
    EXPECT_EQ(Clip().at(3), QStringLiteral("LineCount=7"));
    const TLines lines = Lines();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines.at(20), "}|");
    EXPECT_EQ(lines.back(), " |");
}

// Every block record reads back, through the checked reader, as the rows it
// was copied from: entries, line codes, properties and annotations.
TEST_F(CopyTest, BlockRecordsReadBackAsTheRowsTheyWereCopiedFrom)
{
    struct TCase {
        const char *name;
        std::function<void()> build;
        int focus;
        std::function<bool()> copy;
        int first;
        int last;
    };
    // The last two numbers are the first and last row expected in the record. Each range ends on a
    // row that is really on the tape, so no added zero total disturbs the comparison row by row.
    // The tape case stops at 28 and leaves out the blank row 29.
    const std::vector<TCase> cases = {
        {"embedded series", [this] { BuildEmbedded(); }, 3, [this] { return Tape->CopyEmbeddedSeries(Session); }, 2, 8},
        {"series", [this] { BuildEmbedded(); }, 1,
         [this] { return Tape->CopySeries(QStringLiteral("copy"), Session); }, 1, 11},
        {"group total range", [this] { BuildTotalsTape(Tape); }, 27,
         [this] { return Tape->CopyGroupTotalRange(Session); }, 22, 28},
        {"grand total range", [this] { BuildTotalsTape(Tape); }, 18,
         [this] { return Tape->CopyGrandTotalRange(Session); }, 1, 21},
        {"tape", [this] { BuildTotalsTape(Tape); }, 1, [this] { return Tape->CopyTape(Session); }, 1, 28},
    };
    for (const TCase &c : cases) {
        c.build();
        ShowAnnotations();
        for (int row = 1; row <= Tape->Rows().LastRow(); ++row)
            Tape->Rows().SetAnnotationText(QStringLiteral("Notiz %1 – ½").arg(row), row);
        FocusRow(c.focus);
        ASSERT_TRUE(c.copy()) << c.name;
        qvCalObj::TBlockRecord record;
        QString msg;
        // The reader's message is added to the failure text, as it tells why a record was
        // rejected.
        ASSERT_TRUE(qvCalObj::ReadBlockRecord(Clip(), Tape->Clipboard().EntryReader(), record, msg)) << c.name << ": " << msg.toStdString();
        ASSERT_EQ(static_cast<int>(record.Lines.size()), c.last - c.first + 1) << c.name;
        for (int row = c.first; row <= c.last; ++row) {
            const qvCalObj::TRecordLine &line = record.Lines.at(static_cast<size_t>(row - c.first));
            EXPECT_EQ(line.Entry, Tape->Rows().GetEntryText(row)) << c.name << " " << row;
            EXPECT_EQ(line.Symbol, Tape->Rows().GetLineCode(row)) << c.name << " " << row;
            EXPECT_EQ(line.Params, Tape->Rows().GetRowParams(row)) << c.name << " " << row;
            EXPECT_EQ(line.Annotation, Tape->Rows().GetAnnotationText(row)) << c.name << " " << row;
            EXPECT_TRUE(line.HasAnnotation);
        }
        ShowAnnotationsOff();
    }
}
