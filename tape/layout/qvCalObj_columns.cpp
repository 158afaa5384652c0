// Column kinds: their grid indexes, placing and removing optional columns,
// stored widths and fitting columns and rows to their texts.
#include "qvCalObj.h"

#include "ColWidMp.h"

#include <QFont>

namespace {

// The kinds PlaceColumnKind may add or remove. Entries and symbols are permanent, and the narrow
// annotation column is left out because it comes and goes with the annotations column.
bool IsOptionalKind(TTapeColumn kind)
{
    return kind == TTapeColumn::RunningTotal || kind == TTapeColumn::Annotations || kind == TTapeColumn::LineNumbers
           || kind == TTapeColumn::Links || kind == TTapeColumn::TableColumns;
}

} // namespace

void TTapeLayout::InitColumns()
{
    m_columns.Index[TTapeColumn::Entries] = 0;
    m_columns.Index[TTapeColumn::Symbols] = 1;
    // Clearing every flag makes the stored indexes of the optional kinds meaningless until
    // PlaceColumnKind sets them again; lookups therefore test the flag before using an index.
    m_columns.Shown = {};
    m_columns.Shown[TTapeColumn::Entries] = true;
    m_columns.Shown[TTapeColumn::Symbols] = true;
    for (TTapeColumn kind : {TTapeColumn::Entries, TTapeColumn::Symbols}) {
        const int column = m_columns.Index[kind];
        m_grid.SetColWidths(column, m_columns.StoredWidth[kind]);
        if (m_grid.FixedRows() > 0)
            m_grid.SetHeading(column, ColumnHeading(kind));
    }
}

QString TTapeLayout::ColumnHeading(TTapeColumn kind)
{
    switch (kind) {
    case TTapeColumn::Entries:
        return QStringLiteral("Entries");
    case TTapeColumn::Symbols:
        return QStringLiteral(" ");
    case TTapeColumn::RunningTotal:
        return QStringLiteral("Running Total");
    case TTapeColumn::Annotations:
        return QStringLiteral("Annotations");
    case TTapeColumn::LineNumbers:
        return QStringLiteral("Line");
    case TTapeColumn::Links:
        return QStringLiteral("Links");
    case TTapeColumn::TableColumns:
        return QStringLiteral("Table\r\nColumns");
    default:
        return QString();
    }
}

bool TTapeLayout::IsColumnKindShown(TTapeColumn kind) const
{
    return IsKnownTapeColumn(kind) && m_columns.Shown[kind];
}

bool TTapeLayout::GetColumnOfKind(TTapeColumn kind, int &column) const
{
    column = -1;
    // The narrow column's place is not looked up in the index table: it is grid column 0 exactly
    // while annotations are shown. When the kind is hidden, the caller gets false and a column of
    // -1.
    if (kind == TTapeColumn::NarrowAnnotation) {
        if (!IsAnnotationsShown())
            return false;
        column = 0;
        return true;
    }
    if (!IsColumnKindShown(kind))
        return false;
    column = m_columns.Index[kind];
    return true;
}

std::optional<TTapeColumn> TTapeLayout::ColumnKindOf(int column) const
{
    if (!m_rows.IsValidColumn(column))
        return std::nullopt;
    // Column 0 has to be tested before the loop, because the narrow column's place follows from
    // the annotations being shown and not from a stored index.
    if (column == 0 && IsAnnotationsShown())
        return TTapeColumn::NarrowAnnotation;
    for (TTapeColumn kind : AllTapeColumns)
        if (IsColumnKindShown(kind) && m_columns.Index[kind] == column)
            return kind;
    return std::nullopt;
}

void TTapeLayout::ShiftColumnIndexesAfterInsertion(TTapeColumn kind, int index)
{
    for (TTapeColumn other : AllTapeColumns) {
        if (other == kind || !IsColumnKindShown(other))
            continue;
        int &stored = m_columns.Index[other];
        // The column that stood at the index moves right too, hence >= and not >. Inserting links
        // at 2 while the running total is at 2 moves the running total to 3.
        if (stored >= index)
            ++stored;
    }
}

void TTapeLayout::ShiftColumnIndexesAfterRemoval(TTapeColumn kind, int index)
{
    for (TTapeColumn other : AllTapeColumns) {
        if (other == kind)
            continue;
        // Hidden kinds are shifted as well, which does no harm: PlaceColumnKind assigns a fresh
        // index when it shows one. Removing column 2 turns a stored 3 into 2 and leaves 1 alone.
        int &stored = m_columns.Index[other];
        if (stored > index)
            --stored;
    }
    if (IsKnownTapeColumn(kind))
        m_columns.Index[kind] = 0;
}

void TTapeLayout::DeleteGridColumn(int index)
{
    if (!m_rows.IsValidColumn(index))
        return;
    // The widths must be captured while the grid still has its old columns; after the deletion the
    // former arrangement could no longer be read from it.
    TZor_ColWidthMap widths;
    widths.Capture(m_grid);
    m_grid.DeleteColsAt(index, 1);
    widths.Restore(index, m_grid);
}

