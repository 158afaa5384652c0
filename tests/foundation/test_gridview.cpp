// The grid view on the offscreen platform: what it paints where, and how key
// and mouse events reach the grid.
#include "tExtGridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shows a grid of 3 columns and 4 rows in a real widget. Tests either grab the viewport and count
// pixels of a colour inside a cell's rectangle, or send Qt events and look at the grid's state
// afterwards.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(420, 300);
        g().SetColCount(3);
        g().SetRowCount(4);
        g().SetColWidths(1, 160);
        g().SetColWidths(2, 160);
        view.show();
        // Lets the show and resize events be handled first, so that the scroll bars are worked out
        // from the final viewport size.
        QApplication::processEvents();
        view.UpdateScrollBars();
    }
    TZor_ExtStringGrid &g() { return view.Grid(); }
    // Takes the viewport alone, without frame or scroll bars, so that image positions can be
    // compared with the rectangles from CellRect.
    QImage Grab() { return view.viewport()->grab().toImage(); }

    // Pixels inside the rectangle whose colour is close to c.
    static int CountColour(const QImage &img, const QRect &r, const QColor &c)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                // Each channel may differ by up to 59. For pure red that means red above 195 and
                // the other two below 60, so the paler pixels of smoothed letter edges are not
                // counted.
                if (std::abs(p.red() - c.red()) < 60 && std::abs(p.green() - c.green()) < 60
                    && std::abs(p.blue() - c.blue()) < 60)
                    ++n;
            }
        }
        return n;
    }
    // Sends to the view, while mouse events go to its viewport. sendEvent returns only after the
    // event is handled, so a test can check the result at once.
    void SendKey(int qtKey, Qt::KeyboardModifiers mods, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QCoreApplication::sendEvent(&view, &press);
    }
    void Click(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(view.viewport(), &press);
        // The last two arguments before the modifiers are the button that changed and the buttons
        // still down, so a release names the left button and then none.
        QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, mods);
        QCoreApplication::sendEvent(view.viewport(), &release);
    }

    TZor_ExtStringGridView view;
};

} // namespace

TEST_F(GridViewTest, TextIsPaintedInItsCellOnly)
{
    // Only cell (1, 2) gets red text, so red found in a neighbour must have spilled out of it.
    g().OnSetCellFontColor = [](TZor_ExtStringGrid &, int c, int r, TGridDrawState, QColor &col) {
        if (c == 1 && r == 2)
            col = Qt::red;
    };
    g().SetCells(1, 2, QStringLiteral("WWWW"));
    g().SetCells(2, 1, QStringLiteral("MMMM"));
    const QImage img = Grab();
    EXPECT_GT(CountColour(img, g().CellRect(1, 2), Qt::red), 10);
    EXPECT_EQ(CountColour(img, g().CellRect(2, 2), Qt::red), 0);
    EXPECT_EQ(CountColour(img, g().CellRect(1, 1), Qt::red), 0);
    // The text starts at the left margin of a left-aligned cell.
    const QRect cell = g().CellRect(1, 2);
    // The first two pixel columns must be free of ink, the first 40 must hold some, and the last
    // 40 of the 160 must be empty.
    EXPECT_EQ(CountColour(img, QRect(cell.left(), cell.top(), 2, cell.height()), Qt::red), 0);
    EXPECT_GT(CountColour(img, QRect(cell.left(), cell.top(), 40, cell.height()), Qt::red), 0);
    EXPECT_EQ(CountColour(img, QRect(cell.right() - 40, cell.top(), 40, cell.height()), Qt::red), 0);
}

TEST_F(GridViewTest, AnAmpersandIsShownAsItself)
{
    // Read as a mnemonic, "A&B" would come out as wide as "AB".
    auto inkWidth = [this](const QString &text) {
        g().SetCells(1, 2, text);
        const QImage img = Grab();
        const QRect cell = g().CellRect(1, 2);
        int first = -1, last = -1;
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (CountColour(img, QRect(x, cell.top(), 1, cell.height()), Qt::black) > 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return last - first;
    };
    EXPECT_GT(inkWidth(QStringLiteral("A&B")), inkWidth(QStringLiteral("AB")) + 3);
}

TEST_F(GridViewTest, RightAlignedTextStandsAtTheRightMargin)
{
    // Blue keeps the text apart from anything black in the cell, such as lines.
    g().SetFontColor(Qt::blue);
    g().SetDefaultCellAlignment(taRightJustify);
    g().SetCells(1, 2, QStringLiteral("88"));
    const QImage img = Grab();
    const QRect cell = g().CellRect(1, 2);
    EXPECT_GT(CountColour(img, QRect(cell.right() - 30, cell.top(), 30, cell.height()), Qt::blue), 0);
    // The cell is 160 pixels wide, so ink in its left 100 would mean that the two digits were not
    // pushed to the right.
    EXPECT_EQ(CountColour(img, QRect(cell.left(), cell.top(), 100, cell.height()), Qt::blue), 0);
}

TEST_F(GridViewTest, WithoutDefaultDrawingOnlyTheDrawEventRuns)
{
    int colourEvents = 0;
    // Colour and alignment events share one counter, so a single zero shows that neither was
    // raised.
    g().OnSetCellColor = [&](TZor_ExtStringGrid &, int, int, TGridDrawState, QColor &) { ++colourEvents; };
    g().OnSetCellAlignment = [&](TZor_ExtStringGrid &, int, int, TAlignment &) { ++colourEvents; };
    g().OnDrawCell = [](TZor_ExtStringGrid &, QPainter &p, int c, int r, const QRect &rect, TGridDrawState) {
        if (c == 2 && r == 3)
            p.fillRect(rect, Qt::green);
    };
    g().SetDefaultDrawing(false);
    const QImage img = Grab();
    EXPECT_EQ(colourEvents, 0);
    // Column 2, row 3 is the last cell of the grid, and its green can only come from the draw
    // event.
    EXPECT_GT(CountColour(img, g().CellRect(2, 3), Qt::green), 100);
}

TEST_F(GridViewTest, TheOpenEditorIsPaintedInTheEditorColour)
{
    // With these options the editor is open on the current cell, (1, 1), without a key or a click.
    g().SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor);
    const QRect cell = g().CellRect(1, 1);
    const QImage img = Grab();
    // More than half of the area is enough, which leaves room for a border or a caret in other
    // colours.
    EXPECT_GT(CountColour(img, cell, QColor(0, 255, 255)), cell.width() * cell.height() / 2);
}

