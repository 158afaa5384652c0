// Text broken into the lines of a page canvas: at CR LF, LF or CR and at
// blanks, as the shared line breaker breaks it in word-break mode, with
// about two measurements a line.
#pragma once

#include "tExtGrid_metrics.h"

#include <QFont>
#include <QString>

#include <vector>

namespace PageTextWrap {

// A CR LF (or lone CR or LF) at the very end starts no line of its own.
void DropLineAfterFinalBreak(std::vector<TTextLine> &lines, const QString &text);

// The lines of the text in a width of pixels; none for an empty text.
std::vector<TTextLine> Lines(const ITextMetrics &metrics, const QFont &font, const QString &text, int width);

} // namespace PageTextWrap
