// The Insert commands of a tape: a new embedded series (by the command and
// by the keyed start), with its refusals, and a new series before the focus
// series. After every insertion a full recalculation leaves the lines as
// they are.
#include "TapeDriver.h"
#include "TotalScenario.h"

#include "qvCalObj_series.h"
#include "tMultMsg.h"

namespace {

const std::string Rule = TotalRule;

// Insert Line as the standard series gives it, reduced to what the
// insertions here need: one blank line before the focus line, or before the
// "(" line of the embedded series an external total line closes.
class TLineInsertingSeries : public TStandardSeries {
public:
    using TStandardSeries::TStandardSeries;
    bool InsertLine() override
    {
        // Chooses the row for the blank line. On an external total line the search starts one row
        // up, at the ")" line, and goes back to the matching "(": from row 7 with an embedded
        // series on rows 2 to 6 it gives 2. Inserting at row 7 itself would part that series from
        // the line that takes its total. If no start is found, the focus row is used.
        int at = Grid->Row();
        if (Structure->IsEmbeddedSeriesExternalTotalRow(at))
            at = Structure->FindEmbeddedSeriesStart(at - 1).value_or(at);
        InsertSeriesRows(1, at);
        // The new line now stands at this row and the former one has moved down by one, so focus
        // and selection are set to the blank line on which the caller builds.
        Calculator->Focus().MoveFocusQuietly(at);
        SelectLine(at);
        ++Inserted;
        return true;
    }
    // Counts the calls, so a test can tell whether the command needed a blank line first or used
    // the focus line as it was.
    int Inserted = 0;
};

// Records the links the tape asks of the link manager.
struct TLinkRequests {
    // The handlers keep a pointer to this object, so it must neither move nor go away while the
    // mediator can still call them.
    explicit TLinkRequests(TStMediator &m)
    {
        for (const QString &event : {QStringLiteral("LinkMgr_SetAsLinkSource"), QStringLiteral("LinkMgr_SetAsLinkDest")})
            m.AddTyped<TMedLnkMgr_SetLinkData_In, TMedBoolean>(
                event, [this, event](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
                    // The first 17 characters, "LinkMgr_SetAsLink", are cut off, leaving "Source"
                    // or "Dest". A request for row 7 with suffix P is thus recorded as "Source
                    // 7[P]".
                    Requests << event.mid(17) + u' ' + QString::number(in->Row) + u'[' + in->Suffix + u']';
                    if (out)
                        out->Value = true;
                });
    }
    QStringList Requests;
};

class InsertingTest : public TTapeDriverTest {
protected:
    InsertingTest() : Links(Tape.Mediator)
    {
        // The message list is shared between tests, so it is cleared here and again in the
        // destructor. Otherwise a message of one test could be taken for that of the next.
        tMultMsg::MultMsgList().Clear();
        Tape->SetTapeLetter(u't');
        auto series = std::make_unique<TLineInsertingSeries>(Tape.Calc.get(), Tape->FunctionList());
        // The plain pointer is taken before the move, because the calculator owns the series
        // afterwards. It is valid as long as that series is not replaced again.
        Lines_ = series.get();
        Tape.Calc->ReplaceSeriesObject(0, std::move(series));
    }
    ~InsertingTest() override { tMultMsg::MultMsgList().Clear(); }

    TTotalLines Lines() { return TotalScenarioLines(*Tape); }
    // Focus comes first, then the series around that row is selected, as the insert commands work
    // from both. A failed ASSERT leaves just this helper, and the test goes on.
    void Select(int row)
    {
        Driver.FocusEntry(row);
        ASSERT_TRUE(Tape->SelectCurrentSeries(row));
    }
    void ExpectRecalculationAgrees()
    {
        // Compares the lines before and after a full recalculation. A difference means that the
        // insertion left a total or a text that the calculation would not produce itself.
        const TTotalLines before = Lines();
        Tape->Recalc().RecalculateAllSeries();
        EXPECT_EQ(Lines(), before);
    }

