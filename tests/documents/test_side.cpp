// The document's side calculation and memory recall: beginning, ending and
// cancelling a side calculation, copies to the side tape, totals into
// entries and into memory with their annotations, the locks, the recall of
// a memory entry, and the side tape's own keys and refusals.
#include "DocumentFixture.h"
#include "DocumentSnapshot.h"
#include "PlainNumbers.h"
#include "QtLocaleScope.h"

#include "qvAuxMgr.h"
#include "qvMemObj.h"
#include "qvSidObj.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString SidePageMessage = QStringLiteral(
    "Cannot show another tape while a side calculation is in progress.  Either END the calculation or CANCEL it.");

class TSide : public TEveryTapeTest {
protected:
    void SetUp() override
    {
        Manager.Record({QStringLiteral("FileMgr_PostMainFormWindowsMsg")});
        TEveryTapeTest::SetUp();
        Pages = Host.Control;
    }

    QString PageCaption() const { return Pages->Pages[static_cast<size_t>(Pages->ActivePageIndex())].Caption; }
    void Type(TCalculator &tape, const char *text, bool enter = false)
    {
        Keys.Type(tape, QString::fromUtf8(text), enter);
    }
    // A side calculation begun on the main tape's last line, below "12"
    // and "+7": "5", "+3" typed on the side tape.
    void BeginOnLastLine(bool total = true)
    {
        Type(*Main, "12+7+");
        ASSERT_EQ(Lines(*Main), (std::vector<std::string>{" |+12.00", " |+7.00", " |+"})) << Message();
        Doc->Side().BeginSide();
        ASSERT_TRUE(Doc->IsSideCalculationActive()) << Message();
        ASSERT_EQ(&Doc->CurrentTape(), Side);
        Type(*Side, "5+3");
        if (total)
            Type(*Side, "=");
    }

    // A line's entry typed over and completed with Enter, as a user edits
    // it.
    void Retype(TCalculator &tape, int line, const char *text)
    {
        tape.Focus().MoveToLineNumber(line);
        tape.Grid().ShowEditor();
        if (TExtInplaceEdit *editor = tape.Grid().InplaceEditor())
            editor->SelectAll();
        Type(tape, text, true);
    }
    static int Totals(const TCalculator &tape)
    {
        int totals = 0;
        for (const auto &line : TGridKeys::Lines(tape))
            totals += line.front() == 'T';
        return totals;
    }
    TFakePageControl *Pages = nullptr;
};

TEST_F(TSide, TheSideTapeIsASideCalculator)
{
    EXPECT_NE(dynamic_cast<TSideCalculator *>(Side), nullptr);
    EXPECT_EQ(Side->TapeLetter(), QChar(u's'));
    EXPECT_EQ(Side->TapeName(), QStringLiteral("Side Tape"));
}

TEST_F(TSide, BeginSideRefusesWhereNoNumberCanGo)
{
    // On the memory tape nothing happens.
    Doc->PageSet().ShowTapePage(Memory);
    ClearMessage();
    Doc->Side().BeginSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(Keys.Beeps, 0);
    EXPECT_EQ(&Doc->CurrentTape(), Memory);

    Doc->PageSet().ShowTapePage(Main);
    Type(*Main, "+5");
    const auto before = Lines(*Side);
    ClearMessage();
    Doc->Side().BeginSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(Message(), "Cannot begin a side calculation unless the entry on the line containing the focus "
                         "highlight is empty or contains only an arithmetic operator character.");
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_EQ(Lines(*Side), before);
    EXPECT_EQ(&Doc->CurrentTape(), Main);

    Type(*Main, "", true);
    Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
    Type(*Main, "3+4", true);
    Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
    ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("InsertGroupTotal")));
    Main->Focus().MoveToLineNumber(Main->Rows().LineCount() - 2);
    ASSERT_TRUE(Main->Focus().IsFocusInTotalSeries()) << ::testing::PrintToString(Lines(*Main));
    ClearMessage();
    Doc->Side().BeginSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(Message(), "Cannot make a side calculation for a group or grand total.");
    EXPECT_EQ(Lines(*Side), before);
}

TEST_F(TSide, EndSidePlacesTheTotalAndGivesTheOptionBack)
{
    Side->SetDataEntryOption(TDataEntryOption::AutoStart);
    BeginOnLastLine();
    EXPECT_EQ(PageCaption(), QStringLiteral("Side Tape"));
    EXPECT_EQ(Side->TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
    Doc->Side().EndSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive()) << Message();
    EXPECT_EQ(PageCaption(), QStringLiteral("Tape"));
    EXPECT_EQ(&Doc->CurrentTape(), Main);
    EXPECT_EQ(Lines(*Main).back(), " |+8.00");
    EXPECT_EQ(Side->TapeSettings().GetDataEntryOption(), TDataEntryOption::AutoStart);
}

TEST_F(TSide, EndSideWithoutATotalOrAnEntryToFillGoesOn)
{
    BeginOnLastLine(false);
    ClearMessage();
    Doc->Side().EndSide();
    EXPECT_TRUE(Doc->IsSideCalculationActive());
    EXPECT_EQ(Message().rfind("Side tape calculation is incomplete.  Either complete the calculation", 0), 0u)
        << Message();
    EXPECT_EQ(Keys.Beeps, 1);
    Type(*Side, "=");
    // The origin's entry was filled meanwhile.
    Main->Rows().SetCellText(Main->Layout().EntriesColumn(), Main->FocusRow(), QStringLiteral("+4"));
    ClearMessage();
    Doc->Side().EndSide();
    EXPECT_TRUE(Doc->IsSideCalculationActive());
    EXPECT_EQ(Keys.Beeps, 0);
    EXPECT_EQ(PageCaption(), QStringLiteral("Side Tape"));
    Main->Rows().SetCellText(Main->Layout().EntriesColumn(), Main->FocusRow(), QStringLiteral("+"));
    Doc->Side().CancelSide();
}

