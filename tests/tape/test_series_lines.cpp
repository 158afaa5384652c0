// The line and entry tests of the series rules: entry texts taken apart,
// line tests on hand-built tapes, the permission tests, the lines bound to
// their neighbours and the total line of a line followed by a total
// indicator.
#include "SeriesFixture.h"

#include <set>

namespace {

// A standard series that accepts every entry without "round" and notes the
// angle units it was asked with.
class TValidatingSeries : public TStandardSeries {
public:
    using TStandardSeries::TStandardSeries;
    // Starts as true so that a later false can only come from a ValidateEntry call that was asked
    // with radians. Each call overwrites it, so read it straight after the call under test.
    bool LastDegrees = true;
    // The answer depends only on whether the text contains "round", and the comparison is
    // case-sensitive, so "Round 2" would pass. Both output arguments are reset before the test, so
    // a refused entry also comes back with an empty message and error position 0.
    bool ValidateEntry(const QString &text, bool trigDegrees, QString &msg, int &errorPos) override
    {
        LastDegrees = trigDegrees;
        msg.clear();
        errorPos = 0;
        return !text.contains(QLatin1String("round"));
    }
};

class SeriesLinesTest : public TSeriesTapeTest {
protected:
    // Puts the validating series in slot 0 of the calculator and returns it by its own type, so
    // that a test can read LastDegrees as well as call the series methods. The calculator receives
    // the ownership, so the reference must not be used after that slot is replaced again.
    TValidatingSeries &UseValidatingSeries()
    {
        auto series = std::make_unique<TValidatingSeries>(Tape.Calc.get(), &Typed);
        // The reference has to be taken before the move below, because the unique_ptr is empty
        // afterwards. The object itself stays at the same address when its ownership changes
        // hands.
        TValidatingSeries &raw = *series;
        Tape.Calc->ReplaceSeriesObject(0, std::move(series));
        return raw;
    }

    // Table columns with these ids hold data.
    void TableColumnsWithData(std::set<QString> ids)
    {
        // The mediator question asks whether a column is empty, so the answer is the negation of
        // membership: an id outside the set counts as an empty column. The set is moved into the
        // lambda because the handler outlives this call.
        Tape.Mediator.AddTyped<TMedString, TMedBoolean>(
            QStringLiteral("TableMgr_IsTableColumnEmpty"),
            [ids = std::move(ids)](const TMedString *in, TMedBoolean *out) { out->Value = !ids.contains(in->Value); });
    }
};

// Repeats one digit sixteen times, so Id('1') gives "1111111111111111". The tests use the result
// both as a link id and as a table column id; two different digits can never give the same id.
QString Id(char digit)
{
    return QString(16, QLatin1Char(digit));
}

// Entries that lean on their neighbours: a multiplicative line, a line
// after a subtotal, a function still lacking its argument and a
// statistics group.
void BuildLineTape(TTestTape &tape)
{
    // Rows count from 1 in the order of this list, and the tests address them by these numbers.
    // Adding or removing a line shifts every later row and with it the expectation tables of the
    // tests that build this tape.
    tape.Build({
        {" ", "5"},                         // 1 first entry
        {" ", "X3"},                        // 2 multiplicative
        {" ", "+2"},                        // 3
        {"=", TapeRule},                    // 4
        {"S", "17"},                        // 5 subtotal
        {" ", "Xsqrt"},                     // 6 lacks its argument
        {" ", "4"},                         // 7
        {"<", "", "STYP=lgst"},             // 8
        {" ", "mean", "STYP=lgst"},         // 9
        {">", "", "STYP=lgst"},             // 10
        {"=", TapeRule},                    // 11
        {"T", "21"},                        // 12
        {"Z", "0"},                         // 13
        {" ", "2"},                         // 14
        {" ", ""},                          // 15
    });
}

} // namespace

// --- Entry texts ------------------------------------------------------------------------------

TEST_F(SeriesLinesTest, OperatorOnlyTexts)
{
    // One text is put to both kinds of series: Standard is the answer expected from the standard
    // series, Total the one expected from the group series.
    struct TCase {
        const char16_t *Text;
        bool Standard, Total;
    };
    // An operator-only text is one operator, optionally followed by a minus: "X-" qualifies, while
    // "X+", "XX" and the reversed "-X" do not. Blanks around the operator are ignored, as " X "
    // shows. The total series know only plus and minus, so the multiplicative operators are
    // ordinary text to them. Empty text is no operator.
    const TCase cases[] = {
        {u"+", true, true},     {u"-", true, true},     {u"X", true, false},   {u"\u00F7", true, false},
        {u"P", true, false},    {u"R", true, false},    {u" X ", true, false}, {u"X-", true, false},
        {u"\u00F7-", true, false}, {u"R-", true, false}, {u"-X", false, false}, {u"+-", false, false},
        {u"X+", false, false},  {u"XX", false, false},  {u"5", false, false},  {u"", false, false},
        {u"X-5", false, false},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(Standard().IsOperatorOnlyText(text), c.Standard) << text.toStdString();
        EXPECT_EQ(Group().IsOperatorOnlyText(text), c.Total) << text.toStdString();
    }
}

TEST_F(SeriesLinesTest, EntriesBeginningWithAMultiplicativeOperator)
{
    struct TCase {
        const char16_t *Text;
        bool Standard;
    };
    // Only the very first character counts and blanks are not skipped, so " X5" fails here
    // although " X " passes as an operator-only text. A sign before the operator also hides it, as
    // in "-X5". The letter R is ambiguous: "Rsqrt 4" is the operator followed by a name, but
    // "Round 2" is a function name as a whole.
    const TCase cases[] = {
        {u"X5", true},       {u"\u00F75", true}, {u"P2", true},      {u"R3", true},
        {u"X-5", true},      {u"X", true},       {u"Rsqrt 4", true}, // R and then a name
        {u"Round 2", false}, // the R begins a function name
        {u"round 2", false}, {u" X5", false},    {u"-X5", false},    {u"+5", false},
        {u"5", false},       {u"", false},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(Standard().EntryStartsWithMultiplicativeOperator(text), c.Standard) << text.toStdString();
        // The group series has no multiplicative operators, so the answer is false for every text
        // of the table, even for a bare "X".
        EXPECT_FALSE(Group().EntryStartsWithMultiplicativeOperator(text)) << text.toStdString();
    }
}

