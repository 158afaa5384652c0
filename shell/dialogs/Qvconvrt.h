// The form of the fractions, decimals and time converter: one original
// number and an optional denominator in, its decimal-or-fraction and time
// equivalents out. It only shows; nothing goes back into the tape.
#pragma once

#include "QvconvrtConvert.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

class TfrmConvertFractionsDecimals : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConvertFractionsDecimals(QWidget *owner = nullptr);

    QLineEdit *edtOriginalNumber = nullptr;
    QLineEdit *edtDenominator = nullptr;
    QLineEdit *edtEquivalent = nullptr;
    QLineEdit *edtEquivalentTime = nullptr;
    QPushButton *btnConvert = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnHelp = nullptr;
    QMenuBar *mnuConvert = nullptr;
    QAction *mniCopy = nullptr;
    QAction *mniPaste = nullptr;
    QMenu *pmnuWhatsThis = nullptr;
    QAction *pmniWhatsThis = nullptr;

    // Fills both result boxes from the two input boxes.
    void ConvertNow();
    // The focus by what the original number holds, converting it first
    // where there is something to convert.
    void FocusOnShow();
    // The current document's rounding method; Unknown when no document
    // answers.
    static Qvconvrt::TConvertRounding CurrentRounding();

    static constexpr int HelpContext = 8100;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CopySelection();
    void PasteText();
    // False drops the typed key with a beep.
    bool AcceptsKey(QLineEdit *box, const class QKeyEvent &key) const;

    QPointer<QWidget> m_popupComponent;
    bool m_shown = false;
};
