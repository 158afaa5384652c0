// Which series the tape recalculates when something changed outside one
// series, the linked group and grand totals, the total status marks, the
// refresh of totals and links, and the tape questions.
#include "TapeDriver.h"

#include "qvCalObj_series.h"
#include "tMultMsg.h"

namespace {

// The quotation marks are part of the result, so it can be appended as one property after
// "TLSF=C," in a parameter string.
QString Quoted(const QString &command)
{
    return u'"' + QStringLiteral("LID=") + command + u'"';
}

const QString SourceId = QStringLiteral("1111111111111111");

class DrivingTest : public TTapeDriverTest {
protected:
    DrivingTest()
    {
        // The message list is shared by the whole process. It is cleared before and after each
        // test so that messages gathered in one are not counted in the next.
        tMultMsg::MultMsgList().Clear();
        Tape->SetTapeLetter(u't');
    }
    ~DrivingTest() override { tMultMsg::MultMsgList().Clear(); }

    // A total manager that records the blocks it is asked to fill.
    void ListenAsTotalManager()
    {
        Tape.Mediator.AddTyped<TMedTotalMgr_DetermineTotalSeriesContent_In, TMedParam>(
            QStringLiteral("TotalMgr_DetermineTotalSeriesContent"),
            [this](const TMedTotalMgr_DetermineTotalSeriesContent_In *in, TMedParam *) {
                // An entry reads kind, opening row and display mode, as in "gro@5:ST". The handler
                // just records and never fills the block, so the tape keeps its lines and the row
                // numbers in the expectations hold.
                Rebuilt << in->Kind + u'@' + QString::number(in->Row) + u':' + in->CreationDisplayState;
            });
        Tape.Mediator.AddTyped<TMedChar, TMedParam>(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"),
                                                    [this](const TMedChar *in, TMedParam *) {
                                                        // Each notice adds the letter of the tape it names,
                                                        // so the length of the string also counts the
                                                        // notices.
                                                        if (in)
                                                            ToldTapes += in->Value;
                                                    });
    }
    // An ASSERT in a helper ends the helper alone, not the test that called it, and needs a
    // function returning void.
    void FocusAndSelect(int row)
    {
        Driver.FocusEntry(row);
        ASSERT_TRUE(Tape->SelectCurrentSeries(row));
    }

    QStringList Rebuilt;
    QString ToldTapes;
};

// A series total, a group total block and a grand total block after it.
void BuildLinkedTotalsTape(TTestTape &tape, const QString &totalParams, const QString &groupParams,
                           const QString &grandParams, const QString &groupMode, const QString &grandMode)
{
    // The status and link of a block go on its total line, rows 6 and 9, while the display mode
    // sits on the closing bracket, rows 7 and 10. The comma is added just when there are further
    // parameters, so an empty argument leaves "STYP=gro" alone.
    tape.Build({
        {" ", "5"},                                                              // 1
        {"=", TapeRule},                                                         // 2
        {"T", "5", totalParams},                                                 // 3
        {"Z", "0"},                                                              // 4
        {"[", "", "STYP=gro"},                                                   // 5
        {"g", "5", "STYP=gro" + (groupParams.isEmpty() ? QString() : u',' + groupParams)},   // 6
        {"]", "", "STYP=gro,TSD=" + groupMode},                                  // 7
        {"{", "", "STYP=gra"},                                                   // 8
        {"G", "5", "STYP=gra" + (grandParams.isEmpty() ? QString() : u',' + grandParams)},   // 9
        {"}", "", "STYP=gra,TSD=" + grandMode},                                  // 10
        {" ", ""},                                                               // 11
    });
}

} // namespace

// --- Linked totals ----------------------------------------------------------------------

