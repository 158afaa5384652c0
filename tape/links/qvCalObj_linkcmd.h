// Link command texts as a line's LID property holds them: a state letter
// ("A" or "P"), a kind letter ("S" source, "D" destination), a sign ("+" or
// "-"), the 16-digit link id and optionally "," and a suffix letter ("P"
// permanent). Pure text routines; positions in comments count from 1.
#pragma once

#include <QChar>
#include <QString>

namespace qvCalObj {

// 16 decimal digits.
bool IsValidLinkId(const QString &id);
// Longer than 18 characters, the three letters as above and characters 4
// to 19 a valid link id.
bool IsLinkCommand(const QString &text);
// The first character ("A" or "P"); character 0 for a text that is no
// link command.
QChar GetLinkCommandState(const QString &command);
// The second character ("S" or "D"); character 0 for a text that is no
// link command.
QChar GetLinkCommandKind(const QString &command);
// The third character ("+" or "-"); character 0 for a text that is no
// link command.
QChar GetLinkCommandSign(const QString &command);
// The command with its third character replaced by sign; unchanged when
// sign is neither "+" nor "-" or the text is no link command.
QString SetLinkCommandSign(QChar sign, const QString &command);
// Characters 4 to 19.
QString GetLinkCommandId(const QString &command);
// The 21st character of a 21-character command, else empty.
QString GetLinkCommandSuffix(const QString &command);
bool IsPermanentLink(const QString &command);
// A link command with suffix "D".
bool IsDummyLink(const QString &command);
// A link command in state "P".
bool IsPendingLinkSource(const QString &command);
// The command with its first character replaced by state; unchanged when
// state is neither "A" nor "P" or the text is no link command.
QString SetLinkCommandState(QChar state, const QString &command);
// state, kind, sign and id, then "," and the suffix when it is not empty.
QString BuildLinkCommand(QChar state, QChar kind, QChar sign, const QString &id, const QString &suffix);
// A 19-character command gets "," and the suffix "P" or "D"; a
// 21-character one loses its suffix for an empty suffix and takes "D" for
// "D". Anything else comes back unchanged.
QString SetLinkCommandSuffix(const QString &suffix, const QString &command);
// The command with characters 4 to 19 replaced by id; unchanged when id is
// no valid link id or the command is too short to hold one.
QString ReplaceLinkCommandId(const QString &id, const QString &command);

} // namespace qvCalObj