TEST_F(TSide, EndSideWhoseTotalTheOriginRefusesGoesOn)
{
    // A product below the smallest normal number: the side tape shows it,
    // no entry takes it.
    Doc->PageSet().EnableAnnots(true);
    Side->SetDataEntryOption(TDataEntryOption::AutoStart);
    Main->EditCommands().SetFocusAnnotation(QStringLiteral("my note"));
    Type(*Main, "+");
    Doc->Side().BeginSide();
    ASSERT_TRUE(Doc->IsSideCalculationActive()) << Message();
    Type(*Side, "1E-4000*1E-935=");
    const int total = Side->Structure().FindTotalLineOfRow(Side->FocusRow());
    ASSERT_GE(total, 0) << ::testing::PrintToString(Lines(*Side));
    Side->Rows().SetAnnotationText(QStringLiteral("side note"), total);
    const auto mainLines = Lines(*Main);
    const auto sideLines = Lines(*Side);
    const int origin = Main->FocusRow();
    const int sideFocus = Side->FocusRow();
    ClearMessage();
    Doc->Side().EndSide();
    EXPECT_EQ(Message().rfind("Text \"9.999", 0), 0u) << Message();
    EXPECT_NE(Message().find("\" is invalid in the entries column."), std::string::npos) << Message();
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_TRUE(Doc->IsSideCalculationActive());
    EXPECT_EQ(PageCaption(), QStringLiteral("Side Tape"));
    EXPECT_EQ(&Doc->CurrentTape(), Side);
    EXPECT_EQ(Lines(*Main), mainLines);
    EXPECT_EQ(Main->FocusRow(), origin);
    EXPECT_EQ(Main->Rows().GetAnnotationText(origin), QStringLiteral("my note"));
    EXPECT_EQ(Lines(*Side), sideLines);
    EXPECT_EQ(Side->FocusRow(), sideFocus);
    EXPECT_EQ(Side->TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
    // The calculation can still be cancelled.
    Doc->Side().CancelSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(&Doc->CurrentTape(), Main);
    EXPECT_EQ(Lines(*Main), mainLines);
}

TEST_F(TSide, CancelSideKeepsTheSideLinesAndTheManualStart)
{
    Side->SetDataEntryOption(TDataEntryOption::AutoStart);
    BeginOnLastLine();
    const auto sideLines = Lines(*Side);
    const auto mainLines = Lines(*Main);
    Doc->Side().CancelSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(PageCaption(), QStringLiteral("Tape"));
    EXPECT_EQ(Lines(*Side), sideLines);
    EXPECT_EQ(Lines(*Main), mainLines);
    EXPECT_EQ(Side->TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
}

TEST_F(TSide, TheSidePageCannotBeLeftDuringTheCalculation)
{
    BeginOnLastLine();
    ClearMessage();
    Pages->ClickTab(0);
    EXPECT_EQ(PageCaption(), QStringLiteral("Side Tape"));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), SidePageMessage);
    // Going to a line of another tape is refused the same way; the side
    // tape's own lines are reachable.
    const int focus = Side->FocusRow();
    ClearMessage();
    Doc->Commands().GoToTapeLine(QStringLiteral("M3"));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), SidePageMessage);
    EXPECT_EQ(&Doc->CurrentTape(), Side);
    EXPECT_EQ(Side->FocusRow(), focus);
    Doc->Commands().GoToTapeLine(QStringLiteral("S1"));
    EXPECT_EQ(&Doc->CurrentTape(), Side);
    EXPECT_EQ(Side->CurrentLineNumber(), 1);
    Doc->Side().CancelSide();
}

TEST_F(TSide, TheOriginLinesAnnotation)
{
    Doc->PageSet().EnableAnnots(true);
    struct TCase {
        const char *sideTotalNote;
        const char *want;
    };
    for (const TCase &c : {TCase{"", "my note"}, TCase{"side note", "side note"}}) {
        Main->EditCommands().SetFocusAnnotation(QStringLiteral("my note"));
        Type(*Main, "+");
        Doc->Side().BeginSide();
        ASSERT_TRUE(Doc->IsSideCalculationActive());
        Type(*Side, "5+3=");
        const int total = Side->Structure().FindTotalLineOfRow(Side->FocusRow());
        ASSERT_GE(total, 0);
        Side->Rows().SetAnnotationText(QString::fromUtf8(c.sideTotalNote), total);
        const int origin = Main->FocusRow();
        Doc->Side().EndSide();
        EXPECT_FALSE(Doc->IsSideCalculationActive()) << c.want;
        EXPECT_EQ(Main->Rows().GetAnnotationText(origin), QString::fromUtf8(c.want));
        Type(*Main, "", true);
    }
}

// --- Copies to the side tape ------------------------------------------------------------

TEST_F(TSide, CopyToSideAppendsTheSeriesWithoutTheClipboard)
{
    Type(*Main, "12+7", true);
    Main->Focus().MoveToLineNumber(1);
    Doc->Side().CopyToSide();
    EXPECT_EQ(Lines(*Side),
              (std::vector<std::string>{" |+12.00", " |+7.00", "=|==========", "T|19.00", "Z|0.00", " |"}))
        << Message();
    EXPECT_EQ(PageCaption(), QStringLiteral("Tape"));
    EXPECT_EQ(Clip.Text(), QStringLiteral("user text"));
    Doc->Side().CopyToSide();
    EXPECT_EQ(Lines(*Side).size(), 11u);
    EXPECT_EQ(Clip.Text(), QStringLiteral("user text"));
}

