// The main window's state kept beside its controls: one instance, as long
// as the window lives.
#pragma once

#include <QSize>
#include <QString>

struct TCalcWindowState {
    // 0 normal, 1 fraction leader, 2 time separator.
    int DecimalKeyMode = 0;

    // The hide options and stay-on-top, mirrored from the settings.
    bool HideBottomPanel = false;
    bool HideKeypad = false;
    bool HideLowerKeypadBtns = false;
    bool HideNonessentialMenus = false;
    bool HideToolbar = false;
    bool StayOnTop = false;

    // Recorded when the form is made; the hide options restore them.
    int DesignBottomPanelHeight = 0;
    int DesignKeypadWidth = 0;
    int DesignTopControlBarHeight = 0;

    // The folder the Open and Save dialogs start in.
    QString LastFolder;

    // Characters typed again later: by message 1159, and into a new
    // embedded series by message 1153.
    QString CharsToResend;
    QString NewEmbeddedSeriesChars;

    // At the start of a move or resize: the tape area's size and whether
    // the visible document's selected cell was visible.
    int SizeMoveTapeAreaWidth = 0;
    int SizeMoveTapeAreaHeight = 0;
    bool SizeMoveSelectedCellVisible = false;
    // The tape-area width the user gave the window; -1 while none.
    int UserTapeAreaWidth = -1;

    // The task-bar text; on this platform the window title shows instead.
    QString ApplicationTitle;

    bool WordInstalled = false;
    bool Word97Installed = false;

    // From the first step of the teardown on, nothing is posted.
    bool Destroying = false;
    // Until the first show.
    bool FirstShow = true;
};
