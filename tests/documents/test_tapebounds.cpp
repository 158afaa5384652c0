// A tape takes no line past its bound, so that every tape the program
// builds is one a document file holds: each step that adds lines, typed or
// commanded, on a tape without room for its lines is refused with the full
// tape's message and a beep and changes nothing, and the same step goes
// ahead with room. Typing stops at the bound, the series typed there is
// still totalled by every key and command that closes it, no key, paste
// or command begins a series there that could not be closed, and the tape
// saved there opens again whole. No edit of the user gives a cell of a
// tape more characters than a file takes.
#include "DocumentFixture.h"
#include "DocumentSnapshot.h"
#include "WrittenTape.h"

#include "ClpBdLib.h"
#include "DocumentFileKeys.h"
#include "TapeLimits.h"
#include "qvAuxMgr.h"
#include "qvEntFun.h"
#include "qvMemObj.h"
#include "tExtGrid_keys.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// How the open series at the end of a built tape ends.
enum class TOpenEnd {
    Entries,  // its entries, then the open line
    Total,    // a total of its entries, then the open line
    Closed,   // a total and a zero total, then the open line
    Embedded, // an embedded series being typed, its last line open
};

// A tape of that many lines: closed series of one entry, then an open
// series whose last line is the open line.
std::vector<TLine> ClosedSeriesLines(int count, TOpenEnd end = TOpenEnd::Entries)
{
    const QString rule = QStringLiteral("==========");
    // The open series: one entry at least, then these lines.
    std::vector<TLine> tail;
    switch (end) {
    case TOpenEnd::Entries:
        tail = {{" ", QString()}};
        break;
    case TOpenEnd::Total:
        tail = {{"=", rule}, {"T", QStringLiteral("1.00")}, {" ", QString()}};
        break;
    case TOpenEnd::Closed:
        tail = {{"=", rule}, {"T", QStringLiteral("1.00")}, {"Z", QStringLiteral("0.00"), "SDP=2,TT=DE,TU=D"},
                {" ", QString()}};
        break;
    case TOpenEnd::Embedded:
        tail = {{"(", QStringLiteral("+"), "STYP=e"},
                {" ", QStringLiteral("+1.00"), "STYP=e"},
                {" ", QString(), "STYP=e"},
                {")", QString(), "STYP=e,SDP=2,TT=DE,TU=D"},
                {" ", QStringLiteral("+")}};
        break;
    }
    const int open = static_cast<int>(tail.size()) + 1;
    std::vector<TLine> lines;
    while (static_cast<int>(lines.size()) + 4 + open <= count) {
        lines.push_back({" ", QStringLiteral("+1.00")});
        lines.push_back({"=", rule});
        lines.push_back({"T", QStringLiteral("1.00")});
        lines.push_back({"Z", QStringLiteral("0.00"), "SDP=2,TT=DE,TU=D"});
    }
    while (static_cast<int>(lines.size() + tail.size()) < count)
        lines.push_back({" ", QStringLiteral("+1.00")});
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// The focus on a line's entry, its series current.
void FocusLine(TCalculator &tape, int line)
{
    const int row = tape.Rows().RowOfLineNumber(line);
    tape.Grid().SetCurrent(tape.Layout().EntriesColumn(), row);
    tape.SelectCurrentSeries(row);
    tape.Typing().RefreshColumnsForRow(row);
}

// The tape holding these lines as a document that was read holds them,
// the focus on the open line.
void Fill(TCalculator &tape, int count, TOpenEnd end = TOpenEnd::Entries)
{
    BuildTape(tape, ClosedSeriesLines(count, end));
    tape.Recalc().RecalculateAllSeries();
    tape.RefreshTape();
    FocusLine(tape, tape.Rows().LineCount() - (end == TOpenEnd::Embedded ? 2 : 0));
}

class TTapeBoundsTest : public TEveryTapeTest {
protected:
    void SetUp() override
    {
        TEveryTapeTest::SetUp();
        for (TCalculator *tape : {Main, Aux})
            tape->SetDataEntryOption(TDataEntryOption::ManualStart);
        Manager.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
            QStringLiteral("FileMgr_PostMainFormWindowsMsg"), [this](const TOsMsgVariables *in, TMedParam *) {
                if (in)
                    m_posted.push_back(in->Message);
            });
        Manager.Mediator.AddTyped<TMedString, TMedParam>(
            QStringLiteral("FileMgr_StoreNewEmbeddedSeriesChars"),
            [this](const TMedString *in, TMedParam *) { m_embeddedChars = in ? in->Value : QString(); });
    }
    int LineCount(const TCalculator &tape) const { return tape.Rows().LineCount(); }
    // Keys typed on the main tape; then, as the main window runs them, the
    // zero totals and embedded series they posted and the keys the tape
    // typed again, Ctrl+O being Edit > Zero Total.
    void TypeOnMain(const QString &text, bool enter = false)
    {
        Keys.Type(*Main, text, enter);
        for (int round = 0; round < 10; ++round) {
            RunQueuedKeys(*Main);
            std::vector<int> posted;
            posted.swap(m_posted);
            if (posted.empty())
                return;
            for (const int message : posted) {
                if (message == qvCalObj::UM_ZeroTotal)
                    Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
                bool inserted = false;
                if (message == qvCalObj::UM_InsertEmbeddedSeries
                    && Doc->Commands().RunTapeCommand(QStringLiteral("InsertNewEmbeddedSeries"), &inserted)
                    && inserted)
                    SimKeys::TypeText(std::exchange(m_embeddedChars, QString()));
            }
        }
    }
    // The last lines of the main tape.
    std::vector<std::string> LastLines(size_t count) const
    {
        const std::vector<std::string> lines = Lines(*Main);
        return {lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end()};
    }
    QString Copied(const char *command)
    {
        Doc->PageSet().ShowTapePage(Aux);
        Doc->Commands().RunTapeCommand(QLatin1StringView(command));
        Doc->PageSet().ShowTapePage(Main);
        return Clip.Text().value_or(QString());
    }

private:
    // The program's functions, for the entries that name one.
    TFunctionRegistry m_registry{false};
    TScopedFunctionLists m_functionLists{m_registry};
    std::vector<int> m_posted;
    QString m_embeddedChars;
};

