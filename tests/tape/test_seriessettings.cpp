// A standard series' settings changed through the tape, with their
// refusals; starting a new series; the reports asked before a settings
// change; the current series' total text and the small text tests.
#include "TapeDriver.h"

#include "qvCalObj_series.h"
#include "tMultMsg.h"

namespace {

// Drives a standard series through its settings, new-series and report calls on tapes built row by
// row, then checks rows, series fields, messages and hook counts. Snapshot flattens a tape into
// strings. Refusal tests take one before the call and compare after it, so a stray change to a
// row, the running total, the focus or the defaults shows up. Settings act on the current series,
// so those tests build a tape and then focus and select a row first; the report tests pass a row
// number straight to the series.
QStringList Snapshot(TCalculator &tape)
{
    QStringList lines;
    for (int row = tape.Rows().FirstDataRow(); row <= tape.Rows().LastRow(); ++row)
        lines << tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row) + u'|'
                     + tape.Rows().GetRowParams(row);
    // State kept outside the rows. The total is cast to double and printed with Qt's default six
    // significant digits, so 1234567.25 and 1234567.75 give the same string. The last string runs
    // three defaults together: 3 decimals, T2 and R give "3T2R".
    lines << QString::number(static_cast<double>(tape.Typing().GetRunningTotalValue())) << QString::number(tape.FocusRow())
          << QString::number(tape.TapeSettings().GetDefaultDecimalPlaces()) + tape.TapeSettings().GetDefaultTotalType()
                 + tape.TapeSettings().GetDefaultTrigUnits();
    return lines;
}

class SeriesSettingsTest : public TTapeDriverTest {
protected:
    // The message list is reached through its class, not through the fixture's tape, so it is
    // cleared at both ends to keep one test's messages out of the next.
    SeriesSettingsTest() { tMultMsg::MultMsgList().Clear(); }
    ~SeriesSettingsTest() override { tMultMsg::MultMsgList().Clear(); }

    // The cast is unchecked and relies on Standard() being a TStandardSeries. The result is the
    // standard series even while another series is current.
    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }
    // ASSERT_TRUE needs a void function and leaves only this helper: a failed selection marks the
    // test as failed, but the test body runs on.
    void FocusAndSelect(int row)
    {
        Driver.FocusEntry(row);
        ASSERT_TRUE(Tape->SelectCurrentSeries(row));
    }
    QString Entry(int row) { return Tape->Rows().GetEntryText(row); }
    QString Param(QStringView name, int row) { return Tape->Rows().GetRowParam(name, row); }
    void BuildClosedSeries()
    {
        // 1.25 + 2.50 = 3.75 in row 4. Row 5, the zero total, is where the tests read the series'
        // stored settings. The blank row 6 keeps this series from being the last on the tape,
        // which decides whether the defaults follow a change.
        Tape.Build({{" ", "+1.25"}, {" ", "+2.50"}, {"=", TapeRule}, {"T", "3.75"}, {"Z", "0.00"}, {" ", ""}});
    }
};

} // namespace

// --- Settings of the current series --------------------------------------------------------

TEST_F(SeriesSettingsTest, DecimalPlacesOutsideTheRangeAreRefusedWithTheirMessage)
{
    BuildClosedSeries();
    FocusAndSelect(1);
    const QStringList before = Snapshot(*Tape);
    // 99 is accepted as floating decimals, so 100 tests the value just above that marker and -1 a
    // negative count.
    for (const int decimals : {16, -1, 100}) {
        SCOPED_TRACE(decimals);
        // The count adds up across the loop, so it is reset to let each refusal be checked for
        // exactly one beep.
        Driver.Beeps = 0;
        EXPECT_FALSE(Tape->SetDecimalPlaces(decimals));
        EXPECT_EQ(Driver.LastMessage(),
                  QString::number(decimals) + QStringLiteral(" decimal places not valid in this calculation series."));
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Snapshot(*Tape), before);
        EXPECT_FALSE(Tape->IsModified());
    }
}

