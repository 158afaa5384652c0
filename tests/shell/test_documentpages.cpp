// A document's pages on the screen: the tab widget page host with the real
// grid views, Qt's key and mouse events, and the system clipboard.
#include "TabPageControl.h"

#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "tExtGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DocumentPages : public ::testing::Test {
protected:
    // The host is built on the sheet and the document on the host, so they are declared in that
    // order. The destructor drops the document first, while both are still alive.
    DocumentPages() : m_locale(TLocaleSnapshot::Standard()), Host(Sheet)
    {
        Sheet.resize(600, 400);
        Sheet.show();
        Doc = std::make_unique<TQvFile>(Host, nullptr, 1, QStringLiteral("Untitled(1)"));
        // Looked up in the sheet's widget tree and not owned here.
        Pages = Sheet.findChild<TTabPageControl *>();
        // The last message and the clipboard outlive a test. Known starting values let a test tell
        // what its own steps changed.
        qvMsgSto::SetLastBeepMessage(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("user text"));
    }
    ~DocumentPages() override { Doc.reset(); }

    // The page must exist and its widget must be a grid view, since the result of the cast is used
    // directly.
    TZor_ExtStringGridView &View(int page) { return *qobject_cast<TZor_ExtStringGridView *>(Pages->widget(page)); }
    void Type(int page, const QString &text)
    {
        View(page).setFocus();
        for (const QChar c : text) {
            // A carriage return in the text stands for the Return key. Other characters go through
            // toLatin1(), so the text should keep to plain keyboard characters.
            if (c == u'\r')
                QTest::keyClick(&View(page), Qt::Key_Return);
            else
                QTest::keyClick(&View(page), c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    void ClickTab(int index)
    {
        // A real click on the tab and not a call to change the index, so that the page control
        // gets its chance to refuse the change.
        QTest::mouseClick(&Pages->TabBar(), Qt::LeftButton, {}, Pages->TabBar().tabRect(index).center());
        QCoreApplication::processEvents();
    }
    QString ActiveCaption() const { return Pages->tabText(Pages->currentIndex()); }

    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_characters;
    QWidget Sheet;
    TTabPageHost Host;
    std::unique_ptr<TQvFile> Doc;
    TTabPageControl *Pages = nullptr;
};

TEST_F(DocumentPages, OneTabPerPageAndTheTabBarOnlyForSeveral)
{
    ASSERT_NE(Pages, nullptr);
    EXPECT_EQ(Pages->count(), 1);
    EXPECT_FALSE(Pages->TabBar().isVisible());
    Doc->PageSet().EnableSideTape(true);
    EXPECT_EQ(Pages->count(), 2);
    EXPECT_TRUE(Pages->TabBar().isVisible());
    EXPECT_EQ(Pages->tabText(1), QStringLiteral("Side Tape"));
    // The page must show the side tape's own grid object, not a copy. The null check keeps a
    // missing side tape a failed expectation and not a crash.
    EXPECT_EQ(Doc->Pages().PageGrid(1), Doc->SideTape() ? &Doc->SideTape()->Grid() : nullptr);
    ClickTab(1);
    EXPECT_EQ(&Doc->CurrentTape(), Doc->SideTape());
    Doc->PageSet().EnableSideTape(false);
    EXPECT_EQ(Pages->count(), 1);
    // With its page gone, the side tape can no longer be current, so the main tape takes over.
    EXPECT_EQ(&Doc->CurrentTape(), &Doc->MainTape());
}

TEST_F(DocumentPages, ASideCalculationHoldsItsPageAgainstTheMouse)
{
    Doc->PageSet().EnableSideTape(true);
    Type(0, QStringLiteral("12+7+"));
    // Started while the main tape waits for a number after "12+7+"; the result of the side
    // calculation will fill that place.
    Doc->Side().BeginSide();
    ASSERT_TRUE(Doc->IsSideCalculationActive()) << qvMsgSto::LastBeepMessage().toStdString();
    EXPECT_EQ(ActiveCaption(), QStringLiteral("Side Tape"));
    Type(1, QStringLiteral("5+3="));
    ClickTab(0);
    EXPECT_EQ(ActiveCaption(), QStringLiteral("Side Tape"));
    // The page must stay and the user must be told why, so both the caption and the message are
    // checked.
    EXPECT_EQ(qvMsgSto::LastBeepMessage(),
              QStringLiteral("Cannot show another tape while a side calculation is in progress.  Either END the "
                             "calculation or CANCEL it."));
    // A wheel turn over the tabs is refused the same way.
    QWheelEvent wheel(QPointF(5, 5), Pages->TabBar().mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Pages->TabBar(), &wheel);
    EXPECT_EQ(ActiveCaption(), QStringLiteral("Side Tape"));

    Doc->Side().EndSide();
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(ActiveCaption(), QStringLiteral("Tape"));
    const TCalculator &main = Doc->MainTape();
    // 5+3 from the side tape arrives as the next entry of the main tape, with the pending plus in
    // front.
    EXPECT_EQ(main.Rows().GetEntryText(main.Rows().LastRow()), QStringLiteral("+8.00"));
}

TEST_F(DocumentPages, CopiesAndPastesLeaveTheSystemClipboard)
{
    Doc->PageSet().EnableSideTape(true);
    Type(0, QStringLiteral("12+7\r"));
    Doc->MainTape().Focus().MoveToLineNumber(1);
    Doc->Side().CopyToSide();
    EXPECT_GT(Doc->SideTape()->Rows().LineCount(), 1);
    // Copying to the side tape must not pass through the system clipboard, so the text set by the
    // fixture is still there.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("user text"));

    Doc->PageSet().EnableAnnots(true);
    TCalculator &main = Doc->MainTape();
    main.Focus().MoveToLineNumber(main.Rows().LineCount());
    main.Focus().FocusColumnOfKind(TTapeColumn::Annotations);
    QGuiApplication::clipboard()->setText(QStringLiteral("first\nsecond"));
    Doc->Commands().SelPaste();
    // A cell holds one line, so the line break is replaced by two spaces. The clipboard itself
    // keeps its line break, as the next check shows.
    EXPECT_EQ(main.Grid().Cells(main.Layout().AnnotationsColumn(), main.FocusRow()),
              QStringLiteral("first  second"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("first\nsecond"));
}

} // namespace

// The results table's page: a real grid view on the table's grid; a column
// moved by a key in the table's view renumbers the tape line that feeds it.
TEST_F(DocumentPages, TheTablePageShowsTheTableAndItsMovesReachTheTapes)
{
    EXPECT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
    ASSERT_EQ(Pages->count(), 2);
    EXPECT_EQ(Pages->tabText(1), QStringLiteral("Table"));
    // Enabling the table adds its page without switching to it, so the user stays on the tape.
    EXPECT_EQ(Pages->currentIndex(), 0) << "the table's page is not shown";
    EXPECT_EQ(&View(1).Grid(), Doc->Table().TableGrid());

    TResultsTable &table = *Doc->TableManager().CurrentTable();
    ASSERT_TRUE(table.Editing().AddColumn(QStringLiteral("0000000000000001"), 1, QStringLiteral("One")));
    ASSERT_TRUE(table.Editing().AddColumn(QStringLiteral("0000000000000002"), 2, QStringLiteral("Two")));
    Type(0, QStringLiteral("12+"));
    TCalculator &main = Doc->MainTape();
    // Grid rows and line numbers are counted separately, so the row is looked up before the cells
    // are set.
    const int row = main.Rows().RowOfLineNumber(1);
    // Links the line by hand to column "One": the id says which column it feeds, and the number
    // gives that column's present position.
    main.Rows().SetTableColumnId(row, QStringLiteral("0000000000000001"));
    main.Rows().SetTableColumnNumber(row, QStringLiteral("1"));

    ClickTab(1);
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::Table);
    EXPECT_EQ(&Doc->CurrentTape(), &main) << "tape commands act on the main tape";
    EXPECT_EQ(Doc->PageSet().GetVisiblePageName(), QStringLiteral("Table A"));

    // Puts the cursor in column 1, which is "One", because the key moves the current column.
    Doc->Table().TableGrid()->SetCurrent(1, 1);
    View(1).setFocus();
    QTest::keyClick(&View(1), Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // Ctrl+Right moves "One" from position 1 to 2. The linked line must follow its column, so its
    // number changes from 1 to 2 as well.
    EXPECT_EQ(table.GetColumnHeading(2), QStringLiteral("One"));
    EXPECT_EQ(main.Rows().GetTableColumnNumber(row), QStringLiteral("2"));
    int column = -1;
    // The position of this column depends on the tape's layout, so it is asked for and not
    // assumed.
    ASSERT_TRUE(main.Layout().GetColumnOfKind(TTapeColumn::TableColumns, column));
    EXPECT_EQ(main.Grid().Cells(column, row), QStringLiteral("2")) << "the tape's table-columns cell follows";

    ClickTab(0);
    // Removing the table must also clear the id on the tape line, or the line would still point to
    // a column that is gone.
    Doc->Table().DisableTable(QStringLiteral("Table A"));
    EXPECT_EQ(Pages->count(), 1);
    EXPECT_EQ(main.Rows().GetTableColumnId(row), QString()) << "the line is unlinked";
}
