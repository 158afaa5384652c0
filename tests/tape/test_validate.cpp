// Checks of completed entries and of the operations they apply.
#include "SeriesFixture.h"

#include "qvCalObj_series.h"
#include "HalfFunction.h"

namespace {

// Feeds entry texts, single operations and whole tapes to the series' validators and compares the
// verdicts and exact messages. Tests that depend on position build a tape first, then pass a row
// number, because the same text can be valid on one row and refused on another. CheckOperation
// also needs the running total and hands back a prefix, a detail and a suffix, which
// OperationDetail unpacks. Mind the return values: the entry validators return true for a valid
// entry, while CheckOperation returns true for a refused operation.
class ValidateTest : public TSeriesTapeTest {
protected:
    ValidateTest() { AddHalfFunction(Master, Typed); }

    // The cast is unchecked, so Standard() must really return a TStandardSeries; any other type
    // would be undefined behaviour.
    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // The detail of CheckOperation on a row ("" when not refused).
    QString OperationDetail(const QString &text, int row, long double runningTotal, bool trial = false,
                            int decimals = 2, QString *prefix = nullptr, QString *suffix = nullptr)
    {
        // CheckOperation fills these as suffix, prefix, detail, while this helper takes its
        // pointers as prefix, then suffix.
        QString s, p, d;
        const bool refused =
            Series().CheckOperation(text, row, s, p, d, trial, decimals, true, QStringLiteral("DE"), runningTotal);
        // The flag and the detail must agree, which lets the tests compare the returned string
        // alone. A mismatch is reported without ending the helper.
        EXPECT_EQ(refused, !d.isEmpty()) << text.toStdString();
        if (prefix)
            *prefix = p;
        if (suffix)
            *suffix = s;
        return d;
    }
};

const QString Invalid = QStringLiteral(
    "The entry with the focus highlight does not contain a valid number.  The largest possible number is \"1.1E4932\".");
// Both forms equal the limit: 35,791,394 minutes give 2,147,483,640 seconds, plus 7; 596,523 hours
// and 14 minutes give the same 2,147,483,640, plus 7.
const QString TimeCapacity = QStringLiteral(
    "The time value entered exceeds the calculator's capacity of 2,147,483,647 seconds, which is 00:35791394:07 or "
    "596523:14:07 in hours:minutes:seconds.");

TEST_F(ValidateTest, CompletedEntryMessages)
{
    struct Case {
        QString Text;
        bool Valid;
        QString Message;
    };
    // Accepted entries come first, with an empty message. One sign may follow an operator, as in
    // "X-3", but two signs in a row are refused. "999999:00:00" is 3,599,996,400 seconds, well
    // above the time limit.
    const std::vector<Case> cases = {
        {"5", true, ""},
        {"+5", true, ""},
        {"-1,234.5", true, ""},
        {"X-3", true, ""},
        {Divide + "2", true, ""},
        {"1:30", true, ""},
        {"3 1/2", true, ""},
        {"", false, "Entry is empty."},
        {"-+5", false, "Extra sign character in entry."},
        {"1.2.3", false, Invalid},
        {"1E-5000", false,
         "The entered number is smaller than the calculator's minimum absolute value of 3.4E-4932"},
        {"999999:00:00", false, TimeCapacity},
        {"zork 5", false, "\"zork\" is not a valid function name or abbreviation."},
        {"X half", false,
         "Function \"half\" creates total lines and cannot be preceded by an operator that also creates total lines."},
    };
    for (const Case &c : cases) {
        // Fresh for each case, so a message left by a refused entry cannot leak into the next
        // comparison.
        QString msg;
        int pos = -1;
        EXPECT_EQ(Series().ValidateEntry(c.Text, true, msg, pos), c.Valid) << c.Text.toStdString();
        EXPECT_EQ(msg.toStdString(), c.Message.toStdString()) << c.Text.toStdString();
    }
}

TEST_F(ValidateTest, InvalidNumberMessageUsesTheLocaleSeparator)
{
    // Must be a named object: it lives to the end of the test, whereas an unnamed temporary would
    // be destroyed before ValidateEntry runs.
    LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    QString msg;
    int pos = 0;
    EXPECT_FALSE(Series().ValidateEntry(QStringLiteral("1x2"), true, msg, pos));
    EXPECT_TRUE(msg.endsWith(QStringLiteral("\"1,1E4932\"."))) << msg.toStdString();
}

TEST_F(ValidateTest, FirstEntryRules)
{
    // The first line built is row 1. The calls below judge the text they pass as if it stood on
    // the given row, not the text built there.
    Tape.Build({{" ", "5"}, {" ", "X3"}, {" ", ""}});
    QString msg;
    int pos = 0;
    EXPECT_FALSE(Series().ValidateEntryAtRow(QStringLiteral("X5"), 1, msg, pos));
    EXPECT_EQ(msg, QStringLiteral("Operator \"X\" is not valid in the first entry of a calculation series."));
    EXPECT_TRUE(Series().ValidateEntryAtRow(QStringLiteral("X5"), 2, msg, pos)) << msg.toStdString();
    // Without an argument "half" works on the total so far, which the first row lacks. "half 8"
    // brings its own argument and passes there.
    EXPECT_FALSE(Series().ValidateEntryAtRow(QStringLiteral("half"), 1, msg, pos));
    EXPECT_EQ(msg.toStdString(), "Function \"half\" without 1 argument(s) after it is not valid in the first line of a "
                                 "calculation series.");
    EXPECT_TRUE(Series().ValidateEntryAtRow(QStringLiteral("half"), 2, msg, pos)) << msg.toStdString();
    EXPECT_TRUE(Series().ValidateEntryAtRow(QStringLiteral("half 8"), 1, msg, pos)) << msg.toStdString();
}

TEST_F(ValidateTest, OperationChecks)
{
    Tape.Build({{" ", "5"}, {" ", "3"}, {" ", ""}});
    QString prefix, suffix;
    EXPECT_EQ(OperationDetail("X5", 1, 0, false, 2, &prefix, &suffix),
              "Operator \"X\" is not valid in the first entry of a calculation series.");
    EXPECT_EQ(prefix, "Attempting invalid multiplication operation at line ");
    EXPECT_EQ(suffix, ".  Multiplication operation not performed. ");
    EXPECT_EQ(OperationDetail(Divide + "0", 2, 5, false, 2, &prefix, &suffix), "Cannot divide by zero.");
    EXPECT_EQ(prefix, "Attempting invalid division operation at line ");
    EXPECT_EQ(suffix, ".  Division operation not performed. ");
    // With 2 decimals 0.004 rounds to 0.00, so the divisor counts as zero, but with its own
    // message.
    EXPECT_EQ(OperationDetail(Divide + "0.004", 2, 5), "Entry value rounded to zero.  Cannot divide by zero.");
    EXPECT_EQ(OperationDetail(Divide + "4", 1, 0),
              "Operator \"" + Divide + "\" is not valid in the first entry of a calculation series.");
    EXPECT_EQ(OperationDetail(Divide + "4", 2, 5), "");

    // The growing decimals take a small divisor while typing.
    Tape.Calc->Settings().AutoIncreaseDecimalPlaces = true;
    // Accepted only with the setting and the trial flag together; the next check keeps the
    // setting, drops the flag and is refused.
    EXPECT_EQ(OperationDetail(Divide + "0.004", 2, 5, true), "");
    EXPECT_EQ(OperationDetail(Divide + "0.004", 2, 5, false), "Entry value rounded to zero.  Cannot divide by zero.");
    Tape.Calc->Settings().AutoIncreaseDecimalPlaces = false;

    // The exponent decides: -4 to the power 0.5 has no real result, while -4 squared is 16 and
    // passes below.
    EXPECT_EQ(OperationDetail("P0.5", 2, -4, false, 2, &prefix, &suffix),
              "Cannot raise a negative total to a non-integer power.  The calculation series total is negative at "
              "the point of the power operation.");
    EXPECT_EQ(prefix, "Attempting invalid power operation at line ");
    EXPECT_EQ(OperationDetail("P2", 2, -4), "");
    // Zero to the power -1 would mean dividing 1 by zero.
    EXPECT_EQ(OperationDetail("P-1", 2, 0),
              "Cannot raise a zero total to the zero power or to a negative power.  The calculation series' total is "
              "zero at the point of the power operation.");
    // On row 1 the zero root is what gets reported, not a first-entry message as for "X5".
    EXPECT_EQ(OperationDetail("R0", 1, 0, false, 2, &prefix, &suffix), "Cannot calculate the zero root of a number.");
    EXPECT_EQ(prefix, "Attempting invalid root operation at line ");
    EXPECT_EQ(OperationDetail("R2", 2, -9), "Cannot calculate the root of a negative number.");
    EXPECT_EQ(OperationDetail("R2", 2, 9), "");
    // 1E4000 times 1E4000 is 1E8000, beyond the 1.1E4932 limit. The literal needs a long double
    // wider than 64 bits. The prefix here names no particular operation.
    EXPECT_EQ(OperationDetail("X1E4000", 2, 1E4000L, false, 2, &prefix, &suffix),
              "Performing this operation would produce a total that exceeds the calculator's capacity.");
    EXPECT_EQ(prefix, "Operation at line ");
    EXPECT_EQ(suffix, " not performed.  ");
}

TEST_F(ValidateTest, TimeTotalCapacity)
{
    Tape.Build({{" ", "596000:00:00"}, {" ", ""}});
    // CheckOperation is called directly because OperationDetail always passes the "DE" format, and
    // this test needs "T3".
    QString s, p, d;
    // 596000 + 600 hours leave the 2,147,483,647 second range.
    EXPECT_TRUE(Series().CheckOperation(QStringLiteral("+600:00:00"), 2, s, p, d, false, 2, true,
                                        QStringLiteral("T3"), 596000.0L * 3600.0L));
    EXPECT_EQ(d, QStringLiteral("Performing this operation would produce a total too big for a time value."));
    EXPECT_EQ(p, QStringLiteral("Operation at line "));
    EXPECT_FALSE(Series().CheckOperation(QStringLiteral("+1:00:00"), 2, s, p, d, false, 2, true,
                                         QStringLiteral("T3"), 596000.0L * 3600.0L));
}

TEST_F(ValidateTest, EntryValues)
{
    struct Case {
        QString Text;
        int Decimals;
        long double Value;
    };
    // Unusable text yields 0, the same as an empty entry, so the value alone does not show that an
    // entry is invalid.
    const std::vector<Case> cases = {
        {"", 2, 0.0L},
        {"5.678", 2, 5.678L},       // numbers are not rounded
        {"-1,234.5", 2, -1234.5L},
        {"1:30", 2, 1.5L},          // times in hours
        {"3 1/2", 2, 3.5L},
        {"half", 2, 0.0L},          // an argument is missing
        {"half 3", 2, 1.5L},
        {"zork", 2, 0.0L},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Series().EntryValue(c.Text, c.Decimals, true, QStringLiteral("DE"), QStringLiteral("up")), c.Value)
            << c.Text.toStdString();
}

TEST_F(ValidateTest, WholeSeriesValidity)
{
    struct Case {
        const char *Name;
        std::vector<TTapeLine> Lines;
        int Row;
        bool Valid;
    };
    // A product or total-taking function passes as the second entry or right after a subtotal;
    // after 5 and +3 it needs a subtotal first. An embedded series is judged by its own entries: 4
    // X2 is fine as its second entry, though it stands on row 4.
    const std::vector<Case> cases = {
        {"a product after its subtotal", {{" ", "5"}, {"=", TapeRule}, {"S", "5"}, {" ", "X3"}, {" ", ""}}, 1, true},
        {"a product as the second entry", {{" ", "5"}, {" ", "X3"}, {"=", TapeRule}, {"T", "15"}, {" ", ""}}, 1, true},
        {"a function taking the total as the second entry", {{" ", "5"}, {" ", "half"}, {" ", ""}}, 1, true},
        {"a later product without its subtotal", {{" ", "5"}, {" ", "+3"}, {" ", "X2"}, {" ", ""}}, 1, false},
        {"a later function taking the total without its subtotal", {{" ", "5"}, {" ", "+3"}, {" ", "half"}, {" ", ""}},
         2, false},
        {"an embedded series' second entry a product",
         {{" ", "5"}, {"(", "+", "STYP=e"}, {" ", "4", "STYP=e"}, {" ", "X2", "STYP=e"}, {"=", TapeRule, "STYP=e"},
          {"T", "8", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+8"}, {"=", TapeRule}, {"T", "13"}, {" ", ""}},
         4, true},
        {"an embedded series' later product without its subtotal",
         {{" ", "5"}, {"(", "+", "STYP=e"}, {" ", "4", "STYP=e"}, {" ", "+1", "STYP=e"}, {" ", "X2", "STYP=e"},
          {"=", TapeRule, "STYP=e"}, {"T", "10", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+10"}, {"=", TapeRule},
          {"T", "15"}, {" ", ""}},
         5, false},
        {"an entry that is no number", {{" ", "5"}, {" ", "1.2.3"}, {" ", ""}}, 1, false},
        {"a group total block", {{"[", "", "STYP=gro"}, {"g", "5", "STYP=gro"}, {"]", "", "STYP=gro"}}, 2, false},
    };
    for (const Case &c : cases) {
        Tape.Build(c.Lines);
        // The row only picks the series: the later-product case passes row 1 and is still refused
        // for its X2 on row 3.
        EXPECT_EQ(Series().AreAllEntriesValid(c.Row), c.Valid) << c.Name;
    }
}

} // namespace
