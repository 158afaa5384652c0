// The results table: its layout, property strings, queries, the lists for
// the manager and for printing, the walk over its stored cells and reading
// records back.
#include "TableFixture.h"

#include "TableLimits.h"
#include "qxGloTyp_lists.h"

namespace {

using ResultsTableCells = TableFixture;

// Column 0 and row 0 are fixed, so counts of 2 leave one usable column and one usable row, both at
// index 1. Kinds() gives one letter for each usable column.
TEST_F(ResultsTableCells, ANewTableIsOneUntypedColumnAndOneEmptyRow)
{
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(Kinds(), "U");
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.HasNoDataColumn());
    // Masking with both flags and comparing with both demands that the two are set; a plain truth
    // test would pass with only one of them.
    EXPECT_EQ(grid.Options() & (goRowMoving | goColMoving), TGridOptions(goRowMoving | goColMoving));
    EXPECT_EQ(grid.Options() & goRangeSelect, 0u);
    // "M" is 10 pixels wide and 13 high, "i" 10 wide.
    EXPECT_EQ(grid.CellLeftRightMarginPixels(), 5);
    // The row height is the 13 pixels of text plus 4, and the column width of 10 equals the two
    // margins of 5 with no text between them.
    EXPECT_EQ(grid.DefaultRowHeight(), 17);
    EXPECT_EQ(grid.DefaultColWidth(), 10);
    EXPECT_EQ(grid.ColWidths(0), 17);
    EXPECT_FALSE(table.Modified());
}

TEST_F(ResultsTableCells, ANewTableWalksAsFourEmptyTextRecords)
{
    // Each record reads row, column, kind and text. The walk goes row by row and includes the
    // fixed row and column, so a 2 by 2 grid gives four records even when all its cells are blank.
    EXPECT_EQ(Records(), QStringList({"0,0 T ", "0,1 T ", "1,0 T ", "1,1 T "}));
    TStoredCell cell;
    // The cell passed in is new, so the position of the walk is kept by the table and not by the
    // caller. Past the end the call returns false and leaves a row and column of -1.
    EXPECT_FALSE(table.Cells().GetNextStoredCell(cell));
    EXPECT_EQ(cell.Row, -1);
    EXPECT_EQ(cell.Column, -1);
    EXPECT_TRUE(cell.Kind.isNull());
    EXPECT_TRUE(cell.Text.isEmpty());
}

// Properties travel as a record of kind P with the same row and column as the heading, just ahead
// of its T record. A reader therefore knows what a column is before it gets any text for it.
TEST_F(ResultsTableCells, ADataColumnYieldsItsPropertiesBeforeItsHeading)
{
    AddDataColumn(1);
    table.SetColumnProperty(TableParam::TotalType, QStringLiteral("D"), 1);
    table.SetColumnProperty(TableParam::AccumulatedTotal, QStringLiteral("3.75"), 1);
    // Pairs stand in the order in which they were set: the id came with the data column, then the
    // total type, then the total.
    const QString params = "TCID=" + IdOf(1) + ",TT=D,AT=3.75";
    EXPECT_EQ(Records(), QStringList({"0,0 T ", "0,1 P " + params, "0,1 T C1", "1,0 T ", "1,1 T "}));
}

TEST_F(ResultsTableCells, PropertyStringsAreCommaListsEditedInPlace)
{
    struct TCase {
        const char *name;
        QString start;
        QString key;
        QString value;
        QString result;
    };
    // Quotes enclose the whole pair, key included, and not just the value: AT with the value a"b
    // is kept as "AT=a""b". Replacing a value keeps the pair's place among its neighbours.
    const std::vector<TCase> cases = {
        {"a pair is appended to an empty string", "", "USDP", "2", "USDP=2"},
        {"a pair is appended at the end", "TT=D", "AT=", "", "TT=D"},
        {"a new value replaces the old one in place", "TT=D,AT=1,USDP=2", "AT", "3.5", "TT=D,AT=3.5,USDP=2"},
        {"an empty value removes the pair", "TT=D,AT=1,USDP=2", "AT", "", "TT=D,USDP=2"},
        {"a value with a blank is quoted", "TT=D", "AT", "sum is too big", "TT=D,\"AT=sum is too big\""},
        {"a value with a comma is quoted", "", "AT", "1,234", "\"AT=1,234\""},
        {"a quote inside is doubled", "", "AT", "a\"b", "\"AT=a\"\"b\""},
    };
    for (const TCase &c : cases) {
        // Setting the whole string first discards what the previous case left on this column.
        table.SetColumnPropertyString(c.start, 1);
        table.SetColumnProperty(c.key, c.value, 1);
        EXPECT_EQ(table.GetColumnPropertyString(1), c.result) << c.name;
        // Reading back shows that quoting is undone, so callers get the plain value. A removed
        // pair has no value to compare.
        if (!c.value.isEmpty()) {
            EXPECT_EQ(table.GetColumnProperty(c.key, 1), c.value) << c.name;
        }
    }
}

