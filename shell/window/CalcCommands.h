// The commands of the main window's menus and tool buttons that have no
// menu of their own yet: the tape Edit words of the posted messages and
// Help > Explain Last Beep. Each goes through the application mediator and
// does nothing when its event has no handler.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TfrmCalc;

class TCalcCommands : public QObject {
    Q_OBJECT
public:
    explicit TCalcCommands(TfrmCalc &window);
    ~TCalcCommands() override;

    // "FileMgr_PerformEditTapeAction" with the word; true when the
    // document did the command.
    bool PerformEditTapeAction(const QString &word);

private:
    void Connect();

    TfrmCalc &m_window;
};
