// The main window's size and place around its documents: the tape area,
// the width fit, the hide options, stay on top, the settings applied at the
// first show, the hint window's input hook, the page set-up before
// printing, and the window's geometry at start and at closing.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;
class TfrmCalc;
class TPlatformPrinter;

class TCalcGeometry : public QObject {
    Q_OBJECT
public:
    // What a hidden panel keeps: a bottom panel or tool bar 1 pixel high, a
    // keypad 7 pixels wide.
    static constexpr int HiddenPanelHeight = 1;
    static constexpr int HiddenKeypadWidth = 7;
    // A burst of resize events is over when none came for this long.
    static constexpr int ResizeBurstEndMs = 250;
    // The least height of a title bar that must lie on a screen.
    static constexpr int MinTitleBarHeight = 20;
    // The hint window's hide pause.
    static constexpr int HintHidePauseMs = 3500;

    // Runs the page set-up dialog on the printer, owned by the window; true
    // on OK, when the printer holds what was chosen.
    using TPageSetupDialog = std::function<bool(QWidget &owner, TPlatformPrinter &printer)>;

    explicit TCalcGeometry(TfrmCalc &window);
    ~TCalcGeometry() override;

    // A printer is there when one is installed or the sheet of the virtual
    // one is known.
    static bool HasPrinter(const TPlatformPrinter &printer);

    // The tape area: the client area less the panels around the documents.
    int GetTapeAreaHeight() const;
    int GetTapeAreaWidth() const;
    // Nothing while the window is maximized or minimized.
    void SetTapeAreaHeight(int height);
    void FitWidthToDocuments();
    // The bottom panel or the tool bar as their hide flag says; the tape
    // area keeps its height and its first visible row, the window grows or
    // shrinks.
    void LayoutBottomPanel();
    void LayoutToolbar();

    // The hide switches; each checks its menu item and stores its flag.
    void SetHideKeypad(bool hide);
    void SetHideLowerKeypadButtons(bool hide);
    void SetHideBottomPanel(bool hide);
    void SetHideToolbar(bool hide);
    void SetHideNonessentialMenus(bool hide);
    // The window is hidden and shown again when the state changes; the same
    // state again only checks the menu item.
    void SetStayOnTop(bool on);

    // "FileMgr_IsGridIPEBugHeight"; false when not handled.
    bool IsGridIPEBugHeight() const;
    // When it answers true, the window is made 1 pixel lower.
    void CheckGridIPEBugHeight();

    // The first show: settings loaded, options and hooks in place.
    void ApplyStartupSettings();
    // The folder of the help pages; empty before the first show.
    const QString &HelpLocation() const { return m_helpLocation; }
    // The application's input hook: key and mouse input closes the hint
    // window; the event is never consumed.
    bool AppOnMessage(QObject *watched, QEvent *event);
    // The page set-up before printing; false without a printer or on Cancel.
    bool ExecutePrinterSetup();
    void SetPageSetupDialog(TPageSetupDialog dialog) { m_pageSetupDialog = std::move(dialog); }

    // The window's geometry: restored at the first show, stored at closing
    // (the normal geometry, also of a maximized window). The place is the
    // client area's top-left corner, at both ends.
    void RestoreWindowGeometry();
    void StoreWindowGeometry();

    // The main window's resize events. The first one the user makes starts
    // a burst, which ends when no other follows soon; the window's own
    // size changes do not count.
    void WindowResized(const QSize &oldSize, const QSize &newSize);
    bool ResizeBurstUnderWay() const { return m_resizeBurst.isActive(); }
    // The start and end of a user's resize: the window's size before it.
    void EnterSizeMove(const QSize &sizeBefore);
    void ExitSizeMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Size changes the window makes itself; they are never the user's.
    class TOwnChange {
    public:
        explicit TOwnChange(TCalcGeometry &owner) : m_owner(owner) { ++m_owner.m_ownChanges; }
        ~TOwnChange() { --m_owner.m_ownChanges; }
        TOwnChange(const TOwnChange &) = delete;
        TOwnChange &operator=(const TOwnChange &) = delete;

    private:
        TCalcGeometry &m_owner;
    };

    int ClientHeight() const;
    int ClientWidth() const;
    // Height and width of the window outside its client area.
    int NonClientHeight() const;
    int NonClientWidth() const;
    int PanelsAroundTapeAreaHeight() const;
    int PanelsBesideTapeAreaWidth() const;
    int TapeAreaHeightFor(const QSize &windowSize) const;
    int TapeAreaWidthFor(const QSize &windowSize) const;
    QRect WorkArea() const;
    bool MaximizedOrMinimized() const;
    void SetClientHeight(int height);
    void SetClientWidth(int width);
    void SetFrameHeight(int height);
    void MakeOnePixelLower();
    void ActivateLayouts();
    void LayoutPanel(const std::function<void()> &shape);
    void CentreInWorkArea(const QRect &area);

    TfrmCalc &m_window;
    int m_ownChanges = 0;
    // The size of the window while maximized or minimized.
    QSize m_stateSize;
    QTimer m_resizeBurst;
    QSize m_sizeBeforeBurst;
    bool m_hooked = false;
    QString m_helpLocation;
    TPageSetupDialog m_pageSetupDialog;
};