// Column properties hang on the heading cell in row 0 and row properties on the cell in column 0.
// An object exists only while there is a pair to hold, so both removing the last pair and setting
// an empty string must drop it.
TEST_F(ResultsTableCells, RemovingTheLastPairFreesThePropertyObject)
{
    table.SetColumnProperty(TableParam::UserDecimals, QStringLiteral("2"), 1);
    ASSERT_NE(grid.Objects(1, 0), nullptr);
    table.SetColumnProperty(TableParam::UserDecimals, QString(), 1);
    EXPECT_EQ(grid.Objects(1, 0), nullptr);
    // With the object gone the walk yields no P record, exactly as for a table that never had a
    // property.
    EXPECT_EQ(Records(), QStringList({"0,0 T ", "0,1 T ", "1,0 T ", "1,1 T "}));

    table.SetRowProperty(TableParam::RowType, QStringLiteral("TIL"), 1);
    ASSERT_NE(grid.Objects(0, 1), nullptr);
    table.SetRowPropertyString(QString(), 1);
    EXPECT_EQ(grid.Objects(0, 1), nullptr);
}

TEST_F(ResultsTableCells, InvalidColumnsAndRowsReadAsEmptyAndChangeNothing)
{
    // The grid has two columns and two rows, so 2 is the first index past the end; -1 and 99 lie
    // further out on either side. Setters ignore such an index, and getters answer as for
    // something empty.
    for (int i : {-1, 2, 99}) {
        table.SetColumnProperty(TableParam::ColumnId, QStringLiteral("1"), i);
        table.SetRowProperty(TableParam::RowType, QStringLiteral("TIL"), i);
        EXPECT_TRUE(table.GetColumnPropertyString(i).isEmpty()) << i;
        EXPECT_TRUE(table.GetRowProperty(TableParam::RowType, i).isEmpty()) << i;
        EXPECT_FALSE(table.IsDataColumn(i)) << i;
        EXPECT_FALSE(table.IsDataRow(i)) << i;
        EXPECT_TRUE(table.IsRowEmpty(i)) << i;
        EXPECT_TRUE(table.IsColumnEmpty(i)) << i;
    }
    EXPECT_EQ(Records(), QStringList({"0,0 T ", "0,1 T ", "1,0 T ", "1,1 T "}));
}

TEST_F(ResultsTableCells, TypedSettersMarkTheTableModified)
{
    struct TCase {
        const char *name;
        std::function<void(TResultsTable &)> set;
        std::function<bool(const TResultsTable &)> check;
    };
    // The checks also show how kinds are told apart: an id is enough to make a column a data
    // column, and a total line does not count as a data row.
    const std::vector<TCase> cases = {
        {"column type", [](TResultsTable &t) { t.SetColumnType(1, TTableColumnType::Annotation); },
         [](const TResultsTable &t) { return t.IsAnnotationColumn(1) && t.GetAnnotationColumn() == 1; }},
        {"column id", [](TResultsTable &t) { t.SetColumnId(1, QStringLiteral("12")); },
         [](const TResultsTable &t) { return t.IsDataColumn(1) && t.GetColumnId(1) == "12"; }},
        {"row type", [](TResultsTable &t) { t.SetRowType(1, TTableRowType::TotalLine); },
         [](const TResultsTable &t) { return t.IsTotalLine(1) && !t.IsDataRow(1) && t.GetTotalLineRow() == 1; }},
    };
    for (const TCase &c : cases) {
        // Each case needs its own table, because the modified mark left by one setter would hide a
        // later setter that fails to set it.
        TZor_ExtStringGrid g(std::make_shared<TFixedTextMetrics>());
        TResultsTable t(g);
        c.set(t);
        EXPECT_TRUE(c.check(t)) << c.name;
        EXPECT_TRUE(t.Modified()) << c.name;
    }
}

