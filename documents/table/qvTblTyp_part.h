// What every collaborator of a results table reaches: the table that owns it
// and the table's grid.
#pragma once

class TResultsTable;
class TZor_ExtStringGrid;

class TTablePart {
public:
    TTablePart(const TTablePart &) = delete;
    TTablePart &operator=(const TTablePart &) = delete;

protected:
    explicit TTablePart(TResultsTable &table);

    TResultsTable &m_table;
    TZor_ExtStringGrid &m_grid;
};
