// The main window's size and place around its documents: the tape area,
// the width fit, the hide options, stay on top, the settings applied at the
// first show and the window's geometry at start and at closing.
#pragma once

#include <QObject>
#include <QSize>

class TfrmCalc;

class TCalcGeometry : public QObject {
    Q_OBJECT
public:
    explicit TCalcGeometry(TfrmCalc &window);
    ~TCalcGeometry() override;

    int GetTapeAreaHeight() const;
    int GetTapeAreaWidth() const;
    void SetTapeAreaHeight(int height);
    void FitWidthToDocuments();
    void LayoutBottomPanel();
    void LayoutToolbar();

    // The hide switches; each stores its flag.
    void SetHideKeypad(bool hide);
    void SetHideLowerKeypadButtons(bool hide);
    void SetHideBottomPanel(bool hide);
    void SetHideToolbar(bool hide);
    void SetHideNonessentialMenus(bool hide);
    void SetStayOnTop(bool on);

    // "FileMgr_IsGridIPEBugHeight"; false when not handled.
    bool IsGridIPEBugHeight() const;
    // When it answers true, the window is made 1 pixel lower.
    void CheckGridIPEBugHeight();

    // The first show: settings loaded, options and hooks in place.
    void ApplyStartupSettings();
    // The application's event filter: input closes the hint window; the
    // event is never consumed.
    bool AppOnMessage(QObject *watched, QEvent *event);
    // The page set-up before printing; false without a printer or on Cancel.
    bool ExecutePrinterSetup();

    // The window's geometry: restored at the first show, stored at closing.
    void RestoreWindowGeometry();
    void StoreWindowGeometry();

    // The main window's resize events; the window's own size changes do
    // not count as the user's.
    void WindowResized(const QSize &oldSize, const QSize &newSize);
    void EnterSizeMove();
    void ExitSizeMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmCalc &m_window;
};
