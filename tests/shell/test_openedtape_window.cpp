// An opened tape as the user sees it in the main window (offscreen, the
// window 1000 by 700 pixels): whichever road opened it, its focus line (the
// last line) stands in view with as many lines above it as the view holds,
// a short tape shows from its first line, the columns from the first one
// without a sideways scroll bar they do not need; a smaller window keeps
// the focus line in view and a larger one fills the view again; Ctrl+Page
// Down and Ctrl+Page Up show full pages.
#include "FilesWindowFixture.h"

#include "CalcGeometry.h"

#include <QFile>
#include <QMenu>
#include <QScrollBar>

namespace {

enum class TRoad { OpenDialog, Reopen, CommandLine };

struct TOpening {
    const char *Name;
    TRoad Road;
    bool BesideOthers; // another document is open, so the tape gets a new one
};

const TOpening Openings[] = {
    {"File > Open, beside another document", TRoad::OpenDialog, true},
    {"File > Reopen, beside another document", TRoad::Reopen, true},
    {"File > Open, the only document", TRoad::OpenDialog, false},
    {"File > Reopen, the only document", TRoad::Reopen, false},
    {"the command line", TRoad::CommandLine, false},
};

struct TTapeSize {
    const char *Name;
    int Lines;
};

const TTapeSize TapeSizes[] = {{"17 lines", 17}, {"304 lines", 304}};

class OpenedTapeView : public FilesWindowFixture {
protected:
    // A tape of the given number of lines with its line numbers shown: the
    // entries 1, 2, ... and the empty last line; more tape parameters each
    // with its line end.
    QString WriteTape(int lines, const QByteArray &parameters = QByteArray())
    {
        const QString path = Doc(QStringLiteral("tape%1.tlv").arg(lines));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray text = "[Tallivorne File Version 4]\r\n[TapeParameters]\r\nLineNumCol=Yes\r\n" + parameters
                          + "[TapeData]\r\n";
        for (int line = 1; line <= lines; ++line) {
            const QByteArray number = QByteArray::number(line);
            const QByteArray entry = line < lines ? "+" + number + ".00" : QByteArray();
            text += number + " E " + entry + "\r\n" + number + " S  \r\n";
        }
        file.write(text);
        return path;
    }

    void ShowWindow(const QString &commandLineFile = QString())
    {
        Open(commandLineFile);
        Window->resize(1000, 700);
        RunPosted();
    }

    void OpenBy(const TOpening &opening, const QString &path)
    {
        if (opening.Road == TRoad::CommandLine) {
            ShowWindow(path);
            ASSERT_EQ(CurrentName(), path);
            return;
        }
        ShowWindow();
        if (opening.BesideOthers) {
            Click(Form().mniFileNewTape);
            ASSERT_EQ(Files().GetDocumentTabCount(), 2);
        }
        if (opening.Road == TRoad::OpenDialog) {
            ScriptDialogs({path});
            Click(Form().mniFileOpenTape);
        } else {
            Settings().AddMruFile(path);
            emit Form().mnuFile->aboutToShow();
            const QList<QAction *> items = Form().mniFileReopen->menu()->actions();
            ASSERT_FALSE(items.isEmpty());
            Click(items.first());
        }
        ASSERT_EQ(CurrentName(), path);
    }

    // The user drags the window to a new size; the burst ends.
    void UserResizes(int width, int height)
    {
        Window->resize(width, height);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Window->Geometry().ResizeBurstUnderWay(); }, 5000));
        RunPosted();
    }

    int LastRow() const { return Tape().Rows().LastRow(); }
    int LastVisibleRow() const { return Grid().TopRow() + Grid().VisibleRowCount() - 1; }

    void ExpectFocusLineInView() const
    {
        EXPECT_GE(Grid().Row(), Grid().TopRow());
        EXPECT_LE(Grid().Row(), LastVisibleRow());
    }
    // The grid knows the view's real size and shows the focus line with as
    // many lines above it as the view holds: no empty space below the last
    // line, so a short tape shows from its first line.
    void ExpectFocusLineInFullView() const
    {
        const TZor_ExtStringGrid &grid = Grid();
        ASSERT_EQ(grid.ClientHeight(), View().viewport()->height());
        ASSERT_EQ(grid.ClientWidth(), View().viewport()->width());
        ExpectFocusLineInView();
        EXPECT_EQ(grid.TopRow(), grid.MaxTopRow())
            << "rows " << grid.TopRow() << " to " << LastVisibleRow() << " of " << LastRow() << " shown";
        EXPECT_EQ(View().verticalScrollBar()->value(), grid.TopRow());
    }
    // The first column in view, the line numbers shown, and a sideways
    // scroll bar only when the columns are wider than the view.
    void ExpectFromFirstColumn(bool columnsWider = false) const
    {
        const TZor_ExtStringGrid &grid = Grid();
        EXPECT_EQ(grid.LeftCol(), grid.FixedCols());
        int lineColumn = -1;
        ASSERT_TRUE(Tape().Layout().GetColumnOfKind(TTapeColumn::LineNumbers, lineColumn));
        EXPECT_FALSE(grid.CellRect(lineColumn, grid.Row()).isEmpty()) << "the Line column is out of sight";
        EXPECT_EQ(View().horizontalScrollBar()->isVisible(), columnsWider);
    }
};