// The commands that start a series on the side or memory tape, as the
// receiving tape's last line stands. On the side tape a side calculation
// was cancelled with "+" alone there, with a division by zero or after a
// total; on the memory tape, whose only line a link that never came left
// holding "-", that line holds "-", "q" (no value a series takes) or
// nothing. An operator alone holds no value: "0" takes its place, the
// series is closed and the command done. A value that cannot be completed
// is kept and the command refused with the reason; nothing changes.
TEST_F(TSide, CommandsThatStartASeriesOnAnotherTapeCloseItsLastLine)
{
    using TLines = std::vector<std::string>;
    const TLines copied = {" |+1.00", " |+2.00", "=|==========", "T|3.00", "Z|0.00", " |"};
    const struct {
        const char *Name;
        std::function<void()> Run;
        bool OnSide;
        // The side tape's lines after the cancelled calculation's series.
        TLines SideAdded;
        // The memory total and whether the memory line is linked.
        double MemoryTotal = 0;
        bool Linked = false;
    } commands[] = {
        {"Begin Side Calc", [this] { Doc->Side().BeginSide(); }, true, {" |"}},
        {"Copy Series To Side",
         [this] {
             Main->Focus().MoveToLineNumber(1);
             Doc->Side().CopyToSide();
         },
         true, copied},
        {"Copy Series To Side with Lock",
         [this] {
             Doc->Side().CopyToSideLock();
             Retype(*Main, 1, "1");
         },
         true, copied},
        {"M + T", [this] { Doc->Side().MemPlusTotal(); }, false, {}, 3},
        {"M - T", [this] { Doc->Side().MemMinusTotal(); }, false, {}, -3},
        {"M + T with Lock",
         [this] {
             Doc->Side().MemPlusTotalLock();
             Retype(*Main, 2, "2");
         },
         false, {}, 3},
        {"M + E", [this] { Doc->Side().MemPlusEntry(); }, false, {}, 2},
        {"M - E", [this] { Doc->Side().MemMinusEntry(); }, false, {}, -2},
        {"M + E With Link", [this] { Doc->Side().MemPlusEntryLink(); }, false, {}, 2, true},
        {"M - E With Link", [this] { Doc->Side().MemMinusEntryLink(); }, false, {}, -2, true},
    };
    const struct {
        const char *Name;
        const char *SideKeys; // typed in the cancelled side calculation
        TLines SideClosed;    // its series once closed
        const char *SideRefusal;
        const char *MemoryLine;
        const char *MemoryRefusal;
    } states[] = {
        {"an operator alone", "3+", {" |+3.00", " |+0.00", "=|==========", "T|3.00", "Z|0.00"}, "", "-", ""},
        {"a value that cannot be completed", "3/0", {}, "Cannot divide by zero.", "q",
         "\"q\" is not a valid function name or abbreviation."},
        {"nothing", "3+4=", {" |+3.00", " |+4.00", "=|==========", "T|7.00", "Z|0.00"}, "", "", ""},
    };
    for (const auto &command : commands) {
        for (const auto &state : states) {
            SCOPED_TRACE(::testing::Message() << command.Name << ", " << state.Name);
            Doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(1)"));
            Doc->Side().CopyToSideUnlock();
            Doc->Side().MemPlusTotalUnlock();
            Type(*Main, "1+2", true);
            TCalculator &receiving = command.OnSide ? *Side : *Memory;
            if (command.OnSide) {
                Doc->Side().BeginSide();
                ASSERT_TRUE(Doc->IsSideCalculationActive()) << Message();
                Type(*Side, state.SideKeys);
                Doc->Side().CancelSide();
            } else {
                Memory->Rows().SetCellText(Memory->Layout().EntriesColumn(), Memory->Rows().FirstDataRow(),
                                           QString::fromLatin1(state.MemoryLine));
            }
            ASSERT_EQ(&Doc->CurrentTape(), Main);
            // Begin Side Calc from the empty last line, the others on "+2".
            const bool begins = command.OnSide && command.SideAdded.size() == 1;
            if (begins)
                Main->Focus().MoveToLastLine();
            else
                Main->Focus().MoveToLineNumber(2);
            const TLines before = Lines(receiving);
            ClearMessage();
            command.Run();

            const char *refusal = command.OnSide ? state.SideRefusal : state.MemoryRefusal;
            const bool refused = *refusal != '\0';
            EXPECT_EQ(Message(), refusal);
            EXPECT_EQ(Keys.Beeps, refused ? 1 : 0);
            if (begins) {
                EXPECT_EQ(Doc->IsSideCalculationActive(), !refused);
                EXPECT_EQ(&Doc->CurrentTape(), refused ? Main : Side);
                Doc->Side().CancelSide();
            }
            if (refused) {
                EXPECT_EQ(Lines(receiving), before);
            } else if (command.OnSide) {
                TLines want = state.SideClosed;
                want.insert(want.end(), command.SideAdded.begin(), command.SideAdded.end());
                EXPECT_EQ(Lines(*Side), want);
            } else {
                EXPECT_EQ(Doc->States().GetMemoryTotalText().toDouble(), command.MemoryTotal);
                EXPECT_EQ(Lines(*Memory).size(), 5u) << ::testing::PrintToString(Lines(*Memory));
                EXPECT_EQ(Memory->Structure().IsLinkDestination(Memory->Rows().FirstDataRow()), command.Linked);
            }
            ExpectRecalculationKeepsTapes(*Doc, "after the command");
        }
    }
}

// "5+6", line 1 stored in memory, the memory total linked into the next
// line and the series totalled: M + E and M - E With Link of that total
// would link it round through the memory. The link manager refuses, and
// the memory keeps no line opened for it.
TEST_F(TSide, ARefusedMemoryLinkLeavesNoLineBehind)
{
    for (const bool minus : {false, true}) {
        SCOPED_TRACE(minus ? "M - E With Link" : "M + E With Link");
        Doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(1)"));
        Type(*Main, "5+6", true);
        Main->Focus().MoveToLineNumber(1);
        Doc->Side().MemPlusEntry();
        Main->Focus().MoveToLastLine();
        Doc->Side().MemTotalToEntryLink();
        Type(*Main, "", true);
        Main->Focus().MoveToLineNumber(Main->Rows().LineCount() - 1);
        ASSERT_TRUE(Main->Structure().IsTotalKindLine(Main->FocusRow())) << ::testing::PrintToString(Lines(*Main));
        const auto memory = Lines(*Memory);
        const auto main = Lines(*Main);
        ClearMessage();
        if (minus)
            Doc->Side().MemMinusEntryLink();
        else
            Doc->Side().MemPlusEntryLink();
        EXPECT_NE(Message().find("It would create a Circular Link"), std::string::npos) << Message();
        EXPECT_EQ(Keys.Beeps, 1);
        EXPECT_EQ(Lines(*Memory), memory);
        EXPECT_EQ(Lines(*Main), main);
    }
}

