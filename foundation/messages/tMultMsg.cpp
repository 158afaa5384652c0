/*
 * Owns the program's single message list, made on demand, and thins out repeated messages in it.
 */
#include "tMultMsg.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TZor_MultMsgList> &ListSlot()
{
    static std::unique_ptr<TZor_MultMsgList> list;
    return list;
}

} // namespace

// Messages before from are kept and not compared; a negative from counts as 0. From 0, "A", "",
// "B", "", "A", "" becomes "A", "", "B", "".
void TZor_MultMsgList::RemoveRepeats(int from)
{
    QSet<QString> seen;
    QStringList kept = m_messages.mid(0, std::max(from, 0));
    for (qsizetype i = std::max(from, 0); i < m_messages.size(); ++i) {
        const QString &message = m_messages.at(i);
        if (message.isEmpty() || !seen.contains(message)) {
            seen.insert(message);
            kept.append(message);
        } else if (i + 1 < m_messages.size() && m_messages.at(i + 1).isEmpty()) {
            // Skips the empty line that belonged to the dropped message.
            ++i;
        }
    }
    m_messages = kept;
}

namespace tMultMsg {

TZor_MultMsgList &MultMsgList()
{
    if (!ListSlot())
        ListSlot() = std::make_unique<TZor_MultMsgList>();
    return *ListSlot();
}

void FreeMultMsgList()
{
    ListSlot().reset();
}

} // namespace tMultMsg
