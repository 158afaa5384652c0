// The results table's annotation editor: where it opens, its selection
// kept across a refresh and a stay-on-top change, and the paste keys.
#include "TableTotalsFixture.h"

#include <QClipboard>
#include <QGuiApplication>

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

} // namespace