TEST_F(SeriesLinesTest, FunctionsNamedInAnEntry)
{
    struct TCase {
        const char *Text;
        const char *Name;      // EntryFunctionName, "" when false
        bool WithNumber;       // EntryHasFunctionAndNumber
        bool LacksArgument;    // EntryHasFunctionWithoutArgument
        bool CompleteLink;     // HasCompleteLinkFunction
        bool NonLink;          // HasNonLinkFunction
        bool LineGroup;        // EntryHasLineGroupFunction
    };
    // The number and argument columns are independent: "hyp" needs two arguments, so "hyp 3" has a
    // number and still lacks an argument, and only "hyp 3 4" is complete. "sqrt" is complete with
    // one, and "pi" needs none, so it lacks nothing. "round", "pi" and "asfrac" are non-link
    // functions whether or not arguments follow. The unknown "abc" yields a name and a number, but
    // none of the answers that need the function list.
    const TCase cases[] = {
        {"sqrt 4", "sqrt", true, false, true, false, false},
        {"sqrt", "sqrt", false, true, false, false, false},
        {"X sqrt 4", "sqrt", true, false, true, false, false},
        {"-sqrt 4", "sqrt", true, false, true, false, false},
        {"hyp 3", "hyp", true, true, false, false, false},
        {"hyp 3 4", "hyp", true, false, true, false, false},
        {"round 2", "round", true, false, false, true, false},
        {"round", "round", false, true, false, true, false},
        {"pi", "pi", false, false, false, true, false},
        {"asfrac", "asfrac", false, false, false, true, true},
        {"abc 5", "abc", true, false, false, false, false}, // a name the list does not know
        {"e", "", false, false, false, false, false},        // an exponent letter
        {"E", "", false, false, false, false, false},
        {"ex", "ex", false, false, false, false, false},
        {"2.5e3", "", false, false, false, false, false},
        {"5", "", false, false, false, false, false},
        {"", "", false, false, false, false, false},
    };
    for (const TCase &c : cases) {
        const QString text = QLatin1String(c.Text);
        SCOPED_TRACE(c.Text);
        // The stale value shows that EntryFunctionName also writes its output when it finds
        // nothing: for "5" the name must come back empty and not as left by the caller.
        QString name = QStringLiteral("stale");
        // The expected result is derived from the expected name: a non-empty name means that a
        // function name was found, an empty one that the call returns false.
        EXPECT_EQ(Standard().EntryFunctionName(text, name), *c.Name != 0);
        EXPECT_EQ(name, QLatin1String(c.Name));
        EXPECT_EQ(Standard().EntryHasFunctionAndNumber(text), c.WithNumber);
        EXPECT_EQ(Standard().EntryHasFunctionWithoutArgument(text), c.LacksArgument);
        EXPECT_EQ(Standard().HasCompleteLinkFunction(text), c.CompleteLink);
        EXPECT_EQ(Standard().HasNonLinkFunction(text), c.NonLink);
        EXPECT_EQ(Standard().EntryHasLineGroupFunction(text), c.LineGroup);
        // The total series know no function names.
        EXPECT_FALSE(Group().EntryHasFunctionWithoutArgument(text));
        EXPECT_FALSE(Group().HasNonLinkFunction(text));
    }
}

TEST_F(SeriesLinesTest, FunctionNamesInTheList)
{
    TSeriesBase &s = Standard();
    // Prefixes and whole names both match, without regard to case. One letter too many, as in
    // "sqrtx", fails, and so does the empty string, although it is formally a prefix of every
    // name.
    EXPECT_TRUE(s.IsFunctionNameOrPrefix(QStringLiteral("sq")));
    EXPECT_TRUE(s.IsFunctionNameOrPrefix(QStringLiteral("SQRT")));
    EXPECT_FALSE(s.IsFunctionNameOrPrefix(QStringLiteral("sqrtx")));
    EXPECT_FALSE(s.IsFunctionNameOrPrefix(QString()));
    // Here the whole name is required, so the prefix "sq" that passed above is refused; case is
    // still ignored.
    EXPECT_TRUE(s.ContainsFunctionName(QStringLiteral("Sqrt")));
    EXPECT_FALSE(s.ContainsFunctionName(QStringLiteral("sq")));
    TFunctionBase *function = nullptr;
    EXPECT_TRUE(s.FindFunction(QStringLiteral("HYP"), function));
    // An ASSERT and not an EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->FunctionName, QStringLiteral("hyp"));
    // The pointer still holds the "hyp" entry from the search above, so the null check that
    // follows shows that a failed search clears it and leaves no old function behind.
    EXPECT_FALSE(s.FindFunction(QStringLiteral("zz"), function));
    EXPECT_EQ(function, nullptr);
    EXPECT_FALSE(Group().IsFunctionNameOrPrefix(QStringLiteral("sq")));
    EXPECT_FALSE(Group().ContainsFunctionName(QStringLiteral("sqrt")));
    EXPECT_FALSE(Group().FindFunction(QStringLiteral("sqrt"), function));
}

TEST_F(SeriesLinesTest, ParenthesisedNumbers)
{
    // An operator, a sign or a function name may stand before the opening parenthesis. A number
    // may not, which is why "2(3)" is among the refused texts below.
    for (const char *text : {"(2+3)", "X(2+3)", "-(2)", "sqrt (4)"})
        EXPECT_TRUE(Standard().IsParenthesisedNumber(QLatin1String(text))) << text;
    for (const char *text : {"5", "2(3)", "", "sqrt 4"})
        EXPECT_FALSE(Standard().IsParenthesisedNumber(QLatin1String(text))) << text;
}

TEST_F(SeriesLinesTest, EntryTextWithoutItsOperator)
{
    struct TCase {
        const char16_t *Text;
        const char16_t *Standard, *Total;
    };
    // Plus and minus stay, since they are the sign of the number; only a multiplicative operator
    // is taken off, and a sign behind it survives, so "X-5" becomes "-5". An operator followed by
    // a letter is left alone, so "Xsqrt 4" comes back whole. For the total series no text changes.
    const TCase cases[] = {
        {u"", u"", u""},
        {u"+5", u"+5", u"+5"},
        {u"-5", u"-5", u"-5"},
        {u"5", u"5", u"5"},
        {u"X", u"", u"X"},
        {u"X5", u"5", u"X5"},
        {u"X-5", u"-5", u"X-5"},
        {u"\u00F7(2)", u"(2)", u"\u00F7(2)"},
        {u"Round 2", u"Round 2", u"Round 2"}, // a letter follows: part of a name
        {u"Xsqrt 4", u"Xsqrt 4", u"Xsqrt 4"},
        {u"P", u"", u"P"},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(Standard().EntryTextWithoutOperator(text), QString::fromUtf16(c.Standard)) << text.toStdString();
        EXPECT_EQ(Group().EntryTextWithoutOperator(text), QString::fromUtf16(c.Total)) << text.toStdString();
    }
}

