// The main window's dialogs of settings: Options > General Options and
// Tools > Often Used Function List, each made with the main window as its
// owner and run modally.
#pragma once

#include <QObject>

class TfrmCalc;

class TCalcDialogs : public QObject {
    Q_OBJECT
public:
    explicit TCalcDialogs(TfrmCalc &window);
    ~TCalcDialogs() override;

    void GeneralOptionsClick();
    void OftenUsedFunctionListClick();

private:
    TfrmCalc &m_window;
};
