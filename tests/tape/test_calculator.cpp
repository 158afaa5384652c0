// The calculator object: a new tape, its settings and their fallbacks, the
// rule objects and the current series, the running total and series result
// texts, the list of a document's tapes, and what destruction undoes.
#include "SeriesFixture.h"

#include <QObject>

namespace {

// TEST_F takes the fixture's name as the suite name, so an empty subclass gives these tests a
// suite of their own while they share the members Tape and Typed of the base fixture.
class TapeCalculatorTest : public TSeriesTapeTest {};

} // namespace

TEST_F(TapeCalculatorTest, ANewTapeHasOneBlankLineAndTheStandardSeriesIsCurrent)
{
    TCalculator &calc = *Tape;
    // Row 0 is the heading and is not counted as a line, so the blank line is row 1.
    EXPECT_EQ(calc.Rows().LineCount(), 1);
    EXPECT_EQ(calc.Rows().GetLineCode(1), QStringLiteral(" "));
    EXPECT_EQ(calc.Rows().GetEntryText(1), QString());
    EXPECT_EQ(calc.Rows().GetRowParams(1), QString());
    EXPECT_EQ(Tape.Grid.ColCount(), 2);
    EXPECT_EQ(Tape.Grid.FixedRows(), 1);
    EXPECT_EQ(Tape.Grid.FixedCols(), 0);
    EXPECT_TRUE(Tape.Grid.Cells(0, 0).endsWith(QStringLiteral("Entries")));
    EXPECT_EQ(Tape.Grid.Cells(1, 0).trimmed(), QString());
    for (TTapeColumn kind : {TTapeColumn::RunningTotal, TTapeColumn::Annotations, TTapeColumn::LineNumbers,
                             TTapeColumn::Links, TTapeColumn::TableColumns})
        EXPECT_FALSE(calc.Layout().IsColumnKindShown(kind)) << kind;

    // The order standard, group total, grand total is relied on further down, where tests name a
    // rule object by its index. An index past the end answers null.
    ASSERT_EQ(calc.SeriesObjectCount(), 3);
    EXPECT_NE(dynamic_cast<TStandardSeries *>(calc.SeriesObject(0)), nullptr);
    EXPECT_NE(dynamic_cast<TGroupTotalSeries *>(calc.SeriesObject(1)), nullptr);
    EXPECT_NE(dynamic_cast<TGrandTotalSeries *>(calc.SeriesObject(2)), nullptr);
    EXPECT_EQ(calc.SeriesObject(3), nullptr);
    ASSERT_EQ(calc.CurrentSeries(), calc.SeriesObject(0));
    EXPECT_EQ(calc.CurrentSeries()->EditingContext, TEditingContext::TapeEnd);
    // Only the standard series is given the function list. The group total object has none,
    // although both were made by the same calculator.
    EXPECT_EQ(calc.CurrentSeries()->FunctionList, &Typed);
    EXPECT_EQ(calc.SeriesObject(1)->FunctionList, nullptr);

    EXPECT_EQ(calc.TapeLetter(), QLatin1Char(' '));
    EXPECT_EQ(calc.TapeName(), QString());
    EXPECT_EQ(calc.TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
    EXPECT_EQ(calc.TapeSettings().GetRoundingMethodName(), QStringLiteral("up"));
    EXPECT_EQ(calc.TapeSettings().GetDefaultTotalType(), QStringLiteral("DE"));
    EXPECT_EQ(calc.Typing().GetRunningTotalValue(), 0.0L);
    EXPECT_EQ(calc.Typing().GetRunningTimeText(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(calc.Typing().IsLinkPrecedingTotal());
    EXPECT_FALSE(calc.Typing().IsLinkUpdateSuppressed());
    EXPECT_FALSE(calc.Typing().IsPendingEntry());
    EXPECT_EQ(calc.TapeSettings().GetGrandTotalCreationMode(), QStringLiteral("SL"));
    EXPECT_EQ(calc.TapeSettings().GetGroupTotalCreationMode(), QStringLiteral("SL"));
    EXPECT_TRUE(calc.TapeSettings().IsThousandSeparatorsShown());
    EXPECT_FALSE(calc.TapeSettings().IsThousandthSeparatorsShown());
    EXPECT_TRUE(calc.TapeSettings().IsAutoSetTotalType());
}

TEST(TapeCalculator, StartUpSettingsFallBackWhenTheDocumentDoesNotAnswer)
{
    // No handler is registered with the mediator for the start-up settings, so the built-in values
    // 2 and D have to show up both as start-up settings and as tape defaults.
    TTestTape tape;
    EXPECT_EQ(tape->StartupDecimalPlaces(), 2);
    EXPECT_EQ(tape->StartupTrigUnits(), QLatin1Char('D'));
    EXPECT_EQ(tape->TapeSettings().GetDefaultDecimalPlaces(), 2);
    EXPECT_EQ(tape->TapeSettings().GetDefaultTrigUnits(), QLatin1Char('D'));
    EXPECT_EQ(tape->FunctionList(), nullptr);
    EXPECT_EQ(tape->CurrentSeries()->FunctionList, nullptr);
}

TEST(TapeCalculator, StartUpSettingsComeFromTheDocument)
{
    // Separates what the document answers from what the tape keeps. The start-up value is passed
    // on raw, while the default taken from it goes through the same limits as one set later.
    struct TCase {
        int StartupPlaces;
        QChar StartupUnits;
        int DefaultPlaces;
        QChar DefaultUnits;
    };
    const TCase cases[] = {
        {4, u'R', 4, u'R'},
        {99, u'D', 99, u'D'},
        {20, u'X', 15, u'D'}, // clamped; unknown units ignored
        {-1, u'R', 0, u'R'},
    };
    for (const TCase &c : cases) {
        TTestTape tape;
        tape.Mediator.AddTyped<TMedParam, TMedInteger>(QStringLiteral("FileObj_GetStartupDecimalPlaces"),
                                                        [&](const TMedParam *, TMedInteger *out) {
                                                            out->Value = c.StartupPlaces;
                                                        });
        tape.Mediator.AddTyped<TMedParam, TMedChar>(QStringLiteral("FileObj_GetDefaultTrigUnits"),
                                                     [&](const TMedParam *, TMedChar *out) {
                                                         out->Value = c.StartupUnits;
                                                     });
        // The calculator reads its defaults while it is being built, and the one inside the
        // fixture was made before the handlers existed. A second one has to be created for the
        // document's answers to count.
        tape.Calc = std::make_unique<TTestCalculator>(tape.Grid, &tape.Mediator);
        // Still the raw number: an answer of 20 is reported as 20 here, although the default in
        // the next check is cut to 15.
        EXPECT_EQ(tape->StartupDecimalPlaces(), c.StartupPlaces);
        EXPECT_EQ(tape->TapeSettings().GetDefaultDecimalPlaces(), c.DefaultPlaces) << c.StartupPlaces;
        EXPECT_EQ(tape->TapeSettings().GetDefaultTrigUnits(), c.DefaultUnits);
        // The open last series takes the tape defaults.
        EXPECT_EQ(tape->CurrentSeriesDecimalPlaces(), c.DefaultPlaces);
        EXPECT_EQ(tape->CurrentTrigUnitsChar(), c.DefaultUnits);
    }
}

TEST(TapeCalculator, DefaultSettingsAreClampedOrIgnored)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    // Places from 0 to 15 are kept, and so is the single value 99. Below 0 becomes 0, and anything
    // else above 15 becomes 15, so both neighbours of 99, 98 and 100, end up at 15.
    const std::pair<int, int> places[] = {{-3, 0}, {-1, 0}, {0, 0}, {7, 7}, {15, 15}, {16, 15},
                                          {98, 15}, {99, 99}, {100, 15}};
    for (const auto &[given, kept] : places) {
        calc.SetDefaultDecimalPlaces(given);
        EXPECT_EQ(calc.TapeSettings().GetDefaultDecimalPlaces(), kept) << given;
    }

    // The first call sets a known type. The unknown code, the empty text and the lower-case
    // spelling after it must each leave T3 in place rather than fall back to DE.
    calc.SetDefaultTotalType(QStringLiteral("T3"));
    calc.SetDefaultTotalType(QStringLiteral("XX"));
    calc.SetDefaultTotalType(QString());
    calc.SetDefaultTotalType(QStringLiteral("de"));
    EXPECT_EQ(calc.TapeSettings().GetDefaultTotalType(), QStringLiteral("T3"));

    // The result tells whether the unit was taken. The comparison is exact, so the small r is
    // refused like the unknown G, and R stays set.
    EXPECT_TRUE(calc.SetDefaultTrigUnits(u'R'));
    EXPECT_FALSE(calc.SetDefaultTrigUnits(u'r'));
    EXPECT_FALSE(calc.SetDefaultTrigUnits(u'G'));
    EXPECT_EQ(calc.TapeSettings().GetDefaultTrigUnits(), QLatin1Char('R'));
}

TEST(TapeCalculator, RoundingMethodNameAndRounding)
{
    TTestTape tape;
    // Only method 1 means "even". Every other number tried, including the negative one, is treated
    // as "up".
    const std::pair<int, const char *> names[] = {{0, "up"}, {1, "even"}, {2, "up"}, {-1, "up"}};
    for (const auto &[method, name] : names) {
        tape.Calc->Settings().RoundingMethod = method;
        EXPECT_EQ(tape->TapeSettings().GetRoundingMethodName(), QLatin1String(name)) << method;
    }
    tape.Calc->Settings().RoundingMethod = 0;
    // "up" moves a half away from zero, so the negative value goes to -2.67 and not to -2.66. The
    // comparison is exact, which means the result must be the very long double that the literal
    // gives.
    EXPECT_EQ(tape->RoundValue(2, 2.665L), 2.67L);
    EXPECT_EQ(tape->RoundValue(2, -2.665L), -2.67L);
    tape.Calc->Settings().RoundingMethod = 1;
    // "even" moves a half to the even neighbour: 2.665 goes down to 2.66 because 6 is even, and
    // 2.675 goes up to 2.68 because 7 is odd. Such decimals have no exact binary form, so the
    // rounding must recognise a half despite that small error.
    EXPECT_EQ(tape->RoundValue(2, 2.665L), 2.66L);
    EXPECT_EQ(tape->RoundValue(2, 2.675L), 2.68L);
}

TEST(TapeCalculator, DataEntryModes)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    int notices = 0;
    calc.Hooks().OnDataEntryOptionChanged = [&](TCalculator &) { ++notices; };
    // A new tape is already in this mode, so neither the hook nor the modified flag may react.
    calc.SetDataEntryOption(TDataEntryOption::ManualStart);
    EXPECT_EQ(notices, 0) << "the same option changes nothing";
    EXPECT_FALSE(calc.IsModified());
    using O = TDataEntryOption;
    struct TCase {
        O Option;
        bool AutoStart, EnterKeyStart, AutoEmbed, AddingMachine;
    };
    // The order matters for the count below. The tape starts in ManualStart and no mode follows
    // itself, so each of the five calls is a real change and gives one notice.
    const TCase cases[] = {{O::AutoStart, true, false, false, false},
                           {O::EnterKeyStart, false, true, false, false},
                           {O::AutoEmbed, false, false, true, false},
                           {O::AddingMachine, false, false, false, true},
                           {O::ManualStart, false, false, false, false}};
    for (const TCase &c : cases) {
        const int number = DataEntryOptionNumber(c.Option);
        calc.SetDataEntryOption(c.Option);
        EXPECT_EQ(calc.TapeSettings().IsAutoStartMode(), c.AutoStart) << number;
        EXPECT_EQ(calc.TapeSettings().IsEnterKeyStartMode(), c.EnterKeyStart) << number;
        EXPECT_EQ(calc.TapeSettings().IsAutoEmbedMode(), c.AutoEmbed) << number;
        EXPECT_EQ(calc.TapeSettings().IsAddingMachineMode(), c.AddingMachine) << number;
    }
    EXPECT_EQ(notices, 5);
    EXPECT_TRUE(calc.IsModified());
}

TEST(TapeCalculator, DataEntryOptionsAreStoredAsTheirNumbers)
{
    // Going from number to option and back catches a missing number but not two swapped ones,
    // which is why two fixed pairs are checked after the loop.
    for (int number = 1; number <= 5; ++number) {
        const std::optional<TDataEntryOption> option = DataEntryOptionOfNumber(number);
        ASSERT_TRUE(option.has_value()) << number;
        EXPECT_EQ(DataEntryOptionNumber(*option), number);
    }
    EXPECT_EQ(DataEntryOptionOfNumber(2), TDataEntryOption::AutoStart);
    EXPECT_EQ(DataEntryOptionOfNumber(5), TDataEntryOption::AddingMachine);
    // The number may come from stored data, so one outside 1 to 5 gives an empty optional instead
    // of some option.
    for (int number : {0, 6, -1, 100})
        EXPECT_FALSE(DataEntryOptionOfNumber(number).has_value()) << number;
}

TEST_F(TapeCalculatorTest, RuleObjectsByCode)
{
    TCalculator &calc = *Tape;
    // Creates a new object that is separate from the ones the calculator keeps. It still has to be
    // wired up the same way, with function list, calculator and grid.
    auto standard = calc.CreateSeriesObject(QString());
    ASSERT_NE(dynamic_cast<TStandardSeries *>(standard.get()), nullptr);
    EXPECT_EQ(standard->FunctionList, &Typed);
    EXPECT_EQ(standard->Calculator, &calc);
    EXPECT_EQ(standard->Grid, &Tape.Grid);
    auto group = calc.CreateSeriesObject(QStringLiteral("gro"));
    ASSERT_NE(dynamic_cast<TGroupTotalSeries *>(group.get()), nullptr);
    EXPECT_EQ(group->FunctionList, nullptr);
    EXPECT_NE(dynamic_cast<TGrandTotalSeries *>(calc.CreateSeriesObject(QStringLiteral("gra")).get()), nullptr);
    // Codes are compared whole and with their case. "groc" and "grac" begin like known codes and
    // "GRO" differs only in case, yet none of them gives an object.
    for (const char *code : {"h", "groc", "grac", "e", "GRO", "lgst"})
        EXPECT_EQ(calc.CreateSeriesObject(QLatin1String(code)), nullptr) << code;

    // Finding, unlike creating, hands out the object the calculator already holds, so the pointers
    // themselves are compared.
    EXPECT_EQ(calc.FindSeriesObject(QString()), calc.SeriesObject(0));
    EXPECT_EQ(calc.FindSeriesObject(QStringLiteral("gro")), calc.SeriesObject(1));
    EXPECT_EQ(calc.FindSeriesObject(QStringLiteral("gra")), calc.SeriesObject(2));
    EXPECT_EQ(calc.FindSeriesObject(QStringLiteral("e")), nullptr);
}

TEST_F(TapeCalculatorTest, TheSeriesOfARowAndTheCurrentSeries)
{
    BuildTotalsTape(Tape);
    TCalculator &calc = *Tape;
    struct TCase {
        int Row;
        int Kind; // index of the rule object, -1 none
    };
    // Standard, group total and grand total rows are mixed so that the current series changes kind
    // between cases. The rows -1 and 30 lie outside the tape and belong to no series.
    const TCase cases[] = {{1, 0}, {4, 0}, {9, 1}, {10, 1}, {11, 1}, {12, 0}, {16, 2}, {18, 2},
                           {21, 2}, {26, 1}, {29, 0}, {-1, -1}, {30, -1}};
    for (const TCase &c : cases) {
        TSeriesBase *expected = c.Kind < 0 ? nullptr : calc.SeriesObject(c.Kind);
        EXPECT_EQ(calc.FindSeriesOfRow(c.Row), expected) << c.Row;
        // A failed selection does not keep the previous series. After row 29 was selected, asking
        // for row -1 returns false and leaves the current series null.
        EXPECT_EQ(calc.SelectCurrentSeries(c.Row), expected != nullptr) << c.Row;
        EXPECT_EQ(calc.CurrentSeries(), expected) << c.Row;
        if (expected) {
            EXPECT_TRUE(calc.IsCurrentSeries(expected));
            EXPECT_TRUE(expected->IsCurrent());
        }
    }
}

TEST_F(TapeCalculatorTest, WithoutACurrentSeriesTheGettersFallBack)
{
    // A row of a type no rule object serves.
    Tape.Build({{" ", "5", "STYP=groc"}, {" ", ""}});
    TCalculator &calc = *Tape;
    // The row exists, but its series type has no rule object, so the selection fails and
    // everything below runs without a current series. Each getter has to answer with a neutral
    // value and not follow the null pointer.
    EXPECT_FALSE(calc.SelectCurrentSeries(1));
    EXPECT_EQ(calc.CurrentSeries(), nullptr);
    EXPECT_EQ(calc.CurrentSeriesDecimalPlaces(), 0);
    // Two getters differ only here: the plain one answers 0, while this one falls back to the
    // tape's default of 2 places.
    EXPECT_EQ(calc.CurrentDecimalPlacesOrDefault(), 2);
    EXPECT_EQ(calc.CurrentSeriesTotalType(), QString());
    EXPECT_EQ(calc.CurrentTrigUnitsChar(), QLatin1Char(' '));
    EXPECT_FALSE(calc.CurrentSeriesHasSingleEntryLine());
    EXPECT_FALSE(calc.IsCurrentSeriesEmbedded());
    EXPECT_EQ(calc.GetGroupTotalDisplayMode(), QString());
    EXPECT_EQ(calc.Focus().GetFocusSeriesMaxDecimalPlaces(), 0);
    EXPECT_EQ(calc.GetLinesWithDecimalTotalTooBig(), QString());
    EXPECT_FALSE(calc.InsertZeroTotalLine());
    EXPECT_FALSE(calc.CanInsertEmbeddedSeries());
}

TEST_F(TapeCalculatorTest, DisplayModesOfTheCurrentTotalSeries)
{
    BuildTotalsTape(Tape);
    TCalculator &calc = *Tape;
    // Each getter answers only for its own kind of total series. On the grand total the group
    // getter is empty, on the group total it is the other way round, and on a standard series the
    // group getter is empty again.
    ASSERT_TRUE(calc.SelectCurrentSeries(17));
    EXPECT_EQ(calc.GetGrandTotalDisplayMode(), QStringLiteral("ST"));
    EXPECT_EQ(calc.GetGroupTotalDisplayMode(), QString());
    ASSERT_TRUE(calc.SelectCurrentSeries(10));
    EXPECT_EQ(calc.GetGroupTotalDisplayMode(), QStringLiteral("SL"));
    EXPECT_EQ(calc.GetGrandTotalDisplayMode(), QString());
    ASSERT_TRUE(calc.SelectCurrentSeries(5));
    EXPECT_EQ(calc.GetGroupTotalDisplayMode(), QString());
}

TEST_F(TapeCalculatorTest, SettingsOfARowsSeries)
{
    Tape.Build({
        {" ", "5"},                               // 1
        {"=", TapeRule},                          // 2
        {"T", "5"},                               // 3
        {"Z", "0.00", "SDP=2,TT=T3,TU=R"},        // 4
        {" ", "3"},                               // 5
        {"(", "+", "STYP=e"},                     // 6
        {" ", "1", "STYP=e"},                     // 7
        {")", "", "STYP=e,SDP=5,TT=SC"},          // 8
        {" ", "+1"},                              // 9
        {"=", TapeRule},                          // 10
        {"T", "4"},                               // 11
        {"Z", "0.000 000"},                       // 12 no properties
        {" ", "2"},                               // 13 the open last series
    });
    TTestCalculator &calc = *Tape.Calc;
    // The tape defaults are set to values other than the fallbacks DE, D and 2, so each case shows
    // whether a setting came from the tape or from the fallback.
    calc.Settings().DefaultTotalType = QStringLiteral("T2");
    calc.Settings().DefaultTrigUnits = QLatin1Char('R');
    calc.Settings().DefaultDecimalPlaces = 7;
    // The first three values come from the innermost series around the row, the last two from the
    // end line of the series that contains it. They differ only inside an embedded series.
    struct TCase {
        int Row;
        int Places;
        const char *TotalType;
        QChar Units;
        const char *SeriesTotalType; // read at the series' end line
        QChar SeriesUnits;
    };
    // Row 7 takes 5 places and SC from the ")" line in row 8, which has no units, so D applies and
    // not the tape's R. Its outer series ends in row 12 without properties, hence DE. For row 9
    // the places are counted from the text "0.000 000", which gives 6 because the space does not
    // count. Row 13 has no end line yet and uses the tape defaults.
    const TCase cases[] = {
        {1, 2, "T3", u'R', "T3", u'R'},
        {7, 5, "SC", u'D', "DE", u'D'}, // the embedded series' ")" line
        {9, 6, "DE", u'D', "DE", u'D'}, // a zero total without properties
        {13, 7, "T2", u'R', "T2", u'R'}, // the tape defaults
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(calc.GetDecimalPlacesForRow(c.Row), c.Places) << c.Row;
        EXPECT_EQ(calc.GetInnermostTotalType(c.Row), QLatin1String(c.TotalType)) << c.Row;
        EXPECT_EQ(calc.GetTrigUnitsForRow(c.Row), c.Units) << c.Row;
        EXPECT_EQ(calc.GetSeriesTotalType(c.Row), QLatin1String(c.SeriesTotalType)) << c.Row;
        EXPECT_EQ(calc.GetSeriesTrigUnits(c.Row), c.SeriesUnits) << c.Row;
    }
}

TEST_F(TapeCalculatorTest, ADamagedDecimalPlacesPropertyIsPassedOver)
{
    Tape.Build({
        {" ", "5"},                // 1
        {"=", TapeRule},           // 2
        {"T", "5"},                // 3
        {"Z", "0.0", "SDP=40"},    // 4
        {" ", "5"},                // 5
        {"=", TapeRule},           // 6
        {"T", "5"},                // 7
        {"Z", "0.000", "SDP=x"},   // 8
        {" ", ""},                 // 9
    });
    // 40 is out of range and "x" is no number, so both properties are ignored and the digits of
    // the zero total count instead: "0.0" gives 1 place and "0.000" gives 3.
    EXPECT_EQ(Tape->GetDecimalPlacesForRow(1), 1);
    EXPECT_EQ(Tape->GetDecimalPlacesForRow(5), 3);
    ASSERT_TRUE(Tape->SelectCurrentSeries(1));
    EXPECT_EQ(Tape->CurrentSeriesDecimalPlaces(), 1);
}

TEST_F(TapeCalculatorTest, RunningTotalTextAtARow)
{
    BuildTotalsTape(Tape);
    TTestCalculator &calc = *Tape.Calc;
    // The number and the time are stored side by side, and the total type decides which one is
    // shown. They need not agree, so a mix-up between them would be visible.
    calc.Typing().SetRunningTotal(1234.5L, QStringLiteral("01:30:45"));
    struct TCase {
        const char *TotalType;
        bool Thousandths;
        const char *Text;
    };
    // DE uses the default 2 places and groups thousands. SC shows the digits of the value, with a
    // gap after three decimals if asked for. T3 gives the time as stored, and T2 rounds it to
    // minutes, where 45 seconds lift 01:30 to 01:31.
    const TCase cases[] = {
        {"DE", false, "1,234.50"},
        {"SC", false, "1.2345E3"},
        {"SC", true, "1.234 5E3"},
        {"T2", false, "01:31"},
        {"T3", false, "01:30:45"},
    };
    for (const TCase &c : cases) {
        calc.Settings().DefaultTotalType = QLatin1String(c.TotalType);
        calc.Settings().ThousandthSeparators = c.Thousandths;
        EXPECT_EQ(calc.GetRunningTotalTextAt(29), QLatin1String(c.Text)) << c.TotalType;
    }
    calc.Settings().DefaultTotalType = QStringLiteral("DE");
    calc.Settings().ThousandthSeparators = false;
    calc.Settings().ThousandSeparators = false;
    calc.Settings().DefaultDecimalPlaces = 0;
    // With no places, 1234.5 is rounded up to 1235, and without separators the comma goes too.
    EXPECT_EQ(calc.GetRunningTotalTextAt(29), QStringLiteral("1235"));

    // A closed series: the line before its end line.
    EXPECT_EQ(calc.GetRunningTotalTextAt(1), QStringLiteral("5"));
    EXPECT_EQ(calc.GetRunningTotalTextAt(5), QStringLiteral("3.5"));
    EXPECT_EQ(calc.GetRunningTotalTextAt(9), QStringLiteral("8.5"));
    EXPECT_EQ(calc.GetRunningTotalTextAt(17), QStringLiteral("10.5"));
    // A row that does not exist gives an empty text and not a zero.
    EXPECT_EQ(calc.GetRunningTotalTextAt(-1), QString());

    // Both parts are set to something other than zero first, since a reset that cleared only the
    // number would leave the old time behind.
    calc.Typing().SetRunningTotal(5.0L, QStringLiteral("00:00:05"));
    calc.Typing().ResetRunningTotal();
    EXPECT_EQ(calc.Typing().GetRunningTotalValue(), 0.0L);
    EXPECT_EQ(calc.Typing().GetRunningTimeText(), QStringLiteral("00:00:00"));
}

TEST_F(TapeCalculatorTest, SeriesResultTextOfARowAndItsNotice)
{
    BuildTotalsTape(Tape);
    TTestCalculator &calc = *Tape.Calc;
    // 42 is none of the totals on this tape, so it appears only where the running total is really
    // used, in the open series at row 29.
    calc.Typing().SetRunningTotal(42.0L, QStringLiteral("00:00:42"));
    struct TCase {
        int Row;
        const char *Text;
    };
    // Rows 1 and 4 belong to the same series and give the same total, whether the row is an entry
    // or the end line. Row -1 gives a formatted zero here, whereas the running total text for that
    // row is empty.
    const TCase cases[] = {
        {1, "5"},      // a zero total: the total above it
        {4, "5"},
        {9, "8.5"},    // a group total block: its total line
        {17, "10.5"},  // a grand total block
        {29, "42.00"}, // the open last series: the running total
        {-1, "0.00"},  // anything else: zero
    };
    for (const TCase &c : cases)
        EXPECT_EQ(calc.GetSeriesResultText(c.Row), QLatin1String(c.Text)) << c.Row;

    QStringList notices;
    // The hook receives the tape along with the text, so one handler can serve several tapes. The
    // text is the one the row's series result gives: "2" for row 12 and the running total for row
    // 29.
    calc.Hooks().OnSeriesResult = [&](TCalculator &tape, const QString &text) {
        EXPECT_EQ(&tape, &calc);
        notices << text;
    };
    calc.NotifySeriesResult(12);
    calc.NotifySeriesResult(29);
    EXPECT_EQ(notices, (QStringList{QStringLiteral("2"), QStringLiteral("42.00")}));

    // From here on the row is not passed in but taken from the grid's focus, and row 9 must give
    // the same 8.5 as the direct query above.
    Tape.Grid.SetRow(9);
    EXPECT_EQ(calc.GetLineSummaryText(), QStringLiteral("8.5"));
    EXPECT_EQ(calc.GetRunningTotalText(), QStringLiteral("8.5"));
    EXPECT_EQ(calc.CurrentLineNumber(), 9);
    EXPECT_TRUE(calc.Focus().IsFocusInTotalSeries());
    EXPECT_EQ(calc.Focus().GetFocusSeriesType(), QStringLiteral("gro"));
    EXPECT_EQ(calc.Focus().GetFocusTotalType(), QStringLiteral("DE"));
    Tape.Grid.SetRow(29);
    EXPECT_FALSE(calc.Focus().IsFocusInTotalSeries());
    EXPECT_EQ(calc.Focus().GetFocusSeriesType(), QString());
}

TEST_F(TapeCalculatorTest, TheResultOfAnEmbeddedSeriesIsTheCurrentSeriesTotal)
{
    Tape.Build({
        {"(", "+", "STYP=e"},                // 1
        {" ", "5", "STYP=e"},                // 2
        {")", "", "STYP=e,SDP=2"},           // 3
        {" ", "+"},                          // 4
        {"[", "", "STYP=gro"},               // 5
        {"g", "7.25", "STYP=gro"},           // 6
        {"]", "", "STYP=gro,TSD=SL"},        // 7
    });
    TCalculator &calc = *Tape;
    // Row 2 lies in the embedded series, but the answer follows the current series. With the group
    // total selected, that is its total line, 7.25.
    ASSERT_TRUE(calc.SelectCurrentSeries(6));
    Tape.Grid.SetRow(6);
    EXPECT_EQ(calc.GetSeriesResultText(2), QStringLiteral("7.25"));
    // The same question for the same row now follows the newly selected series, although the focus
    // is still on row 6.
    ASSERT_TRUE(calc.SelectCurrentSeries(2));
    EXPECT_EQ(calc.GetSeriesResultText(2), calc.CurrentSeries()->GetTotalText());
}

TEST_F(TapeCalculatorTest, AnnotationsOfTheFocusSeriesTotal)
{
    BuildTotalsTape(Tape);
    TCalculator &calc = *Tape;
    ASSERT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    // The notes sit on the total lines in rows 3 and 10 and on one plain entry, so the note of the
    // focus row and the note of its series' total can be told apart when the focus is on row 1.
    calc.Rows().SetAnnotationText(QStringLiteral("first total"), 3);
    calc.Rows().SetAnnotationText(QStringLiteral("group"), 10);
    calc.Rows().SetAnnotationText(QStringLiteral("an entry"), 1);
    Tape.Grid.SetRow(1);
    EXPECT_EQ(calc.Focus().GetFocusAnnotation(), QStringLiteral("an entry"));
    EXPECT_EQ(calc.Focus().GetFocusSeriesTotalAnnotation(), QStringLiteral("first total"));
    EXPECT_EQ(calc.Focus().GetFocusTotalAnnotation(), QStringLiteral("first total"));
    Tape.Grid.SetRow(9);
    EXPECT_EQ(calc.Focus().GetFocusSeriesTotalAnnotation(), QStringLiteral("group"));
    // Row 29 is in the open last series. With no total line to read from, the answer must be empty
    // and must not slip back to the total of an earlier series.
    Tape.Grid.SetRow(29);
    EXPECT_EQ(calc.Focus().GetFocusSeriesTotalAnnotation(), QString()) << "an open series has no total";
    EXPECT_EQ(calc.Focus().GetFocusTotalAnnotation(), QString());
}

TEST_F(TapeCalculatorTest, RememberedColumnTextsOfAFocusRow)
{
    Tape.Build({{" ", "5"}, {" ", ""}});
    TTestCalculator &calc = *Tape.Calc;
    // The text is set while the column is hidden. The refresh must then remember an empty text,
    // since there is no cell the user could have been editing.
    calc.Rows().SetAnnotationText(QStringLiteral("hidden"), 1);
    calc.Typing().SetAnnotationsChanged(true);
    calc.Typing().RefreshColumnsForRow(1);
    EXPECT_EQ(calc.Typing().RememberedAnnotationText(), QString()) << "the column is hidden";
    ASSERT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    ASSERT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::TableColumns, true));
    calc.Rows().SetAnnotationText(QStringLiteral("note"), 1);
    Tape.Grid.SetCells(calc.Layout().TableColumnsColumn(), 1, QStringLiteral("3"));
    // The flags say that an edit is under way. The refresh takes the cells of the row as the new
    // remembered texts and drops both flags, so an edit left over from another row is not applied
    // to this one.
    calc.Typing().SetAnnotationsChanged(true);
    calc.Typing().SetTableColumnsChanged(true);
    EXPECT_TRUE(calc.Typing().IsAnnotationEditPending());
    EXPECT_TRUE(calc.Typing().IsTableColumnEditPending());
    calc.Typing().RefreshColumnsForRow(1);
    EXPECT_EQ(calc.Typing().RememberedAnnotationText(), QStringLiteral("note"));
    EXPECT_EQ(calc.Typing().RememberedTableColumnText(), QStringLiteral("3"));
    EXPECT_FALSE(calc.Typing().IsAnnotationEditPending());
    EXPECT_FALSE(calc.Typing().IsTableColumnEditPending());
}