TEST_F(DrivingTest, LinkedTotalsRebuildTheItemisedBlocksAboveAChangedTotal)
{
    // The two links differ in the last argument alone: "P" makes the link permanent, and the cases
    // below turn on that difference.
    const QString permanent = Quoted(LinkCmd(u'D', SourceId, QStringLiteral("P")));
    const QString plain = Quoted(LinkCmd(u'D', SourceId));
    struct TCase {
        const char *name;
        QString total;  // properties of the series total line
        QString group;  // of the group total line
        QString grand;  // of the grand total line
        QString groupMode;
        QString grandMode;
        QStringList rebuilt;
    };
    // An expected entry is one of these prefixes plus the mode of its block. The grand total comes
    // first in the lists because the walk goes from the bottom of the tape upwards.
    const QString G = QStringLiteral("gra@8:");
    const QString g = QStringLiteral("gro@5:");
    const std::vector<TCase> cases = {
        {"changed under a permanent link", "TLSF=C," + permanent, "", "", "ST", "GT", {}},
        {"changed, unlinked", "TLSF=C", "", "", "ST", "GT", {G + "GT", g + "ST"}},
        {"changed under a link that is not permanent", "TLSF=C," + plain, "", "", "ST", "ST", {G + "ST", g + "ST"}},
        {"changed, blocks show their total line only", "TLSF=C", "", "", "SL", "SL", {}},
        {"inserted under a permanent link", "TLSF=I," + permanent, "", "", "ST", "SL", {g + "ST"}},
        {"no status", "", "", "", "ST", "GT", {}},
        {"other status", "TLSF=X", "", "", "ST", "GT", {}},
        {"grand total with a deleted total", "", "", "TLSF=GD", "ST", "GT", {G + "GT"}},
        {"grand total in single-line mode", "", "", "TLSF=TD", "ST", "SL", {}},
        {"grand total inserted, nothing above it", "", "", "TLSF=I", "ST", "ST", {}},
        {"group total with a deleted total", "", "TLSF=gD", "", "ST", "GT", {G + "GT", g + "ST"}},
        {"group total deleted, grand in single-line mode", "", "TLSF=TD", "", "ST", "SL", {g + "ST"}},
        {"group total inserted", "", "TLSF=I", "", "ST", "GT", {G + "GT"}},
    };
    ListenAsTotalManager();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        BuildLinkedTotalsTape(Tape, c.total, c.group, c.grand, c.groupMode, c.grandMode);
        int lineCountNotices = 0;
        Tape->Hooks().OnLineCountChanged = [&](TCalculator &) { ++lineCountNotices; };
        // The record is emptied after the tape is built, so what is compared comes from
        // RecalculateLinkedTotals alone.
        Rebuilt.clear();
        Tape->Recalc().RecalculateLinkedTotals();
        EXPECT_EQ(Rebuilt, c.rebuilt);
        EXPECT_EQ(lineCountNotices, c.rebuilt.isEmpty() ? 0 : 1) << "the refresh runs once after rebuilding";
    }
}

TEST_F(DrivingTest, LinkedTotalsOfTwoGrandTotals)
{
    // An inserted grand total rebuilds the grand total below it and the
    // group total between them (G2 and g2 of the bottom-up walk).
    ListenAsTotalManager();
    // The upper grand total, rows 5 to 7, carries the mark but is in mode SL and is not rebuilt
    // itself. The request order is the lower grand total at row 15, then the group total at row
    // 12.
    Tape.Build({
        {" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"},                                // 1-4
        {"{", "", "STYP=gra"}, {"G", "5", "STYP=gra,TLSF=I"}, {"}", "", "STYP=gra,TSD=SL"}, // 5-7
        {" ", "2"}, {"=", TapeRule}, {"T", "2"}, {"Z", "0"},                                // 8-11
        {"[", "", "STYP=gro"}, {"g", "2", "STYP=gro"}, {"]", "", "STYP=gro,TSD=ST"},       // 12-14
        {"{", "", "STYP=gra"}, {"G", "7", "STYP=gra"}, {"}", "", "STYP=gra,TSD=GT"},       // 15-17
        {" ", ""},
    });
    Tape->Recalc().RecalculateLinkedTotals();
    EXPECT_EQ(Rebuilt, QStringList({"gra@15:GT", "gro@12:ST"}));
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(6), QStringLiteral("I")) << "marks stay for the total manager";
}

