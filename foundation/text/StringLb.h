// StringLb: character and text routines and the name=value comma lists in
// which tape lines keep their properties.
//
// Positions count from 1; 0 means "not found". Only the blank (code 32) is a
// space and only "A".."Z" and "a".."z" are letters. No routine throws: an
// unsuitable argument gives the empty text, 0 or false.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace StringLb {

// --- Name=value comma lists -------------------------------------------------

// Reads a comma list into its items (quoted items unquoted).
QStringList ReadCommaList(const QString &list);
// Writes items in the comma-list form: items holding a character of code 0
// to 32, a double quote or a comma are quoted with inner quotes doubled; a
// list of one empty item is written as two double quotes.
QString WriteCommaList(const QStringList &items);

// The value of the first item whose name matches (case ignored).
QString GetCommaListValue(const QString &name, const QString &list);
// Sets, adds or (with an empty value) removes the item of that name and
// writes the list again.
QString SetCommaListValue(const QString &name, const QString &value, const QString &list);

// The text before / after the first "="; empty when there is none or it is
// the first character.
QString NameOfPair(const QString &pair);
QString ValueOfPair(const QString &pair);

// --- Character tests --------------------------------------------------------

bool IsAlphaChar(QChar c);
QChar LowerChar(QChar c);
bool IsAlphaNumeric(const QString &text);
bool AllCharsInSet(const QString &text, const QString &set);
bool AnyCharInSet(const QString &text, const QString &set);
int CountChar(const QString &text, QChar c);

// --- Positions --------------------------------------------------------------

int LastCharPos(const QString &text, QChar c);
// Position of the n-th occurrence of c; false (and position 0) when there is
// none.
bool NthCharPos(QChar c, int n, const QString &text, int &position);
int FirstAlphaPos(const QString &text, int start);
int FirstDigitPos(const QString &text, int start);
int FirstNonDigitPos(const QString &text, int start);
int FirstCharInSetPos(const QString &text, const QString &set, int start);
// A limit of 0 or less, or beyond the text, searches the whole text.
int LastAlphaPos(const QString &text, int limit);
int LastDigitPos(const QString &text, int limit);
int FindMatchingClose(const QString &text, int position, QChar openChar, QChar closeChar);
int FindMatchingOpen(const QString &text, int position, QChar openChar, QChar closeChar);

// --- Trimming and editing ---------------------------------------------------

QString TrimLeadingSpaces(const QString &text);
QString TrimTrailingSpaces(const QString &text);
QString TrimSpaces(const QString &text);
QString TrimLeadingChar(const QString &text, QChar c);
QString TrimTrailingChar(const QString &text, QChar c);
QString TrimChar(const QString &text, QChar c);
QString StripTrailingZeros(const QString &text);
QString RemoveChars(const QString &text, const QString &set);
// count below 1 gives one character, above 255 gives 255.
QString RepeatChar(QChar c, int count);
QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText);
void SplitByDelimiters(const QString &text, const QString &delimiters, QStringList &list);
void SplitAlphaWords(const QString &text, QStringList &list);
// Lines joined with CR LF; a line ending in a blank runs on into the next.
QString JoinLines(const QStringList &lines);

} // namespace StringLb
