// The table manager: creation and events, table ids and names, adding,
// finding, selecting and deleting tables, the document's settings and the
// whole-document questions.
#include "qvTblMgr.h"

#include "StMediator.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "tExtGrid.h"

#include <QFontDatabase>

#include <algorithm>

namespace {

// Names under which the handlers are registered on the mediator. RegisterEvents and
// UnregisterEvents must use the same strings, or a handler that captured this manager would stay
// behind.
const QString IsTableColumnEmptyEvent = QStringLiteral("TableMgr_IsTableColumnEmpty");
const QString UpdateTableColHeadingEvent = QStringLiteral("TableMgr_UpdateTableColHeading");
const QString TableNamePrefix = QStringLiteral("Table ");

} // namespace

struct TTableManager::TOwnedTable {
    // The grid goes after the table that works on it.
    std::unique_ptr<TZor_ExtStringGrid> Grid;
    // Members are destroyed in reverse order of declaration, so Table is freed first and does not
    // outlive the grid it was built on. Swapping the two would break this.
    std::unique_ptr<TResultsTable> Table;
};

TTableManager::TTableManager(TStMediator *mediator, TDocumentTapes tapes)
    : m_mediator(mediator), m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont)),
      m_reservedIds(QStringLiteral("bcdefghijklmnopqrstuvwxyz")), m_tapes(std::move(tapes))
{
    // With 25 of the 26 letters reserved, only "a" is left: 26 - 25 = 1, so the document holds one
    // table at a time. The value is set in the body because m_maxTables is declared before
    // m_reservedIds, whose size an initializer would read too early.
    m_maxTables = 26 - static_cast<int>(m_reservedIds.size());
    RegisterEvents();
}

TTableManager::~TTableManager()
{
    // Nothing of the document may be reached while it is being taken down:
    // the tables go without relabelling the tapes.
    m_current = nullptr;
    while (!m_tables.empty())
        m_tables.pop_back();
    // The handlers capture this, so they are taken off the mediator before the manager's memory
    // goes.
    UnregisterEvents();
}

void TTableManager::RegisterEvents()
{
    if (!m_mediator)
        return;
    // A missing input counts as an empty id, for which IsColumnEmpty answers true; without an
    // output object there is nowhere to put the answer and nothing is done.
    m_mediator->AddTyped<TMedString, TMedBoolean>(IsTableColumnEmptyEvent,
                                                  [this](const TMedString *in, TMedBoolean *out) {
                                                      if (out)
                                                          out->Value = IsColumnEmpty(in ? in->Value : QString());
                                                  });
    m_mediator->AddTyped<TMedTableMgr_UpdTableColHeadingData, TMedParam>(
        UpdateTableColHeadingEvent, [this](const TMedTableMgr_UpdTableColHeadingData *in, TMedParam *) {
            if (in && in->Tape)
                SetColumnHeadingFromAnnotation(*in->Tape, in->Row);
        });
}

void TTableManager::UnregisterEvents()
{
    if (!m_mediator)
        return;
    m_mediator->Remove(IsTableColumnEmptyEvent);
    m_mediator->Remove(UpdateTableColHeadingEvent);
}

// --- Ids and names -------------------------------------------------------------------------

QChar TTableManager::GetNextFreeTableId() const
{
    // With "b" to "z" reserved, the answer is "a" until a table uses it, and a blank afterwards.
    for (char16_t letter = u'a'; letter <= u'z'; ++letter)
        if (!m_reservedIds.contains(QChar(letter)) && !m_usedIds.contains(QChar(letter)))
            return QChar(letter);
    return QChar(u' ');
}

QString TTableManager::GetTableNameForId(QChar letter) const
{
    const bool upper = letter >= u'A' && letter <= u'Z';
    const bool lower = letter >= u'a' && letter <= u'z';
    // The reserved set holds lower-case letters: only those are refused.
    if ((!upper && !lower) || m_reservedIds.contains(letter))
        return QString();
    return TableNamePrefix + letter.toUpper();
}

