// The table manager: tape lines and the table columns they feed. A line
// carries its column's id (TCID) and the column's number (TCN); the id is
// the link, the number only a label kept equal to the column's position.
#include "qvTblMgr.h"

#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvTblTyp.h"

namespace {

// Both lists sorted by id; f(tape item or nullptr, table item or nullptr)
// for every id of either list, in id order, matching ids together.
template <class F>
void MergeById(const TTapeTableColumnInfoList &tapeList, const TResultsTableColumnInfoList &tableList, F f)
{
    int t = 0;
    int c = 0;
    while (t < tapeList.Count() || c < tableList.Count()) {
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
        table->FillColumnInfoList(columns);
        for (int i = 0; i < columns.Count(); ++i)
            list.Add(*columns.Items(i));
    }
}

void TTableManager::UpdateTapeColumnLabels()
{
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
            rows.SetTableColumnNumber(line->Row, QString::number(column->Column));
        } else {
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
    UpdateTapeColumnLabels();
    RefreshTapes();
}

void TTableManager::SyncWithTapes()
{
    // Columns whose lines are gone stay until their deletion joins here
    // with the cut lines on the clipboard.
    RelabelAndRefresh();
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
    int most = GetMaxTableDataCols();
    if (m_current) {
        most += m_current->HasLineNumberColumn() ? 1 : 0;
        most += m_current->HasAnnotationColumn() ? 1 : 0;
    }
    return most;
}

// Making, moving and deleting columns from the tapes, headings from
// annotations and Copy to Table join here.
void TTableManager::SetColumnHeadingFromAnnotation(TCalculator &, int) {}

void TTableManager::TapeTableColumnCellEdited(TCalculator &, int) {}

void TTableManager::CopyToTable() {}
