/*
 * Builds the notice text: one heading for the file, then one line for each tape with unread
 * entries, its line numbers shortened by LineList.
 */
#include "UnreadEntriesNotice.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// "line 3", "lines 3 and 7", "lines 3, 7 and 9", "lines 1, 2, ... 10 and 4 more".
QString LineList(const std::vector<int> &lines)
{
    // The list must not be empty, because takeLast below needs an element; Text leaves out tapes
    // without lines for that reason.
    const int count = static_cast<int>(lines.size());
    const int named = std::min(count, UnreadEntriesNotice::MaxNamedLines);
    QStringList numbers;
    for (int i = 0; i < named; ++i)
        numbers.append(QString::number(lines[static_cast<size_t>(i)]));
    // The remainder joins the list as its last element, so it lands behind the "and": 11 lines end
    // in "10 and 1 more".
    if (named < count)
        numbers.append(QStringLiteral("%1 more").arg(count - named));
    QString text = count == 1 ? QStringLiteral("line ") : QStringLiteral("lines ");
    if (numbers.size() == 1)
        return text + numbers.first();
    const QString last = numbers.takeLast();
    return text + numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

QString UnreadEntriesNotice::Text(const QString &fileName, const std::vector<TUnreadEntries> &tapes)
{
    QStringList lines;
    for (const TUnreadEntries &tape : tapes)
        if (!tape.Lines.empty())
            lines.append(tape.Tape + QStringLiteral(": ") + LineList(tape.Lines));
    if (lines.isEmpty())
        return QString();
    // Added last, so that the test above sees tape lines only.
    lines.prepend(QStringLiteral("Some entries in \"%1\" could not be read. The totals that include them may be "
                                 "wrong.")
                      .arg(QFileInfo(fileName).fileName()));
    return lines.join(u'\n');
}
