// The table manager: the table commands of the menus on the current table,
// and the questions about it for the menus and the document state.
#include "qvTblMgr.h"

#include "TableExport.h"
#include "TableLimits.h"
#include "qvTblTyp.h"

// --- Commands ------------------------------------------------------------------------------------

void TTableManager::CopyTableCellToClip()
{
    // With no current table the command ends here without a message, so a menu can call it before
    // a table exists.
    if (m_current)
        m_current->Keys().CopyToClipboard();
}

// TableExport takes the table by reference, so m_current has to be tested before it is
// dereferenced. The other copy commands and the text file export follow the same pattern.
void TTableManager::CopyTableColAsData()
{
    if (m_current)
        TableExport::CopyColumnAsData(*m_current);
}

void TTableManager::CopyTableColAsText()
{
    if (m_current)
        TableExport::CopyColumnAsText(*m_current);
}

void TTableManager::CopyTableAsData()
{
    if (m_current)
        TableExport::CopyTableAsData(*m_current);
}

void TTableManager::CopyTableAsText()
{
    if (m_current)
        TableExport::CopyTableAsText(*m_current);
}

void TTableManager::DeleteTableColumn()
{
    if (!m_current)
        return;
    m_current->Editing().DeleteCurrentColumn();
    // Has to come after the delete: the relabelling works from the columns that are left, and run
    // earlier it would still count the one being removed.
    RelabelAndRefresh();
}

// Removing a row leaves the set and order of the columns alone, so unlike DeleteTableColumn no
// relabelling follows.
void TTableManager::DeleteTableLine()
{
    if (m_current)
        m_current->Editing().DeleteCurrentRow();
}

void TTableManager::EmptyTable()
{
    if (m_current)
        m_current->Editing().EmptyTable();
}

void TTableManager::ResetTable()
{
    if (m_current)
        m_current->Editing().ResetTable();
    // The tape lines lose the columns that went, current table or not.
    RelabelAndRefresh();
}

void TTableManager::PasteIntoTable()
{
    if (m_current)
        m_current->Keys().PasteIntoCell();
}

void TTableManager::SortSmallToLarge()
{
    if (m_current)
        m_current->Keys().SortSmallToLarge();
}

void TTableManager::SortLargeToSmall()
{
    if (m_current)
        m_current->Keys().SortLargeToSmall();
}

// Without a current table the id is an empty string, so callers must be ready for one.
QString TTableManager::GetCurrentColumnId() const
{
    return m_current ? m_current->Cells().GetCurrentColumnId() : QString();
}

void TTableManager::MoveCurrentColumnLeft()
{
    if (!m_current)
        return;
    m_current->Editing().MoveCurrentColumnLeft();
    // The move changes the order of the columns, so the labels are rebuilt once the table holds
    // the new order.
    RelabelAndRefresh();
}

void TTableManager::MoveCurrentColumnRight()
{
    if (!m_current)
        return;
    m_current->Editing().MoveCurrentColumnRight();
    RelabelAndRefresh();
}

void TTableManager::MoveCurrentRowUp()
{
    if (m_current)
        m_current->Editing().MoveCurrentRowUp();
}

void TTableManager::MoveCurrentRowDown()
{
    if (m_current)
        m_current->Editing().MoveCurrentRowDown();
}

void TTableManager::SetCurrentColumnTotal(bool on)
{
    if (m_current)
        m_current->Totals().SetCurrentColumnTotal(on);
}

void TTableManager::SetCurrentColumnTotalType(const QString &code)
{
    if (m_current)
        m_current->Totals().SetCurrentColumnTotalType(code);
}

// Both ends of the range are accepted: 0 and MaxColumnTotalDecimals go through, while -1 or
// MaxColumnTotalDecimals + 1 is dropped without a message and the column keeps the count it had.
void TTableManager::SetCurrentColumnTotalDecimals(int n)
{
    // Any other count is refused.
    if (m_current && n >= 0 && n <= TableLimits::MaxColumnTotalDecimals)
        m_current->Totals().SetCurrentColumnDecimals(n);
}

void TTableManager::ExportCurrentTableAsTextFile(const QString &fileName)
{
    if (m_current)
        TableExport::ExportToTextFile(*m_current, fileName);
}

void TTableManager::ResetInplaceEditor()
{
    if (m_current)
        m_current->Keys().RefreshEditor();
}

// First half of a pair with DoAfterStayOnTopChange. Each half goes to whatever table is current
// when it is called, so the current table must stay the same between the two calls.
void TTableManager::DoBeforeStayOnTopChange()
{
    if (m_current)
        m_current->Keys().DoBeforeStayOnTopChange();
}

void TTableManager::DoAfterStayOnTopChange()
{
    if (m_current)
        m_current->Keys().DoAfterStayOnTopChange();
}

// --- Questions -----------------------------------------------------------------------------------

bool TTableManager::CanCopyTableAsData() const { return m_current && m_current->Cells().CanCopyTableAsData(); }
// The && stops at a null m_current, so the table is not touched and the answer is false. The other
// yes-or-no questions rely on this too, except the two at the end.
bool TTableManager::CanCopyTableAsText() const { return m_current && m_current->Cells().CanCopyTableAsText(); }

bool TTableManager::CanCurrentColumnHaveTotal() const
{
    return m_current && m_current->Totals().CanCurrentColumnHaveTotal();
}

bool TTableManager::IsCurrentColumnAnnotations() const
{
    return m_current && m_current->Cells().IsCurrentColumnAnnotations();
}

bool TTableManager::CurrentColumnAcceptsTotal() const
{
    return m_current && m_current->Totals().CurrentColumnAcceptsTotal();
}

// A separate question from IsCurrentColumnAnnotations: each is passed to its own method of
// Cells(), so one must not be swapped for the other.
bool TTableManager::IsCurrentColumnAnnotationsColumn() const
{
    return m_current && m_current->Cells().IsCurrentColumnAnnotationsColumn();
}

bool TTableManager::IsCurrentColumnDataColumn() const
{
    return m_current && m_current->Cells().IsCurrentColumnDataColumn();
}

bool TTableManager::IsCurrentColumnTotalShowing() const
{
    return m_current && m_current->Cells().IsCurrentColumnTotalShowing();
}

bool TTableManager::CurrentColumnHasOwnDecimals() const
{
    return m_current && m_current->Cells().CurrentColumnHasOwnDecimals();
}

// 0 is also a valid number of decimals, so this result alone does not tell a caller whether there
// is a current table.
int TTableManager::GetCurrentColumnDecimals() const
{
    return m_current ? m_current->Totals().GetCurrentColumnDecimals() : 0;
}

QString TTableManager::GetCurrentColumnTotalType() const
{
    return m_current ? m_current->Totals().GetCurrentColumnTotalType() : QString();
}

bool TTableManager::HasAnnotationColumn() const { return m_current && m_current->HasAnnotationColumn(); }
bool TTableManager::HasLineNumberColumn() const { return m_current && m_current->HasLineNumberColumn(); }
// Having no table counts as empty, so the test is turned round with || and the answer is true
// where the questions above say false.
bool TTableManager::IsCurrentTableEmpty() const { return !m_current || m_current->IsEmpty(); }
// Undefined means that no table is current or that the table has no data column. It can differ
// from empty, which the table decides through IsEmpty().
bool TTableManager::IsCurrentTableUndefined() const { return !m_current || m_current->HasNoDataColumn(); }