// Main tape 10 + 20 and 1 + 2 under a group and a grand total; M + E and
// M - E With Link on an entry, a series total, the group total and the
// grand total, into an empty memory and into one holding 5: the linked
// line joins the memory series, which is totaled and closed as after any
// store, and a second store keeps it.
TEST_F(TSide, AnyTotalStoredIntoMemoryWithLinkJoinsTheMemorySeries)
{
    const struct {
        const char *Name;
        char Code; // the line's code
        long long Value;
    } sources[] = {{"an entry", ' ', 10}, {"a series total", 'T', 3}, {"the group total", 'g', 33},
                   {"the grand total", 'G', 33}};
    const auto value = [](long long v) { return QString::number(v) + QStringLiteral(".00"); };
    for (const auto &source : sources)
        for (const bool stored : {false, true})
            for (const bool minus : {false, true}) {
                SCOPED_TRACE(std::string(source.Name) + (stored ? ", memory holding 5" : ", empty memory")
                             + (minus ? ", M - E With Link" : ", M + E With Link"));
                OpenEveryTape();
                Type(*Main, "10+20", true);
                Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
                Type(*Main, "1+2", true);
                Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
                Main->Focus().MoveToLastLine();
                Doc->Commands().RunTapeCommand(QStringLiteral("InsertGroupTotal"));
                Main->Focus().MoveToLastLine();
                Doc->Commands().RunTapeCommand(QStringLiteral("InsertGrandTotal"));
                ASSERT_EQ(Lines(*Main)[14], "G|33.00") << Message();
                if (stored) {
                    ASSERT_TRUE(Memory->MemoryPlus(QStringLiteral("5"), 2, u'D', QStringLiteral("DE"), QString(),
                                                   QString()));
                }
                int line = 1;
                while (Lines(*Main)[line - 1].front() != source.Code || (source.Code == 'T' && line < 9))
                    ++line;
                Main->Focus().MoveToLineNumber(line);
                ClearMessage();
                if (minus)
                    Doc->Side().MemMinusEntryLink();
                else
                    Doc->Side().MemPlusEntryLink();
                EXPECT_EQ(Message(), "");
                const long long linked = minus ? -source.Value : source.Value;
                std::vector<std::string> expected;
                if (stored)
                    expected.push_back(" |+5.00");
                expected.push_back(" |" + std::string(minus ? "-" : "+") + value(source.Value).toStdString());
                const auto closed = [&](long long total) {
                    std::vector<std::string> lines = expected;
                    lines.push_back("=|==========");
                    lines.push_back("T|" + value(total).toStdString());
                    lines.push_back("Z|0.00");
                    lines.push_back(" |");
                    return lines;
                };
                const long long total = linked + (stored ? 5 : 0);
                EXPECT_EQ(Lines(*Memory), closed(total));

                // A second store goes below the linked line.
                Main->Focus().MoveToLineNumber(1);
                Doc->Side().MemPlusEntryLink();
                EXPECT_EQ(Message(), "");
                expected.push_back(" |+10.00");
                EXPECT_EQ(Lines(*Memory), closed(total + 10));
            }
}

// Entries completed by editing lines of a totaled series.
TEST_F(TSide, TheCopyToSideLockCopiesAfterEveryEntry)
{
    Type(*Main, "1+2+3", true);
    Doc->Side().CopyToSideLock();
    Retype(*Main, 1, "4");
    Retype(*Main, 2, "5");
    Retype(*Main, 3, "6");
    EXPECT_EQ(Totals(*Side), 3) << Message();
    EXPECT_EQ(Clip.Text(), QStringLiteral("user text"));
    // An entry completed on the side tape itself copies nothing.
    Doc->PageSet().ShowTapePage(Side);
    Retype(*Side, 1, "7");
    EXPECT_EQ(Totals(*Side), 3);
    EXPECT_EQ(Clip.Text(), QStringLiteral("user text"));
}

TEST_F(TSide, AChangedSideEntryRefusesTheCopy)
{
    Doc->PageSet().ShowTapePage(Side);
    Type(*Side, "5+6", true);
    Side->Focus().MoveToLineNumber(1);
    Type(*Side, "9");
    Doc->PageSet().ShowTapePage(Main);
    Type(*Main, "1+2", true);
    Main->Focus().MoveToLineNumber(1);
    const auto before = Lines(*Side);
    ClearMessage();
    Doc->Side().CopyToSide();
    EXPECT_EQ(Message(), "The side tape contains a changed entry value that has not been completed.  Make the side "
                         "tape visible and press the Enter key to complete the change before proceeding.");
    EXPECT_EQ(Lines(*Side), before);
    // The main tape in the same state gives the general message.
    Type(*Main, "9");
    ClearMessage();
    EXPECT_FALSE(Main->BeginNewSeries(QString()));
    EXPECT_EQ(Message(), "The tape contains a changed entry value that has not been completed.  Press the Enter "
                         "key to complete the change before proceeding.");
    Type(*Main, "", true);
    Doc->PageSet().ShowTapePage(Side);
    Type(*Side, "", true);
}

// A text typed into an annotation with control characters (C1, as broken
// UTF-8 can give them) and replacement characters, then copied to the side
// tape by Copy To Side and its lock: no annotation takes a control
// character, and the document saved reads back the same.
TEST_F(TSide, TypedAnnotationsTakeNoControlCharacterAndReadBackTheSame)
{
    Doc->PageSet().EnableAnnots(true);
    Type(*Main, "12+7", true);
    Main->Focus().MoveToLineNumber(1);
    Main->Focus().FocusColumnOfKind(TTapeColumn::Annotations);
    Keys.Type(*Main, QString::fromUtf8("r1\xC2\x91\x8B\x9A note\xC2\x85\xC2\x9F"));
    Main->Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    Main->Focus().FocusColumnOfKind(TTapeColumn::Entries);
    Main->Focus().MoveToLineNumber(1);
    Doc->Side().CopyToSide();
    Doc->Side().CopyToSideLock();
    Retype(*Main, 2, "8");

    const QString typed = QString::fromUtf16(u"r1\uFFFD\uFFFD note");
    EXPECT_EQ(Main->Rows().GetAnnotationText(1), typed);
    int copies = 0;
    for (const TCalculator *tape : Doc->Tapes())
        for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row) {
            const QString annotation = tape->Rows().GetAnnotationText(row);
            copies += tape == Side && annotation == typed;
            for (const QChar c : annotation)
                EXPECT_NE(c.category(), QChar::Other_Control) << tape->TapeName().toStdString() << " " << row;
        }
    EXPECT_EQ(copies, 2) << "each copy of the series takes the annotation";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.tlv"));
    ASSERT_TRUE(Doc->FileIO().SaveAs(path).Done);
    const auto copy = NewDocument(2, QStringLiteral("Untitled(2)"));
    ASSERT_TRUE(copy->FileIO().LoadFromFile(path).Done);
    EXPECT_EQ(DocumentLines(*copy), DocumentLines(*Doc));
}

