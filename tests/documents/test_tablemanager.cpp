// The table manager: table ids and names, the settings it gives every
// table, the commands on the current table; and the document's table page:
// enabling and disabling the table, tape lines following their columns.
#include "DocumentFixture.h"

#include "ColorLib.h"
#include "qvAuxMgr.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "tExtGrid.h"
#include "tExtGrid_metrics.h"

#include <limits>

namespace {

// Returned as a unique_ptr because the manager takes the grid over with the table it adds. Each
// call makes a new grid, so no two tables share one.
std::unique_ptr<TZor_ExtStringGrid> NewGrid()
{
    return std::make_unique<TZor_ExtStringGrid>(std::make_shared<TFixedTextMetrics>());
}

// Column ids are 16 characters padded with zeros on the left: IdOf(7) is "0000000000000007". They
// are distinct from table ids, which are single letters.
QString IdOf(int n)
{
    return QString::number(n).rightJustified(16, u'0');
}

} // namespace

// --- The manager on its own ---------------------------------------------------------------------

class TTableManagerTest : public ::testing::Test {
protected:
    // Declared before Manager, which is given its address, so that it is built first and destroyed
    // last.
    TStMediator Mediator;
    // The list of tapes is empty, so these tests cover the manager without any tape lines to
    // update.
    TTableManager Manager{&Mediator, TDocumentTapes{}};
};

TEST_F(TTableManagerTest, TheOnlyTableIsTableA)
{
    EXPECT_EQ(Manager.MaxTables(), 1);
    // The next free id depends on the tables held: "a" now, a blank after Table A is added, and
    // "a" again once it is deleted.
    EXPECT_EQ(Manager.GetNextFreeTableId(), QChar(u'a'));
    EXPECT_EQ(Manager.GetTableNameForId(u'a'), QStringLiteral("Table A"));
    EXPECT_EQ(Manager.GetTableNameForId(u'A'), QStringLiteral("Table A"));
    EXPECT_EQ(Manager.GetTableNameForId(u'b'), QString()) << "reserved";
    EXPECT_EQ(Manager.GetTableNameForId(u'B'), QStringLiteral("Table B")) << "only lower case is reserved";
    EXPECT_EQ(Manager.GetTableNameForId(u'1'), QString());

    struct TCase {
        const char *Name;
        bool Added;
    };
    // The order matters. The first four names are refused while the place is still free, so it is
    // the name that is refused; "Table A" then takes the place, and both spellings of it are
    // refused afterwards.
    const TCase cases[] = {
        {"Table B", false}, {"Table AB", false}, {"table A", false}, {"Table 1", false},
        {"Table A", true},  {"Table A", false},  {"Table a", false},
    };
    for (const TCase &c : cases) {
        TResultsTable *table = Manager.AddTableByName(QString::fromLatin1(c.Name), NewGrid());
        EXPECT_EQ(table != nullptr, c.Added) << c.Name;
    }
    EXPECT_EQ(Manager.GetTableCount(), 1);
    EXPECT_EQ(Manager.GetUsedTableIds(), QStringLiteral("a"));
    EXPECT_EQ(Manager.GetNextFreeTableId(), QChar(u' ')) << "a blank once a is used";
    EXPECT_FALSE(Manager.CanAddTable());
    EXPECT_EQ(Manager.AddNewTable(NewGrid()), nullptr);
}

