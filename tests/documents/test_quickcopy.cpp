// Quick copies typed as entries in a document: the copy manager's verdict
// on a command, and a stored command carried out when its posted message
// runs, with the key that ended the entry typed again; a copy takes the
// value once, never the link of a line that is a link destination.
#include "DocumentFixture.h"
#include "FocusLineFixture.h"
#include "QtLocaleScope.h"

#include "qvAuxMgr.h"
#include "qvEntFun.h"
#include "qvMemObj.h"

namespace {

const QString PostEvent = QStringLiteral("FileMgr_PostMainFormWindowsMsg");
constexpr int CopyMessage = qvCalObj::UM_DoCopyPasteWithStoredEntry;

class QuickCopyTest : public TEveryTapeTest {
protected:
    // The named functions, for the documents the test makes.
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};

    void SetUp() override
    {
        TEveryTapeTest::SetUp();
        Manager.Record({PostEvent});
        // Main tape: 1 + 2 with its total at line 4; the auxiliary tape: 7
        // with its total at line 3.
        Keys.Type(*Main, QStringLiteral("1+2"), true);
        Keys.Type(*Aux, QStringLiteral("7"), true);
        ClearMessage();
    }

    // The copy manager's verdict on a command for a row of a tape.
    std::pair<bool, std::string> Verdict(const QString &command, TCalculator &tape, int row)
    {
        TMedCopyMgr_CheckValidCopyCommand_In in;
        in.CommandText = command;
        in.DestinationRow = row;
        in.DestinationTape = &tape;
        TMedCopyMgr_CheckValidCopyCommand_Out out;
        Doc->DocumentMediator().Handle(QStringLiteral("CopyMgr_IsValidCopyCommandString"), &in, &out);
        return {out.Valid, out.Message.toStdString()};
    }

    // What the main window does: the posted copy messages run, and the keys
    // typed again go to the tape.
    int RunPosted(TCalculator &tape)
    {
        int runs = 0;
        for (int guard = 0; guard < 10; ++guard) {
            const auto posted = Manager.Of(PostEvent);
            Manager.Notices.clear();
            for (const QString &message : posted)
                if (message.startsWith(QString::number(CopyMessage) + u' ')) {
                    Doc->Commands().DoCopyPasteWithStoredEntryCommand();
                    ++runs;
                }
            SimKeys::TKeyMessage key;
            while (SimKeys::TakeNextMessage(key))
                if (!key.Up)
                    tape.Grid().HandleKey(key.VirtualKey, key.Shift, key.Text);
            if (Manager.Of(PostEvent).empty())
                return runs;
        }
        return runs;
    }
};

TEST_F(QuickCopyTest, Validation)
{
    Doc->PageSet().EnableMemory(false);
    Doc->PageSet().EnableSideTape(false);
    struct TCase {
        const char *command;
        bool valid;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"c4", true, ""},
        {"ct4", true, ""},
        {"ca3", true, ""},
        {"ca", true, ""},
        {"c", false, "The entry does not contain valid quick copy characters."},
        {"C4", false, "The entry does not contain valid quick copy characters."},
        {"c4a", false, "The entry does not contain valid quick copy characters."},
        {"cm", false, "Cannot use line on memory tape as a Copy source.  The memory tape is not enabled."},
        {"cs2", false, "Cannot use line on side tape as a Copy source.  The side tape is not enabled."},
        {"cq2", false, "Cannot use line on unknown tape as a Copy source."},
        {"c99999999999", false, "Invalid Copy Source line number."},
        {"c3", false, "The entry cell at line T3 cannot be used as a Copy source."},
        {"c9", false, "The entry cell at line T9 cannot be used as a Copy source."},
        {"c", false, "The entry does not contain valid quick copy characters."},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Verdict(QString::fromLatin1(c.command), *Main, 5), std::pair(c.valid, c.message)) << c.command;

    // A series without its total line: the tape's message.
    Doc->PageSet().EnableMemory(true);
    Doc->PageSet().EnableSideTape(true);
    Keys.Type(*Main, QStringLiteral("5"));
    Keys.Type(*Aux, QStringLiteral("+8"));
    const std::vector<TCase> noTotal = {
        {"c", false, "The entry does not contain valid quick copy characters."},
        {"ct", false,
         "Cannot use the main tape's current series total as a Copy source.  The main tape's current series does not "
         "have a final total line."},
        {"cm", false,
         "Cannot use the memory tape's current series total as a Copy source.  The memory tape's current series does "
         "not have a final total line."},
        {"cs", false,
         "Cannot use the side tape's current series total as a Copy source.  The side tape's current series does not "
         "have a final total line."},
        {"ca", false,
         "Cannot use the Aux A tape's current series total as a Copy source.  The tape's current series does not have "
         "a final total line."},
    };
    for (const TCase &c : noTotal)
        EXPECT_EQ(Verdict(QString::fromLatin1(c.command), *Main, 5), std::pair(c.valid, c.message)) << c.command;
    Keys.Type(*Main, QString(), true);
    Keys.Type(*Aux, QString(), true);
}