void TTapeLayout::InsertColumn(int index)
{
    if (index < 0)
        return;
    TZor_ColWidthMap widths;
    widths.Capture(m_grid);
    // An index at or past the end appends one column instead of leaving a gap: with 3 columns,
    // index 7 becomes 3 and the count 4. Negative indexes were turned away above.
    if (index >= m_grid.ColCount()) {
        index = m_grid.ColCount();
        m_grid.SetColCount(index + 1);
    } else {
        m_grid.InsertColsAt(index, 1);
    }
    widths.Restore(index, m_grid);
}

bool TTapeLayout::IsAnnotationsColumn(int column) const
{
    return m_rows.IsValidColumn(column) && IsAnnotationsShown() && column == AnnotationsColumn();
}

bool TTapeLayout::IsLineNumbersColumn(int column) const
{
    int line = -1;
    return m_rows.IsValidColumn(column) && GetColumnOfKind(TTapeColumn::LineNumbers, line) && column == line;
}

bool TTapeLayout::IsFocusableColumn(int column) const
{
    // Each optional column is tested for being shown before its index is compared. A removed
    // kind's index is left at 0, which could otherwise match a real column.
    return column == EntriesColumn() || (IsAnnotationsShown() && column == AnnotationsColumn())
           || (IsTableColumnsShown() && column == TableColumnsColumn());
}

void TTapeLayout::GridCanFocusColumn(TZor_ExtStringGrid &, int column, bool &canFocus)
{
    canFocus = IsFocusableColumn(column);
}

bool TTapeLayout::PlaceColumnKind(TTapeColumn kind, bool shown)
{
    // False means that nothing changed: the kind is not optional, or it is already in the wanted
    // state.
    if (!IsOptionalKind(kind) || IsColumnKindShown(kind) == shown)
        return false;
    if (!shown) {
        // Annotations occupy two grid columns. The wide one goes first, while its index is still
        // right, and the fixed column is released before column 0 is deleted. From narrow 0,
        // entries 1, symbols 2, annotations 3, this leaves entries 0 and symbols 1.
        if (kind == TTapeColumn::Annotations) {
            DeleteGridColumn(m_columns.Index[kind]);
            ShiftColumnIndexesAfterRemoval(kind, m_columns.Index[kind]);
            m_grid.SetFixedCols(0);
            DeleteGridColumn(0);
            ShiftColumnIndexesAfterRemoval(TTapeColumn::NarrowAnnotation, 0);
        } else {
            const int index = m_columns.Index[kind];
            DeleteGridColumn(index);
            ShiftColumnIndexesAfterRemoval(kind, index);
        }
        m_columns.Shown[kind] = false;
        return true;
    }

    auto insertAt = [this](int index) { InsertColumn(index); };
    int index = 0;
    // From left to right the order is line numbers, entries, symbols, links, running total, table
    // columns, annotations. Each place is derived from the nearest shown neighbour: with symbols
    // at 1 and links at 2 the running total goes to 3, without links to 2.
    switch (kind) {
    case TTapeColumn::LineNumbers:
        index = EntriesColumn();
        break;
    case TTapeColumn::Links:
        index = SymbolsColumn() + 1;
        break;
    case TTapeColumn::RunningTotal:
        index = (IsLinksShown() ? LinksColumn() : SymbolsColumn()) + 1;
        break;
    case TTapeColumn::TableColumns:
        index = (IsRunningTotalShown() ? RunningTotalColumn()
                 : IsLinksShown()      ? LinksColumn()
                                       : SymbolsColumn())
                + 1;
        break;
    case TTapeColumn::Annotations:
        // The narrow column goes in first and pushes all shown kinds right by one; the column
        // count is read after that. Entries 0 and symbols 1 become 1 and 2, the count becomes 3,
        // and the annotations column is placed at 3.
        insertAt(0);
        ShiftColumnIndexesAfterInsertion(TTapeColumn::NarrowAnnotation, 0);
        m_grid.SetFixedCols(1);
        m_grid.SetColWidths(0, m_columns.StoredWidth[TTapeColumn::NarrowAnnotation]);
        index = m_grid.ColCount();
        break;
    default:
        break;
    }
    if (kind == TTapeColumn::Annotations)
        m_grid.InsertColsAt(index, 1); // the last column: no width moves
    else
        insertAt(index);
    ShiftColumnIndexesAfterInsertion(kind, index);
    m_columns.Index[kind] = index;
    m_columns.Shown[kind] = true;
    // A newly shown column starts at its stored width, whatever its cells hold; WidenColumnForText
    // can widen it for longer texts.
    m_grid.SetColWidths(index, StoredColumnWidth(kind));
    if (m_grid.FixedRows() > 0)
        m_grid.SetHeading(index, ColumnHeading(kind));
    return true;
}

// --- Widths -------------------------------------------------------------------