TEST_F(GridViewTest, KeyEventsReachTheGridAsKeyDownAndKeyPress)
{
    g().SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor | goTabs);
    std::vector<std::string> log;
    // The key comes by reference, so a handler could change it; this one only records it, with the
    // shift state after the slash.
    g().OnKeyDown = [&](TZor_ExtStringGrid &, int &k, TShiftState s) {
        log.push_back("down " + std::to_string(k) + "/" + std::to_string(s));
    };
    g().OnKeyPress = [&](TZor_ExtStringGrid &, QChar &k) { log.push_back("press " + std::to_string(k.unicode())); };
    SendKey(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    SendKey(Qt::Key_Slash, Qt::KeypadModifier, QStringLiteral("/"));
    SendKey(Qt::Key_C, Qt::ControlModifier, QString());
    SendKey(Qt::Key_Left, Qt::AltModifier, QString());
    SendKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // The keypad slash has its own key code, 111, but types the ordinary character 47. Ctrl+C has
    // shift state 4 and gives character 3 although the event carries no text. Alt+Left has state 2
    // and gives no key press at all. Tab gives both.
    EXPECT_EQ(log, (std::vector<std::string>{"down 53/0", "press 53", "down 111/0", "press 47",
                                             "down 67/4", "press 3", "down 37/2", "down 9/0",
                                             "press 9"}));
    // Only the two printable keys reached the text; Ctrl+C added nothing. Tab then moved from
    // column 1 to 2, which goTabs allows.
    EXPECT_EQ(g().Cells(1, 1), QStringLiteral("5/"));
    EXPECT_EQ(g().Col(), 2);
}

TEST_F(GridViewTest, AClickSelectsTheCellUnderTheMouse)
{
    const QRect cell = g().CellRect(2, 3);
    Click(cell.center());
    EXPECT_EQ(g().Col(), 2);
    EXPECT_EQ(g().Row(), 3);
    // The first click left the anchor at (2, 3). Shift keeps it and extends up and to the left,
    // and the selection still comes out with its smaller column and row first.
    Click(g().CellRect(1, 1).center(), Qt::ShiftModifier);
    EXPECT_EQ(g().Selection(), (TGridRect{1, 1, 2, 3}));
}

TEST_F(GridViewTest, DraggingAHeadingEdgeSizesTheColumn)
{
    g().SetOptions(DefaultGridOptions | goColSizing);
    const QRect heading = g().CellRect(1, 0);
    // QRect::right() is the last pixel inside the rectangle, so one more lies just past the cell,
    // on its edge.
    const QPoint edge(heading.right() + 1, heading.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, edge, view.viewport()->mapToGlobal(edge),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &press);
    const QPoint to = edge + QPoint(-40, 0);
    // A move has no button of its own, hence NoButton, but the left one must be given as held for
    // it to count as a drag.
    QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, view.viewport()->mapToGlobal(to),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &release);
    // 160 less the 40 pixels dragged to the left.
    EXPECT_EQ(g().ColWidths(1), 120);
}

TEST_F(GridViewTest, ScrollBarsFollowTheGridAndScrollIt)
{
    g().SetRowCount(200);
    view.UpdateScrollBars();
    QScrollBar *vb = view.verticalScrollBar();
    // The bar's value is the top row itself. It starts at 1 because the heading, row 0, never
    // scrolls.
    EXPECT_EQ(vb->minimum(), 1);
    EXPECT_EQ(vb->maximum(), g().MaxTopRow());
    EXPECT_GT(vb->maximum(), 150);
    vb->setValue(40);
    EXPECT_EQ(g().TopRow(), 40);
    // Moving the current row scrolls the grid to show it; UpdateScrollBars then carries the new
    // top row over to the bar.
    g().SetRow(120);
    view.UpdateScrollBars();
    EXPECT_EQ(vb->value(), g().TopRow());
    EXPECT_TRUE(g().TopRow() <= 120 && 120 < g().TopRow() + g().VisibleRowCount());
}

TEST(GridViewLifetime, AViewSurvivesTheGridItShows)
{
    auto grid = std::make_unique<TZor_ExtStringGrid>();
    // The view gets a plain pointer and doesn't own this grid, so the grid can go first. The view
    // must then forget it, or the next paint would use a deleted object.
    TZor_ExtStringGridView view(grid.get());
    view.resize(200, 100);
    grid.reset();
    EXPECT_FALSE(view.HasGrid());
    view.viewport()->grab(); // paints nothing and does not crash
}