TEST_F(OpenedTapeView, TheFocusLineStandsInAFullViewFromTheFirstColumnWhicheverRoadOpenedTheTape)
{
    for (const TOpening &opening : Openings) {
        for (const TTapeSize &size : TapeSizes) {
            SCOPED_TRACE(std::string(opening.Name) + ", " + size.Name);
            OpenBy(opening, WriteTape(size.Lines));
            ASSERT_EQ(LastRow(), size.Lines);
            EXPECT_EQ(Grid().Row(), LastRow());
            ExpectFocusLineInFullView();
            ExpectFromFirstColumn();
            if (size.Lines == 17) {
                EXPECT_EQ(Grid().TopRow(), Grid().FixedRows());
                EXPECT_FALSE(View().verticalScrollBar()->isVisible());
            } else {
                EXPECT_GT(Grid().VisibleRowCount(), 20);
            }

            UserResizes(640, 420);
            ExpectFocusLineInView();
            UserResizes(1000, 700);
            ExpectFocusLineInFullView();
            ExpectFromFirstColumn();
            CloseAndDestroy();
        }
    }
}

TEST_F(OpenedTapeView, CtrlPageDownAndCtrlPageUpShowFullPagesOfAnOpenedLongTape)
{
    for (const TOpening &opening : Openings) {
        if (!opening.BesideOthers)
            continue;
        SCOPED_TRACE(opening.Name);
        OpenBy(opening, WriteTape(304));
        // On the last line Ctrl+Page Down keeps the last page in view.
        Press(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(Grid().Row(), LastRow());
        ExpectFocusLineInFullView();
        EXPECT_GT(Grid().VisibleRowCount(), 20);

        Press(Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(Grid().Row(), Grid().FixedRows());
        EXPECT_EQ(Grid().TopRow(), Grid().FixedRows());
        EXPECT_GT(Grid().VisibleRowCount(), 20);
        ExpectFromFirstColumn();

        Press(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(Grid().Row(), LastRow());
        ExpectFocusLineInFullView();
        ExpectFromFirstColumn();
        CloseAndDestroy();
    }
}

TEST_F(OpenedTapeView, ATapeWiderThanTheViewShowsItsFirstColumnsWhileTheFocusCellFits)
{
    for (const TOpening &opening : Openings) {
        if (!opening.BesideOthers)
            continue;
        SCOPED_TRACE(opening.Name);
        // The running total column alone is wider than the view.
        OpenBy(opening, WriteTape(304, "RunTotalCol=Yes\r\nTapeColNumWidth=R 1200\r\n"));
        ASSERT_TRUE(Tape().Layout().IsRunningTotalShown());
        ExpectFocusLineInFullView();
        ExpectFromFirstColumn(true);
        CloseAndDestroy();
    }
}

TEST_F(OpenedTapeView, ANewAuxiliaryTapeOfANewDocumentShowsFromTheFirstColumn)
{
    ShowWindow();
    Click(Form().mniFileNewTape);
    emit Form().mnuConfigTape->aboutToShow();
    Click(Form().mniConfigTapeLineNumbers);
    ASSERT_TRUE(Tape().Layout().IsLineNumbersShown());
    Click(Form().mniOptionsEnableNewAuxiliaryTape);
    ASSERT_NE(&Tape(), &Document().MainTape());
    ExpectFocusLineInFullView();
    ExpectFromFirstColumn();

    UserResizes(640, 420);
    ExpectFocusLineInView();
    UserResizes(1000, 700);
    ExpectFocusLineInFullView();
    ExpectFromFirstColumn();
}

} // namespace
