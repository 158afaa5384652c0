// Printer page and report properties: units, margins in device pixels,
// orientation and the printer's resolution.
#include "FakePrinter.h"
#include "LocaleInfo.h"
#include "tPrPgPrp.h"
#include "tRptProp.h"

#include <QPageSize>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A Letter sheet at 600 dots per inch with unprintable strips of 30, 40, 50
// and 60 pixels (left, top, right, bottom).
class ReportProperties : public testing::Test {
protected:
    // Must stay declared before Scoped: members are built in this order and destroyed in reverse,
    // so the fake exists before it becomes current and outlives that role. The sheet is 8.5 x 600
    // = 5100 by 11 x 600 = 6600 pixels.
    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11, 30, 40, 50, 60)};
    PlatformPrinter::TScopedPrinter Scoped{Printer};
};

// The pixel values are checked once on a new object, then the same page is read in each unit. The
// printable area is the sheet less both strips: 5100 - 30 - 50 = 5020 and 6600 - 40 - 60 = 6500.
TEST_F(ReportProperties, PageMetricsInEachUnit)
{
    struct TCase {
        TPrintUnits units;
        long double width, height, left, top, perPixel;
    };
    // Lengths are pixels times the unit's size of one pixel. The left strip of 30 pixels is 30 /
    // 600 = 0.05 inch, or 30 x 25.4 / 600 = 1.27 mm.
    const TCase cases[] = {
        {TPrintUnits::Inches, 8.5L, 11.0L, 0.05L, 40.0L / 600, 1.0L / 600},
        {TPrintUnits::Millimetres, 215.9L, 279.4L, 1.27L, 40 * 25.4L / 600, 25.4L / 600},
        {TPrintUnits::Pixels, 5100, 6600, 30, 40, 1},
    };
    TZor_PrinterPageProperties page;
    EXPECT_EQ(page.Units(), TPrintUnits::Pixels) << "a new object counts in pixels";
    EXPECT_EQ(page.PhysicalWidth(), 5100);
    EXPECT_EQ(page.PhysicalHeight(), 6600);
    EXPECT_EQ(page.PrintableWidth(), 5020);
    EXPECT_EQ(page.PrintableHeight(), 6500);
    EXPECT_EQ(page.OffsetLeft(), 30);
    EXPECT_EQ(page.OffsetTop(), 40);
    EXPECT_EQ(page.OffsetRight(), 50);
    EXPECT_EQ(page.OffsetBottom(), 60);
    EXPECT_EQ(page.PixelsPerInchX(), 600);
    EXPECT_EQ(page.PixelsPerInchY(), 600);
    for (const TCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.units));
        page.SetUnits(c.units);
        EXPECT_EQ(page.Units(), c.units);
        // Fractions such as 25.4 / 600 have no exact binary form, so the converted values are
        // compared within a small bound.
        constexpr long double tolerance = 1e-15L;
        EXPECT_NEAR(page.PageWidth(), c.width, tolerance);
        EXPECT_NEAR(page.PageHeight(), c.height, tolerance);
        EXPECT_NEAR(page.LeftOffset(), c.left, tolerance);
        EXPECT_NEAR(page.TopOffset(), c.top, tolerance);
        EXPECT_NEAR(page.UnitsPerPixelX(), c.perPixel, tolerance);
        EXPECT_NEAR(page.UnitsPerPixelY(), c.perPixel, tolerance);
    }
}

TEST_F(ReportProperties, ARefreshOnlyOnAChangeOfUnits)
{
    TZor_PrinterPageProperties page;
    // The page holds the metrics it read when it was built, so changing the fake has no effect on
    // it until it reads the printer again.
    Printer.PortraitSheet = TFakePrinter::Sheet(300, 8.5, 11);
    page.SetUnits(TPrintUnits::Pixels);
    EXPECT_EQ(page.PixelsPerInchX(), 600) << "the same units read nothing";
    // Going from pixels to inches is a real change and reads the printer: 8.5 x 300 = 2550 pixels
    // wide.
    page.SetUnits(TPrintUnits::Inches);
    EXPECT_EQ(page.PixelsPerInchX(), 300);
    EXPECT_EQ(page.PhysicalWidth(), 2550);
}

