// Translation between Qt key events and the virtual keys, shift states and
// characters of the grid's key entry points.
#pragma once

#include "tExtGrid_keys.h"

#include <QString>
#include <Qt>

class QKeyEvent;

namespace QtKeyMap {

// Marks key events made by the key injector: their native virtual key is
// the virtual key itself and their text the characters it types.
constexpr quint32 SyntheticScanCode = 0x5A4B0000u;

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ModifiersOf(TShiftState shift);

// The virtual key of a Qt key (0 when there is none).
int ToVirtualKey(int qtKey, bool keypad);
// The Qt key of a virtual key; keypad tells that it lies on the numeric pad.
int ToQtKey(int virtualKey, bool &keypad);

// A key event as the grid takes it: the virtual key, the shift state and
// the characters it types (control characters for Enter, Backspace, Tab,
// Esc and Ctrl with a letter; none with Alt alone).
void Translate(const QKeyEvent &event, int &virtualKey, TShiftState &shift, QString &chars);

} // namespace QtKeyMap
