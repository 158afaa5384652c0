/*
 * Checks the values the program derives from the current locale: the characters accepted on entry,
 * the spelling of conversion function names, and the currency, separator and measurement values. A
 * test puts a snapshot in place with TScopedLocale, calls the setter and then reads the results,
 * in that order, because the setter works from the locale current at the time of the call. The
 * entry characters and the name pairs are shared state that outlives a single call. The remaining
 * tests check fixed tables of display names and of default colours by screen depth.
 */
#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

const QChar Divide(char16_t(0x00F7));
const QChar Times(char16_t(0x00D7));
const QChar Nbsp(char16_t(0x00A0));

// Only the thousands separator varies; the decimal separator stays a comma.
TLocaleSnapshot WithThousands(QChar thousands)
{
    TLocaleSnapshot s = TLocaleSnapshot::CommaDecimal();
    s.ThousandSeparator = thousands;
    return s;
}

// GoogleTest builds a new fixture object for each test, so the member is created before the test
// body runs and destroyed after the locals of the body, the scoped locales among them.
class EntryCharacters : public ::testing::Test {
protected:
    qvGloCon::TScopedEntryCharacters keepChars;
};

} // namespace

TEST_F(EntryCharacters, InitialValuesBeforeStartup)
{
    // The reset comes first so that the result does not depend on which tests ran before. The
    // division sign and the leader have values even then, while the composed strings are still
    // empty.
    qvGloCon::ResetEntryCharacters();
    EXPECT_EQ(qvGloCon::DivideOperChar(), Divide);
    EXPECT_EQ(qvGloCon::FractionLeaderChar(), QChar(u' '));
    EXPECT_TRUE(qvGloCon::FractionChars().isEmpty());
    EXPECT_TRUE(qvGloCon::OperatorChars().isEmpty());
    EXPECT_TRUE(qvGloCon::NonAdditiveOperatorChars().isEmpty());
    EXPECT_TRUE(qvGloCon::EntryChars().isEmpty());
    EXPECT_TRUE(qvGloCon::OperatorKeyChars().isEmpty());
    EXPECT_EQ(QString(qvGloCon::DigitChars), "0123456789");
}

TEST_F(EntryCharacters, StartupInStandardLocale)
{
    TLocaleSnapshot s = TLocaleSnapshot::Standard();
    // The full stop is there to be replaced: once the entry characters are set, the current locale
    // reads back a colon.
    s.TimeSeparator = u'.';
    LocaleInfo::TScopedLocale locale(s);
    qvGloCon::SetEntryCharacters();

    EXPECT_EQ(LocaleInfo::Locale().TimeSeparator, QChar(u':'));
    EXPECT_EQ(qvGloCon::FractionLeaderChar(), QChar(u' '));
    EXPECT_EQ(qvGloPrc::FractionLeader(), QChar(u' '));
    EXPECT_EQ(qvGloCon::FractionChars(), " /");
    EXPECT_EQ(qvGloCon::OperatorChars(), QString("+-") + Divide + "XRP");
    EXPECT_EQ(qvGloCon::NonAdditiveOperatorChars(), QString(Divide) + "XRP");
    // The whole string is compared, so order and repeats count. The space occurs twice, as
    // fraction leader and on its own, and so does the comma, because the parts are joined without
    // removing duplicates.
    EXPECT_EQ(qvGloCon::EntryChars(),
              QString("+-") + Divide + "XRP" + "0123456789" + " /" + ":" + " " + "%" + "," + "," + ".");
}

// The character passed in takes the place of the division sign in the strings built by the same
// call. A slash is among the fraction characters anyway, so it is the absence of the division sign
// that shows the replacement.
TEST_F(EntryCharacters, DivideCharacterFromTheRules)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::SetEntryCharacters(u'/');
    EXPECT_EQ(qvGloCon::DivideOperChar(), QChar(u'/'));
    EXPECT_EQ(qvGloCon::OperatorChars(), "+-/XRP");
    EXPECT_EQ(qvGloCon::NonAdditiveOperatorChars(), "/XRP");
    EXPECT_FALSE(qvGloCon::EntryChars().contains(Divide));
    qvGloCon::SetDivideOperChar(Divide);
    EXPECT_EQ(qvGloCon::DivideOperChar(), Divide);
}

