// Keys typed on the external total line of a completed embedded series and
// ended by Esc, Enter or the focus moving away: the line shows the operator
// and the total its permanent link gives it, as every entry of the tape is
// written, and a save and an open keep it so.
#include "FocusLineFixture.h"

#include "qvCalObj_linkcmd.h"

#include <QTemporaryDir>

namespace {

using Lines_t = std::vector<std::string>;

const std::string Rule = "=|==========";

// An embedded series typed after Edit > Embedded Series > Insert New on a
// new tape: its total on line 5, its external total line on line 7.
struct TEmbedded {
    const char *Name;
    const char *Keys;
    const char *Second;   // the second entry as the tape writes it
    const char *Total;    // the total line
    const char *External; // the external total line
    const char *Changed;  // the external total line once 3 became 4
};
const TEmbedded Embeddeds[] = {
    {"a negative total", "3-5=", "-5.00", "-2.00", "-2.00", "-1.00"},
    {"a positive total", "3+5=", "+5.00", "8.00", "+8.00", "+9.00"},
};

class ExternalTotalKeysTest : public TFocusLineTest {
protected:
    void TypeEmbedded(const TEmbedded &embedded, TDataEntryOption mode)
    {
        Doc = NewDocument();
        Main = &Doc->MainTape();
        Doc->PageSet().ShowLinks(true);
        Main->SetDataEntryOption(mode);
        Command(*Main, "InsertNewEmbeddedSeries");
        Keys.Type(*Main, QString::fromLatin1(embedded.Keys));
        Main->SetDataEntryOption(TDataEntryOption::AutoStart);
    }
    static Lines_t Typed(const TEmbedded &embedded)
    {
        return {"(|",
                " |+3.00",
                std::string(" |") + embedded.Second,
                Rule,
                std::string("T|") + embedded.Total,
                ")|",
                std::string(" |") + embedded.External};
    }
    std::string Entry(int line) const
    {
        return Main->Rows().GetEntryText(Main->Rows().RowOfLineNumber(line)).toStdString();
    }
    std::string LinkId(int line) const
    {
        return Main->Rows().GetLinkId(Main->Rows().RowOfLineNumber(line)).toStdString();
    }
    std::string LinksText(int line) const
    {
        return Main->Grid().Cells(Main->Layout().LinksColumn(), Main->Rows().RowOfLineNumber(line)).toStdString();
    }
    // The total on line 5 feeds line 7 through one permanent link.
    void ExpectLinked(const std::string &when)
    {
        const QString source = QString::fromStdString(LinkId(5));
        const QString destination = QString::fromStdString(LinkId(7));
        EXPECT_EQ(qvCalObj::GetLinkCommandKind(source), u'S') << when << ": " << source.toStdString();
        EXPECT_EQ(qvCalObj::GetLinkCommandKind(destination), u'D') << when << ": " << destination.toStdString();
        EXPECT_TRUE(qvCalObj::IsPermanentLink(source) && qvCalObj::IsPermanentLink(destination)) << when;
        EXPECT_EQ(qvCalObj::GetLinkCommandId(source), qvCalObj::GetLinkCommandId(destination)) << when;
        EXPECT_EQ(LinksText(5), "Used at line  7") << when;
        EXPECT_EQ(LinksText(7), "From line  5") << when;
    }
    void SaveAndOpen(const QString &file)
    {
        ASSERT_TRUE(Doc->FileIO().SaveToFile(file).Done);
        Doc = NewDocument(2, QStringLiteral("Untitled(2)"));
        ASSERT_TRUE(Doc->FileIO().LoadFromFile(file).Done);
        Main = &Doc->MainTape();
        Doc->PageSet().ShowLinks(true);
    }
};

// How the keys end.
enum class TEnd { Esc, Enter, Away };

// What the keys leave below the external total line, where the focus ends
// and the message said.
struct TKeysCase {
    const char *Name;
    const char *Keys;
    TEnd End;
    std::vector<const char *> Below; // "T|" lines take the embedded total
    int FocusLine;
    const char *Message;
};

const char *const NotAFunction = "\" is not a valid function name or abbreviation.";
const char *const OperatorOnly = "Only the arithmetic operator can be changed in an embedded series' external total "
                                 "line.";
const char *const EmptyLine = "Cannot move to a different line when the entry with the focus highlight is empty.  "
                              "You can either delete the line or enter a number.";

const TKeysCase KeysCases[] = {
    // The exponent letter goes into the number; the line completes with
    // the total its link gives it.
    {"e, Esc", "e", TEnd::Esc, {}, 7, ""},
    {"e, Enter", "e", TEnd::Enter, {}, 7, ""},
    {"e, the focus away", "e", TEnd::Away, {}, 1, ""},
    // The second e completes the line and opens the next one with the key.
    {"ee, Esc", "ee", TEnd::Esc, {}, 7, ""},
    {"ee, Enter", "ee", TEnd::Enter, {" |e"}, 8, "\"e"},
    {"ee, the focus away", "ee", TEnd::Away, {" |e"}, 8, "\"e"},
    // A digit is refused.
    {"a digit, Esc", "7", TEnd::Esc, {}, 7, ""},
    {"a digit, Enter", "7", TEnd::Enter, {}, 7, ""},
    {"a digit, the focus away", "7", TEnd::Away, {}, 1, ""},
    // An operator opens the next line.
    {"an operator, Esc", "+", TEnd::Esc, {}, 7, ""},
    {"an operator, Enter", "+", TEnd::Enter, {"=|==========", "T|"}, 8, ""},
    {"an operator, the focus away", "+", TEnd::Away, {" |+"}, 8, EmptyLine},
    // A letter that begins a function name opens the next line with it.
    {"a letter, Esc", "s", TEnd::Esc, {}, 7, ""},
    {"a letter, Enter", "s", TEnd::Enter, {" |s"}, 8, "\"s"},
    {"a letter, the focus away", "s", TEnd::Away, {" |s"}, 8, "\"s"},
};

TEST_F(ExternalTotalKeysTest, TheExternalTotalLineShowsWhatItsLinkGivesItWhateverWasTypedThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("external.tlv"));
    for (const TEmbedded &embedded : Embeddeds) {
        for (const TKeysCase &c : KeysCases) {
            SCOPED_TRACE(std::string(embedded.Name) + ", " + c.Name);
            TypeEmbedded(embedded, TDataEntryOption::AutoStart);
            Lines_t expected = Typed(embedded);
            Lines_t typed = expected;
            typed.push_back(" |");
            ASSERT_EQ(Lines(*Main), typed) << "typed";
            ExpectLinked("typed");

            Focus(*Main, 7);
            ClearMessage();
            Keys.Type(*Main, QString::fromLatin1(c.Keys));
            EXPECT_EQ(Message(), std::string(c.Keys) == "7" ? OperatorOnly : "") << "after the keys";
            ClearMessage();
            if (c.End == TEnd::Esc)
                Keys.Type(*Main, QStringLiteral("\x1b"));
            else if (c.End == TEnd::Enter)
                Keys.Type(*Main, QString(), true);
            else
                Main->Focus().MoveToLineNumber(1);

            for (const char *below : c.Below)
                expected.push_back(std::string(below) == "T|" ? std::string("T|") + embedded.Total : below);
            expected.push_back(" |");
            const std::string message = c.Message;
            const bool refused = message.starts_with('"');
            EXPECT_EQ(Lines(*Main), expected);
            EXPECT_EQ(Entry(7), embedded.External);
            EXPECT_EQ(Main->CurrentLineNumber(), c.FocusLine);
            EXPECT_EQ(Message(), refused ? message + NotAFunction : message);
            ExpectLinked("after the keys");
            ExpectRecalculationKeepsTapes(*Doc, "after the keys");

            SaveAndOpen(file);
            EXPECT_EQ(Entry(7), embedded.External) << "after a save and an open";
            if (!refused) {
                EXPECT_EQ(Lines(*Main), expected) << "after a save and an open";
            }
            ExpectLinked("after a save and an open");
            if (refused)
                continue;

            // The link still feeds the line.
            ClearMessage();
            TypeOver(*Main, 2, QStringLiteral("4"));
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Entry(7), embedded.Changed) << "after 3 became 4";
            ExpectLinked("after 3 became 4");
        }
    }
}

