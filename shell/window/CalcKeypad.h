// The keypad of the main window: its keys type their characters through
// the key injector, as if typed on the keyboard into the focused tape, or
// send their command, once the keys typed or clicked before them have
// arrived. The keys never take the focus. The Degrees and Radians buttons
// give the focus back to the visible document and set the current series'
// angle units.
#pragma once

#include <QChar>
#include <QObject>

class TfrmCalc;

class TCalcKeypad : public QObject {
    Q_OBJECT
public:
    explicit TCalcKeypad(TfrmCalc &window);
    ~TCalcKeypad() override;

private:
    void Connect();
    // "FileMgr_PerformEditTapeAction" with the word, behind the keys
    // already waiting.
    void QueueEditTapeAction(const QString &word);
    // The focus back to the visible document, then the units.
    void SpecifyTapeTrigUnits(QChar units);

    TfrmCalc &m_window;
};
