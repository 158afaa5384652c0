// The table manager: tape lines and the table columns they feed. A line
// carries its column's id (TCID) and the column's number (TCN); the id is
// the link, the number only a label kept equal to the column's position.
#include "qvTblMgr.h"

#include "ClpBdLib.h"
#include "CompletedEntries.h"
#include "DocumentQuestions.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "StMediator.h"
#include "StringLb.h"
#include "TableLimits.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvGloPrc_numbers.h"
#include "qvLnkMgr.h"
#include "qvMsgSto.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "tExtGrid.h"

#include <algorithm>
#include <limits>

namespace {

// Posted to the main window, with the row as the last argument, when no column could be added for
// a typed number.
constexpr int UM_SelectTableCell = 1146;
constexpr int HeadingLimit = 100;

void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

// The clipboard records of tape data that may carry cut table columns.
bool StartsWithTapeRecordHeader(const QString &text)
{
    for (const QLatin1StringView header :
         {qvGloCon::TapeLineHeader, qvGloCon::CalcSeriesHeader, qvGloCon::EmbeddedSeriesHeader,
          qvGloCon::EntireTapeHeader, qvGloCon::GrandTotalRangeHeader, qvGloCon::GroupTotalRangeHeader})
        if (text.startsWith(header))
            return true;
    return false;
}

// The ids of the table columns of cut tape data on the clipboard; none for
// copied data or any other text.
QStringList CutColumnIdsOnClipboard()
{
    QStringList ids;
    // Only this program puts tape records there: another program's
    // clipboard is never read.
    if (!ClpBdLib::ProgramOwnsClipboard())
        return ids;
    const std::optional<QString> text = ClpBdLib::Clipboard().Text();
    if (!text || !StartsWithTapeRecordHeader(*text))
        return ids;
    QStringList lines;
    ClpBdLib::ClipboardToStrings(lines);
    const auto value = [&lines](QLatin1StringView key) {
        for (const QString &line : lines)
            if (line.startsWith(key))
                return line.mid(key.size());
        return QString();
    };
    if (value(qvGloCon::OperationKey) != qvGloCon::CutOperation)
        return ids;
    // A single cut line has its column id under a key of its own, so at most one id results. The
    // other records carry the id inside the parameter lines, which the loop below reads one by
    // one.
    if (lines.first() == qvGloCon::TapeLineHeader) {
        const QString id = value(qvGloCon::TableColIdKey);
        if (!id.isEmpty())
            ids.append(id);
        return ids;
    }
    for (const QString &line : lines) {
        if (!line.startsWith(qvGloCon::CalcParamsKey))
            continue;
        const QString id =
            StringLb::GetCommaListValue(QStringLiteral("TCID"), line.mid(qvGloCon::CalcParamsKey.size()));
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

// Rows below the heading that are neither the rule nor the total line.
int DataRowCount(const TResultsTable &table)
{
    // The first 1 is the heading. A grid of 12 rows with a rule line and a total line gives 12 - 1
    // - 1 - 1 = 9 data rows; a rule line row below 0 means that there is none.
    return table.Grid().RowCount() - 1 - (table.GetRuleLineRow() >= 0 ? 1 : 0) - (table.HasTotalLine() ? 1 : 0);
}

// A value Copy to Table may add to a total: a number, a fraction under the
// leader in force or a time, without its digit separators.
bool IsSummable(const QString &text)
{
    const QString plain = qvGloPrc::RemoveDigitSeparators(text);
    return MathLib::IsNumberText(plain) || MathLib::IsFractionText(plain, qvGloCon::FractionLeaderChar())
           || MathLib::IsTimeText(plain);
}

// Both lists sorted by id; f(tape item or nullptr, table item or nullptr)
// for every id of either list, in id order, matching ids together.
template <class F>
void MergeById(const TTapeTableColumnInfoList &tapeList, const TResultsTableColumnInfoList &tableList, F f)
{
    // Both lists must be in ascending ColumnId order, or equal ids pass each other unmatched. With
    // lines "a", "c" and columns "b", "c" the calls are line "a" alone, column "b" alone, then
    // both for "c". A pair moves both indexes on, so a second line with the same id comes out
    // without a column.
    int t = 0;
    int c = 0;
    while (t < tapeList.Count() || c < tableList.Count()) {
        // An index past the end has to give nullptr here; the tests below use that to tell that
        // one list has run out while the other goes on.
        TTapeTableColumnInfoListItem *line = tapeList.Items(t);
        TResultsTableColumnInfoListItem *column = tableList.Items(c);
        if (line && column && line->ColumnId == column->ColumnId) {
            f(line, column);
            ++t;
            ++c;
        } else if (column && (!line || column->ColumnId < line->ColumnId)) {
            f(nullptr, column);
            ++c;
        } else {
            f(line, nullptr);
            ++t;
        }
    }
}

} // namespace

void TTableManager::CollectTapeColumnLinks(TTapeTableColumnInfoList &list) const
{
    list.Clear();
    // Each accessor may be unset and may also return nullptr; both cases end as nullptr in the
    // vector and are skipped in the loop.
    std::vector<TCalculator *> tapes{m_tapes.MainTape ? m_tapes.MainTape() : nullptr,
                                     m_tapes.MemoryTape ? m_tapes.MemoryTape() : nullptr,
                                     m_tapes.SideTape ? m_tapes.SideTape() : nullptr};
    if (TAuxiliaryCalculatorManager *aux = m_tapes.AuxTapeManager ? m_tapes.AuxTapeManager() : nullptr)
        tapes.insert(tapes.end(), aux->Tapes().begin(), aux->Tapes().end());
    TTapeTableColumnInfoList lines;
    for (TCalculator *tape : tapes) {
        if (!tape)
            continue;
        tape->InfoLists().BuildTapeTableColumnInfoList(lines);
        for (int i = 0; i < lines.Count(); ++i)
            list.Add(*lines.Items(i));
    }
}

void TTableManager::CollectTableColumns(TResultsTableColumnInfoList &list) const
{
    list.Clear();
    TResultsTableColumnInfoList columns;
    for (TResultsTable *table : Tables()) {
        table->Cells().FillColumnInfoList(columns);
        for (int i = 0; i < columns.Count(); ++i)
            list.Add(*columns.Items(i));
    }
}

void TTableManager::UpdateTapeColumnLabels()
{
    // Works out every label anew from the present columns, so it can follow any change to tables
    // or columns. If a column has moved from 3 to 5, its line's number goes from "3" to "5".
    // Rewriting the cells is left to RefreshTapes.
    TTapeTableColumnInfoList lines;
    TResultsTableColumnInfoList columns;
    CollectTapeColumnLinks(lines);
    CollectTableColumns(columns);
    lines.SortByName();
    columns.SortById();
    MergeById(lines, columns, [](TTapeTableColumnInfoListItem *line, TResultsTableColumnInfoListItem *column) {
        if (!line)
            return; // a column no line feeds is left alone here
        TTapeRows &rows = line->Tape->Rows();
        if (column) {
            // Only a line whose number changes is marked modified.
            const QString number = QString::number(column->Column);
            if (rows.GetTableColumnNumber(line->Row) != number)
                rows.SetTableColumnNumber(line->Row, number);
        } else {
            // The id goes as well as the number: the line then counts as unlinked, and
            // TapeTableColumnCellEdited takes a number typed there as a request for a new column.
            rows.SetTableColumnId(line->Row, QString());
            rows.SetTableColumnNumber(line->Row, QString());
        }
    });
}

void TTableManager::RefreshTapes()
{
    for (TCalculator *tape : {m_tapes.MainTape ? m_tapes.MainTape() : nullptr,
                              m_tapes.MemoryTape ? m_tapes.MemoryTape() : nullptr,
                              m_tapes.SideTape ? m_tapes.SideTape() : nullptr})
        if (tape)
            tape->Rows().RewriteTableColumnNumbers();
    if (TAuxiliaryCalculatorManager *aux = m_tapes.AuxTapeManager ? m_tapes.AuxTapeManager() : nullptr)
        for (TCalculator *tape : aux->Tapes())
            tape->Rows().RewriteTableColumnNumbers();
}

void TTableManager::RelabelAndRefresh()
{
    // The numbers come first, so that the cells are rewritten from up-to-date rows. SetUpTable
    // hooks this method to the column changes of each table.
    UpdateTapeColumnLabels();
    RefreshTapes();
}

void TTableManager::SyncWithTapes()
{
    // Deleting columns shifts the ones behind them, so the labels are set after the orphans are
    // gone and the cells are rewritten last.
    DropOrphanColumns();
    UpdateTapeColumnLabels();
    RefreshTapes();
}

// --- Cut data on the clipboard ---------------------------------------------------------------

bool TTableManager::ClipboardHoldsCutTableColumns() const
{
    return !CutColumnIdsOnClipboard().isEmpty();
}

QStringList TTableManager::GetCutColumnIds() const
{
    return CutColumnIdsOnClipboard();
}

void TTableManager::DropOrphanColumns()
{
    TTapeTableColumnInfoList lines;
    TResultsTableColumnInfoList columns;
    CollectTapeColumnLinks(lines);
    CollectTableColumns(columns);
    if (columns.Count() == 0)
        return;
    // The columns of cut lines stay until the lines are pasted back.
    for (const QString &id : GetCutColumnIds())
        lines.Add(TTapeTableColumnInfoListItem{nullptr, 0, id, 0});
    lines.SortByName();
    columns.SortById();
    std::vector<std::pair<TResultsTable *, QString>> orphans;
    // The callback only asks whether a line is there, so the cut ids, added above with a null
    // tape, are never used to reach a tape. Orphans are gathered first, because deleting during
    // the merge would change the columns the list describes.
    MergeById(lines, columns, [&orphans](TTapeTableColumnInfoListItem *line, TResultsTableColumnInfoListItem *column) {
        if (column && !line)
            orphans.emplace_back(column->Table, column->ColumnId);
    });
    // Deletion goes by id and not by index, since each deleted column can move the others of its
    // table.
    for (const auto &[table, id] : orphans)
        table->Editing().DeleteColumnById(id);
}

// --- Columns of tape lines -----------------------------------------------------------------------

QString TTableManager::NewColumnId() const
{
    // The list is sorted, as binary_search needs. It is read once, since no column is added while
    // the loop runs; a random id that is already taken just costs another round.
    const QStringList ids = ListColumnIds();
    for (;;) {
        const QString id = TLinkManager::MakeRandomLinkId();
        if (!std::binary_search(ids.begin(), ids.end(), id))
            return id;
    }
}

bool TTableManager::IsColumnEmpty(const QString &id) const
{
    if (id.isEmpty())
        return true;
    int column = 0;
    for (TResultsTable *table : Tables())
        if (table->FindColumnById(id, column))
            return table->IsColumnEmpty(column);
    return true;
}

int TTableManager::MaxColumnNumber() const
{
    // With a maximum of 20 and both extra columns present in the current table the result is 22;
    // without a current table it is 20.
    int most = GetMaxTableDataCols();
    if (m_current) {
        most += m_current->HasLineNumberColumn() ? 1 : 0;
        most += m_current->HasAnnotationColumn() ? 1 : 0;
    }
    return most;
}

QString TTableManager::AddColumnForTapeLine(const QString &numberText, const QString &heading)
{
    TResultsTable *table = FindTableById(u'a');
    if (!table)
        return QString();
    const int maximum = GetMaxTableDataCols();
    const int columns = table->Grid().ColCount() - 1;
    const int allowed = maximum + (table->HasAnnotationColumn() ? 1 : 0) + (table->HasLineNumberColumn() ? 1 : 0);
    // A full table still takes a column while it has placeholders, which the untyped count
    // includes and the data count does not. With a maximum of 20 and an annotation column, 21
    // columns are allowed; at 21 without a placeholder the request is refused.
    if (columns >= allowed && table->GetUntypedColumnCount() == table->GetDataColumnCount()) {
        Refuse(TableLimits::TooManyColumnsMessage(maximum));
        return QString();
    }
    // Compares with "0" to "9" directly, because QChar::isDigit would let digits of other scripts
    // through; a sign or an inner blank is refused as well.
    if (numberText.isEmpty()
        || !std::all_of(numberText.begin(), numberText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        Refuse(QStringLiteral("A table column number must be all digits."));
        return QString();
    }
    bool fits = false;
    // Every number of 19 digits fits into 64 unsigned bits, so the conversion cannot overflow.
    // Longer text leaves fits false and is refused, even if it only has leading zeros. The limit
    // after that is 32 bits: 2147483647 passes, 2147483648 does not.
    const qulonglong value = numberText.size() <= 19 ? numberText.toULongLong(&fits) : 0;
    if (!fits || value > qulonglong(std::numeric_limits<qint32>::max())) {
        Refuse(QStringLiteral("The table column number exceeds the integer limit."));
        return QString();
    }
    const int number = static_cast<int>(value);
    if (number < 1) {
        Refuse(QStringLiteral("A table column number must be greater than zero."));
        return QString();
    }
    // The id is made only after the checks. AddColumn can refuse too; the empty result then tells
    // the caller that no column was added.
    const QString id = NewColumnId();
    if (!table->Editing().AddColumn(id, number, heading))
        return QString();
    return id;
}

void TTableManager::MoveColumn(const QString &id, const QString &numberText)
{
    bool fits = false;
    const qulonglong value = numberText.size() <= 19 ? numberText.toULongLong(&fits) : 0;
    if (!fits || value > qulonglong(std::numeric_limits<qint32>::max()))
        return;
    int column = 0;
    for (TResultsTable *table : Tables())
        if (table->FindColumnById(id, column)) {
            table->Editing().MoveColumnTo(column, static_cast<int>(value));
            return;
        }
}

void TTableManager::DeleteColumnById(const QString &id)
{
    if (TResultsTable *table = FindTableByColumnId(id))
        table->Editing().DeleteColumnById(id);
}

bool TTableManager::ConfirmDeleteColumn(const QString &id) const
{
    // Without a mediator, a handler or an answer the deletion is not asked about. An empty column
    // skips the question too, since no data would be lost.
    const bool wanted = m_mediator && m_mediator->IsHandled(QStringLiteral("FileObj_ConfirmDeleteTableCol"))
                        && m_mediator->Ask<TMedBoolean>(QStringLiteral("FileObj_ConfirmDeleteTableCol"))
                               .value_or(TMedBoolean(false))
                               .Value;
    if (!wanted || IsColumnEmpty(id))
        return true;
    // The answerer beeps before it asks.
    return DocumentQuestions::Confirm(QStringLiteral("Confirm delete of table column that contains \r\n"
                                                     "data.  The data in the table column \r\n"
                                                     "will be lost if you proceed."),
                                      QStringLiteral("Tallivorne - Confirm"));
}

void TTableManager::TapeTableColumnCellEdited(TCalculator &tape, int row)
{
    const TTapeLayout &layout = tape.Layout();
    if (!layout.IsTableColumnsShown() || !tape.Rows().IsValidRow(row))
        return;
    TTapeRows &rows = tape.Rows();
    const QString text = tape.Grid().Cells(layout.TableColumnsColumn(), row).trimmed();
    const QString number = rows.GetTableColumnNumber(row);
    if (number.isEmpty()) {
        if (text.isEmpty())
            return;
        const QString id = AddColumnForTapeLine(text, HeadingOfAnnotation(rows.GetAnnotationText(row)));
        if (id.isEmpty()) {
            // The cell keeps what was typed and is selected again.
            PostMainFormMessage(UM_SelectTableCell, 0, row);
            return;
        }
        rows.SetTableColumnNumber(row, text);
        rows.SetTableColumnId(row, id);
    } else if (text == number) {
        return;
    } else if (!text.isEmpty()) {
        MoveColumn(rows.GetTableColumnId(row), text);
        // The typed number is provisional: UpdateTapeColumnLabels below replaces it with the
        // column's real position, also when MoveColumn did nothing.
        rows.SetTableColumnNumber(row, text);
    } else {
        const QString id = rows.GetTableColumnId(row);
        // The id was copied, so it stays usable if the link is cleared while the column is
        // deleted. After a cancel the row keeps its number, and RefreshTapes writes it back into
        // the emptied cell.
        if (ConfirmDeleteColumn(id)) {
            DeleteColumnById(id);
            rows.SetTableColumnNumber(row, QString());
            rows.SetTableColumnId(row, QString());
        }
    }
    UpdateTapeColumnLabels();
    RefreshTapes();
}

// --- Headings from annotations ---------------------------------------------------------------------

QString TTableManager::HeadingOfAnnotation(const QString &annotation)
{
    if (annotation.size() <= HeadingLimit)
        return annotation;
    // The last blank at or before position 100 (counted from 1).
    const qsizetype blank = annotation.lastIndexOf(u' ', HeadingLimit - 1);
    // The cut falls before the blank. With the last blank at index 96, 96 characters and "..."
    // give 99; with no blank, 100 are kept and the heading has 103. A blank at index 0 is ignored,
    // as nothing would remain before it.
    const QString kept = blank > 0 ? annotation.left(blank) : annotation.left(HeadingLimit);
    return kept + QStringLiteral("...");
}

void TTableManager::SetColumnHeadingFromAnnotation(TCalculator &tape, int row)
{
    if (!tape.Rows().IsValidRow(row))
        return;
    const QString id = tape.Rows().GetTableColumnId(row);
    if (id.isEmpty())
        return;
    int column = 0;
    for (TResultsTable *table : Tables())
        if (table->FindColumnById(id, column)) {
            table->Editing().SetColumnHeading(HeadingOfAnnotation(tape.Rows().GetAnnotationText(row)), column);
            return;
        }
}

// --- Copy to Table -------------------------------------------------------------------------------------

QString TTableManager::RowLimitMessage()
{
    return QStringLiteral("Copy to Table cannot add another row: the table already holds the most rows "
                          "it can (%1).")
        .arg(TableLimits::MaxDataRows);
}

void TTableManager::CopyToTable()
{
    TTapeTableColumnInfoList lines;
    TResultsTableColumnInfoList columns;
    CollectTapeColumnLinks(lines);
    CollectTableColumns(columns);
    lines.SortByName();
    columns.SortById();

    struct TCopy {
        TResultsTable *Table;
        int Column;
        int Row;
        QString Text;
    };
    std::vector<TCopy> copies;
    std::vector<TCalculator *> tapes;
    for (int i = 0; i < lines.Count(); ++i)
        if (TCalculator *tape = lines.Items(i)->Tape; std::find(tapes.begin(), tapes.end(), tape) == tapes.end())
            tapes.push_back(tape);
    // An entry being changed gives the table the value its totals count.
    const TCompletedEntriesScope completed(tapes);
    // Only linked pairs are copied, and their values are read while the completed entries are in
    // force. Each value goes below the last data row of its own column: a column filled to row 4
    // gets row 5. A leading plus sign is dropped.
    MergeById(lines, columns, [&copies](TTapeTableColumnInfoListItem *line, TResultsTableColumnInfoListItem *column) {
        if (!line || !column)
            return;
        QString text = line->Tape->Rows().GetEntryValueText(line->Row);
        if (text.startsWith(u'+'))
            text.remove(0, 1);
        copies.push_back({column->Table, column->Column, column->LastDataRow + 1, text});
    });

    // A row the table has no room for is refused before any cell is stored.
    for (const TCopy &copy : copies) {
        const TResultsTable &table = *copy.Table;
        // A copy into an existing data row needs no new row, and an empty table is let through.
        // Otherwise the table would have to grow, which is refused once it holds MaxDataRows.
        if (!table.IsDataRow(copy.Row) && !table.IsEmpty() && DataRowCount(table) >= TableLimits::MaxDataRows) {
            Refuse(RowLimitMessage());
            return;
        }
    }
    for (const TCopy &copy : copies) {
        if (copy.Text.isEmpty())
            continue;
        copy.Table->Editing().SetCellFromEntry(copy.Column, copy.Row, copy.Text);
        // A text that is no number, fraction or time cannot be added up, so the column gives up
        // its total once the cell is stored.
        if (!IsSummable(copy.Text) && copy.Table->ColumnHasTotal(copy.Column))
            copy.Table->Totals().RemoveColumnTotal(copy.Column);
    }
}
