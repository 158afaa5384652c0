// Pasted number texts and the clipboard number test: numbers copied from
// spreadsheets, web pages and accounting programs carry currency signs,
// monetary separators, trailing signs and negatives in parentheses; these
// routines clean them into entries the tape accepts.
#pragma once

#include <QChar>
#include <QString>

namespace qvGloPrc {

// Removes the currency symbol (or, when it is absent, the dollar, euro,
// pound and yen signs), the monetary thousands separators, blanks, no-break
// spaces and "+", and writes the monetary decimal separator as the decimal
// separator. A trailing "-" goes in front; a "-" anywhere else is left where
// it is, so the text stays no number. The symbol is the locale's whole
// text; a separator of character 0 is not used.
QString StripCurrencyText(const QString &text, const QString &currencySymbol, QChar monetaryDecimal,
                          QChar monetaryThousands);
// A trailing "+" or "-" of a number, time, parenthesised text or fraction
// goes in front; an accounting negative "(1234.56)" becomes "-1234.56".
// Other texts come back unchanged.
QString NormalizeSignText(const QString &text);
// The cleaning applied to one pasted cell: white space (blanks, tabs, line
// ends) trimmed, currency stripped, digit-group separators removed, signs
// and fractions normalised.
QString CleanPastedNumberText(const QString &text);
// The cleaned text is a number, a time, a parenthesised text or a fraction
// entry.
bool IsPastedNumberText(const QString &text);
// The clipboard's plain text starts with a number: its first cell, or the
// cell after it, or (when the first line holds tabs) the first cell of the
// second line.
bool ClipboardHoldsNumber();
// A text pasted into an annotation, which is one line of text: each line
// break (CR LF, LF or CR) becomes two blanks, every other control character
// one.
QString AnnotationPasteText(const QString &text);

} // namespace qvGloPrc
