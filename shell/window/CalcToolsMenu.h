// The Tools menu: the fractions, decimals and time converter, preset from
// the entry at the focus highlight.
#pragma once

#include <QObject>

class QAction;
class TfrmCalc;

class TCalcToolsMenu : public QObject {
    Q_OBJECT
public:
    explicit TCalcToolsMenu(TfrmCalc &window);
    ~TCalcToolsMenu() override;

    QAction *mniFractionsDecimals = nullptr;

    // Runs the converter on the current entry; nothing without a document
    // to ask.
    void ConvertFractionsDecimals();

private:
    TfrmCalc &m_window;
};
