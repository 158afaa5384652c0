// Texts of numbers compared across locales: the separators in force written
// as under en_US, and the fraction leader in force as "_".
#pragma once

#include "LocaleInfo.h"
#include "qvGloCon.h"

#include <QString>

// The text with the decimal separator in force written ".", its thousands
// separator "," and the fraction leader in force before "n/d" "_"; a blank
// or "_" before "n/d" that is not the leader in force becomes "?", so that
// a leader left from another locale shows.
inline QString PlainNumbers(const QString &text)
{
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    const QChar leader = qvGloCon::FractionLeaderChar();
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u' ' || c == u'_') {
            qsizetype j = i + 1;
            while (j < text.size() && isDigit(text.at(j)))
                ++j;
            if (j > i + 1 && j + 1 < text.size() && text.at(j) == u'/' && isDigit(text.at(j + 1))) {
                out[i] = c == leader ? QChar(u'_') : QChar(u'?');
                continue;
            }
        }
        if (c == locale.DecimalSeparator)
            out[i] = u'.';
        else if (c == locale.ThousandSeparator)
            out[i] = u',';
    }
    return out;
}
