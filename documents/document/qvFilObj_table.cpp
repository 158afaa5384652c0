// The document's results table: its page, the table commands relayed to the
// table manager, the answers about the current table, and the table sections
// of the document file.
#include "qvFilObj_table.h"

#include "qvFilObj.h"

#include "DocumentFileModel.h"
#include "qvCalObj.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <algorithm>

namespace {

// One flag covers every table of the document: AddTablePage sets it again with each table, and
// DisableTable clears it only when the last table has gone.
constexpr quint8 TableBit = 0x10;

} // namespace

// --- The table page ------------------------------------------------------------------------------

std::unique_ptr<TZor_ExtStringGrid> TDocumentTable::CreateTableGrid()
{
    // The shared tape setup runs first, so the right alignment and the editor colour set
    // afterwards have the last word.
    auto grid = std::make_unique<TZor_ExtStringGrid>(m_doc.m_metrics);
    m_doc.PrepareTapeGrid(*grid);
    grid->SetDefaultCellAlignment(taRightJustify);
    grid->SetEditorColor(ColorLib::ToQColor(m_tableManager->FocusHighlightColor()));
    return grid;
}

// The grid is built first in either case and moved into the call, so the caller never owns it and
// reaches it later through GridOf.
TResultsTable *TDocumentTable::CreateTable(const QString &name)
{
    return name.isEmpty() ? m_tableManager->AddNewTable(CreateTableGrid())
                          : m_tableManager->AddTableByName(name, CreateTableGrid());
}

// Takes the first table in the manager's list, which need not be the current one when there are
// several.
TZor_ExtStringGrid *TDocumentTable::TableGrid() const
{
    const std::vector<TResultsTable *> tables = m_tableManager->Tables();
    return tables.empty() ? nullptr : m_tableManager->GridOf(tables.front());
}

// Shared by EnableNewTable and ApplyTables. It neither selects the table nor marks the document as
// modified; a caller that wants the table current must select it by the returned name.
QString TDocumentTable::AddTablePage(const QString &name)
{
    TResultsTable *table = CreateTable(name);
    if (!table)
        return QString();
    // The page name is built from the table's own name and not from the argument, because the
    // argument is empty when the manager picks the name.
    m_pages->AddPage(TDocumentPages::PageNameOf(table->TableName, m_doc.m_documentNumber), QStringLiteral("Table"),
                     m_tableManager->GridOf(table));
    m_enabledParts |= TableBit;
    table->Editing().ShowLineNumberColumn(false);
    table->Editing().ShowAnnotationColumn(false);
    // A new table starts with the separator settings the document is showing at this moment.
    table->Formats().SetThousandthSeparators(m_doc.Relays().GetShowingThousandthSeparator());
    table->Formats().SetThousandSeparators(m_doc.Relays().GetShowingThousandSeparator());
    return table->TableName;
}

QString TDocumentTable::EnableNewTable()
{
    // Asked before anything is built, so a full manager leaves pages and tabs untouched.
    if (!m_tableManager->CanAddTable())
        return QString();
    const QString name = AddTablePage(QString());
    if (!name.isEmpty()) {
        // The table becomes current before it is brought in line with the tapes, and the tapes get
        // their table column last, when there is a table for it to refer to.
        m_tableManager->SelectCurrentTable(name);
        m_tableManager->SyncWithTapes();
        m_doc.PageSet().ShowTableCols(true);
    }
    // Runs even when AddTablePage returned an empty name; only the early return above skips it.
    m_doc.PageSet().AfterPageCountChange();
    return name;
}

