// The results table on screen: colours, font and the sizes that follow from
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

bool Store(TColor &field, TColor value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void TResultsTable::SetSelectionColor(TColor color)
{
    if (Store(m_selectionColor, color))
        m_grid.Invalidate();
}

void TResultsTable::SetBackgroundColor(TColor color)
{
    if (Store(m_backgroundColor, color))
        ApplyGridColors();
}

void TResultsTable::SetFixedColor(TColor color)
{
    if (Store(m_fixedColor, color))
        ApplyGridColors();
}

void TResultsTable::SetFixedFontColor(TColor color)
{
    if (Store(m_fixedFontColor, color))
        m_grid.Invalidate();
}

void TResultsTable::SetFontColor(TColor color)
{
    if (Store(m_fontColor, color))
        m_grid.SetFontColor(ColorLib::ToQColor(m_fontColor));
}

void TResultsTable::SetEditorFontColor(TColor color)
{
    Store(m_editorFontColor, color);
}

void TResultsTable::SetNegativeNumberColor(TColor color)
{
    if (Store(m_negativeNumberColor, color))
        m_grid.Invalidate();
}

void TResultsTable::SetNegativeNumberFontColor(TColor color)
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

void TResultsTable::DoSetCellAlignment(int c, int r, TAlignment &alignment)
{
    if (r == 0)
        alignment = taCenter;
    else if (IsAnnotationColumn(c))
        alignment = taLeftJustify;
    else
        alignment = taRightJustify;
}

void TResultsTable::DoSetCellColor(int c, int r, TGridDrawState state, QColor &color)
{
    if (state & gdFixed)
        color = ColorLib::ToQColor(m_fixedColor);
    else if (state & (gdSelected | gdFocused))
        color = ColorLib::ToQColor(m_selectionColor);
    else if (ShowsAsNegative(*this, c, r))
        color = ColorLib::ToQColor(m_negativeNumberColor);
    else
        color = ColorLib::ToQColor(m_backgroundColor);
}

void TResultsTable::DoSetCellFontColor(int c, int r, TGridDrawState state, QColor &color)
{
    if (state & gdFixed)
        color = ColorLib::ToQColor(m_fixedFontColor);
    else if (ShowsAsNegative(*this, c, r))
        color = ColorLib::ToQColor(m_negativeNumberFontColor);
    else
        color = ColorLib::ToQColor(m_fontColor);
}

// ---------------------------------------------------------------------------
// Font and widths

void TResultsTable::SetFont(const QFont &font)
{
    m_font = font;
    m_grid.SetFont(m_font);
    m_grid.SetFontColor(ColorLib::ToQColor(m_fontColor));
    const ITextMetrics &metrics = m_grid.Metrics();
    m_grid.SetDefaultRowHeight(metrics.TextHeight(m_font) + 4);
    m_grid.SetCellLeftRightMarginPixels(metrics.TextWidth(m_font, QStringLiteral("M")) / 2);
    m_doubleMargin = 2 * m_grid.CellLeftRightMarginPixels();
    m_grid.SetDefaultColWidth(metrics.TextWidth(m_font, QStringLiteral("i")));
    MeasureAnnotationColumn();
    FitAllColumns();
    RefreshHeadings();
    m_grid.SetColWidths(0, m_grid.DefaultRowHeight());
}

void TResultsTable::MeasureAnnotationColumn()
{
    const ITextMetrics &metrics = m_grid.Metrics();
    m_annotationColumnWidth = std::max(metrics.TextWidth(m_font, AnnotationHeading()),
                                       metrics.TextWidth(m_font, QStringLiteral("123456789012345"))) +
                              m_doubleMargin;
}

void TResultsTable::RefreshHeadings()
{
    m_grid.SetRowHeights(0, m_grid.DefaultRowHeight());
    for (int c = 1; c < m_grid.ColCount(); ++c) {
        const QString heading = m_grid.Cells(c, 0);
        if (!heading.isEmpty())
            m_grid.SetHeading(c, heading);
    }
}

int TResultsTable::HeadingTextWidth(const QString &text) const
{
    const ITextMetrics &metrics = m_grid.Metrics();
    const bool lines = text.contains(u'\n') || text.contains(u'\r');
    const QStringList parts =
        lines ? text.split(QStringLiteral("\r\n")) : text.split(u' ', Qt::SkipEmptyParts);
    int width = 0;
    for (const QString &part : parts)
        width = std::max(width, metrics.TextWidth(m_font, part));
    return width;
}

int TResultsTable::ColumnTextWidth(int c) const
{
    const ITextMetrics &metrics = m_grid.Metrics();
    int width = 0;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        const QString &text = m_grid.CellText(c, r);
        if (!text.isEmpty() && !IsRuleLine(r))
            width = std::max(width, metrics.TextWidth(m_font, text));
    }
    return width;
}

void TResultsTable::FitColumn(int c)
{
    if (!IsValidColumn(c) || c == 0)
        return;
    if (IsAnnotationColumn(c))
        m_grid.SetColWidths(c, m_annotationColumnWidth);
    else if (IsLineNumberColumn(c) || IsDataColumn(c))
        m_grid.SetColWidths(c, std::max(HeadingTextWidth(GetColumnHeading(c)), ColumnTextWidth(c)) + m_doubleMargin);
    else
        m_grid.SetColWidths(c, m_grid.DefaultColWidth());
}

void TResultsTable::FitAllColumns()
{
    for (int c = 1; c < m_grid.ColCount(); ++c)
        FitColumn(c);
}

void TResultsTable::FitColumnToText(int c, const QString &text)
{
    if (c < 1 || !IsValidColumn(c) || IsAnnotationColumn(c))
        return;
    const int width = m_grid.Metrics().TextWidth(m_font, text) + m_doubleMargin;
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

QString GroupArgument(const QString &argument, bool thousands)
{
    const QString plain = qvGloPrc::RemoveDigitSeparators(argument);
    return thousands && MathLib::IsNumberText(plain) ? qvGloPrc::InsertThousandSeparators(plain) : plain;
}

} // namespace

QString TResultsTable::FormatCellText(const QString &text, bool thousands, bool thousandths) const
{
    if (text.contains(u'('))
        return text;
    const qvTblTyp::TCellEntry entry = qvTblTyp::SplitCellEntry(text);
    if (entry.Name.isEmpty()) {
        const QString plain = qvGloPrc::RemoveDigitSeparators(text);
        if (MathLib::IsFractionText(plain, qvGloCon::FractionLeaderChar()))
            return thousands ? MathLib::GroupFractionWholePart(plain) : plain;
        if (MathLib::IsNumberText(plain))
            return GroupNumber(plain, thousands, thousandths);
        return text;
    }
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

void TResultsTable::SetThousandSeparators(bool on)
{
    if (m_showThousandSeparators == on)
        return;
    m_showThousandSeparators = on;
    ReformatDataCells();
}

void TResultsTable::SetThousandthSeparators(bool on)
{
    if (m_showThousandthSeparators == on)
        return;
    m_showThousandthSeparators = on;
    ReformatDataCells();
}

void TResultsTable::ReformatDataCells()
{
    if (IsEmpty())
        return;
    const int annotations = GetAnnotationColumn();
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        if (!IsDataRow(r) && !IsTotalLine(r))
            continue;
        for (int c = 1; c < m_grid.ColCount(); ++c) {
            const QString &text = m_grid.CellText(c, r);
            if (c != annotations && !text.isEmpty())
                m_grid.SetCells(c, r, FormatCellText(text, m_showThousandSeparators, m_showThousandthSeparators));
        }
    }
    FitAllColumns();
}
