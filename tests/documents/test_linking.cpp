// Making and breaking links in a document with the real link manager: the
// link command texts, copying a line as link source and pasting it as
// destination, typed quick links and quick copies carried out when their
// posted messages run, unlinking, and the cleanup of broken links. Every
// refusal leaves every tape as it was.
#include "DocumentFixture.h"
#include "WrittenTape.h"

#include "StringLb.h"
#include "qvAuxMgr.h"
#include "qvCalObj_linkcmd.h"
#include "qvEntFun.h"
#include "qvLnkMgr.h"

#include <functional>

namespace {

// Macros rather than constants, so that they join neighbouring string literals at compile time:
// "AS+" ID_A is one literal of 3 + 16 = 19 characters. The digits must stay sixteen, as the tests
// below count on that length.
#define ID_A "1111111111111111"
#define ID_B "2222222222222222"

// SetUp asks the recorder to keep this event, and RunPosted reads it back to carry out what was
// posted. Both must use the same name.
const QString PostEvent = QStringLiteral("FileMgr_PostMainFormWindowsMsg");

// Every tape of a document: its name and modified flag, then each line as
// code, entry, properties, annotation and Links text.
std::vector<std::string> Snapshot(const TQvFile &doc)
{
    std::vector<std::string> out;
    for (const TCalculator *tape : doc.Tapes()) {
        out.push_back(tape->TapeName().toStdString() + (tape->IsModified() ? " modified" : ""));
        // With the Links column hidden there is no column to read, so -1 stands for it and each
        // line then ends in an empty Links text. Snapshots taken with the column shown and hidden
        // therefore differ even where the lines are the same.
        const int links = tape->Layout().IsLinksShown() ? tape->Layout().LinksColumn() : -1;
        // The upper bound is inclusive: the open last line is part of the snapshot, so text typed
        // there but not yet entered counts as a difference.
        for (int row = tape->Grid().FixedRows(); row <= tape->Rows().LastRow(); ++row)
            out.push_back((tape->Rows().GetLineCode(row) + u'|' + tape->Rows().GetEntryText(row) + u'|'
                           + tape->Rows().GetRowParams(row) + u'|' + tape->Rows().GetAnnotationText(row) + u'|'
                           + (links >= 0 ? tape->Grid().Cells(links, row) : QString()))
                              .toStdString());
    }
    return out;
}

// A line as "code|entry|links".
std::string LinkedLine(const TCalculator &tape, int row)
{
    // Unlike Snapshot, this reads the column without asking whether it is shown; it relies on
    // SetUp having called ShowLinks(true).
    const int links = tape.Layout().LinksColumn();
    return (tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row) + u'|'
            + tape.Grid().Cells(links, row))
        .toStdString();
}

// A document with a memory, a side and an auxiliary tape, the Links
// column shown; the main tape holds 1 + 2 with its total at line 4, the
// auxiliary tape 7 with its total at line 3.
class LinkingTest : public TEveryTapeTest {
protected:
    // Must be declared before FunctionLists, which is built from it: members are constructed in
    // the order of declaration and destroyed in reverse, so the registry outlives the lists.
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};

    // Tests with a table of cases call this again inside their loops to give each case a fresh
    // start, so everything a case may change has to be set again here or in the base class.
    void SetUp() override
    {
        TEveryTapeTest::SetUp();
        Manager.Record({PostEvent});
        Keys.Type(*Main, QStringLiteral("1+2"), true);
        Keys.Type(*Aux, QStringLiteral("7"), true);
        Doc->PageSet().ShowLinks(true);
        for (TCalculator *tape : Doc->Tapes())
            tape->Focus().FocusColumnOfKind(TTapeColumn::Entries);
        ClearMessage();
    }

    // The posted link and copy messages run as the main window runs them,
    // and the keys typed again go to the tape.
    int RunPosted(TCalculator &tape)
    {
        // Counts the link and copy messages carried out, not the rounds of the loop. Tests compare
        // it with 1 to prove that an entry posted just one command.
        int runs = 0;
        // A command may post again while it runs, so the queue is worked off in rounds. The limit
        // of ten keeps a command that posts itself over and over from hanging the test.
        for (int guard = 0; guard < 10; ++guard) {
            // A copy is taken and the record emptied before anything runs, so that whatever these
            // commands post is seen as new in the check at the end of the round. Clearing
            // afterwards would lose it. The clearing drops every recorded notice, not just those
            // of this event.
            const auto posted = Manager.Of(PostEvent);
            Manager.Notices.clear();
            for (const QString &message : posted) {
                // The message text starts with its number and a space. The space is part of the
                // comparison, since without it a number would also match a longer one that begins
                // with the same digits. Texts that match neither branch are dropped uncounted.
                if (message.startsWith(QString::number(qvCalObj::UM_DoLinkWithStoredEntry) + u' ')) {
                    Doc->Commands().DoLinkWithStoredEntryData();
                    ++runs;
                } else if (message.startsWith(QString::number(qvCalObj::UM_DoCopyPasteWithStoredEntry) + u' ')) {
                    Doc->Commands().DoCopyPasteWithStoredEntryCommand();
                    ++runs;
                }
            }
            SimKeys::TKeyMessage key;
            // The commands can queue keys instead of writing to the tape themselves, so the keys
            // are delivered after the commands of the round. Key releases are taken off the queue
            // but not passed on.
            while (SimKeys::TakeNextMessage(key))
                if (!key.Up)
                    tape.Grid().HandleKey(key.VirtualKey, key.Shift, key.Text);
            // Tested after the keys, because handling them can post again. With nothing posted at
            // the start, the first round still delivers waiting keys and the result is 0.
            if (Manager.Of(PostEvent).empty())
                return runs;
        }
        return runs;
    }

    void Focus(TCalculator &tape, int line)
    {
        // The page is shown first, then the Entries column is chosen, then the line, so that the
        // commands, which work on the focused tape and line, meet the entry cell meant by the
        // test.
        Doc->PageSet().ShowTapeByName(tape.TapeName());
        tape.Focus().FocusColumnOfKind(TTapeColumn::Entries);
        tape.Focus().MoveToLineNumber(line);
    }
};