TEST_F(ResultsTableCells, ColumnKindsAreFoundByTheirPropertiesNotByPosition)
{
    AddDataColumn(1);
    // Placing a data column at 3 leaves column 2 untyped between the two. Showing the line numbers
    // then shifts all of them right by one.
    AddDataColumn(3);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    ASSERT_EQ(Kinds(), "LDUDA");
    EXPECT_EQ(table.GetLineNumberColumn(), 1);
    EXPECT_EQ(table.GetAnnotationColumn(), 5);
    EXPECT_EQ(table.GetDataColumnCount(), 2);
    EXPECT_EQ(table.GetUntypedColumnCount(), 3); // data and untyped columns
    int c = 0;
    // IdOf takes the number the column was added under, not its present place: the column added at
    // 3 is found at 4 after the shift.
    EXPECT_TRUE(table.FindColumnById(IdOf(3), c));
    EXPECT_EQ(c, 4);
    EXPECT_FALSE(table.FindColumnById(QStringLiteral("7"), c));

    // Moving the annotation column from 5 to 1 pushes the others right, so the line numbers go
    // from 1 to 2. No stored position may be relied on after a move.
    grid.MoveColumn(5, 1);
    EXPECT_EQ(Kinds(), "ALDUD");
    EXPECT_EQ(table.GetAnnotationColumn(), 1);
    EXPECT_EQ(table.GetLineNumberColumn(), 2);
}

TEST_F(ResultsTableCells, EmptinessOfRowsAndColumns)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    ASSERT_EQ(Kinds(), "LDA");
    EXPECT_TRUE(table.IsRowEmpty(1)) << "a line number alone leaves a row empty";
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.AnnotationsEmpty());

    // Grid calls take the column before the row: this is column 3, the annotations, in row 1.
    grid.SetCells(3, 1, QStringLiteral("note"));
    EXPECT_FALSE(table.IsRowEmpty(1)) << "an annotation makes a row non-empty";
    EXPECT_FALSE(table.IsEmpty());
    EXPECT_FALSE(table.AnnotationsEmpty());
    // The note counts for its row and for the table but not for the data column beside it, and it
    // makes row 1 the last data row.
    EXPECT_TRUE(table.IsColumnEmpty(2));
    EXPECT_EQ(table.GetLastDataRow(), 1);

    // The note is cleared first, so from here on the answers rest on the data entries alone.
    grid.SetCells(3, 1, QString());
    table.Editing().SetCellFromEntry(2, 1, QStringLiteral("5"));
    table.Editing().SetCellFromEntry(2, 2, QStringLiteral("6"));
    EXPECT_FALSE(table.IsColumnEmpty(2));
    EXPECT_EQ(table.GetLastDataRow(), 2);
    grid.SetCurrent(2, 1);
    EXPECT_EQ(table.Cells().GetCurrentCellText(), "5");
}

TEST_F(ResultsTableCells, RuleAndTotalLinesAreNeverEmptyAndNoDataRows)
{
    AddDataColumn(1);
    CopyRow({"1"});
    CopyRow({"2"});
    // The row type overrides the content: row 2 is no longer a data row once it is typed as a rule
    // line, and the last data row drops back to 1.
    table.SetRowType(2, TTableRowType::RuleLine);
    table.Editing().AppendRow();
    table.SetRowType(3, TTableRowType::TotalLine);
    grid.SetCells(1, 3, QStringLiteral("3"));
    EXPECT_FALSE(table.IsRowEmpty(2));
    EXPECT_FALSE(table.IsDataRow(2));
    EXPECT_FALSE(table.IsDataRow(3));
    EXPECT_EQ(table.GetRuleLineRow(), 2);
    EXPECT_EQ(table.GetTotalLineRow(), 3);
    EXPECT_EQ(table.GetLastDataRow(), 1);

    // This clears the last data value. The 3 in the total line remains, yet neither the table nor
    // the column counts as filled.
    grid.SetCells(1, 1, QString());
    EXPECT_TRUE(table.IsEmpty()) << "the total lines alone leave a table empty";
    EXPECT_TRUE(table.IsColumnEmpty(1)) << "a total is no content of its column";
    EXPECT_TRUE(table.Cells().GetCurrentCellText().isEmpty());
}