// Takes a table out in a fixed order: leave its page, remove the page, delete the table, then
// clear the document-wide traces if it was the last one. An unknown name changes nothing but the
// copy lock, which is released first in every case.
void TDocumentTable::DisableTable(const QString &name)
{
    m_doc.Side().CopyToTableUnlock();
    TResultsTable *table = m_tableManager->FindTableByName(name);
    if (!table)
        return;
    TZor_ExtStringGrid *grid = m_tableManager->GridOf(table);
    // If the page about to go is the active one, the main tape is shown first, so the active page
    // is never the one being removed.
    if (m_doc.PageSet().PageOfGrid(grid) == m_pages->ActivePageIndex())
        m_doc.PageSet().ShowTapePage(m_mainTape.get());
    // The page goes before the grid it shows.
    m_doc.PageSet().RemovePageOfGrid(grid);
    // Neither the table nor its grid may be used after this call, which is why the page was found
    // and removed through the grid beforehand.
    m_tableManager->DeleteTable(table);
    // With two tables, removing one leaves the table columns and the flag alone; removing the
    // second makes the count 0 and switches both off.
    if (m_tableManager->GetTableCount() == 0) {
        m_doc.PageSet().ShowTableCols(false);
        m_enabledParts &= ~TableBit;
    }
    m_doc.SetModified();
    m_doc.PageSet().AdjustTabs(true);
}

void TDocumentTable::DisableAllTables()
{
    if (m_tableManager->GetTableCount() == 0)
        return;
    m_doc.PageSet().ShowTableCols(false);
    // The ids are copied before the loop because each DisableTable shrinks the manager's list;
    // walking the live list would skip tables. Each character is one table's id, turned back into
    // a name just before use.
    const QString ids = m_tableManager->GetUsedTableIds();
    for (const QChar id : ids)
        DisableTable(m_tableManager->GetTableNameForId(id));
}

void TDocumentTable::EnsureSelectedTableCellIsVisible()
{
    TResultsTable *table = m_tableManager->CurrentTable();
    if (!table)
        return;
    TZor_ExtStringGrid &grid = table->Grid();
    const int row = grid.Row();
    // A selection in the fixed heading rows needs no scrolling. Example: with top row 5 and 10
    // visible rows the last visible row is 14, so row 20 moves the top to 11 and shows rows 11 to
    // 20, while row 3 simply becomes the top row.
    if (row >= grid.FixedRows()) {
        const int lastVisible = grid.TopRow() + grid.VisibleRowCount() - 1;
        if (row > lastVisible)
            grid.SetTopRow(row - grid.VisibleRowCount() + 1);
        else if (row < grid.TopRow())
            grid.SetTopRow(row);
    }
    // The same for columns: with left column 2 and 4 visible, columns 2 to 5 show, so column 6
    // moves the left edge to 3.
    const int col = grid.Col();
    if (col >= grid.FixedCols()) {
        if (col < grid.LeftCol())
            grid.SetLeftCol(col);
        else if (col >= grid.LeftCol() + grid.VisibleColCount())
            grid.SetLeftCol(col - grid.VisibleColCount() + 1);
    }
    // Comes after both scroll steps, so the editor is refreshed against the final position; it
    // runs even when nothing scrolled.
    table->Keys().RefreshEditor();
}

bool TDocumentTable::IsTableEmpty() const
{
    // Annotations, notes, a title or page heading of the user's own are
    // content as much as data.
    const QString header = m_tableManager->GetDefaultTablePageHeader();
    // Title and heading are compared with the manager's defaults, so a table that still carries
    // the default texts counts as empty. A document without tables is empty too.
    const QString title = m_tableManager->GetDefaultTableTitle();
    for (const TResultsTable *table : m_tableManager->Tables()) {
        if (!table->IsEmpty() || !table->AnnotationsEmpty() || table->PageHeader != header || table->Title != title)
            return false;
        // Note lines of blanks alone are no content: a list of one empty line and one line of
        // spaces still leaves the table empty.
        if (std::any_of(table->NoteLines.begin(), table->NoteLines.end(),
                        [](const QString &line) { return !line.trimmed().isEmpty(); }))
            return false;
    }
    return true;
}

// --- Table commands ------------------------------------------------------------------------------

void TDocumentTable::ExportCurrentTableAsTextFile(const QString &fileName)
{
    m_tableManager->ExportCurrentTableAsTextFile(fileName);
}

void TDocumentTable::SpecifyTableColTotDecPlaces(int n)
{
    m_tableManager->SetCurrentColumnTotalDecimals(n);
}

