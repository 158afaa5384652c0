// The colours of the tape's cells as the main window paints them.
#include "WindowFixture.h"

#include <QImage>

namespace {

// Pixels of a cell of the painted grid that are mostly red / of a colour.
int CountPixels(const QImage &image, const QRect &cell, const std::function<bool(QColor)> &test)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    // Pixels beyond the image are skipped, so a cell wholly outside it counts 0.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.rect().contains(x, y) && test(image.pixelColor(x, y)))
                ++count;
    return count;
}

// The limits admit the blended edges of red glyphs as well as pure (255, 0, 0). Black fails on its
// red part, white on its green and blue.
bool IsRed(QColor c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

} // namespace

class TapeColours : public WindowFixture {};

TEST_F(TapeColours, ANegativeTotalIsPaintedInTheNegativeNumbersColour)
{
    Open();
    View().setFocus();

    TTapeColorScheme scheme;
    TTapeColorElementParams negative;
    // SetElement gets no element name, only these parameters, so they are first filled from the
    // element to be changed.
    scheme.GetElement(TapeColorElement::NegativeNumbers, negative);
    negative.TextColor = TColor::FromRGB(255, 0, 0);
    negative.TextMode = QLatin1Char('s');
    scheme.SetElement(negative);
    TTapeColorElementParams zero;
    scheme.GetElement(TapeColorElement::ZeroTotalLines, zero);
    zero.BackgroundColor = TColor::FromRGB(0, 200, 0);
    zero.BackgroundMode = QLatin1Char('s');
    scheme.SetElement(zero);
    Tape().SetColorScheme(scheme);

    // "5-8", Enter for the total and Enter again for a zero total.
    for (const char c : {'5', '-', '8'}) {
        QTest::keyClick(&View(), c);
        RunPosted();
    }
    // The first Enter writes 5 - 8 = -3.00 as the total in row 4, the second the zero total in row
    // 5.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(&View(), Qt::Key_Return);
        RunPosted();
    }
    TCalculator &tape = Tape();
    // The pixel checks below address rows by number, so the test stops here if the lines fall
    // elsewhere.
    ASSERT_EQ(tape.Rows().GetLineCode(4), QStringLiteral("T"));
    ASSERT_EQ(tape.Rows().GetEntryText(4), QStringLiteral("-3.00"));
    ASSERT_EQ(tape.Rows().GetLineCode(5), QStringLiteral("Z"));
    RunPosted();

    const QImage image = View().viewport()->grab().toImage();
    const int entries = tape.Layout().EntriesColumn();
    const QRect total = Grid().CellRect(entries, 4);
    const QRect first = Grid().CellRect(entries, 1);
    const QRect minus = Grid().CellRect(entries, 2);
    EXPECT_GT(CountPixels(image, total, IsRed), 0) << "the negative total's digits are red";
    EXPECT_GT(CountPixels(image, minus, IsRed), 0) << "so are a negative entry's";
    EXPECT_EQ(CountPixels(image, first, IsRed), 0) << "a positive entry stays black";
    const QRect zeroCell = Grid().CellRect(tape.Layout().SymbolsColumn(), 5);
    // One pixel in from the corner samples the cell's background rather than its symbol.
    EXPECT_EQ(image.pixelColor(zeroCell.left() + 1, zeroCell.top() + 1), QColor(0, 200, 0));
    // An ordinary entry's cell must not take the zero total's green.
    EXPECT_NE(image.pixelColor(first.left() + 1, first.top() + 1), QColor(0, 200, 0));
}