TEST_F(ResultsTableCells, TheColumnInfoListHoldsTheDataColumnsInOrder)
{
    // The columns are added in reverse, so a list in order of creation would differ from the
    // expected order by position.
    AddDataColumn(2);
    AddDataColumn(1);
    table.Editing().ShowAnnotationColumn(true);
    CopyRow({"1", "2"});
    CopyRow({"3", "4"});
    TResultsTableColumnInfoList list;
    // Filling must start by clearing the list; otherwise this entry would make the count 3.
    list.Add({nullptr, QStringLiteral("stale"), 0, 0});
    table.Cells().FillColumnInfoList(list);
    ASSERT_EQ(list.Count(), 2);
    std::vector<std::pair<QString, int>> items;
    for (auto *item = list.GetFirst(); item; item = list.GetNext()) {
        EXPECT_EQ(item->Table, &table);
        EXPECT_EQ(item->LastDataRow, 2);
        items.emplace_back(item->ColumnId, item->Column);
    }
    EXPECT_EQ(items, (std::vector<std::pair<QString, int>>{{IdOf(1), 1}, {IdOf(2), 2}}));
    // A walk past the last item gives null, as does a search for an unknown id, so callers have to
    // test the pointer.
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.FindById(IdOf(2))->Column, 2);
    EXPECT_EQ(list.FindById(QStringLiteral("9")), nullptr);
}

TEST(ResultsTableColumnInfo, SortsByIdInOrdinalOrder)
{
    TResultsTableColumnInfoList list;
    // Ids are compared as text, and the zeros in front make that agree with the order of the
    // numbers: 3, 20, 100. Without them "100" would come before "20" and "20" before "3".
    for (const char *id : {"0000000000000020", "0000000000000003", "0000000000000100"})
        list.Add({nullptr, QString::fromLatin1(id), 0, 0});
    list.SortById();
    QStringList ids;
    for (auto *item = list.GetFirst(); item; item = list.GetNext())
        ids << item->ColumnId;
    EXPECT_EQ(ids, QStringList({"0000000000000003", "0000000000000020", "0000000000000100"}));
}

// Line-number, two data, one untyped and the annotation column.
class ResultsTablePrinting : public TableFixture {
protected:
    // The resulting places are 1 for line numbers, 2 and 4 for data, 3 untyped and 5 for
    // annotations; the tests below use these numbers directly.
    void SetUp() override
    {
        AddDataColumn(1);
        AddDataColumn(3);
        table.Editing().ShowLineNumberColumn(true);
        table.Editing().ShowAnnotationColumn(true);
        ASSERT_EQ(Kinds(), "LDUDA");
    }
    // Turns each item into order:column heading, followed by its alignment, wrap and links values,
    // so that one comparison covers the whole list and its order.
    QStringList Items(TPrintColPropList &list)
    {
        QStringList items;
        for (auto *item = list.First(); item; item = list.Next())
            items << QStringLiteral("%1:%2 %3 a%4 w%5 l%6")
                         .arg(item->PrintOrder)
                         .arg(item->GridColumn)
                         .arg(item->Heading)
                         .arg(item->Alignment)
                         .arg(item->WrapFlag)
                         .arg(item->LinksFlag);
        return items;
    }
};

TEST_F(ResultsTablePrinting, EveryTypedColumnPrintsWhenNoneIsChosen)
{
    TPrintColPropList list;
    // A leftover item, which filling has to remove before it adds the real ones.
    list.Add(TPrintColPropListItem{});
    table.Cells().FillPrintColPropList(list);
    // The print order runs from 0 without gaps, although the grid columns jump from 2 to 4 over
    // the untyped one. Annotations differ from the rest in alignment and are the only column that
    // wraps.
    EXPECT_EQ(Items(list), QStringList({"0:1 Line a1 w0 l0", "1:2 C1 a1 w0 l0", "2:4 C3 a1 w0 l0",
                                        "3:5 Annotations a0 w1 l0"}));
}