TEST_F(TTableManagerTest, TablesAreFoundSelectedAndDeleted)
{
    // The manager owns the table and this is only a borrowed pointer, which must not be used after
    // the deletion at the end of the test.
    TResultsTable *table = Manager.AddNewTable(NewGrid());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableName, QStringLiteral("Table A"));
    EXPECT_EQ(Manager.CurrentTable(), nullptr) << "a new table is not current";
    // With no current table both questions are answered with true, so true does not prove that a
    // table exists.
    EXPECT_TRUE(Manager.IsCurrentTableEmpty());
    EXPECT_TRUE(Manager.IsCurrentTableUndefined());
    // A name that is not held is refused, and selection is by full name, not by id letter.
    EXPECT_FALSE(Manager.SelectCurrentTable(QStringLiteral("Table B")));
    EXPECT_TRUE(Manager.SelectCurrentTable(QStringLiteral("Table A")));
    EXPECT_EQ(Manager.GetCurrentTableName(), QStringLiteral("Table A"));
    EXPECT_EQ(Manager.FindTableById(u'a'), table);
    EXPECT_TRUE(Manager.OwnsTable(table));
    // Any object's address may be asked about; one that is not a table of the manager gives false.
    EXPECT_FALSE(Manager.OwnsTable(&Manager));

    ASSERT_TRUE(table->Editing().AddColumn(IdOf(7), 1, QStringLiteral("Seven")));
    EXPECT_FALSE(Manager.IsCurrentTableUndefined());
    EXPECT_EQ(Manager.FindTableByColumnId(IdOf(7)), table);
    EXPECT_EQ(Manager.ListColumnIds(), QStringList{IdOf(7)});
    // True is given for a column without filled cells and also, as shown below, for an unknown or
    // empty id. A caller who must know that the column exists has to ask FindTableByColumnId.
    EXPECT_TRUE(Manager.IsColumnEmpty(IdOf(7)));
    table->Editing().SetCellFromEntry(1, 1, QStringLiteral("5"));
    EXPECT_FALSE(Manager.IsColumnEmpty(IdOf(7)));
    EXPECT_TRUE(Manager.IsColumnEmpty(IdOf(8))) << "an id no table holds";
    EXPECT_TRUE(Manager.IsColumnEmpty(QString()));

    // The question of the tapes on the document's mediator.
    const TMedString id(IdOf(7));
    // Starts as true, the opposite of the expected answer, so a handler that writes nothing fails
    // the test.
    TMedBoolean empty(true);
    ASSERT_TRUE(Mediator.Handle(QStringLiteral("TableMgr_IsTableColumnEmpty"), &id, &empty));
    EXPECT_FALSE(empty.Value);

    // GetFirstTable begins a walk that GetNextTable continues, so the two are called in this
    // order; null marks the end.
    EXPECT_EQ(Manager.GetFirstTable(), table);
    EXPECT_EQ(Manager.GetNextTable(), nullptr);
    EXPECT_TRUE(Manager.DeleteTableByName(QStringLiteral("Table A")));
    EXPECT_EQ(Manager.GetTableCount(), 0);
    // Deleting the current table also clears the selection, so no pointer to the deleted table is
    // handed out.
    EXPECT_EQ(Manager.CurrentTable(), nullptr);
    EXPECT_EQ(Manager.GetNextFreeTableId(), QChar(u'a'));
}