// This and the similar commands below do nothing when no table is enabled, so callers need not ask
// first. Commands without this test hand the call straight to the manager.
void TDocumentTable::TableDeleteLine()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->DeleteTableLine();
}

void TDocumentTable::TableDeleteCol()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->DeleteTableColumn();
}

void TDocumentTable::SortTableLargeToSmall()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->SortLargeToSmall();
}

void TDocumentTable::SortTableSmallToLarge()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->SortSmallToLarge();
}

void TDocumentTable::EmptyTable()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->EmptyTable();
}

void TDocumentTable::ResetTable()
{
    m_tableManager->ResetTable();
}

// Goes from the column back to its source: the current column's id is looked up among the links
// gathered from the tapes, and the matching entry gives the tape and the row to focus.
void TDocumentTable::EditTableColHeading()
{
    const QString id = m_tableManager->GetCurrentColumnId();
    if (id.isEmpty())
        return;
    TTapeTableColumnInfoList lines;
    m_tableManager->CollectTapeColumnLinks(lines);
    // Points into the local list, so it is valid only while that list lives, and it is null when
    // no tape line feeds the column.
    const TTapeTableColumnInfoListItem *line = lines.FindByName(id);
    if (!line || !line->Tape)
        return;
    TCalculator &tape = *line->Tape;
    // The heading is edited as the line's annotation: the column is shown
    // first when it is not.
    if (!tape.Layout().IsAnnotationsShown())
        m_doc.PageSet().EnableAnnots(true);
    m_doc.PageSet().ShowTapePage(&tape);
    // The row is set before the column, so that the focus ends on the annotation cell of the
    // linked line.
    tape.Focus().MoveToRow(line->Row);
    tape.Focus().FocusColumnOfKind(TTapeColumn::Annotations);
}

void TDocumentTable::CopyTableCellToClip()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->CopyTableCellToClip();
}

void TDocumentTable::TablePaste()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->PasteIntoTable();
}

void TDocumentTable::CopyTableColAsData()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->CopyTableColAsData();
}

void TDocumentTable::CopyTableColAsText()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->CopyTableColAsText();
}

void TDocumentTable::CopyTableAsData()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->CopyTableAsData();
}

void TDocumentTable::CopyTableAsText()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->CopyTableAsText();
}

void TDocumentTable::CopyToTable()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->CopyToTable();
}

void TDocumentTable::MoveLineUp()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->MoveCurrentRowUp();
}

void TDocumentTable::MoveLineDown()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->MoveCurrentRowDown();
}

void TDocumentTable::MoveColLeft()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->MoveCurrentColumnLeft();
}

void TDocumentTable::MoveColRight()
{
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->MoveCurrentColumnRight();
}

// The column changes and the document is marked before the message goes out, so a receiver that
// reads the document back finds the new state. The value sent is a local and lives only until this
// method returns.
void TDocumentTable::EnableTableAnnots(bool shown)
{
    m_tableManager->ShowAnnotationColumn(shown);
    m_doc.SetModified();
    const TMedBoolean state(shown);
    m_doc.Send(QStringLiteral("FileMgr_ShowTableAnnotationsState"), &state);
}

void TDocumentTable::ShowTableLineNums(bool shown)
{
    m_tableManager->ShowLineNumberColumn(shown);
    m_doc.SetModified();
    const TMedBoolean state(shown);
    m_doc.Send(QStringLiteral("FileMgr_ShowTableLineNumbersState"), &state);
}

void TDocumentTable::ShowTableColTotal(bool shown)
{
    m_tableManager->SetCurrentColumnTotal(shown);
    m_doc.SetModified();
}

// The test comes before SetModified, so choosing a total type without a table does not mark the
// document as changed.
void TDocumentTable::SetTableColTotalType(const QString &code)
{
    if (!m_doc.States().AreTablesEnabled())
        return;
    m_tableManager->SetCurrentColumnTotalType(code);
    m_doc.SetModified();
}

// --- Answers about the current table ---------------------------------------------------------------

