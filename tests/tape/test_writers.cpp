// Standard series: the writers of total lines, zero totals and running
// totals, entries rewritten for new settings, and the checks of typed text.
#include "TapeDriver.h"

namespace {

// Each test builds a small tape, selects the series at a row and then calls the standard series
// directly, so one writer or check is seen without the handling of typed keys around it. Rows
// count from 1 and the expected texts are those of the tape's cells.
class WritersTest : public TTapeDriverTest {
protected:
    // The cast to a reference throws when the calculator's standard series is of another class, so
    // the test fails there and no call reaches the wrong object.
    TStandardSeries &Std() { return dynamic_cast<TStandardSeries &>(Standard()); }
    QString Entry(int row) { return Tape.Grid.Cells(Tape->Layout().EntriesColumn(), row); }
};

TEST_F(WritersTest, TotalLinesAreAppendedWithTheItemCount)
{
    Tape.Build({{" ", QStringLiteral("1")}, {" ", QStringLiteral("2")}, {" ", QStringLiteral("3")}, {" "}});
    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Tape->SelectCurrentSeries(4);
    Driver.FocusEntry(4);
    // The total is set by hand to agree with the entries: 1 + 2 + 3 = 6, with the same 6 as
    // seconds in the time text.
    Tape->Typing().SetRunningTotal(6.0L, QStringLiteral("00:00:06"));
    Std().AppendTotalLines(u'T');
    EXPECT_EQ(Tape->Rows().LineCount(), 5);
    EXPECT_EQ(Tape->Rows().GetLineCode(4), QStringLiteral("="));
    EXPECT_EQ(Entry(4), QString(10, u'='));
    EXPECT_EQ(Tape->Rows().GetLineCode(5), QStringLiteral("T(3)"));
    EXPECT_EQ(Entry(5), QStringLiteral("6.00"));
    EXPECT_EQ(Tape.Grid.Row(), 5);
}

TEST_F(WritersTest, AZeroTotalLineCarriesTheSeriesSettings)
{
    Tape.Build({{" ", QStringLiteral("5")}, {" "}});
    Tape->SelectCurrentSeries(2);
    Std().WriteZeroTotalLine(2, 2, u'D', QStringLiteral("DE"));
    EXPECT_EQ(Entry(2), QStringLiteral("0.00"));
    EXPECT_EQ(Tape->Rows().GetLineCode(2), QStringLiteral("Z"));
    // The settings go into row parameters as text, so the decimals come back as "2", while the
    // entry itself shows only 0.00.
    EXPECT_EQ(Tape->Rows().GetRowParam(RowParam::TotalType, 2), QStringLiteral("DE"));
    EXPECT_EQ(Tape->Rows().GetRowParam(RowParam::DecimalPlaces, 2), QStringLiteral("2"));
    EXPECT_EQ(Tape->Rows().GetRowParam(RowParam::TrigUnits, 2), QStringLiteral("D"));
}

TEST_F(WritersTest, TotalsAreFormattedByTotalType)
{
    struct TCase {
        long double value;
        int decimals;
        const char *type;
        const char *text;
    };
    // Times are held in seconds: 5400 is 1 h 30 min, and the 30 seconds more in 5430 show only
    // with T3. The two decimals pad the DE text to 1,234.50 but not the SC text, which stays
    // 1.5E3.
    const TCase cases[] = {
        {1234.5L, 2, "DE", "1,234.50"},
        {5400.0L, 2, "T2", "01:30"},
        {5430.0L, 2, "T3", "01:30:30"},
        {1500.0L, 2, "SC", "1.5E3"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Std().FormatTotal(c.value, QString(), c.decimals, QLatin1String(c.type)), QLatin1String(c.text)) << c.type;
}

TEST_F(WritersTest, EntriesFollowNewDecimalsAndTotalType)
{
    Tape.Build({{" ", QStringLiteral("1.5")}, {" "}});
    Tape->SelectCurrentSeries(1);
    Std().DecimalPlaces = 4;
    // An operator or sign in front is kept and a number without one gets a plus. Time text and
    // empty text have no decimals to fill and come back unchanged.
    EXPECT_EQ(Std().FormatEntryForDecimals(QStringLiteral("+1.5")), QStringLiteral("+1.5000"));
    EXPECT_EQ(Std().FormatEntryForDecimals(QStringLiteral("1.5")), QStringLiteral("+1.5000"));
    EXPECT_EQ(Std().FormatEntryForDecimals(QStringLiteral("X2")), QStringLiteral("X2.0000"));
    EXPECT_EQ(Std().FormatEntryForDecimals(QStringLiteral("1:30")), QStringLiteral("1:30"));
    EXPECT_EQ(Std().FormatEntryForDecimals(QString()), QString());
    Std().DecimalPlaces = 1;
    // 2.25 is exact in binary, so this is a true tie: it rounds away from zero to -2.3, where
    // rounding to even would give -2.2.
    EXPECT_EQ(Std().FormatEntryForDecimals(QStringLiteral("-2.25")), QStringLiteral("-2.3"));
    EXPECT_EQ(Std().FormatEntryForTotalType(QStringLiteral("12.5")), QStringLiteral("12.5"));
}

TEST_F(WritersTest, AutoIncreaseRaisesTheDecimalsToTheEntry)
{
    Tape.Build({{" ", QStringLiteral("1")}, {" "}});
    Tape.Calc->Settings().AutoIncreaseDecimalPlaces = true;
    Tape->SelectCurrentSeries(2);
    Std().DecimalPlaces = 2;
    // The entry has five decimals against a setting of 2, so the setting rises to 5 and the call
    // reports the change.
    EXPECT_TRUE(Std().IncreaseDecimalsForEntry(QStringLiteral("1.23456"), 2));
    EXPECT_EQ(Std().DecimalPlaces, 5);
    // One decimal fits within five. The setting is only ever raised here, so a shorter entry
    // reports no change.
    EXPECT_FALSE(Std().IncreaseDecimalsForEntry(QStringLiteral("1.5"), 2));
    // Ten digits before the point and six after it: the setting goes to 99, not to the six
    // decimals counted.
    EXPECT_TRUE(Std().IncreaseDecimalsForEntry(QStringLiteral("1234567890.123456"), 2));
    EXPECT_EQ(Std().DecimalPlaces, 99);

    Tape.Calc->Settings().AutoIncreaseDecimalPlaces = false;
    Std().DecimalPlaces = 2;
    EXPECT_FALSE(Std().IncreaseDecimalsForEntry(QStringLiteral("1.23456"), 2));
}

TEST_F(WritersTest, TheFirstEntrySetsTheTotalType)
{
    Tape.Build({{" "}});
    Tape->SelectCurrentSeries(1);
    struct TCase {
        const char *number;
        const char *function;
        const char *type;
    };
    const TCase cases[] = {
        {"1:30", "", "T2"}, {"1:30:15", "", "T3"}, {"1.5E3", "", "SC"}, {"12", "", "DE"}, {"4", "sqrt", "DE"},
    };
    for (const TCase &c : cases) {
        // A type that no case expects is put in first, so a result left by the case before cannot
        // pass for a new one.
        Std().TotalType = QStringLiteral("XX");
        Std().SetTotalTypeFromFirstEntry(QLatin1String(c.number), QLatin1String(c.function));
        EXPECT_EQ(Std().TotalType, QLatin1String(c.type)) << c.number;
    }
}

TEST_F(WritersTest, PartlyTypedEntries)
{
    Tape.Build({{" ", QStringLiteral("4")}, {" "}});
    Tape->SelectCurrentSeries(2);
    struct TCase {
        const char *text;
        bool ok;
    };
    // The text is judged as something still being typed: "sq" can grow into sqrt and "1E" can
    // still get its exponent, but nothing typed after "+-" or "sqrtx" makes them valid.
    const TCase cases[] = {
        {"X-", true},    {"+-", false},     {"+", true},        {"12.5", true},     {"1,234", true},
        {"1:3", true},   {"12 3/", true},   {"sqrt 4", true},   {"sqrtx", false},   {"sq", true},
        {"pi", true},    {"(1+2", true},    {"-(3)", true},     {"1E", true},       {"X5", true},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Std().CheckTypedText(QString::fromUtf8(c.text)), c.ok) << c.text;
    // Divide is a QString and so has no place in the table of plain literals. A sign may follow it
    // just as in "X-".
    EXPECT_TRUE(Std().CheckTypedText(Divide + QStringLiteral("-")));
}

TEST_F(WritersTest, KeysThatMayBeTyped)
{
    Tape.Build({{" "}});
    Tape->SelectCurrentSeries(1);
    for (const QChar c : QStringLiteral("+-*xX/rRpP^0123456789 ().:,eElc%s"))
        EXPECT_TRUE(Std().IsKeyAllowed(c)) << QString(c).toStdString();
    for (const QChar c : QStringLiteral("#@!?;&"))
        EXPECT_FALSE(Std().IsKeyAllowed(c)) << QString(c).toStdString();
    // "a" counts as an operator only with the option on; it may still begin
    // a name.
    EXPECT_EQ(Std().OperatorForKey(u'a'), QChar(u'a'));
    Tape.Calc->Settings().AKeyIsPlusKey = true;
    EXPECT_EQ(Std().OperatorForKey(u'a'), QChar(u'+'));
}

TEST_F(WritersTest, CodeLinePredicates)
{
    // By row: the first series has its subtotal at 3, the total is at 6 and the zero total at 7.
    Tape.Build({{" ", QStringLiteral("5")}, {"=", QString(10, u'=')}, {"S", QStringLiteral("5")},
                {" ", QStringLiteral("2")}, {"=", QString(10, u'=')}, {"T", QStringLiteral("7")},
                {"Z", QStringLiteral("0")}});
    Tape->SelectCurrentSeries(1);
    EXPECT_TRUE(Std().IsSubtotalCodeLine(3));
    EXPECT_TRUE(Std().IsTotalCodeLine(6));
    EXPECT_TRUE(Std().IsZeroTotalCodeLine(7));
    EXPECT_FALSE(Std().IsTotalCodeLine(3));
    // A row past the last line answers false, so callers need no range check first.
    EXPECT_FALSE(Std().IsTotalCodeLine(99));
    EXPECT_TRUE(Std().HasOperatorOrSign(QStringLiteral("-5")));
    EXPECT_FALSE(Std().HasOperatorOrSign(QStringLiteral("5")));
    EXPECT_TRUE(Std().HasLongerFunctionName(QStringLiteral("sq")));
    EXPECT_FALSE(Std().HasLongerFunctionName(QStringLiteral("sqrt")));
}

} // namespace