TEST(TapeCalculator, PendingEntryAndNotes)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {" ", "12"}});
    TCalculator &calc = *tape;
    // The comparison is with the entry in the last line, "12". The shorter "1" has to count as
    // different, although the entry begins with it.
    calc.Typing().SetPendingEntryText(QStringLiteral("12"));
    EXPECT_FALSE(calc.Typing().LastEntryDiffersFromPending());
    calc.Typing().SetPendingEntryText(QStringLiteral("1"));
    EXPECT_TRUE(calc.Typing().LastEntryDiffersFromPending());

    calc.AssignNoteLines({QStringLiteral("first"), QStringLiteral("second")});
    // Every line ends with a carriage return and line feed, the last one included, so the text is
    // not a plain join.
    EXPECT_EQ(calc.GetNoteText(), QStringLiteral("first\r\nsecond\r\n"));
}

TEST(TapeCalculator, RecallKeys)
{
    TTestTape tape;
    // The recall keys are the small letters only. The capitals have to stay ordinary keys.
    for (QChar key : {u'e', u'm', u's'})
        EXPECT_TRUE(tape->IsRecallKey(key)) << int(key.unicode());
    for (QChar key : {u'E', u'M', u'S', u'x', u'0', u'+'})
        EXPECT_FALSE(tape->IsRecallKey(key)) << int(key.unicode());
}

