// Column kinds: their grid indexes, placing and removing optional columns,
// stored widths and fitting columns and rows to their texts.
#include "qvCalObj.h"

#include "ColWidMp.h"

#include <QFont>

namespace {

bool IsOptionalKind(int kind)
{
    return kind == TapeColumn::RunningTotal || kind == TapeColumn::Annotations || kind == TapeColumn::LineNumbers
           || kind == TapeColumn::Links || kind == TapeColumn::TableColumns;
}

QString TrimHeading(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

} // namespace

void TTapeLayout::InitColumns()
{
    m_columns.Index[TapeColumn::Entries] = 0;
    m_columns.Index[TapeColumn::Symbols] = 1;
    m_columns.Shown = (1u << TapeColumn::Entries) | (1u << TapeColumn::Symbols);
    for (int kind : {TapeColumn::Entries, TapeColumn::Symbols}) {
        const int column = m_columns.Index[kind];
        m_grid.SetColWidths(column, m_columns.StoredWidth[kind]);
        if (m_grid.FixedRows() > 0)
            m_grid.SetHeading(column, ColumnHeading(kind));
    }
}

QString TTapeLayout::ColumnHeading(int kind)
{
    switch (kind) {
    case TapeColumn::Entries:
        return QStringLiteral("Entries");
    case TapeColumn::Symbols:
        return QStringLiteral(" ");
    case TapeColumn::RunningTotal:
        return QStringLiteral("Running Total");
    case TapeColumn::Annotations:
        return QStringLiteral("Annotations");
    case TapeColumn::LineNumbers:
        return QStringLiteral("Line");
    case TapeColumn::Links:
        return QStringLiteral("Links");
    case TapeColumn::TableColumns:
        return QStringLiteral("Table\r\nColumns");
    default:
        return QString();
    }
}

bool TTapeLayout::IsColumnKindShown(int kind) const
{
    return kind >= 0 && kind < TapeColumn::KindCount && (m_columns.Shown & (1u << kind)) != 0;
}

bool TTapeLayout::GetColumnOfKind(int kind, int &column) const
{
    column = -1;
    if (kind == TapeColumn::NarrowAnnotation) {
        if (!IsAnnotationsShown())
            return false;
        column = 0;
        return true;
    }
    if (!IsColumnKindShown(kind))
        return false;
    column = m_columns.Index[static_cast<size_t>(kind)];
    return true;
}

bool TTapeLayout::ColumnKindOf(int column, int &kind) const
{
    kind = -1;
    if (!m_rows.IsValidColumn(column))
        return false;
    if (column == 0 && IsAnnotationsShown()) {
        kind = TapeColumn::NarrowAnnotation;
        return true;
    }
    for (int k = 0; k < TapeColumn::KindCount; ++k) {
        if (IsColumnKindShown(k) && m_columns.Index[static_cast<size_t>(k)] == column) {
            kind = k;
            return true;
        }
    }
    return false;
}

void TTapeLayout::ShiftColumnIndexesAfterInsertion(int kind, int index)
{
    for (int k = 0; k < TapeColumn::KindCount; ++k) {
        if (k == kind || !IsColumnKindShown(k))
            continue;
        int &stored = m_columns.Index[static_cast<size_t>(k)];
        if (stored >= index)
            ++stored;
    }
}

void TTapeLayout::ShiftColumnIndexesAfterRemoval(int kind, int index)
{
    for (int k = 0; k < TapeColumn::KindCount; ++k) {
        if (k == kind)
            continue;
        int &stored = m_columns.Index[static_cast<size_t>(k)];
        if (stored > index)
            --stored;
    }
    if (kind >= 0 && kind < TapeColumn::KindCount)
        m_columns.Index[static_cast<size_t>(kind)] = 0;
}

void TTapeLayout::DeleteGridColumn(int index)
{
    if (!m_rows.IsValidColumn(index))
        return;
    TZor_ColWidthMap widths;
    widths.Capture(m_grid);
    m_grid.DeleteColsAt(index, 1);
    widths.Restore(index, m_grid);
}

bool TTapeLayout::PlaceColumnKind(int kind, bool shown)
{
    if (!IsOptionalKind(kind) || IsColumnKindShown(kind) == shown)
        return false;
    const auto k = static_cast<size_t>(kind);
    if (!shown) {
        if (kind == TapeColumn::Annotations) {
            DeleteGridColumn(m_columns.Index[k]);
            ShiftColumnIndexesAfterRemoval(kind, m_columns.Index[k]);
            m_grid.SetFixedCols(0);
            DeleteGridColumn(0);
            ShiftColumnIndexesAfterRemoval(TapeColumn::NarrowAnnotation, 0);
        } else {
            const int index = m_columns.Index[k];
            DeleteGridColumn(index);
            ShiftColumnIndexesAfterRemoval(kind, index);
        }
        m_columns.Shown &= ~(1u << kind);
        return true;
    }

    auto insertAt = [this](int index) {
        TZor_ColWidthMap widths;
        widths.Capture(m_grid);
        m_grid.InsertColsAt(index, 1);
        widths.Restore(index, m_grid);
    };
    int index = 0;
    switch (kind) {
    case TapeColumn::LineNumbers:
        index = EntriesColumn();
        break;
    case TapeColumn::Links:
        index = SymbolsColumn() + 1;
        break;
    case TapeColumn::RunningTotal:
        index = (IsLinksShown() ? LinksColumn() : SymbolsColumn()) + 1;
        break;
    case TapeColumn::TableColumns:
        index = (IsRunningTotalShown() ? RunningTotalColumn()
                 : IsLinksShown()      ? LinksColumn()
                                       : SymbolsColumn())
                + 1;
        break;
    case TapeColumn::Annotations:
        insertAt(0);
        ShiftColumnIndexesAfterInsertion(TapeColumn::NarrowAnnotation, 0);
        m_grid.SetFixedCols(1);
        m_grid.SetColWidths(0, m_columns.StoredWidth[TapeColumn::NarrowAnnotation]);
        index = m_grid.ColCount();
        break;
    default:
        break;
    }
    if (kind == TapeColumn::Annotations)
        m_grid.InsertColsAt(index, 1); // the last column: no width moves
    else
        insertAt(index);
    ShiftColumnIndexesAfterInsertion(kind, index);
    m_columns.Index[k] = index;
    m_columns.Shown |= 1u << kind;
    m_grid.SetColWidths(index, StoredColumnWidth(kind));
    if (m_grid.FixedRows() > 0)
        m_grid.SetHeading(index, ColumnHeading(kind));
    return true;
}

// --- Widths -------------------------------------------------------------------

int TTapeLayout::MeasureHeadingWidth(const QString &text) const
{
    const QString trimmed = TrimHeading(text);
    int widest = 0;
    for (const QString &line : trimmed.split(QStringLiteral("\r\n")))
        widest = std::max(widest, m_grid.Metrics().TextWidth(m_grid.Font(), line));
    return widest;
}

void TTapeLayout::ComputeColumnWidths()
{
    auto widthOf = [this](int kind, const QString &sample) {
        return std::max(MeasureHeadingWidth(ColumnHeading(kind)),
                        m_grid.Metrics().TextWidth(m_grid.Font(), sample))
               + 5;
    };
    const QString number = QStringLiteral("+12,345,678.00");
    auto &w = m_columns.StoredWidth;
    w[TapeColumn::LineNumbers] = widthOf(TapeColumn::LineNumbers, QStringLiteral("999"));
    w[TapeColumn::Entries] = widthOf(TapeColumn::Entries, number);
    w[TapeColumn::Symbols] = widthOf(TapeColumn::Symbols, QStringLiteral("ZZ"));
    w[TapeColumn::RunningTotal] = widthOf(TapeColumn::RunningTotal, number);
    w[TapeColumn::TableColumns] = widthOf(TapeColumn::TableColumns, QStringLiteral("99"));
    w[TapeColumn::Annotations] = widthOf(TapeColumn::Annotations, QStringLiteral("123456789012345"));
    w[TapeColumn::NarrowAnnotation] = m_grid.DefaultRowHeight();
    const ITextMetrics &metrics = m_grid.Metrics();
    m_columns.LinksWidth = std::max(metrics.TextWidth(m_grid.Font(), QStringLiteral("Used at line M999-,")),
                                    metrics.TextWidth(m_grid.Font(), QStringLiteral("From line M999-")))
                           + 5;
    w[TapeColumn::Links] = m_columns.LinksWidth;
}

int TTapeLayout::StoredColumnWidth(int kind) const
{
    if (kind < 0 || kind >= TapeColumn::KindCount)
        return 0;
    return m_columns.StoredWidth[static_cast<size_t>(kind)];
}

int TTapeLayout::LinksColumnWidth() const
{
    return m_columns.LinksWidth;
}

int TTapeLayout::MeasureCellText(const QString &text, int column, int row) const
{
    if (column == EntriesColumn() && (m_settings.TotalLineFontStyle & fsBold) && m_structure.IsFinalTotalLine(row)) {
        QFont bold = m_grid.Font();
        bold.setBold(true);
        return m_grid.Metrics().TextWidth(bold, text);
    }
    return m_grid.Metrics().TextWidth(m_grid.Font(), text);
}

void TTapeLayout::WidenColumnForText(int column, int row, const QString &text)
{
    if (!m_rows.IsValidColumn(column) || (IsLinksShown() && column == LinksColumn()))
        return;
    const int needed = MeasureCellText(text, column, row);
    if (m_grid.ColWidths(column) - 5 >= needed)
        return;
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    const int selStart = editor ? editor->SelStart() : 0;
    const int selLength = editor ? editor->SelLength() : 0;
    m_grid.SetColWidths(column, needed + 5);
    if (editor && editor->Visible()) {
        editor->SetSelStart(selStart);
        editor->SetSelLength(selLength);
    }
    RequestFitWidth();
}

int TTapeLayout::MeasureAnnotationHeight(int row) const
{
    const QString annotation = m_rows.GetAnnotationText(row);
    if (annotation.isEmpty())
        return 0;
    return TextMetrics::WrappedTextHeight(m_grid.Metrics(), m_grid.Font(), annotation,
                                          m_grid.ColWidths(AnnotationsColumn()) - 4);
}

void TTapeLayout::FitLinksRowHeight(int column, int row, const QString &text)
{
    if (!IsLinksShown() || column != LinksColumn() || text.isEmpty() || !m_rows.IsValidRow(row))
        return;
    const int height = TextMetrics::WrappedTextHeight(m_grid.Metrics(), m_grid.Font(), text,
                                                      m_grid.ColWidths(LinksColumn()) - 4);
    if (height >= MeasureAnnotationHeight(row) || height >= m_grid.RowHeights(row))
        m_grid.SetRowHeights(row, height + 4);
}
