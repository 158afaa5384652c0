// The image buttons of the tool bar: their icons from the program's
// resources, and Print and Print Preview running the File items they
// repeat. (New, Open and Save are the File menu's; the text buttons the
// menus' of their commands.)
#pragma once

#include <QObject>

class TfrmCalc;

class TCalcToolBars : public QObject {
    Q_OBJECT
public:
    explicit TCalcToolBars(TfrmCalc &window);
    ~TCalcToolBars() override;
};