// --- Link command texts ---------------------------------------------------------------------

TEST(LinkCommandTexts, WhatIsALinkCommandAndItsSuffix)
{
    // A command is a state (A or P), a kind (S or D), a sign (+ or -) and sixteen digits, with an
    // optional comma and one-letter suffix. The last four rows each spoil one of these positions.
    // Extra text after the digits does not stop it from being a command, but a suffix is read only
    // at a length of exactly 21.
    struct TCase {
        const char *text;
        bool command;
        const char *suffix;
    };
    const std::vector<TCase> cases = {
        {"AS+111111111111111", false, ""},       // 15 digits
        {"AS+" ID_A, true, ""},                  // 19 characters
        {"AS+" ID_A ",P", true, "P"},            // 21 characters
        {"PD-" ID_A ",D", true, "D"},
        {"AS+" ID_A ",PX", true, ""},            // 22 characters: no suffix
        {"XS+" ID_A, false, ""},
        {"AX+" ID_A, false, ""},
        {"AS*" ID_A, false, ""},
        {"AS+11111111111111x1", false, ""},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(qvCalObj::IsLinkCommand(text), c.command) << c.text;
        EXPECT_EQ(qvCalObj::GetLinkCommandSuffix(text), QString::fromLatin1(c.suffix)) << c.text;
    }
    // A dummy end needs both a complete command and the suffix D: the second text has another
    // suffix, and the third has the D but only four digits.
    EXPECT_TRUE(qvCalObj::IsDummyLink(QStringLiteral("PS+" ID_A ",D")));
    EXPECT_FALSE(qvCalObj::IsDummyLink(QStringLiteral("PS+" ID_A ",P")));
    EXPECT_FALSE(qvCalObj::IsDummyLink(QStringLiteral("PS+1111,D")));
}