TEST_F(DrivingTest, LinkedTotalsWithoutTotalSeriesAskNothing)
{
    ListenAsTotalManager();
    // The total is marked as changed, but with no group or grand total block on the tape there is
    // nothing to rebuild.
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5", "TLSF=C"}, {"Z", "0"}, {" ", ""}});
    Tape->Recalc().RecalculateLinkedTotals();
    EXPECT_TRUE(Rebuilt.isEmpty());
}

TEST_F(DrivingTest, OnlyGroupAndGrandTotalItemsAreRebuilt)
{
    ListenAsTotalManager();
    BuildLinkedTotalsTape(Tape, "TLSF=C", "", "", "ST", "ST");
    TTapeTotalInfoList totals;
    Tape->InfoLists().BuildTapeTotalInfoList(totals);
    ASSERT_EQ(totals.Count(), 3);
    // The list follows the tape downwards: item 0 is the series total, item 1 the group total,
    // item 2 the grand total. The return value tells whether a rebuild was asked for, so a series
    // total gives false and leaves the record empty.
    EXPECT_FALSE(Tape->Recalc().RecalculateTotalSeriesFromInfo(*totals.Items(0), totals)) << "a series total";
    EXPECT_TRUE(Rebuilt.isEmpty());
    EXPECT_TRUE(Tape->Recalc().RecalculateTotalSeriesFromInfo(*totals.Items(1), totals));
    EXPECT_EQ(Rebuilt, QStringList({"gro@5:ST"}));
}

// --- Total status marks -------------------------------------------------------------------

TEST_F(DrivingTest, TotalStatusMarksKeepTheFirstAndTellTheManager)
{
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5", "TLSF=I"}, {"Z", "0"}, {" ", "2"}, {"=", TapeRule},
                {"T", "2"}, {" ", ""}});
    // This call comes before ListenAsTotalManager on purpose. Marking depends on an answer to the
    // request, so row 7 stays unmarked and is still free for the later call.
    Tape->Recalc().RecordTotalStatusChange(QStringLiteral("C"), 7);
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(7), QString()) << "nobody listens: nothing marked";

    ListenAsTotalManager();
    Tape->Recalc().RecordTotalStatusChange(QStringLiteral("C"), 3);
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(3), QStringLiteral("I")) << "an existing mark stays";
    EXPECT_EQ(ToldTapes, QStringLiteral("t")) << "the manager is still told";
    Tape->Recalc().RecordTotalStatusChange(QStringLiteral("C"), 7);
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(7), QStringLiteral("C"));
    // Two letters for three calls: the one made without a listener added none, and the one that
    // met an existing mark still added its own.
    EXPECT_EQ(ToldTapes, QStringLiteral("tt"));
}

TEST_F(DrivingTest, AChangedTotalKeepsAnEarlierMark)
{
    ListenAsTotalManager();
    // The total is loaded as 1 although 5 + 2 = 7, so the recalculation has a real change to
    // record and meets the mark already on the line.
    Tape.Build({{" ", "5"}, {" ", "2"}, {"=", TapeRule}, {"S", "1", "TLSF=I"}, {"Z", "0.00"}, {" ", ""}});
    Standard().Recalculate(1);
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("7.00"));
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(4), QStringLiteral("I")) << "the inserted total is not turned into a change";
    EXPECT_EQ(ToldTapes, QStringLiteral("t"));
}

// --- Driving recalculation ------------------------------------------------------------------

