// Whether a click on an item of an exclusive group hit the item that was
// checked already: Qt keeps such an item checked and triggers it without
// a change of its mark, while a click on another item checks that one
// before the trigger. The record is cleared when the item's menu opens, so
// that a mark the window set in between counts as the item's own.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QObject>
#include <QPointer>

class TRadioItemClicks : public QObject {
public:
    TRadioItemClicks(QActionGroup &group, QObject *parent) : QObject(parent)
    {
        for (QAction *item : group.actions())
            connect(item, &QAction::toggled, this, [this, item](bool on) {
                if (on)
                    m_newlyChecked = item;
            });
    }
    // Call once per trigger of the item.
    bool WasChecked(QAction *item)
    {
        const bool newly = m_newlyChecked == item;
        m_newlyChecked = nullptr;
        return !newly;
    }
    void Clear() { m_newlyChecked = nullptr; }

private:
    QPointer<QAction> m_newlyChecked;
};