// A space cannot both group thousands and lead a fraction. Where the locale groups with a plain or
// a no-break space, the leader becomes an underscore; with other separators it stays a space.
TEST_F(EntryCharacters, FractionLeaderFollowsTheThousandsSeparator)
{
    struct Case { QChar thousands; QChar leader; };
    const Case cases[] = {
        {QChar(u'.'), QChar(u' ')},
        {QChar(u','), QChar(u' ')},
        {QChar(u' '), QChar(u'_')},
        {Nbsp, QChar(u'_')},
        {QChar(u'\''), QChar(u' ')},
    };
    for (const Case &c : cases) {
        // The scoped locale lasts for one turn of the loop, so the characters have to be set again
        // after each change.
        LocaleInfo::TScopedLocale locale(WithThousands(c.thousands));
        qvGloCon::SetEntryCharacters();
        EXPECT_EQ(qvGloCon::FractionLeaderChar(), c.leader) << int(c.thousands.unicode());
        EXPECT_EQ(qvGloCon::FractionChars(), QString(c.leader) + "/");
        EXPECT_TRUE(qvGloCon::EntryChars().contains(c.leader));
        EXPECT_TRUE(qvGloCon::EntryChars().contains(c.thousands));
    }
}

// The plain space is still accepted although the leader is now an underscore. The full stop is
// not, since this locale uses it neither as decimal nor as thousands separator.
TEST_F(EntryCharacters, EntryCharactersOfNoBreakSpaceLocale)
{
    LocaleInfo::TScopedLocale locale(WithThousands(Nbsp));
    qvGloCon::SetEntryCharacters();
    const QString chars = qvGloCon::EntryChars();
    for (QChar c : QString("+-XRP0123456789_/: %;,"))
        EXPECT_TRUE(chars.contains(c)) << QString(c).toStdString();
    EXPECT_TRUE(chars.contains(Nbsp));
    EXPECT_FALSE(chars.contains(u'.'));
}

// A zero character means that the locale has no thousands separator. It must be left out of the
// entry characters, not added to them as a character of its own.
TEST_F(EntryCharacters, LocaleWithoutThousandsSeparator)
{
    LocaleInfo::TScopedLocale locale(WithThousands(QChar(0)));
    qvGloCon::SetEntryCharacters();
    EXPECT_FALSE(qvGloCon::EntryChars().contains(QChar(0)));
    EXPECT_EQ(qvGloCon::FractionLeaderChar(), QChar(u' '));
}

// A comma cannot separate both decimals and list items, so the list separator turns into a
// semicolon in the current locale. Where the decimal separator is a full stop, the comma stays.
TEST_F(EntryCharacters, ListSeparatorRule)
{
    TLocaleSnapshot s = TLocaleSnapshot::CommaDecimal();
    s.ListSeparator = u',';
    LocaleInfo::TScopedLocale locale(s);
    qvGloCon::ApplyListSeparatorRule();
    EXPECT_EQ(LocaleInfo::Locale().ListSeparator, QChar(u';'));

    LocaleInfo::TScopedLocale standard(TLocaleSnapshot::Standard());
    qvGloCon::ApplyListSeparatorRule();
    EXPECT_EQ(LocaleInfo::Locale().ListSeparator, QChar(u','));
}

// The argument adds a and A as further keys right after the plus. OperatorKeysFor returns the
// text, and SetOperatorKeyChars is what puts it in place.
TEST_F(EntryCharacters, OperatorKeys)
{
    EXPECT_EQ(qvGloCon::OperatorKeysFor(false), QString("+-*xX") + Times + Divide + "/rRpP^");
    EXPECT_EQ(qvGloCon::OperatorKeysFor(true), QString("+aA-*xX") + Times + Divide + "/rRpP^");
    qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(true));
    EXPECT_TRUE(qvGloCon::OperatorKeyChars().contains(u'a'));
}

