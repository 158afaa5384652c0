// The Memory menu and the seven memory keys of the keypad: each sends its
// action word to the current document's memory tape; the two total locks
// toggle and show their keys held down; enabling the memory tape holds the
// window's painting until it is done. The menu's items are enabled when it
// opens, from the document's memory record.
#pragma once

#include <QObject>
#include <QString>

class TMedFileMgr_MemoryState;
class TfrmCalc;

class TCalcMemoryMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcMemoryMenu(TfrmCalc &window);
    ~TCalcMemoryMenu() override;

    // "FileMgr_PerformMemoryFunction" with the word, when it is handled.
    void PerformMemoryFunction(const QString &word);
    void MemPlusTotal();
    void MemMinusTotal();
    // Locks, shows the lock, then adds the total once.
    void MemPlusTotalLock();
    void MemMinusTotalLock();
    void MemPlusTotalUnlock();
    void MemMinusTotalUnlock();
    // Only when this document has the memory tape: the lock off when on,
    // on when off.
    void ToggleMemPlusTotalLock();
    void ToggleMemMinusTotalLock();

    // "FileMgr_EnableMemory", the Options mark, then the window refreshed;
    // the window paints nothing meanwhile.
    void EnableMemory(bool enable);
    void SetAutoAnnotMemTotal(bool on);
    // The current document has the memory tape; false when nobody answers.
    bool IsMemoryEnabled() const;

    void ApplyOpeningRules();

private:
    enum class TKey { PlusTotal, MinusTotal, RecallTotal, PlusEntry, MinusEntry, RecallEntry, Clear };

    void Connect();
    void ClearMemory();
    void MemoryKey(TKey key);
    // Enabled: this document and so some document have the memory tape.
    static bool Enabled(const TMedFileMgr_MemoryState &state);

    TfrmCalc &m_window;
};
