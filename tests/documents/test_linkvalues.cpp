// Link values and Links texts in a real document: links written straight
// into the rows of every kind of tape, sources changed, and what their
// destinations, series totals and Links cells show afterwards.
#include "DocumentFixture.h"
#include "WrittenTape.h"

#include "qvEntFun.h"
#include "qvLnkMgr.h"

namespace {

#define ID_A "1111111111111111"
#define ID_B "2222222222222222"
#define ID_C "3333333333333333"

const QString Rule = QStringLiteral("==========");

class LinkValuesTest : public TEveryTapeTest {
protected:
    void SetUp() override
    {
        TEveryTapeTest::SetUp();
        Memory = Doc->MemoryTape();
        Doc->PageSet().ShowLinks(true);
    }

    TLinkManager &Links() { return Doc->LinkManager(); }

    // Lines written into a tape, then recalculated as the tape computes
    // them.
    static void Build(TCalculator &tape, const std::vector<TLine> &lines)
    {
        BuildTape(tape, lines);
        tape.Recalc().RecalculateAllSeries();
    }
    // A series of entries with its total line and the blank last line.
    static std::vector<TLine> Series(std::vector<TLine> entries, const char *total, const char *totalParams = "")
    {
        entries.push_back({"=", Rule});
        entries.push_back({"T", QString::fromLatin1(total), totalParams});
        entries.push_back({" ", QString()});
        return entries;
    }
    static std::string Entry(const TCalculator &tape, int line)
    {
        return tape.Rows().GetEntryText(tape.Rows().FirstDataRow() + line - 1).toStdString();
    }
    static std::string LinksText(const TCalculator &tape, int line)
    {
        return tape.Grid().Cells(tape.Layout().LinksColumn(), tape.Rows().FirstDataRow() + line - 1).toStdString();
    }
    // A source's entry written as the user left it, and its change worked
    // off as the tape reports it.
    void ChangeSource(TCalculator &tape, int line, const QString &entry)
    {
        const int row = tape.Rows().FirstDataRow() + line - 1;
        tape.Grid().SetCells(tape.Layout().EntriesColumn(), row, entry);
        Links().QueueLinkSource(tape.Rows().GetLinkId(row));
        Links().ProcessPendingLinkSources();
    }

    TCalculator *Memory = nullptr;
    // The named functions and the evaluator of parenthesised entries.
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};
};

// The main tape's line 1 feeds the memory tape's line 1, the side tape's
// line 2 negated and the auxiliary tape's line 1.
TEST_F(LinkValuesTest, ASourceValueReachesItsDestinationsOnEveryTape)
{
    Build(*Main, Series({{" ", "+5.00", "LID=AS+" ID_A}, {" ", "+3.00"}}, "8.00"));
    Build(*Memory, Series({{" ", "+5.00", "LID=AD+" ID_A}, {" ", "+1.00"}}, "6.00"));
    Build(*Side, Series({{" ", "+1.00"}, {" ", "-5.00", "LID=AD-" ID_A}}, "-4.00"));
    Build(*Aux, Series({{" ", "+5.00", "LID=AD+" ID_A}, {" ", "+2.00"}}, "7.00"));
    struct TCase {
        const char *name;
        const char *source;
        std::string value, negated; // what the destinations show
        std::string memoryTotal, sideTotal, auxTotal;
    };
    const std::vector<TCase> cases = {
        {"a plain number", "+10", "+10.00", "-10.00", "11.00", "-9.00", "12.00"},
        // The tape shows the value with its own separators.
        {"a number with a thousand separator", "+1,234.50", "+1,234.50", "-1,234.50", "1,235.50", "-1,233.50",
         "1,236.50"},
        // The totals of expressions are the evaluator's business: not checked.
        {"a parenthesised expression", "+(2+3)", "+(2+3)", "-(2+3)", "", "", ""},
        {"no number: nothing changes", "+abc", "+(2+3)", "-(2+3)", "", "", ""},
    };
    for (const TCase &c : cases) {
        ChangeSource(*Main, 1, QString::fromLatin1(c.source));
        EXPECT_EQ(Entry(*Memory, 1), c.value) << c.name;
        EXPECT_EQ(Entry(*Side, 2), c.negated) << c.name;
        EXPECT_EQ(Entry(*Aux, 1), c.value) << c.name;
        if (!c.memoryTotal.empty()) {
            EXPECT_EQ(Entry(*Memory, 4), c.memoryTotal) << c.name;
            EXPECT_EQ(Entry(*Side, 4), c.sideTotal) << c.name;
            EXPECT_EQ(Entry(*Aux, 4), c.auxTotal) << c.name;
        }
        EXPECT_EQ(Links().GetPendingLinkSourceCount(), 0) << c.name;
    }
    ChangeSource(*Main, 1, QStringLiteral("+5.00"));
    Main->Recalc().RecalculateAllSeries();
}

