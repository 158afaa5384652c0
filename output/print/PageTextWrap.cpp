#include "PageTextWrap.h"

#include <algorithm>
#include <array>

namespace {

// Width of text[s, e) without its trailing blanks.
int VisibleWidth(const ITextMetrics &m, const QFont &font, const QString &text, int s, int e)
{
    while (e > s && text.at(e - 1) == u' ')
        --e;
    return e > s ? m.TextWidth(font, text.mid(s, e - s)) : 0;
}

// One paragraph text[ps, pe) broken at blanks, as TextMetrics::LayoutLines
// breaks it in word-break mode: a line ends at the last break whose text
// fits, a word wider than the line keeps a line of its own. A line's width
// only grows with its words, so the last break that fits is found from an
// estimate (the sum of the characters' widths) and checked exactly on both
// sides: about two measurements a line instead of one a word.
void WrapParagraph(std::vector<TTextLine> &out, const ITextMetrics &m, const QFont &font, const QString &text, int ps,
                   int pe, int width)
{
    if (ps == pe) {
        out.push_back({ps, 0});
        return;
    }
    std::vector<int> breaks; // after a run of blanks, and the paragraph end
    for (int k = ps + 1; k <= pe; ++k)
        if (k == pe || (text.at(k - 1) == u' ' && text.at(k) != u' '))
            breaks.push_back(k);
    std::array<int, 128> ascii;
    ascii.fill(-1);
    std::vector<qint64> sums(static_cast<size_t>(pe - ps) + 1, 0); // estimated width of text[ps, ps + i)
    for (int i = ps; i < pe; ++i) {
        const QChar c = text.at(i);
        int w = 0;
        if (c.unicode() < 128) {
            int &known = ascii[c.unicode()];
            if (known < 0)
                known = m.TextWidth(font, QString(c));
            w = known;
        } else {
            w = m.TextWidth(font, QString(c));
        }
        sums[static_cast<size_t>(i - ps) + 1] = sums[static_cast<size_t>(i - ps)] + w;
    }
    const auto visibleEnd = [&text](int s, int e) {
        while (e > s && text.at(e - 1) == u' ')
            --e;
        return e;
    };
    const int count = static_cast<int>(breaks.size());
    int s = ps;
    int first = 0; // the first break after s
    while (s < pe) {
        const auto fits = [&](int j) { return VisibleWidth(m, font, text, s, breaks[static_cast<size_t>(j)]) <= width; };
        const auto estimate = [&](int j) {
            const int e = visibleEnd(s, breaks[static_cast<size_t>(j)]);
            return sums[static_cast<size_t>(e - ps)] - sums[static_cast<size_t>(s - ps)];
        };
        int lo = first, hi = count - 1, guess = first;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (estimate(mid) <= width) {
                guess = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        int j = guess;
        int accepted = 0;
        if (fits(j)) {
            while (j + 1 < count && fits(j + 1))
                ++j;
            accepted = j;
        } else {
            --j;
            while (j >= first && !fits(j))
                --j;
            accepted = j >= first ? j : first;
        }
        const int end = breaks[static_cast<size_t>(accepted)];
        out.push_back({s, end - s});
        s = end;
        first = accepted + 1;
    }
}

// The text broken into lines at CR LF, LF or CR and at blanks.
std::vector<TTextLine> WordBreakLines(const ITextMetrics &m, const QFont &font, const QString &text, int width)
{
    std::vector<TTextLine> lines;
    const int n = static_cast<int>(text.size());
    int ps = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        WrapParagraph(lines, m, font, text, ps, i, width);
        if (i < n && text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ps = i + 1;
    }
    return lines;
}

} // namespace

namespace PageTextWrap {

void DropLineAfterFinalBreak(std::vector<TTextLine> &lines, const QString &text)
{
    if (lines.size() > 1 && !text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r') &&
        lines.back().Length == 0)
        lines.pop_back();
}

std::vector<TTextLine> Lines(const ITextMetrics &metrics, const QFont &font, const QString &text, int width)
{
    if (text.isEmpty())
        return {};
    auto lines = WordBreakLines(metrics, font, text, std::max(width, 0));
    DropLineAfterFinalBreak(lines, text);
    return lines;
}

} // namespace PageTextWrap