int TTapeLayout::MeasureHeadingWidth(const QString &text) const
{
    const QString trimmed = qvCalObj::TrimText(text);
    int widest = 0;
    // A heading may have several lines, so the widest line counts and not the whole text:
    // "Table\r\nColumns" needs the width of the wider word.
    for (const QString &line : trimmed.split(QStringLiteral("\r\n")))
        widest = std::max(widest, m_grid.Metrics().TextWidth(m_grid.Font(), line));
    return widest;
}

void TTapeLayout::ComputeColumnWidths()
{
    // The wider of heading and sample text, plus 5 for the margin that WidenColumnForText also
    // reckons with. A heading of 40 and a sample of 90 give 95. The results are stored here and
    // the grid's columns stay as they are.
    auto widthOf = [this](TTapeColumn kind, const QString &sample) {
        return std::max(MeasureHeadingWidth(ColumnHeading(kind)),
                        m_grid.Metrics().TextWidth(m_grid.Font(), sample))
               + 5;
    };
    const QString number = QStringLiteral("+12,345,678.00");
    auto &w = m_columns.StoredWidth;
    w[TTapeColumn::LineNumbers] = widthOf(TTapeColumn::LineNumbers, QStringLiteral("999"));
    w[TTapeColumn::Entries] = widthOf(TTapeColumn::Entries, number);
    w[TTapeColumn::Symbols] = widthOf(TTapeColumn::Symbols, QStringLiteral("ZZ"));
    w[TTapeColumn::RunningTotal] = widthOf(TTapeColumn::RunningTotal, number);
    w[TTapeColumn::TableColumns] = widthOf(TTapeColumn::TableColumns, QStringLiteral("99"));
    w[TTapeColumn::Annotations] = widthOf(TTapeColumn::Annotations, QStringLiteral("123456789012345"));
    w[TTapeColumn::NarrowAnnotation] = m_grid.DefaultRowHeight();
    const ITextMetrics &metrics = m_grid.Metrics();
    // The links width comes from the two typical link texts and leaves the heading out. It is kept
    // in LinksWidth and also among the stored widths, so both must change together.
    m_columns.LinksWidth = std::max(metrics.TextWidth(m_grid.Font(), QStringLiteral("Used at line M999-,")),
                                    metrics.TextWidth(m_grid.Font(), QStringLiteral("From line M999-")))
                           + 5;
    w[TTapeColumn::Links] = m_columns.LinksWidth;
}

int TTapeLayout::StoredColumnWidth(TTapeColumn kind) const
{
    if (!IsKnownTapeColumn(kind))
        return 0;
    return m_columns.StoredWidth[kind];
}

int TTapeLayout::LinksColumnWidth() const
{
    return m_columns.LinksWidth;
}

int TTapeLayout::MeasureCellText(const QString &text, int column, int row) const
{
    // Final totals are measured in the bold font they are painted with, as GetCellFontStyle
    // decides; measuring them in the plain font could give too small a width.
    if (column == EntriesColumn() && (m_settings.TotalLineFontStyle & fsBold) && m_structure.IsFinalTotalLine(row)) {
        QFont bold = m_grid.Font();
        bold.setBold(true);
        return m_grid.Metrics().TextWidth(bold, text);
    }
    return m_grid.Metrics().TextWidth(m_grid.Font(), text);
}

void TTapeLayout::WidenColumnForText(int column, int row, const QString &text)
{
    // The links column keeps its width: its texts wrap, and FitLinksRowHeight adapts the row
    // height instead.
    if (!m_rows.IsValidColumn(column) || (IsLinksShown() && column == LinksColumn()))
        return;
    const int needed = MeasureCellText(text, column, row);
    // Columns grow here but do not shrink. At width 80 a text of 75 still fits, while one of 78
    // widens the column to 83.
    if (m_grid.ColWidths(column) - 5 >= needed)
        return;
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    // The selection is read before the width changes and put back afterwards, so that widening the
    // column during typing does not disturb the caret or the selected text.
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
    // The text wraps at the column width less 4, the same allowance FitLinksRowHeight uses, so
    // that the two heights can be compared.
    return TextMetrics::WrappedTextHeight(m_grid.Metrics(), m_grid.Font(), annotation,
                                          m_grid.ColWidths(AnnotationsColumn()) - 4);
}

void TTapeLayout::FitLinksRowHeight(int column, int row, const QString &text)
{
    if (!IsLinksShown() || column != LinksColumn() || text.isEmpty() || !m_rows.IsValidRow(row))
        return;
    const int height = TextMetrics::WrappedTextHeight(m_grid.Metrics(), m_grid.Font(), text,
                                                      m_grid.ColWidths(LinksColumn()) - 4);
    // The row can shrink as well as grow: with no annotation, a link text of height 15 sets a row
    // of 34 to 19. A link text lower than both the annotation and the row leaves the height alone,
    // so the annotation keeps its room.
    if (height >= MeasureAnnotationHeight(row) || height >= m_grid.RowHeights(row))
        m_grid.SetRowHeights(row, height + 4);
}