TEST_F(DrivingTest, AllSeriesOfAOneLineTapeAsksNobody)
{
    int notices = 0;
    Tape->Hooks().OnTotalsChanged = [&](TCalculator &) { ++notices; };
    Tape->Hooks().OnLineGroupsPending = [&](TCalculator &) { ++notices; };
    // A one-line tape is left wholly alone: "5" is not even rewritten as "+5.00", and neither hook
    // runs.
    for (const QString &entry : {QString(), QStringLiteral("5")}) {
        Tape.Build({{" ", entry}});
        Tape->Recalc().RecalculateAllSeries();
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(Tape->Rows().GetEntryText(1), entry);
    }
}

TEST_F(DrivingTest, AllSeriesRecalculatedAndAnUnknownSeriesTypeSkipped)
{
    int pauses = 0;
    // The handler belongs to the program, not to this tape, and the one set here refers to a local
    // counter. It is replaced by an empty one at the end, or later tests would call into a
    // variable that no longer exists.
    qvCalObj::SetProcessMessagesHandler([&] { ++pauses; });
    std::vector<QString> order;
    Tape->Hooks().OnTotalsChanged = [&](TCalculator &) { order.push_back(QStringLiteral("totals")); };
    Tape->Hooks().OnLineGroupsPending = [&](TCalculator &) { order.push_back(QStringLiteral("line groups")); };
    // The damaged series has the entry 4 but the total 9. A recalculation would correct the 9, so
    // finding it unchanged proves that the series was skipped.
    Tape.Build({
        {" ", "5"}, {" ", "2"}, {"=", TapeRule}, {"T", "7.00"}, {"Z", "0.00"},      // 1-5
        {" ", "4", "STYP=xyz"}, {"=", TapeRule, "STYP=xyz"}, {"T", "9", "STYP=xyz"}, // 6-8 damaged
        {"Z", "0", "STYP=xyz"},                                                       // 9
        {" ", "1.5"}, {" ", "1"}, {" ", ""},                                          // 10-12
    });
    Tape->Recalc().RecalculateAllSeries();
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("7.00"));
    EXPECT_EQ(Tape->Rows().GetEntryText(8), QStringLiteral("9")) << "the damaged series is left as it is";
    EXPECT_EQ(Tape->Rows().GetEntryText(10), QStringLiteral("+1.50"));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 2.5L);
    // Three series give three pauses, the skipped one included. The hooks checked next run once
    // for the whole tape, not once for each series.
    EXPECT_EQ(pauses, 3) << "pending messages run after each series";
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("totals"), QStringLiteral("line groups")}));
    qvCalObj::SetProcessMessagesHandler([] {});
}

TEST_F(DrivingTest, OneSeriesReportsItsResultOnlyInsideTheCurrentSeries)
{
    QStringList results;
    Tape->Hooks().OnSeriesResult = [&](TCalculator &, const QString &text) { results << text; };
    // The focus goes to row 7, in the second series. The first total is loaded wrong, 1 for 5 + 2,
    // to show that a series away from the focus is still corrected, though its result is not
    // reported.
    Tape.Build({{" ", "5"}, {" ", "2"}, {"=", TapeRule}, {"T", "1"}, {"Z", "0.00"}, {" ", "3"}, {" ", ""}});
    FocusAndSelect(7);
    Tape->Recalc().RecalculateSeriesAt(1);
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("7.00"));
    EXPECT_TRUE(results.isEmpty()) << "another series than the focus one";
    Tape->Recalc().RecalculateSeriesAt(6);
    EXPECT_EQ(results, QStringList({QStringLiteral("3.00")}));
    // There is nothing to compare here: the call must simply return for a row beyond the last one.
    Tape->Recalc().RecalculateSeriesAt(99); // outside the grid: nothing
}

