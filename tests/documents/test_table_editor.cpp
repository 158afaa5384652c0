// The results table's annotation editor: where it opens, its selection
// kept across a refresh and a stay-on-top change, and the paste keys; the
// data, rule and total cells that no key changes, and editing on only in
// the annotation column however the columns change.
#include "TableTotalsFixture.h"

#include "DocumentFileKeys.h"
#include "qvMsgSto.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <string>

namespace {

class TableEditor : public TableTotalsFixture {
protected:
    // Values in column 1, annotations in column 2.
    TableEditor()
    {
        FillColumn(1, {"1", "2"});
        table.Editing().ShowAnnotationColumn(true);
        grid.SetCells(2, 1, QStringLiteral("first note"));
        grid.SetCurrent(1, 1);
        table.SetModified(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
    }
    bool EditorOpen() const { return grid.InplaceEditor() && grid.InplaceEditor()->Visible(); }
    TExtInplaceEdit &Editor() { return *grid.InplaceEditor(); }
    void Select(int start, int length)
    {
        Editor().SetSelStart(start);
        Editor().SetSelLength(length);
    }
};

TEST_F(TableEditor, TheEditorOpensInTheAnnotationColumnOnly)
{
    EXPECT_FALSE(EditorOpen());
    EXPECT_FALSE(grid.Options() & goEditing);
    grid.SetCol(2);
    ASSERT_TRUE(EditorOpen());
    EXPECT_TRUE(grid.Options() & goAlwaysShowEditor);
    EXPECT_EQ(Editor().EditCol(), 2);
    // The caret at the start of the text.
    EXPECT_EQ(Editor().SelStart(), 0);
    EXPECT_EQ(Editor().SelLength(), 0);
    grid.SetCol(1);
    EXPECT_FALSE(EditorOpen());
    EXPECT_FALSE(grid.Options() & goEditing);
}

TEST_F(TableEditor, ARefreshAndAStayOnTopChangeKeepTheSelection)
{
    grid.SetCol(2);
    Select(6, 4);
    table.Keys().RefreshEditor();
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Editor().SelStart(), 6);
    EXPECT_EQ(Editor().SelLength(), 4);

    table.Keys().DoBeforeStayOnTopChange();
    EXPECT_FALSE(EditorOpen());
    table.Keys().DoAfterStayOnTopChange();
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Editor().SelStart(), 6);
    EXPECT_EQ(Editor().SelLength(), 4);
    // Only once: a second "after" changes nothing.
    grid.SetCol(1);
    table.Keys().DoAfterStayOnTopChange();
    EXPECT_FALSE(EditorOpen());

    // With the editor closed, neither opens it.
    table.Keys().DoBeforeStayOnTopChange();
    table.Keys().DoAfterStayOnTopChange();
    table.Keys().RefreshEditor();
    EXPECT_FALSE(EditorOpen());
}

TEST_F(TableEditor, CtrlVAndShiftInsertPasteAsThePasteCommand)
{
    grid.SetCol(2);
    const auto pressCtrlV = [this] {
        QChar key(22); // the grid takes the key it consumes
        grid.KeyPress(key);
    };
    pressCtrlV();
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("a bfirst note"));
    EXPECT_TRUE(table.Modified());
    int insert = VK_INSERT;
    grid.KeyDown(insert, ssShift);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("a ba bfirst note"));

    // Too long for a document: refused like the paste command.
    QGuiApplication::clipboard()->setText(QString(200000, u'x'));
    pressCtrlV();
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("a ba bfirst note"));
    EXPECT_EQ(Beeps, 1);
}

// An annotation a document could not save takes no further typed
// character: its line in the file holds the row, the column and the kind in
// front of it.
TEST_F(TableEditor, ACharacterTypedPastTheLongestAnnotationAFileTakesIsRefused)
{
    const int longest = DocumentFile::MaxValueLength - 12;
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "one short");
        const QString before(longest - (full ? 0 : 1), u'a');
        grid.SetCells(2, 1, before);
        grid.SetCol(2);
        ASSERT_TRUE(EditorOpen());
        Editor().Deselect();
        Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        grid.HandleKey('X', ssShift, QStringLiteral("X"));
        EXPECT_EQ(grid.Cells(2, 1).size(), longest);
        EXPECT_EQ(Beeps, full ? 1 : 0);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(),
                  full ? QStringLiteral("Cannot add the text.  The annotation would be too long to be saved in a "
                                        "document.")
                       : QString());
        grid.SetCol(1);
    }
}