// The cell editor's own paste and copy use the test's clipboard while it
// lasts.
class TEditorClipboard {
public:
    explicit TEditorClipboard(TMemoryClipboard &clip)
    {
        tExtGrid::SetClipboardAccess([&clip] { return clip.Text().value_or(QString()); },
                                     [&clip](const QString &text) { clip.SetText(text); });
    }
    ~TEditorClipboard() { tExtGrid::SetClipboardAccess(nullptr, nullptr); }
    TEditorClipboard(const TEditorClipboard &) = delete;
    TEditorClipboard &operator=(const TEditorClipboard &) = delete;
};

// A step of the user that adds lines: what it needs first (the focus, what
// it pastes) and the step itself.
struct TStep {
    const char *Name;
    std::function<void()> Prepare;
    std::function<void()> Run;
    bool OnSideTape = false;
};

} // namespace

TEST_F(TTapeBoundsTest, EveryStepThatAddsLinesIsRefusedOnAFullTapeAndChangesNothing)
{
    // An auxiliary tape of two closed series, for the copies.
    Keys.Type(*Aux, QStringLiteral("2+3"), true);
    Keys.Type(*Aux, QStringLiteral("4"), true);
    const auto focusLast = [this] { FocusLine(*Main, LineCount(*Main)); };
    const auto word = [this](const char *command) {
        return [this, command] { Doc->Commands().RunTapeCommand(QLatin1StringView(command)); };
    };
    const auto copied = [this](const char *command) {
        return [this, command] {
            FocusLine(*Aux, 1);
            ASSERT_FALSE(Copied(command).isEmpty());
            FocusLine(*Main, LineCount(*Main));
        };
    };
    const auto typedEntry = [this] {
        FocusLine(*Main, LineCount(*Main));
        Keys.Type(*Main, QStringLiteral("7"));
    };
    const auto placedEntry = [this](TOpenEnd end) {
        return [this, end] {
            Fill(*Main, LineCount(*Main), end);
            Main->EditCommands().SetFocusEntryText(QStringLiteral("7"));
        };
    };
    const TStep steps[] = {
        {"an operator typed after an entry at the tape's end", typedEntry,
         [this] { Keys.Type(*Main, QStringLiteral("+")); }},
        // An entry below a total, or on the first line of a series, is a
        // new entry: Enter adds its lines as an operator does. Typing
        // refuses its first key on a full tape (below); it is there as a
        // file saved before may leave it.
        {"Enter after an entry below a total", placedEntry(TOpenEnd::Total),
         [this] { Keys.Type(*Main, QString(), true); }},
        {"Insert > Zero Total after an entry below a total", placedEntry(TOpenEnd::Total), word("ZeroTotal")},
        {"\"=\" after the first entry of a series", placedEntry(TOpenEnd::Closed),
         [this] { Keys.Type(*Main, QStringLiteral("=")); }},
        {"Insert Line", [this] { FocusLine(*Main, 1); }, word("InsertLine")},
        {"Insert New Series", focusLast, [this] { Doc->Commands().InsertNewSeries(); }},
        {"Insert Embedded Series", focusLast, word("InsertNewEmbeddedSeries")},
        {"Insert Group Total", focusLast, word("InsertGroupTotal")},
        {"Insert Grand Total", focusLast, word("InsertGrandTotal")},
        {"Paste Data",
         [this] {
             Clip.SetText(QStringLiteral("1\r\n2\r\n3\r\n"));
             FocusLine(*Main, LineCount(*Main));
         },
         word("SeriesPasteDataAsSeries")},
        {"Paste Line",
         [this, copied] {
             copied("LineCopy")();
             FocusLine(*Main, 1);
         },
         word("LinePaste")},
        {"Paste Series", copied("SeriesCopy"), word("SeriesPaste")},
        {"Paste Tape", copied("TapeCopy"), word("TapePaste")},
        {"a side calculation begun",
         [this] {
             // An entry the side tape's new series closes.
             FocusLine(*Side, LineCount(*Side));
             Keys.Type(*Side, QStringLiteral("5"));
             FocusLine(*Main, LineCount(*Main));
         },
         [this] { Doc->Side().BeginSide(); }, true},
    };
    for (const TStep &step : steps) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(step.Name) + (full ? ", on a full tape" : ", with room"));
            const TapeLimits::TScopedLineBound bound(full ? 64 : TapeLimits::MaxLines);
            // The most lines typing leaves a tape of 64 lines.
            const int lines = full ? 64 - TapeLimits::ReservedLines + 1 : 9;
            TCalculator &tape = step.OnSideTape ? *Side : *Main;
            Fill(*Main, lines);
            if (step.OnSideTape)
                Fill(*Side, lines);
            Doc->PageSet().ShowTapePage(Main);
            step.Prepare();
            const auto before = FullLines(tape);
            ClearMessage();
            step.Run();
            if (!full) {
                EXPECT_GT(LineCount(tape), static_cast<int>(before.size())) << "the step adds lines";
                EXPECT_NE(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
                Doc->Side().EndSideCalculation();
                Doc->PageSet().ShowTapePage(Main);
                continue;
            }
            EXPECT_EQ(qvMsgSto::LastBeepMessage(),
                      QStringLiteral("The tape is full.  A tape holds at most 64 lines; delete lines to make room for "
                                     "new ones."));
            EXPECT_GE(Keys.Beeps, 1);
            EXPECT_TRUE(FullLines(tape) == before) << "the tape changed";
            EXPECT_FALSE(Doc->IsSideCalculationActive());
        }
    }
}

