// The main window's key preview: sees every key pressed in the window (typed
// or sent by the key injector) before the focused control. Ctrl with the
// numeric pad's decimal key cycles the decimal-key mode; Ctrl+A and
// Ctrl+Shift+A step through the pages of the current document, Ctrl+Q and
// Ctrl+Shift+Q through the open documents, also where a control would keep
// the key (a line edit's select-all); Ctrl+End on a tape goes to its last
// line at once. The decimal separator is rewritten by the decimal-key mode,
// and the control characters of Ctrl+A, Ctrl+Q and Ctrl+N never arrive.
// Options > "Decimal Key Is" sets the mode.
#pragma once

#include "tExtGrid_keys.h"

#include <QObject>

class QEvent;
class QKeyEvent;
class QWidget;
class TfrmCalc;

class TCalcKeyPreview : public QObject {
    Q_OBJECT
public:
    explicit TCalcKeyPreview(TfrmCalc &window);
    ~TCalcKeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ConnectDecimalKeyItems();
    // The keys the window handles itself; true when the key is consumed.
    bool KeyDown(QWidget &target, int virtualKey, TShiftState shift);
    // The characters the key types as the focused control should get them.
    QString KeyPress(const QString &chars) const;
    // The key again with other characters.
    void Resend(QWidget &target, const QKeyEvent &key, int virtualKey, const QString &chars);

    TfrmCalc &m_window;
    // The rewritten key on its way, which the preview lets pass.
    const QEvent *m_resent = nullptr;
};
