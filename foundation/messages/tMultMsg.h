// tMultMsg: the messages gathered during one long operation (a
// recalculation of many series, a paste), shown together in the Notify
// window afterwards.
#pragma once

#include <QString>
#include <QStringList>

class TZor_MultMsgList {
public:
    void Add(const QString &text) { m_messages.append(text); }
    void Clear() { m_messages.clear(); }
    // Drops every message from the index on that repeats one gathered
    // before it in that range, with the empty line that follows it: an
    // operation that works a thing twice says so once.
    void RemoveRepeats(int from);
    int Count() const { return static_cast<int>(m_messages.size()); }
    // The list itself; callers copy it.
    const QStringList &Messages() const { return m_messages; }

private:
    QStringList m_messages;
};

namespace tMultMsg {

// The one list of the program, created on first use.
TZor_MultMsgList &MultMsgList();
// Frees the list at the end of the program; the next use creates a new one.
void FreeMultMsgList();

} // namespace tMultMsg