TEST_F(TSide, TheSideTapesRecallKeys)
{
    Doc->PageSet().ShowTapePage(Side);
    // Each key after a number that cannot take it.
    struct TCase {
        const char *number;
        const char *key;
        const char *posted;
    };
    for (const TCase &c : {TCase{"5", "m", "1127 0 0"}, TCase{"5e3", "e", "1135 0 0"}, TCase{"5", "s", nullptr}}) {
        const char *key = c.key;
        const char *posted = c.posted;
        Type(*Side, c.number);
        Manager.Notices.clear();
        Type(*Side, key);
        const auto messages = Manager.Of(QStringLiteral("FileMgr_PostMainFormWindowsMsg"));
        if (posted) {
            ASSERT_EQ(messages.size(), 1u) << key << ::testing::PrintToString(Lines(*Side)) << Message();
            EXPECT_EQ(messages.front(), QString::fromLatin1(posted)) << key;
        } else {
            EXPECT_TRUE(messages.empty()) << key;
        }
        Side->ClearEntry();
    }
}

// --- Memory ---------------------------------------------------------------------------------

TEST_F(TSide, TheAnnotationOfAStoredTotal)
{
    struct TCase {
        const char *entry;
        bool annotations;
        bool autoAnnotate;
        const char *seriesNote;
        const char *lineNote;
        const char *want;
    };
    const TCase cases[] = {
        {"12.50", true, true, "", "", "using 12.5 as variable"},
        {"12.00", true, true, "", "", "using 12.0 as variable"},
        {"1234.5", true, true, "", "", "using 1234.5 as variable"},
        {"1.5e3", true, true, "", "", "using +1.5E3 as variable"},
        {"12.50", true, true, "Rent", "June", "Rent 12.5 June"},
        {"12.50", true, false, "Rent", "June", "Rent"},
        {"12.50", false, false, "Rent", "June", ""},
    };
    for (const TCase &c : cases) {
        Doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(1)"));
        Doc->PageSet().EnableAnnots(c.annotations);
        Doc->Side().SetAutoAnnotMemTotalState(c.autoAnnotate);
        Doc->PageSet().EnableAnnots(c.annotations);
        Type(*Main, c.entry, true);
        Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
        Main->Rows().SetAnnotationText(QString::fromUtf8(c.seriesNote), 3);
        Main->Rows().SetAnnotationText(QString::fromUtf8(c.lineNote), 1);
        Main->Focus().MoveToLineNumber(1);
        Doc->Side().MemPlusTotal();
        const TTapeRows &rows = Memory->Rows();
        EXPECT_EQ(rows.GetAnnotationText(rows.FirstDataRow()).toStdString(), c.want) << c.entry << " " << c.want;
    }
}

TEST_F(TSide, TheMemoryLockStoresTheTotalOfTheTapeThatCompletedTheEntry)
{
    Doc->PageSet().ShowTapePage(Aux);
    Type(*Aux, "5+4", true);
    Doc->PageSet().ShowTapePage(Main);
    Doc->Side().MemPlusTotalLock();
    // An entry completed on the auxiliary tape while the main tape is
    // current.
    Retype(*Aux, 1, "6");
    ASSERT_FALSE(Lines(*Memory).empty());
    EXPECT_EQ(Lines(*Memory).front(), " |+" + Aux->GetRunningTotalText().toStdString()) << Message();

    // An EndSide into an inner line of the origin stores the origin's
    // running total, not the side tape's.
    Doc->Side().MemPlusTotalUnlock();
    Type(*Main, "10+20", true);
    Main->Focus().MoveToLineNumber(2);
    ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("InsertLine")));
    Doc->Side().BeginSide();
    ASSERT_TRUE(Doc->IsSideCalculationActive()) << Message();
    Type(*Side, "100+200=");
    const auto memoryBefore = Lines(*Memory);
    Doc->Side().MemPlusTotalLock();
    Doc->Side().EndSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    const auto memory = Lines(*Memory);
    ASSERT_GT(memory.size(), memoryBefore.size()) << ::testing::PrintToString(Lines(*Main));
    EXPECT_NE(std::find(memory.begin(), memory.end(), " |+" + Main->GetRunningTotalText().toStdString()),
              memory.end())
        << ::testing::PrintToString(memory);
    EXPECT_EQ(std::find(memory.begin(), memory.end(), " |+300.00"), memory.end()) << "the side tape's";
}