TEST(ConversionNames, SpellingsByMeasurementSystem)
{
    using qvGloCon::TConversionNamePair;
    // This is a reference to the shared table, so each later call that sets the spellings shows
    // through it. In each pair, Second holds the spelling of the current measurement system and
    // First the other one.
    const auto &pairs = qvGloCon::ConversionNamePairs();
    // An assertion that ends the test, because the indexing below relies on the size.
    ASSERT_EQ(pairs.size(), 288u);

    {
        LocaleInfo::TScopedLocale us(TLocaleSnapshot::Standard());
        qvGloPrc::SetConversionFunctionSpellings();
        EXPECT_EQ(pairs.front(), (TConversionNamePair{"AcreFeetToCuKilometres", "AcreFeetToCuKilometers"}));
        EXPECT_EQ(pairs.back(), (TConversionNamePair{"YardsToMillimetres", "YardsToMillimeters"}));
        EXPECT_EQ(pairs[141], (TConversionNamePair{"LitresToAcreFeet", "LitersToAcreFeet"}));
    }
    {
        LocaleInfo::TScopedLocale metric(TLocaleSnapshot::CommaDecimal());
        qvGloPrc::SetConversionFunctionSpellings();
        EXPECT_EQ(pairs.front(), (TConversionNamePair{"AcreFeetToCuKilometers", "AcreFeetToCuKilometres"}));
        EXPECT_EQ(pairs[141], (TConversionNamePair{"LitersToAcreFeet", "LitresToAcreFeet"}));
        // Set once more in the same locale: no second exchange.
        qvGloPrc::SetConversionFunctionSpellings();
        EXPECT_EQ(pairs.front().Second, "AcreFeetToCuKilometres");
    }
    // The loop below expects the metre and litre spellings in First, which holds only after the
    // table is set for the US system again.
    LocaleInfo::TScopedLocale us(TLocaleSnapshot::Standard());
    qvGloPrc::SetConversionFunctionSpellings();

    QSet<QString> seen;
    for (const TConversionNamePair &p : pairs) {
        EXPECT_NE(p.First, p.Second);
        EXPECT_TRUE(p.First.contains("metre", Qt::CaseInsensitive) || p.First.contains("litre", Qt::CaseInsensitive))
            << p.First.toStdString();
        EXPECT_FALSE(p.Second.contains("metre", Qt::CaseInsensitive) || p.Second.contains("litre", Qt::CaseInsensitive))
            << p.Second.toStdString();
        seen.insert(p.First.toLower());
        seen.insert(p.Second.toLower());
    }
    // Both names of 288 pairs make 576 entries. A smaller set would mean that two names are equal
    // when case is ignored.
    EXPECT_EQ(seen.size(), 2 * 288);
}

TEST(LocaleValues, FromTheSnapshot)
{
    TLocaleSnapshot s = TLocaleSnapshot::CommaDecimal();
    // The low ten bits of a language identifier are the primary language, so 0x0411 gives 0x11.
    s.SystemPrimaryLanguage = 0x0411; // Japanese, Japan
    // An empty separator text reads back as the zero character.
    s.MonetaryThousandSeparator = QString();
    LocaleInfo::TScopedLocale locale(s);
    EXPECT_EQ(qvGloPrc::CurrencySymbol(), QString::fromUtf8("€"));
    EXPECT_EQ(qvGloPrc::MonetaryDecimalSeparator(), QChar(u','));
    EXPECT_EQ(qvGloPrc::MonetaryThousandSeparator(), QChar(0));
    EXPECT_EQ(qvGloPrc::SystemPrimaryLanguage(), 0x11);
    EXPECT_FALSE(qvGloPrc::IsUSMeasurement());

    struct Case { const char *system; bool us; };
    // Only the exact text "1" means US measurement; an empty text or a trailing space does not.
    const Case cases[] = {{"1", true}, {"0", false}, {"", false}, {"2", false}, {"1 ", false}};
    for (const Case &c : cases) {
        s.MeasurementSystem = c.system;
        LocaleInfo::TScopedLocale inner(s);
        EXPECT_EQ(qvGloPrc::IsUSMeasurement(), c.us) << c.system;
    }
}