// Line 1 rewritten as another tape's link puts a value, and its series
// recalculated: the focus line is left as the user left it. Untouched by
// the user, leaving it completes nothing; a change the user typed into it
// is completed, as after a multiplicative entry, with a subtotal before it.
TEST_F(DrivingTest, ARecalculationStartedElsewhereLeavesTheFocusEntryAsTheUserLeftIt)
{
    struct TCase {
        const char *name;
        int focus;           // the focus row
        bool typed;          // X2 typed over its entry, not completed
        bool changed;        // a change to complete afterwards
        // The lines are compared after the focus has moved, because leaving the entry is what
        // completes a change the user typed.
        std::vector<std::string> left; // the lines once the focus moved up
    };
    const std::string rule = "=|" + TapeRule.toStdString();
    // Row 1 becomes 5.00, so the total goes from 6.00 to 5 + 2 + 3 = 10.
    const std::vector<std::string> untouched = {" |+5.00", " |+2.00", " |+3.00", rule, "T|10.00", "Z|0.00",
                                                " |+7.00", " |"};
    // In the first case the recalculation rewrites the focus line itself, and this must not count
    // as a change by the user. In the last case X2 replaces +3.00, so completing it puts a
    // subtotal of 5 + 2 = 7 before the product and gives 7 x 2 = 14.
    const std::vector<TCase> cases = {
        {"the total, rewritten", 5, false, false, untouched},
        {"an entry of the series, not rewritten", 2, false, false, untouched},
        {"an entry of another series", 7, false, false, untouched},
        {"an entry the user typed over", 3, true, true,
         {" |+5.00", " |+2.00", rule, "S|7.00", " |X2.00", rule, "T|14.00", "Z|0.00", " |+7.00", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build({{" ", "+1.00"}, {" ", "+2.00"}, {" ", "+3.00"}, {"=", TapeRule}, {"T", "6.00"}, {"Z", "0.00"},
                    {" ", "+7.00"}, {" ", ""}});
        FocusAndSelect(c.focus);
        if (c.typed) {
            // The whole entry is selected so that the 2 replaces it. The operator is then typed at
            // the front and shown as X.
            Driver.Editor()->SetSelStart(0);
            Driver.Editor()->SetSelLength(static_cast<int>(Driver.EditorText().size()));
            Driver.Type(QStringLiteral("2"));
            Driver.Key(VK_HOME);
            Driver.Type(QStringLiteral("*"));
            ASSERT_EQ(Driver.EditorText(), QStringLiteral("X2"));
        }
        // The value goes straight into the entries column, past the editor, so nothing of it
        // counts as typed by the user.
        Tape->Rows().SetCellText(Tape->Layout().EntriesColumn(), 1, QStringLiteral("+5.00"));
        Tape->Recalc().RecalculateSeriesAt(1);
        tMultMsg::MultMsgList().Clear();
        // This must be asked before the key below, since moving off the line completes the entry
        // and would settle the question.
        EXPECT_EQ(Tape->CurrentSeries()->IsFocusedEntryChanged(), c.changed);

        Driver.Key(VK_UP);
        Driver.RunPending();
        EXPECT_EQ(Driver.LastMessage(), QString());
        std::vector<std::string> lines;
        for (int row = 1; row <= Tape->Rows().LastRow(); ++row)
            lines.push_back((Tape->Rows().GetLineCode(row) + u'|' + Tape->Rows().GetEntryText(row)).toStdString());
        EXPECT_EQ(lines, c.left);
    }
}

TEST_F(DrivingTest, RefreshOfTotalsAndLinksRunsTheHooksInOrder)
{
    // Two links are pending and a round settles one, so sources and totals run twice, in that
    // order. Line groups follow once, after the last round.
    std::vector<QString> order;
    int pending = 2;
    Tape->Hooks().OnGetPendingLinkCount = [&] { return pending; };
    Tape->Hooks().OnLinkSourcesChanged = [&](TCalculator &) {
        order.push_back(QStringLiteral("sources"));
        --pending;
    };
    Tape->Hooks().OnTotalsChanged = [&](TCalculator &) { order.push_back(QStringLiteral("totals")); };
    Tape->Hooks().OnLineGroupsPending = [&](TCalculator &) { order.push_back(QStringLiteral("line groups")); };
    Tape.Build({{" ", "5"}, {" ", ""}});
    Tape->Recalc().RefreshTotalsAndLinks();
    EXPECT_EQ(order, (std::vector<QString>{"sources", "totals", "sources", "totals", "line groups"}));
    EXPECT_TRUE(Driver.DrainPosted().empty());

    // A chain of links through totals: each round settles the pending
    // source and the totals it moved make the next one pending (a source
    // total feeding a line under a grand total that is itself a source).
    // Rounds that leave as many pending as before still settle the chain.
    const int sources = 3;
    // With three sources the limit is four rounds. The chain of {1, 1, 1, 0} reaches zero exactly
    // on the fourth and is not reported, while {1} is still pending then and is.
    Tape->Hooks().OnGetLinkSourceCount = [&] { return sources; };
    struct TCase {
        const char *name;
        std::vector<int> left; // pending after each round; the last repeats
        int rounds;
        QString message;
    };
    const QString circle = QStringLiteral(" could not be brought up to date: their links form a circle. Unlink one "
                                          "of them.");
    const std::vector<TCase> cases = {
        {"a chain of three sources, one pending in each round", {1, 1, 0}, 3, QString()},
        {"a chain as long as a document's sources allow", {1, 1, 1, 0}, 4, QString()},
        // Links that never stop being pending (a circle of links) do not
        // hang the tape: they are reported after one round more than the
        // document has sources.
        {"a circle of one link", {1}, 4, QStringLiteral("1 linked value of tape T") + circle},
        {"a circle left pending after others settled", {2}, 4, QStringLiteral("2 linked values of tape T") + circle},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        size_t round = 0;
        // A pending link at the start gives the first round something to settle; the hook then
        // takes its values from the case.
        pending = 1;
        Tape->Hooks().OnLinkSourcesChanged = [&](TCalculator &) {
            order.push_back(QStringLiteral("sources"));
            // The index stops at the last element, so a list of one value describes links that
            // never settle, however many rounds are run.
            pending = c.left[std::min(round++, c.left.size() - 1)];
        };
        Tape->Recalc().RefreshTotalsAndLinks();
        std::vector<QString> expected;
        for (int i = 0; i < c.rounds; ++i)
            expected.insert(expected.end(), {QStringLiteral("sources"), QStringLiteral("totals")});
        expected.push_back(QStringLiteral("line groups"));
        EXPECT_EQ(order, expected);
        if (c.message.isEmpty()) {
            EXPECT_EQ(tMultMsg::MultMsgList().Count(), 0);
            EXPECT_TRUE(Driver.DrainPosted().empty());
        } else {
            // The list holds the text and an empty string after it, so both are expected.
            EXPECT_EQ(tMultMsg::MultMsgList().Messages(), QStringList({c.message, QString()}));
            const auto reported = Driver.DrainPosted();
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(reported[0].Message, qvCalObj::UM_ShowMultipleMessages);
        }
        // Without this the next case would find the message of the circle just reported and fail
        // its count of zero.
        tMultMsg::MultMsgList().Clear();
    }

    // Gathered messages are posted for show.
    Tape->Hooks().OnGetPendingLinkCount = nullptr;
    // The refresh also posts messages gathered earlier by other work, even when no hook gives a
    // pending count.
    tMultMsg::MultMsgList().Add(QStringLiteral("Operation at line T3 not performed."));
    Tape->Recalc().RefreshTotalsAndLinks();
    const auto posted = Driver.DrainPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Message, qvCalObj::UM_ShowMultipleMessages);
}

TEST_F(DrivingTest, ReselectingTheSeriesReportsItsSettings)
{
    std::vector<QString> order;
    Tape->Hooks().OnSeriesResult = [&](TCalculator &, const QString &) { order.push_back(QStringLiteral("result")); };
    Tape->Hooks().OnDecimalPlacesChanged = [&](TCalculator &) { order.push_back(QStringLiteral("decimals")); };
    Tape->Hooks().OnTotalTypeChanged = [&](TCalculator &) { order.push_back(QStringLiteral("total type")); };
    Tape->Hooks().OnTrigUnitsChanged = [&](TCalculator &) { order.push_back(QStringLiteral("angle units")); };
    Tape.Build({{" ", "5", "SDP=1"}, {"=", TapeRule}, {"T", "5.0"}, {"Z", "0.0", "SDP=1"}, {" ", ""}});
    Driver.FocusEntry(1);
    Tape->Recalc().ReselectCurrentSeries();
    EXPECT_EQ(Tape->CurrentSeries(), &Standard());
    EXPECT_EQ(Tape->CurrentSeriesDecimalPlaces(), 1);
    // The result comes first and the three settings after it. A standard series has no block to
    // rebuild, so the call that follows adds nothing to the list.
    EXPECT_EQ(order, (std::vector<QString>{"result", "decimals", "total type", "angle units"}));

    // RefreshTotalSeries leaves a standard series alone.
    order.clear();
    Tape->Recalc().RefreshTotalSeries();
    EXPECT_TRUE(order.empty());
}

// --- Tape questions ----------------------------------------------------------------------------

TEST_F(DrivingTest, SeriesTypesCompatible)
{
    struct TCase {
        QString a;
        QString b;
        bool compatible;
    };
    // In these cases standard, group and grand total types go together, and a trailing "c" makes
    // no difference. An embedded series matches just its own type, and a statistics group does not
    // match a standard series.
    const std::vector<TCase> cases = {
        {"", "gro", true},     {"gro", "grac", true}, {"e", "gro", false}, {"e", "e", true},
        {"lgst", "", false},   {"", "", true},        {"groc", "gra", true}, {"e", "", false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TTapeStructure::AreSeriesTypesCompatible(c.a, c.b), c.compatible)
            << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST_F(DrivingTest, TotaledSeriesAndAClosedTapeEnd)
{
    // The reference is taken once and used across several Build calls, so its answers must follow
    // the tape as it stands at each question.
    const TTapeStructure &s = Tape->Structure();
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {" ", ""}});
    EXPECT_TRUE(s.IsSeriesTotaled(1));
    // Row 4 has no total below it; it counts as totaled because it is the blank line that the
    // finished series leaves for typing.
    EXPECT_TRUE(s.IsSeriesTotaled(4)) << "the blank last line after a total";
    EXPECT_TRUE(s.IsTapeEndClosed());

    Tape.Build({{" ", "5"}, {" ", "3"}, {" ", ""}});
    EXPECT_FALSE(s.IsSeriesTotaled(1));
    EXPECT_FALSE(s.IsTapeEndClosed());

    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    EXPECT_TRUE(s.IsSeriesTotaled(1));
    EXPECT_TRUE(s.IsTapeEndClosed()) << "after a zero total";

    Tape.Build({{" ", ""}});
    // A blank last line closes the tape when a total or zero total stands above it. Here nothing
    // does.
    EXPECT_FALSE(s.IsTapeEndClosed()) << "the only line";
    Tape.Build({{" ", "5"}, {" ", "7"}});
    EXPECT_FALSE(s.IsTapeEndClosed()) << "a last line that is not blank";
    // A row outside the tape gives false instead of failing.
    EXPECT_FALSE(s.IsSeriesTotaled(-1));
}

TEST_F(DrivingTest, StatisticsGroupsAndEmbeddedSeriesInASeries)
{
    const TTapeStructure &s = Tape->Structure();
    Tape.Build({
        {" ", "5"},                      // 1
        {"<", "", "STYP=lgst"},          // 2
        {" ", "mean", "STYP=lgst"},      // 3
        {">", "", "STYP=lgst"},          // 4
        {" ", "3"},                      // 5
        {"(", "", "STYP=e"},             // 6
        {" ", "2", "STYP=e"},            // 7
        {")", "", "STYP=e"},             // 8
        {" ", "+2"},                     // 9
        {" ", ""},                       // 10
    });
    // The question concerns the neighbouring lines, not the whole series: row 1 has the group in
    // rows 2 to 4 after it and row 5 has it before, and the answers change over when the direction
    // does.
    EXPECT_TRUE(s.HasStatisticsGroupAfter(1));
    EXPECT_FALSE(s.HasStatisticsGroupAfter(5));
    EXPECT_TRUE(s.HasStatisticsGroupBefore(5));
    EXPECT_FALSE(s.HasStatisticsGroupBefore(1));
    EXPECT_FALSE(s.HasStatisticsGroupAfter(10)) << "the last line";
    EXPECT_FALSE(s.HasStatisticsGroupBefore(-3));
    EXPECT_TRUE(s.SeriesContainsEmbedded(1));
    // Row 7 lies inside the brackets, yet the answer is the same as for row 1, because the
    // question is put to the outer series that holds the embedded one.
    EXPECT_TRUE(s.SeriesContainsEmbedded(7));
    EXPECT_TRUE(s.SeriesContainsLineGroup(9));

    Tape.Build({{" ", "5"}, {" ", "3"}, {" ", ""}});
    EXPECT_FALSE(s.SeriesContainsEmbedded(1));
    EXPECT_FALSE(s.SeriesContainsLineGroup(1));
}

TEST_F(DrivingTest, AllTapeEntriesValid)
{
    Tape.Build({{" ", "5"}, {" ", "+3"}, {" ", ""}});
    EXPECT_TRUE(Tape->Recalc().AreAllTapeEntriesValid()) << "a blank last line does not count";
    EXPECT_TRUE(Tape->Recalc().AreSeriesEntriesValidAt(1));
    // One unreadable character is enough to make both the series and the whole tape invalid.
    Tape.Build({{" ", "5"}, {" ", "+3#"}, {" ", ""}});
    EXPECT_FALSE(Tape->Recalc().AreAllTapeEntriesValid());
    EXPECT_FALSE(Tape->Recalc().AreSeriesEntriesValidAt(1));
    // A row outside the tape has no series to check and is answered with false, unlike the blank
    // tape below, which counts as valid.
    EXPECT_FALSE(Tape->Recalc().AreSeriesEntriesValidAt(-1));
    Tape.Build({{" ", ""}});
    EXPECT_TRUE(Tape->Recalc().AreAllTapeEntriesValid());
}

// A segment is sortable when every entry is a plain number: neither a
// function name nor an expression, however written.
TEST_F(DrivingTest, SortableSegmentsHoldPlainNumbersOnly)
{
    // The mixed number +1 1/2 counts as a plain number despite its slash, and so does the form
    // with an exponent. Brackets make an expression even around a single number, as in -(2), and
    // an operator without a number is refused too.
    const struct {
        QString Entry; // the second line
        bool Sortable;
    } cases[] = {
        {QStringLiteral("+1,234.50"), true},  {QStringLiteral("-3"), true},
        {QStringLiteral("+1E5"), true},       {QStringLiteral("+1 1/2"), true},
        {QStringLiteral("+(2+3)"), false},    {QStringLiteral("-(2)"), false},
        {QStringLiteral("+abc"), false},      {QStringLiteral("X2"), false},
        {QStringLiteral("+"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Entry.toStdString());
        Tape.Build({{" ", "+5"}, {" ", c.Entry}, {" ", "+7"}, {" ", ""}});
        // The entry under test is in row 2 and the question is asked from the rows on either side.
        // Both must agree, since the answer belongs to the segment and not to the row asked about.
        EXPECT_EQ(Tape->EntryViews().IsSortableSegmentAt(1), c.Sortable);
        EXPECT_EQ(Tape->EntryViews().IsSortableSegmentAt(3), c.Sortable);
    }
}
