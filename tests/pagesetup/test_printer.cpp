// The current printer over QtPrintSupport, its virtual stand-in, and the
// default-printer lookup.
#include "FakePrinter.h"
#include "LocaleInfo.h"
#include "PlatformPrinter.h"
#include "tvDfltPrtr.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

// The table compares against Qt's own page sizes, while the last lines fix Letter in plain
// numbers: 8.5 x 1200 = 10200 and 11 x 1200 = 13200. A wrong paper choice or a wrong resolution
// therefore fails in one place or the other.
TEST(VirtualPrinter, LocaleDefaultPaperAt1200DotsPerInch)
{
    struct TCase {
        const char *name;
        TLocaleSnapshot locale;
        QPageSize::PageSizeId paper;
    };
    const TCase cases[] = {
        {"US measurement", TLocaleSnapshot::Standard(), QPageSize::Letter},
        {"metric", TLocaleSnapshot::CommaDecimal(), QPageSize::A4},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The locale has to be set before Virtual() is called, because the paper is expected to
        // follow from it.
        LocaleInfo::TScopedLocale locale(c.locale);
        const auto printer = TQtPlatformPrinter::Virtual();
        const TPrinterMetrics m = printer->Metrics();
        const QSize sheet = QPageSize(c.paper).sizePixels(1200);
        EXPECT_EQ(m.PixelsPerInchX, 1200);
        EXPECT_EQ(m.PixelsPerInchY, 1200);
        EXPECT_EQ(m.PhysicalWidth, sheet.width());
        EXPECT_EQ(m.PhysicalHeight, sheet.height());
        EXPECT_EQ(m.PrintableWidth, m.PhysicalWidth) << "a PDF has no unprintable strip";
        EXPECT_EQ(m.PrintableHeight, m.PhysicalHeight);
        EXPECT_EQ(m.OffsetLeft, 0);
        EXPECT_EQ(m.OffsetTop, 0);
        EXPECT_EQ(printer->PrinterIndex(), -1);
        EXPECT_TRUE(printer->PrinterNames().isEmpty());
    }
    LocaleInfo::TScopedLocale us(TLocaleSnapshot::Standard());
    const TPrinterMetrics letter = TQtPlatformPrinter::Virtual()->Metrics();
    EXPECT_EQ(letter.PhysicalWidth, 10200) << "8.5 inches";
    EXPECT_EQ(letter.PhysicalHeight, 13200) << "11 inches";
}

// Metrics() is asked again after each turn, since the swap of 10200 and 13200 shows only in a
// fresh reading.
TEST(VirtualPrinter, OrientationTurnsTheSheet)
{
    LocaleInfo::TScopedLocale us(TLocaleSnapshot::Standard());
    const auto printer = TQtPlatformPrinter::Virtual();
    EXPECT_EQ(printer->Orientation(), TPageOrientation::Portrait);
    printer->SetOrientation(TPageOrientation::Landscape);
    EXPECT_EQ(printer->Orientation(), TPageOrientation::Landscape);
    EXPECT_EQ(printer->Metrics().PhysicalWidth, 13200);
    EXPECT_EQ(printer->Metrics().PhysicalHeight, 10200);
    printer->SetOrientation(TPageOrientation::Portrait);
    EXPECT_EQ(printer->Metrics().PhysicalWidth, 10200);
    // The virtual printer lists no names, so even index 0 is out of range and the index stays -1.
    printer->SetPrinterIndex(0);
    EXPECT_EQ(printer->PrinterIndex(), -1) << "no list entry to select";
}

// CI has no printer: the program's printer is then the virtual one.
TEST(VirtualPrinter, IsTheCurrentPrinterWithoutInstalledPrinters)
{
    // With a printer installed, Current() need not be the virtual one, so the expectations below
    // would not apply.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    const TPrinterMetrics m = PlatformPrinter::Current().Metrics();
    EXPECT_EQ(m.PixelsPerInchX, PlatformPrinter::VirtualPrinterResolution);
    EXPECT_GT(m.PhysicalWidth, 0);
    EXPECT_GT(m.PhysicalHeight, m.PhysicalWidth);
    EXPECT_EQ(PlatformPrinter::Current().PrinterIndex(), -1);
    EXPECT_EQ(tvDfltPrtr::DefaultPrinterIndex(), -1);
}