// Main total to the auxiliary tape's line 1, its total to the side tape's
// line 1, its total to the memory tape's line 1: one pass settles them.
TEST_F(LinkValuesTest, AChainOfLinksSettlesInOnePass)
{
    Build(*Main, Series({{" ", "+5.00"}, {" ", "+3.00"}}, "8.00", "LID=AS+" ID_A));
    Build(*Aux, Series({{" ", "+8.00", "LID=AD+" ID_A}, {" ", "+1.00"}}, "9.00", "LID=AS+" ID_B));
    Build(*Side, Series({{" ", "+9.00", "LID=AD+" ID_B}, {" ", "+1.00"}}, "10.00", "LID=AS+" ID_C));
    Build(*Memory, Series({{" ", "+10.00", "LID=AD+" ID_C}, {" ", "+1.00"}}, "11.00"));

    const int row = Main->Rows().FirstDataRow();
    Main->Grid().SetCells(Main->Layout().EntriesColumn(), row, QStringLiteral("+105"));
    Main->Recalc().RecalculateSeriesAt(row);
    ASSERT_EQ(Links().GetPendingLinkSourceCount(), 1) << "the main total changed";
    Links().ProcessPendingLinkSources();
    EXPECT_EQ(Links().GetPendingLinkSourceCount(), 0);
    EXPECT_EQ(Entry(*Aux, 1), "+108.00");
    EXPECT_EQ(Entry(*Aux, 4), "109.00");
    EXPECT_EQ(Entry(*Side, 1), "+109.00");
    EXPECT_EQ(Entry(*Side, 4), "110.00");
    EXPECT_EQ(Entry(*Memory, 1), "+110.00");
    EXPECT_EQ(Entry(*Memory, 4), "111.00");
}

TEST_F(LinkValuesTest, ASourceQueuedTwiceIsWorkedOffOnce)
{
    Build(*Main, Series({{" ", "+5", "LID=AS+" ID_A}, {" ", "+3"}}, "8"));
    Build(*Aux, Series({{" ", "+5", "LID=AD+" ID_A}}, "5"));
    Links().QueueLinkSource(QStringLiteral("AS+" ID_A));
    Links().QueueLinkSource(QStringLiteral("AS+" ID_A));
    EXPECT_EQ(Links().GetPendingLinkSourceCount(), 1);
    Links().ProcessPendingLinkSources();
    EXPECT_EQ(Links().GetPendingLinkSourceCount(), 0);
}

// The sources that pass a value on, on every tape: an active source
// counts; a pending one, a dummy one and a destination do not.
TEST_F(LinkValuesTest, TheSourcesThatPassAValueOnAreCountedOnEveryTape)
{
    EXPECT_EQ(Links().CountLinkSources(), 0);
    Build(*Main, Series({{" ", "+5.00", "LID=AS+" ID_A}, {" ", "+3.00", "LID=PS+" ID_C}}, "8.00",
                        "LID=AS+" ID_B));
    Build(*Memory, Series({{" ", "+5.00", "LID=AD+" ID_A}}, "5.00"));
    Build(*Aux, Series({{" ", "+8.00", "LID=AD+" ID_B}, {" ", "+1.00", "LID=PS+4444444444444444,D"}}, "9.00",
                       "LID=AS+5555555555555555"));
    Build(*Side, Series({{" ", "+9.00", "LID=AD+5555555555555555"}}, "9.00"));
    EXPECT_EQ(Links().CountLinkSources(), 3);
}

// Series 1's total feeds line 6 of series 2 and series 2's total line 1
// of series 1, one more each time round: a circle that got onto the tape.
// Working it off stops with the circle reported.
TEST_F(LinkValuesTest, ACircleThatGotInStopsWithAMessage)
{
    ClearMessage();
    Build(*Main, {{" ", "+1.00", "LID=AD+" ID_B},
                  {" ", "+1.00"},
                  {"=", Rule},
                  {"T", "2.00", "LID=AS+" ID_A},
                  {"Z", "0.00"},
                  {" ", "+2.00", "LID=AD+" ID_A},
                  {"=", Rule},
                  {"T", "1.00", "LID=AS+" ID_B},
                  {" ", ""}});
    EXPECT_EQ(Links().GetPendingLinkSourceCount(), 0);
    EXPECT_GE(Keys.Beeps, 1);
    EXPECT_NE(Message().find("The links form a circle between the following lines: T"), std::string::npos)
        << Message();
    // The circle broken, the tape recalculates as usual.
    Main->Rows().SetLinkId(1, QString());
    Main->Recalc().RecalculateAllSeries();
    Links().ProcessPendingLinkSources();
}

