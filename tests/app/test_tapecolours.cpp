// The colours of the tape's cells as the program window paints them.
#include "TapeWindow.h"

#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "tExtGridView.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void RunPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Pixels of a cell of the painted grid that are mostly red / of a colour.
int CountPixels(const QImage &image, const QRect &cell, const std::function<bool(QColor)> &test)
{
    // QRect's bottom and right are the last pixels inside the cell, hence the <= in both loops.
    // Pixels outside the image are skipped.
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.rect().contains(x, y) && test(image.pixelColor(x, y)))
                ++count;
    return count;
}

// Limits are used instead of an exact colour because the smoothed edges of digits blend with the
// background. White has red 255 too, but fails on green and blue.
bool IsRed(QColor c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

} // namespace

TEST(TapeWindowColours, ANegativeTotalIsPaintedInTheNegativeNumbersColour)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    TTapeWindow window{QString()};
    window.show();
    window.View().setFocus();

    TTapeColorScheme scheme;
    TTapeColorElementParams negative;
    // The element is read first, so that only its colour and mode change and its other settings go
    // back as they were.
    scheme.GetElement(TapeColorElement::NegativeNumbers, negative);
    negative.TextColor = TColor::FromRGB(255, 0, 0);
    negative.TextMode = QLatin1Char('s');
    scheme.SetElement(negative);
    TTapeColorElementParams zero;
    scheme.GetElement(TapeColorElement::ZeroTotalLines, zero);
    zero.BackgroundColor = TColor::FromRGB(0, 200, 0);
    zero.BackgroundMode = QLatin1Char('s');
    scheme.SetElement(zero);
    window.Tape().SetColorScheme(scheme);

    // "5-8", Enter for the total and Enter again for a zero total.
    for (const char c : {'5', '-', '8'}) {
        QTest::keyClick(&window.View(), c);
        RunPosted();
    }
    // The first Enter writes the rule in row 3 and the total 5 - 8 = -3.00 in row 4; the second
    // puts the zero total line in row 5.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(&window.View(), Qt::Key_Return);
        RunPosted();
    }
    TCalculator &tape = window.Tape();
    // The cells checked below are picked by fixed row numbers, so the test stops here if the tape
    // has other rows.
    ASSERT_EQ(tape.Rows().GetLineCode(4), QStringLiteral("T"));
    ASSERT_EQ(tape.Rows().GetEntryText(4), QStringLiteral("-3.00"));
    ASSERT_EQ(tape.Rows().GetLineCode(5), QStringLiteral("Z"));
    RunPosted();

    const QImage image = window.View().viewport()->grab().toImage();
    const int entries = tape.Layout().EntriesColumn();
    const QRect total = window.Grid().CellRect(entries, 4);
    const QRect first = window.Grid().CellRect(entries, 1);
    const QRect minus = window.Grid().CellRect(entries, 2);
    EXPECT_GT(CountPixels(image, total, IsRed), 0) << "the negative total's digits are red";
    EXPECT_GT(CountPixels(image, minus, IsRed), 0) << "so are a negative entry's";
    EXPECT_EQ(CountPixels(image, first, IsRed), 0) << "a positive entry stays black";
    const QRect zeroCell = window.Grid().CellRect(tape.Layout().SymbolsColumn(), 5);
    // One pixel in from the corner shows the cell's background rather than its text. The same spot
    // in row 1, an ordinary entry, must not be green.
    EXPECT_EQ(image.pixelColor(zeroCell.left() + 1, zeroCell.top() + 1), QColor(0, 200, 0));
    EXPECT_NE(image.pixelColor(first.left() + 1, first.top() + 1), QColor(0, 200, 0));
}