// A new report reads the current printer when it is built, which is why its four margins already
// equal the fixture's strips of 30, 40, 50 and 60 pixels.
TEST_F(ReportProperties, NewReport)
{
    TZor_ReportProperties report;
    EXPECT_EQ(report.Orientation(), QStringLiteral("Portrait"));
    EXPECT_EQ(report.Font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(report.Font().pointSize(), 10);
    EXPECT_FALSE(report.Font().bold());
    EXPECT_FALSE(report.Font().italic());
    EXPECT_FALSE(report.Font().underline());
    EXPECT_EQ(report.FontColor(), clBlack);
    EXPECT_EQ(report.PrintRange, TPrintRange::AllPages);
    EXPECT_EQ(report.FromPage, 1);
    EXPECT_EQ(report.ToPage, 1);
    EXPECT_EQ(report.Units(), TPrintUnits::Pixels);
    EXPECT_EQ(report.LeftMarginPixels(), 30) << "margins start at the unprintable strips";
    EXPECT_EQ(report.TopMarginPixels(), 40);
    EXPECT_EQ(report.RightMarginPixels(), 50);
    EXPECT_EQ(report.BottomMarginPixels(), 60);
    report.SetUnits(TPrintUnits::Inches);
    report.SetLeftMargin(1.0L);
    EXPECT_EQ(report.LeftMarginPixels(), 600);
    EXPECT_EQ(report.LeftMargin(), 1.0L);
}

// Setting a margin in the units and reading it back, on each side.
TEST_F(ReportProperties, MarginConversions)
{
    struct TCase {
        const char *name;
        TPrintUnits units;
        long double value;
        // Each value here is above 60 pixels, the widest strip of the fixture. A new case must
        // keep to that, or the strip would replace the expected number on some sides.
        qint32 pixels;     // stored, before the strip is enforced
        long double reads; // in the units
    };
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // Values become whole pixels, with halves going to the even neighbour: 0.123 inch is 73.8
    // pixels and is stored as 74, while 10 mm is 236.22 and is stored as 236. The getter converts
    // the stored pixels back, so it returns 74 / 600 and not 0.123. A value beyond the qint32
    // range stops at its maximum.
    const TCase cases[] = {
        {"1 inch", TPrintUnits::Inches, 1.0L, 600, 1.0L},
        {"0.75 inch", TPrintUnits::Inches, 0.75L, 450, 0.75L},
        {"a third of an inch", TPrintUnits::Inches, 1.0L / 3, 200, 1.0L / 3},
        {"half a pixel down to even", TPrintUnits::Inches, 200.5L / 600, 200, 200.0L / 600},
        {"half a pixel up to even", TPrintUnits::Inches, 201.5L / 600, 202, 202.0L / 600},
        {"nearest pixel", TPrintUnits::Inches, 0.123L, 74, 74.0L / 600},
        {"25.4 mm", TPrintUnits::Millimetres, 25.4L, 600, 25.4L},
        {"19.05 mm", TPrintUnits::Millimetres, 19.05L, 450, 19.05L},
        {"10 mm", TPrintUnits::Millimetres, 10.0L, 236, 236 * 25.4L / 600},
        {"pixels", TPrintUnits::Pixels, 321.0L, 321, 321.0L},
        {"pixels, half to even", TPrintUnits::Pixels, 322.5L, 322, 322.0L},
        {"pixels, half to even up", TPrintUnits::Pixels, 323.5L, 324, 324.0L},
        {"far too large", TPrintUnits::Inches, 1e30L, std::numeric_limits<qint32>::max(),
         std::numeric_limits<qint32>::max() / 600.0L},
    };
    using TGet = long double (TZor_ReportProperties::*)() const;
    using TSet = void (TZor_ReportProperties::*)(long double);
    using TPixels = qint32 (TZor_ReportProperties::*)() const;
    // Member pointers let one table of cases run over all four sides, so a setter wired to the
    // wrong side or the wrong resolution shows up under that side's name.
    struct TSide {
        const char *name;
        TSet set;
        TGet get;
        TPixels pixels;
    };
    const TSide sides[] = {
        {"left", &TZor_ReportProperties::SetLeftMargin, &TZor_ReportProperties::LeftMargin,
         &TZor_ReportProperties::LeftMarginPixels},
        {"right", &TZor_ReportProperties::SetRightMargin, &TZor_ReportProperties::RightMargin,
         &TZor_ReportProperties::RightMarginPixels},
        {"top", &TZor_ReportProperties::SetTopMargin, &TZor_ReportProperties::TopMargin,
         &TZor_ReportProperties::TopMarginPixels},
        {"bottom", &TZor_ReportProperties::SetBottomMargin, &TZor_ReportProperties::BottomMargin,
         &TZor_ReportProperties::BottomMarginPixels},
    };
    // One report serves all passes, so units and margins remain from the pass before. Each pass
    // must set its units before the margin, because the setter reads the value in the current
    // units.
    TZor_ReportProperties report;
    for (const TSide &side : sides) {
        for (const TCase &c : cases) {
            SCOPED_TRACE(testing::Message() << side.name << ": " << c.name);
            report.SetUnits(c.units);
            (report.*side.set)(c.value);
            EXPECT_EQ((report.*side.pixels)(), c.pixels);
            // The bound grows with the expected value, since the results run from a fraction of an
            // inch to about 3.6 million inches in the far too large case.
            EXPECT_NEAR((report.*side.get)(), c.reads, std::fabs(c.reads) * 1e-18L);
        }
        // Below the strip, negative or not a number: the strip.
        for (long double small : {0.0L, -2.0L, 0.01L, nan}) {
            SCOPED_TRACE(testing::Message() << side.name << " " << static_cast<double>(small));
            report.SetUnits(TPrintUnits::Inches);
            (report.*side.set)(small);
            // An untouched report has its margins at the strips, so it supplies the expected value
            // for whichever side is being tested. Even 0.01 inch, 6 pixels, lies below the
            // narrowest strip of 30.
            TZor_ReportProperties fresh;
            EXPECT_EQ((report.*side.pixels)(), (fresh.*side.pixels)());
            fresh.SetUnits(TPrintUnits::Inches);
            EXPECT_EQ((report.*side.get)(), (fresh.*side.get)()) << "reads the strip, not the value given";
        }
    }
}

// Every value set reads back to within the half pixel it is stored in.
TEST_F(ReportProperties, RoundTripsKeepTheStoredPrecision)
{
    // Sweeps 400 values per unit through the left and top margins, checking that storing loses at
    // most half a pixel and that a value read back can be set again without drifting.
    TZor_ReportProperties report;
    for (TPrintUnits units : {TPrintUnits::Inches, TPrintUnits::Millimetres, TPrintUnits::Pixels}) {
        report.SetUnits(units);
        // The horizontal pixel size is used for the top margin too, which holds because the
        // fixture's sheet has the same resolution both ways.
        const long double pixel = report.UnitsPerPixelX();
        for (int step = 0; step < 400; ++step) {
            // Inches run from 0.1 to about 5.57. The other units take steps 25 times as large and
            // reach about 136.8, so the pixel pass begins below the strips and ends well above
            // them.
            const long double value = 0.1L + step * 0.0137L * (units == TPrintUnits::Inches ? 1 : 25);
            report.SetLeftMargin(value);
            report.SetTopMargin(value);
            SCOPED_TRACE(testing::Message() << static_cast<int>(units) << " " << static_cast<double>(value));
            // A margin lying on the strip may have been raised to it, and then the half-pixel
            // bound does not hold: 10 pixels reads back as 30. Only margins beyond the strip are
            // compared.
            if (report.LeftMarginPixels() > report.OffsetLeft()) {
                // The factor just above 1 leaves room for rounding error when a value falls almost
                // exactly between two pixels.
                EXPECT_LE(std::fabs(report.LeftMargin() - value), pixel / 2 * (1 + 1e-15L));
            }
            if (report.TopMarginPixels() > report.OffsetTop()) {
                EXPECT_LE(std::fabs(report.TopMargin() - value), pixel / 2 * (1 + 1e-15L));
            }
            // What was read sets the same pixels again.
            const qint32 stored = report.LeftMarginPixels();
            // The getter's result must round to the very pixel it came from, or a dialog that
            // reads and writes margins unchanged would shift them.
            report.SetLeftMargin(report.LeftMargin());
            EXPECT_EQ(report.LeftMarginPixels(), stored);
        }
    }
}

// The stored pixels are the lasting value and units only affect how they are read: 600 pixels read
// as 1 inch, 25.4 mm or 600. Switching back to inches gives exactly 1.0 again because nothing was
// converted in between.
TEST_F(ReportProperties, UnitsChangeNoMargin)
{
    TZor_ReportProperties report;
    report.SetUnits(TPrintUnits::Inches);
    report.SetLeftMargin(1.0L);
    report.SetTopMargin(0.75L);
    report.SetUnits(TPrintUnits::Millimetres);
    EXPECT_EQ(report.LeftMarginPixels(), 600);
    EXPECT_EQ(report.TopMarginPixels(), 450);
    EXPECT_NEAR(report.LeftMargin(), 25.4L, 1e-16L);
    EXPECT_NEAR(report.TopMargin(), 19.05L, 1e-16L);
    report.SetUnits(TPrintUnits::Pixels);
    EXPECT_EQ(report.LeftMargin(), 600.0L);
    report.SetUnits(TPrintUnits::Inches);
    EXPECT_EQ(report.LeftMargin(), 1.0L);
    EXPECT_EQ(report.TopMargin(), 0.75L);
}

TEST_F(ReportProperties, OrientationTakesOnlyTheTwoWords)
{
    TZor_ReportProperties report;
    report.SetUnits(TPrintUnits::Inches);
    // The match is exact in letter case and blanks. "Portrait" is a valid word, but it is already
    // the orientation, so it too must not reach the printer.
    for (const char *ignored : {"landscape", "", "LANDSCAPE", "Portrait", " Landscape"}) {
        report.SetOrientation(QString::fromLatin1(ignored));
        EXPECT_EQ(report.Orientation(), QStringLiteral("Portrait")) << ignored;
    }
    EXPECT_EQ(Printer.OrientationCalls, 0);
    // The second call finds the orientation already set and sends nothing, which keeps the count
    // at 1.
    report.SetOrientation(QStringLiteral("Landscape"));
    report.SetOrientation(QStringLiteral("Landscape"));
    EXPECT_EQ(report.Orientation(), QStringLiteral("Landscape"));
    EXPECT_EQ(Printer.OrientationCalls, 1) << "the printer is turned once";
    EXPECT_EQ(Printer.Turned, TPageOrientation::Landscape);
    EXPECT_NEAR(report.PageWidth(), 8.5L, 1e-15L) << "the printer is not read again";

    // SetOrientation turns the printer but leaves the report's cached page as it was;
    // ApplyOrientation reads the turned sheet. Width and height then swap, and the left margin of
    // 30 pixels is raised to the new left strip of 60.
    report.ApplyOrientation();
    EXPECT_NEAR(report.PageWidth(), 11.0L, 1e-15L);
    EXPECT_NEAR(report.PageHeight(), 8.5L, 1e-15L);
    EXPECT_EQ(report.OffsetLeft(), 60) << "the bottom strip comes to the left";
    EXPECT_EQ(report.LeftMarginPixels(), 60) << "margins are raised to the new strips";

    // Another report turns the shared printer back; applying turns it again.
    Printer.SetOrientation(TPageOrientation::Portrait);
    // Applying sends the report's own orientation to the printer, whatever was set there
    // meanwhile. Reports sharing a printer rely on this before they use it.
    report.ApplyOrientation();
    EXPECT_EQ(Printer.Turned, TPageOrientation::Landscape);
    report.SetOrientation(QStringLiteral("Portrait"));
    EXPECT_EQ(Printer.Turned, TPageOrientation::Portrait);
}

// Margins are stored in pixels, so a new resolution has to rescale them to keep their length on
// paper: 600 pixels at 600 dots per inch become 1200 at 1200 and 300 at 300.
TEST_F(ReportProperties, AnotherResolutionKeepsTheMarginsOnPaper)
{
    TZor_ReportProperties report;
    report.SetUnits(TPrintUnits::Inches);
    report.SetLeftMargin(1.0L);
    report.SetRightMargin(0.75L);
    report.SetTopMargin(0.5L);
    // The odd count is chosen to land on a half later: 345 pixels become 690 at 1200 dots per
    // inch, then 172.5 at 300, which is stored as 172.
    report.SetBottomMargin(45.0L / 600 + 0.5L); // 345 pixels: 172.5 at 300
    Printer.PortraitSheet = TFakePrinter::Sheet(1200, 8.5, 11);
    report.Refresh();
    EXPECT_EQ(report.LeftMarginPixels(), 1200);
    EXPECT_EQ(report.RightMarginPixels(), 900);
    EXPECT_EQ(report.TopMarginPixels(), 600);
    EXPECT_EQ(report.LeftMargin(), 1.0L);
    EXPECT_EQ(report.RightMargin(), 0.75L);
    // The strips of 20 pixels lie below each rescaled margin, so this step shows the rescaling
    // alone, without any raising.
    Printer.PortraitSheet = TFakePrinter::Sheet(300, 8.5, 11, 20, 20, 20, 20);
    report.Refresh();
    EXPECT_EQ(report.LeftMarginPixels(), 300);
    EXPECT_EQ(report.TopMarginPixels(), 150);
    EXPECT_EQ(report.BottomMarginPixels(), 172) << "rescaled halves go to even";
    EXPECT_EQ(report.LeftMargin(), 1.0L);
    // A strip wider than a rescaled margin raises it.
    Printer.PortraitSheet = TFakePrinter::Sheet(300, 8.5, 11, 20, 200, 20, 20);
    // The resolution is unchanged, so the top margin would stay at 150 pixels, but the new top
    // strip of 200 lifts it.
    report.Refresh();
    EXPECT_EQ(report.TopMarginPixels(), 200);
}

TEST_F(ReportProperties, APrinterWithoutResolutionChangesNothing)
{
    TZor_ReportProperties report;
    report.SetUnits(TPrintUnits::Inches);
    report.SetLeftMargin(0.75L);
    // Metrics without a resolution cannot be used to convert anything. Neither Refresh nor the
    // change of units may take them over, so the report keeps its earlier sheet and margins.
    Printer.PortraitSheet = TPrinterMetrics{};
    report.Refresh();
    report.SetUnits(TPrintUnits::Millimetres);
    EXPECT_EQ(report.PixelsPerInchX(), 600);
    EXPECT_EQ(report.PhysicalWidth(), 5100);
    EXPECT_EQ(report.LeftMarginPixels(), 450);
    // The units still change although the reading was refused: 450 pixels x 25.4 / 600 = 19.05 mm.
    EXPECT_NEAR(report.LeftMargin(), 19.05L, 1e-16L);
}

// Without any printer installed the margins keep their exact values on the
// virtual printer.
TEST(ReportPropertiesWithoutPrinter, MarginsKeepTheirValues)
{
    for (const TLocaleSnapshot &locale : {TLocaleSnapshot::Standard(), TLocaleSnapshot::CommaDecimal()}) {
        LocaleInfo::TScopedLocale scopedLocale(locale);
        // The virtual printer is created under the scoped locale and declared before the scope
        // object, so it stays alive for as long as it is current.
        const auto printer = TQtPlatformPrinter::Virtual();
        PlatformPrinter::TScopedPrinter scoped(*printer);
        TZor_ReportProperties report;
        report.SetUnits(TPrintUnits::Inches);
        report.SetLeftMargin(0.75L);
        report.SetRightMargin(1.0L);
        report.SetTopMargin(0.5L);
        report.SetBottomMargin(1.25L);
        // These margins are whole pixels at 1200 dots per inch, for example 0.75 x 1200 = 900 and
        // 1.25 x 1200 = 1500, so exact equality can be asked for.
        EXPECT_EQ(report.LeftMargin(), 0.75L);
        EXPECT_EQ(report.RightMargin(), 1.0L);
        EXPECT_EQ(report.TopMargin(), 0.5L);
        EXPECT_EQ(report.BottomMargin(), 1.25L);
        EXPECT_EQ(report.LeftMarginPixels(), 900);
        report.SetUnits(TPrintUnits::Millimetres);
        report.SetTopMargin(20.0L);
        // 20 mm is 944.88 pixels, stored as 945, and reads back as 20.0025 mm. The bound is half a
        // pixel, about 0.0106 mm.
        EXPECT_NEAR(report.TopMargin(), 20.0L, 25.4L / 1200 / 2);
        EXPECT_NEAR(report.LeftMargin(), 19.05L, 1e-16L);
        report.SetOrientation(QStringLiteral("Landscape"));
        // Without this call the report would still hold the portrait sheet, and the width would
        // not exceed the height.
        report.ApplyOrientation();
        EXPECT_GT(report.PageWidth(), report.PageHeight());
        report.SetUnits(TPrintUnits::Inches);
        // The virtual printer has no unprintable strips, so turning it raises nothing and the left
        // margin keeps its 900 pixels.
        EXPECT_EQ(report.LeftMargin(), 0.75L) << "turning the sheet moves no margin";
    }
}

TEST(ReportPropertiesWithoutPrinter, TheProgramsPrinterKeepsAThreeQuarterInchMargin)
{
    TZor_ReportProperties report; // on the current printer: the virtual one in CI
    report.SetUnits(TPrintUnits::Inches);
    report.SetLeftMargin(0.75L);
    // Exact equality needs 0.75 inch to be a whole number of pixels, which is so at any resolution
    // divisible by 4: 900 pixels at 1200, 450 at 600.
    EXPECT_EQ(report.LeftMargin(), 0.75L);
    EXPECT_GT(report.PageWidth(), 0.75L);
}

// Halves go to the even neighbour on both sides of zero, so 2.5 gives 2 and -2.5 gives -2, while
// 2.5001 is past the half and gives 3. Values outside the qint32 range, infinity included, stop at
// its ends, and not-a-number becomes 0.
TEST(PrinterPageProperties, RoundPixels)
{
    struct TCase {
        long double value;
        qint32 expected;
    };
    // The lowest qint32 is written as -2147483647 - 1 because 2147483648 does not fit an int, so
    // its negation would not be an int literal.
    const TCase cases[] = {
        {0.5L, 0},      {1.5L, 2},        {2.5L, 2},         {-0.5L, 0},        {-1.5L, -2},
        {-2.5L, -2},    {2.4999L, 2},     {2.5001L, 3},      {-7.2L, -7},       {1e12L, 2147483647},
        {-1e12L, -2147483647 - 1},        {std::numeric_limits<long double>::quiet_NaN(), 0},
        {std::numeric_limits<long double>::infinity(), 2147483647},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TZor_PrinterPageProperties::RoundPixels(c.value), c.expected) << static_cast<double>(c.value);
}

} // namespace
