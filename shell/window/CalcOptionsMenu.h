// The Options menu: stay on top and the Hide items through the window's
// geometry, the visible tape's data entry, item counts, number format,
// total type and angle units, the document's rounding method, cents mode,
// enabling and disabling the memory tape and the side tape (the results
// table through the table commands), and the menu's opening rules.
#pragma once

#include <QObject>

class QAction;
class TRadioItemClicks;
class TfrmCalc;

class TCalcOptionsMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcOptionsMenu(TfrmCalc &window);
    ~TCalcOptionsMenu() override;

    // The enabling and marks from the document's record; nothing changes
    // when the record is not handled.
    void ApplyOpeningRules();
    // A side calculation or a memory recall by line number is under way in
    // the current document: no tape is enabled or disabled meanwhile, from
    // this menu or from the Disable items of the Memory, Side and Table
    // menus. False when the record is not handled.
    bool TapeSessionActive() const;

    // Enable Memory and Enable Side Tape: disabling asks first. Memory >
    // Disable Memory and Side > Disable Side Tape run these too.
    void EnableMemoryClicked();
    void EnableSideTapeClicked();
    // With the window's drawing held; the item marked as the document says.
    void EnableMemory(bool on);
    void EnableSideTape(bool on);

    // The Hide items, each with the new state.
    void HideKeypad(bool hide);
    void HideLowerKeypadButtons(bool hide);
    void HideNonessentialMenus(bool hide);
    void HideBottomPanel(bool hide);
    void HideToolbar(bool hide);

private:
    void Connect();
    void CentsModeClicked(bool on);
    // The selected cell of the visible document is in view (true when
    // nobody answers).
    bool SelectedCellVisible() const;
    void EnsureSelectedCellsVisible();
    // The keypad panel reaches down to the bottom of the widget.
    void KeypadReachesBelow(const QWidget &widget, int extra);
    void EnableTape(const QString &event, bool on, QAction &item);

    TfrmCalc &m_window;
    TRadioItemClicks *m_totalTypeClicks = nullptr;
    TRadioItemClicks *m_trigUnitsClicks = nullptr;
    TRadioItemClicks *m_roundingClicks = nullptr;
};