// Each setter reaches the table; one given the value it holds does
// nothing, so that a table changed since keeps its own value.
TEST_F(TTableManagerTest, SettingsReachTheTableAndAnUnchangedValueDoesNothing)
{
    TResultsTable *table = Manager.AddNewTable(NewGrid());
    ASSERT_NE(table, nullptr);
    TZor_ExtStringGrid &grid = table->Grid();
    // TColor keeps red in its low byte, unlike QRgb, so colours are compared through
    // ColorLib::ToQColor.
    const TColor red{0x0000FF};
    const TColor green{0x00FF00};

    Manager.SetCellColor(red);
    EXPECT_EQ(grid.Color(), ColorLib::ToQColor(red));
    // The table is changed directly, without the manager's knowledge. The manager still holds red,
    // so setting red again is no change to it and the grid stays green.
    table->Formats().SetBackgroundColor(green);
    Manager.SetCellColor(red);
    EXPECT_EQ(grid.Color(), ColorLib::ToQColor(green)) << "an unchanged value does nothing";

    Manager.SetFixedCellColor(red);
    EXPECT_EQ(grid.FixedColor(), ColorLib::ToQColor(red));
    table->Formats().SetFixedColor(green);
    Manager.SetFixedCellColor(red);
    EXPECT_EQ(grid.FixedColor(), ColorLib::ToQColor(green));

    Manager.SetFocusHighlightColor(red);
    EXPECT_EQ(grid.EditorColor(), ColorLib::ToQColor(red));

    EXPECT_TRUE(table->ShowThousandSeparators());
    table->Formats().SetThousandSeparators(false);
    Manager.SetThousandSeparators(true);
    EXPECT_FALSE(table->ShowThousandSeparators()) << "true is the value the manager holds";
    // False differs from the value held and is passed on, and so is the true after it. This is how
    // a table that was changed directly is brought back in step.
    Manager.SetThousandSeparators(false);
    Manager.SetThousandSeparators(true);
    EXPECT_TRUE(table->ShowThousandSeparators());

    Manager.SetThousandthSeparators(true);
    EXPECT_TRUE(table->ShowThousandthSeparators());

    Manager.SetRoundingMethod(QStringLiteral("even"));
    EXPECT_EQ(table->RoundingMethod(), QStringLiteral("even"));
    // The same trace for a text setting: the manager holds "even", the table is set to "up", and a
    // second "even" does not reach it.
    table->Totals().SetRoundingMethod(QStringLiteral("up"));
    Manager.SetRoundingMethod(QStringLiteral("even"));
    EXPECT_EQ(table->RoundingMethod(), QStringLiteral("up"));

    QFont font(QStringLiteral("Courier"));
    Manager.SetTableFont(font);
    EXPECT_EQ(table->TableFont().family(), QStringLiteral("Courier"));

    // A table added later takes what the manager holds.
    Manager.DeleteAllTables();
    // Both table and grid refer to the deleted table from here on, so only the new pointer may be
    // used.
    TResultsTable *later = Manager.AddNewTable(NewGrid());
    ASSERT_NE(later, nullptr);
    // Red, although the deleted table last showed green: a new table takes the manager's values,
    // not those of the table before it. For the same reason the rounding is "even" and not "up".
    EXPECT_EQ(later->Grid().Color(), ColorLib::ToQColor(red));
    EXPECT_EQ(later->RoundingMethod(), QStringLiteral("even"));
    EXPECT_TRUE(later->ShowThousandthSeparators());
    EXPECT_EQ(later->TableFont().family(), QStringLiteral("Courier"));
}

TEST_F(TTableManagerTest, TheDocumentsSettingsAndTheirFallbacks)
{
    // With no handler on the mediator the manager falls back to 20 data columns.
    EXPECT_EQ(Manager.GetMaxTableDataCols(), 20) << "nobody answers";
    EXPECT_EQ(Manager.MaxColumnNumber(), 20);
    Mediator.AddTyped<TMedParam, TMedInteger>(QStringLiteral("FileObj_GetMaxTableDataCols"),
                                              [](const TMedParam *, TMedInteger *out) { out->Value = 2; });
    // The title is asked for when a table is added, so this handler must be in place before
    // AddNewTable.
    Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("FileObj_GetDefaultTableTitle"),
                                             [](const TMedParam *, TMedString *out) { out->Value = "Title"; });
    // Collects every maximum the manager sends to be stored, so the test sees both that nothing
    // was sent and how often something was.
    std::vector<int> stored;
    Mediator.AddTyped<TMedInteger, TMedParam>(QStringLiteral("FileObj_SetMaxTableDataCols"),
                                              [&stored](const TMedInteger *in, TMedParam *) { stored.push_back(in->Value); });
    TResultsTable *table = Manager.AddNewTable(NewGrid());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Title, QStringLiteral("Title"));
    ASSERT_TRUE(Manager.SelectCurrentTable(table->TableName));

    // The largest column number a tape line may name counts the
    // line-number and annotation columns in front of the data columns.
    EXPECT_EQ(Manager.GetMaxColumnNumber(), 2);
    Manager.ShowLineNumberColumn(true);
    EXPECT_EQ(Manager.GetMaxColumnNumber(), 3);
    Manager.ShowAnnotationColumn(true);
    EXPECT_EQ(Manager.GetMaxColumnNumber(), 4);

    // A table read with more data columns than the maximum raises it.
    Manager.CheckMaxDataColumns();
    // The table has no data columns yet, which is within the maximum of 2, so nothing is stored.
    EXPECT_TRUE(stored.empty());
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(table->Editing().AddColumn(IdOf(id), table->Grid().ColCount(), QString()));
    Manager.CheckMaxDataColumns();
    // Three data columns exceed the maximum of 2, and the new one is sent once. It counts data
    // columns only, without the two extra columns shown in front or behind.
    EXPECT_EQ(stored, std::vector<int>{3});
}