TEST_F(TTapeBoundsTest, TypingStopsAtTheBoundEnterStillTotalsAndTheTapeSavedThereOpensWhole)
{
    // The tester's road: entries typed one after another, then Enter.
    const TapeLimits::TScopedLineBound bound(80);
    FocusLine(*Main, 1);
    int refused = 0;
    for (int i = 0; i < 100 && refused == 0; ++i) {
        const int before = LineCount(*Main);
        ClearMessage();
        Keys.Type(*Main, QStringLiteral("1+"));
        if (qvMsgSto::LastBeepMessage() == TapeLimits::FullTapeMessage())
            refused = before;
        EXPECT_LE(LineCount(*Main), 80);
    }
    ASSERT_GT(refused, 0) << "typing was never refused";
    EXPECT_EQ(LineCount(*Main), 80 - TapeLimits::ReservedLines + 1);
    EXPECT_EQ(Main->Rows().GetEntryText(Main->Rows().LastRow()), QStringLiteral("+1"))
        << "the typed entry stays on its line";
    // Enter totals the entries typed, then closes the series with a zero
    // total, and Enter below it makes a group and a grand total.
    for (int i = 0; i < 4; ++i) {
        ClearMessage();
        TypeOnMain(QString(), true);
        EXPECT_EQ(Message(), "") << "Enter " << i + 1;
        EXPECT_EQ(Keys.Beeps, 0);
    }
    EXPECT_EQ(LastLines(10), (std::vector<std::string>{"=|==========", "T|65.00", "Z|0.00", "[|", "g|65.00", "]|",
                                                        "{|", "G|65.00", "}|", " |"}));
    EXPECT_LE(LineCount(*Main), 80);
    // The next entry is refused at its first key, a digit or an operator:
    // below the grand total it would begin a series no key could close.
    const auto typed = FullLines(*Main);
    for (const char *key : {"1", "+"}) {
        ClearMessage();
        TypeOnMain(QString::fromLatin1(key));
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage()) << key;
        EXPECT_TRUE(FullLines(*Main) == typed) << "the tape changed";
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("full.tlv"));
    ASSERT_TRUE(Doc->FileIO().SaveAs(file).Done);
    const auto again = NewDocument(2, QStringLiteral("Untitled(2)"));
    const TDocumentFileResult read = again->FileIO().LoadFromFile(file);
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_TRUE(FullLines(again->MainTape()) == FullLines(*Main));
}

