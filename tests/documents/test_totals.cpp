// The total manager: which totals a group or grand total covers, which
// group and grand totals a change makes due, and the recalculation of them
// on the tapes that reported a change.
#include "DocumentFixture.h"
#include "TapeFixture.h"
#include "TotalScenario.h"

#include "qvCalObj_series.h"
#include "qvTotMgr.h"
#include "qxGloTyp_lists.h"

namespace {

// Keeps only the row of each covered total, in list order, so a case compares plain numbers and a
// wrong order fails as well as a wrong set.
std::vector<int> ContentRows(const TTotalSeriesContentList &content)
{
    std::vector<int> rows;
    for (int i = 0; i < content.Count(); ++i)
        rows.push_back(content.Items(i)->Row);
    return rows;
}

// The totals tape: series totals at 3, 7 (changed), 14 and 24, a group
// total at 10 (single line) and 27 (itemized), a grand total at 20
// (itemized, inserted).
TEST(TotalManager, ContentOfAGroupOrGrandTotal)
{
    TTestTape tape;
    BuildTotalsTape(tape);
    struct TCase {
        const char *name;
        // The row is the position the question is asked from, and it need not hold a total itself:
        // row 9 lies just above the group total at 10 and still gets 3 and 7.
        int row;
        QString kind;
        // For a grand total, GT picks group totals plus the series totals no group total covers.
        // From row 16 that gives 10 and 14, because 3 and 7 are already inside 10, while SL gives
        // 3, 7 and 14 and passes over the group total.
        QString mode;
        bool result;
        std::vector<int> rows;
    };
    // A grand total closes everything above it for both kinds. From row 26 the scan therefore
    // yields 24 alone, since 3, 7, 10 and 14 lie above the grand total at 20. From row 29 in mode
    // GT it yields only 27, which already covers 24.
    const std::vector<TCase> cases = {
        {"a group total covers the series totals above", 9, "gro", "SL", true, {3, 7}},
        {"a group total starts after a grand total", 26, "gro", "ST", true, {24}},
        {"a group total right below a group total", 11, "gro", "SL", false, {}},
        {"a group total right below a grand total", 21, "gro", "SL", false, {}},
        {"a grand total covers every series total", 16, "gra", "SL", true, {3, 7, 14}},
        {"itemized by group: the group totals and the totals after them", 16, "gra", "GT", true, {10, 14}},
        {"itemized by group without a group total: every series total", 26, "gra", "GT", true, {24}},
        {"a grand total covers group totals after a grand total", 29, "gra", "GT", true, {27}},
        {"a grand total right below a grand total", 21, "gra", "SL", false, {}},
        {"nothing above", 1, "gro", "SL", false, {}},
        {"an unknown kind", 9, "xyz", "SL", false, {}},
    };
    for (const TCase &c : cases) {
        TTapeTotalInfoList totals;
        tape->InfoLists().BuildTapeTotalInfoList(totals);
        TTotalSeriesContentList content;
        // The list starts with a leftover entry at row 99, so each case also proves that the old
        // content is dropped, including those that return false and expect an empty list.
        content.Add(TTotalSeriesContentListItem{u'x', 99, {}, 0, "T", "stale"});
        EXPECT_EQ(TTotalManager::BuildTotalSeriesContent(c.row, c.kind, content, totals, c.mode), c.result) << c.name;
        EXPECT_EQ(ContentRows(content), c.rows) << c.name;
    }

    TTapeTotalInfoList totals;
    tape->InfoLists().BuildTapeTotalInfoList(totals);
    TTotalSeriesContentList content;
    TTotalManager::BuildTotalSeriesContent(9, QStringLiteral("gro"), content, totals, QStringLiteral("SL"));
    ASSERT_EQ(content.Count(), 2);
    const TTotalSeriesContentListItem &first = *content.Items(0);
    EXPECT_EQ(first.TapeLetter, tape->TapeLetter());
    EXPECT_EQ(first.LinkId, QStringLiteral("AS+1111111111111111"));
    EXPECT_EQ(first.LineKind, QStringLiteral("T"));
    EXPECT_EQ(first.EntryText, QStringLiteral("5"));

    // With no totals to search the answer is false. The list still holds the two items from the
    // call before, so the emptiness check shows that this path clears it too.
    TTapeTotalInfoList none;
    EXPECT_FALSE(TTotalManager::BuildTotalSeriesContent(9, QStringLiteral("gro"), content, none, QStringLiteral("SL")));
    EXPECT_TRUE(content.IsEmpty());
}

// The tape asks through its mediator and reads the filled list.
TEST(TotalManager, AnswersTheTapesRequest)
{
    TTestTape tape;
    BuildTotalsTape(tape);
    {
        // The manager lives only inside this block. Once it is destroyed, the mediator must no
        // longer list its two requests as handled, which the checks after the block confirm.
        TTotalManager manager(&tape.Mediator);
        TTotalSeriesContentList content;
        // Row 10 holds the group total itself, and it is not counted among its own content. The
        // same list is passed again for row 18 without clearing, so leftovers of 3 and 7 would
        // show up in the second check.
        tape->InfoLists().DetermineTotalSeriesContentAt(10, QStringLiteral("SL"), content);
        EXPECT_EQ(ContentRows(content), (std::vector<int>{3, 7}));
        tape->InfoLists().DetermineTotalSeriesContentAt(18, QStringLiteral("GT"), content);
        EXPECT_EQ(ContentRows(content), (std::vector<int>{10, 14}));
    }
    EXPECT_FALSE(tape.Mediator.IsHandled(QStringLiteral("TotalMgr_DetermineTotalSeriesContent")));
    EXPECT_FALSE(tape.Mediator.IsHandled(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange")));
    // Without a mediator there is nobody to ask for the tape behind a recorded letter. The letter
    // is recorded first so that the pass has an entry to work on and must still not throw.
    TTotalManager unattached(nullptr);
    unattached.RecordSeriesTotalStatusChange(u't');
    EXPECT_NO_THROW(unattached.RecalculateChangedTotals());
}

// A total line of a hand-made list: kind, status and display mode.
struct TTotalLine {
    const char *kind;
    const char *status;
    const char *mode;
};

TTapeTotalInfoList TotalList(const std::vector<TTotalLine> &lines)
{
    TTapeTotalInfoList list;
    int row = 0;
    for (const TTotalLine &line : lines) {
        TTapeTotalInfoListItem item;
        item.TapeLetter = u't';
        // Rows run 4, 8, 12 and so on, while the selection is expected as zero-based list
        // positions. The second line has row 8 but position 1, so mixing up the two would fail the
        // cases.
        item.Row = row += 4;
        item.LineKind = QString::fromLatin1(line.kind);
        item.TotalStatus = QString::fromLatin1(line.status);
        item.DisplayMode = QString::fromLatin1(line.mode);
        list.Add(std::move(item));
    }
    return list;
}

TEST(TotalManager, SelectsTheSingleLineTotalsAChangeReaches)
{
    struct TCase {
        const char *name;
        std::vector<TTotalLine> lines;
        std::vector<int> selected;
    };
    // An inserted total does not select itself, only later ones, whereas a deletion selects the
    // total that carries it: g with TD gives 0, then 1 for the grand total after it. A grand total
    // with gD stops at itself and gives 0 alone. An itemized total is left out but does not block
    // the way, so a changed T followed by g in ST and G in SL gives 2.
    const std::vector<TCase> cases = {
        {"no status", {{"T", "", ""}, {"g", "", "SL"}, {"G", "", "SL"}}, {}},
        {"a changed series total", {{"T", "C", ""}, {"g", "", "SL"}, {"G", "", "SL"}}, {1, 2}},
        {"only the next group total", {{"T", "C", ""}, {"g", "", "SL"}, {"g", "", "SL"}}, {1}},
        {"an itemized group total is skipped", {{"T", "C", ""}, {"g", "", "ST"}, {"G", "", "SL"}}, {2}},
        {"an itemized grand total is skipped", {{"T", "I", ""}, {"g", "", "SL"}, {"G", "", "GT"}}, {1}},
        {"an inserted group total reaches the next group and grand total",
         {{"g", "I", "SL"}, {"T", "", ""}, {"g", "", "SL"}, {"G", "", "SL"}},
         {2, 3}},
        {"an inserted grand total reaches the next group and grand total",
         {{"G", "I", "SL"}, {"g", "", "SL"}, {"G", "", "SL"}},
         {1, 2}},
        {"an inserted group total reaches the next grand total", {{"g", "I", "SL"}, {"G", "", "SL"}}, {1}},
        {"a deletion in a group total's range", {{"g", "TD", "SL"}, {"G", "", "SL"}}, {0, 1}},
        {"a deletion in a grand total's range", {{"G", "gD", "SL"}, {"G", "", "SL"}}, {0}},
        {"a deletion under an itemized grand total reaches no further",
         {{"G", "GD", "ST"}, {"g", "", "SL"}, {"G", "", "SL"}},
         {}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TTotalManager::SelectTotalsToRecalculate(TotalList(c.lines)), c.selected) << c.name;
}

// Group and grand total rules that record the rows they are asked to
// recalculate.
template <class Base>
class TRecordingSeries : public Base {
public:
    TRecordingSeries(TCalculator *tape, std::vector<int> &rows) : Base(tape, nullptr), m_rows(rows) {}
    // Only the row is noted and the base rule is not called, so the tape's lines stay as built and
    // the test sees exactly which totals were asked for, in order.
    void Recalculate(int row) override { m_rows.push_back(row); }

private:
    // Both series write into the same list, owned by the fixture, so group and grand total calls
    // appear in one sequence.
    std::vector<int> &m_rows;
};

class TotalRecalc : public ::testing::Test {
protected:
    TotalRecalc() : Manager(&Tape.Mediator)
    {
        BuildTotalsTape(Tape);
        // Connects the tape's notification to the manager, so a test can start a pass either
        // through the hook or by calling the manager directly.
        Tape.Calc->Hooks().OnTotalsChanged = [this](TCalculator &) { Manager.RecalculateChangedTotals(); };
        // The recording rules go in after the tape is built, in slot 1 for group totals and slot 2
        // for grand totals, so building it still uses the ordinary rules.
        Tape.Calc->ReplaceSeriesObject(1, std::make_unique<TRecordingSeries<TGroupTotalSeries>>(Tape.Calc.get(), Rows));
        Tape.Calc->ReplaceSeriesObject(2, std::make_unique<TRecordingSeries<TGrandTotalSeries>>(Tape.Calc.get(), Rows));
        // The manager knows tapes only by letter and asks for the object here. Any letter other
        // than t gets null, which is how a tape that is gone looks to it.
        Tape.Mediator.AddTyped<TMedChar, TMedFileObj_CalculatorObject_Out>(
            QStringLiteral("FileObj_GetCalcObjectByTapeId"),
            [this](const TMedChar *in, TMedFileObj_CalculatorObject_Out *out) {
                ++Asked;
                out->Tape = in->Value == u't' ? Tape.Calc.get() : nullptr;
            });
    }
    void Record(QChar letter)
    {
        const TMedChar in(letter);
        Tape.Mediator.Handle(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"), &in, nullptr);
    }

    // The tape must be declared before the manager: the manager's constructor takes the address of
    // the tape's mediator, and reverse destruction lets the manager go first.
    TTestTape Tape;
    TTotalManager Manager;
    std::vector<int> Rows;
    int Asked = 0;
};

// The changed series total at 7 makes the single-line group total at 10
// due; the itemized grand total at 20 is not recalculated. Every status is
// cleared afterwards.
TEST_F(TotalRecalc, RecalculatesTheDueTotalsAndClearsTheStatuses)
{
    Record(u't');
    Record(u't');
    EXPECT_EQ(Manager.PendingTapes(), QStringList{QStringLiteral("t")}) << "each tape once";
    Tape->Hooks().NotifyTotalsChanged();
    // The inserted grand total at 20 would reach the next group total at 27, but that one is
    // itemized, so 10 remains the only row.
    EXPECT_EQ(Rows, std::vector<int>{10});
    EXPECT_TRUE(Manager.PendingTapes().isEmpty());
    EXPECT_TRUE(Tape->Rows().GetTotalLineStatus(7).isEmpty());
    EXPECT_TRUE(Tape->Rows().GetTotalLineStatus(20).isEmpty());

    Rows.clear();
    Manager.RecalculateChangedTotals();
    EXPECT_TRUE(Rows.empty()) << "nothing pending: nothing done";
}

TEST_F(TotalRecalc, TapesThatAreGoneAreDropped)
{
    // The two useless entries come before the good one, so the test also shows that dropping them
    // does not end the pass. The lookup is asked for q and t, which makes two.
    Record(u'q');
    Record(QChar());
    Record(u't');
    Manager.RecalculateChangedTotals();
    EXPECT_TRUE(Manager.PendingTapes().isEmpty());
    EXPECT_EQ(Rows, std::vector<int>{10});
    EXPECT_EQ(Asked, 2) << "an empty entry is removed without asking";
}

// A tape that reports a change while its totals are recalculated is
// worked off in the same pass, without recursion.
TEST_F(TotalRecalc, ChangesReportedWhileItRunsAreWorkedOff)
{
    // Limits the extra report to the first lookup. Without it, every lookup would record u again
    // and the pass would keep finding new work.
    bool reported = false;
    Tape.Calc->Hooks().OnTotalsChanged = [this](TCalculator &) { Manager.RecalculateChangedTotals(); };
    Tape.Mediator.AddTyped<TMedChar, TMedFileObj_CalculatorObject_Out>(
        QStringLiteral("FileObj_GetCalcObjectByTapeId"),
        [&](const TMedChar *in, TMedFileObj_CalculatorObject_Out *out) {
            if (!reported) {
                reported = true;
                Record(u'u');
                // This notification calls the manager again while its outer pass is still waiting
                // for the lookup. The nested call must leave the work to that pass; row 10
                // appearing just once shows that t was not recalculated twice.
                Tape->Hooks().NotifyTotalsChanged();
            }
            out->Tape = in->Value == u't' ? Tape.Calc.get() : nullptr;
        });
    Record(u't');
    Manager.RecalculateChangedTotals();
    EXPECT_TRUE(Manager.PendingTapes().isEmpty());
    EXPECT_EQ(Rows, std::vector<int>{10});
}

// Through a document: its tapes are found by letter and the hook of its
// main tape is wired to its manager.
TEST_F(TDocumentTest, TheDocumentsTotalManagerRecalculatesItsTapes)
{
    const auto doc = NewDocument();
    TCalculator &tape = doc->MainTape();
    Keys.Type(tape, QStringLiteral("5"), true);
    const TMedChar letter(u't');
    doc->DocumentMediator().Handle(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"), &letter, nullptr);
    // Checked before the notification, because otherwise the final emptiness check would also pass
    // if the letter had never been recorded.
    ASSERT_FALSE(doc->TotalManager().PendingTapes().isEmpty());
    tape.Hooks().NotifyTotalsChanged();
    EXPECT_TRUE(doc->TotalManager().PendingTapes().isEmpty());
}

// Group and grand totals typed into a document's main tape, with the
// document's own total manager deciding what they cover and recalculating
// the single-line ones after a change.
TEST_F(TDocumentTest, GroupAndGrandTotalsThroughTheDocumentsTotalManager)
{
    struct TCase {
        const char *group;
        const char *grand;
        TTotalLines firstBlock;  // after the first two series
        TTotalLines grandBlock;  // after the second group
        TTotalLines changedFirst;
        TTotalLines changedGrand;
    };
    const std::string rule = TotalRule;
    // The first group is 19 + 7 = 26 and the second 5 + 1.75 = 6.75, giving a grand total of
    // 32.75. After the first entry goes from 12 to 20, the sums become 27 + 7 = 34 and 34 + 6.75 =
    // 40.75. Itemized blocks repeat the covered totals above the rule, so those lines have to
    // change as well.
    const std::vector<TCase> cases = {
        {"SL", "SL", {"[|", "g|26.00", "]|"}, {"{|", "G|32.75", "}|"}, {"[|", "g|34.00", "]|"},
         {"{|", "G|40.75", "}|"}},
        {"ST", "GT",
         {"[|", "T|+19.00", "T|+7.00", rule, "g|26.00", "]|"},
         {"{|", "g|+26.00", "g|+6.75", rule, "G|32.75", "}|"},
         {"[|", "T|+27.00", "T|+7.00", rule, "g|34.00", "]|"},
         {"{|", "g|+34.00", "g|+6.75", rule, "G|40.75", "}|"}},
        {"SL", "GT", {"[|", "g|26.00", "]|"}, {"{|", "g|+26.00", "g|+6.75", rule, "G|32.75", "}|"},
         {"[|", "g|34.00", "]|"}, {"{|", "g|+34.00", "g|+6.75", rule, "G|40.75", "}|"}},
    };
    const auto join = [](std::initializer_list<TTotalLines> parts) {
        TTotalLines lines;
        for (const TTotalLines &part : parts)
            lines.insert(lines.end(), part.begin(), part.end());
        return lines;
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.grand);
        // Here Manager is the document fixture's member, not a total manager. Its answers set the
        // display modes for new totals and must be in place before the scenario creates any.
        Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetGroupTotalCreationDisplayState"),
                                   QString::fromLatin1(c.group));
        Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetGrandTotalCreationDisplayState"),
                                   QString::fromLatin1(c.grand));
        // Posted messages are only collected here and carried out later by the scenario's
        // callback, not in the middle of the call that posted them.
        std::vector<int> posted;
        Manager.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
            QStringLiteral("FileMgr_PostMainFormWindowsMsg"), [&posted](const TOsMsgVariables *in, TMedParam *) {
                if (in)
                    posted.push_back(in->Message);
            });
        const auto doc = NewDocument();
        TCalculator &tape = doc->MainTape();
        // The callback needs the scenario that is still being constructed, so it goes through this
        // pointer, which is set right after construction and before the first step runs.
        TTotalScenario *running = nullptr;
        TTotalScenario scenario(tape, [&] {
            std::vector<int> messages;
            // Swapping empties the queue before the messages are worked off. Anything posted while
            // a zero total line is inserted waits for the next callback and does not disturb this
            // loop.
            messages.swap(posted);
            for (const int message : messages) {
                ++running->Posted;
                if (message == qvCalObj::UM_ZeroTotal)
                    tape.InsertZeroTotalLine();
            }
        });
        running = &scenario;
        scenario.TwoGroupsAndGrandTotal();
        const TTotalLines series1 = {" |+12.00", " |+7.00", rule, "T|19.00", "Z|0.00"};
        const TTotalLines series2 = {" |+3.00", " |+4.00", rule, "T|7.00", "Z|0.00"};
        // The second group uses the same display mode as the first, which is read from the block
        // size: three lines mean single-line, more mean itemized.
        const TTotalLines group2 = join(
            {{" |+5.00", rule, "T|5.00", "Z|0.00", " |+1.50", " |+0.25", rule, "T|1.75", "Z|0.00"},
             c.firstBlock.size() == 3 ? TTotalLines{"[|", "g|6.75", "]|"}
                                      : TTotalLines{"[|", "T|+5.00", "T|+1.75", rule, "g|6.75", "]|"}});
        EXPECT_EQ(TotalScenarioLines(tape), join({series1, series2, c.firstBlock, group2, c.grandBlock, {" |"}}));
        EXPECT_EQ(Keys.Beeps, 0) << qvMsgSto::LastBeepMessage().toStdString();

        scenario.Retype(1, QStringLiteral("20"));
        const TTotalLines changed = {" |+20.00", " |+7.00", rule, "T|27.00", "Z|0.00"};
        // The second series and the second group do not depend on the retyped entry, so their
        // expected lines are reused unchanged.
        const TTotalLines expected = join({changed, series2, c.changedFirst, group2, c.changedGrand, {" |"}});
        EXPECT_EQ(TotalScenarioLines(tape), expected);
        EXPECT_TRUE(doc->TotalManager().PendingTapes().isEmpty());
        // The lines reached step by step after the change must equal those of a complete
        // recalculation, so a total the manager missed or updated wrongly would show up as a
        // difference.
        tape.Recalc().RecalculateAllSeries();
        EXPECT_EQ(TotalScenarioLines(tape), expected) << "a full recalculation agrees";
    }
}

} // namespace