// Each command typed at the main tape's line 5 and ended with Enter.
TEST_F(QuickCopyTest, TypedCommands)
{
    struct TCase {
        const char *typed;
        bool memory;
        std::vector<std::string> lines; // the main tape's lines 4 on
        std::string message;
        const char *copiedEntry; // the line record the clipboard keeps; none: the user's text stays
    };
    const std::vector<TCase> cases = {
        // The series goes on below its total, which becomes a subtotal.
        {"c4", true, {"S|3.00", " |+3.00", "=|", "T|6.00", " |"}, "", "3.00"},
        {"ca3", true, {"S|3.00", " |+7.00", "=|", "T|10.00", " |"}, "", "7.00"},
        {"cm", false, {"T|3.00", " |cm"},
         "Cannot use line on memory tape as a Copy source.  The memory tape is not enabled.", nullptr},
        {"cm", true, {"T|3.00", " |cm"},
         "Cannot use the memory tape total as a Copy source.  The memory tape does not have a final total line.",
         nullptr},
        {"c", true, {"T|3.00", " |c"}, "The entry does not contain valid quick copy characters.", nullptr},
        {"c9", true, {"T|3.00", " |c9"}, "Cannot copy from line T9.", nullptr},
    };
    for (const TCase &c : cases) {
        SetUp();
        Doc->PageSet().EnableMemory(c.memory);
        Keys.Type(*Main, QString::fromLatin1(c.typed), true);
        EXPECT_EQ(RunPosted(*Main), 1) << c.typed;
        std::vector<std::string> lines = Lines(*Main);

        lines.erase(lines.begin(), lines.begin() + std::min<size_t>(3, lines.size()));
        for (std::string &line : lines)
            if (line.starts_with("=|"))
                line = "=|";
        EXPECT_EQ(lines, c.lines) << c.typed;
        EXPECT_EQ(Message(), c.message) << c.typed;
        const QString clip = Clip.Text().value_or(QString());
        if (c.copiedEntry) {
            EXPECT_TRUE(clip.startsWith(QStringLiteral("[Tape Line]\r\n"))) << c.typed << ": " << clip.toStdString();
            EXPECT_TRUE(clip.contains(QStringLiteral("\r\nEntry=") + QString::fromLatin1(c.copiedEntry) + u'\r'))
                << c.typed << ": " << clip.toStdString();
        } else {
            EXPECT_EQ(clip, QStringLiteral("user text")) << c.typed << ": a refused copy leaves the clipboard";
        }
    }
}