// An adding machine in cents mode counts "100000" typed as 1,000.00. M + E,
// M - E and their link variants store what the tape counts for the focus
// entry, the cents rule applied once: to digits waiting on the last line,
// not again to a completed entry, nor to a decimal separator or a value
// the program recalled there. The last line is no link source. A line of
// the auxiliary tape linked to the memory total follows by that amount.
TEST_F(TSide, AnEntryGoesIntoMemoryAsTheTapeCountsIt)
{
    const struct {
        const char *Name;
        void (TDocumentSide::*Run)();
        int Sign;
        bool Linked;
    } commands[] = {
        {"M + E", &TDocumentSide::MemPlusEntry, 1, false},
        {"M - E", &TDocumentSide::MemMinusEntry, -1, false},
        {"M + E With Link", &TDocumentSide::MemPlusEntryLink, 1, true},
        {"M - E With Link", &TDocumentSide::MemMinusEntryLink, -1, true},
    };
    // Typed on the adding machine's last line; a completed entry's line is
    // then the focus line.
    const struct {
        const char *Name;
        const char *Typed;
        bool Completed;
        double Value;
        bool Recalled = false;
    } entries[] = {
        {"digits waiting", "100000", false, 1000},
        {"digits completed", "100000+", true, 1000},
        {"a decimal separator waiting", "12.5", false, 12.5},
        {"a decimal separator completed", "12.5+", true, 12.5},
        {"the memory total recalled", "", false, 10, true},
    };
    const auto number = [](const QString &text) { return PlainNumbers(text).remove(u',').toDouble(); };
    for (const int decimals : {0, 2}) {
        for (const auto &entry : entries) {
            for (const auto &command : commands) {
                SCOPED_TRACE(::testing::Message() << decimals << " places, " << entry.Name << ", " << command.Name);
                Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), decimals);
                ASSERT_NO_FATAL_FAILURE(OpenEveryTape());
                ASSERT_TRUE(Memory->MemoryPlus(QStringLiteral("10"), decimals, u'D', QStringLiteral("DE"), QString(),
                                               QString()));
                Doc->PageSet().ShowTapePage(Aux);
                Doc->Side().MemTotalToEntryLink();
                Type(*Aux, "", true);
                const int linked = Aux->Rows().FirstDataRow();
                ASSERT_TRUE(Aux->Structure().IsLinkDestination(linked)) << Message();
                Doc->PageSet().ShowTapePage(Main);
                Type(*Main, "500", true);
                ASSERT_EQ(Main->CurrentSeriesDecimalPlaces(), decimals);
                Doc->Commands().SetAddingMachineCentsMode(true);
                Main->SetDataEntryOption(TDataEntryOption::AddingMachine);
                if (entry.Recalled)
                    Doc->Side().MemTotalToEntry();
                Type(*Main, entry.Typed);
                if (entry.Completed)
                    Main->Focus().MoveToLineNumber(Main->Rows().LineCount() - 1);
                ClearMessage();
                (Doc->Side().*command.Run)();
                const bool refused = command.Linked && !entry.Completed;
                const double want = 10 + (refused ? 0 : command.Sign * entry.Value);
                EXPECT_EQ(Message(), refused ? "The last line on a tape cannot be a Link Source." : "");
                EXPECT_EQ(number(Doc->States().GetMemoryTotalText()), want) << ::testing::PrintToString(Lines(*Memory));
                // At the auxiliary series' places.
                const double places = std::pow(10.0, Aux->CurrentSeriesDecimalPlaces());
                EXPECT_EQ(number(Aux->Rows().GetEntryText(linked)), std::round(want * places) / places)
                    << "the linked line follows";
                EXPECT_EQ(Main->Structure().IsLinkSource(Main->FocusRow()), !refused && command.Linked);
                ExpectRecalculationKeepsTapes(*Doc, "after the command");
            }
        }
    }
}

// An adding machine in cents mode counts "100000" waiting on its last line
// as 1,000.00 when "=" completes it, and "1000.5" as it reads. Every
// command that closes the last series with such a number waiting counts
// it as "=" does there, the cents rule applied once: Zero Total, Copy Tape
// and Cut Tape on the tape (the record too), Begin Side Calc and Copy
// Series To Side on the side tape where the number waits. M + T and M - T,
// which store the running total before it, name it in their note as the
// tape counts it.
TEST_F(TSide, ACommandThatClosesTheLastSeriesCountsAWaitingNumberAsEqualsDoes)
{
    // What the command leaves to check: the lines of the tape where the
    // number waited, the clipboard record, the memory total's note.
    enum TCheck : unsigned { LinesLeft = 1, RecordWritten = 2, NoteWritten = 4 };
    const struct {
        const char *Name;
        bool OnSide; // the number waits on the side tape, else on the tape
        std::function<void()> Run;
        unsigned Checks;
    } commands[] = {
        {"Zero Total", false, [this] { Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal")); }, LinesLeft},
        {"Copy Tape", false, [this] { Doc->Commands().RunTapeCommand(QStringLiteral("TapeCopy")); }, LinesLeft | RecordWritten},
        {"Cut Tape", false, [this] { Doc->Commands().RunTapeCommand(QStringLiteral("TapeCut")); }, RecordWritten},
        {"Begin Side Calc", true,
         [this] {
             Doc->Side().BeginSide();
             EXPECT_TRUE(Doc->IsSideCalculationActive());
             Doc->Side().CancelSide();
         },
         LinesLeft},
        {"Copy Series To Side", true,
         [this] {
             Type(*Main, "7", true);
             Main->Focus().MoveToLineNumber(1);
             Doc->Side().CopyToSide();
         },
         LinesLeft},
        {"M + T", false, [this] { Doc->Side().MemPlusTotal(); }, NoteWritten},
        {"M - T", false, [this] { Doc->Side().MemMinusTotal(); }, NoteWritten},
    };
    const struct {
        const char *Name;
        const char *Waiting;
        const char *Counted; // as the note names it
    } numbers[] = {
        {"digits", "100000", "1000.0"},
        {"a decimal separator", "1000.5", "1000.5"},
    };
    // The document with the number waiting on an adding machine's last
    // line in cents mode, after "12345+" (123.45).
    const auto prepare = [this](int places, bool onSide, const char *waiting) {
        Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), places);
        ASSERT_NO_FATAL_FAILURE(OpenEveryTape());
        Doc->Commands().SetAddingMachineCentsMode(true);
        TCalculator &tape = onSide ? *Side : *Main;
        tape.SetDataEntryOption(TDataEntryOption::AddingMachine);
        Doc->PageSet().ShowTapePage(&tape);
        Type(tape, "12345+");
        Type(tape, waiting);
        Doc->PageSet().ShowTapePage(Main);
    };
    for (const int places : {0, 2}) {
        for (const auto &number : numbers) {
            // "=" completes the number, and the zero total closes the series.
            std::vector<std::string> want[2];
            for (const bool onSide : {false, true}) {
                ASSERT_NO_FATAL_FAILURE(prepare(places, onSide, number.Waiting));
                TCalculator &tape = onSide ? *Side : *Main;
                Doc->PageSet().ShowTapePage(&tape);
                Type(tape, "=");
                Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
                want[onSide] = Lines(tape);
                ASSERT_GE(want[onSide].size(), 3u);
                ASSERT_EQ(want[onSide][want[onSide].size() - 2].front(), 'Z') << ::testing::PrintToString(want[onSide]);
            }
            for (const auto &command : commands) {
                SCOPED_TRACE(::testing::Message() << places << " places, " << number.Name << ", " << command.Name);
                ASSERT_NO_FATAL_FAILURE(prepare(places, command.OnSide, number.Waiting));
                Doc->PageSet().EnableAnnots(true);
                Doc->Side().SetAutoAnnotMemTotalState(true);
                ClearMessage();
                command.Run();
                EXPECT_EQ(Message(), "");
                const std::vector<std::string> &closed = want[command.OnSide];
                if (command.Checks & LinesLeft) {
                    // Up to the zero total: a copied series may follow it.
                    const auto lines = Lines(command.OnSide ? *Side : *Main);
                    const std::vector<std::string> upToZero(closed.begin(), closed.end() - 1);
                    ASSERT_GE(lines.size(), upToZero.size()) << ::testing::PrintToString(lines);
                    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + upToZero.size()), upToZero);
                }
                if (command.Checks & RecordWritten) {
                    // The number's line as "=" writes it, without its line code.
                    const QString entry = QStringLiteral("Entry=") + QString::fromStdString(closed.at(1).substr(2));
                    const QString record = Clip.Text().value_or(QString());
                    EXPECT_TRUE(record.split(QStringLiteral("\r\n")).contains(entry)) << record.toStdString();
                }
                if (command.Checks & NoteWritten) {
                    EXPECT_EQ(Memory->Rows().GetAnnotationText(Memory->Rows().FirstDataRow()).toStdString(),
                              std::string("using ") + number.Counted + " as variable");
                }
            }
        }
    }
}

