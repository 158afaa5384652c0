// Locales under which the number-text tests run, and the mapping of case
// templates onto them: in a template "." stands for the decimal separator,
// "," for the thousands separator and "|" for the fraction leader.
#pragma once

#include "LocaleInfo.h"
#include "qvGloCon.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

struct TNumberLocale {
    const char *Name;
    QChar Decimal;
    QChar Thousands;
    QChar FractionLeader; // what the start-up chooses for this locale

    TLocaleSnapshot Snapshot() const
    {
        TLocaleSnapshot s = Decimal == u',' ? TLocaleSnapshot::CommaDecimal()
                                            : TLocaleSnapshot::Standard();
        s.DecimalSeparator = Decimal;
        s.ThousandSeparator = Thousands;
        return s;
    }
};

inline const TNumberLocale NumberLocales[] = {
    {"PointDecimal", u'.', u',', u' '},
    {"CommaDecimal", u',', u'.', u' '},
    {"NoBreakSpaceThousands", u',', QChar(char16_t(0x00A0)), u'_'},
    {"NarrowNoBreakSpaceThousands", u',', QChar(char16_t(0x202F)), u'_'},
    {"ApostropheThousands", u'.', QChar(char16_t(0x2019)), u' '},
    {"BlankThousands", u'.', u' ', u'_'},
};

inline void PrintTo(const TNumberLocale &locale, std::ostream *os)
{
    *os << locale.Name;
}

inline std::string NumberLocaleName(const ::testing::TestParamInfo<TNumberLocale> &info)
{
    return info.param.Name;
}

// Pins the locale of the parameter and runs the start-up of the entry
// characters under it.
class NumberLocaleTest : public ::testing::TestWithParam<TNumberLocale> {
protected:
    void SetUp() override
    {
        m_locale.emplace(GetParam().Snapshot());
        qvGloCon::SetEntryCharacters();
    }
    void TearDown() override { m_locale.reset(); }

    // The template with the separators of the locale in force.
    static QString L(const char *tmpl)
    {
        const TNumberLocale &p = GetParam();
        QString out = QString::fromUtf8(tmpl);
        for (QChar &c : out) {
            if (c == u'.')
                c = p.Decimal;
            else if (c == u',')
                c = p.Thousands;
            else if (c == u'|')
                c = p.FractionLeader;
        }
        return out;
    }

private:
    qvGloCon::TScopedEntryCharacters m_chars;
    std::optional<LocaleInfo::TScopedLocale> m_locale;
};