TEST_F(SeriesLinesTest, SplittingAnEntry)
{
    struct TCase {
        const char16_t *Text;
        QChar Op, Sign;
        const char16_t *Rest;
    };
    // At most one operator and then at most one sign are split off, and what remains is passed on
    // unread: "--5" gives the sign '-' and the rest "-5". A leading plus or minus is reported as
    // the sign, never as the operator. A part that is absent comes back as a null QChar.
    const TCase cases[] = {
        {u"+5", QChar(), u'+', u"5"},
        {u"-5", QChar(), u'-', u"5"},
        {u"X-5", u'X', u'-', u"5"},
        {u"X+5", u'X', u'+', u"5"},
        {u"X5", u'X', QChar(), u"5"},
        {u"5", QChar(), QChar(), u"5"},
        {u"-", QChar(), u'-', u""},
        {u"\u00F7", QChar(0xF7), QChar(), u""},
        {u"--5", QChar(), u'-', u"-5"},
        {u"", QChar(), QChar(), u""},
        {u"sqrt 4", QChar(), QChar(), u"sqrt 4"},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        // The question marks stand for values no case expects, so a part that SplitEntry failed to
        // write would show up as a mismatch, even where null is expected.
        QChar op = u'?';
        QChar sign = u'?';
        QString rest = QStringLiteral("?");
        Standard().SplitEntry(text, op, sign, rest);
        EXPECT_EQ(op, c.Op) << text.toStdString();
        EXPECT_EQ(sign, c.Sign) << text.toStdString();
        EXPECT_EQ(rest, QString::fromUtf16(c.Rest)) << text.toStdString();
    }
    // "X" is no operator of a total series.
    QChar op;
    QChar sign;
    QString rest;
    Group().SplitEntry(QStringLiteral("X5"), op, sign, rest);
    EXPECT_TRUE(op.isNull());
    EXPECT_TRUE(sign.isNull());
    EXPECT_EQ(rest, QStringLiteral("X5"));
    // Plus and minus are still split off in a total series, and reported as the sign just as in
    // the standard series.
    Group().SplitEntry(QStringLiteral("-5"), op, sign, rest);
    EXPECT_EQ(sign, QLatin1Char('-'));
    EXPECT_EQ(rest, QStringLiteral("5"));
}

TEST_F(SeriesLinesTest, CombiningSigns)
{
    // The signs combine as in a multiplication: two equal signs give plus, two different ones
    // minus. A null sign counts as plus, and the result is always a real sign, so two nulls give
    // '+' and not null.
    EXPECT_EQ(TSeriesBase::CombineSigns(u'-', u'+'), QLatin1Char('-'));
    EXPECT_EQ(TSeriesBase::CombineSigns(u'+', u'-'), QLatin1Char('-'));
    EXPECT_EQ(TSeriesBase::CombineSigns(u'-', u'-'), QLatin1Char('+'));
    EXPECT_EQ(TSeriesBase::CombineSigns(u'+', u'+'), QLatin1Char('+'));
    EXPECT_EQ(TSeriesBase::CombineSigns(QChar(), u'-'), QLatin1Char('-'));
    EXPECT_EQ(TSeriesBase::CombineSigns(QChar(), QChar()), QLatin1Char('+'));
}

