// Text measuring for the grid: an injected metrics interface and the one
// line-breaking routine that painting, measuring and the cell editor share.
#pragma once

#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // Advance width of the text on one line.
    virtual int TextWidth(const QFont &font, const QString &text) const = 0;
    // Height of one text line in the font; the same for every text.
    virtual int TextHeight(const QFont &font) const = 0;
};

// Fixed metrics for tests: every character is CharWidth pixels wide (or
// BoldCharWidth in a bold font) and every line LineHeight pixels high.
class TFixedTextMetrics : public ITextMetrics {
public:
    explicit TFixedTextMetrics(int charWidth = 10, int lineHeight = 13, int boldCharWidth = -1)
        : CharWidth(charWidth), LineHeight(lineHeight),
          BoldCharWidth(boldCharWidth < 0 ? charWidth : boldCharWidth) {}
    int TextWidth(const QFont &font, const QString &text) const override;
    int TextHeight(const QFont &font) const override;

    int CharWidth;
    int LineHeight;
    int BoldCharWidth;
};

// The screen font's own metrics (QFontMetrics).
class TQtTextMetrics : public ITextMetrics {
public:
    int TextWidth(const QFont &font, const QString &text) const override;
    int TextHeight(const QFont &font) const override;
};

// One laid-out line of a text: 0-based start and length in the text. A line
// broken at a blank keeps its trailing blanks; explicit line breaks belong to
// no line.
struct TTextLine {
    int Start = 0;
    int Length = 0;
    int End() const { return Start + Length; }
};

enum class TWrapMode {
    NoWrap,    // lines end only at line breaks
    WordBreak, // also at blanks; a word wider than the line stays whole
    EditWrap,  // also at blanks; a word wider than the line is split
};

namespace TextMetrics {

// The metrics that grids use unless they are given their own (QFontMetrics
// until replaced).
std::shared_ptr<ITextMetrics> Default();
void SetDefault(std::shared_ptr<ITextMetrics> metrics);

// Breaks the text into lines at CR LF, LF or CR and, by the mode, at blanks
// so that no line is wider than width (its trailing blanks not counted).
// An empty text gives one empty line.
std::vector<TTextLine> LayoutLines(const ITextMetrics &metrics, const QFont &font,
                                   const QString &text, int width, TWrapMode mode);

// Height of the word-broken text: lines times the line height; 0 for an
// empty text.
int WrappedTextHeight(const ITextMetrics &metrics, const QFont &font, const QString &text,
                      int width);

} // namespace TextMetrics
