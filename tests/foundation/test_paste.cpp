// Pasted number texts: currency, trailing signs, accounting negatives,
// grouping and locale separators, and the clipboard number test.
#include "function_fakes.h"
#include "number_locales.h"

#include "ClpBdLib.h"
#include "qvGloPrc_paste.h"

#include <gtest/gtest.h>

using namespace qvGloPrc;

namespace {

const QChar Euro(char16_t(0x20AC));
const QChar NoBreakSpace(char16_t(0x00A0));

// A German-style locale: "," decimal, "." thousands, the euro after the
// amount.
TLocaleSnapshot Euros()
{
    TLocaleSnapshot s = TLocaleSnapshot::CommaDecimal();
    s.CurrencySymbol = QString(Euro);
    s.MonetaryDecimalSeparator = QStringLiteral(",");
    s.MonetaryThousandSeparator = QStringLiteral(".");
    return s;
}

class PasteTest : public EntryFixture {};

class EuroPasteTest : public EntryFixture {
protected:
    EuroPasteTest() : EntryFixture(Euros()) {}
};

class TFakeClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override { return Content; }
    void SetText(const QString &text) override { Content = text; }
    std::optional<QString> Content;
};

struct TTextCase {
    QString text;
    QString want;
};

} // namespace

TEST_F(PasteTest, StripCurrencyText)
{
    const TTextCase cases[] = {
        {"$1,234.56-", "-1234.56"},
        {"$1,234.56", "1234.56"},
        {"-$5", "-5"},
        {"$ +5", "5"},
        {"$5-", "-5"},
        {QString(Euro) + "12.50", "12.50"},        // a known sign though the symbol differs
        {QString(QChar(0x00A3)) + " 3", "3"},
        {QString(QChar(0x00A5)) + "100", "100"},
        {"$1" + QString(NoBreakSpace) + "234", "1234"},
        {"$1" + QString(qvGloCon::NarrowNoBreakSpaceChar) + "234", "1234"},
        {"$10-20", "10-20"},                       // an inner minus stays: no number
        {"$-5-", "-5-"},
        {"1,234.56", "1,234.56"},                  // no currency: unchanged
        {"12.5-", "12.5-"},
        {"", ""},
    };
    for (const TTextCase &c : cases) {
        EXPECT_EQ(StripCurrencyText(c.text, QStringLiteral("$"), u'.', u','), c.want) << c.text.toStdString();
    }
    EXPECT_EQ(StripCurrencyText(QStringLiteral("$5"), QString(), u'.', u','), QStringLiteral("$5"));
    EXPECT_EQ(StripCurrencyText(QStringLiteral("US$ 5"), QStringLiteral("US$"), u'.', u','), QStringLiteral("5"));
    EXPECT_EQ(StripCurrencyText(QStringLiteral("kr 1 234,50"), QStringLiteral("kr"), u',', QChar()),
              QStringLiteral("1234.50"));
}

TEST_F(EuroPasteTest, StripCurrencyTextWithMonetarySeparators)
{
    const QString euro(Euro);
    EXPECT_EQ(StripCurrencyText("1.234,56 " + euro, euro, u',', u'.'), QStringLiteral("1234,56"));
    EXPECT_EQ(StripCurrencyText("-1.234,56 " + euro, euro, u',', u'.'), QStringLiteral("-1234,56"));
    EXPECT_EQ(StripCurrencyText("1.234,56- " + euro, euro, u',', u'.'), QStringLiteral("-1234,56"));
    EXPECT_EQ(StripCurrencyText(QStringLiteral("$7,5"), euro, u',', u'.'), QStringLiteral("7,5"));
}

TEST_F(PasteTest, NormalizeSignText)
{
    const TTextCase cases[] = {
        {"12.5+", "+12.5"},
        {"3 1/2-", "-3 1/2"},
        {"3_1/2+", "+3_1/2"},
        {"1,234.56-", "-1234.56"},
        {"  12 -  ", "-12"},
        {"1:30-", "-1:30"},
        {"(2+3)-", "-(2+3)"},
        {"(1,234.56)", "-1234.56"},
        {"(1E5)", "(1E5)"},                        // no accounting negative in exponent form
        {"(5", "(5"},
        {"()", "()"},
        {"(-5)", "(-5)"},
        {"abc-", "abc-"},
        {"5-3", "5-3"},
        {"-5", "-5"},
        {"12+3+", "12+3+"},
        {"+", "+"},
        {"5", "5"},
        {"", ""},
    };
    for (const TTextCase &c : cases)
        EXPECT_EQ(NormalizeSignText(c.text), c.want) << c.text.toStdString();
}

