// The commands of the main window's menus, tool buttons and keys that work
// today: the documents' keys (Ctrl+Q, Ctrl+Shift+Q, Ctrl+End), the tape
// Edit words of the posted messages and Help > Explain Last Beep. Each goes
// through the application mediator and does nothing when its event has no
// handler.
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

protected:
    // The window's key preview: Ctrl+End on a tape goes to its last line at
    // once, as Ctrl+Page Down does; the cell editor would keep the key to
    // move its caret first.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Connect();

    TfrmCalc &m_window;
};