// A copy into the last argument of a function, stored as the tape stores
// it when the entry is ended with Enter.
TEST_F(QuickCopyTest, CopyIntoAFunctionArgument)
{
    struct TCase {
        const char *entry;
        std::string line;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"logb 2 c4", " |logb 2 3.00", ""},
        {"logb 2 c9", " |logb 2 c9", "Cannot copy from line T9."},
    };
    for (const TCase &c : cases) {
        SetUp();
        const int row = Main->Rows().LastRow();
        Main->Grid().SetCells(Main->Layout().EntriesColumn(), row, QString::fromLatin1(c.entry));
        TMedCopyMgr_StoreEntryCopyCommand_In in;
        in.EntryText = QString::fromLatin1(c.entry);
        in.Tape = Main;
        in.Row = row;
        Doc->DocumentMediator().Handle(QStringLiteral("CopyMgr_StoreEntryCopyCommand"), &in, nullptr);
        Doc->Commands().DoCopyPasteWithStoredEntryCommand();
        EXPECT_EQ(Lines(*Main).at(static_cast<size_t>(row - 1)), c.line) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
        // Complete it, for the recalculation at the end.
        Main->Grid().SetCells(Main->Layout().EntriesColumn(), row, QString());
    }
}

// A command stored on a tape that is disabled before its message runs is
// dropped: nothing changes and nothing is said.
TEST_F(QuickCopyTest, TapeDisabledBeforeTheCommandRuns)
{
    struct TCase {
        const char *name;
        bool side; // else the auxiliary tape
    };
    for (const TCase c : {TCase{"side tape", true}, TCase{"auxiliary tape", false}}) {
        SetUp();
        Keys.Type(c.side ? *Side : *Aux, QStringLiteral("ct4"), true);
        const std::vector<std::string> main = Lines(*Main);
        if (c.side)
            Doc->PageSet().EnableSideTape(false);
        else
            Doc->PageSet().DisableAllAuxTapes();
        EXPECT_EQ(RunPosted(*Main), 1) << c.name;
        EXPECT_EQ(Lines(*Main), main) << c.name;
        EXPECT_EQ(Message(), "") << c.name;
        EXPECT_EQ(Keys.Beeps, 0) << c.name;
    }
}

// Every tape holds a plain line and a line that is a link destination of
// Aux A's line 1, 7: main and side lines 1 and 2 (4, then the linked 7)
// with their total at line 4, the memory tape's lines 1 and 2 stored by
// M + E and M + E With Link, Aux A's lines 2 and 3 (4, the linked 7) after
// the source.
class QuickCopyOfLinkedLines : public TFocusLineTest {
protected:
    void SetUp() override
    {
        TFocusLineTest::SetUp();
        Manager.Record({PostEvent});
        Keys.Type(*Aux, QStringLiteral("7+4+"));
        LinkOriginTo(*Aux);
        Keys.Type(*Aux, QString(), true);
        for (TCalculator *tape : {Main, Side}) {
            Keys.Type(*tape, QStringLiteral("4+"));
            LinkOriginTo(*tape);
            Keys.Type(*tape, QString(), true);
        }
        ASSERT_TRUE(Memory->MemoryPlus(QStringLiteral("4"), 2, u'D', QStringLiteral("DE"), QString(), QString()));
        Focus(*Aux, 1);
        Doc->Side().MemPlusEntryLink();
        Focus(*Main, Main->Rows().LineCount());
        OriginId = qvCalObj::GetLinkCommandId(Aux->Rows().GetLinkId(Aux->Rows().RowOfLineNumber(1)));
        ClearMessage();
    }
    // Aux A's line 1 pasted as link destination on the tape's last line.
    void LinkOriginTo(TCalculator &tape)
    {
        const int line = tape.Rows().LineCount();
        Focus(*Aux, 1);
        ASSERT_TRUE(Doc->Commands().CopyAsLinkSource()) << Message();
        Focus(tape, line);
        ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
    }
    // The lines that carry the link of Aux A's line 1.
    int OriginLinkEnds() const
    {
        int ends = 0;
        for (const TCalculator *tape : {Main, Side, Aux, static_cast<TCalculator *>(Memory)})
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
                if (qvCalObj::GetLinkCommandId(tape->Rows().GetLinkId(row)) == OriginId)
                    ++ends;
        return ends;
    }
    // What the main window does with the posted copy messages and the keys
    // typed again.
    void RunPosted()
    {
        for (int guard = 0; guard < 10 && !Manager.Of(PostEvent).empty(); ++guard) {
            const auto posted = Manager.Of(PostEvent);
            Manager.Notices.clear();
            for (const QString &message : posted)
                if (message.startsWith(QString::number(CopyMessage) + u' '))
                    Doc->Commands().DoCopyPasteWithStoredEntryCommand();
            RunQueuedKeys(*Main);
        }
    }
    static QString Entry(const TCalculator &tape, int line)
    {
        return tape.Rows().GetEntryText(tape.Rows().RowOfLineNumber(line));
    }