// --- Adding and deleting ------------------------------------------------------------------------

TResultsTable *TTableManager::AddNewTable(std::unique_ptr<TZor_ExtStringGrid> grid)
{
    if (!CanAddTable())
        return nullptr;
    return AddTableByName(TableNamePrefix + GetNextFreeTableId().toUpper(), std::move(grid));
}

TResultsTable *TTableManager::AddTableByName(const QString &name, std::unique_ptr<TZor_ExtStringGrid> grid)
{
    // The size test leaves just one character after the prefix: "Table A" has 7 characters, 6 plus
    // 1. On a refusal the grid, taken by value, is freed together with the parameter.
    if (!grid || !CanAddTable() || name.size() != TableNamePrefix.size() + 1 || !name.startsWith(TableNamePrefix))
        return nullptr;
    const QChar last = name.back();
    if (!last.isLetter() || last.unicode() > 0x7F)
        return nullptr;
    // Ids are kept in lower case, so "Table a" and "Table A" mean the same table and cannot both
    // exist.
    const QChar letter = last.toLower();
    if (m_usedIds.contains(letter) || m_reservedIds.contains(letter))
        return nullptr;

    auto owned = std::make_unique<TOwnedTable>();
    owned->Grid = std::move(grid);
    // The table is built on the grid, so the grid must be in place first. Both live on the heap,
    // so their addresses hold while m_tables grows.
    owned->Table = std::make_unique<TResultsTable>(*owned->Grid);
    TResultsTable &table = *owned->Table;
    // The table gets its id, handlers and settings before it joins m_tables, so lookups never
    // return a half-prepared one.
    SetUpTable(table, letter);
    m_tables.push_back(std::move(owned));
    m_usedIds += letter;
    return &table;
}

void TTableManager::SetUpTable(TResultsTable &table, QChar letter)
{
    table.TableId = letter;
    table.TableName = GetTableNameForId(letter);
    // The handlers capture the manager, which owns the table and so outlives it. A column change
    // renumbers the linked tape lines at once and rewrites their cells.
    table.OnColumnsChanged = [this](TResultsTable &) { RelabelAndRefresh(); };
    // The manager's own handler is tested at call time, so it may be set after the table was
    // added, or not at all.
    table.OnColumnDecimalsChanged = [this](TResultsTable &, int decimals, bool ownDecimals) {
        if (OnColumnDecimalsChanged)
            OnColumnDecimalsChanged(*this, decimals, ownDecimals);
    };
    table.OnColumnTotalStateChanged = [this](TResultsTable &, bool shown) {
        if (OnColumnTotalStateChanged)
            OnColumnTotalStateChanged(*this, shown);
    };
    table.Formats().SetSelectionColor(m_focusHighlightColor);
    table.Formats().SetBackgroundColor(m_cellColor);
    table.Formats().SetFixedColor(m_fixedCellColor);
    table.Formats().SetFixedFontColor(m_fixedCellFontColor);
    table.Formats().SetNegativeNumberColor(m_negativeNumberColor);
    table.Formats().SetNegativeNumberFontColor(m_negativeNumberFontColor);
    table.Formats().SetFont(m_font);
    table.Formats().SetFontColor(m_fontColor);
    table.Formats().SetEditorFontColor(m_focusHighlightFontColor);
    table.PageHeader = GetDefaultTablePageHeader();
    table.Title = GetDefaultTableTitle();
    table.Totals().SetRoundingMethod(m_roundingMethod);
    table.Formats().SetThousandthSeparators(m_thousandthSeparators);
    table.Formats().SetThousandSeparators(m_thousandSeparators);
}