TEST(LinkCommandTexts, SettersChangeOnlyWhatTheyMay)
{
    // The functions return the new text and leave their argument alone, so plain and dummy can
    // serve in many rows. The results are computed while the table is built; the loop below only
    // compares them.
    struct TCase {
        const char *what;
        QString result;
        const char *expected;
    };
    const QString plain = QStringLiteral("AD+" ID_A);
    const QString dummy = QStringLiteral("AD+" ID_A ",D");
    // An unacceptable value or a text that is no command comes back unchanged, not emptied. P does
    // not replace D, though D replaces P; to turn a dummy end into a permanent one the suffix has
    // to be emptied first, which shortens 21 characters to 19. MakeDummyDestCommand differs: it
    // answers an empty text when given no command.
    const std::vector<TCase> cases = {
        {"P on a dummy end", qvCalObj::SetLinkCommandSuffix(QStringLiteral("P"), dummy), "AD+" ID_A ",D"},
        {"empty on a dummy end", qvCalObj::SetLinkCommandSuffix(QString(), dummy), "AD+" ID_A},
        {"D on a permanent end", qvCalObj::SetLinkCommandSuffix(QStringLiteral("D"), plain + QStringLiteral(",P")),
         "AD+" ID_A ",D"},
        {"X on 19 characters", qvCalObj::SetLinkCommandSuffix(QStringLiteral("X"), plain), "AD+" ID_A},
        {"empty on 19 characters", qvCalObj::SetLinkCommandSuffix(QString(), plain), "AD+" ID_A},
        {"P on 19 characters", qvCalObj::SetLinkCommandSuffix(QStringLiteral("P"), plain), "AD+" ID_A ",P"},
        {"P on no command", qvCalObj::SetLinkCommandSuffix(QStringLiteral("P"), QStringLiteral("AD+1")), "AD+1"},
        {"sign -", qvCalObj::SetLinkCommandSign(u'-', plain), "AD-" ID_A},
        {"sign x", qvCalObj::SetLinkCommandSign(u'x', plain), "AD+" ID_A},
        {"state P", qvCalObj::SetLinkCommandState(u'P', plain), "PD+" ID_A},
        {"state Q", qvCalObj::SetLinkCommandState(u'Q', plain), "AD+" ID_A},
        {"state of no command", qvCalObj::SetLinkCommandState(u'P', QStringLiteral("AD+")), "AD+"},
        {"built with a suffix", qvCalObj::BuildLinkCommand(u'A', u'S', u'+', QStringLiteral(ID_B), QStringLiteral("P")),
         "AS+" ID_B ",P"},
        {"built without", qvCalObj::BuildLinkCommand(u'P', u'D', u'-', QStringLiteral(ID_B), QString()), "PD-" ID_B},
        {"dummy destination", TLinkManager::MakeDummyDestCommand(plain), "PD+" ID_A ",D"},
        {"dummy destination of no command", TLinkManager::MakeDummyDestCommand(QStringLiteral("AD+")), ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(c.result.toStdString(), c.expected) << c.what;
    // The test does not know the digits of this command, so it checks only the form: a full
    // command with suffix D that starts with PS+.
    const QString source = TLinkManager::MakeDummySourceCommand();
    EXPECT_TRUE(qvCalObj::IsDummyLink(source) && source.startsWith(u"PS+")) << source.toStdString();
}

// --- The manager's lookups ------------------------------------------------------------------------

TEST_F(LinkingTest, TapesAreFoundByTheirLowerCaseLetter)
{
    // The lookup is case-sensitive although tapes are shown with capitals, as in T4 or A3: a
    // caller holding a displayed letter must lower it first, or it gets a null pointer.
    TLinkManager &links = Doc->LinkManager();
    EXPECT_EQ(links.FindTapeById(u'a'), Aux);
    EXPECT_EQ(links.FindTapeById(u'A'), nullptr);
    EXPECT_EQ(links.FindTapeById(u't'), Main);
    EXPECT_EQ(links.FindTapeById(u's'), Side);
    EXPECT_EQ(links.FindTapeById(u'm'), Doc->MemoryTape());
    EXPECT_EQ(links.FindTapeById(u'b'), nullptr);
    // The event answers an empty text for no link command.
    const TMedString in(QStringLiteral("not a command"));
    // Filled beforehand so that an empty text afterwards shows that the handler wrote its answer,
    // rather than leaving the value untouched.
    TMedString out(QStringLiteral("x"));
    Doc->DocumentMediator().Handle(QStringLiteral("LinkMgr_GetDummyLinkDestLinkId"), &in, &out);
    EXPECT_EQ(out.Value, QString());
}

TEST_F(LinkingTest, LinkIdsInUseComeFromEveryTape)
{
    // The four tapes hold four commands but three different ids, since the main and memory tapes
    // carry the two ends of one link. State, kind and suffix play no part: a P end and one with
    // ",P" are listed by their digits alone. The side tape's id is expected last even though that
    // tape is built before the auxiliary one.
    BuildTape(*Main, {{" ", "+1", "LID=AS+" ID_A}, {" ", "+2"}, {" ", ""}});
    BuildTape(*Doc->MemoryTape(), {{" ", "+1", "LID=AD+" ID_A}, {" ", ""}});
    BuildTape(*Side, {{" ", "+1", "LID=PS+3333333333333333"}, {" ", ""}});
    BuildTape(*Aux, {{" ", "+1", "LID=AS+" ID_B ",P"}, {" ", ""}});
    QStringList ids;
    Doc->LinkManager().ListLinkIds(ids);
    EXPECT_EQ(ids, (QStringList{QStringLiteral(ID_A), QStringLiteral(ID_B), QStringLiteral("3333333333333333")}));
    // Each new id is compared with those on the tapes, not with the ids drawn earlier in the loop:
    // an id that has not been written to a line is not in use.
    for (int i = 0; i < 50; ++i) {
        const QString id = Doc->LinkManager().NewLinkId();
        EXPECT_TRUE(qvCalObj::IsValidLinkId(id)) << id.toStdString();
        EXPECT_FALSE(ids.contains(id));
    }
    for (TCalculator *tape : Doc->Tapes())
        BuildTape(*tape, {{" ", ""}});
}

TEST_F(LinkingTest, OnlyCutTapeDataOnTheClipboardCarriesLinkEnds)
{
    struct TCase {
        const char *what;
        QString text;
        QStringList commands;
    };
    // Ends in an open "Operation=" so that a case can append copy or cut, leaving that word as the
    // only difference between a row that yields links and one that does not.
    const QString line = QStringLiteral("[Tape Line]\r\nEntry=5\r\nLinkId=AD+" ID_A "\r\nOperation=");
    // The first line's parameters go through WriteCommaList because its link command contains a
    // comma itself. Joined plainly, "LID=AS+" with its digits and the "P" after the comma would
    // read as two parameters.
    const QString series =
        QStringLiteral("[Calc Series]\r\nLineCount=2\r\nOperation=%1\r\nCalcParams=")
        + StringLb::WriteCommaList({QStringLiteral("STYP="), QStringLiteral("LID=AS+" ID_B ",P")})
        + QStringLiteral("\r\nCalcParams=LID=AD-" ID_A "\r\nCalcParams=STYP=\r\n");
    // Two things are needed: one of the two bracketed headings and the operation cut. The last row
    // has the operation and a link but no heading, and yields nothing. For a series the commands
    // are expected in line order, with suffix and sign kept as written.
    const std::vector<TCase> cases = {
        {"a copied line", line + QStringLiteral("copy"), {}},
        {"a cut line", line + QStringLiteral("cut"), {QStringLiteral("AD+" ID_A)}},
        {"a copied series", series.arg(QStringLiteral("copy")), {}},
        {"a cut series", series.arg(QStringLiteral("cut")), {QStringLiteral("AS+" ID_B ",P"), QStringLiteral("AD-" ID_A)}},
        {"a cut line without link", QStringLiteral("[Tape Line]\r\nLinkId=\r\nOperation=cut"), {}},
        {"other text", QStringLiteral("Operation=cut\r\nLinkId=AD+" ID_A), {}},
    };
    for (const TCase &c : cases) {
        Clip.SetText(c.text);
        QStringList commands;
        TLinkManager::ListClipboardLinkCommands(commands);
        EXPECT_EQ(commands, c.commands) << c.what;
        EXPECT_EQ(TLinkManager::ClipboardHasCutLinks(), !c.commands.isEmpty()) << c.what;
    }
}

// --- Copy as link source and paste as link destination ----------------------------------------

TEST_F(LinkingTest, ATotalPastedIntoItsOwnSeriesIsRefusedAndNothingChanges)
{
    Focus(*Main, 4);
    ASSERT_TRUE(Doc->Commands().CopyAsLinkSource());
    EXPECT_EQ(Main->Rows().GetLinkId(4).left(3), QStringLiteral("PS+"));
    // Through the event, at a line without the focus: no line is inserted.
    Focus(*Main, 5);
    ClearMessage();
    const auto before = Snapshot(*Doc);
    TMedLnkMgr_SetLinkData_In in;
    in.Tape = Main;
    in.Row = 1;
    TMedBoolean out;
    Doc->DocumentMediator().Handle(QStringLiteral("LinkMgr_SetAsLinkDest"), &in, &out);
    EXPECT_FALSE(out.Value);
    // T4 is the sum that includes T1, and the link would make T1 take its value from T4. The path
    // starts at the intended destination, goes through the total and returns to where it began.
    EXPECT_EQ(Message(), "Cannot use line 1 as a Link Destination for line 4.  It would create a Circular Link "
                         "between the following lines: T1 to T4 to T1");
    EXPECT_EQ(Keys.Beeps, 1);
    EXPECT_EQ(Snapshot(*Doc), before);

    // With the focus on line 1, which holds a number, the link would go
    // into a line inserted there: the lines are named as they stand.
    Focus(*Main, 1);
    ClearMessage();
    const auto focused = Snapshot(*Doc);
    EXPECT_FALSE(Doc->Commands().PasteAsLinkDest());
    EXPECT_EQ(Message(), "Cannot use line 1 as a Link Destination for line 4.  It would create a Circular Link "
                         "between the following lines: T1 to T4 to T1");
    EXPECT_EQ(Snapshot(*Doc), focused);
    Focus(*Main, 5);
}

TEST_F(LinkingTest, ASourceFeedsDestinationsOnOtherTapes)
{
    Focus(*Main, 4);
    ASSERT_TRUE(Doc->Commands().CopyAsLinkSource());
    Keys.Type(*Aux, QStringLiteral("-"));
    Focus(*Aux, 4);
    ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
    RunPosted(*Aux);
    EXPECT_EQ(LinkedLine(*Main, 4), "T|3.00|Used at line  A4-");
    // The source's line is compared whole, but the destination's only in two parts: its line code,
    // then everything from the number on. What stands between them is left open.
    EXPECT_EQ(LinkedLine(*Aux, 4).substr(0, 2), " |");
    EXPECT_NE(LinkedLine(*Aux, 4).find("3.00|From line  T4-"), std::string::npos) << LinkedLine(*Aux, 4);
    EXPECT_EQ(Main->Rows().GetLinkId(4).left(3), QStringLiteral("AS+"));
    EXPECT_EQ(Aux->Rows().GetLinkId(4).left(3), QStringLiteral("AD-"));
    Keys.Type(*Aux, QString(), true);
}

TEST_F(LinkingTest, RefusalsOfPasteChangeNothing)
{
    struct TCase {
        const char *what;
        // Run inside the loop, after SetUp has made the case's tapes. The lambdas reach Main and
        // Side through the fixture when they are called, so they work on those tapes and not on
        // the ones that existed when the table was built.
        std::function<void()> prepare;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"no source", [] {}, "A Link Source has not been specified for this Link Destination."},
        {"source deleted",
         [&] {
             Focus(*Main, 4);
             Doc->Commands().CopyAsLinkSource();
             Focus(*Main, 2);
             Doc->Commands().RunTapeCommand(QStringLiteral("DeleteLine"));
             Focus(*Main, 4);
         },
         "The line containing the entry specified as the Link Source for this Link Destination is no longer present; "
         "or else the Link Source has been unlinked.  Recopy a line as a Link Source before pasting as a Link "
         "Destination."},
        {"source tape disabled",
         [&] {
             Focus(*Side, 1);
             Keys.Type(*Side, QStringLiteral("4"), true);
             Focus(*Side, 3);
             Doc->Commands().CopyAsLinkSource();
             Doc->PageSet().EnableSideTape(false);
             Focus(*Main, 5);
         },
         "The tape containing the entry specified as the Link Source for this Link Destination is no longer enabled."},
    };
    for (const TCase &c : cases) {
        SetUp();
        c.prepare();
        ClearMessage();
        // The preparation changes the tapes itself, so the snapshot has to follow it; only the
        // refused paste lies between the two snapshots.
        const auto before = Snapshot(*Doc);
        EXPECT_FALSE(Doc->Commands().PasteAsLinkDest()) << c.what;
        EXPECT_EQ(Message(), c.message) << c.what;
        EXPECT_EQ(Snapshot(*Doc), before) << c.what;
        Focus(*Main, Main->Rows().LineCount());
    }
}

// Deleting a zero total line joins its two series unless a link between
// them would then feed the joined series' own total.
TEST_F(LinkingTest, DeletingAZeroTotalLineIsRefusedOnlyWhenItClosesACircle)
{
    struct TCase {
        const char *what;
        const char *linkTyped; // typed into line 2 before the deletion
        std::vector<std::string> after;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"no link",
         nullptr,
         {" |+1.00", " |+2.00", "=|==========", "S|3.00", " |+3.00", " |+4.00", "=|==========", "T|10.00", " |"},
         ""},
        {"the upper series takes another tape's total",
         "la3",
         {" |+1.00", " |+7.00", "=|==========", "S|8.00", " |+3.00", " |+4.00", "=|==========", "T|15.00", " |"},
         ""},
        {"the lower series' total feeds the upper series",
         "l9",
         {},
         "Cannot delete the zero total line at line 5.  Its deletion would create a circular link between the "
         "following lines: T2 to T9 to T2"},
    };
    for (const TCase &c : cases) {
        SetUp();
        Focus(*Main, 5);
        ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"))) << c.what;
        Focus(*Main, 6);
        Keys.Type(*Main, QStringLiteral("3+4"), true);
        if (c.linkTyped) {
            Focus(*Main, 2);
            // Typed only now because l9 needs the second series' total to exist. Entering it
            // merely posts a message, so the link is not there until RunPosted has run.
            Keys.Type(*Main, QString::fromLatin1(c.linkTyped), true);
            RunPosted(*Main);
        }
        Focus(*Main, 5);
        // Makes sure that the deletion below meets the zero total line. On another line it could
        // pass without a message and prove nothing about joining.
        ASSERT_EQ(Main->Rows().GetLineCode(Main->Grid().Row()), QStringLiteral("Z")) << c.what;
        ClearMessage();
        const auto before = Snapshot(*Doc);
        Doc->Commands().RunTapeCommand(QStringLiteral("DeleteLine"));
        EXPECT_EQ(Message(), c.message) << c.what;
        // A deletion that goes through is judged by the resulting codes and entries, a refused one
        // by the full snapshot of every tape, which also covers links and modified flags.
        if (c.message.empty()) {
            EXPECT_EQ(Lines(*Main), c.after) << c.what;
            EXPECT_EQ(Keys.Beeps, 0) << c.what;
        } else {
            EXPECT_EQ(Snapshot(*Doc), before) << c.what << ": a refused deletion changes nothing";
            EXPECT_EQ(Keys.Beeps, 1) << c.what;
        }
    }
}

