// Numbers written under one locale's separators, rewritten to the ones in
// force: entries of tapes, cells and totals of tables read from a file,
// entries of tape data pasted from the clipboard; and the test of a number
// written under a file's separators. Both read the separators by one rule.
#pragma once

#include <QChar>
#include <QString>

// The separators and fraction leader a file or a clipboard record was
// written under.
struct TFileSeparators {
    QChar Decimal = u'.';
    QChar Thousand = u',';
    QChar List = u',';
    QChar Thousandth = u' ';
    QChar FractionLeader = u' ';

    bool operator==(const TFileSeparators &) const = default;

    // The ones in force: the locale's separators and the fraction leader
    // of the entry characters.
    static TFileSeparators InForce();
};

class TNumberSeparatorRewrite {
public:
    TNumberSeparatorRewrite(const TFileSeparators &file, const TFileSeparators &current);

    // Some recorded separator differs from the one in force.
    bool IsNeeded() const { return m_needed; }

    // The text with every number in it rewritten. With a "(" (an
    // expression or a call with arguments) every list separator and every
    // decimal separator is exchanged, at once, so that the two may trade
    // places. Otherwise each number (digits with the decimal separator,
    // thousands separators before groups of three digits, a fraction
    // leader before "n/d", after a whole part or alone) has its separators
    // exchanged. In an entry that names a function the leader stays, and a
    // plain blank, which parts the arguments, groups no digits: one as the
    // thousands separator written is left as it is, one in force is not
    // written. A no-break space groups a function's arguments like any
    // other separator.
    QString Rewrite(const QString &text) const;

    // Whether the text is one number as written under the separators: a
    // sign, digits with thousands separators between them as the rewrite
    // reads them, the decimal separator, decimals parted by blanks (the
    // thousandth separators), an exponent.
    static bool IsNumber(const QString &text, const TFileSeparators &separators);

private:
    QString RewriteExpression(const QString &text) const;
    QString RewriteNumbers(const QString &text) const;

    TFileSeparators m_file;
    TFileSeparators m_current;
    bool m_needed = false;
};
