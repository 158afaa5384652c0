// The program's current printer: the platform's printer list, the printer
// selected from it, and the geometry of its paper in device pixels.
//
// Where no printer is installed the current printer is a virtual PDF
// printer at 1200 dots per inch on the locale's default paper (Letter in a
// US-measurement locale, A4 otherwise), so that page geometry, margins and
// the preview work on any machine. Tests put a printer of their own in
// place with TScopedPrinter.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class QPrinter;

enum class TPageOrientation : quint8 { Portrait, Landscape };

// The sheet and its printable area in device pixels, as read from a printer.
struct TPrinterMetrics {
    qint32 PhysicalWidth = 0;
    qint32 PhysicalHeight = 0;
    qint32 PrintableWidth = 0;
    qint32 PrintableHeight = 0;
    qint32 OffsetLeft = 0; // unprintable strip left of the printable area
    qint32 OffsetTop = 0;
    qint32 PixelsPerInchX = 0;
    qint32 PixelsPerInchY = 0;
};

class TPlatformPrinter {
public:
    virtual ~TPlatformPrinter() = default;

    // The names of the installed printers; empty when there is none.
    virtual QStringList PrinterNames() const = 0;
    // The selected entry of PrinterNames, -1 for the virtual printer.
    virtual int PrinterIndex() const = 0;
    // Selects an entry of PrinterNames; an index outside the list is ignored.
    virtual void SetPrinterIndex(int index) = 0;
    // The name of the platform's default printer; empty when none is set.
    virtual QString DefaultPrinterName() const = 0;

    virtual TPrinterMetrics Metrics() const = 0;
    virtual TPageOrientation Orientation() const = 0;
    virtual void SetOrientation(TPageOrientation orientation) = 0;

    // The paint device of the printer, in full-page mode; nullptr when
    // this printer cannot print.
    virtual QPrinter *PrintDevice() const { return nullptr; }
};

// The current printer over QtPrintSupport.
class TQtPlatformPrinter : public TPlatformPrinter {
public:
    // The installed printers, the first one selected; the virtual printer
    // when none is installed.
    TQtPlatformPrinter();
    // The virtual printer whatever is installed.
    static std::unique_ptr<TQtPlatformPrinter> Virtual();
    ~TQtPlatformPrinter() override;

    QStringList PrinterNames() const override { return m_names; }
    int PrinterIndex() const override { return m_index; }
    void SetPrinterIndex(int index) override;
    QString DefaultPrinterName() const override;

    TPrinterMetrics Metrics() const override;
    TPageOrientation Orientation() const override;
    void SetOrientation(TPageOrientation orientation) override;
    QPrinter *PrintDevice() const override { return m_printer.get(); }

    // The Qt printer behind it, for the print dialogs.
    QPrinter *QtPrinter() const { return m_printer.get(); }

private:
    struct TVirtualTag {};
    explicit TQtPlatformPrinter(TVirtualTag);
    void MakeVirtualPrinter();

    QStringList m_names;
    int m_index = -1;
    std::unique_ptr<QPrinter> m_printer;
};

namespace PlatformPrinter {

// The resolution of the virtual printer.
constexpr int VirtualPrinterResolution = 1200;

// The current printer; made on first use (a QGuiApplication must exist)
// and freed when the application object goes.
TPlatformPrinter &Current();

// Puts a printer in place of the current one for a scope (tests).
class TScopedPrinter {
public:
    explicit TScopedPrinter(TPlatformPrinter &printer);
    ~TScopedPrinter();
    TScopedPrinter(const TScopedPrinter &) = delete;
    TScopedPrinter &operator=(const TScopedPrinter &) = delete;

private:
    TPlatformPrinter *m_previous;
};

} // namespace PlatformPrinter