// The series being typed when typing stopped at the bound is closed by
// every key and command that closes a series, from the lines the other
// steps keep free; never past the bound itself, where each is refused.
TEST_F(TTapeBoundsTest, TheKeysAndCommandsThatCloseTheSeriesBeingTypedUseTheLinesKeptFree)
{
    const QString rule = QStringLiteral("==========");
    struct TRoad {
        const char *Name;
        TOpenEnd Open;
        const char *Typed; // on the open line first
        std::function<void()> Close;
        std::vector<std::string> End; // the tape's last lines after it
        bool Totalled = true;         // else the series goes on
    };
    const auto enter = [this] { TypeOnMain(QString(), true); };
    const TRoad roads[] = {
        {"Enter", TOpenEnd::Entries, "+1", enter, {" |+1.00", "=|==========", "T|5.00", " |"}},
        {"\"=\"", TOpenEnd::Entries, "+1", [this] { TypeOnMain(QStringLiteral("=")); },
         {" |+1.00", "=|==========", "T|5.00", " |"}},
        {"Enter on the open line", TOpenEnd::Entries, "+", enter, {" |+1.00", "=|==========", "T|4.00", " |"}},
        {"Enter after a multiplying entry", TOpenEnd::Entries, "X2", enter,
         {"=|==========", "S|4.00", " |X2.00", "=|==========", "T|8.00", " |"}},
        {"Insert > Zero Total", TOpenEnd::Entries, "+1",
         [this] { Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal")); },
         {" |+1.00", "=|==========", "T|5.00", "Z|0.00", " |"}},
        {"Enter, which starts the next series",
         TOpenEnd::Entries, "+1",
         [this] {
             Main->SetDataEntryOption(TDataEntryOption::EnterKeyStart);
             TypeOnMain(QString(), true);
         },
         {" |+1.00", "=|==========", "T|5.00", "Z|0.00", " |"}},
        {"Enter on the total's open line", TOpenEnd::Total, "", enter, {"=|==========", "T|2.00", "Z|0.00", " |"}},
        {"Enter below a zero total: a group total", TOpenEnd::Closed, "", enter,
         {"T|1.00", "Z|0.00", "[|", "g|12.00", "]|", " |"}},
        {"Enter at the end of an embedded series", TOpenEnd::Embedded, "+1", enter,
         {" |+1.00", " |+1.00", "=|==========", "T|2.00", ")|", " |+2.00", " |"}, false},
    };
    // The most lines typing leaves a tape of 64 lines, and the bound itself.
    const TapeLimits::TScopedLineBound bound(64);
    for (const TRoad &road : roads) {
        for (const int lines : {64 - TapeLimits::ReservedLines + 1, 64}) {
            SCOPED_TRACE(std::string(road.Name) + (lines == 64 ? ", at the bound itself" : ""));
            Main->SetDataEntryOption(TDataEntryOption::ManualStart);
            Fill(*Main, lines, road.Open);
            Keys.Type(*Main, QString::fromLatin1(road.Typed));
            const auto before = FullLines(*Main);
            ClearMessage();
            road.Close();
            if (lines == 64) {
                EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
                EXPECT_TRUE(FullLines(*Main) == before) << "the tape changed";
                continue;
            }
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Keys.Beeps, 0);
            EXPECT_EQ(LastLines(road.End.size()), road.End);
            EXPECT_LE(LineCount(*Main), 64);
            // The next entry typed is refused: below a total at its first
            // key, where it would begin where no key completes it; in the
            // series that goes on, by its operator.
            FocusLine(*Main, LineCount(*Main));
            const auto totalled = FullLines(*Main);
            ClearMessage();
            Keys.Type(*Main, QStringLiteral("5"));
            if (road.Totalled) {
                EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
                EXPECT_TRUE(FullLines(*Main) == totalled) << "the tape changed";
                continue;
            }
            const auto typed = FullLines(*Main);
            ClearMessage();
            TypeOnMain(QStringLiteral("+"));
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
            EXPECT_TRUE(FullLines(*Main) == typed) << "the tape changed";
            Keys.Type(*Main, QStringLiteral("\b"));
        }
    }
}