// The external total line left as the tape's last line (closed on an adding
// machine), completed in another data entry mode by Enter or an operator.
TEST_F(ExternalTotalKeysTest, TheExternalTotalLineCompletedAtTheTapeEndKeepsWhatItsLinkGivesIt)
{
    const struct {
        const char *Name;
        const char *Keys;
        bool Totalled; // else an X waits on the next line
    } cases[] = {
        {"e, Enter", "e\r", true},
        {"an exponent, =", "e+5=", true},
        {"e, an operator", "e*", false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("external.tlv"));
    for (const TEmbedded &embedded : Embeddeds) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(embedded.Name) + ", " + c.Name);
            TypeEmbedded(embedded, TDataEntryOption::AddingMachine);
            Lines_t expected = Typed(embedded);
            ASSERT_EQ(Lines(*Main), expected) << "typed";
            ExpectLinked("typed");

            Focus(*Main, 7);
            Keys.Type(*Main, QString::fromLatin1(c.Keys));
            if (c.Totalled)
                expected.insert(expected.end(), {Rule, std::string("T|") + embedded.Total, " |"});
            else
                expected.push_back(" |X");
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Lines(*Main), expected);
            ExpectLinked("after the keys");
            ExpectRecalculationKeepsTapes(*Doc, "after the keys");
            const Lines_t completed = Lines(*Main);

            SaveAndOpen(file);
            EXPECT_EQ(Lines(*Main), completed) << "after a save and an open";
            ExpectLinked("after a save and an open");
        }
    }
}

