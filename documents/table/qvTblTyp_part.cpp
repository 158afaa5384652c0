/*
 * Gives each table collaborator its table and that table's grid.
 */
#include "qvTblTyp_part.h"

#include "qvTblTyp.h"

TTablePart::TTablePart(TResultsTable &table) : m_table(table), m_grid(table.Grid()) {}
