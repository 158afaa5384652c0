// SimKeys: keystrokes typed by the program as if on the keyboard, and the
// keystrokes still waiting to be delivered.
//
// Synthesised keys go into one first-in first-out queue of key-down and
// key-up events. A delivery (the key injector of the widget layer) takes
// them one at a time, after the current event, and hands each to the widget
// that has the focus; code without a screen takes them itself with
// TakeNextMessage. Keys the user typed while the program's keys or its
// posted work were still waiting wait in the delivery, behind the program's
// keys: the waiting keys are those of both, and collecting and flushing take
// both. The keyboard layout is a fixed US layout; the state of Shift, Ctrl,
// Alt and Caps Lock is the one the keys taken so far leave behind.
#pragma once

#include "tExtGrid_keys.h"

#include <QString>

namespace SimKeys {

// One key taken from the queue: a key going down, with the characters it
// types, or going up; Shift is the shift state after it.
struct TKeyMessage {
    bool Up = false;
    int VirtualKey = 0;
    TShiftState Shift = 0;
    QString Text;
};

class IKeyDelivery {
public:
    virtual ~IKeyDelivery() = default;
    // Keys were queued; the delivery takes them later with TakeNextMessage.
    virtual void KeysQueued() = 0;
    // The keys the user typed that wait in the delivery, behind the queue.
    // Collecting takes them, up to the first that types no character (a
    // shortcut, a movement key), and appends their characters to text;
    // that key and the ones after it keep waiting. Flushing throws every
    // one away. A delivery that keeps none has nothing to do.
    virtual int UserKeysWaiting() const { return 0; }
    virtual void CollectUserKeys(QString &text) { Q_UNUSED(text) }
    virtual void FlushUserKeys() {}
};

// The delivery is not owned; nullptr leaves the keys waiting.
void SetDelivery(IKeyDelivery *delivery);

void KeyDown(int virtualKey);
void KeyUp(int virtualKey);
void PressKey(int virtualKey);
// Types every character the layout can type (others are skipped), with
// Shift where needed and Caps Lock switched off meanwhile.
void TypeText(const QString &text);
// Types exactly the character: by its key where the layout types it without
// Shift, otherwise as a key of its own (VK_PACKET) that carries it.
void TypeCharacter(QChar c);

// Throws away every waiting key.
void FlushKeyboardMessages();
// Takes the waiting keys out of the queue (those of the user up to the
// first that types no character); text receives the characters they would
// have typed.
void CollectTypedChars(QString &text);
// Collects the waiting keys and types their characters again at the end of
// the queue; text receives what was replayed.
void ReplayTypedChars(QString &text);
// The characters a key types under the current keyboard state.
void VirtualKeyToText(int virtualKey, QString &text);

// Keys waiting: the program's and the user's.
bool HasQueuedKeys();
int QueuedKeyCount();
// The program's keys alone.
int ProgramKeyCount();
// The program's keys queued and taken out of the queue (delivered,
// collected or flushed) since the program started. The queue is first in,
// first out: the n-th key queued has left it once KeysTakenSoFar() reaches
// n.
quint64 KeysQueuedSoFar();
quint64 KeysTakenSoFar();
// Removes the oldest waiting key; false when none waits.
bool TakeNextMessage(TKeyMessage &message);

// The layout: the key and shift state that type a character (Ctrl in the
// state for a line feed); false when no key types it.
bool KeyForChar(QChar c, int &virtualKey, TShiftState &shift);
// The characters a key types with a shift state and Caps Lock.
QString CharsForKey(int virtualKey, TShiftState shift, bool capsLock);

// Keyboard state as the keys taken so far leave it.
TShiftState ShiftState();
bool CapsLockOn();
// Sets the state of the Caps Lock toggle (the platform offers no query).
void SetCapsLock(bool on);
// Empties the queue, the user's waiting keys too, and releases every key;
// Caps Lock off.
void ResetKeyboard();

} // namespace SimKeys