TEST(VirtualPrinter, ScopedPrinterTakesThePlaceOfTheCurrentOne)
{
    // Printers are compared by address, so the test proves which object is current and not merely
    // that two look alike.
    TPlatformPrinter &before = PlatformPrinter::Current();
    TFakePrinter fake;
    {
        PlatformPrinter::TScopedPrinter scoped(fake);
        EXPECT_EQ(&PlatformPrinter::Current(), &fake);
        // The fake is declared outside the block of its scope object, so it is still alive when
        // that scope ends and the outer fake becomes current again.
        TFakePrinter inner;
        {
            PlatformPrinter::TScopedPrinter nested(inner);
            EXPECT_EQ(&PlatformPrinter::Current(), &inner);
        }
        EXPECT_EQ(&PlatformPrinter::Current(), &fake);
    }
    EXPECT_EQ(&PlatformPrinter::Current(), &before);
}

// FirstListItem returns the text before the first comma and moves the caller's cursor past that
// comma. Blanks are dropped in front of an item but kept behind it, so "  Office Jet , driver"
// gives "Office Jet " and then "driver".
TEST(DefaultPrinter, FirstListItemCutsOneItemAtATime)
{
    struct TCase {
        const char *text;
        QStringList items;
    };
    const TCase cases[] = {
        {"Laser,winspool,Ne00:", {"Laser", "winspool", "Ne00:"}},
        {"  Office Jet , driver", {"Office Jet ", "driver"}},
        {"alone", {"alone"}},
        {",second", {"", "second"}},
        {"a,,b", {"a", "", "b"}},
        {"", {""}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        // The cursor is only a view into text, which must therefore outlive it.
        QStringView cursor(text);
        QStringList items;
        // The body runs before the test, so an empty text still yields one empty item.
        do {
            items.append(tvDfltPrtr::FirstListItem(cursor));
        } while (!cursor.isEmpty());
        EXPECT_EQ(items, c.items);
    }
    // The loop above would stop after "name" because the cursor is then empty, so the empty item
    // behind a trailing comma is checked by hand.
    const QString trailing = QStringLiteral("name,");
    QStringView cursor(trailing);
    EXPECT_EQ(tvDfltPrtr::FirstListItem(cursor), QStringLiteral("name"));
    EXPECT_TRUE(cursor.isEmpty()) << "the cursor moves past the comma";
    EXPECT_EQ(tvDfltPrtr::FirstListItem(cursor), QString());
}

// The printer's default name is looked up first, ignoring letter case; the device entry counts
// only when that name is empty. With "PDF Writer" as default and "Photo,drv,port" as entry the
// answer is 0, not 2.
TEST(DefaultPrinter, IndexOfTheDefaultNameInTheList)
{
    struct TCase {
        const char *name;
        QStringList printers;
        QString defaultName;
        // A comma-separated entry whose first item is the printer name. At most 79 characters of
        // it count: 80 x's are cut to 79 and so match the listed name at index 1.
        QString deviceEntry;
        // Zero-based position in printers, or -1 when nothing matches.
        int expected;
    };
    const QStringList three = {"PDF Writer", "Office Laser", "Photo"};
    const TCase cases[] = {
        {"the platform's default", three, "Photo", "", 2},
        {"letter case ignored", three, "office LASER", "", 1},
        {"default not listed", three, "Plotter", "", -1},
        {"no default, none listed", three, "", "", -1},
        {"device entry when no default", three, "", "OFFICE laser,winspool,Ne01:", 1},
        {"device entry with leading blanks", three, "", "  Photo,drv,port", 2},
        {"platform default before the entry", three, "PDF Writer", "Photo,drv,port", 0},
        {"device entry read to 79 characters", {"PDF Writer", QString(79, u'x')}, "", QString(80, u'x') + ",d,p", 1},
        {"empty printer list", {}, "Photo", "", -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TFakePrinter printer;
        printer.Names = c.printers;
        printer.DefaultName = c.defaultName;
        EXPECT_EQ(tvDfltPrtr::DefaultPrinterIndex(printer, c.deviceEntry), c.expected);
    }
    // The overload without arguments works on PlatformPrinter::Current(), so the fake must be made
    // current first. "photo" finds "Photo" at index 2.
    TFakePrinter printer;
    printer.Names = three;
    printer.DefaultName = "photo";
    PlatformPrinter::TScopedPrinter scoped(printer);
    EXPECT_EQ(tvDfltPrtr::DefaultPrinterIndex(), 2) << "the current printer's list";
}

} // namespace
