// Texts of the document file: escaping values so that a value never splits
// into two lines, Yes/No and integers, margins, column letters and the
// names of auxiliary-tape and table sections.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace DocumentFile {

// CR LF becomes "<CR*LF>", a lone CR "<CR>", a lone LF "<LF>"; any other
// control character but the tab becomes a blank.
QString EscapeValue(const QString &text);
// The three escapes back to their line breaks.
QString UnescapeValue(const QString &text);
// A character that no line of a document file holds: a control character
// other than the tab.
bool IsForbiddenChar(QChar c);

inline QString BoolText(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }
// Exactly "Yes" is true.
inline bool BoolOfText(QStringView text) { return text == u"Yes"; }

// A decimal integer (an optional "-" and 1 to 18 digits) within the bounds;
// nullopt otherwise.
std::optional<qint64> IntOfText(QStringView text, qint64 min, qint64 max);
// A margin: a number with the decimal separator, 0 to 1000.
std::optional<long double> MarginOfText(const QString &text, QChar decimalSeparator);
// Fixed point with the decimals and the decimal separator in force.
QString MarginText(long double value, int decimals);

// The letter of a column kind (0 to 7); character 0 above 7.
QChar ColumnLetter(int kind);
// The column kind of a column text: only the first character counts, and
// any other than A, F, K, L, R, S and T is the entries column.
int ColumnKindOfText(QStringView text);
bool IsDigits(QStringView text);

// An auxiliary-tape section line: "[", "Aux " at the second character, the
// suffix, "]", exactly 7 characters longer than the suffix. A table
// section line: "Table " and 9 characters longer.
bool IsAuxTapeSection(const QString &line, QStringView suffix);
bool IsTableSection(const QString &line, QStringView suffix);
// "Aux " and the letter; "Table " and the letter.
QString AuxTapeNameOfSection(const QString &line);
QString TableNameOfSection(const QString &line);

} // namespace DocumentFile