// Codes are matched by exact case, and an unknown code gives an empty name. For the same reason a
// small r counts as not radians. The data entry options run from 1 to 5, with 0 and 6 tested as
// the neighbours on either side.
TEST(DisplayNames, CodesAndNames)
{
    EXPECT_EQ(qvGloPrc::TotalTypeName("DE"), "Decimal");
    EXPECT_EQ(qvGloPrc::TotalTypeName("T2"), "hh:mm");
    EXPECT_EQ(qvGloPrc::TotalTypeName("T3"), "hh:mm:ss");
    EXPECT_EQ(qvGloPrc::TotalTypeName("SC"), "Scientific");
    EXPECT_EQ(qvGloPrc::TotalTypeName("de"), "");
    EXPECT_EQ(qvGloPrc::TotalTypeName(""), "");
    EXPECT_EQ(qvGloPrc::TrigUnitsName(u'D'), "Degrees");
    EXPECT_EQ(qvGloPrc::TrigUnitsName(u'R'), "Radians");
    EXPECT_EQ(qvGloPrc::TrigUnitsName(u'G'), "");
    EXPECT_EQ(qvGloPrc::DataEntryOptionName(1), "Manually start new calc");
    EXPECT_EQ(qvGloPrc::DataEntryOptionName(2), "Auto start new calc");
    EXPECT_EQ(qvGloPrc::DataEntryOptionName(3), "Enter key starts new calc");
    EXPECT_EQ(qvGloPrc::DataEntryOptionName(4), "Auto embed calc");
    EXPECT_EQ(qvGloPrc::DataEntryOptionName(5), "Adding machine");
    EXPECT_EQ(qvGloPrc::DataEntryOptionName(0), "");
    EXPECT_EQ(qvGloPrc::DataEntryOptionName(6), "");
    EXPECT_EQ(qvGloPrc::TrigUnitsCode(true), QChar(u'D'));
    EXPECT_EQ(qvGloPrc::TrigUnitsCode(false), QChar(u'R'));
    EXPECT_TRUE(qvGloPrc::IsNotRadiansCode(u'D'));
    EXPECT_TRUE(qvGloPrc::IsNotRadiansCode(u'r'));
    EXPECT_FALSE(qvGloPrc::IsNotRadiansCode(u'R'));
}

TEST(DisplayNames, TapeColorElements)
{
    // The code of an element is its position plus one. The null marks code 11, which has no name.
    const char *names[] = {
        "Tape", "Focus Highlight", "Negative Numbers", "Total Numbers", "Tape Heading Line",
        "Zero Total Lines", "Group Total Lines", "Grand Total Lines", "Embedded Series Lines",
        "<  > Enclosed Lines", nullptr, "Line Number Column", "Entries Column", "Symbols Column",
        "Running Total Column", "Links Column", "Table Cols Column", "Annotations Column",
    };
    for (int code = 1; code <= 18; ++code) {
        const char *name = names[code - 1];
        if (!name) {
            EXPECT_EQ(qvGloPrc::TapeColorElementName(code), "");
            continue;
        }
        EXPECT_EQ(qvGloPrc::TapeColorElementName(code), name);
        EXPECT_EQ(qvGloPrc::TapeColorElementCode(name), code);
    }
    EXPECT_EQ(qvGloPrc::TapeColorElementCode("tape"), 0);
    // The stored name has two spaces between the brackets, so one space does not match. Code 0
    // means that the name was not found.
    EXPECT_EQ(qvGloPrc::TapeColorElementCode("< > Enclosed Lines"), 0);
    EXPECT_EQ(qvGloPrc::TapeColorElementCode(""), 0);
    EXPECT_EQ(qvGloPrc::TapeColorElementName(0), "");
    EXPECT_EQ(qvGloPrc::TapeColorElementName(19), "");
}

// The full set of light colours starts at 16 bits: depth 15 already gets the same colours as depth
// 8. At depth 4 the group total and line group colours are the same yellow.
TEST(DefaultColors, ByScreenDepth)
{
    struct Case { int depth; QColor embedded, grand, group, lineGroup; };
    const Case cases[] = {
        {32, QColor(0xCC, 0xFF, 0xCC), QColor(0x99, 0xCC, 0xFF), QColor(0xCC, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xCC)},
        {16, QColor(0xCC, 0xFF, 0xCC), QColor(0x99, 0xCC, 0xFF), QColor(0xCC, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xCC)},
        {15, QColor(0xC0, 0xDC, 0xC0), QColor(0xC0, 0xC0, 0xC0), QColor(0xA6, 0xCA, 0xF0), QColor(0xE0, 0xE0, 0x80)},
        {8, QColor(0xC0, 0xDC, 0xC0), QColor(0xC0, 0xC0, 0xC0), QColor(0xA6, 0xCA, 0xF0), QColor(0xE0, 0xE0, 0x80)},
        {4, QColor(0x00, 0xFF, 0x00), QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x00)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(qvGloPrc::DefaultEmbeddedSeriesColor(c.depth), c.embedded) << c.depth;
        EXPECT_EQ(qvGloPrc::DefaultGrandTotalColor(c.depth), c.grand) << c.depth;
        EXPECT_EQ(qvGloPrc::DefaultGroupTotalColor(c.depth), c.group) << c.depth;
        EXPECT_EQ(qvGloPrc::DefaultLineGroupColor(c.depth), c.lineGroup) << c.depth;
    }
}