// Every road that begins a series at the tape's end begins only one that
// can be closed: a key that starts it with a zero total, and the first
// entry of a series typed, pasted, recalled or linked below a zero total
// or a total, in every data entry mode, are entries like any other and
// need the lines an entry keeps free; a command that inserts a series
// counts its lines besides. One line short of them the road is refused
// before it changes anything; with them the series begins and Enter closes
// it.
TEST_F(TTapeBoundsTest, EveryRoadThatBeginsASeriesBeginsOnlyOneThatCanBeClosed)
{
    struct TRoad {
        const char *Name;
        TDataEntryOption Option;
        TOpenEnd Open;
        std::function<void()> Prepare;    // a copy, a memory total, a clipboard text
        const char *Typed;                // on the open line first
        std::function<void()> Start;      // the key or command that begins the series
        int Added;                        // the lines it counts for itself
        std::vector<std::string> Started; // the tape's last lines after it
        const char *Close;                // the keys that close the new series
        std::vector<std::string> Closed;  // the tape's last lines then
    };
    const auto typed = [this](const char *keys) { return [this, keys] { TypeOnMain(QString::fromLatin1(keys)); }; };
    const auto word = [this](const char *command) {
        return [this, command] { Doc->Commands().RunTapeCommand(QLatin1StringView(command)); };
    };
    const auto clipboard = [this](const char *text) { return [this, text] { Clip.SetText(QLatin1String(text)); }; };
    const auto copied = [this](const char *command) {
        return [this, command] {
            FocusLine(*Aux, 1);
            ASSERT_FALSE(Copied(command).isEmpty());
        };
    };
    const auto memoryTotal = [this] {
        TCalculatorMemory &memory = *Doc->MemoryCalculator();
        memory.ClearTape();
        ASSERT_TRUE(memory.MemoryPlus(QStringLiteral("+5"), 2, u'D', QStringLiteral("DE"), QString(), QString()));
        FocusLine(memory, 1);
    };
    const auto pasteKey = [this] { Main->Grid().HandleKey('V', ssCtrl, QString(QChar(22))); };
    const std::function<void()> none = [] {};
    const std::vector<std::string> embedded = {"(|", " |+5.00", "=|==========", "T|5.00", ")|",
                                               " |+5.00", "=|==========", "T|9.00", " |"};
    // The new series of one entry 5 below the zero total, closed by Enter.
    const std::vector<std::string> five = {"Z|0.00", " |+5.00", "=|==========", "T|5.00", " |"};
    const auto manual = TDataEntryOption::ManualStart;
    const TRoad roads[] = {
        // A zero total closes the series, and the key's text goes to the
        // new series' first line.
        {"Auto start: a digit below a total", TDataEntryOption::AutoStart, TOpenEnd::Total, none, "", typed("5"), 1,
         {"T|2.00", "Z|0.00", " |5"}, "\r", five},
        {"Auto start: a function name that its argument completes", TDataEntryOption::AutoStart, TOpenEnd::Total,
         none, "sqrt ", typed("9"), 1, {"T|2.00", "Z|0.00", " |sqrt 9"}, "\r",
         {"Z|0.00", " |+ SquareRoot 9", "=|==========", "T|3.00", " |"}},
        {"a digit below a statistics group", manual, TOpenEnd::Total, none, "sdev\r", typed("5"), 1,
         {">|", "Z|0.00", " |5"}, "\r", five},
        // So does a value recalled, linked or pasted there.
        {"the memory total recalled below a statistics group", manual, TOpenEnd::Total, memoryTotal, "sdev\r",
         [this] { Doc->Side().MemTotalToEntry(); }, 1, {">|", "Z|0.00", " |+5.00"}, "\r", five},
        {"Paste Line As Link Destination below a statistics group", manual, TOpenEnd::Total,
         [this] {
             FocusLine(*Aux, 1);
             Doc->PageSet().ShowTapePage(Aux);
             ASSERT_TRUE(Doc->Commands().CopyAsLinkSource());
             Doc->PageSet().ShowTapePage(Main);
         },
         "sdev\r", [this] { Doc->Commands().PasteAsLinkDest(); }, 1, {">|", "Z|0.00", " |+2.00"}, "\r",
         {"Z|0.00", " |+2.00", "=|==========", "T|2.00", " |"}},
        {"Paste > Line below a statistics group", manual, TOpenEnd::Total, copied("LineCopy"), "sdev\r",
         word("LinePaste"), 1, {">|", "Z|0.00", " |+2.00"}, "\r",
         {"Z|0.00", " |+2.00", "=|==========", "T|2.00", " |"}},
        {"Auto start: the memory total recalled below a total", TDataEntryOption::AutoStart, TOpenEnd::Total,
         memoryTotal, "", [this] { Doc->Side().MemTotalToEntry(); }, 1, {"T|2.00", "Z|0.00", " |+5.00"}, "\r",
         five},
        {"Auto start: the memory total recalled below a quotient and remainder", TDataEntryOption::AutoStart,
         TOpenEnd::Total, memoryTotal, "DivMod 5\r", [this] { Doc->Side().MemTotalToEntry(); }, 1,
         {">|", "Z|0.00", " |+5.00"}, "\r", five},
        {"Ctrl+V of a number below a statistics group", manual, TOpenEnd::Total, clipboard("5"), "sdev\r", pasteKey,
         1, {">|", "Z|0.00", " |5"}, "\r", five},
        {"Auto start: Edit > Paste > Text below a total", TDataEntryOption::AutoStart, TOpenEnd::Total,
         clipboard("5"), "", [this] { Doc->Commands().SelPaste(); }, 1, {"T|2.00", "Z|0.00", " |5"}, "\r", five},
        // An embedded series: its lines and the line it may take.
        {"Auto embed: a digit on the open line", TDataEntryOption::AutoEmbed, TOpenEnd::Entries, none, "",
         typed("5"), 4, {" |+1.00", "(|", " |5", ")|", " |+"}, "\r\r", embedded},
        {"a second operator on a line holding only one", manual, TOpenEnd::Entries, none, "+", typed("+"), 4,
         {" |+1.00", "(|", " |", ")|", " |+"}, "5\r\r", embedded},
        // The first entry below a zero total, and an entry below a total,
        // begin where no key closes the series with them.
        {"Auto start: a digit below the zero total Enter made", TDataEntryOption::AutoStart, TOpenEnd::Total, none,
         "\r", typed("5"), 0, {"T|2.00", "Z|0.00", " |5"}, "\r", five},
        {"Auto start: a digit below the zero total Edit > Zero Total made", TDataEntryOption::AutoStart,
         TOpenEnd::Total, word("ZeroTotal"), "", typed("5"), 0, {"T|2.00", "Z|0.00", " |5"}, "\r", five},
        {"Manual start: a digit below a zero total", manual, TOpenEnd::Closed, none, "", typed("5"), 0,
         {"T|1.00", "Z|0.00", " |5"}, "\r", five},
        {"Manual start: a digit below a total", manual, TOpenEnd::Total, none, "", typed("5"), 0, {"T|2.00", " |5"}, "\r",
         {"S|2.00", " |+5.00", "=|==========", "T|7.00", " |"}},
        {"Enter-key start: a digit below the zero total Enter made", TDataEntryOption::EnterKeyStart,
         TOpenEnd::Entries, none, "\r", typed("5"), 0, {"T|4.00", "Z|0.00", " |5"}, "\r",
         {" |+5.00", "=|==========", "T|5.00", "Z|0.00", " |"}},
        {"Auto embed: a digit below a zero total", TDataEntryOption::AutoEmbed, TOpenEnd::Closed, none, "",
         typed("5"), 4, {"Z|0.00", "(|", " |5", ")|", " |+"}, "\r\r",
         {"Z|0.00", "(|", " |+5.00", "=|==========", "T|5.00", ")|", " |+5.00", "=|==========", "T|5.00", " |"}},
        {"Adding machine: a digit below a zero total", TDataEntryOption::AddingMachine, TOpenEnd::Closed, none, "",
         typed("5"), 0, {"Z|0.00", " |5"}, "00+\r", five},
        {"an operator below a zero total", manual, TOpenEnd::Closed, none, "", typed("-"), 0, {"Z|0.00", " |-"}, "5\r",
         {"Z|0.00", " |-5.00", "=|==========", "T|-5.00", " |"}},
        {"a function name below a zero total", manual, TOpenEnd::Closed, none, "", typed("s"), 0, {"Z|0.00", " |s"},
         "qrt 9\r", {"Z|0.00", " |+ SquareRoot 9", "=|==========", "T|3.00", " |"}},
        {"a function chosen in the pick list below a zero total", manual, TOpenEnd::Closed, none, "",
         [this] { Main->InsertFunctionName(QStringLiteral("SquareRoot"), QString(), 0, 0); }, 1,
         {"Z|0.00", " |SquareRoot"}, " 9\r", {"Z|0.00", " |+ SquareRoot 9", "=|==========", "T|3.00", " |"}},
        {"Ctrl+V of a number below a zero total", manual, TOpenEnd::Closed, clipboard("5"), "", pasteKey, 0,
         {"Z|0.00", " |5"}, "\r", five},
        {"Edit > Paste > Text below a zero total", manual, TOpenEnd::Closed, clipboard("5"), "",
         [this] { Doc->Commands().SelPaste(); }, 0, {"Z|0.00", " |5"}, "\r", five},
        {"Paste Line As Link Destination below a zero total", manual, TOpenEnd::Closed,
         [this] {
             FocusLine(*Aux, 1);
             Doc->PageSet().ShowTapePage(Aux);
             ASSERT_TRUE(Doc->Commands().CopyAsLinkSource());
             Doc->PageSet().ShowTapePage(Main);
         },
         "", [this] { Doc->Commands().PasteAsLinkDest(); }, 0, {"Z|0.00", " |+2.00"}, "\r",
         {"Z|0.00", " |+2.00", "=|==========", "T|2.00", " |"}},
        {"the memory total recalled below a zero total", manual, TOpenEnd::Closed, memoryTotal, "",
         [this] { Doc->Side().MemTotalToEntry(); }, 0, {"Z|0.00", " |+5.00"}, "\r", five},
        {"the memory total recalled with its link below a zero total", manual, TOpenEnd::Closed, memoryTotal, "",
         [this] { Doc->Side().MemTotalToEntryLink(); }, 0, {"Z|0.00", " |+5.00"}, "\r", five},
        // Commands that insert a closed series count its lines.
        {"Insert > New Series below a zero total", manual, TOpenEnd::Closed, none, "",
         [this] { Doc->Commands().InsertNewSeries(); }, 4,
         {"Z|0.00", " |+0.00", "=|==========", "T|0.00", "Z|0.00", " |"}, "",
         {"Z|0.00", " |+0.00", "=|==========", "T|0.00", "Z|0.00", " |"}},
        {"Paste > Data As New Series below a zero total", manual, TOpenEnd::Closed, clipboard("1\r\n2\r\n3\r\n"), "",
         word("SeriesPasteDataAsSeries"), 8, {" |+3", "=|==========", "T|6", "Z|0", " |"}, "",
         {" |+3", "=|==========", "T|6", "Z|0", " |"}},
        {"Paste > Series below a zero total", manual, TOpenEnd::Closed, copied("SeriesCopy"), "", word("SeriesPaste"), 10,
         {" |+4.00", "=|==========", "T|9.00", "Z|0.00", " |"}, "",
         {" |+4.00", "=|==========", "T|9.00", "Z|0.00", " |"}},
        {"Paste > Tape below a zero total", manual, TOpenEnd::Closed, copied("TapeCopy"), "", word("TapePaste"), 10,
         {" |+4.00", "=|==========", "T|9.00", "Z|0.00", " |"}, "",
         {" |+4.00", "=|==========", "T|9.00", "Z|0.00", " |"}},
    };
    // An auxiliary tape with a total, for the copies and the link.
    Keys.Type(*Aux, QStringLiteral("2+3"), true);
    Keys.Type(*Aux, QStringLiteral("4"), true);
    // The editor's own paste reads the same clipboard.
    const TEditorClipboard editorClipboard(Clip);
    for (const TRoad &road : roads) {
        for (const bool room : {true, false}) {
            SCOPED_TRACE(std::string(road.Name) + (room ? ", with room" : ", one line short"));
            Main->SetDataEntryOption(TDataEntryOption::ManualStart);
            Fill(*Main, 9, road.Open);
            Main->SetDataEntryOption(road.Option);
            ClearMessage();
            road.Prepare();
            FocusLine(*Main, LineCount(*Main));
            TypeOnMain(QString::fromLatin1(road.Typed));
            ASSERT_EQ(Message(), "");
            const int bound = LineCount(*Main) + road.Added + TapeLimits::ReservedLines - (room ? 0 : 1);
            const TapeLimits::TScopedLineBound scoped(bound);
            const auto before = FullLines(*Main);
            ClearMessage();
            road.Start();
            TypeOnMain(QString());
            if (!room) {
                EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
                EXPECT_EQ(Keys.Beeps, 1);
                EXPECT_TRUE(FullLines(*Main) == before) << "the tape changed";
                continue;
            }
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(LastLines(road.Started.size()), road.Started);
            TypeOnMain(QString::fromLatin1(road.Close));
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Keys.Beeps, 0);
            EXPECT_EQ(LastLines(road.Closed.size()), road.Closed);
            EXPECT_LE(LineCount(*Main), bound);
        }
    }
}