TEST_F(TSide, TheMemoryRecall)
{
    for (int i = 1; i <= 6; ++i)
        Memory->MemoryPlus(QString::number(i), 2, u'D', QStringLiteral("DE"), QString(), QString());
    Memory->Focus().MoveToLineNumber(Memory->Rows().LineCount() - 1);
    Type(*Main, "+");
    EXPECT_TRUE(Doc->States().CanDoMemEntryToEntry());
    EXPECT_EQ(Doc->Side().SetupForMemEntryToEntry(), 1);
    EXPECT_EQ(&Doc->CurrentTape(), static_cast<TCalculator *>(Memory));
    EXPECT_EQ(Doc->Side().SetupForMemEntryToEntry(), 0) << "a recall is active";
    ClearMessage();
    Pages->ClickTab(0);
    EXPECT_EQ(&Doc->CurrentTape(), static_cast<TCalculator *>(Memory));
    EXPECT_EQ(Message(), "Cannot leave the memory tape while recalling a memory tape entry.  Either select a "
                         "memory entry and press the Enter key, or press the Escape key to cancel.");
    Memory->Focus().MoveToLineNumber(3);
    Doc->Side().TeardownForMemEntryToEntry();
    Doc->Side().MemEntryToEntry();
    EXPECT_EQ(&Doc->CurrentTape(), Main);
    EXPECT_EQ(Lines(*Main).back(), " |+3.00");
    Type(*Main, "", true);
}

// The memory total is the total of the memory series: recalled, with or
// without a link, from wherever the memory tape's focus stands, its open
// last line (where a file leaves it) included; where the memory holds no
// total, both recalls refuse with their message and type nothing.
TEST_F(TSide, TheMemoryTotalIsRecalledWhereverTheMemoryFocusStands)
{
    const auto noTotal = [](const char *verb) {
        return std::string("There is no current memory total to ") + verb
               + ".  If the memory tape is not empty, move the focus highlight to any line within the calculation "
                 "series whose total you want to "
               + verb + ".";
    };
    ClearMessage();
    Doc->Side().MemTotalToEntry();
    EXPECT_EQ(Message(), noTotal("recall"));
    Doc->Side().MemTotalToEntryLink();
    EXPECT_EQ(Message(), noTotal("link to"));
    EXPECT_EQ(Keys.Beeps, 2);
    EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |"}));

    Memory->MemoryPlus(QStringLiteral("10"), 2, u'D', QStringLiteral("DE"), QString(), QString());
    Memory->MemoryPlus(QStringLiteral("5"), 2, u'D', QStringLiteral("DE"), QString(), QString());
    const std::vector<std::string> memory{" |+10.00", " |+5.00", "=|==========", "T|15.00", "Z|0.00", " |"};
    ASSERT_EQ(Lines(*Memory), memory);
    const int lines = Memory->Rows().LineCount();
    for (int line = 1; line <= lines; ++line) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "memory line " << line << (link ? " with link" : ""));
            Memory->Focus().MoveToLineNumber(line);
            ClearMessage();
            if (link)
                Doc->Side().MemTotalToEntryLink();
            else
                Doc->Side().MemTotalToEntry();
            EXPECT_EQ(Message(), "");
            const int row = Main->FocusRow();
            EXPECT_EQ(Main->Rows().GetEntryText(row).toStdString(), "+15.00");
            EXPECT_EQ(Main->Structure().IsLinkDestination(row), link);
            EXPECT_EQ(Memory->CurrentLineNumber(), line) << "the memory focus stays";
            Type(*Main, "+");
        }
    }
    EXPECT_EQ(Lines(*Memory), memory);
    // The linked lines follow the memory total.
    Memory->MemoryPlus(QStringLiteral("1"), 2, u'D', QStringLiteral("DE"), QString(), QString());
    int linked = 0;
    for (int row = Main->Rows().FirstDataRow(); row < Main->Rows().LastRow(); ++row)
        if (Main->Structure().IsLinkDestination(row)) {
            ++linked;
            EXPECT_EQ(Main->Rows().GetEntryText(row).toStdString(), "+16.00") << row;
        }
    EXPECT_EQ(linked, lines);
}

// Under fr_FR, a memory series of h:m:s times recalled from the memory
// tape's last line gives its total, not the open line's 00:00:00.
TEST_F(TSide, AMemoryTimeTotalIsRecalledUnderFrench)
{
    const TScopedQtLocale french("fr_FR");
    Memory->MemoryPlus(QStringLiteral("1:02:03"), 2, u'D', QStringLiteral("T3"), QString(), QString());
    Memory->MemoryPlus(QStringLiteral("0:30:00"), 2, u'D', QStringLiteral("T3"), QString(), QString());
    const std::vector<std::string> memory = Lines(*Memory);
    ASSERT_EQ(memory.size(), 6u);
    const std::string total = memory[3];
    ASSERT_EQ(total, "T|01:32:03");
    Memory->Focus().MoveToLastLine();
    ClearMessage();
    Doc->Side().MemTotalToEntry();
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Lines(*Main).back(), " |+01:32:03");
    Type(*Main, "", true);
    EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |+01:32:03", "=|==========", "T|01:32:03", " |"}));
    ExpectRecalculationKeepsTapes(*Doc, "under fr_FR");
    // The fixture's last check runs under the standard separators.
    Doc = NewDocument();
}