TEST(TapeCalculator, NewEntryTextAfterAKey)
{
    // Start is the caret position and Length the number of selected characters. The function works
    // on these values alone, so the text after a key can be worked out before the editor changes.
    struct TCase {
        QChar Key;
        int Start, Length;
        const char *Text;
        const char *Result;
    };
    // A typed character replaces the selection or is inserted at the caret: 5 at position 1 of
    // "12" gives "152". Character 8 is the backspace. With nothing selected it removes the
    // character before the caret and does nothing at position 0. With a selection it removes just
    // that, so "123" with two characters selected from position 1 leaves "1".
    const TCase cases[] = {
        {u'5', 0, 0, "", "5"},
        {u'5', 2, 0, "12", "125"},
        {u'5', 1, 0, "12", "152"},
        {u'5', 0, 2, "12", "5"},
        {u'X', 0, 1, "+12", "X12"},
        {QChar(8), 2, 0, "12", "1"},
        {QChar(8), 0, 0, "12", "12"},
        {QChar(8), 1, 2, "123", "1"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TTapeTyping::BuildNewEntryText(c.Key, c.Start, c.Length, QLatin1String(c.Text)),
                  QLatin1String(c.Result))
            << c.Text << " " << int(c.Key.unicode());
}

TEST(TapeCalculator, MakingTheFocusCellVisible)
{
    TTestTape tape;
    std::vector<TTapeLine> lines(60, TTapeLine(QStringLiteral(" "), QStringLiteral("1")));
    tape.Build(lines);
    TZor_ExtStringGrid &grid = tape.Grid;
    const int visible = grid.VisibleRowCount();
    // The tape has to be longer than the window, or there would be nothing to scroll.
    ASSERT_LT(visible, 50);
    {
        // Keeps the grid's select handler out while the focus moves, so the tape does not react to
        // the jump. The block ends before the scrolling is tested, and the handler is back by
        // then.
        TZor_DetachSelectCell detach(grid);
        grid.SetRow(40);
    }
    grid.SetTopRow(1);
    tape->Focus().MakeFocusCellVisible();
    // The view moves no further than needed. With 10 visible rows, for example, the top row would
    // be 40 - 10 + 1 = 31, showing rows 31 to 40.
    EXPECT_EQ(grid.TopRow(), 40 - visible + 1) << "the focus row comes into view at the bottom";
    grid.SetTopRow(41);
    tape->Focus().MakeFocusCellVisible();
    // Coming from below, the view stops one row higher than the focus, at 39 and not at 40, so the
    // line before the focus can be read as well.
    EXPECT_EQ(grid.TopRow(), 39) << "the row above the focus comes into view";
}

TEST(TapeCalculator, TheTapesOfADocument)
{
    TTestTape main;
    TTestTape memory;
    TTestTape side;
    main->SetTapeLetter(u't');
    main->SetTapeName(QStringLiteral("Tape"));
    memory->SetTapeLetter(u'm');
    memory->SetTapeName(QStringLiteral("Memory"));
    side->SetTapeLetter(u's');
    side->SetTapeName(QStringLiteral("Side Tape"));
    // The list only refers to the tapes. They belong to the fixtures above, so removing one from
    // the list must leave the tape itself usable.
    TCalcObjList list;
    list.Add(&*main);
    list.Add(&*memory);
    list.Add(&*side);

    EXPECT_EQ(list.FindByLetter(u'm'), &*memory);
    EXPECT_EQ(list.FindByLetter(u'T'), nullptr);
    EXPECT_EQ(list.FindByName(QStringLiteral("Side Tape")), &*side);
    EXPECT_EQ(list.FindByName(QStringLiteral("side tape")), nullptr) << "names compare exactly";

    // No tape has this name, and the call must then leave the list as it is.
    list.RemoveByName(QStringLiteral("Aux B"));
    EXPECT_EQ(list.Count(), 3);
    list.RemoveByName(QStringLiteral("Memory"));
    // Stops the test on a wrong count, because the items are read by index next. The remaining
    // tapes close the gap and keep their order.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), &*main);
    EXPECT_EQ(list.Items(1), &*side);
    EXPECT_EQ(memory->TapeName(), QStringLiteral("Memory")) << "the removed tape is not freed";
}

TEST(TapeCalculator, ThePickListCloseNotice)
{
    // Declared before the tape, and so destroyed after it. The tape removes its handler from the
    // observer in its destructor, which needs the observer to be alive.
    TPickListCloseObserver observer;
    QObject window;
    TFunctionPickListWindowStateInfo open;
    open.PickListForm = &window;
    open.Observer = &observer;
    // Its form pointer is left unset, and that is how the tape recognises that the window has
    // closed.
    TFunctionPickListWindowStateInfo closed;

    {
        TTestTape tape;
        tape->AttachPickList(open);
        EXPECT_EQ(tape->Typing().PickList(), &window);
        EXPECT_EQ(observer.Count(), 1);
        // A notice alone does not end the connection, since this state still carries a form. Only
        // the closed state below makes the tape drop its handler and both pointers, and it does so
        // while the notice is being delivered.
        observer.Notify(open);
        EXPECT_EQ(observer.Count(), 1) << "still open: the tape stays registered";
        observer.Notify(closed);
        EXPECT_EQ(observer.Count(), 0);
        EXPECT_EQ(tape->Typing().PickList(), nullptr);
        EXPECT_EQ(tape->Typing().PickListObserver(), nullptr);

        // Attached once more because the closed notice has just removed the handler. Without this
        // the destructor would have nothing to undo.
        tape->AttachPickList(open);
        EXPECT_EQ(observer.Count(), 1);
    }
    EXPECT_EQ(observer.Count(), 0) << "destroying the tape removes its handler";
    observer.Notify(closed); // nothing may reach the freed tape
}

TEST(TapeCalculator, TheGridSurvivesItsTape)
{
    auto metrics = std::make_shared<TFixedTextMetrics>();
    TZor_ExtStringGrid grid(metrics);
    {
        // The grid is made outside and passed in, so it outlives the calculator. The mediator may
        // be null.
        TCalculator calc(grid, nullptr);
        EXPECT_TRUE(static_cast<bool>(grid.OnKeyPress));
        EXPECT_TRUE(static_cast<bool>(grid.OnSelectCell));
    }
    // The handlers lead into the calculator, so its destructor has to empty them. One left behind
    // would call a destroyed object at the next key or selection.
    EXPECT_FALSE(static_cast<bool>(grid.OnKeyPress));
    EXPECT_FALSE(static_cast<bool>(grid.OnKeyDown));
    EXPECT_FALSE(static_cast<bool>(grid.OnSelectCell));
    EXPECT_FALSE(static_cast<bool>(grid.OnSetCellColor));
    EXPECT_EQ(grid.RowCount(), 2);
    // Sends a key through the grid once the tape is gone. There is nothing to compare: the call
    // just has to return without reaching the old calculator.
    QChar key = u'5';
    grid.KeyPress(key);
}

TEST_F(TapeCalculatorTest, CellQueriesAskTheSeriesOfTheRow)
{
    Tape.Build({
        {" ", "5"},                     // 1
        {"(", "+", "STYP=e"},           // 2
        {" ", "2", "STYP=e"},           // 3
        {")", "", "STYP=e"},            // 4
        {" ", "+"},                     // 5 external total line
        {"=", TapeRule},                // 6
        {"T", "7"},                     // 7
        {"Z", "0"},                     // 8
        {"[", "", "STYP=gro"},          // 9
        {"g", "7", "STYP=gro"},         // 10
        {"]", "", "STYP=gro"},          // 11
        {" ", ""},                      // 12
    });
    TCalculator &calc = *Tape;
    const int entries = calc.Layout().EntriesColumn();
    const int symbols = calc.Layout().SymbolsColumn();
    struct TCase {
        int Row;
        bool Cut, Edit, Paste, InsertLine;
    };
    // Entries can be changed in the standard series and in the embedded one. Row 5 takes its
    // number from the embedded series and row 7 from the calculation, so both are locked, but a
    // line can still be inserted there. The group total block in rows 9 and 10 refuses that as
    // well.
    const TCase cases[] = {
        {1, true, true, true, true},
        {3, true, true, true, true},
        {5, false, false, false, true},
        {7, false, false, false, true},
        {9, false, false, false, false},
        {10, false, false, false, false},
        {12, true, true, true, true},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(calc.CanCutEntryCell(c.Row, entries), c.Cut) << c.Row;
        EXPECT_EQ(calc.CanEditCell(c.Row, entries), c.Edit) << c.Row;
        EXPECT_EQ(calc.CanPasteEntryCell(c.Row, entries), c.Paste) << c.Row;
        EXPECT_EQ(calc.CanInsertLineAt(c.Row), c.InsertLine) << c.Row;
        // The symbols column is locked even in rows whose entry can be edited.
        EXPECT_FALSE(calc.CanCutEntryCell(c.Row, symbols)) << c.Row;
        EXPECT_FALSE(calc.CanEditCell(c.Row, symbols)) << c.Row;
    }
    ASSERT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    // The lock on row 10 covers its number only. A note on the same line can still be cut, edited
    // and pasted.
    EXPECT_TRUE(calc.CanCutEntryCell(10, calc.Layout().AnnotationsColumn()));
    EXPECT_TRUE(calc.CanEditCell(10, calc.Layout().AnnotationsColumn()));
    EXPECT_TRUE(calc.CanPasteEntryCell(10, calc.Layout().AnnotationsColumn()));
}