    QString OriginId;
};

TEST_F(QuickCopyOfLinkedLines, TheCopyTakesTheValueOnceWithoutALink)
{
    const struct {
        const char *Tape; // the letter typed
        TCalculator *QuickCopyOfLinkedLines::*Source;
        int Plain, Linked;
    } sources[] = {
        {"", &QuickCopyOfLinkedLines::Main, 1, 2},  {"t", &QuickCopyOfLinkedLines::Main, 1, 2},
        {"s", &QuickCopyOfLinkedLines::Side, 1, 2}, {"a", &QuickCopyOfLinkedLines::Aux, 2, 3},
        {"m", nullptr, 1, 2},
    };
    // Typed before the copy command on the first line of a new series: a
    // sign, or an entry and an operator, with a sign.
    const char *const prefixes[] = {"", "-", "2+", "2X", "2X-"};
    for (const char *locale : {"en_US", "fr_FR"}) {
        const TScopedQtLocale scoped(locale);
        for (const auto &source : sources) {
            for (const bool linked : {false, true}) {
                for (const char *prefix : prefixes) {
                    SCOPED_TRACE(::testing::Message() << locale << ", c" << source.Tape << ", "
                                                      << (linked ? "linked" : "plain") << " line, typed after "
                                                      << prefix);
                    SetUp();
                    ASSERT_FALSE(HasFatalFailure());
                    TCalculator &from = source.Source ? *(this->*source.Source) : *Memory;
                    const int line = linked ? source.Linked : source.Plain;
                    ASSERT_EQ(from.Structure().IsLinkDestination(from.Rows().RowOfLineNumber(line)), linked);
                    ASSERT_EQ(OriginLinkEnds(), 5);
                    QString number = Entry(from, line);
                    if (number.startsWith(u'+') || number.startsWith(u'-'))
                        number.remove(0, 1);
                    Command(*Main, "ZeroTotal");

                    Keys.Type(*Main, QString::fromLatin1(prefix) + u'c' + QString::fromLatin1(source.Tape)
                                         + QString::number(line) + u'=');
                    RunPosted();
                    EXPECT_EQ(Message(), "");
                    const int row = Main->Rows().LastRow() - 3;
                    const QString copied = Main->Rows().GetEntryText(row);
                    EXPECT_TRUE(copied.endsWith(number)) << copied.toStdString() << " for " << number.toStdString();
                    EXPECT_EQ(Main->Rows().GetLinkId(row), QString());
                    EXPECT_EQ(OriginLinkEnds(), 5);
                    const QString total = Main->Rows().GetEntryText(Main->Rows().LastRow() - 1);

                    // The source's source changes: the linked lines follow,
                    // the copy and its total stay as they are.
                    TypeOver(*Aux, 1, QStringLiteral("50"));
                    EXPECT_EQ(Message(), "");
                    EXPECT_TRUE(Entry(*Main, 2).contains(QStringLiteral("50"))) << Entry(*Main, 2).toStdString();
                    EXPECT_EQ(Main->Rows().GetEntryText(row), copied);
                    EXPECT_EQ(Main->Rows().GetLinkId(row), QString());
                    EXPECT_EQ(Main->Rows().GetEntryText(Main->Rows().LastRow() - 1), total);
                    ExpectRecalculationKeepsTapes(*Doc, "after the change");
                }
            }
        }
    }
    // The fixture's last check runs under the standard separators.
    SetUp();
}

} // namespace