// A source at line 4 of the main tape used at main-tape line 9 and, negated,
// at line 2 of the auxiliary tape.
TEST_F(LinkValuesTest, LinksTexts)
{
    Build(*Main, {{" ", "+2"},
                  {" ", "+2"},
                  {"=", Rule},
                  {"T", "4", "LID=AS+" ID_A},
                  {"Z", "0"},
                  {" ", "+1"},
                  {" ", "+1"},
                  {" ", "+1", "LID=PS+" ID_B},
                  {" ", "+4", "LID=AD+" ID_A},
                  {"=", Rule},
                  {"T", "7"},
                  {" ", ""}});
    Build(*Aux, Series({{" ", "+1"}, {" ", "-4", "LID=AD-" ID_A}}, "-3"));
    Links().RefreshLinkAnnotations();
    EXPECT_EQ(LinksText(*Main, 4), "Used at line  9, A2-");
    EXPECT_EQ(LinksText(*Main, 9), "From line  4");
    EXPECT_EQ(LinksText(*Aux, 2), "From line  T4-");
    EXPECT_EQ(LinksText(*Main, 8), "") << "a pending source";
    EXPECT_EQ(Links().GetLinksColumnSizingText(), QStringLiteral("Used at line  M999-"));

    // The auxiliary tape's destination waits pending: the source lists only
    // line 9.
    Aux->Rows().SetLinkId(2, QStringLiteral("PD-" ID_A));
    Links().RefreshLinkAnnotations();
    EXPECT_EQ(LinksText(*Main, 4), "Used at line  9");
    EXPECT_EQ(LinksText(*Aux, 2), "");
    Aux->Rows().SetLinkId(2, QStringLiteral("AD-" ID_A));
}

// A change of rounding method refreshes every destination, on every tape,
// whatever value it held.
TEST_F(LinkValuesTest, ARoundingChangeRefreshesEveryDestination)
{
    Build(*Main, Series({{" ", "+0.125"}}, "0.13", "SDP=2,TT=DE,LID=AS+" ID_A));
    for (TCalculator *tape : {Memory, Side, Aux})
        Build(*tape, Series({{" ", "+0.13", "LID=AD+" ID_A}}, "0.13", "SDP=2,TT=DE"));
    const int start = Doc->RoundingMethod();
    for (const int method : {1 - start, start}) {
        for (TCalculator *tape : {Memory, Side, Aux}) {
            tape->Grid().SetCells(tape->Layout().EntriesColumn(), tape->Rows().FirstDataRow(),
                                  QStringLiteral("+9.99"));
            tape->Recalc().RecalculateAllSeries();
        }
        Doc->Commands().SetRoundingMethod(method);
        for (TCalculator *tape : {Memory, Side, Aux}) {
            EXPECT_EQ(Entry(*tape, 1), "+" + Entry(*Main, 3)) << tape->TapeName().toStdString() << method;
            EXPECT_EQ(Entry(*tape, 3), Entry(*Main, 3)) << tape->TapeName().toStdString() << method;
        }
    }
}

// The placeholder link ends of an embedded series without a total carry no
// value into the line after the series.
TEST_F(LinkValuesTest, AnEmbeddedSeriesPassesNoValueThroughItsPlaceholders)
{
    Build(*Main, {{" ", "+12.00", "LID=AS+" ID_A},
                  {"=", Rule},
                  {"T", "12.00"},
                  {"Z", "0.00"},
                  {"(", "", "STYP=e"},
                  {" ", "+5.00", "STYP=e"},
                  {")", "", "STYP=e"},
                  {" ", "+5.00"},
                  {" ", "+12.00", "LID=AD+" ID_A},
                  {"=", Rule},
                  {"T", "17.00"},
                  {" ", ""}});
    const auto before = Lines(*Main);
    for (int row = Main->Rows().FirstDataRow(); row <= Main->Rows().LastRow(); ++row) {
        Main->Links().RefreshLinkDestinationsInSeries(row);
        Links().RefreshSeriesLinkDestinations(*Main, row);
    }
    EXPECT_EQ(Lines(*Main), before);
    ChangeSource(*Main, 1, QStringLiteral("+20.00"));
    EXPECT_EQ(Entry(*Main, 8), "+5.00");
    EXPECT_EQ(Entry(*Main, 9), "+20.00");
    EXPECT_EQ(Entry(*Main, 11), "25.00");
    ChangeSource(*Main, 1, QStringLiteral("+12.00"));
}

// A group total that is a source, feeding a line below its range.
TEST_F(LinkValuesTest, AGroupTotalFeedsALineBelowItsRange)
{
    Build(*Main, {{" ", "+1"},
                  {"=", Rule},
                  {"T", "1"},
                  {"Z", "0"},
                  {"[", "", "STYP=gro"},
                  {"g", "1", "STYP=gro,LID=AS+" ID_A},
                  {"]", "", "STYP=gro,TSD=SL"},
                  {" ", "+1", "LID=AD+" ID_A},
                  {"=", Rule},
                  {"T", "1"},
                  {" ", ""}});
    // The focus arrives on line 1 from another line, as the user moves it.
    Main->Focus().MoveToLastLine();
    Main->Focus().MoveToLineNumber(1);
    Main->Grid().ShowEditor();
    if (TExtInplaceEdit *editor = Main->Grid().InplaceEditor())
        editor->SelectAll();
    Keys.Type(*Main, QStringLiteral("4"), true);
    EXPECT_EQ(Entry(*Main, 1), "+4");
    EXPECT_EQ(Entry(*Main, 6), "4.00");
    EXPECT_EQ(Entry(*Main, 8), "+" + Entry(*Main, 6));
}

} // namespace