// --- The table in a document ----------------------------------------------------------------------

class TDocumentTableTest : public TEveryTapeTest {
protected:
    // Needs a current table, since the pointer is used unchecked: call it only after the table is
    // enabled and before it is disabled.
    TResultsTable &Table() const { return *Doc->TableManager().CurrentTable(); }
    // The line feeds the column: its id and its column number.
    static void Link(TCalculator &tape, int line, int id, int column)
    {
        // Tests name lines by their number on the tape, while the link is stored by grid row, so
        // the number is converted first.
        const int row = tape.Rows().RowOfLineNumber(line);
        // Both parts are stored as given, without a check against the table. That lets a test set
        // up a link whose id no column holds.
        tape.Rows().SetTableColumnId(row, IdOf(id));
        tape.Rows().SetTableColumnNumber(row, QString::number(column));
    }
    static QString NumberOf(const TCalculator &tape, int line)
    {
        return tape.Rows().GetTableColumnNumber(tape.Rows().RowOfLineNumber(line));
    }
    static QString IdOn(const TCalculator &tape, int line)
    {
        return tape.Rows().GetTableColumnId(tape.Rows().RowOfLineNumber(line));
    }
};

TEST_F(TDocumentTableTest, EnablingTheTableAddsAPageNotShownAndTheTableColumnsOnEveryTape)
{
    EXPECT_FALSE(Doc->States().AreTablesEnabled());
    EXPECT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
    EXPECT_TRUE(Doc->States().AreTablesEnabled());
    EXPECT_EQ(Doc->Table().GetCurrentTableName(), QStringLiteral("Table A"));
    // The table's page is added behind the pages already there, so it is the last one.
    const int page = Doc->Pages().PageCount() - 1;
    EXPECT_EQ(Doc->Pages().PageGrid(page), Doc->Table().TableGrid());
    EXPECT_NE(Doc->Pages().ActivePageIndex(), page) << "the table's page is not shown";
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::MainTape);
    for (const TCalculator *tape : Doc->Tapes())
        EXPECT_TRUE(tape->Layout().IsTableColumnsShown()) << tape->TapeName().toStdString();
    EXPECT_FALSE(Table().HasLineNumberColumn());
    EXPECT_FALSE(Table().HasAnnotationColumn());
    EXPECT_EQ(Doc->Table().EnableNewTable(), QString()) << "one table only";

    // The table page by name; its current tape is the main tape.
    Doc->SetCurrentTape(*Aux);
    // No table has this name, yet the table's page is shown; the page then reports its real name,
    // "Table A".
    Doc->PageSet().ShowTapeByName(QStringLiteral("Table anything"));
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::Table);
    // The auxiliary tape was made current just before, so this shows that going to the table page
    // changes the current tape.
    EXPECT_EQ(&Doc->CurrentTape(), Main);
    EXPECT_EQ(Doc->PageSet().GetVisiblePageName(), QStringLiteral("Table A"));
    EXPECT_EQ(Doc->PageSet().GetVisibleGrid(), Doc->Table().TableGrid());

    // Called while the table's own page is visible, the case in which another page has to be shown
    // before this one goes.
    Doc->Table().DisableTable(QStringLiteral("Table A"));
    EXPECT_FALSE(Doc->States().AreTablesEnabled());
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::MainTape) << "the main tape is shown first";
    EXPECT_EQ(Doc->Table().TableGrid(), nullptr);
    for (const TCalculator *tape : Doc->Tapes())
        EXPECT_FALSE(tape->Layout().IsTableColumnsShown()) << tape->TapeName().toStdString();
}

