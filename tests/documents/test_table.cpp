// The results table: its layout, property strings, queries, print lists and
// the walk over its stored cells.
#include "TableFixture.h"

#include "qxGloTyp_lists.h"

namespace {

std::vector<TStoredCell> Walk(TResultsTable &table)
{
    std::vector<TStoredCell> records;
    TStoredCell cell;
    for (bool more = table.GetFirstStoredCell(cell); more; more = table.GetNextStoredCell(cell))
        records.push_back(cell);
    return records;
}

QString Record(const TStoredCell &cell)
{
    return QStringLiteral("%1,%2 %3 %4").arg(cell.Row).arg(cell.Column).arg(cell.Kind).arg(cell.Text);
}

QStringList Records(TResultsTable &table)
{
    QStringList list;
    for (const TStoredCell &cell : Walk(table))
        list << Record(cell);
    return list;
}

using ResultsTableLayout = TableFixture;

TEST_F(ResultsTableLayout, ANewTableWalksAsFourEmptyTextRecords)
{
    EXPECT_EQ(Records(table), QStringList({"0,0 T ", "0,1 T ", "1,0 T ", "1,1 T "}));
    TStoredCell cell;
    EXPECT_FALSE(table.GetNextStoredCell(cell));
    EXPECT_EQ(cell.Row, -1);
    EXPECT_EQ(cell.Column, -1);
    EXPECT_TRUE(cell.Kind.isNull());
}

} // namespace
