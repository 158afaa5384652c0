/*
 * Works out the horizontal layout of a printed table: the spacing taken from the font, the widths
 * of headings, the offsets of columns and the number of column groups side by side.
 * FitColumnGroups relies on offsets and a group width as ComputeGroupWidth makes them, and changes
 * them only through SetWrapWidth, which keeps the later columns in step. Sums run in 64 bits and
 * are clamped to int when stored.
 */
#include "PrintColumns.h"

#include "qvPrtrPg.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int Round(long double value)
{
    return TZor_PrinterPageProperties::RoundPixels(value);
}

// The quotient of a and b dropped to a whole number, in 64 bits; b > 0.
qint64 Trunc(qint64 a, qint64 b)
{
    return a / b;
}

int Clamp32(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace

TPrintMetrics TPrintMetrics::Measure(const TQv_PrinterPage &page, int penWidth)
{
    // The page answers in its current units, so these values are printer pixels only while the
    // page is set to pixels.
    TPrintMetrics m;
    const QString sample = QStringLiteral("M");
    m.LineHeight = Round(page.TextHeight(sample));
    m.VPad = Round(0.07L * m.LineHeight);
    m.RuleGap = 4 * m.VPad;
    m.HPad = Round(page.TextWidth(sample));
    m.GroupGap = Round(0.25L * page.TextWidth(sample));
    m.PenWidth = std::max(penWidth, 1);
    m.MinWrap = Round(page.TextWidth(QStringLiteral("Sample Multiline Text")));
    return m;
}

namespace PrintColumns {

int HeadingWidth(const TQv_PrinterPage &page, const QString &heading, bool splitAtBlanks)
{
    QString text = heading;
    int start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    text = text.mid(start);
    if (text.isEmpty())
        return 0;
    QStringList parts = text.split(QStringLiteral("\r\n"));
    // Only CR LF counts as a line break here. "Unit Price" is measured as "Unit" and "Price", but
    // "Unit Price\r\nEUR" keeps "Unit Price" whole.
    if (splitAtBlanks && parts.size() == 1)
        parts = text.split(u' ', Qt::SkipEmptyParts);
    int widest = 0;
    for (const QString &part : parts)
        widest = std::max(widest, Round(page.TextWidth(part)));
    return widest;
}

int EqualizeWrappedHeadings(const TQv_PrinterPage &page, TPrintColPropList &columns, const std::vector<int> &widths)
{
    const long double line = page.TextHeight(QStringLiteral("M"));
    // Without a line height the divisions below have no meaning; the headings then stay untouched.
    if (!(line > 0))
        return 1;
    std::vector<int> lines(static_cast<size_t>(columns.Count()), 0);
    long double tallest = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        TPrintColPropListItem *column = columns.Items(i);
        qsizetype start = 0;
        while (start < column->Heading.size() && column->Heading.at(start) == u' ')
            ++start;
        column->Heading = column->Heading.mid(start);
        const int width = static_cast<size_t>(i) < widths.size() ? widths[static_cast<size_t>(i)] : column->Width;
        const long double height = page.WrappedTextHeight(column->Heading, TPageRect{0, 0, static_cast<long double>(width), 0});
        lines[static_cast<size_t>(i)] = Round(height / line);
        tallest = std::max(tallest, height);
    }
    const int headingLines = Round(tallest / line);
    if (headingLines != 1) {
        for (int i = 0; i < columns.Count(); ++i) {
            // With a tallest heading of 3 lines, a heading of 1 line gets 2 breaks in front. When
            // all headings are empty nothing is missing and the result is 0.
            const int missing = headingLines - lines[static_cast<size_t>(i)];
            if (missing > 0)
                columns.Items(i)->Heading.prepend(QStringLiteral("\r\n").repeated(missing));
        }
    }
    return headingLines;
}

int ComputeGroupWidth(TPrintColPropList &columns, const TPrintMetrics &metrics, bool verticalRules)
{
    // With rules, PenWidth 2, HPad 10 and widths 100 and 50, the offsets are 12 and 134 and the
    // group is 195 wide. Without rules the pen is counted once at the left edge instead of before
    // each column: offsets 12 and 132, width 193.
    qint64 x = verticalRules ? 0 : metrics.PenWidth;
    for (int i = 0; i < columns.Count(); ++i) {
        TPrintColPropListItem *column = columns.Items(i);
        if (verticalRules)
            x += metrics.PenWidth;
        x += metrics.HPad;
        column->Offset = Clamp32(x);
        x += static_cast<qint64>(column->Width) + metrics.HPad;
    }
    return Clamp32(x + metrics.PenWidth - 1);
}

TPrintColPropListItem *WrapColumn(TPrintColPropList &columns)
{
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Items(i)->WrapFlag)
            return columns.Items(i);
    return nullptr;
}