TEST_F(PasteTest, PastedNumberTexts)
{
    struct Case {
        QString text;
        bool number;
    } cases[] = {
        {"$1,234.56-", true},
        {"(1,234.56)", true},
        {"($1,234.56)", true},
        {QString(Euro) + "12", true},
        {"12.5+", true},
        {"3 1/2-", true},
        {"3_1/2", true},
        {"1/2", true},
        {"1:30", true},
        {"(2+3)", true},
        {"1E5", true},
        {"  42  ", true},
        {"45.5\t", true},
        {"\t45.5", true},
        {" \t45.5\t ", true},
        {"45.5\t2", false},
        {"1,234,567", true},
        {"abc", false},
        {"$10-20", false},
        {"12-", true},
        {"1-2", false},
        {"", false},
        {"$", false},
        {"--5", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPastedNumberText(c.text), c.number) << c.text.toStdString();
    EXPECT_EQ(CleanPastedNumberText(QStringLiteral(" $1,234.56- ")), QStringLiteral("-1234.56"));
    EXPECT_EQ(CleanPastedNumberText(QStringLiteral("3_1/2")), QStringLiteral("+3 1/2"));
    EXPECT_EQ(CleanPastedNumberText(QStringLiteral("\t$45.50\t")), QStringLiteral("45.50"));
}

TEST_F(EuroPasteTest, PastedNumberTextsUnderTheLocale)
{
    const QString euro(Euro);
    EXPECT_TRUE(IsPastedNumberText("1.234,56 " + euro));
    EXPECT_TRUE(IsPastedNumberText("-1.234,56 " + euro));
    EXPECT_TRUE(IsPastedNumberText(QStringLiteral("(1.234,56)")));
    EXPECT_EQ(CleanPastedNumberText("1.234,56- " + euro), QStringLiteral("-1234,56"));
    EXPECT_FALSE(IsPastedNumberText(QStringLiteral("1,2,3")));
}

TEST_F(PasteTest, ClipboardNumberTestLooksAtTheFirstCells)
{
    const QString fifty(50, u'x');
    struct Case {
        const char *name;
        std::optional<QString> clip;
        bool number;
    } cases[] = {
        {"no text", std::nullopt, false},
        {"empty", QString(), false},
        {"one number", "42", true},
        {"one word", "abc", false},
        {"number in the first cell", "$1,234.56\tabc", true},
        {"word, tab, number", "word\t42", true},
        {"word, tab, number, line end", "word\t42\r\n", true},
        {"number after the first line end", "abc\r\n42", true},
        {"number after a bare line feed", "abc\n42", true},
        {"empty line after the first", "abc\r\n\r\n42", false},
        {"first cell of the second line", "abc\tdef\r\n42\tx", true},
        {"second line after a line feed", "abc\tdef\n42", true},
        {"second line begins with a tab", "abc\tdef\r\n\t42", false},
        {"empty second cell", "abc\t\t42", false},
        {"empty first cell", "\t42", true},
        {"no number", "abc\tdef", false},
        {"first cell of 50", fifty + "\t42", true},
        {"first cell of 51", fifty + "x\t42", false},
    };
    TFakeClipboard clipboard;
    ClpBdLib::TScopedClipboard use(clipboard);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.Content = c.clip;
        EXPECT_EQ(ClipboardHoldsNumber(), c.number);
    }
}

// What the tape's data copies write, a blank between the whole part and the
// fraction of a mixed number whatever the leader, reads back as the same
// number in every locale: where blanks group digits, the blank before the
// fraction that ends the text leads it and is no grouping. In the texts
// "." is the decimal separator, "," the thousands separator and "|" the
// fraction leader of the locale.
class PastedCopyTest : public NumberLocaleTest {};

INSTANTIATE_TEST_SUITE_P(Locales, PastedCopyTest, ::testing::ValuesIn(NumberLocales), NumberLocaleName);

TEST_P(PastedCopyTest, AMixedNumberWrittenWithABlankReadsBackTheSame)
{
    const struct {
        const char *Copied;
        const char *Cleaned;
    } cases[] = {
        {"3 1/4", "+3|1/4"},
        {"1,234 5/8", "+1234|5/8"},
        {"-2 3/4", "-2|3/4"},
        {"-1,234,567 1/2", "-1234567|1/2"},
        {"3 1/2-", "-3|1/2"},
        {"12 345/8", "+12|345/8"},
        {"1/8", "+|1/8"},
        {"-3/4", "-|3/4"},
        {"1,234,567.25", "1234567.25"},
        {"1,234", "1234"},
    };
    for (const auto &c : cases) {
        const QString copied = L(c.Copied);
        SCOPED_TRACE(copied.toStdString());
        EXPECT_EQ(CleanPastedNumberText(copied), L(c.Cleaned));
        EXPECT_TRUE(IsPastedNumberText(copied));
    }
}
