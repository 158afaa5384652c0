// The rule by which numbers written under one set of separators are read
// under another: every number of an entry rewritten, and whether a text is
// one number written under a file's separators.
#include "NumberSeparatorRewrite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TRewriteCase {
    const char *Name;
    TFileSeparators File;
    TFileSeparators Current;
    QString Text;
    QString Expected;
};

} // namespace

TEST(NumberSeparatorRewrite, RewritesEveryNumberOfAnEntry)
{
    const TFileSeparators comma{u',', u'.', u';', u' ', u' '};
    const TFileSeparators point{u'.', u',', u',', u' ', u' '};
    const TFileSeparators commaBlank{u',', u' ', u';', u' ', u'_'};
    const TFileSeparators commaNoBreak{u',', QChar(0x00A0), u';', u' ', u'_'};
    const TFileSeparators pointLeader{u'.', u',', u',', u' ', u'_'};
    const TFileSeparators commaBlankNow{u',', u' ', u';', u' ', u'_'};
    const TFileSeparators commaNarrow{u',', QChar(0x202F), u';', u' ', u'_'};
    const TFileSeparators pointQuote{u'.', QChar(0x2019), u',', u' ', u' '};
    const std::vector<TRewriteCase> cases = {
        {"thousands and decimal trade places", comma, point, QStringLiteral("+1.234,5"), QStringLiteral("+1,234.5")},
        {"every number of a function entry", comma, point, QStringLiteral("hyp 2,5 3,5"), QStringLiteral("hyp 2.5 3.5")},
        {"list and decimal in an expression", comma, point, QStringLiteral("(1,5;2)*2"), QStringLiteral("(1.5,2)*2")},
        {"a decimal alone", comma, point, QStringLiteral("-0,25"), QStringLiteral("-0.25")},
        {"no number", comma, point, QStringLiteral("=========="), QStringLiteral("==========")},
        {"a fraction keeps its leader", comma, point, QStringLiteral("+1 1/2"), QStringLiteral("+1 1/2")},
        {"a blank thousands separator", commaBlank, point, QStringLiteral("+1 234,5"), QStringLiteral("+1,234.5")},
        {"a no-break thousands separator", commaNoBreak, point, QStringLiteral("+12\u00A0345\u00A0678,9"),
         QStringLiteral("+12,345,678.9")},
        {"the file's leader", commaBlank, point, QStringLiteral("+1_1/2"), QStringLiteral("+1 1/2")},
        {"a blank before a fraction is no thousands separator", commaBlankNow, pointLeader,
         QStringLiteral("+1 234/500"), QStringLiteral("+1,234/500")},
        {"the leader now", point, commaBlankNow, QStringLiteral("+1 1/2"), QStringLiteral("+1_1/2")},
        {"a blank thousands separator now", point, commaBlankNow, QStringLiteral("+1,234.5"),
         QStringLiteral("+1 234,5")},
        {"blanks part a function's arguments", commaBlank, point, QStringLiteral("hyp 2 345"),
         QStringLiteral("hyp 2 345")},
        {"no-break spaces group a function's arguments", commaNoBreak, point,
         QStringLiteral("+ Hypotenuse 1\u00A0500,5  2\u00A0000,25"), QStringLiteral("+ Hypotenuse 1,500.5  2,000.25")},
        {"narrow no-break spaces group a function's argument", commaNarrow, pointQuote,
         QStringLiteral("+ logb2  1\u202F024"), QStringLiteral("+ logb2  1\u2019024")},
        {"a negative argument", commaNoBreak, commaNarrow, QStringLiteral("- AbsoluteValue -12\u00A0345\u00A0678,5"),
         QStringLiteral("- AbsoluteValue -12\u202F345\u202F678,5")},
        {"arguments into a no-break space", pointQuote, commaNoBreak, QStringLiteral("+ Hypotenuse 1\u2019500.5  3"),
         QStringLiteral("+ Hypotenuse 1\u00A0500,5  3")},
        {"arguments into plain blanks lose their grouping", point, commaBlankNow,
         QStringLiteral("+ Hypotenuse 1,500.5  2,000.25"), QStringLiteral("+ Hypotenuse 1500,5  2000,25")},
        {"a fraction with the leader alone", commaBlank, point, QStringLiteral("+_1/8"), QStringLiteral("+ 1/8")},
        {"a negative one", commaNarrow, pointQuote, QStringLiteral("-_3/4"), QStringLiteral("- 3/4")},
        {"a table cell's", point, commaNarrow, QStringLiteral(" 1/8"), QStringLiteral("_1/8")},
        {"a mixed number's whole part is no leader's", point, commaNarrow, QStringLiteral("+2 3/4"),
         QStringLiteral("+2_3/4")},
        {"a leader alone in a function's arguments stays", point, commaNarrow, QStringLiteral("hyp 1/8 3/8"),
         QStringLiteral("hyp 1/8 3/8")},
        {"a time", comma, point, QStringLiteral("+1:30:00"), QStringLiteral("+1:30:00")},
        {"no group of three", comma, point, QStringLiteral("+1.23"), QStringLiteral("+1.23")},
    };
    for (const TRewriteCase &c : cases) {
        const TNumberSeparatorRewrite rewrite(c.File, c.Current);
        EXPECT_TRUE(rewrite.IsNeeded());
        EXPECT_EQ(rewrite.Rewrite(c.Text), c.Expected) << c.Name;
    }
    EXPECT_FALSE(TNumberSeparatorRewrite(point, point).IsNeeded());
}

// A number as written under a file's separators: the thousands separator
// only between groups of three digits before the decimal separator, blanks
// only between decimals.
TEST(NumberSeparatorRewrite, ReadsANumberByTheSeparatorsTheFileNames)
{
    const TFileSeparators point{u'.', u',', u',', u' ', u' '};
    const TFileSeparators comma{u',', u'.', u';', u' ', u' '};
    const TFileSeparators narrow{u',', QChar(0x202F), u';', u' ', u'_'};
    const TFileSeparators quote{u'.', QChar(0x2019), u',', u' ', u' '};
    struct TCase {
        const char *Name;
        TFileSeparators File;
        QString Text;
        bool Number;
    };
    const TCase cases[] = {
        {"grouped by commas", point, QStringLiteral("-1,234,567.50"), true},
        {"grouped by points", comma, QStringLiteral("1.234,5"), true},
        {"grouped by narrow no-break spaces", narrow, QStringLiteral("1\u202F234,50"), true},
        {"grouped by right single quotation marks", quote, QStringLiteral("1\u2019234.50"), true},
        {"thousandths and an exponent", comma, QStringLiteral("1,234 56E-3"), true},
        {"a count of seconds", point, QStringLiteral("5400"), true},
        {"a group of two digits", point, QStringLiteral("1,23.5"), false},
        {"a thousands separator after the decimals", comma, QStringLiteral("1,2.345"), false},
        {"the decimal separator of another file", comma, QStringLiteral("1234.5"), false},
        {"the grouping of another file", point, QStringLiteral("1\u202F234.50"), false},
        {"two decimal separators", point, QStringLiteral("1.2.3"), false},
        {"no digit", point, QStringLiteral("."), false},
        {"a word", point, QStringLiteral("abc"), false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TNumberSeparatorRewrite::IsNumber(c.Text, c.File), c.Number) << c.Name;
}