TEST_F(LinkingTest, CopyAsLinkSourceRefusals)
{
    struct TCase {
        int line;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {5, "The last line on a tape cannot be a Link Source."},
        {3, "The entry cell at line T3 cannot be used as a Link Source."},
    };
    for (const TCase &c : cases) {
        Focus(*Main, c.line);
        ClearMessage();
        const auto before = Snapshot(*Doc);
        EXPECT_FALSE(Doc->Commands().CopyAsLinkSource()) << c.line;
        EXPECT_EQ(Message(), c.message) << c.line;
        EXPECT_EQ(Snapshot(*Doc), before);
    }
    Focus(*Main, 5);
}

// --- Quick links ---------------------------------------------------------------------------------

TEST_F(LinkingTest, TypedQuickLinks)
{
    struct TCase {
        const char *typed;
        bool memory;
        std::string line5; // the main tape's line 5 after the posted message ran
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"l4", true, " |+3.00|From line  4", ""},
        {"la3", true, " |+7.00|From line  A3", ""},
        {"lm", false, " |lm|", "Cannot use line on memory tape as a Link Source.  The memory tape is not enabled."},
        {"l", true, " |l|", "The entry does not contain valid quick link characters."},
        {"l9", true, " |l9|", "The entry cell at line T9 cannot be used as a Link Source."},
        {"l5", true, " |l5|", "The last line on a tape cannot be a Link Source."},
    };
    for (const TCase &c : cases) {
        SetUp();
        Doc->PageSet().EnableMemory(c.memory);
        // Typed without Enter, which follows as a separate key. This allows one snapshot of the
        // typed text and another after Enter, before the posted message has run.
        Keys.Type(*Main, QString::fromLatin1(c.typed));
        const auto typed = Snapshot(*Doc);
        Main->Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
        const auto entered = Snapshot(*Doc);
        EXPECT_EQ(RunPosted(*Main), 1) << c.typed;
        EXPECT_EQ(LinkedLine(*Main, 5), c.line5) << c.typed;
        EXPECT_EQ(Message(), c.message) << c.typed;
        if (!c.message.empty()) {
            // Two steps are checked for a refusal: running the message changed nothing, and
            // neither had Enter. The typed text therefore stays in the cell for the user to
            // correct.
            EXPECT_EQ(Snapshot(*Doc), entered) << c.typed << ": a refused quick link changes nothing";
            EXPECT_EQ(entered, typed) << c.typed;
        }
        Main->Grid().SetCells(Main->Layout().EntriesColumn(), 5, QString());
    }
}

