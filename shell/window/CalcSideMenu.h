// The Side menu and the "C S" tool button: each item sends its word to the
// current document's side tape; Copy Series To Side only while the copy
// lock is off; the lock toggles; enabling the side tape holds the window's
// painting until it is done.
#pragma once

#include <QObject>
#include <QString>

class TfrmCalc;

class TCalcSideMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcSideMenu(TfrmCalc &window);
    ~TCalcSideMenu() override;

    // "FileMgr_PerformSideTapeFunction" with the word, when it is handled.
    void PerformSideTapeFunction(const QString &word);
    // Copy Series To Side: only when this document has the side tape and
    // the copy lock is off.
    void CopySeriesToSide();
    void CopyToSide();
    // Locks, shows the lock, then copies the current series once.
    void CopyToSideLock();
    void CopyToSideUnlock();
    // Only when this document has the side tape.
    void ToggleCopyToSideLock();

    // "FileMgr_EnableSideTape", the Options mark, then the window
    // refreshed; the window paints nothing meanwhile.
    void EnableSideTape(bool enable);
    bool IsSideTapeEnabled() const;

private:
    void Connect();

    TfrmCalc &m_window;
};