void TTableManager::DeleteTable(TResultsTable *table)
{
    // The pointer is only compared here, not read through, so null or a pointer to a table of
    // another owner ends the method without effect.
    const auto it = std::find_if(m_tables.begin(), m_tables.end(),
                                 [table](const auto &owned) { return owned->Table.get() == table; });
    if (it == m_tables.end())
        return;
    // m_current does not own its table, so it is cleared before the table goes; otherwise it would
    // dangle.
    if (m_current == table)
        m_current = nullptr;
    // The letter becomes free for the next AddNewTable. It has to be read before the table is
    // freed.
    m_usedIds.remove(table->TableId);
    // Taking the owner out of the vector first means that no lookup can find the table or the grid
    // while they are destroyed.
    std::unique_ptr<TOwnedTable> owned = std::move(*it);
    m_tables.erase(it);
    owned->Table.reset();
    owned->Grid.reset();
    // Runs after the table has left m_tables: the ids of its columns are then found nowhere, which
    // is what makes UpdateTapeColumnLabels clear the links.
    UpdateTapeColumnLabels();
}

bool TTableManager::DeleteTableByName(const QString &name)
{
    if (TResultsTable *table = FindTableByName(name))
        DeleteTable(table);
    return true;
}

void TTableManager::DeleteAllTables()
{
    // Each round goes through DeleteTable, so the current table, the used letters and the tape
    // links are kept right, unlike in the destructor. The vector shrinks by one each time, which
    // ends the loop.
    while (!m_tables.empty())
        DeleteTable(m_tables.back()->Table.get());
}

// --- Finding -------------------------------------------------------------------------------------

TResultsTable *TTableManager::FindTableById(QChar letter) const
{
    // Compares exactly, and ids are stored in lower case: "A" finds nothing where "a" finds "Table
    // A".
    for (const auto &owned : m_tables)
        if (owned->Table->TableId == letter)
            return owned->Table.get();
    return nullptr;
}

TResultsTable *TTableManager::FindTableByName(const QString &name) const
{
    for (const auto &owned : m_tables)
        if (owned->Table->TableName == name)
            return owned->Table.get();
    return nullptr;
}

TResultsTable *TTableManager::FindTableByColumnId(const QString &id) const
{
    int column = 0;
    for (const auto &owned : m_tables)
        if (owned->Table->FindColumnById(id, column))
            return owned->Table.get();
    return nullptr;
}

bool TTableManager::OwnsTable(const void *object) const
{
    return object && std::any_of(m_tables.begin(), m_tables.end(),
                                 [object](const auto &owned) { return owned->Table.get() == object; });
}

TZor_ExtStringGrid *TTableManager::GridOf(const TResultsTable *table) const
{
    for (const auto &owned : m_tables)
        if (owned->Table.get() == table)
            return owned->Grid.get();
    return nullptr;
}

std::vector<TResultsTable *> TTableManager::Tables() const
{
    std::vector<TResultsTable *> tables;
    for (const auto &owned : m_tables)
        tables.push_back(owned->Table.get());
    return tables;
}

bool TTableManager::SelectCurrentTable(const QString &name)
{
    m_current = FindTableByName(name);
    return m_current != nullptr;
}

QString TTableManager::GetCurrentTableName() const
{
    return m_current ? m_current->TableName : QString();
}

TResultsTable *TTableManager::GetFirstTable()
{
    // The iteration state lives in the manager, so only one iteration can run at a time; a nested
    // GetFirstTable restarts the outer one.
    m_iterating = true;
    m_iterationIndex = 0;
    return GetNextTable();
}

TResultsTable *TTableManager::GetNextTable()
{
    // After the end, further calls keep giving nullptr until GetFirstTable. The position is an
    // index into m_tables, so the iteration counts on the tables staying the same between calls.
    if (!m_iterating || m_iterationIndex >= GetTableCount()) {
        m_iterating = false;
        return nullptr;
    }
    return m_tables[static_cast<size_t>(m_iterationIndex++)]->Table.get();
}

QStringList TTableManager::ListTableNames() const
{
    QStringList names;
    for (const auto &owned : m_tables)
        names.append(owned->Table->TableName);
    return names;
}

