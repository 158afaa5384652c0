// The File menu and the New, Open and Save tool buttons. New goes through
// the command pattern; Open, Save, Save As, Close and Reopen run the
// window's file operations; a tool button runs the handler of its item.
// When the menu opens, the current document's record decides the Reopen
// list, the Export Table enabling and the print captions, and the printer
// the enabling of Print Setup and Print Preview.
#pragma once

#include <QObject>

class TfrmCalc;

class TCalcFileMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcFileMenu(TfrmCalc &window);
    ~TCalcFileMenu() override;

    // Nothing changes when the record is not handled.
    void ApplyOpeningRules();

private:
    void Connect();

    TfrmCalc &m_window;
};