TEST_F(TTapeBoundsTest, TheMemoryTapeStopsAtTheBoundToo)
{
    const TapeLimits::TScopedLineBound bound(40);
    TCalculatorMemory &memory = *Doc->MemoryCalculator();
    bool refused = false;
    for (int i = 0; i < 60 && !refused; ++i) {
        ClearMessage();
        const auto before = FullLines(memory);
        const bool stored =
            memory.MemoryPlus(QStringLiteral("+1"), 2, u'D', QStringLiteral("DE"), QString(), QString());
        refused = qvMsgSto::LastBeepMessage() == TapeLimits::FullTapeMessage();
        EXPECT_EQ(stored, !refused);
        if (refused) {
            EXPECT_TRUE(FullLines(memory) == before);
        }
        EXPECT_LE(memory.Rows().LineCount(), 40);
    }
    EXPECT_TRUE(refused);
}

TEST_F(TTapeBoundsTest, TheBoundOfATapeIsTheLinesADocumentFileHolds)
{
    EXPECT_EQ(TapeLimits::LineBound(), TapeLimits::MaxLines);
    EXPECT_EQ(TapeLimits::MaxLines, DocumentFile::MaxTapeLines);
    // The most lines a step leaves a tape of the real bound.
    TZor_ExtStringGrid &grid = Main->Grid();
    grid.SetRowCount(grid.FixedRows() + TapeLimits::MaxLines - TapeLimits::ReservedLines);
    EXPECT_TRUE(Main->HasRoomForLines(0));
    EXPECT_FALSE(Main->HasRoomForLines(1));
    grid.SetRowCount(grid.RowCount() + 1);
    EXPECT_FALSE(Main->HasRoomForLines(0));
    Main->ClearTape();
}