TEST_F(LinkingTest, AQuickLinkWithATapeLetterAndDigitsAfterItIsRefusedAsYouType)
{
    // The tape letter has to come before the line number, as in la3. After l4 the letter a is
    // dropped as it is typed, without Enter and without a posted message.
    Keys.Type(*Main, QStringLiteral("l4a"));
    EXPECT_EQ(Main->Rows().GetEntryText(5).toStdString(), "l4");
    Main->Grid().SetCells(Main->Layout().EntriesColumn(), 5, QString());
}

// A quick link in a function's argument links the line the argument names,
// whatever letters the function's name holds.
TEST_F(LinkingTest, QuickLinksInFunctionArguments)
{
    for (const char *entry : {"log l4", "Reciprocal l4", "upperlimit l4"}) {
        SetUp();
        Doc->PageSet().AddAuxTapePage(QStringLiteral("Aux I"));
        Keys.Type(*Main, QString::fromLatin1(entry), true);
        EXPECT_EQ(RunPosted(*Main), 1) << entry;
        EXPECT_EQ(Message(), "") << entry;
        QString id = Main->Rows().GetLinkId(5);
        if (id.isEmpty())
            id = Main->Rows().GetLinkId(6);
        EXPECT_EQ(id.left(3), QStringLiteral("AD+")) << entry;
        EXPECT_EQ(qvCalObj::GetLinkCommandId(Main->Rows().GetLinkId(4)), qvCalObj::GetLinkCommandId(id))
            << entry << ": linked to T4";
        EXPECT_EQ(Main->Rows().GetLinkId(4).left(3), QStringLiteral("AS+")) << entry;
    }
}

