/*
 * Converts keys in both directions with two tables, arithmetic on contiguous key ranges, and
 * SimKeys for keys that depend on the characters they type. Translate builds on ToVirtualKey and
 * ShiftStateOf for ordinary events, but takes events marked with SyntheticScanCode as they come.
 * ToQtKey and ModifiersOf go the other way, for building such events. Nothing here keeps state
 * between calls.
 */
#include "QtKeyMap.h"

#include "SimKeys.h"

#include <QKeyEvent>

namespace {

struct TKeyPair {
    int Qt;
    int Vk;
};

// Both directions stop at the first match, so order matters where a virtual key appears twice:
// VK_TAB goes back to Key_Tab rather than Key_Backtab, and VK_RETURN to Key_Return rather than
// Key_Enter.
constexpr TKeyPair NamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},        {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Help, VK_HELP},        {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Clear, VK_CLEAR},
};

// Period stands before Comma so that VK_DECIMAL, which both give, goes back to Key_Period.
constexpr TKeyPair KeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

namespace QtKeyMap {

// Only Shift, Ctrl and Alt cross over; Meta and the keypad flag are dropped, so ModifiersOf cannot
// bring them back.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

Qt::KeyboardModifiers ModifiersOf(TShiftState shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ssShift)
        m |= Qt::ShiftModifier;
    if (shift & ssCtrl)
        m |= Qt::ControlModifier;
    if (shift & ssAlt)
        m |= Qt::AltModifier;
    return m;
}

int ToVirtualKey(int qtKey, bool keypad)
{
    // Keypad keys missing from this block, such as Enter or the arrows, fall through to NamedKeys.
    // Key_5 gives VK_NUMPAD0 + 5 on the keypad; elsewhere it is looked up as a character further
    // down.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + (qtKey - Qt::Key_0);
        for (const auto &k : KeypadKeys) {
            if (k.Qt == qtKey)
                return k.Vk;
        }
    }
    for (const auto &k : NamedKeys) {
        if (k.Qt == qtKey)
            return k.Vk;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    // Printable ASCII without the space, which NamedKeys has already answered. The shift state
    // found with the key is discarded, as the caller takes that from the event's modifiers.
    if (qtKey > 0x20 && qtKey < 0x7F) {
        int vk = 0;
        TShiftState shift = 0;
        if (SimKeys::KeyForChar(QChar(qtKey), vk, shift))
            return vk;
    }
    return 0;
}

int ToQtKey(int virtualKey, bool &keypad)
{
    keypad = false;
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        keypad = true;
        return Qt::Key_0 + (virtualKey - VK_NUMPAD0);
    }
    for (const auto &k : KeypadKeys) {
        if (k.Vk == virtualKey) {
            keypad = true;
            return k.Qt;
        }
    }
    for (const auto &k : NamedKeys) {
        if (k.Vk == virtualKey)
            return k.Qt;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    // Qt and the virtual keys both number these letters and digits by their ASCII codes, so the
    // value passes unchanged.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    // The unshifted character names the remaining keys; a key that gives none, several or a blank
    // ends as Key_unknown.
    const QString plain = SimKeys::CharsForKey(virtualKey, 0, false);
    if (plain.size() == 1 && plain.at(0).unicode() > 0x20)
        return plain.at(0).unicode();
    return Qt::Key_unknown;
}

void Translate(const QKeyEvent &event, int &virtualKey, TShiftState &shift, QString &chars)
{
    shift = ShiftStateOf(event.modifiers());
    // An injected event already carries its virtual key and text, so it skips the lookup and the
    // control character rules below; only its shift state comes from the modifiers.
    if (event.nativeScanCode() == SyntheticScanCode) {
        virtualKey = static_cast<int>(event.nativeVirtualKey());
        chars = event.text();
        return;
    }
    virtualKey = ToVirtualKey(event.key(), event.modifiers() & Qt::KeypadModifier);
    const bool ctrl = shift & ssCtrl;
    const bool alt = shift & ssAlt;
    chars.clear();
    // These keys get their characters here because the filter at the end would drop control
    // characters. Shift+Tab arrives as Key_Backtab and still gives a tab, so only the shift state
    // tells it from Tab.
    switch (virtualKey) {
    case VK_RETURN:
        if (!alt)
            chars = ctrl ? QStringLiteral("\n") : QStringLiteral("\r");
        return;
    case VK_BACK:
        if (!alt)
            chars = ctrl ? QString(QChar(0x7F)) : QStringLiteral("\b");
        return;
    case VK_TAB:
        if (!alt && !ctrl)
            chars = QStringLiteral("\t");
        return;
    case VK_ESCAPE:
        chars = QStringLiteral("\x1b");
        return;
    default:
        break;
    }
    if (alt && !ctrl)
        return; // Alt combinations type nothing
    if (ctrl && !alt) {
        chars = SimKeys::CharsForKey(virtualKey, ssCtrl, false);
        return;
    }
    // Reached with neither Ctrl nor Alt, or with both, as AltGr can report itself, so characters
    // typed that way are kept.
    for (QChar c : event.text()) {
        if (c.unicode() >= 32 && c.unicode() != 127)
            chars += c;
    }
}

} // namespace QtKeyMap
