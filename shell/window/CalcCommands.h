// The tape Edit commands of the posted messages: each word goes to the
// current document through the application mediator and does nothing when
// its event has no handler.
#pragma once

#include <QObject>
#include <QString>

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
    TfrmCalc &m_window;
};