TEST_F(LinkingTest, QuickCopiesTyped)
{
    struct TCase {
        const char *typed;
        bool memory;
        std::string line5;
        std::string message;
        bool lineOnClipboard; // else the user's text stays
    };
    // c4 brings in the total 3.00 as a plain number, with an empty Links text, and puts the copied
    // line on the clipboard. In the last row the same 3 becomes the second argument of logb.
    // Refused copies leave both the typed text and the clipboard as they were.
    const std::vector<TCase> cases = {
        {"c4", true, " |+3.00|", "", true},
        {"cm", false, " |cm|", "Cannot use line on memory tape as a Copy source.  The memory tape is not enabled.",
         false},
        {"c", true, " |c|", "The entry does not contain valid quick copy characters.", false},
        // A function's argument takes the number without the clipboard.
        {"logb 2 c4", true, " |+ logb2  3|", "", false},
    };
    for (const TCase &c : cases) {
        SetUp();
        Doc->PageSet().EnableMemory(c.memory);
        Keys.Type(*Main, QString::fromLatin1(c.typed), true);
        EXPECT_EQ(RunPosted(*Main), 1) << c.typed;
        EXPECT_EQ(LinkedLine(*Main, 5), c.line5) << c.typed;
        EXPECT_EQ(Message(), c.message) << c.typed;
        // The first case replaces the clipboard, yet later ones expect the user's text again, so
        // they depend on SetUp restoring it. A clipboard without text counts as an empty string
        // here.
        const QString clip = Clip.Text().value_or(QString());
        if (c.lineOnClipboard)
            EXPECT_TRUE(clip.startsWith(QStringLiteral("[Tape Line]\r\n"))
                        && clip.contains(QStringLiteral("\r\nEntry=3.00\r")))
                << c.typed << ": " << clip.toStdString();
        else
            EXPECT_EQ(clip, QStringLiteral("user text")) << c.typed;
        if (!c.message.empty())
            Main->Grid().SetCells(Main->Layout().EntriesColumn(), 5, QString());
    }
}

