#include "qvTblMgr.h"

#include "StMediator.h"
#include "qxGloTyp_params.h"

TTableManager::TTableManager(TStMediator *mediator, TDocumentTapes tapes)
    : m_mediator(mediator), m_tapes(std::move(tapes))
{
}

int TTableManager::GetMaxDataColumns() const
{
    if (!m_mediator)
        return 20;
    return m_mediator->Ask<TMedInteger>(QStringLiteral("FileObj_GetMaxTableDataCols"))
        .value_or(TMedInteger(20))
        .Value;
}

void TTableManager::SetColumnHeadingFromAnnotation(TCalculator &, int) {}

void TTableManager::TapeTableColumnCellEdited(TCalculator &, int) {}

void TTableManager::CopyToTable(TCalculator &) {}