TEST_F(ResultsTablePrinting, OnlyTheChosenColumnsPrint)
{
    table.Cells().SetColumnPrintSelected(4, true);
    table.Cells().SetColumnPrintSelected(5, true);
    table.Cells().SetColumnPrintSelected(3, true); // untyped: never printed
    table.Cells().SetColumnPrintSelected(99, true);
    // The count takes in the untyped column 3 but not the invalid 99, so it can be higher than the
    // number of columns that print: here 3 against 2.
    EXPECT_EQ(table.GetPrintSelectedColumnCount(), 3);
    TPrintColPropList list;
    table.Cells().FillPrintColPropList(list);
    EXPECT_EQ(Items(list), QStringList({"0:4 C3 a1 w0 l0", "1:5 Annotations a0 w1 l0"}));

    table.Cells().SetColumnPrintSelected(5, false);
    EXPECT_FALSE(table.IsColumnPrintSelected(5));
    // The choice is kept among the column's properties, and withdrawing it removes its pair,
    // leaving only the column type.
    EXPECT_EQ(table.GetColumnPropertyString(5), "CT=AN");
}

TEST_F(ResultsTablePrinting, TheSelectionListNamesEveryColumn)
{
    // The blanks in front and the semicolon, which becomes a line break in a heading, test the
    // cleaning for the list: the name must fit on one line and comes out as "Net price".
    table.Editing().SetColumnHeading(QStringLiteral("  Net;price"), 2);
    table.Cells().SetColumnPrintSelected(2, true);
    TTableColPrintSelectionList list;
    table.Cells().FillColumnPrintSelectionList(list);
    QStringList items;
    for (auto *item = list.First(); item; item = list.Next())
        items << QStringLiteral("%1 %2 %3").arg(item->GridColumn).arg(item->Heading).arg(item->Selected ? 1 : 0);
    // Unlike the print list, this one includes the untyped column 3, whose empty heading leaves
    // two blanks in a row.
    EXPECT_EQ(items, QStringList({"1 Line 0", "2 Net price 1", "3  0", "4 C3 0", "5 Annotations 0"}));
}