QStringList TTableManager::ListColumnIds() const
{
    QStringList ids;
    for (const auto &owned : m_tables) {
        const TResultsTable &table = *owned->Table;
        for (int c = 1; c < table.Grid().ColCount(); ++c)
            if (table.IsDataColumn(c))
                ids.append(table.GetColumnId(c));
    }
    // Columns without an id are dropped. Sorting must precede std::unique, which removes only
    // neighbouring duplicates, and NewColumnId relies on the order for its binary search.
    ids.removeAll(QString());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

template <class F>
void TTableManager::ForEachTable(F f) const
{
    for (const auto &owned : m_tables)
        f(*owned->Table);
}

// --- The document's settings ------------------------------------------------------------------------

int TTableManager::GetMaxTableDataCols() const
{
    if (!m_mediator)
        return 20;
    return m_mediator->Ask<TMedInteger>(QStringLiteral("FileObj_GetMaxTableDataCols"))
        .value_or(TMedInteger(20))
        .Value;
}

void TTableManager::SetMaxTableDataCols(int n) const
{
    const TMedInteger in(n);
    if (m_mediator && m_mediator->IsHandled(QStringLiteral("FileObj_SetMaxTableDataCols")))
        m_mediator->Handle(QStringLiteral("FileObj_SetMaxTableDataCols"), &in, nullptr);
}

QString TTableManager::GetDefaultTablePageHeader() const
{
    if (!m_mediator)
        return QString();
    return m_mediator->Ask<TMedString>(QStringLiteral("FileObj_GetDefaultTablePageHeader")).value_or(TMedString()).Value;
}

QString TTableManager::GetDefaultTableTitle() const
{
    if (!m_mediator)
        return QString();
    return m_mediator->Ask<TMedString>(QStringLiteral("FileObj_GetDefaultTableTitle")).value_or(TMedString()).Value;
}

void TTableManager::PostMainFormMessage(int message, int wParam, int lParam) const
{
    const TOsMsgVariables in(message, wParam, lParam);
    if (m_mediator && m_mediator->IsHandled(QStringLiteral("FileObj_PostMainFormWindowsMsg")))
        m_mediator->Handle(QStringLiteral("FileObj_PostMainFormWindowsMsg"), &in, nullptr);
}

// --- Whole-document questions ------------------------------------------------------------------------

bool TTableManager::AllTablesEmpty() const
{
    // True when there are no tables, as all_of is for an empty range; AnyTableModified is false
    // then.
    return std::all_of(m_tables.begin(), m_tables.end(), [](const auto &owned) { return owned->Table->IsEmpty(); });
}

bool TTableManager::AllTablesAnnotationsEmpty() const
{
    return std::all_of(m_tables.begin(), m_tables.end(),
                       [](const auto &owned) { return owned->Table->AnnotationsEmpty(); });
}

bool TTableManager::AnyTableModified() const
{
    return std::any_of(m_tables.begin(), m_tables.end(), [](const auto &owned) { return owned->Table->Modified(); });
}

void TTableManager::SetTablesModified(bool flag)
{
    ForEachTable([flag](TResultsTable &table) { table.SetModified(flag); });
}

int TTableManager::MaxDataColumnCount() const
{
    int most = 0;
    ForEachTable([&most](TResultsTable &table) { most = std::max(most, table.GetUntypedColumnCount()); });
    return most;
}

void TTableManager::CheckMaxDataColumns()
{
    ForEachTable([](TResultsTable &table) { table.Totals().RecalculateTotals(); });
    const int most = MaxDataColumnCount();
    // Only raises the maximum: with a maximum of 20 and a table of 23 columns it becomes 23, while
    // 12 columns leave it at 20.
    if (most > GetMaxTableDataCols())
        SetMaxTableDataCols(most);
}

void TTableManager::ClearTablesOnClose()
{
    const QString header = GetDefaultTablePageHeader();
    const QString title = GetDefaultTableTitle();
    ForEachTable([&](TResultsTable &table) {
        table.Editing().ResetTable();
        table.Formats().FitAllColumns();
        table.Formats().RefreshHeadings();
        table.PageHeader = header;
        table.Title = title;
        table.NoteLines.clear();
    });
}