TEST_F(SeriesSettingsTest, NewDecimalPlacesRewriteTheSeries)
{
    BuildClosedSeries();
    FocusAndSelect(1);
    int decimalNotices = 0;
    QStringList results;
    // The hooks capture locals by reference, so they are valid only while this test body runs.
    Tape->Hooks().OnSeriesResult = [&](TCalculator &, const QString &text) { results << text; };
    Tape->Hooks().OnTotalsChanged = [&](TCalculator &) { ++decimalNotices; };
    EXPECT_TRUE(Tape->SetDecimalPlaces(3));
    EXPECT_EQ(Entry(1), QStringLiteral("+1.250"));
    EXPECT_EQ(Entry(2), QStringLiteral("+2.500"));
    EXPECT_EQ(Entry(4), QStringLiteral("3.750"));
    EXPECT_EQ(Entry(5), QStringLiteral("0.000"));
    EXPECT_EQ(Param(RowParam::DecimalPlaces, 5), QStringLiteral("3"));
    // Row 1 has the focus, so the remembered copy of its text must be rewritten along with the
    // cell.
    EXPECT_EQ(Series().RememberedEntryText, QStringLiteral("+1.250"));
    EXPECT_EQ(Tape->TapeSettings().GetDefaultDecimalPlaces(), 2) << "a series in the middle of the tape leaves the default";
    EXPECT_TRUE(Tape->IsModified());
    EXPECT_GE(decimalNotices, 1) << "totals and links are refreshed";
    ASSERT_FALSE(results.isEmpty());
    // Only the last reported result is checked, which leaves the number of recalculations open.
    EXPECT_EQ(results.back(), QStringLiteral("3.750"));

    EXPECT_TRUE(Tape->SetDecimalPlaces(99)) << "floating decimals";
    EXPECT_EQ(Param(RowParam::DecimalPlaces, 5), QStringLiteral("99"));
    EXPECT_TRUE(Tape->SetDecimalPlaces(99)) << "the same value";
}

// Changing the decimals also refreshes link destinations, which can overwrite the focused entry.
// The series must then take up the new text and recalculate: 1.2468 + 2.50 = 3.7468.
TEST_F(SeriesSettingsTest, ALinkDestinationAtTheFocusKeepsItsRememberedEntryInStep)
{
    Tape.Build({{" ", "+1.25", "LID=AD+1111111111111111"}, {" ", "+2.50"}, {"=", TapeRule}, {"T", "3.75"},
                {"Z", "0.00"}, {" ", ""}});
    FocusAndSelect(1);
    int refreshes = 0;
    // The link manager writes the source's value into the destination.
    Tape->Hooks().OnRefreshLinkDestinations = [&](TCalculator &tape, int firstEntryRow) {
        ++refreshes;
        EXPECT_EQ(firstEntryRow, 1);
        tape.Rows().SetCellText(tape.Layout().EntriesColumn(), 1, QStringLiteral("+1.2468"));
    };
    // Floating decimals let all four places of the linked value through; with a fixed count of 3
    // the total could not read 3.7468.
    EXPECT_TRUE(Tape->SetDecimalPlaces(99));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Entry(1), QStringLiteral("+1.2468"));
    EXPECT_EQ(Series().RememberedEntryText, QStringLiteral("+1.2468"));
    EXPECT_EQ(Entry(4), QStringLiteral("3.7468")) << "recalculated again after the refresh";
}

TEST_F(SeriesSettingsTest, DecimalPlacesOfTheLastSeriesFollowTheDefault)
{
    Tape.Build({{" ", "+5.00"}, {" ", ""}});
    // Row 2 is the blank last line, so the open series at the end of the tape is current and its
    // decimals carry over to the tape default.
    FocusAndSelect(2);
    EXPECT_TRUE(Tape->SetDecimalPlaces(4));
    EXPECT_EQ(Tape->TapeSettings().GetDefaultDecimalPlaces(), 4);
    EXPECT_EQ(Entry(1), QStringLiteral("+5.0000"));
    EXPECT_FALSE(Tape->SetDecimalPlaces(16));
    EXPECT_EQ(Tape->TapeSettings().GetDefaultDecimalPlaces(), 4) << "the default is put back after the refusal";
}

