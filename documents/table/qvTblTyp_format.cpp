// A results table on screen: colours, font and the sizes that follow from
// it, column widths, and the display form of cell texts under the thousand
// and thousandth separator settings.
#include "qvTblTyp.h"

#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qxGloTyp_functions.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Colours

namespace {

// Reports true only for a real change, which lets the setters skip repainting when the same colour
// is set again.
bool Store(TColor &field, TColor value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// The grid holds copies of these two colours; the others in this class are mostly looked up while
// cells are drawn.
void TTableFormats::ApplyGridColors()
{
    m_grid.SetColor(ColorLib::ToQColor(m_backgroundColor));
    m_grid.SetFixedColor(ColorLib::ToQColor(m_fixedColor));
}

// The colour is looked up by DoSetCellColor at each drawing, so a repaint is enough to show it.
void TTableFormats::SetSelectionColor(TColor color)
{
    if (Store(m_selectionColor, color))
        m_grid.Invalidate();
}

void TTableFormats::SetBackgroundColor(TColor color)
{
    if (Store(m_backgroundColor, color))
        ApplyGridColors();
}

void TTableFormats::SetFixedColor(TColor color)
{
    if (Store(m_fixedColor, color))
        ApplyGridColors();
}

void TTableFormats::SetFixedFontColor(TColor color)
{
    if (Store(m_fixedFontColor, color))
        m_grid.Invalidate();
}

void TTableFormats::SetFontColor(TColor color)
{
    if (Store(m_fontColor, color))
        m_grid.SetFontColor(ColorLib::ToQColor(m_fontColor));
}

// Nothing is repainted: the colour is read when EditingOn opens the editor, so an editor already
// open keeps its old one until then.
void TTableFormats::SetEditorFontColor(TColor color)
{
    Store(m_editorFontColor, color);
}

void TTableFormats::SetNegativeNumberColor(TColor color)
{
    if (Store(m_negativeNumberColor, color))
        m_grid.Invalidate();
}

void TTableFormats::SetNegativeNumberFontColor(TColor color)
{
    if (Store(m_negativeNumberFontColor, color))
        m_grid.Invalidate();
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// A text drawn in the negative-number colours: one beginning with "-"
// outside the line-number and annotation columns and the rule line.
bool ShowsAsNegative(const TResultsTable &table, int c, int r)
{
    return table.Grid().CellText(c, r).startsWith(u'-') && !table.IsLineNumberColumn(c) &&
           !table.IsAnnotationColumn(c) && !table.IsRuleLine(r);
}

} // namespace

// The heading row is tested first, so the annotation heading is centred as well.
void TTableFormats::DoSetCellAlignment(int c, int r, TAlignment &alignment)
{
    if (r == 0)
        alignment = taCenter;
    else if (m_table.IsAnnotationColumn(c))
        alignment = taLeftJustify;
    else
        alignment = taRightJustify;
}

// The order sets the precedence: a fixed cell ignores the selection, and a selected negative
// number shows the selection colour.
void TTableFormats::DoSetCellColor(int c, int r, TGridDrawState state, QColor &color)
{
    if (state & gdFixed)
        color = ColorLib::ToQColor(m_fixedColor);
    else if (state & (gdSelected | gdFocused))
        color = ColorLib::ToQColor(m_selectionColor);
    else if (ShowsAsNegative(m_table, c, r))
        color = ColorLib::ToQColor(m_negativeNumberColor);
    else
        color = ColorLib::ToQColor(m_backgroundColor);
}

// The selection has no case here, so a selected negative number keeps its own font colour on the
// selection background.
void TTableFormats::DoSetCellFontColor(int c, int r, TGridDrawState state, QColor &color)
{
    if (state & gdFixed)
        color = ColorLib::ToQColor(m_fixedFontColor);
    else if (ShowsAsNegative(m_table, c, r))
        color = ColorLib::ToQColor(m_negativeNumberFontColor);
    else
        color = ColorLib::ToQColor(m_fontColor);
}

// ---------------------------------------------------------------------------
// Font and widths

void TTableFormats::SetFont(const QFont &font)
{
    // The steps build on each other: the margin comes from the font, the annotation width from the
    // margin, and the column fits from both. An "M" 13 pixels wide gives a margin of 6 and a
    // double margin of 12.
    m_table.m_font = font;
    m_grid.SetFont(m_table.TableFont());
    m_grid.SetFontColor(ColorLib::ToQColor(m_fontColor));
    const ITextMetrics &metrics = m_grid.Metrics();
    m_grid.SetDefaultRowHeight(metrics.TextHeight(m_table.TableFont()) + 4);
    m_grid.SetCellLeftRightMarginPixels(metrics.TextWidth(m_table.TableFont(), QStringLiteral("M")) / 2);
    m_table.m_doubleMargin = 2 * m_grid.CellLeftRightMarginPixels();
    m_grid.SetDefaultColWidth(metrics.TextWidth(m_table.TableFont(), QStringLiteral("i")));
    MeasureAnnotationColumn();
    FitAllColumns();
    RefreshHeadings();
    // Column 0 is made as wide as a default row is high, which gives a square corner.
    m_grid.SetColWidths(0, m_grid.DefaultRowHeight());
}

// The width follows from the heading and a sample of fifteen digits, never from the annotations
// themselves, so long notes don't stretch the column.
void TTableFormats::MeasureAnnotationColumn()
{
    const ITextMetrics &metrics = m_grid.Metrics();
    const QFont &font = m_table.TableFont();
    m_table.m_annotationColumnWidth = std::max(metrics.TextWidth(font, TResultsTable::AnnotationHeading()),
                                               metrics.TextWidth(font, QStringLiteral("123456789012345"))) +
                                      m_table.m_doubleMargin;
}

void TTableFormats::RefreshHeadings()
{
    // The row goes back to the default height before the headings are set again, so a height
    // needed by the former font does not remain.
    m_grid.SetRowHeights(0, m_grid.DefaultRowHeight());
    for (int c = 1; c < m_grid.ColCount(); ++c) {
        const QString heading = m_grid.Cells(c, 0);
        if (!heading.isEmpty())
            m_grid.SetHeading(c, heading);
    }
}

// Without line breaks a heading may wrap at its blanks, so only its widest word counts: "Net
// Amount" needs the width of "Amount". With line breaks each line is measured whole. An empty text
// gives 0.
int TTableFormats::HeadingTextWidth(const QString &text) const
{
    const ITextMetrics &metrics = m_grid.Metrics();
    const bool lines = text.contains(u'\n') || text.contains(u'\r');
    const QStringList parts =
        lines ? text.split(QStringLiteral("\r\n")) : text.split(u' ', Qt::SkipEmptyParts);
    int width = 0;
    for (const QString &part : parts)
        width = std::max(width, metrics.TextWidth(m_table.TableFont(), part));
    return width;
}

int TTableFormats::ColumnTextWidth(int c) const
{
    const ITextMetrics &metrics = m_grid.Metrics();
    // The rule line counts too: a column with a total shows its rule whole.
    int width = 0;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        const QString &text = m_grid.CellText(c, r);
        if (!text.isEmpty())
            width = std::max(width, metrics.TextWidth(m_table.TableFont(), text));
    }
    return width;
}

// Fits both ways, so a column can become narrower. An untyped column gets the default width, which
// SetFont makes as narrow as an "i".
void TTableFormats::FitColumn(int c)
{
    if (!m_table.IsValidColumn(c) || c == 0)
        return;
    if (m_table.IsAnnotationColumn(c))
        m_grid.SetColWidths(c, m_table.m_annotationColumnWidth);
    else if (m_table.IsLineNumberColumn(c) || m_table.IsDataColumn(c))
        m_grid.SetColWidths(c, std::max(HeadingTextWidth(m_table.GetColumnHeading(c)), ColumnTextWidth(c)) +
                                   m_table.m_doubleMargin);
    else
        m_grid.SetColWidths(c, m_grid.DefaultColWidth());
}

void TTableFormats::FitAllColumns()
{
    for (int c = 1; c < m_grid.ColCount(); ++c)
        FitColumn(c);
}

// Measures just the one text and only ever widens, which spares SetCellFromEntry a pass over all
// rows for each stored value.
void TTableFormats::FitColumnToText(int c, const QString &text)
{
    if (c < 1 || !m_table.IsValidColumn(c) || m_table.IsAnnotationColumn(c))
        return;
    const int width = m_grid.Metrics().TextWidth(m_table.TableFont(), text) + m_table.m_doubleMargin;
    // A wider column may need fewer heading lines, so the heading height is worked out again.
    if (width > m_grid.ColWidths(c)) {
        m_grid.SetColWidths(c, width);
        m_grid.AdjustHeadingHeight();
    }
}

// ---------------------------------------------------------------------------
// Display form of cell texts

namespace qvTblTyp {

TCellEntry SplitCellEntry(const QString &text)
{
    TCellEntry entry;
    const TEntryFunctionList *functions = qvGloPrc::EntryFunctionMasterList();
    qvGloPrc::SplitEntryText(text, functions, entry.Op, entry.Sign, entry.Name, entry.Arguments);
    if (entry.Name.isEmpty() || !functions)
        return entry;
    entry.Function = functions->FindFunction(entry.Name);
    // The split may have taken the first letter of a function name for an operator or sign. If
    // "mod" came apart as "m" and "od" and only "mod" is listed, the letter goes back to the name.
    // Being a reference, leading then empties Op or Sign in the entry itself.
    QChar &leading = entry.Op.isNull() ? entry.Sign : entry.Op;
    if (!entry.Function && !leading.isNull() && leading.isLetter()) {
        if (const TFunctionBase *joined = functions->FindFunction(leading + entry.Name)) {
            entry.Function = joined;
            entry.Name.prepend(leading);
            leading = QChar();
        }
    }
    return entry;
}

} // namespace qvTblTyp

namespace {

QString GroupNumber(const QString &text, bool thousands, bool thousandths)
{
    QString result = thousands ? qvGloPrc::InsertThousandSeparators(text) : text;
    return thousandths ? qvGloPrc::InsertThousandthSeparators(result) : result;
}

// Old separators are removed even when grouping is off, and an argument that is not a number is
// left ungrouped.
QString GroupArgument(const QString &argument, bool thousands)
{
    const QString plain = qvGloPrc::RemoveDigitSeparators(argument);
    return thousands && MathLib::IsNumberText(plain) ? qvGloPrc::InsertThousandSeparators(plain) : plain;
}

} // namespace

// Text with an opening parenthesis is returned unchanged. Elsewhere separators are stripped before
// new ones go in, so formatting the same cell again doesn't pile them up.
QString TTableFormats::FormatCellText(const QString &text, bool thousands, bool thousandths) const
{
    if (text.contains(u'('))
        return text;
    const qvTblTyp::TCellEntry entry = qvTblTyp::SplitCellEntry(text);
    if (entry.Name.isEmpty()) {
        const QString plain = qvGloPrc::RemoveDigitSeparators(text);
        // Fractions are tested before numbers, since only their whole part is grouped and the
        // thousandth setting has no effect on them.
        if (MathLib::IsFractionText(plain, qvGloCon::FractionLeaderChar()))
            return thousands ? MathLib::GroupFractionWholePart(plain) : plain;
        if (MathLib::IsNumberText(plain))
            return GroupNumber(plain, thousands, thousandths);
        return text;
    }
    // A known function has its arguments split and grouped one by one, then rebuilds its own call
    // text. With an unknown name the arguments are treated as a single piece.
    if (entry.Function) {
        QStringList parts;
        qvGloPrc::SplitArgumentList(entry.Arguments, parts);
        for (QString &part : parts)
            part = GroupArgument(part, thousands);
        QString call;
        entry.Function->BuildCallText(parts, call);
        return qvGloPrc::JoinEntryText(entry.Op, entry.Sign, call, QString());
    }
    return qvGloPrc::JoinEntryText(entry.Op, entry.Sign, entry.Name, GroupArgument(entry.Arguments, thousands));
}

void TTableFormats::SetThousandSeparators(bool on)
{
    if (m_table.ShowThousandSeparators() == on)
        return;
    // The setting is stored first because ReformatDataCells reads it. It is kept for an empty
    // table too, where there is nothing to rewrite.
    m_table.m_showThousandSeparators = on;
    ReformatDataCells();
}

void TTableFormats::SetThousandthSeparators(bool on)
{
    if (m_table.ShowThousandthSeparators() == on)
        return;
    m_table.m_showThousandthSeparators = on;
    ReformatDataCells();
}

void TTableFormats::ReformatDataCells()
{
    if (m_table.IsEmpty())
        return;
    // Without an annotation column this is negative and matches no c, so every column is
    // rewritten.
    const int annotations = m_table.GetAnnotationColumn();
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        if (!m_table.IsDataRow(r) && !m_table.IsTotalLine(r))
            continue;
        for (int c = 1; c < m_grid.ColCount(); ++c) {
            const QString &text = m_grid.CellText(c, r);
            if (c != annotations && !text.isEmpty())
                m_grid.SetCells(
                    c, r, FormatCellText(text, m_table.ShowThousandSeparators(), m_table.ShowThousandthSeparators()));
        }
    }
    // Separators added or removed change the widths either way, so the columns are fitted once at
    // the end.
    FitAllColumns();
}
