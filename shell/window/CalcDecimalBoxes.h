// The status area's decimal places box, its Float box and the line-number
// box. A typed value is applied when its box is left or Enter is pressed;
// a change made with the arrows while the box does not have the focus is
// applied one second after the last change.
#pragma once

#include "CalcDecimals.h"

#include <QObject>
#include <QValidator>

#include <optional>

class TfrmCalc;

// What the line-number box takes, typed or pasted: the letters "A" to "Z"
// and "a" to "z" and the digits, at most six digits and seven characters in
// all. Going to the line refuses a text that names none.
class TTapeLineNumberValidator : public QValidator {
public:
    static constexpr int MaxDigits = 6;
    static constexpr int MaxLength = MaxDigits + 1;
    using QValidator::QValidator;
    State validate(QString &text, int &pos) const override;
};

class TCalcDecimalBoxes : public QObject {
    Q_OBJECT
public:
    static constexpr int DecimalExitInterval = 1000;

    explicit TCalcDecimalBoxes(TfrmCalc &window);
    ~TCalcDecimalBoxes() override;

    // Message 1126: the visible tape goes to the line in the box, when the
    // box was entered for that tape.
    void UMGoToTapeLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DecimalsChanged();
    void DecimalsArrowClicked();
    void FloatClicked(bool checked);
    bool DecimalsBoxEvent(QEvent *event);
    bool LineBoxEvent(QEvent *event);

    TfrmCalc &m_window;
    // The tape the line box was entered or last typed for.
    std::optional<TVisibleSeries> m_lineBoxTape;
};