TEST_F(TDocumentTableTest, TapeLinesFollowTheirColumnsOnEveryTape)
{
    Keys.Type(*Main, QStringLiteral("1+2+"), true);
    Keys.Type(*Aux, QStringLiteral("3+"), true);
    Keys.Type(*Side, QStringLiteral("4+"), true);
    Doc->Side().MemPlusEntry();
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->TableManager().SelectCurrentTable(QStringLiteral("Table A"));
    ASSERT_TRUE(Table().Editing().AddColumn(IdOf(1), 1, QStringLiteral("One")));
    ASSERT_TRUE(Table().Editing().AddColumn(IdOf(2), 2, QStringLiteral("Two")));
    ASSERT_TRUE(Table().Editing().AddColumn(IdOf(3), 3, QStringLiteral("Three")));
    ASSERT_TRUE(Table().Editing().AddColumn(IdOf(4), 4, QStringLiteral("Four")));
    Link(*Main, 1, 1, 1);
    Link(*Doc->MemoryTape(), 1, 2, 2);
    Link(*Side, 1, 3, 3);
    Link(*Aux, 1, 4, 4);
    // The number 4 is that of a real column, but the id is unknown. The link is dropped all the
    // same, so it is the id that decides and the number is only derived from it.
    Link(*Main, 2, 9, 4); // no column holds this id

    // Moving the first column to the right renumbers every tape's lines.
    Table().Grid().SetCol(1);
    // Moves the grid's current column, which is why column 1 is chosen first.
    Doc->Table().MoveColRight();
    // The order is now Two, One, Three, Four: the line linked to One goes from 1 to 2, the one
    // linked to Two from 2 to 1, and the others stay.
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("2"));
    EXPECT_EQ(NumberOf(*Doc->MemoryTape(), 1), QStringLiteral("1"));
    EXPECT_EQ(NumberOf(*Side, 1), QStringLiteral("3"));
    EXPECT_EQ(NumberOf(*Aux, 1), QStringLiteral("4"));
    EXPECT_EQ(IdOn(*Main, 2), QString()) << "a line whose column no table holds loses its link";
    EXPECT_EQ(NumberOf(*Main, 2), QString());
    // An impossible column, to be overwritten by GetColumnOfKind; the cell is checked as well
    // because the tape shows the number apart from the stored link.
    int column = -1;
    ASSERT_TRUE(Main->Layout().GetColumnOfKind(TTapeColumn::TableColumns, column));
    EXPECT_EQ(Main->Grid().Cells(column, Main->Rows().RowOfLineNumber(1)), QStringLiteral("2"))
        << "the table-columns cell shows the new number";

    // A line-number column in front moves every data column one on.
    Doc->Table().ShowTableLineNums(true);
    // One moves from 2 to 3 and Four from 4 to 5. The maximum below rises in the same way, from 20
    // to 21.
    EXPECT_EQ(NumberOf(*Main, 1), QStringLiteral("3"));
    EXPECT_EQ(NumberOf(*Aux, 1), QStringLiteral("5"));
    EXPECT_EQ(Main->Hooks().GetMaxTableDataColumns(), 21)
        << "the largest column number counts the line-number column";

    Doc->Table().DisableTable(QStringLiteral("Table A"));
    for (const TCalculator *tape : {Main, Doc->MemoryTape(), Side, Aux})
        EXPECT_EQ(IdOn(*tape, 1), QString()) << "disabling the table unlinks " << tape->TapeName().toStdString();
}