void SetWrapWidth(TPrintColPropList &columns, int width)
{
    bool after = false;
    int shift = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        TPrintColPropListItem *column = columns.Items(i);
        if (after) {
            column->Offset = Clamp32(static_cast<qint64>(column->Offset) + shift);
        } else if (column->WrapFlag) {
            // The shift must be taken before Width is overwritten. A second column with WrapFlag
            // is only moved, since the test of after comes first.
            shift = Clamp32(static_cast<qint64>(width) - column->Width);
            column->Width = width;
            after = true;
        }
    }
}

TColumnGroups FitColumnGroups(TPrintColPropList &columns, const TPrintMetrics &metrics, int printWidth,
                              int groupWidth, bool autoFit, int wanted)
{
    TColumnGroups result{groupWidth, 1};
    if (groupWidth <= 0)
        return result;
    const TPrintColPropListItem *wrap = WrapColumn(columns);
    const qint64 wrapWidth = wrap ? wrap->Width : 0;
    const qint64 minWrap = metrics.MinWrap;
    const bool canShrink = wrap && minWrap < wrapWidth;
    const qint64 width = printWidth;
    const qint64 gap = metrics.GroupGap;

    // Each group is charged a gap, the last one too: width 1000, group 600 and gap 20 give 1000 /
    // 620 = 1.
    const qint64 fit = Trunc(width, groupWidth + gap);
    qint64 f = std::max<qint64>(fit, 0);
    qint64 newWrap = wrapWidth;
    qint64 newGroup = groupWidth;
    if (canShrink) {
        // Starts from the narrowest wrap column and hands the leftover back. With the numbers
        // above, a wrap width of 450 and MinWrap 100, shrunk is 250, f is 1000 / 270 = 3 and extra
        // is 190 / 3 = 63, so the wrap column gets 163 and the group 313.
        const qint64 shrunk = groupWidth - (wrapWidth - minWrap);
        f = shrunk + gap > 0 ? Trunc(width, shrunk + gap) : 0;
        if (f > 0) {
            const qint64 extra = Trunc(width - f * (shrunk + gap), f);
            newWrap = minWrap + extra;
            newGroup = shrunk + extra;
        }
    }
    // Thrown before any column is changed, so the caller's list is still as it was.
    if (f <= 0)
        throw EPageWidthTooSmall();

    if (!autoFit) {
        const qint64 want = std::max(wanted, 1);
        if (want >= f) {
            result.Groups = Clamp32(f);
            result.GroupWidth = Clamp32(newGroup);
            if (wrap)
                SetWrapWidth(columns, Clamp32(newWrap));
        } else if (want <= fit) {
            result.Groups = Clamp32(want);
        } else {
            // More groups than fit unshrunk, fewer than the most possible: for 2 groups in the
            // same example, extra2 is (1000 - 2 * 333) / 2 = 167, which makes the wrap column 330
            // and the group 480.
            const qint64 extra2 = Trunc(width - want * (newGroup + gap), want);
            if (wrap)
                SetWrapWidth(columns, Clamp32(newWrap + extra2));
            result.GroupWidth = Clamp32(newGroup + extra2);
            result.Groups = Clamp32(want);
        }
        return result;
    }
    if (fit > 0) {
        result.Groups = Clamp32(fit);
        return result;
    }
    // Reached only when the full width does not fit but a shrunk one does, so a wrap column
    // exists. It takes what the other columns leave, and the single group fills the printable
    // width.
    const qint64 target = width - (groupWidth - wrapWidth);
    SetWrapWidth(columns, Clamp32(std::max(target, minWrap)));
    result.Groups = 1;
    result.GroupWidth = Clamp32(target < minWrap ? groupWidth + (minWrap - wrapWidth) : width);
    return result;
}

} // namespace PrintColumns