TEST_F(TableEditor, KeysTypedInTheAnnotationColumnMarkTheTableModified)
{
    grid.SetCol(2);
    grid.HandleKey('X', ssShift, QStringLiteral("X"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("Xfirst note"));
    EXPECT_TRUE(table.Modified());
    table.SetModified(false);
    grid.HandleKey(VK_DELETE, 0, QString());
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("Xirst note"));
    EXPECT_TRUE(table.Modified());
    // Ctrl+C copies the editor's selection and changes nothing.
    table.SetModified(false);
    Select(0, 5);
    grid.HandleKey('C', ssCtrl, QString(QChar(3)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Xirst"));
    EXPECT_FALSE(table.Modified());
}

// --- Data, rule and total cells under the keys --------------------------------------------------

// Two rows of values in data columns 1 and 2, the second column with a
// total when asked, and the annotation column after them when asked.
class TableCellsUnderKeys : public TableTotalsFixture {
protected:
    void Build(bool total, bool annotations)
    {
        table.Editing().ResetTable();
        AddDataColumn(1);
        AddDataColumn(2);
        CopyCells({{1, QStringLiteral("12.500")}, {2, QStringLiteral("3.250")}});
        CopyCells({{1, QStringLiteral("1.000")}, {2, QStringLiteral("1.500")}});
        if (total)
            TotalOn(2);
        if (annotations)
            table.Editing().ShowAnnotationColumn(true);
        grid.SetCurrent(1, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    }
    bool EditorOpen() const { return grid.InplaceEditor() && grid.InplaceEditor()->Visible(); }
    // The texts of every column outside the annotation column, row by row,
    // and the columns' totals.
    std::string Cells() const
    {
        QStringList texts;
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int c = 1; c < grid.ColCount(); ++c)
                if (!table.IsAnnotationColumn(c))
                    texts << grid.Cells(c, r);
        for (int c = 1; c < grid.ColCount(); ++c)
            texts << Property(u"AT", c);
        return texts.join(u'|').toStdString();
    }
};

TEST_F(TableCellsUnderKeys, NoKeyChangesADataRuleOrTotalCell)
{
    struct TKey {
        const char *Name;
        int Key;
        TShiftState Shift;
        QString Chars;
    };
    const TKey keys[] = {
        {"Delete", VK_DELETE, 0, QString()},
        {"Backspace", VK_BACK, 0, QStringLiteral("\b")},
        {"a digit", '7', 0, QStringLiteral("7")},
        {"a blank", VK_SPACE, 0, QStringLiteral(" ")},
        {"Shift+Delete", VK_DELETE, ssShift, QString()},
        {"Ctrl+Delete", VK_DELETE, ssCtrl, QString()},
        {"Shift+Insert", VK_INSERT, ssShift, QString()},
        {"Ctrl+X", 'X', ssCtrl, QString(QChar(24))},
        {"Ctrl+V", 'V', ssCtrl, QString(QChar(22))},
        {"Ctrl+Enter", VK_RETURN, ssCtrl, QStringLiteral("\n")},
    };
    struct TWay {
        const char *Name;
        bool Total;
        bool Annotations;
        std::function<void(TTableHarness &)> Reach;
    };
    const auto deleteColumn = [](TTableHarness &t) { t.table.Editing().DeleteCurrentColumn(); };
    const TWay ways[] = {
        {"Delete Col, the annotation column further right", false, true, deleteColumn},
        {"Delete Col beside a total, the annotation column further right", true, true, deleteColumn},
        {"Delete Col without an annotation column", true, false, deleteColumn},
        {"Delete Col, then Empty Table", true, true,
         [&](TTableHarness &t) {
             deleteColumn(t);
             t.table.Editing().EmptyTable();
         }},
        // However the editor came to be open on the cell.
        {"an editor open on a data column", true, true,
         [](TTableHarness &t) { t.grid.SetOptions(t.grid.Options() | goEditing | goAlwaysShowEditor); }},
    };
    for (const TWay &way : ways)
        for (const TKey &key : keys) {
            // The data rows, the rule line and the total line of the column,
            // each with the table as the way left it.
            for (int r = 1;; ++r) {
                Build(way.Total, way.Annotations);
                way.Reach(*this);
                if (r >= grid.RowCount())
                    break;
                SCOPED_TRACE(std::string(way.Name) + ", row " + std::to_string(r) + ", " + key.Name);
                const int c = grid.Col();
                ASSERT_TRUE(table.IsDataColumn(c));
                grid.SetCurrent(c, r);
                // A caret inside the text, where Delete and Backspace both
                // have a character to take.
                if (EditorOpen())
                    grid.InplaceEditor()->SetSelStart(1);
                const std::string before = Cells();
                table.SetModified(false);
                grid.HandleKey(key.Key, key.Shift, key.Chars);
                EXPECT_EQ(Cells(), before);
                EXPECT_FALSE(table.Modified());
            }
        }
}

TEST_F(TableCellsUnderKeys, EditingIsOnOnlyWhileTheCurrentColumnIsTheAnnotationColumn)
{
    struct TCase {
        const char *Name;
        // The kinds of the columns and the current column before the change,
        // the kinds after it and whether editing is on.
        QString Kinds;
        int Current;
        std::function<void(TTableHarness &)> Change;
        QString KindsAfter;
        bool Editing;
    };
    const auto idOf = [](TTableHarness &t, int c) { return t.table.GetColumnId(c); };
    const TCase cases[] = {
        {"Delete Col with a data column before the annotation column", "DDA", 1,
         [](TTableHarness &t) { t.table.Editing().DeleteCurrentColumn(); }, "DA", false},
        {"Delete Col beside the annotation column, which takes its place", "DDA", 2,
         [](TTableHarness &t) { t.table.Editing().DeleteCurrentColumn(); }, "DA", true},
        {"a column added for a tape line left of the current annotation column", "DA", 2,
         [](TTableHarness &t) { ASSERT_TRUE(t.table.Editing().AddColumn(IdOf(9), 1, QStringLiteral("New"))); },
         "DDA", false},
        {"a column left of the current annotation column deleted by its line", "DAD", 2,
         [&](TTableHarness &t) { t.table.Editing().DeleteColumnById(idOf(t, 1)); }, "AD", false},
        {"a column deleted by its line, the annotation column last", "DDA", 3,
         [&](TTableHarness &t) { t.table.Editing().DeleteColumnById(idOf(t, 1)); }, "DA", true},
        {"a column moved by its line past the current annotation column, which goes along", "DAD", 2,
         [](TTableHarness &t) { t.table.Editing().MoveColumnTo(1, 3); }, "ADD", true},
        {"a column moved by its line, an untyped column left of the annotation column dropped", "UAD", 2,
         [](TTableHarness &t) { t.table.Editing().MoveColumnTo(3, 4); }, "AD", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        table.Editing().ResetTable();
        // The data and untyped columns first, then the annotation column
        // moved to its place.
        const QString plain = QString(c.Kinds).remove(u'A');
        for (int i = 0; i < plain.size(); ++i)
            if (plain.at(i) == u'D')
                AddDataColumn(i + 1);
        CopyCells({{static_cast<int>(plain.indexOf(u'D')) + 1, QStringLiteral("1")}});
        table.Editing().ShowAnnotationColumn(true);
        grid.MoveColumn(table.GetAnnotationColumn(), static_cast<int>(c.Kinds.indexOf(u'A')) + 1);
        ASSERT_EQ(Kinds(), c.Kinds);
        grid.SetCurrent(c.Current, 1);
        ASSERT_EQ(EditorOpen(), table.IsAnnotationColumn(c.Current));

        c.Change(*this);
        EXPECT_EQ(Kinds(), c.KindsAfter);
        EXPECT_EQ(table.IsAnnotationColumn(grid.Col()), c.Editing);
        EXPECT_EQ((grid.Options() & goEditing) != 0, c.Editing);
        EXPECT_EQ(EditorOpen(), c.Editing);
        if (c.Editing) {
            EXPECT_EQ(grid.InplaceEditor()->EditCol(), grid.Col());
        }
    }
}

} // namespace