// The side total, as the memory total: recalled, with or without a link,
// from wherever the side tape's focus stands: in a totalled series, on its
// zero total line, or in the open series at the tape's end (on its empty
// last line, where a file, Ctrl+End or a copy to the side tape leaves the
// focus), the total of the last closed series above it. On an empty side
// tape both recalls refuse with their message and type nothing.
TEST_F(TSide, TheSideTotalIsRecalledWhereverTheSideFocusStands)
{
    const auto noTotal = [](const char *verb) {
        return std::string("There is no current side tape total to ") + verb
               + ".  If the side tape is not empty, move the focus highlight to any line within the calculation "
                 "series whose total you want to "
               + verb + ".";
    };
    const auto recall = [this](bool link) {
        ClearMessage();
        if (link)
            Doc->Side().SideToEntryLink();
        else
            Doc->Side().SideToEntry();
    };
    Doc->PageSet().EnableAnnots(true);
    for (const bool link : {false, true}) {
        recall(link);
        EXPECT_EQ(Message(), noTotal(link ? "link to" : "recall")) << "an empty side tape";
        EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |"}));
        Main->ClearEntry();
    }

    // "12+7" copied to the side tape, "5+3=" typed there and closed by a
    // zero total; a note on the second total.
    Type(*Main, "12+7", true);
    Main->Focus().MoveToLineNumber(1);
    Doc->Side().CopyToSide();
    Main->Focus().MoveToLastLine();
    Doc->PageSet().ShowTapePage(Side);
    Side->Focus().MoveToLastLine();
    Type(*Side, "5+3=");
    Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
    Doc->PageSet().ShowTapePage(Main);
    const std::vector<std::string> side{" |+12.00", " |+7.00", "=|==========", "T|19.00", "Z|0.00",
                                        " |+5.00",  " |+3.00", "=|==========", "T|8.00",  "Z|0.00", " |"};
    ASSERT_EQ(Lines(*Side), side) << Message();
    Side->Rows().SetAnnotationText(QStringLiteral("side note"), Side->Rows().FirstDataRow() + 8);

    struct TCase {
        int line;
        const char *total;
        const char *note;
    };
    const TCase totalled[] = {{1, "+19.00", ""},  {3, "+19.00", ""},         {4, "+19.00", ""},
                              {5, "+19.00", ""},  {6, "+8.00", "side note"}, {9, "+8.00", "side note"},
                              {10, "+8.00", "side note"}, {11, "+8.00", "side note"}};
    // "4+6+" typed on the side tape opens a series without a total.
    const TCase open[] = {{10, "+8.00", "side note"}, {11, "+8.00", "side note"}, {12, "+8.00", "side note"},
                          {13, "+8.00", "side note"}};
    int linked = 0;
    const auto recallEach = [&](const auto &cases) {
        for (const TCase &c : cases) {
            for (const bool link : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "side line " << c.line << (link ? " with link" : ""));
                Side->Focus().MoveToLineNumber(c.line);
                const int row = Main->FocusRow();
                recall(link);
                EXPECT_EQ(Side->CurrentLineNumber(), c.line) << "the side focus stays";
                EXPECT_EQ(Message(), "");
                EXPECT_EQ(Main->Rows().GetEntryText(row).toStdString(), c.total);
                EXPECT_EQ(Main->Structure().IsLinkDestination(row), link);
                if (!link) {
                    EXPECT_EQ(Main->Rows().GetAnnotationText(row).toStdString(), c.note);
                }
                linked += link;
                Main->Rows().SetAnnotationText(QString(), row);
                Type(*Main, "+");
            }
        }
    };
    Type(*Main, "+");
    recallEach(totalled);
    EXPECT_EQ(Lines(*Side), side);

    Doc->PageSet().ShowTapePage(Side);
    Type(*Side, "4+6+");
    ASSERT_EQ(Lines(*Side).back(), " |+");
    Doc->PageSet().ShowTapePage(Main);
    recallEach(open);

    // The linked lines follow the side totals.
    Doc->PageSet().ShowTapePage(Side);
    Side->ClearEntry();
    Retype(*Side, 7, "5");
    Doc->PageSet().ShowTapePage(Main);
    std::vector<std::string> links;
    for (int row = Main->Rows().FirstDataRow(); row < Main->Rows().LastRow(); ++row)
        if (Main->Structure().IsLinkDestination(row))
            links.push_back(Main->Rows().GetEntryText(row).toStdString());
    EXPECT_EQ(links, (std::vector<std::string>{"+19.00", "+19.00", "+19.00", "+19.00", "+10.00", "+10.00", "+10.00",
                                               "+10.00", "+10.00", "+10.00", "+10.00", "+10.00"}));
    EXPECT_EQ(static_cast<int>(links.size()), linked);
    Main->ClearEntry();
}

// --- Origins that go away ---------------------------------------------------------------------

TEST_F(TSide, DisablingTheOriginEndsTheCalculation)
{
    Doc->PageSet().ShowTapePage(Aux);
    Type(*Aux, "+");
    Doc->Side().BeginSide();
    ASSERT_TRUE(Doc->IsSideCalculationActive());
    Doc->PageSet().DisableAuxTape(Aux->TapeName());
    Aux = nullptr;
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(Doc->Side().SideOriginTape(), nullptr);
    Doc->Side().EndSide();
    Doc->Side().CancelSide();
    Pages->ClickTab(0);
    EXPECT_EQ(&Doc->CurrentTape(), Main);

    // BeginSide on the side tape itself does nothing.
    Doc->PageSet().ShowTapePage(Side);
    Doc->Side().BeginSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
}

TEST_F(TSide, AResetEndsTheCalculation)
{
    BeginOnLastLine();
    Doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(2)"));
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    Pages->ClickTab(1);
    Pages->ClickTab(0);
    EXPECT_EQ(&Doc->CurrentTape(), Main);
}

} // namespace