// --- Permanent links and unlinking ---------------------------------------------------------------

TEST_F(LinkingTest, APermanentDestinationKeepsItsSource)
{
    QString id;
    // The source is made first because it supplies the id, through the last argument, that the
    // destination needs. Both ends get the suffix P, which marks the link as permanent.
    ASSERT_TRUE(Doc->LinkManager().MakeTotalLinkSource(*Aux, 3, id));
    Doc->LinkManager().MakeTotalLinkDest(*Main, 2, id, 3, *Aux);
    EXPECT_EQ(Main->Rows().GetLinkId(2), QStringLiteral("AD+") + id + QStringLiteral(",P"));
    EXPECT_EQ(Aux->Rows().GetLinkId(3), QStringLiteral("AS+") + id + QStringLiteral(",P"));
    Main->Recalc().RecalculateAllSeries();

    Focus(*Main, 4);
    ASSERT_TRUE(Doc->Commands().CopyAsLinkSource());
    const QString source = Main->Rows().GetLinkId(4);
    Focus(*Main, 2);
    ClearMessage();
    const auto before = Snapshot(*Doc);
    EXPECT_FALSE(Doc->Commands().PasteAsLinkDest());
    EXPECT_EQ(Message(), "The entry cell at line 2 is a permanent Link Destination. Its Link Source cannot be changed.");
    EXPECT_EQ(Snapshot(*Doc), before);

    // Unlink spares the permanent ends on both sides.
    Doc->Commands().Unlink();
    Focus(*Aux, 3);
    Doc->Commands().Unlink();
    EXPECT_EQ(Main->Rows().GetLinkId(2), QStringLiteral("AD+") + id + QStringLiteral(",P"));
    EXPECT_EQ(Aux->Rows().GetLinkId(3), QStringLiteral("AS+") + id + QStringLiteral(",P"));
    // Option 'p' removes them.
    Doc->LinkManager().UnlinkEntry(*Main, 2, u'p');
    EXPECT_EQ(Main->Rows().GetLinkId(2), QString());
    EXPECT_EQ(Aux->Rows().GetLinkId(3), QString()) << "its only destination went";
    EXPECT_EQ(Main->Rows().GetLinkId(4), source) << "the pending source stays until the next cleanup";
    Doc->LinkManager().ClearBrokenLinks();
    EXPECT_EQ(Main->Rows().GetLinkId(4), QString());
    Focus(*Main, 5);
}