TEST_F(SeriesLinesTest, FunctionCallTexts)
{
    struct TCase {
        const char *Text;
        const char *Call;
    };
    // The operator and the sign are both dropped, so "X-5" gives "5", and repeated blanks shrink
    // to one, so "X sqrt  4" gives "sqrt 4". A text without a function name passes through as its
    // bare number.
    const TCase cases[] = {
        {"sqrt 4", "sqrt 4"}, {"X sqrt  4", "sqrt 4"}, {"hyp 3 4", "hyp 3 4"}, {"pi", "pi"},
        {"abc 5", "abc 5"},   {"X-5", "5"},            {"5", "5"},             {"", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Standard().FunctionCallText(QLatin1String(c.Text)), QLatin1String(c.Call)) << c.Text;

    Tape.Build({
        {" ", "sqrt 9"},   // 1
        {" ", "X3"},       // 2
        {"=", TapeRule},   // 3
        {"S", "9"},        // 4
        {" ", "Xhyp 3"},   // 5 after the subtotal: the entry it closes
        {" ", "+4"},       // 6
        {"(", "+", "STYP=e"},      // 7
        {" ", "2", "STYP=e"},      // 8
        {" ", "Xround", "STYP=e"}, // 9
        {")", "", "STYP=e"},       // 10
        {" ", "+"},                // 11
    });
    // Row 5 looks back over the subtotal and its indicator to row 2, "X3", and gets "3". The text
    // is "1" where no earlier entry exists: for row 1, for row 8 as the first line inside its
    // embedded series, which does not look out to row 6, and for the invalid row -1.
    const std::pair<int, const char *> previous[] = {
        {1, "1"}, {2, "sqrt 9"}, {5, "3"}, {6, "hyp 3"}, {8, "1"}, {9, "2"}, {-1, "1"},
    };
    for (const auto &[row, text] : previous)
        EXPECT_EQ(Standard().PreviousCallText(row), QLatin1String(text)) << row;

    QString number;
    QString name;
    // "Xhyp 3" is taken apart into number and name, with the operator dropped. The same two
    // strings are passed again for row 6, so the empty name expected there shows that the earlier
    // "hyp" is cleared.
    Standard().GetEntryNumberAndFunction(5, number, name);
    EXPECT_EQ(number, QStringLiteral("3"));
    EXPECT_EQ(name, QStringLiteral("hyp"));
    Standard().GetEntryNumberAndFunction(6, number, name);
    EXPECT_EQ(number, QStringLiteral("4"));
    EXPECT_EQ(name, QString());
}

// --- Line tests -------------------------------------------------------------------------------

TEST_F(SeriesLinesTest, LineTestsOfTheStandardSeries)
{
    // The expectations below are tied to the row numbers in the comments of BuildLineTape.
    BuildLineTape(Tape);
    TSeriesBase &s = Standard();
    struct TCase {
        int Row;
        bool Entry, Total, PreviousTotal, NextDependent, AfterIndicatorDependent, BoundToFixedPrevious,
            PreviousNonTotal, LastBeforeIndicator, Multiplicative, LacksArguments, HasFunction;
    };
    // Row 1 has a dependent next line because row 2 is "X3"; row 5 because row 6 is "Xsqrt". Rows
    // 3 and 7 are bound to a fixed previous entry: the one follows a multiplicative line, the
    // other a line that lacks its argument. Row 3 is also the line before the indicator whose
    // total is followed by the dependent row 6. Row 9 has a function, "mean", without being an
    // entry line. An invalid row answers false throughout.
    const TCase cases[] = {
        // row  entry  total  prvTot nextDep aftInd fixPrv prvNonT lastBI mult   lacks  func
        {1, true, false, false, true, false, false, false, true, false, false, false},
        {2, true, false, false, false, false, false, true, true, true, false, false},
        {3, true, false, false, false, true, true, true, false, false, false, false},
        {4, false, false, false, false, false, false, true, true, false, false, false},
        {5, false, true, false, true, false, false, true, true, false, false, false},
        {6, true, false, true, false, false, false, false, true, true, true, true},
        {7, true, false, false, false, false, true, true, false, false, false, false},
        {9, false, false, false, false, false, false, true, false, false, false, true},
        {12, false, true, false, false, false, false, true, true, false, false, false},
        {13, false, false, true, false, false, false, false, true, false, false, false},
        {14, true, false, false, false, false, false, false, true, false, false, false},
        {15, true, false, false, false, false, false, true, true, false, false, false},
        {-1, false, false, false, false, false, false, false, false, false, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(s.LineTests().IsEntryLine(c.Row), c.Entry);
        EXPECT_EQ(s.LineTests().IsTotalLine(c.Row), c.Total);
        EXPECT_EQ(s.LineTests().IsPreviousEntryTotal(c.Row), c.PreviousTotal);
        EXPECT_EQ(s.LineTests().IsNextLineDependent(c.Row), c.NextDependent);
        EXPECT_EQ(s.LineTests().IsLineAfterIndicatorDependent(c.Row), c.AfterIndicatorDependent);
        EXPECT_EQ(s.LineTests().IsBoundToFixedPreviousEntry(c.Row), c.BoundToFixedPrevious);
        EXPECT_EQ(s.LineTests().HasPreviousNonTotalEntry(c.Row), c.PreviousNonTotal);
        EXPECT_EQ(s.LineTests().IsLastEntryBeforeIndicator(c.Row), c.LastBeforeIndicator);
        EXPECT_EQ(s.LineTests().EntryStartsWithMultiplicativeOperatorAt(c.Row), c.Multiplicative);
        EXPECT_EQ(s.LineTests().EntryFunctionLacksArguments(c.Row), c.LacksArguments);
        EXPECT_EQ(s.LineTests().EntryHasFunctionAt(c.Row), c.HasFunction);
        // All rows of this tape belong to the standard series, so the condition excludes just the
        // invalid row -1, and the group series owns none of them.
        EXPECT_EQ(s.LineTests().IsOwnSeriesRow(c.Row), c.Row > 0);
        EXPECT_FALSE(Group().LineTests().IsOwnSeriesRow(c.Row));
        EXPECT_EQ(s.LineTests().IsStatisticsGroupRow(c.Row), c.Row >= 8 && c.Row <= 10);
    }
    // The table above contains only row 9 of the statistics group, so the opening and closing rows
    // are checked here: both count as part of the group.
    EXPECT_TRUE(s.LineTests().IsStatisticsGroupRow(8));
    EXPECT_TRUE(s.LineTests().IsStatisticsGroupRow(10));
    EXPECT_FALSE(s.LineTests().IsEntryLine(8)) << "a line-group row is no entry line";
}

TEST_F(SeriesLinesTest, LineTestsOfTheTotalKindsUseTheirOwnLineCodes)
{
    BuildTotalsTape(Tape);
    struct TCase {
        int Row;
        bool GroupEntry, GroupTotal, GrandEntry, GrandTotal;
    };
    // The same line can play two roles: the "g" in row 10 is the total of the group series and at
    // the same time an entry of the grand series. The "T" lines are entries for both kinds, while
    // the "G" in row 20 is a total for the grand series only.
    const TCase cases[] = {
        {3, true, false, true, false},    // "T"
        {10, false, true, true, false},   // "g"
        {17, true, false, true, false},   // "T" in a grand block
        {20, false, false, false, true},  // "G"
        {1, false, false, false, false},
        {21, false, false, false, false},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(Group().LineTests().IsEntryLine(c.Row), c.GroupEntry) << c.Row;
        EXPECT_EQ(Group().LineTests().IsTotalLine(c.Row), c.GroupTotal) << c.Row;
        EXPECT_EQ(Grand().LineTests().IsEntryLine(c.Row), c.GrandEntry) << c.Row;
        EXPECT_EQ(Grand().LineTests().IsTotalLine(c.Row), c.GrandTotal) << c.Row;
    }
    // Owning a row is a separate question from its line code. Row 17 has the code of a group
    // entry, as the table shows, yet it lies in a grand block, so the grand series owns it and the
    // group series does not.
    EXPECT_TRUE(Group().LineTests().IsOwnSeriesRow(10));
    EXPECT_FALSE(Group().LineTests().IsOwnSeriesRow(17));
    EXPECT_TRUE(Grand().LineTests().IsOwnSeriesRow(17));
}

TEST_F(SeriesLinesTest, EntryBeforeADependentLine)
{
    // The dependent line stands two rows below the tested one: row 1 is the first entry, row 2 an
    // ordinary one, and "Xhyp 2" in row 3 leans on what precedes it. The blank row 4 matters,
    // because a dependent line at the very end of the tape does not count.
    Tape.Build({{" ", "5"}, {" ", "4"}, {" ", "Xhyp 2"}, {" ", ""}});
    EXPECT_TRUE(Standard().LineTests().IsEntryBeforeDependentLine(1));
    EXPECT_FALSE(Standard().LineTests().IsEntryBeforeDependentLine(2)) << "not the first entry line";
    Tape.Build({{" ", "5"}, {" ", "4"}, {" ", "X2"}});
    EXPECT_FALSE(Standard().LineTests().IsEntryBeforeDependentLine(1)) << "the dependent line is the last tape line";
    Tape.Build({{" ", "5"}, {" ", "4"}, {" ", "+2"}, {" ", ""}});
    EXPECT_FALSE(Standard().LineTests().IsEntryBeforeDependentLine(1));
    // Row 3 is the first entry inside the embedded series, so the rule starts afresh there;
    // "Psqrt" in row 5 is the dependent line, and the closing row after it keeps it from being the
    // last.
    Tape.Build({{" ", "5"}, {"(", "+", "STYP=e"}, {" ", "1", "STYP=e"}, {" ", "2", "STYP=e"},
                {" ", "Psqrt", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+"}});
    EXPECT_TRUE(Standard().LineTests().IsEntryBeforeDependentLine(3)) << "inside an embedded series";
}

TEST_F(SeriesLinesTest, OperatorOnlyRowsAndRememberedEntries)
{
    // Row 2 holds an operator with a sign, and row 6, the external total line of the embedded
    // series, holds a bare plus; both count as operator-only.
    Tape.Build({{" ", "5"}, {" ", "X-"}, {"(", "+", "STYP=e"}, {" ", "2", "STYP=e"}, {")", "", "STYP=e"},
                {" ", "+"}});
    TCalculator &calc = *Tape;
    TSeriesBase &s = Standard();
    EXPECT_TRUE(s.LineTests().IsOperatorOnly(2));
    EXPECT_TRUE(s.LineTests().IsOperatorOnly(6));
    EXPECT_FALSE(s.LineTests().IsOperatorOnly(1));
    EXPECT_TRUE(s.LineTests().EntryIsParenthesisedAt(1) == false);

    // The remembered entry belongs to the current series, so the row has to be selected before the
    // comparison means anything. Right after the selection the cell and the remembered text agree.
    ASSERT_TRUE(calc.SelectCurrentSeries(2));
    EXPECT_FALSE(s.LineTests().DiffersFromRememberedEntry(2));
    // Writing into the grid cell leaves the remembered text as it was, so "X-4" is now compared
    // with "X-".
    Tape.Grid.SetCells(calc.Layout().EntriesColumn(), 2, QStringLiteral("X-4"));
    EXPECT_TRUE(s.LineTests().DiffersFromRememberedEntry(2));
    EXPECT_FALSE(Group().LineTests().DiffersFromRememberedEntry(2)) << "not current";

    // Row 4 lies inside the embedded series. As long as no total text has been set, the total is
    // reported as changed; setting "2" makes it agree with the entry in row 4, and overwriting
    // that cell with "3" makes it differ again.
    ASSERT_TRUE(calc.SelectCurrentSeries(4));
    EXPECT_TRUE(s.LineTests().IsEmbeddedTotalChanged());
    s.SetEmbeddedTotalEntryText(QStringLiteral("2"));
    EXPECT_FALSE(s.LineTests().IsEmbeddedTotalChanged());
    Tape.Grid.SetCells(calc.Layout().EntriesColumn(), 4, QStringLiteral("3"));
    EXPECT_TRUE(s.LineTests().IsEmbeddedTotalChanged());
    // The cell still holds "3" against the stored "2", so the answer turns to false only because
    // the current series is no longer an embedded one.
    ASSERT_TRUE(calc.SelectCurrentSeries(1));
    EXPECT_FALSE(s.LineTests().IsEmbeddedTotalChanged()) << "not in an embedded series";
}

TEST_F(SeriesLinesTest, EntryTestsOfRows)
{
    Tape.Build({{" ", "(2+3)"}, {" ", "sqrt 4"}, {" ", "round 2"}, {" ", ""}, {"T", "5"}, {" ", "X7"}});
    TSeriesBase &s = Standard();
    EXPECT_TRUE(s.LineTests().EntryIsParenthesisedAt(1));
    EXPECT_FALSE(s.LineTests().EntryIsParenthesisedAt(2));
    EXPECT_TRUE(s.LineTests().EntryHasCompleteLinkFunctionAt(2));
    EXPECT_FALSE(s.LineTests().EntryHasCompleteLinkFunctionAt(3));
    EXPECT_TRUE(s.LineTests().EntryHasNonLinkFunctionAt(3));
    EXPECT_FALSE(s.LineTests().EntryHasNonLinkFunctionAt(4));
    EXPECT_FALSE(s.LineTests().EntryHasFunctionAt(4));
    EXPECT_EQ(s.EntryText(2), QStringLiteral("sqrt 4"));
    // Rows 0 and 7 lie just outside the six rows of the tape; both give an empty text instead of
    // failing.
    EXPECT_EQ(s.EntryText(0), QString());
    EXPECT_EQ(s.EntryText(7), QString());
    // The operand is the entry without its operator, so "X7" gives "7".
    EXPECT_EQ(s.EntryOperandTextAt(6), QStringLiteral("7"));
    EXPECT_EQ(s.EntryOperandTextAt(5), QStringLiteral("5")) << "a total line";
    EXPECT_EQ(Group().EntryOperandTextAt(6), QString()) << "not a line of the group kind";
}

// --- Permission tests ----------------------------------------------------------------------

TEST_F(SeriesLinesTest, PermissionsOfEveryKindOfLine)
{
    Tape.Build({
        {" ", "5"},                          // 1
        {" ", "Xsqrt"},                      // 2 lacks its argument
        {" ", "round 2"},                    // 3 a function that takes no link
        {" ", "sqrt 4"},                     // 4 a complete link function
        {"<", "", "STYP=lgaf"},              // 5 a line group
        {" ", "1 1/2", "STYP=lgaf"},         // 6
        {">", "", "STYP=lgaf"},              // 7
        {"(", "+", "STYP=e"},                // 8
        {" ", "2", "STYP=e"},                // 9
        {")", "", "STYP=e"},                 // 10
        {" ", "+"},                          // 11 external total line
        {"<", "", "STYP=lgst"},              // 12 a statistics group
        {" ", "mean", "STYP=lgst"},          // 13
        {">", "", "STYP=lgst"},              // 14
        {"=", TapeRule},                     // 15
        {"T", "9"},                          // 16
        {"Z", "0", "TU=R"},                  // 17
        {"[", "", "STYP=gro"},               // 18
        {"g", "9", "STYP=gro"},              // 19
        {"]", "", "STYP=gro"},               // 20
        {" ", ""},                           // 21
    });
    // The permission checks run on the validating series, because CanCutLine asks ValidateEntry;
    // Standard() is not used in this test.
    TValidatingSeries &s = UseValidatingSeries();
    ASSERT_TRUE(Tape->SelectCurrentSeries(1));
    // Each flag is the expected answer of one permission method, in the order in which the loop
    // below asks them.
    struct TCase {
        int Row;
        bool Cuttable, Editable, InsertEmbedded, InsertLine, Paste, LinkDestination, LinkSource, AcceptsNumber;
    };
    // A link needs a suitable function on both sides: "round 2" can be neither destination nor
    // source, while "Xsqrt" may receive a value but has none to give. The statistics group in rows
    // 12 to 14 is editable but not cuttable; the line group in rows 5 to 7 is neither. A line can
    // be inserted at row 5, where the line group opens, but not further inside it. Total row 16
    // may only give a link. A number goes into row 11, which holds just "+", and into the blank
    // row 21.
    const TCase cases[] = {
        //  row  cut    edit   emb    line   paste  dest   source accepts
        {1, true, true, true, true, true, true, true, false},
        {2, true, true, true, true, true, true, false, false},
        {3, true, true, true, true, true, false, false, false},
        {4, true, true, true, true, true, true, true, false},
        {5, false, false, true, true, false, false, false, false},
        {6, false, false, false, false, false, false, false, false},
        {7, false, false, false, false, false, false, false, false},
        {9, true, true, false, true, true, true, true, false},
        {10, false, false, false, true, false, false, false, false},
        {11, false, false, true, true, false, true, true, true},
        {12, false, true, true, true, false, false, false, false},
        {13, false, true, false, true, false, false, false, false},
        {14, false, true, false, true, false, false, false, false},
        {15, false, false, true, true, false, true, false, false},
        {16, false, false, true, true, false, false, true, false},
        {17, false, false, true, true, false, false, false, false},
        {21, true, true, true, true, true, true, true, true},
        {-1, false, false, false, false, false, false, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(s.IsCuttableEntryLine(c.Row), c.Cuttable);
        EXPECT_EQ(s.IsCellEditable(c.Row), c.Editable);
        EXPECT_EQ(s.CanInsertEmbeddedSeriesAt(c.Row), c.InsertEmbedded);
        EXPECT_EQ(s.CanInsertLineAt(c.Row), c.InsertLine);
        EXPECT_EQ(s.CanPasteAt(c.Row), c.Paste);
        EXPECT_EQ(s.CanBeLinkDestination(c.Row), c.LinkDestination);
        EXPECT_EQ(s.CanBeLinkSource(c.Row), c.LinkSource);
        EXPECT_EQ(s.EntryAcceptsNumber(c.Row), c.AcceptsNumber);
    }
    // The rows of a group block belong to the group kind, which refuses
    // everything but a link from its total line.
    for (int row : {18, 19, 20}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(s.IsCuttableEntryLine(row));
        EXPECT_FALSE(s.IsCellEditable(row));
        EXPECT_FALSE(Group().IsCuttableEntryLine(row));
        EXPECT_FALSE(Group().CanCutLine(row));
        EXPECT_FALSE(Group().IsCellEditable(row));
        EXPECT_FALSE(Group().CanInsertEmbeddedSeriesAt(row));
        EXPECT_FALSE(Group().CanInsertLineAt(row));
        EXPECT_FALSE(Group().CanPasteAt(row));
        EXPECT_FALSE(Group().CanBeLinkDestination(row));
        EXPECT_FALSE(Group().EntryAcceptsNumber(row));
        EXPECT_EQ(Group().CanBeLinkSource(row), row == 19);
    }
    EXPECT_TRUE(Grand().CanBeLinkSource(19)) << "both total kinds answer for either total line";

    // Cutting also asks for a valid entry, with the angle units of the row.
    EXPECT_TRUE(s.CanCutLine(1));
    // LastDegrees began as true, so false shows that CanCutLine really asked for the entry with
    // the radians set by "TU=R" in row 17. Row 9 lies in an embedded series without such a row and
    // is asked with degrees.
    EXPECT_FALSE(s.LastDegrees) << "the series' settings row says radians";
    // Row 3 is cuttable by its kind of line, as the table says, and is refused only because the
    // validating series rejects "round". Rows 11 and 16 below fail earlier, by their kind of line.
    EXPECT_FALSE(s.CanCutLine(3));
    EXPECT_TRUE(s.CanCutLine(9));
    EXPECT_TRUE(s.LastDegrees);
    EXPECT_FALSE(s.CanCutLine(11));
    EXPECT_FALSE(s.CanCutLine(16));
}

TEST_F(SeriesLinesTest, NumbersGoIntoBlankOrOperatorOnlyEntries)
{
    // Row 4 shows that blanks around the operator are ignored. "+-" and "-X" are refused because
    // they are not operator-only texts: a minus may follow a multiplicative operator but not a
    // plus, and may not precede one. "X5" already has its number.
    Tape.Build({{" ", "5"}, {" ", "X"}, {" ", "X-"}, {" ", " P "}, {" ", "+-"}, {" ", "-X"}, {" ", "X5"},
                {" ", ""}});
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, false},
                                          {6, false}, {7, false}, {8, true}};
    for (const auto &[row, accepts] : cases)
        EXPECT_EQ(Standard().EntryAcceptsNumber(row), accepts) << row;
}

TEST_F(SeriesLinesTest, AnEmbeddedSeriesMayBeInsertedOnItsOpeningLineOnlyWhenCompleted)
{
    Tape.Build({
        {" ", "5"},                            // 1
        {"(", "+", "STYP=e"},                  // 2 completed
        {" ", "2", "STYP=e"},                  // 3
        {"=", TapeRule, "STYP=e"},             // 4
        {"T", "2", "STYP=e"},                  // 5
        {")", "", "STYP=e"},                   // 6
        {" ", "+"},                            // 7
        {"(", "+", "STYP=e"},                  // 8 open
        {" ", "1", "STYP=e"},                  // 9
        {")", "", "STYP=e"},                   // 10
        {" ", "+"},                            // 11
        {"<", "", "STYP=lgaf"},                // 12 a line group inside an embedded series
        {" ", "x", "STYP=lgaf"},               // 13
        {">", "", "STYP=lgaf"},                // 14
        {"(", "+", "STYP=e"},                  // 15 after the line group
        {" ", "1", "STYP=e"},                  // 16
        {")", "", "STYP=e"},                   // 17
        {" ", "+"},                            // 18
    });
    TCalculator &calc = *Tape;
    TSeriesBase &s = Standard();
    // The series in rows 2 to 6 is completed, as it has its own indicator and total in rows 4 and
    // 5. Its opening row therefore takes an embedded series, while the rows inside it and its
    // closing row do not.
    ASSERT_TRUE(calc.SelectCurrentSeries(3));
    EXPECT_TRUE(s.CanInsertEmbeddedSeriesAt(2));
    EXPECT_FALSE(s.CanInsertEmbeddedSeriesAt(3));
    EXPECT_FALSE(s.CanInsertEmbeddedSeriesAt(6));
    // The series in rows 8 to 10 has no total yet, so its opening row is refused. Selecting row 9
    // makes this open series the current one for the checks that follow.
    ASSERT_TRUE(calc.SelectCurrentSeries(9));
    EXPECT_FALSE(s.CanInsertEmbeddedSeriesAt(8));
    EXPECT_TRUE(s.CanInsertEmbeddedSeriesAt(12)) << "a line group before an embedded series lies outside it";
    EXPECT_FALSE(s.CanInsertEmbeddedSeriesAt(13));
}

TEST_F(SeriesLinesTest, ALineGroupInsideAnEmbeddedSeriesTakesNoEmbeddedSeries)
{
    Tape.Build({
        {" ", "5"},                            // 1
        {"(", "+", "STYP=e"},                  // 2
        {" ", "2", "STYP=e"},                  // 3
        {"<", "", "STYP=lgaf"},                // 4
        {" ", "x", "STYP=lgaf"},               // 5
        {">", "", "STYP=lgaf"},                // 6
        {")", "", "STYP=e"},                   // 7
        {" ", "+"},                            // 8
    });
    // The opening row of a line group would take an embedded series elsewhere, but here it lies
    // inside one already. A plain line may still be inserted at that row, since it does not split
    // the group; row 5 inside the group refuses it.
    EXPECT_FALSE(Standard().CanInsertEmbeddedSeriesAt(4));
    EXPECT_FALSE(Standard().CanInsertLineAt(5));
    EXPECT_TRUE(Standard().CanInsertLineAt(4));
}

// --- Lines bound to their neighbours --------------------------------------------------------

TEST_F(SeriesLinesTest, LinesBoundToTheirNeighbours)
{
    BuildLineTape(Tape);
    // Row 1 shows that a directly following dependent line is not enough to bind the first entry;
    // the tape built further down has the case that does bind it. Rows 14 and 15 are ordinary
    // lines with no such neighbour, and the invalid row -1 is bound to nothing.
    const std::pair<int, bool> cases[] = {
        {1, false}, // the next line leans on it, but it is the first entry line
        {2, true},  // multiplicative
        {3, true},  // the line before it is multiplicative
        {5, true},  // the next line leans on the subtotal
        {6, true},  // lacks its argument
        {7, true},  // after a line that lacks its argument
        {12, true}, // a zero total closes the series after it
        {14, false},
        {15, false},
        {-1, false},
    };
    for (const auto &[row, bound] : cases) {
        EXPECT_EQ(Standard().IsLineBoundToNeighbours(row), bound) << row;
        EXPECT_FALSE(Group().IsLineBoundToNeighbours(row)) << row;
    }
    // Unlike row 1 of the tape above, this first entry has an ordinary line after it, and the
    // dependent line comes only in row 3 and is not the last of the tape.
    Tape.Build({{" ", "5"}, {" ", "4"}, {" ", "Xhyp 2"}, {" ", ""}});
    EXPECT_TRUE(Standard().IsLineBoundToNeighbours(1)) << "the first entry before a dependent line";
    Tape.Build({{" ", "5"}, {"(", "+", "STYP=e"}, {" ", "2", "STYP=e"}, {" ", "3", "STYP=e"}, {")", "", "STYP=e"},
                {" ", "+"}});
    // Row 4 stands directly above the closing row, which is what binds it; row 3 has another entry
    // below it and stays free.
    EXPECT_TRUE(Standard().IsLineBoundToNeighbours(4)) << "the last line of an embedded series";
    EXPECT_FALSE(Standard().IsLineBoundToNeighbours(3));
}

// --- The total line of a line followed by a total indicator ------------------------------------

TEST_F(SeriesLinesTest, TheTotalLineThatBelongsToALine)
{
    Tape.Build({
        {" ", "5"},                    // 1 first entry, then the indicator
        {"=", TapeRule},               // 2
        {"T", "5"},                    // 3
        {" ", "X2"},                   // 4 after the total
        {"=", TapeRule},               // 5
        {"T", "10"},                   // 6
        {"Z", "0"},                    // 7
        {" ", "5"},                    // 8
        {" ", "3"},                    // 9 after an entry line
        {"=", TapeRule},               // 10
        {"T", "8"},                    // 11
        {"(", "X", "STYP=e"},          // 12 an embedded series after the total
        {" ", "2", "STYP=e"},          // 13
        {")", "", "STYP=e"},           // 14
        {" ", "X"},                    // 15 its external total line
        {"=", TapeRule},               // 16
        {"T", "16"},                   // 17
        {"Z", "0"},                    // 18
        {"(", "+", "STYP=e"},          // 19 an embedded series as the first entry
        {" ", "2", "STYP=e"},          // 20
        {")", "", "STYP=e"},           // 21
        {" ", "+"},                    // 22
        {"=", TapeRule},               // 23
        {"T", "2"},                    // 24
        {"Z", "0"},                    // 25
        {" ", ""},                     // 26
    });
    struct TCase {
        int Row;
        bool Found;
        int Total;
    };
    const TCase cases[] = {
        {1, true, 3}, {4, true, 6}, {9, false, -1}, {8, false, -1}, {15, true, 17},
        {22, true, 24}, {26, false, -1}, {3, false, -1}, {-1, false, -1},
    };
    for (const TCase &c : cases) {
        // The odd start value shows that a failed search writes -1 and does not leave the caller's
        // value in place.
        int total = 12345;
        EXPECT_EQ(Standard().FindSeriesTotalLine(c.Row, total), c.Found) << c.Row;
        EXPECT_EQ(total, c.Total) << c.Row;
    }
}

TEST_F(SeriesLinesTest, TheTotalLineKeepsItsLinksAndTableColumns)
{
    // The entry after a total: whichever of the two totals carries the link
    // or the table data keeps it.
    const QString source = QStringLiteral("LID=AS+") + Id('1');
    const QString sourceP = QStringLiteral("LID=AS+") + Id('2');
    // Only the columns of Id('7') and Id('8') hold data, so the reference to Id('9') in noData
    // points to a column reported as empty and must count as no data at all.
    TableColumnsWithData({Id('7'), Id('8')});
    const QString data = QStringLiteral("TCID=") + Id('7');
    const QString dataP = QStringLiteral("TCID=") + Id('8');
    const QString noData = QStringLiteral("TCID=") + Id('9');
    // Above is the attribute text of total row 3 (p), Below that of total row 6 (t), and Owner is
    // the row expected to win. The lower total wins by default; the upper one wins only if the
    // lower carries a link, table data or a statistics group and the upper carries neither link
    // nor data. So a marked p and a marked t give 6, as in the second and third pair of marks.
    const struct {
        QString Above, Below;
        bool Statistics;
        int Owner;
    } cases[] = {
        {QString(), QString(), false, 6},
        {QString(), source, false, 3},            // t is a link source
        {sourceP, source, false, 6},              // both are
        {sourceP, data, false, 3},                // t holds table data
        {dataP, source, false, 6},                // p holds table data
        {QString(), noData, false, 6},            // an empty table column
        {QString(), QString(), true, 3},          // a statistics group follows t
        {sourceP, QString(), true, 6},
    };
    for (const auto &c : cases) {
        std::vector<TTapeLine> lines = {
            {" ", "5"},           // 1
            {"=", TapeRule},      // 2
            {"T", "5", c.Above},  // 3
            {" ", "X2"},          // 4
            {"=", TapeRule},      // 5
            {"T", "10", c.Below}, // 6
        };
        // The statistics group is added directly after row 6, before the zero total, so that it
        // follows the lower total and the rows 3, 4 and 6 used in the checks keep their numbers.
        if (c.Statistics) {
            lines.push_back({"<", "", "STYP=lgst"});
            lines.push_back({" ", "mean", "STYP=lgst"});
            lines.push_back({">", "", "STYP=lgst"});
        }
        lines.push_back({"Z", "0"});
        lines.push_back({" ", ""});
        Tape.Build(lines);
        int total = -1;
        EXPECT_TRUE(Standard().FindSeriesTotalLine(4, total));
        EXPECT_EQ(total, c.Owner) << c.Above.toStdString() << " / " << c.Below.toStdString() << " "
                                  << c.Statistics;
        // The direct call with both candidate totals has to agree with the search that started
        // from the entry in row 4 between them.
        EXPECT_EQ(Standard().ChooseTotalLineOwner(3, 6), c.Owner);
    }
}

TEST_F(SeriesLinesTest, AnExternalTotalLinePassesATotalLinkedIntoTheNextEmbeddedSeries)
{
    const QString id = Id('4');
    // Only two attributes vary: the link on the total in row 9 and the link on the first line of
    // the next embedded series in row 11. The rows stay the same, so row 7 is the external total
    // line in every variant.
    auto build = [&](const QString &totalLink, const QString &firstLineLink) {
        Tape.Build({
            {" ", "5"},                                           // 1
            {"=", TapeRule},                                      // 2
            {"T", "5"},                                           // 3 p
            {"(", "X", "STYP=e"},                                 // 4
            {" ", "2", "STYP=e"},                                 // 5
            {")", "", "STYP=e"},                                  // 6
            {" ", "X"},                                           // 7 external total line
            {"=", TapeRule},                                      // 8
            {"T", "10", totalLink},                               // 9 t
            {"(", "+", "STYP=e"},                                 // 10 the next embedded series
            {" ", "10", QStringLiteral("STYP=e,") + firstLineLink}, // 11
            {")", "", "STYP=e"},                                  // 12
            {" ", "+"},                                           // 13
        });
    };
    // t feeds the next embedded series: the link is not free, p keeps.
    build(QStringLiteral("LID=AS+") + id, QStringLiteral("LID=AD+") + id);
    // Row 9 is a link source and row 11 a link destination with the same id, so the total feeds
    // the series right after it.
    EXPECT_FALSE(Standard().IsExternalTotalLinkFree(7));
    int total = -1;
    EXPECT_TRUE(Standard().FindSeriesTotalLine(7, total));
    EXPECT_EQ(total, 3);
    // Another link: free, and t as a link source keeps.
    build(QStringLiteral("LID=AS+") + id, QStringLiteral("LID=AD+") + Id('5'));
    // The ids differ now, so row 11 takes its value from elsewhere. The total line is still row 3,
    // but through the ordinary choice between the two totals and no longer because of the link
    // into the next series.
    EXPECT_TRUE(Standard().IsExternalTotalLinkFree(7));
    EXPECT_TRUE(Standard().FindSeriesTotalLine(7, total));
    EXPECT_EQ(total, 3) << "t is a link source and p is not";
    // No link on t: free, t owns.
    build(QString(), QStringLiteral("LID=AD+") + id);
    // Row 11 is still a destination, but without a link on row 9 nothing connects the two, and the
    // lower total wins by default.
    EXPECT_TRUE(Standard().IsExternalTotalLinkFree(7));
    EXPECT_TRUE(Standard().FindSeriesTotalLine(7, total));
    EXPECT_EQ(total, 9);
    // The next line is no destination: free.
    build(QStringLiteral("LID=AS+") + id, QStringLiteral("TT=DE"));
    EXPECT_TRUE(Standard().IsExternalTotalLinkFree(7));
    // Only an external total line followed by an indicator qualifies.
    EXPECT_FALSE(Standard().IsExternalTotalLinkFree(5));
    // Row 5 is an ordinary entry inside an embedded series. Row 13 is an external total line, but
    // it ends the tape and has no indicator after it.
    EXPECT_FALSE(Standard().IsExternalTotalLinkFree(13));
    EXPECT_FALSE(Standard().IsExternalTotalLinkFree(-1));
}
