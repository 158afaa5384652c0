/*
 * Measures text in pixels and breaks it into lines. LayoutLines cuts a text into paragraphs at its
 * line breaks and hands each to WrapParagraph, which appends start and length pairs that index the
 * original text; WrappedTextHeight multiplies their number by the line height. Widths and heights
 * come from an ITextMetrics, so the same breaking runs on real fonts or on fixed numbers. The
 * default metrics live in one slot for the whole program.
 */
#include "tExtGrid_metrics.h"

#include <QFontMetrics>

int TFixedTextMetrics::TextWidth(const QFont &font, const QString &text) const
{
    return static_cast<int>(text.size()) * (font.bold() ? BoldCharWidth : CharWidth);
}

int TFixedTextMetrics::TextHeight(const QFont &) const
{
    return LineHeight;
}

int TQtTextMetrics::TextWidth(const QFont &font, const QString &text) const
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int TQtTextMetrics::TextHeight(const QFont &font) const
{
    return QFontMetrics(font).height();
}

namespace {

std::shared_ptr<ITextMetrics> &DefaultSlot()
{
    static std::shared_ptr<ITextMetrics> slot = std::make_shared<TQtTextMetrics>();
    return slot;
}

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Width of text[s, e) without its trailing blanks.
int VisibleWidth(const ITextMetrics &m, const QFont &font, const QString &text, int s, int e)
{
    while (e > s && text.at(e - 1) == u' ')
        --e;
    return e > s ? m.TextWidth(font, text.mid(s, e - s)) : 0;
}

// Greedy: each pass takes the furthest break whose visible text still fits. At 10 pixels a
// character and width 50, "ab cd ef" gives {0, 6} and {6, 2}, because "ab cd" is exactly 50 wide
// and its trailing blank is not counted.
void WrapParagraph(std::vector<TTextLine> &out, const ITextMetrics &m, const QFont &font,
                   const QString &text, int ps, int pe, int width, TWrapMode mode)
{
    if (mode == TWrapMode::NoWrap || ps == pe) {
        out.push_back({ps, pe - ps});
        return;
    }
    int s = ps;
    while (s < pe) {
        // Break positions: after a run of blanks, and the paragraph end.
        int accepted = -1;
        int firstBreak = -1;
        for (int k = s + 1; k <= pe; ++k) {
            const bool isBreak = k == pe || (text.at(k - 1) == u' ' && text.at(k) != u' ');
            if (!isBreak)
                continue;
            if (firstBreak < 0)
                firstBreak = k;
            if (VisibleWidth(m, font, text, s, k) <= width)
                accepted = k;
            else
                break;
        }
        if (accepted < 0) {
            if (mode == TWrapMode::WordBreak) {
                // The overlong word stays whole up to its first break, which is set by now because
                // pe counts as a break.
                accepted = firstBreak;
            } else {
                // Split the word: as many characters as fit, at least one.
                accepted = s + 1;
                for (int c = s + 2; c <= pe; ++c) {
                    if (m.TextWidth(font, text.mid(s, c - s)) > width)
                        break;
                    accepted = c;
                }
            }
        }
        out.push_back({s, accepted - s});
        // accepted is at least s + 1, so the loop ends even when width is zero or negative.
        s = accepted;
    }
}

} // namespace

namespace TextMetrics {

std::shared_ptr<ITextMetrics> Default()
{
    return DefaultSlot();
}

void SetDefault(std::shared_ptr<ITextMetrics> metrics)
{
    // A null pointer restores the QFontMetrics default, so the slot is not emptied.
    DefaultSlot() = metrics ? std::move(metrics) : std::make_shared<TQtTextMetrics>();
}

std::vector<TTextLine> LayoutLines(const ITextMetrics &metrics, const QFont &font,
                                   const QString &text, int width, TWrapMode mode)
{
    std::vector<TTextLine> lines;
    const int n = static_cast<int>(text.size());
    int ps = 0;
    // i runs up to n itself so that the last paragraph, even an empty one after a final break,
    // gets its line.
    for (int i = 0; i <= n; ++i) {
        if (i < n && !IsLineBreak(text.at(i)))
            continue;
        WrapParagraph(lines, metrics, font, text, ps, i, width, mode);
        // CR LF is one break; without this skip its LF would end a second, empty paragraph.
        if (i < n && text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ps = i + 1;
    }
    return lines;
}

int WrappedTextHeight(const ITextMetrics &metrics, const QFont &font, const QString &text,
                      int width)
{
    // LayoutLines would return one empty line here, and so a full line height.
    if (text.isEmpty())
        return 0;
    const auto lines = LayoutLines(metrics, font, text, width, TWrapMode::WordBreak);
    return static_cast<int>(lines.size()) * metrics.TextHeight(font);
}

} // namespace TextMetrics