TEST_F(LinkingTest, UnlinkingADestinationOrASource)
{
    // T4 feeds A4 and S1.
    Focus(*Main, 4);
    // One copy serves both pastes below: the source stays remembered after the first, and the two
    // destinations share its id.
    ASSERT_TRUE(Doc->Commands().CopyAsLinkSource());
    Focus(*Aux, 4);
    ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
    Focus(*Side, 1);
    ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
    // The auxiliary tape was pasted first but is listed second, so the order in this text does not
    // follow the order in which the links were made.
    EXPECT_EQ(LinkedLine(*Main, 4), "T|3.00|Used at line  S1, A4");
    Focus(*Aux, 4);
    Doc->Commands().Unlink();
    EXPECT_EQ(Aux->Rows().GetLinkId(4), QString());
    // Removing one destination leaves the source linked because another still uses it. Unlinking
    // the source itself, further down, also clears the destination that is left, so no end remains
    // pointing at nothing.
    EXPECT_EQ(LinkedLine(*Main, 4), "T|3.00|Used at line  S1");
    Focus(*Main, 4);
    Doc->Commands().Unlink();
    EXPECT_EQ(Main->Rows().GetLinkId(4), QString());
    EXPECT_EQ(Side->Rows().GetLinkId(1), QString());
    EXPECT_EQ(LinkedLine(*Main, 4), "T|3.00|");
    for (TCalculator *tape : {Aux, Side}) {
        Focus(*tape, tape->Rows().LineCount());
        Keys.Type(*tape, QString(), true);
    }
    Focus(*Main, 5);
}

// --- Broken links ---------------------------------------------------------------------------------

TEST_F(LinkingTest, ACutDestinationKeepsItsSourceWhileTheClipboardHoldsIt)
{
    Focus(*Main, 4);
    ASSERT_TRUE(Doc->Commands().CopyAsLinkSource());
    Keys.Type(*Aux, QStringLiteral("+"));
    Focus(*Aux, 4);
    ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
    Keys.Type(*Aux, QString(), true);
    RunPosted(*Aux);
    // Kept for comparison after the cut and the cleanups. The assertion below makes sure that the
    // link is complete, since a source still in state P would not test what happens when its
    // destination is cut.
    const QString source = Main->Rows().GetLinkId(4);
    ASSERT_EQ(source.left(3), QStringLiteral("AS+"));

    Focus(*Aux, 4);
    ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("LineCut")));
    EXPECT_TRUE(TLinkManager::ClipboardHasCutLinks()) << Clip.Text().value_or(QString()).toStdString();
    // After the cut no tape holds a destination for this source; its other end exists only as text
    // on the clipboard. The source has to survive, or pasting the cut line elsewhere would bring
    // back a destination without a source.
    EXPECT_EQ(Main->Rows().GetLinkId(4), source) << "the cut line waits on the clipboard";
    Doc->LinkManager().ClearBrokenLinks();
    EXPECT_EQ(Main->Rows().GetLinkId(4), source);

    // Replacing the clipboard text removes nothing by itself. The cleanup that follows finds the
    // id neither in a destination on a tape nor in cut data, and only then clears the source.
    Clip.SetText(QStringLiteral("something else"));
    Doc->LinkManager().ClearBrokenLinks();
    EXPECT_EQ(Main->Rows().GetLinkId(4), QString()) << "the next cleanup after the clipboard changed";
    Focus(*Main, 5);
}

} // namespace
