// The results table's column-total decimal places box: 0 to 18 places for
// the current column's total. A change by the arrows while the box does
// not have the focus is applied one second after the last one; a typed
// value on Enter or when the box is left. Every value sent is brought into
// 0 to 18 first. A waiting change belongs to the column it was made on: a
// command that reads the document, or shows another page or document,
// applies it first; it is dropped when the table's current column, or the
// page by any other road, changes first.
#pragma once

#include <QObject>

#include <optional>

class TResultsTable;
class TQvFile;
class TfrmCalc;

class TCalcTableColTotalBox : public QObject {
    Q_OBJECT
public:
    static constexpr int MinPlaces = 0;
    static constexpr int MaxPlaces = 18;
    static constexpr int ExitInterval = 1000;

    explicit TCalcTableColTotalBox(TfrmCalc &window);
    ~TCalcTableColTotalBox() override;

    // Sends the places, brought into range, for the current column; stops
    // the timer.
    void Apply(int places);
    // The timer has run out: the box's value, when the column it was
    // started for is still the current one.
    void TimerFired();
    // Now rather than later: the value of a waiting arrow click, or places
    // typed into the box while it has the keyboard when they differ from the
    // column's.
    void ApplyWaiting();

    // The table column a change is made on.
    struct TColumn {
        const TQvFile *Document = nullptr;
        int DocumentNumber = 0;
        const TResultsTable *Table = nullptr;
        int Column = -1;
        bool operator==(const TColumn &) const = default;
    };
    // None unless the visible page is a results table.
    std::optional<TColumn> CurrentColumn() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ValueChanged();
    void ArrowClicked();
    // The current column's places on the box again.
    void ShowCurrentPlaces();

    TfrmCalc &m_window;
    std::optional<TColumn> m_timerColumn;
};
