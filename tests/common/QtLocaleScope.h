// The separators Qt gives a named locale (fr_FR groups with U+202F, de_CH
// with U+2019, sv_SE with U+00A0) in force for a scope, with the entry
// characters the start-up builds from them; the locale before comes back
// afterwards.
#pragma once

#include "LocaleInfo.h"
#include "qvGloCon.h"

#include <QLocale>
#include <QString>

class TScopedQtLocale {
public:
    explicit TScopedQtLocale(const char *name)
        : m_locale(TLocaleSnapshot::FromQLocale(QLocale(QString::fromLatin1(name))))
    {
        qvGloCon::SetEntryCharacters();
    }

private:
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_characters;
};