TEST_F(TDocumentTableTest, TheTableCountsForEmptyAndModified)
{
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    // Clears any mark left by enabling the table, so the checks start from an unmodified document.
    // A table without content leaves the document empty.
    Doc->ClearModified();
    EXPECT_TRUE(Doc->IsEmpty());
    EXPECT_FALSE(Doc->IsModified());

    struct TCase {
        const char *Content;
        // Gives the table just this one kind of content, so each case shows that it alone makes
        // the document count as not empty.
        std::function<void(TResultsTable &)> Give;
    };
    const std::vector<TCase> cases = {
        {"a data cell",
         [](TResultsTable &t) {
             ASSERT_TRUE(t.Editing().AddColumn(IdOf(1), 1, QString()));
             t.Editing().SetCellFromEntry(1, 1, QStringLiteral("4"));
         }},
        {"an annotation",
         [](TResultsTable &t) {
             t.Editing().ShowAnnotationColumn(true);
             // There is no data column in this case, so a row is inserted to hold the annotation.
             t.Grid().InsertRowsAt(1, 1);
             t.Grid().SetCells(t.GetAnnotationColumn(), 1, QStringLiteral("note"));
         }},
        {"a note line", [](TResultsTable &t) { t.NoteLines = {QStringLiteral("a note")}; }},
        {"a title", [](TResultsTable &t) { t.Title = QStringLiteral("Mine"); }},
        {"a page heading", [](TResultsTable &t) { t.PageHeader = QStringLiteral("Mine"); }},
    };
    for (const TCase &c : cases) {
        // Removes the content of the case before, as the next check confirms; otherwise every
        // later case would pass without its own content.
        Doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(1)"));
        ASSERT_TRUE(Doc->IsEmpty()) << c.Content;
        // Looked up after each reset, by name, so the test relies neither on an old pointer nor on
        // the table being current.
        TResultsTable &table = *Doc->TableManager().FindTableByName(QStringLiteral("Table A"));
        c.Give(table);
        EXPECT_FALSE(Doc->IsEmpty()) << c.Content;
    }
    Doc->ClearModified();
    // Only the table is marked. The document must ask it, and ClearModified must reach it too, or
    // the last check would still find the document modified.
    Doc->TableManager().FindTableByName(QStringLiteral("Table A"))->SetModified(true);
    EXPECT_TRUE(Doc->IsModified()) << "a modified table";
    Doc->ClearModified();
    EXPECT_FALSE(Doc->IsModified());
}

// --- Column-total decimal places --------------------------------------------------------------

TEST_F(TTableManagerTest, ColumnTotalPlacesOutsideZeroToEighteenAreRefused)
{
    TResultsTable *table = Manager.AddNewTable(NewGrid());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Manager.SelectCurrentTable(QStringLiteral("Table A")));
    ASSERT_TRUE(table->Editing().AddColumn(IdOf(7), 1, QStringLiteral("Seven")));
    // The total commands act on the current column of the current table, so both are chosen before
    // the total is switched on.
    table->Grid().SetCol(1);
    Manager.SetCurrentColumnTotal(true);
    ASSERT_TRUE(Manager.IsCurrentColumnTotalShowing());
    // Both ends of the range are accepted. 18 comes last on purpose, as it is the value the
    // refused ones below must leave in place.
    for (const int places : {0, 18}) {
        Manager.SetCurrentColumnTotalDecimals(places);
        EXPECT_EQ(table->Totals().GetCurrentColumnDecimals(), places);
    }
    // The case of -1 shows that a value is refused and not moved to the nearest end, which would
    // give 0. For 19 and above both would give 18.
    for (const int places : {-1, 19, 1000, std::numeric_limits<int>::max()}) {
        Manager.SetCurrentColumnTotalDecimals(places);
        EXPECT_EQ(table->Totals().GetCurrentColumnDecimals(), 18) << places;
    }
}
