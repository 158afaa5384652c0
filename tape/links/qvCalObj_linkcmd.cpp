/*
 * Takes link command texts apart and rebuilds them by fixed positions: state at index 0, kind at
 * 1, sign at 2, the id from 3 to 18, then optionally a comma at 19 and a suffix letter at 20.
 * IsLinkCommand guards the routines that read or replace a single letter, while the id and suffix
 * getters go by position and length alone. A setter that refuses its input hands the command back
 * unchanged, so callers get no error signal.
 */
#include "qvCalObj_linkcmd.h"

namespace qvCalObj {

namespace {
constexpr qsizetype IdStart = 3;  // 0-based: character 4
constexpr qsizetype IdLength = 16;
constexpr qsizetype CommandLength = IdStart + IdLength; // 19
} // namespace

bool IsValidLinkId(const QString &id)
{
    if (id.size() != IdLength)
        return false;
    // Compared with '0' to '9' directly because QChar::isDigit also accepts the digits of other
    // scripts.
    for (QChar c : id)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IsLinkCommand(const QString &text)
{
    // A minimum length: what follows the id is not examined here, so commands with a suffix pass
    // too.
    if (text.size() < CommandLength)
        return false;
    const QChar state = text.at(0);
    const QChar kind = text.at(1);
    const QChar sign = text.at(2);
    return (state == u'A' || state == u'P') && (kind == u'S' || kind == u'D') && (sign == u'+' || sign == u'-')
           && IsValidLinkId(text.mid(IdStart, IdLength));
}

QChar GetLinkCommandState(const QString &command)
{
    return IsLinkCommand(command) ? command.at(0) : QChar();
}

QChar GetLinkCommandKind(const QString &command)
{
    return IsLinkCommand(command) ? command.at(1) : QChar();
}

QChar GetLinkCommandSign(const QString &command)
{
    return IsLinkCommand(command) ? command.at(2) : QChar();
}

QString SetLinkCommandSign(QChar sign, const QString &command)
{
    if ((sign != u'+' && sign != u'-') || !IsLinkCommand(command))
        return command;
    QString result = command;
    result[2] = sign;
    return result;
}

QString GetLinkCommandId(const QString &command)
{
    // No check of the command: a text that is too short yields a shorter or empty id, which
    // IsValidLinkId then refuses.
    return command.mid(IdStart, IdLength);
}

QString GetLinkCommandSuffix(const QString &command)
{
    return command.size() == CommandLength + 2 ? command.mid(CommandLength + 1, 1) : QString();
}

bool IsPermanentLink(const QString &command)
{
    return IsLinkCommand(command) && GetLinkCommandSuffix(command) == u"P";
}

bool IsDummyLink(const QString &command)
{
    return IsLinkCommand(command) && GetLinkCommandSuffix(command) == u"D";
}

bool IsPendingLinkSource(const QString &command)
{
    return GetLinkCommandState(command) == u'P';
}

QString SetLinkCommandState(QChar state, const QString &command)
{
    if ((state != u'A' && state != u'P') || !IsLinkCommand(command))
        return command;
    QString result = command;
    result[0] = state;
    return result;
}

QString BuildLinkCommand(QChar state, QChar kind, QChar sign, const QString &id, const QString &suffix)
{
    // The parts are joined unchecked; the caller answers for valid letters and a 16-digit id.
    QString command = QString(state) + kind + sign + id;
    if (!suffix.isEmpty())
        command += QLatin1Char(',') + suffix;
    return command;
}

QString SetLinkCommandSuffix(const QString &suffix, const QString &command)
{
    if (!IsLinkCommand(command))
        return command;
    if (command.size() == CommandLength && (suffix == u"P" || suffix == u"D"))
        return command + QLatin1Char(',') + suffix;
    if (command.size() == CommandLength + 2) {
        if (suffix.isEmpty())
            return command.left(CommandLength);
        // Keeps the first 20 characters, comma included, and puts "D" in place of the old letter.
        if (suffix == u"D")
            return command.left(CommandLength + 1) + suffix;
    }
    return command;
}

QString ReplaceLinkCommandId(const QString &id, const QString &command)
{
    if (!IsValidLinkId(id) || command.size() < CommandLength)
        return command;
    QString result = command;
    // Old and new id are both 16 characters long, so a suffix behind them keeps its position.
    result.replace(IdStart, IdLength, id);
    return result;
}

} // namespace qvCalObj