TEST_F(ResultsTableCells, TheSelectionListIsEmptyWithoutADataColumn)
{
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    ASSERT_EQ(Kinds(), "LA");
    TTableColPrintSelectionList list;
    table.Cells().FillColumnPrintSelectionList(list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ResultsTableCells, NoteLinesJoinAsText)
{
    // A line ending in a blank continues in the next one, so "runs on " and "here" join without a
    // break. Every other line, the empty and the last included, ends with a carriage return and
    // line feed.
    table.SetNoteLines({"first", "", "runs on ", "here"});
    EXPECT_EQ(table.GetNoteText(), "first\r\n\r\nruns on here\r\n");
}

// A table with every kind of column, a heading with a line break, numbers,
// an annotation and a property on a row, walked, stored into a fresh table
// record by record and walked again.
TEST_F(ResultsTableCells, AWalkStoredIntoAFreshTableWalksTheSame)
{
    AddDataColumn(1);
    AddDataColumn(2);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    table.Editing().SetColumnHeading(QStringLiteral("Net;price"), 2);
    CopyRow({"1,234.5", "-7"});
    CopyRow({"3 1/2", "12:30"});
    grid.SetCells(table.GetAnnotationColumn(), 1, QStringLiteral("Order 1234"));
    grid.SetCells(table.GetAnnotationColumn(), 2, QStringLiteral("3,5"));
    table.Cells().SetColumnPrintSelected(3, true);
    const QStringList records = Records();

    TZor_ExtStringGrid freshGrid(std::make_shared<TFixedTextMetrics>());
    TResultsTable fresh(freshGrid);
    // The size has to be set before any record is stored, since StoreReadCell ignores records
    // outside the table and does not enlarge it.
    freshGrid.SetColCount(grid.ColCount());
    freshGrid.SetRowCount(grid.RowCount());
    TStoredCell cell;
    // The order of the walk matters here: row 0 with its column properties arrives before the
    // cells below, so the annotation "3,5" meets a column already known to hold annotations.
    for (bool more = table.Cells().GetFirstStoredCell(cell); more; more = table.Cells().GetNextStoredCell(cell))
        fresh.Cells().StoreReadCell(cell.Row, cell.Column, cell.Text, cell.Kind);
    QStringList again;
    for (bool more = fresh.Cells().GetFirstStoredCell(cell); more; more = fresh.Cells().GetNextStoredCell(cell))
        again << QStringLiteral("%1,%2 %3 %4").arg(cell.Row).arg(cell.Column).arg(cell.Kind).arg(cell.Text);
    EXPECT_EQ(again, records);
    // Looks at the cell itself, because two equal walks would not show whether the heading holds a
    // real line break.
    EXPECT_EQ(freshGrid.Cells(2, 0), "Net\r\nprice");
}

TEST_F(ResultsTableCells, ReadingRecordsBack)
{
    AddDataColumn(1);
    table.Editing().ShowAnnotationColumn(true);
    table.Editing().AppendRow();
    table.Editing().AppendRow();
    ASSERT_EQ(Kinds(), "DA");
    struct TCase {
        const char *name;
        int row;
        int column;
        QString text;
        QChar kind;
        QString cell;
    };
    // The cases share one table and run in order. The column decides what happens to a text:
    // digits are regrouped in the data column and left alone among the annotations, while the last
    // two cases write the same heading one after the other.
    const std::vector<TCase> cases = {
        {"a number gets the table's thousand separators", 1, 1, "12345.5", u'T', "12,345.5"},
        {"an annotation keeps its digits", 1, 2, "Order 1234", u'T', "Order 1234"},
        {"an annotation keeps a comma", 2, 2, "3,5", u'T', "3,5"},
        {"a heading is cut at |", 0, 1, "Price|from T3", u'T', "Price"},
        {"a heading's ; is a line break", 0, 1, "Unit;price", u'T', "Unit\r\nprice"},
    };
    for (const TCase &c : cases) {
        table.Cells().StoreReadCell(c.row, c.column, c.text, c.kind);
        EXPECT_EQ(grid.Cells(c.column, c.row), c.cell) << c.name;
    }

    // A P record in column 0 carries the properties of its row. It makes row 3 a rule line at
    // once, but row dragging stays on until a text record for that row is stored.
    table.Cells().StoreReadCell(3, 0, QStringLiteral("RT=TIL"), u'P');
    EXPECT_TRUE(table.IsRuleLine(3));
    EXPECT_TRUE(grid.Options() & goRowMoving);
    table.Cells().StoreReadCell(3, 1, QStringLiteral("=========="), u'T');
    EXPECT_FALSE(grid.Options() & goRowMoving) << "a rule line stops row dragging";

    const QStringList before = Records();
    // Rows end at 3 and columns at 2 here, so the first two calls miss by one. The third has a
    // negative row, and the last has a valid place but an unknown kind.
    table.Cells().StoreReadCell(4, 1, QStringLiteral("9"), u'T');
    table.Cells().StoreReadCell(1, 3, QStringLiteral("9"), u'T');
    table.Cells().StoreReadCell(-1, 1, QStringLiteral("9"), u'P');
    table.Cells().StoreReadCell(1, 1, QStringLiteral("9"), u'X');
    EXPECT_EQ(Records(), before) << "records outside the table or of no kind change nothing";
}

TEST_F(ResultsTableCells, AStoredTextWidensItsColumn)
{
    AddDataColumn(1);
    const int before = grid.ColWidths(1);
    table.Cells().StoreReadCell(1, 1, QStringLiteral("123456789"), u'T');
    // The nine digits become 123,456,789, which is 11 characters of 10 pixels, plus two margins of
    // 5: 120 in all. The maximum allows for a column that was already wider, which must not
    // shrink.
    EXPECT_EQ(grid.ColWidths(1), std::max(before, 11 * 10 + 10)) << "the text with separators and margins";
}

} // namespace