    TLinkRequests Links;
    TLineInsertingSeries *Lines_ = nullptr;
};

// --- Embedded series ------------------------------------------------------------------------

TEST_F(InsertingTest, AnOperatorOnlyLastLineBecomesTheExternalTotalLine)
{
    Tape.Build({{" ", "+12.00"}, {"=", "=========="}, {"S", "12.00"}, {" ", "X"}});
    Select(4);
    ASSERT_TRUE(Tape->InsertEmbeddedSeries());
    // Row 4 holds an operator without a number, so it can take the new total as it is. The three
    // lines of the series go in before it, and X moves from row 4 to row 7.
    EXPECT_EQ(Lines(), (TTotalLines{" |+12.00", Rule, "S|12.00", "(|", " |", ")|", " |X"}));
    EXPECT_EQ(Tape->Rows().GetRowParams(6), QStringLiteral("STYP=e,SDP=2,TT=DE,TU=D"));
    EXPECT_EQ(Tape->FocusRow(), 5) << "the embedded series' first line is selected for typing";
    EXPECT_EQ(Standard().EditingContext, TEditingContext::EmbeddedEnd);
    EXPECT_EQ(Links.Requests.join(u';').toStdString(), "Source 3[];Dest 5[]") << "the total above feeds the new series";
    EXPECT_EQ(Lines_->Inserted, 0);
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(InsertingTest, TheKeyedStartLinksNoTotal)
{
    Tape.Build({{" ", "+12.00"}, {"=", "=========="}, {"S", "12.00"}, {" ", "X"}});
    Select(4);
    // The switch holds for one insertion: the command sets it back to true, as the last check
    // shows.
    Tape->Typing().SetLinkPrecedingTotal(false);
    ASSERT_TRUE(Tape->InsertEmbeddedSeries());
    EXPECT_TRUE(Links.Requests.isEmpty());
    EXPECT_TRUE(Tape->Typing().IsLinkPrecedingTotal()) << "the next command links again";
}

// The keyed start in AutoEmbed mode: the main window inserts the embedded
// series and types the stored keys into its first line; Enter completes
// it. The total above is not linked.
TEST_F(InsertingTest, AnEmbeddedSeriesStartedByANumberTakesTheNumber)
{
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AutoEmbed;
    Tape.Build({{" ", "+12.00"}, {"=", "=========="}, {"S", "12.00"}, {" ", ""}});
    Select(4);
    Driver.FocusEntry(4, 0);
    // Typing the digit changes no line yet. It posts a message and stores the key, and the test
    // then plays the main window by calling the insertion and typing the stored keys.
    Driver.Type(QStringLiteral("7"));
    ASSERT_EQ(Driver.Posted.size(), 1u);
    EXPECT_EQ(Driver.Posted[0].Message, qvCalObj::UM_InsertEmbeddedSeries);
    EXPECT_EQ(Driver.Posted[0].LParam, -1);
    ASSERT_TRUE(Tape->InsertEmbeddedSeries());
    Driver.Type(Driver.StoredChars);
    Driver.Enter();
    const TTotalLines lines = Lines();
    // Only the first five lines are compared, up to the typed number in the new series.
    EXPECT_EQ(TTotalLines(lines.begin(), lines.begin() + 5), (TTotalLines{" |+12.00", Rule, "S|12.00", "(|", " |+7.00"}));
    EXPECT_EQ(Links.Requests.join(u';').toStdString(), "Source 7[P];Dest 9[P]")
        << "only the permanent link of the completed series, none from the total above";
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(InsertingTest, ALineWithAnEntryGetsABlankLineFirst)
{
    Tape.Build({{" ", "+12.00"}, {" ", "X5"}, {"=", "=========="}, {"T", "60.00"}, {"Z", "0.00"}, {" ", ""}});
    Select(2);
    ASSERT_TRUE(Tape->InsertEmbeddedSeries());
    EXPECT_EQ(Lines_->Inserted, 1);
    const TTotalLines lines = Lines();
    // Row 2 already holds a number and cannot take the embedded total. The inserted blank line
    // becomes the external total line with "+" on row 5, and the old entry follows on row 6, now
    // formatted as X5.00.
    EXPECT_EQ(TTotalLines(lines.begin(), lines.begin() + 6),
              (TTotalLines{" |+12.00", "(|", " |", ")|", " |+", " |X5.00"}))
        << "the external total line holds + and X5 follows it";
    EXPECT_EQ(Tape->FocusRow(), 3);
    EXPECT_TRUE(Links.Requests.isEmpty()) << "no total above";
    ExpectRecalculationAgrees();
}

// The mend: on an external total line that holds only its operator, the new
// series goes before the "(" line of the series it closes, so that series
// stays in its container with its link.
TEST_F(InsertingTest, AnOperatorOnlyExternalTotalLineKeepsItsEmbeddedSeries)
{
    Tape.Build({
        {" ", "+5.00"},                                    // 1
        {"(", "", "STYP=e"},                               // 2
        {" ", "+2.00", "STYP=e"},                          // 3
        {"=", "==========", "STYP=e"},                     // 4
        {"T", "2.00", "STYP=e,LID=AS+1111111111111111"},   // 5
        {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},              // 6
        {" ", "+"},                                        // 7
        {" ", ""},                                         // 8
    });
    Select(7);
    ASSERT_TRUE(Tape->InsertEmbeddedSeries());
    // The blank line goes in at row 2 and the three new lines before it, so what stood from row 2
    // on moves down by four. The old series goes from rows 2 to 6 to rows 6 to 10, its linked
    // total from 5 to 9, and its external total line from 7 to 11. Row 5 closes the new series.
    EXPECT_EQ(Lines(), (TTotalLines{" |+5.00", "(|", " |", ")|", " |+", "(|", " |+2.00", Rule, "T|2.00", ")|",
                                    " |+", " |"}));
    EXPECT_EQ(Tape->Rows().GetLinkId(9), QStringLiteral("AS+1111111111111111")) << "the old series keeps its link";
    EXPECT_EQ(Tape->Rows().GetLineCode(11), QStringLiteral(" "));
    EXPECT_EQ(Tape->FocusRow(), 3);
    EXPECT_EQ(Lines_->Inserted, 1);
}

TEST_F(InsertingTest, EmbeddedSeriesRefusals)
{
    // The embedded series is closed by ")" but has no rule or total line. Rows 3 to 5 count as
    // lying inside it, while its "(" line on row 2 gives a different message.
    const std::vector<TTapeLine> open = {
        {" ", "+5.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "", "STYP=e"},
        {")", "", "STYP=e,SDP=2,TT=DE,TU=D"}, {" ", "+"},
    };
    struct TCase {
        int row;
        QString message;
    };
    const std::vector<TCase> cases = {
        {3, "Cannot insert an embedded calculation series into another embedded calculation series."},
        {4, "Cannot insert an embedded calculation series into another embedded calculation series."},
        {5, "Cannot insert an embedded calculation series into another embedded calculation series."},
        {2, "Complete the current embedded calculation series before inserting another one."},
    };
    for (const TCase &c : cases) {
        Tape.Build(open);
        Select(c.row);
        const TTotalLines before = Lines();
        // Beeps add up over the cases, so each case is measured against the count taken just
        // before its command.
        const int beeps = Driver.Beeps;
        EXPECT_FALSE(Tape->InsertEmbeddedSeries());
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.message.toStdString());
        EXPECT_EQ(Driver.Beeps, beeps + 1);
        EXPECT_EQ(Lines(), before);
    }
}

// --- New series ----------------------------------------------------------------------------

TEST_F(InsertingTest, ANewSeriesGoesBeforeTheFocusSeries)
{
    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Tape.Build({{" ", "+5.00"}, {"=", "=========="}, {"T(1)", "5.00"}, {"Z", "0.00", "SDP=2"},
                {" ", "+3.00"}, {" ", "+4.00"}, {"=", "=========="}, {"T(2)", "7.00"}, {"Z", "0.00", "SDP=2"},
                {" ", ""}});
    // The focus is on the second line of its series. The new series must still go in before row 5,
    // where that series begins, and not between its two entries.
    Select(6);
    ASSERT_TRUE(Tape->InsertNewSeries());
    // The new series has four lines: one zero entry, a rule, a total and a zero line. Its total
    // reads T(1) because the single +0.00 entry counts as an item.
    EXPECT_EQ(Lines(), (TTotalLines{" |+5.00", Rule, "T(1)|5.00", "Z|0.00", " |+0.00", Rule, "T(1)|0.00", "Z|0.00",
                                    " |+3.00", " |+4.00", Rule, "T(2)|7.00", "Z|0.00", " |"}));
    EXPECT_EQ(Tape->FocusRow(), 5);
    ExpectRecalculationAgrees();
}

// On a group total block the new series takes the settings of the series
// before the block.
TEST_F(InsertingTest, ANewSeriesBeforeABlockTakesTheSettingsBeforeIt)
{
    Tape.Build({{" ", "+5.000"}, {"=", "=========="}, {"T", "5.000"}, {"Z", "0.000", "SDP=3"},
                {"[", "", "STYP=gro"}, {"g", "5.000", "STYP=gro"}, {"]", "", "STYP=gro,TSD=SL,TSDS=V,TT=DE,SDP=3"},
                {" ", ""}});
    Select(6);
    ASSERT_TRUE(Tape->InsertNewSeries());
    const TTotalLines lines = Lines();
    // The new series takes rows 5 to 8 with three decimal places, matching the SDP=3 of the series
    // above. The block's "[" line moves from row 5 to row 9, so the block is not split although
    // the focus was in its middle.
    EXPECT_EQ(TTotalLines(lines.begin() + 4, lines.begin() + 8),
              (TTotalLines{" |+0.000", Rule, "T|0.000", "Z|0.000"}));
    EXPECT_EQ(Tape->Rows().GetLineCode(9), QStringLiteral("["));
}

// --- Texts placed into cells ------------------------------------------------------------------

TEST_F(InsertingTest, TextsArePlacedOnlyWhereTheyFit)
{
    Tape.Build({{" ", "+5.00"}, {"<", "", "STYP=lgaf"}, {" ", "1/2", "STYP=lgaf"}, {">", "", "STYP=lgaf"},
                {"=", "=========="}, {"T", "5.00"}, {" ", ""}});
    Select(7);
    Tape->EditCommands().SetEntryTextIfValid(7, QStringLiteral("+7"));
    EXPECT_EQ(Tape->Rows().GetEntryText(7), QStringLiteral("+7"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+7")) << "the open editor follows";
    // An empty text, an operator after the number and plain letters are each refused without a
    // change, so the earlier +7 must still be there after every try.
    for (const QString &refused : {QString(), QStringLiteral("7+"), QStringLiteral("abc")}) {
        Tape->EditCommands().SetEntryTextIfValid(7, refused);
        EXPECT_EQ(Tape->Rows().GetEntryText(7), QStringLiteral("+7")) << refused.toStdString();
    }
    Tape->EditCommands().SetEntryTextIfValid(6, QStringLiteral("9"));
    EXPECT_EQ(Tape->Rows().GetEntryText(6), QStringLiteral("5.00")) << "a total line is no entry line";

    Tape->EditCommands().SetLineGroupEntryText(3, QStringLiteral("3/4"));
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("3/4"));
    // Both calls must do nothing: row 1 is an ordinary entry, and the focus on row 7 lies outside
    // the group on rows 2 to 4.
    Tape->EditCommands().SetLineGroupEntryText(1, QStringLiteral("3/4"));
    Tape->EditCommands().SetFocusLineGroupEntryText(QStringLiteral("3/4"));
    EXPECT_EQ(Tape->Rows().GetEntryText(1), QStringLiteral("+5.00"));
    EXPECT_EQ(Tape->Rows().GetEntryText(7), QStringLiteral("+7")) << "the focus is no line-group row";

    EXPECT_TRUE(Tape->EditCommands().AreAnnotationsEmpty());
    Tape->EditCommands().SetFocusAnnotation(QStringLiteral("hidden"));
    EXPECT_TRUE(Tape->EditCommands().AreAnnotationsEmpty()) << "the column is hidden";
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    // Still empty once the column is shown, so the text set while it was hidden was not stored and
    // does not come to light later.
    EXPECT_TRUE(Tape->EditCommands().AreAnnotationsEmpty());
    Tape->EditCommands().SetFocusAnnotation(QStringLiteral("rent"));
    EXPECT_EQ(Tape->Rows().GetAnnotationText(7), QStringLiteral("rent"));
    EXPECT_FALSE(Tape->EditCommands().AreAnnotationsEmpty());
}

} // namespace