bool TDocumentTable::IsCurrentTableUndefined() const { return m_tableManager->IsCurrentTableUndefined(); }
bool TDocumentTable::IsCurrentTableEmpty() const { return m_tableManager->IsCurrentTableEmpty(); }
bool TDocumentTable::IsCurrTableColsTotalShowing() const { return m_tableManager->IsCurrentColumnTotalShowing(); }
bool TDocumentTable::CurrTableColHasOwnDecimals() const { return m_tableManager->CurrentColumnHasOwnDecimals(); }
int TDocumentTable::GetCurrTableColDecimalPlaces() const { return m_tableManager->GetCurrentColumnDecimals(); }
QString TDocumentTable::GetCurrTableColTotalType() const { return m_tableManager->GetCurrentColumnTotalType(); }
QString TDocumentTable::GetCurrentTableName() const { return m_tableManager->GetCurrentTableName(); }
int TDocumentTable::GetMaxNumOfEnabledTableDataCols() const { return m_tableManager->MaxDataColumnCount(); }

// --- The table sections of the file -----------------------------------------------------------------

void TDocumentTable::ApplyTables(const TDocumentFileModel &model)
{
    for (const TTableFileSection &section : model.Tables) {
        // The reader accepts only names the manager accepts.
        const QString name = AddTablePage(section.Name);
        TResultsTable *table = name.isEmpty() ? nullptr : m_tableManager->FindTableByName(name);
        if (!table)
            continue;
        // Each section read becomes the current table in turn, so the last one loaded stays
        // current.
        m_tableManager->SelectCurrentTable(name);
        TZor_ExtStringGrid &grid = table->Grid();
        // The grid gets its size before the cells are stored, so that they find their rows and
        // columns in place. A missing count leaves the size the new grid already has.
        if (const auto rows = section.Params.Int(QStringLiteral("TableRowCount=")))
            grid.SetRowCount(static_cast<int>(*rows));
        if (const auto columns = section.Params.Int(QStringLiteral("TableColCount=")))
            grid.SetColCount(static_cast<int>(*columns));
        // A missing title or heading becomes empty text and replaces whatever the new table
        // started with.
        table->Title = section.Report.Text(QStringLiteral("Title=")).value_or(QString());
        table->PageHeader = section.Report.Text(QStringLiteral("PageHeading=")).value_or(QString());
        table->NoteLines = section.Notes;
        for (const TTableFileRecord &record : section.Records)
            table->Cells().StoreReadCell(record.Row, record.Column, record.Text, record.Kind);
    }
}

// The counterpart of ApplyTables: the keys and cell records written here are the ones it reads
// back for size, title, heading, notes and cells.
void TDocumentTable::CaptureTables(TDocumentFileModel &model) const
{
    for (TResultsTable *table : m_tableManager->Tables()) {
        // The reference stays good only until the next section is added, so each pass takes a
        // fresh one.
        TTableFileSection &section = model.Tables.emplace_back();
        section.Name = table->TableName;
        const TZor_ExtStringGrid &grid = table->Grid();
        // The size is saved apart from the cells, so empty rows survive: a grid of 50 rows with
        // data only in row 3 comes back with 50 rows.
        section.Params.Set(QStringLiteral("TableRowCount="), qint64(grid.RowCount()));
        section.Params.Set(QStringLiteral("TableColCount="), qint64(grid.ColCount()));
        section.Params.Set(QStringLiteral("ThousandSeparator="), table->ShowThousandSeparators());
        section.Params.Set(QStringLiteral("ThousandthSeparator="), table->ShowThousandthSeparators());
        section.Report.Set(QStringLiteral("Title="), table->Title);
        section.Report.Set(QStringLiteral("PageHeading="), table->PageHeader);
        section.Notes = table->NoteLines;
        TStoredCell cell;
        // The table keeps the place of the walk between the first and next calls, and one cell
        // object is refilled each time. Cells without text get no record.
        for (bool more = table->Cells().GetFirstStoredCell(cell); more; more = table->Cells().GetNextStoredCell(cell))
            if (!cell.Text.isEmpty())
                section.Records.push_back({cell.Row, cell.Column, cell.Kind, cell.Text, 0});
    }
}
