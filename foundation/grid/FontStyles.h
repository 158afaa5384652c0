// Font style sets: bold, italic, underline and strike-out as bits of one
// value. The grid's font-style event, the settings and the mediator objects
// share this one definition.
#pragma once

using TFontStyles = unsigned;
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