// --- The length of a cell -----------------------------------------------------------------------

TEST_F(TTapeBoundsTest, NoEditGivesACellMoreCharactersThanAFileTakes)
{
    Doc->PageSet().ShowTapePage(Main);
    Doc->PageSet().EnableAnnots(true);
    Keys.Type(*Main, QStringLiteral("1+2"), true);
    TZor_ExtStringGrid &grid = Main->Grid();
    const int annotations = Main->Layout().AnnotationsColumn();
    const int entries = Main->Layout().EntriesColumn();
    const int max = TapeLimits::MaxTextLength;
    struct TCase {
        const char *Name;
        bool Annotation;     // else the entry of the last line
        QString Before;      // the cell's text, the caret at its end
        QString Clipboard;
        std::function<void()> Edit;
        bool Taken;
    };
    const auto key = [&grid](int vk, TShiftState shift, const QString &chars) {
        return [&grid, vk, shift, chars] { grid.HandleKey(vk, shift, chars); };
    };
    const QString sum = QStringLiteral("1+");
    const TCase cases[] = {
        {"a character typed into a full annotation", true, QString(max, u'a'), QString(), key('X', ssShift, "X"),
         false},
        {"a character typed into an annotation one short", true, QString(max - 1, u'a'), QString(),
         key('X', ssShift, "X"), true},
        {"Ctrl+V of a text that overfills an annotation", true, QString(max - 2, u'a'), QStringLiteral("xyz"),
         key('V', ssCtrl, QString(QChar(22))), false},
        {"Ctrl+V of a text that fills an annotation", true, QString(max - 3, u'a'), QStringLiteral("xyz"),
         key('V', ssCtrl, QString(QChar(22))), true},
        {"Shift+Insert into an annotation", true, QString(max - 2, u'a'), QStringLiteral("xyz"),
         key(VK_INSERT, ssShift, QString()), false},
        {"Edit > Paste > Text into an annotation", true, QString(max - 2, u'a'), QStringLiteral("xyz"),
         [this] { Doc->Commands().SelPaste(); }, false},
        {"Ctrl+V of an entry that overfills the entry cell", false, QString(), sum.repeated(max / 2) + u'1',
         key('V', ssCtrl, QString(QChar(22))), false},
        {"Ctrl+V of an entry that fills the entry cell", false, QString(), sum.repeated(max / 2 - 1) + u'1',
         key('V', ssCtrl, QString(QChar(22))), true},
    };
    // The editor's own paste reads the same clipboard.
    tExtGrid::SetClipboardAccess([this] { return Clip.Text().value_or(QString()); },
                                 [this](const QString &text) { Clip.SetText(text); });
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int row = Main->Rows().LastRow();
        const int column = c.Annotation ? annotations : entries;
        grid.SetCurrent(column, row);
        grid.SetCells(column, row, c.Before);
        grid.ShowEditor();
        ASSERT_TRUE(grid.InplaceEditor() && grid.InplaceEditor()->Visible());
        grid.InplaceEditor()->Deselect();
        Clip.SetText(c.Clipboard);
        ClearMessage();
        c.Edit();
        if (c.Taken) {
            EXPECT_GT(grid.Cells(column, row).size(), c.Before.size());
            EXPECT_LE(grid.Cells(column, row).size(), max);
            EXPECT_NE(qvMsgSto::LastBeepMessage(), TapeLimits::TextTooLongMessage());
        } else {
            EXPECT_EQ(grid.Cells(column, row), c.Before);
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::TextTooLongMessage());
            EXPECT_EQ(Keys.Beeps, 1);
        }
        grid.SetCells(column, row, QString());
    }
    tExtGrid::SetClipboardAccess(nullptr, nullptr);
}