TEST_F(SeriesSettingsTest, TotalTypeAndAngleUnits)
{
    BuildClosedSeries();
    FocusAndSelect(1);
    int typeNotices = 0;
    int unitNotices = 0;
    Tape->Hooks().OnTotalTypeChanged = [&](TCalculator &) { ++typeNotices; };
    Tape->Hooks().OnTrigUnitsChanged = [&](TCalculator &) { ++unitNotices; };

    const QStringList before = Snapshot(*Tape);
    EXPECT_FALSE(Tape->SetTotalType(QStringLiteral("XY")));
    // Only the ending is compared, so the test does not fix how the refused value is shown in
    // front of it.
    EXPECT_TRUE(Driver.LastMessage().endsWith(QStringLiteral(" total type not valid in this calculation series.")));
    EXPECT_FALSE(Tape->SetTrigUnits(u'G'));
    EXPECT_TRUE(Driver.LastMessage().endsWith(QStringLiteral(" angle units not valid in this calculation series.")));
    EXPECT_EQ(Snapshot(*Tape), before);
    // Neither count can be negative, so a sum of zero proves that no hook ran for either refusal.
    EXPECT_EQ(typeNotices + unitNotices, 0);

    EXPECT_TRUE(Tape->SetTrigUnits(u'R'));
    EXPECT_EQ(Param(RowParam::TrigUnits, 5), QStringLiteral("R"));
    EXPECT_FALSE(Series().TrigDegrees);
    EXPECT_EQ(unitNotices, 1);
    EXPECT_TRUE(Tape->SetTotalType(QStringLiteral("SC")));
    EXPECT_EQ(Param(RowParam::TotalType, 5), QStringLiteral("SC"));
    EXPECT_EQ(Series().TotalType, QStringLiteral("SC"));
    EXPECT_EQ(typeNotices, 1);
}