// "3" waiting on the last line when the embedded series is inserted before
// it: the series leaves the focus on its external total line, inside the
// tape. Keys typed there, the tape's decimal places changed while they are
// still uncompleted, and the keys dropped: the line shows what its link
// gives it at the new places, as the recalculation and an open write it.
TEST_F(ExternalTotalKeysTest, KeysOnTheExternalTotalLineDroppedAfterADecimalsChangeLeaveWhatItsLinkGivesIt)
{
    const struct {
        const char *Keys;
        const char *Typed; // what stands on the line after the keys, by total
    } keyCases[] = {
        {"", ""},
        // An operator key goes before the number.
        {"x", "X"},
        // A letter after the first character begins a function name.
        {"xt", "Xt"},
    };
    const char *const external5[] = {"-2.000 00", "+8.000 00"};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("external.tlv"));
    for (std::size_t e = 0; e < std::size(Embeddeds); ++e) {
        const TEmbedded &embedded = Embeddeds[e];
        for (const auto &k : keyCases) {
            for (const bool enterFirst : {false, true}) {
                SCOPED_TRACE(std::string(embedded.Name) + ", keys \"" + k.Keys + (enterFirst ? "\", Enter, Esc" : "\", Esc"));
                Doc = NewDocument();
                Main = &Doc->MainTape();
                Doc->PageSet().ShowLinks(true);
                Keys.Type(*Main, QStringLiteral("3"));
                Command(*Main, "InsertNewEmbeddedSeries");
                Keys.Type(*Main, QString::fromLatin1(embedded.Keys));
                Lines_t typed = Typed(embedded);
                typed.push_back(" |3");
                ASSERT_EQ(Lines(*Main), typed);
                ASSERT_EQ(Main->CurrentLineNumber(), 7);
                ExpectLinked("typed");

                Keys.Type(*Main, QString::fromLatin1(k.Keys));
                EXPECT_EQ(Entry(7), k.Typed + std::string(embedded.External)) << "after the keys";
                Doc->Commands().SpecifyTapeDecimalPlaces(5);
                EXPECT_EQ(Main->CurrentSeriesDecimalPlaces(), 5);
                if (enterFirst)
                    Keys.Type(*Main, QString(), true);
                ClearMessage();
                Keys.Type(*Main, QStringLiteral("\x1b"));

                Lines_t expected = Typed(embedded);
                expected.back() = std::string(" |") + external5[e];
                expected.push_back(" |3");
                EXPECT_EQ(Message(), "");
                EXPECT_EQ(Lines(*Main), expected);
                EXPECT_EQ(Main->CurrentLineNumber(), 7);
                EXPECT_FALSE(Main->CurrentSeries() && Main->CurrentSeries()->IsFocusedEntryChanged());
                ExpectLinked("after Esc");
                ExpectRecalculationKeepsTapes(*Doc, "after Esc");

                SaveAndOpen(file);
                EXPECT_EQ(Lines(*Main), expected) << "after a save and an open";
                ExpectLinked("after a save and an open");
            }
        }
    }
}

} // namespace
