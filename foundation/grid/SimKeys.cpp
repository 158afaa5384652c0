/*
 * Queues keystrokes made by the program and turns them back into messages and characters.
 * PressKey, TypeText and their relatives push key-down and key-up events and then announce them to
 * the delivery; TakeNextMessage removes the oldest event, updates the modifiers and Caps Lock, and
 * works out the text from that state. The keyboard state thus changes when a key is taken, not
 * when it is queued. KeyForChar and CharsForKey use one layout table in opposite directions. All
 * functions share a single keyboard object without a lock, so they need to be called from one
 * thread.
 */
#include "SimKeys.h"

#include <deque>

namespace {

struct TQueuedKey {
    bool Up;
    int VirtualKey;
    // What a VK_PACKET key types.
    QChar Char = QChar();
};

struct TKeyboard {
    std::deque<TQueuedKey> Queue;
    // Queued minus Taken equals the length of Queue; each push and each removal has to keep it so.
    quint64 Queued = 0;
    quint64 Taken = 0;
    TShiftState Shift = 0;
    bool Caps = false;
    // A plain pointer: a delivery that goes away first must be replaced through SetDelivery, or
    // the next key calls into a dead object.
    SimKeys::IKeyDelivery *Delivery = nullptr;
};

TKeyboard &Kb()
{
    static TKeyboard kb;
    return kb;
}

struct TLayoutKey {
    int VirtualKey;
    char16_t Plain;
    char16_t Shifted;
};

// The keys of a US layout besides letters, digits and the numeric pad.
constexpr TLayoutKey LayoutKeys[] = {
    {'0', u'0', u')'}, {'1', u'1', u'!'}, {'2', u'2', u'@'}, {'3', u'3', u'#'},
    {'4', u'4', u'$'}, {'5', u'5', u'%'}, {'6', u'6', u'^'}, {'7', u'7', u'&'},
    {'8', u'8', u'*'}, {'9', u'9', u'('},
    {VK_OEM_1, u';', u':'}, {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'},
    {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
    {VK_OEM_3, u'`', u'~'}, {VK_OEM_4, u'[', u'{'}, {VK_OEM_5, u'\\', u'|'},
    {VK_OEM_6, u']', u'}'}, {VK_OEM_7, u'\'', u'"'},
    {VK_SPACE, u' ', u' '}, {VK_RETURN, u'\r', u'\r'}, {VK_TAB, u'\t', u'\t'},
    {VK_BACK, u'\b', u'\b'}, {VK_ESCAPE, u'\x1b', u'\x1b'},
};

bool IsLetterKey(int vk)
{
    return vk >= 'A' && vk <= 'Z';
}

TShiftState ModifierOf(int vk)
{
    switch (vk) {
    case VK_SHIFT: return ssShift;
    case VK_CONTROL: return ssCtrl;
    case VK_MENU: return ssAlt;
    default: return 0;
    }
}

// Does not announce. Callers announce once after the whole group, so the delivery is not told of a
// Shift whose letter is not queued yet.
void Push(bool up, int vk, QChar c = QChar())
{
    Kb().Queue.push_back({up, vk, c});
    ++Kb().Queued;
}

void Announce()
{
    if (Kb().Delivery && !Kb().Queue.empty())
        Kb().Delivery->KeysQueued();
}

// Caps Lock as it will be once every waiting key is taken.
bool CapsAfterQueue()
{
    // The stored state covers only the keys already taken. If it is off and one Caps Lock press
    // still waits, the result is on.
    bool caps = Kb().Caps;
    for (const auto &k : Kb().Queue) {
        if (!k.Up && k.VirtualKey == VK_CAPITAL)
            caps = !caps;
    }
    return caps;
}

} // namespace

namespace SimKeys {

void SetDelivery(IKeyDelivery *delivery)
{
    Kb().Delivery = delivery;
    // Keys queued while there was no delivery are still waiting, and the new one has to hear of
    // them.
    Announce();
}

void KeyDown(int virtualKey)
{
    Push(false, virtualKey);
    Announce();
}

void KeyUp(int virtualKey)
{
    Push(true, virtualKey);
    Announce();
}

void PressKey(int virtualKey)
{
    Push(false, virtualKey);
    Push(true, virtualKey);
    Announce();
}

void TypeText(const QString &text)
{
    const bool caps = CapsAfterQueue();
    if (caps) {
        // Switched by queued presses rather than by setting the state, because keys already
        // waiting ahead must still see Caps Lock on.
        Push(false, VK_CAPITAL);
        Push(true, VK_CAPITAL);
    }
    // The text aB becomes six events: A down, A up, Shift down, B down, B up, Shift up.
    for (QChar c : text) {
        int vk = 0;
        TShiftState shift = 0;
        if (!KeyForChar(c, vk, shift))
            continue;
        const bool withShift = shift & ssShift;
        if (withShift)
            Push(false, VK_SHIFT);
        Push(false, vk);
        Push(true, vk);
        if (withShift)
            Push(true, VK_SHIFT);
    }
    if (caps) {
        Push(false, VK_CAPITAL);
        Push(true, VK_CAPITAL);
    }
    Announce();
}

void TypeCharacter(QChar c)
{
    int vk = 0;
    TShiftState shift = 0;
    // The letter a goes out as its own key; a capital A needs Shift and therefore goes out as
    // VK_PACKET.
    if (KeyForChar(c, vk, shift) && shift == 0) {
        TypeText(QString(c));
        return;
    }
    Push(false, VK_PACKET, c);
    Push(true, VK_PACKET, c);
    Announce();
}

bool TakeNextMessage(TKeyMessage &message)
{
    TKeyboard &kb = Kb();
    if (kb.Queue.empty())
        return false;
    const TQueuedKey key = kb.Queue.front();
    kb.Queue.pop_front();
    ++kb.Taken;
    // The modifier changes before the message is filled: Shift going down already reports ssShift,
    // and Shift going up no longer does.
    if (const TShiftState m = ModifierOf(key.VirtualKey)) {
        if (key.Up)
            kb.Shift &= ~m;
        else
            kb.Shift |= m;
    }
    // A toggle: only the key going down counts, otherwise each press would undo itself.
    if (!key.Up && key.VirtualKey == VK_CAPITAL)
        kb.Caps = !kb.Caps;
    message.Up = key.Up;
    message.VirtualKey = key.VirtualKey;
    message.Shift = kb.Shift;
    if (key.Up)
        message.Text.clear();
    else if (key.VirtualKey == VK_PACKET)
        message.Text = QString(key.Char);
    else
        message.Text = CharsForKey(key.VirtualKey, kb.Shift, kb.Caps);
    return true;
}

void FlushKeyboardMessages()
{
    TKeyMessage m;
    // Taking the keys one by one, instead of clearing the queue, lets waiting modifier and Caps
    // Lock keys still change the keyboard state.
    while (TakeNextMessage(m)) {
    }
    if (Kb().Delivery)
        Kb().Delivery->FlushUserKeys();
}

void CollectTypedChars(QString &text)
{
    text.clear();
    TKeyMessage m;
    while (TakeNextMessage(m))
        text += m.Text;
    // The user's keys wait behind the program's.
    if (Kb().Delivery)
        Kb().Delivery->CollectUserKeys(text);
}

void ReplayTypedChars(QString &text)
{
    // Program keys that type nothing, such as arrow keys, are lost here, since only characters are
    // typed again.
    CollectTypedChars(text);
    if (!text.isEmpty())
        TypeText(text);
}

void VirtualKeyToText(int virtualKey, QString &text)
{
    text = CharsForKey(virtualKey, Kb().Shift, Kb().Caps);
    if (text.size() > 2)
        text.clear();
}

bool HasQueuedKeys()
{
    return QueuedKeyCount() > 0;
}

int QueuedKeyCount()
{
    return ProgramKeyCount() + (Kb().Delivery ? Kb().Delivery->UserKeysWaiting() : 0);
}

int ProgramKeyCount()
{
    return static_cast<int>(Kb().Queue.size());
}

quint64 KeysQueuedSoFar()
{
    return Kb().Queued;
}

quint64 KeysTakenSoFar()
{
    return Kb().Taken;
}

bool KeyForChar(QChar c, int &virtualKey, TShiftState &shift)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') {
        // Letter keys have the codes of the capital letters: c gives 'A' + 2, which is 'C'.
        virtualKey = 'A' + (u - u'a');
        shift = 0;
        return true;
    }
    if (u >= u'A' && u <= u'Z') {
        virtualKey = u;
        shift = ssShift;
        return true;
    }
    if (u == u'\n') {
        virtualKey = VK_RETURN;
        shift = ssCtrl;
        return true;
    }
    // The plain characters of the whole table come first, so a space, which stands in both
    // columns, is found without Shift.
    for (const auto &k : LayoutKeys) {
        if (k.Plain == u) {
            virtualKey = k.VirtualKey;
            shift = 0;
            return true;
        }
    }
    for (const auto &k : LayoutKeys) {
        if (k.Shifted == u) {
            virtualKey = k.VirtualKey;
            shift = ssShift;
            return true;
        }
    }
    return false;
}

QString CharsForKey(int virtualKey, TShiftState shift, bool capsLock)
{
    const bool ctrl = shift & ssCtrl;
    const bool alt = shift & ssAlt;
    if (alt)
        return QString(); // Alt combinations type no character on this layout
    if (ctrl) {
        // Ctrl with a letter types the control codes 1 to 26: Ctrl+C gives 'C' - 'A' + 1 = 3.
        if (IsLetterKey(virtualKey))
            return QString(QChar(virtualKey - 'A' + 1));
        switch (virtualKey) {
        case VK_RETURN: return QStringLiteral("\n");
        case VK_BACK: return QString(QChar(0x7F));
        case VK_ESCAPE: return QStringLiteral("\x1b");
        case VK_SPACE: return QStringLiteral(" ");
        case VK_OEM_4: return QString(QChar(0x1B));
        case VK_OEM_5: return QString(QChar(0x1C));
        case VK_OEM_6: return QString(QChar(0x1D));
        default: return QString();
        }
    }
    const bool shifted = shift & ssShift;
    if (IsLetterKey(virtualKey)) {
        // Caps Lock reverses Shift for letters: with both on, the letter is small again.
        const bool upper = shifted != capsLock;
        return QString(QChar(upper ? virtualKey : virtualKey - 'A' + 'a'));
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return QString(QChar('0' + (virtualKey - VK_NUMPAD0)));
    switch (virtualKey) {
    case VK_MULTIPLY: return QStringLiteral("*");
    case VK_ADD: return QStringLiteral("+");
    case VK_SUBTRACT: return QStringLiteral("-");
    case VK_DECIMAL: return QStringLiteral(".");
    case VK_DIVIDE: return QStringLiteral("/");
    default: break;
    }
    // Caps Lock has no effect on digits and signs; Shift alone picks the column.
    for (const auto &k : LayoutKeys) {
        if (k.VirtualKey == virtualKey)
            return QString(QChar(shifted ? k.Shifted : k.Plain));
    }
    return QString();
}

TShiftState ShiftState()
{
    return Kb().Shift;
}

bool CapsLockOn()
{
    return Kb().Caps;
}

void SetCapsLock(bool on)
{
    // Takes effect at once, ahead of the waiting keys; a Caps Lock press still in the queue
    // toggles from this state.
    Kb().Caps = on;
}

void ResetKeyboard()
{
    if (Kb().Delivery)
        Kb().Delivery->FlushUserKeys();
    Kb().Queue.clear();
    // Discarded keys count as taken, so code waiting for KeysTakenSoFar to reach a given number
    // does not wait forever.
    Kb().Taken = Kb().Queued;
    Kb().Shift = 0;
    Kb().Caps = false;
}

} // namespace SimKeys