TEST_F(SeriesSettingsTest, SettingsOfAnotherSeriesThanTheCurrentAreRefused)
{
    Tape.Build({{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"}, {"[", "", "STYP=gro"},
                {"g", "5.00", "STYP=gro"}, {"]", "", "STYP=gro,TSD=SL"}, {" ", ""}});
    // Row 6 lies in the group total series, which becomes current. Series() still returns the
    // standard one, so the calls below reach a series that is not current and must change nothing.
    FocusAndSelect(6);
    ASSERT_NE(Tape->CurrentSeries(), &Standard());
    const QStringList before = Snapshot(*Tape);
    EXPECT_FALSE(Series().SetDecimalPlaces(3)) << "the group total series is current";
    EXPECT_FALSE(Series().SetTotalType(QStringLiteral("DE")));
    EXPECT_FALSE(Series().SetTrigUnits(u'R'));
    EXPECT_EQ(Series().GetTotalText(), QString());
    EXPECT_EQ(Snapshot(*Tape), before);
}

// --- Starting a new series --------------------------------------------------------------------

TEST_F(SeriesSettingsTest, ANewSeriesOfOneLineTakesTheTapeDefaults)
{
    Tape.Build({{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}});
    // The defaults are set after the tape is built and before the start, so the blank row 5 can
    // get these values only from StartNewSeries.
    Tape.Calc->Settings().DefaultDecimalPlaces = 3;
    Tape.Calc->Settings().DefaultTotalType = QStringLiteral("T2");
    Tape.Calc->Settings().DefaultTrigUnits = u'R';
    EXPECT_TRUE(Series().StartNewSeries(5));
    EXPECT_EQ(Series().DecimalPlaces, 3);
    EXPECT_EQ(Series().TotalType, QStringLiteral("T2"));
    EXPECT_FALSE(Series().TrigDegrees);
    EXPECT_EQ(Tape->Rows().GetLineCode(5), QStringLiteral(" "));
}

TEST_F(SeriesSettingsTest, AOneEntrySeriesBecomesAStandardSeries)
{
    // The zero total's parameters drive the result: SDP=1 is kept and turns 7 into 7.0, while
    // TT=XX and TU=Q are invalid and are replaced by DE and D. The entry also gains its plus sign,
    // and the S total becomes T.
    Tape.Build({{" ", "7", "STYP=groc"},
                {"=", TapeRule, "STYP=groc"},
                {"S", "7", "STYP=groc"},
                {"Z", "0", "STYP=groc,SDP=1,TT=XX,TU=Q"},
                {" ", "+2"},
                {" ", ""}});
    ASSERT_TRUE(Series().StartNewSeries(1));
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(Tape->Rows().GetSeriesTypeCode(row), QString()) << row;
    EXPECT_EQ(Entry(1), QStringLiteral("+7.0"));
    EXPECT_EQ(Tape->Rows().GetLineCode(3), QStringLiteral("T"));
    EXPECT_EQ(Entry(3), QStringLiteral("7.0"));
    EXPECT_EQ(Tape->Rows().GetLineCode(4), QStringLiteral("Z"));
    EXPECT_EQ(Entry(4), QStringLiteral("0.0"));
    EXPECT_EQ(Param(RowParam::TotalType, 4), QStringLiteral("DE")) << "an invalid total type replaced";
    EXPECT_EQ(Param(RowParam::TrigUnits, 4), QStringLiteral("D")) << "invalid units: the start-up units";
}

TEST_F(SeriesSettingsTest, StartingANewSeriesIsRefusedAroundEmbeddedSeriesAndLineGroups)
{
    // row is where the start is tried. It may lie inside the obstacle or, as with row 1, in a
    // series that contains it further down.
    struct TCase {
        const char *name;
        std::vector<TTapeLine> lines;
        int row;
    };
    const std::vector<TCase> cases = {
        {"an embedded series row",
         {{" ", "5"}, {"(", "", "STYP=e"}, {" ", "2", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+"}, {" ", ""}},
         3},
        {"a series holding an embedded series",
         {{" ", "5"}, {"(", "", "STYP=e"}, {" ", "2", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+"}, {" ", ""}},
         1},
        {"a series holding a line group",
         {{" ", "5"}, {"<", "", "STYP=lgst"}, {">", "", "STYP=lgst"}, {" ", "3"}, {" ", ""}},
         1},
        {"a longer series", {{" ", "5"}, {" ", "3"}, {"=", TapeRule}, {"T", "8"}, {"Z", "0"}, {" ", ""}}, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build(c.lines);
        // Build replaces the tape for each case, so the snapshot has to be taken after it.
        const QStringList before = Snapshot(*Tape);
        EXPECT_FALSE(Series().StartNewSeries(c.row));
        EXPECT_EQ(Snapshot(*Tape), before);
    }
}

// --- Reports ------------------------------------------------------------------------------------

TEST_F(SeriesSettingsTest, DecimalAccuracyReportJudgesEachNumberByItsValue)
{
    // Trailing zeros do not count: 1.50 needs one place, so 1 decimal keeps it but 0 does not.
    // 5E-1 is judged as 0.5, and 1.5E3 as 1500, which needs no decimals. Rows 6 to 8 stay out of
    // every list, although 3.5 and 2.75 would lose digits at 0 decimals.
    Tape.Build({
        {" ", "+1.25"},                                        // 1
        {" ", "+5E-1"},                                        // 2: 0.5
        {" ", "+1.5E3"},                                       // 3: 1500
        {" ", "+1.50"},                                        // 4
        {" ", "X0.125"},                                       // 5
        {" ", "+1 1/2"},                                       // 6: a fraction
        {" ", "+3.5", "LID=AD+1111111111111111"},              // 7: a link destination
        {" ", "+2.75"},                                        // 8: the tape's last line
    });
    struct TCase {
        int decimals;
        QString lines;
    };
    // At 1 decimal, 1.25 and 0.125 lose digits; at 2 only 0.125 does; at 3 nothing does. A
    // negative count gives the same list as 0.
    for (const TCase &c : std::vector<TCase>{{0, "1, 2, 4, 5"}, {1, "1, 5"}, {2, "5"}, {3, ""}, {-2, "1, 2, 4, 5"}})
        EXPECT_EQ(Series().GetLinesWithDecimalAccuracyReduced(1, c.decimals), c.lines) << c.decimals;
    // 1500 has four whole digits, so a limit of 3 reports row 3 and a limit of 4 reports nothing.
    EXPECT_EQ(Series().GetLinesWithWholeNumberDigitsReduced(1, 3), QStringLiteral("3"));
    EXPECT_EQ(Series().GetLinesWithWholeNumberDigitsReduced(1, 4), QString());
}

TEST_F(SeriesSettingsTest, TimeAccuracyAndDecimalsNeeded)
{
    // Two time parts would drop the 15 of 1:30:15. The 00 of 1:30:00 is no loss, so row 2 is not
    // listed.
    Tape.Build({{" ", "+1:30:15"}, {" ", "+1:30:00"}, {" ", "+0:45"}, {" ", ""}});
    EXPECT_EQ(Series().GetLinesWithTimeAccuracyReduced(1, 2), QStringLiteral("1"));
    EXPECT_EQ(Series().GetLinesWithTimeAccuracyReduced(1, 3), QString());

    Tape.Build({{" ", "+1.5"}, {" ", "+2.125"}, {" ", "+1:30"}, {" ", ""}});
    // The decimal entries need at most 3 places, for 2.125, so the 4 comes from the time entry.
    // Without it, the next tape gives 3.
    EXPECT_EQ(Series().MaxDecimalPlacesNeeded(1), 4);
    Tape.Build({{" ", "+1.5"}, {" ", "+2.125"}, {" ", ""}});
    EXPECT_EQ(Series().MaxDecimalPlacesNeeded(2), 3);
    EXPECT_EQ(Series().MaxDecimalPlacesNeeded(-1), 0);
}

TEST_F(SeriesSettingsTest, TotalsTooBigForATimeSeries)
{
    // The subtotal of 600,000 in row 3 is too big, while the final 600,000 - 100,000 = 500,000 is
    // not. Row 1 holds the same large number but is an entry, not a total, so it is not listed.
    Tape.Build({{" ", "+600000"}, {"=", TapeRule}, {"S", "600,000.00"}, {" ", "-100000"}, {"=", TapeRule},
                {"T", "500,000.00"}, {"Z", "0.00"}, {" ", ""}});
    EXPECT_EQ(Series().GetLinesWithDecimalTotalTooBig(1), QStringLiteral("3"));
}

// --- Total text and small text tests -------------------------------------------------------------

TEST_F(SeriesSettingsTest, TotalTextOfTheCurrentSeries)
{
    Tape.Build({{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"}, {" ", "+2"}, {" ", "+3"}, {" ", ""}});
    FocusAndSelect(1);
    EXPECT_EQ(Series().GetTotalText(), QStringLiteral("5.00")) << "the total before the zero total";
    // Recalculating from row 5 gives the open series its running total, 2 + 3 = 5. That series has
    // no total line yet, so its text must come from this value.
    Series().Recalculate(5);
    FocusAndSelect(7);
    EXPECT_EQ(Series().GetTotalText(), QStringLiteral("5.00")) << "the tape's running total of the open series";
}

TEST_F(SeriesSettingsTest, SmallTextTests)
{
    Tape.Build({{" ", ""}});
    FocusAndSelect(1);
    struct TNonNumeric {
        QString text;
        bool nonNumeric;
    };
    // A lone operator, an empty text, thousands separators and fractions do not count as
    // non-numeric. "sqrt 4" does, even though it contains a number.
    for (const TNonNumeric &c : std::vector<TNonNumeric>{{"", false},
                                                         {"+5", false},
                                                         {"+1,234.5", false},
                                                         {"+1 1/2", false},
                                                         {"+", false},
                                                         {"+abc", true},
                                                         {"sqrt 4", true}})
        EXPECT_EQ(Series().IsNonNumericEntry(c.text), c.nonNumeric) << c.text.toStdString();

    struct TLeading {
        QString text;
        QString run;
    };
    // The run is the whole string of operators before the first digit, so "X-+5" gives three
    // characters and a bare "5" gives none.
    for (const TLeading &c : std::vector<TLeading>{
             {"+-5", "+-"}, {"X+5", "X"}, {"+5", "+"}, {"5", ""}, {"X-+5", "X-+"}, {"", ""}})
        EXPECT_EQ(Series().LeadingOperators(c.text), c.run) << c.text.toStdString();

    // The field is set directly, without SetTotalType, because only the comparison is tested. T2
    // cannot hold the 15 of 1:30:15, whereas T3 can.
    Series().TotalType = QStringLiteral("T2");
    EXPECT_TRUE(Series().IsTimeTooPreciseForTotalType(QStringLiteral("1:30:15")));
    EXPECT_FALSE(Series().IsTimeTooPreciseForTotalType(QStringLiteral("1:30")));
    Series().TotalType = QStringLiteral("T3");
    EXPECT_FALSE(Series().IsTimeTooPreciseForTotalType(QStringLiteral("1:30:15")));
}

TEST_F(SeriesSettingsTest, WhereFunctionsMayGo)
{
    Tape.Build({
        {" ", "5"},                          // 1
        {" ", "3"},                          // 2
        {"=", TapeRule},                     // 3
        {"T", "8"},                          // 4
        {" ", ""},                           // 5
    });
    EXPECT_TRUE(Series().CanTakeStatisticsFunction(5)) << "the last line after a total";
    EXPECT_FALSE(Series().CanTakeStatisticsFunction(1)) << "no previous entry line";
    EXPECT_FALSE(Series().CanTakeStatisticsFunction(2)) << "after an entry";
    EXPECT_FALSE(Series().CanTakeStatisticsFunction(-1));
    EXPECT_TRUE(Series().CanTakeFunction(1));

    // The statistics group fills rows 4 to 6. A function may go inside it or right after it, but
    // not on the total in row 3, because the group already follows that total.
    Tape.Build({
        {" ", "5"},                          // 1
        {"=", TapeRule},                     // 2
        {"T", "5"},                          // 3
        {"<", "", "STYP=lgst"},              // 4
        {" ", "mean", "STYP=lgst"},          // 5
        {">", "", "STYP=lgst"},              // 6
        {" ", ""},                           // 7
    });
    EXPECT_TRUE(Series().CanTakeStatisticsFunction(5)) << "a row of the statistics group";
    EXPECT_TRUE(Series().CanTakeStatisticsFunction(7)) << "right after the statistics group";
    EXPECT_FALSE(Series().CanTakeStatisticsFunction(3)) << "a statistics group follows";
    EXPECT_TRUE(Series().CanTakeFunction(5));

    // Row 6 belongs to the group total series and takes no function. The blank row 8 after the
    // closing bracket takes one again.
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {"[", "", "STYP=gro"},
                {"g", "5", "STYP=gro"}, {"]", "", "STYP=gro"}, {" ", ""}});
    EXPECT_FALSE(Series().CanTakeFunction(6)) << "a group total line";
    EXPECT_TRUE(Series().CanTakeFunction(8));
}
