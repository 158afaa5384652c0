// The dialog that edits the label of one auxiliary tape: the caller's label
// is shown in the box; OK hands the box's text back, mended to one line of
// at most 100 characters; Cancel and Esc leave the caller's label as it
// was.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmLabelAuxTape : public QDialog {
    Q_OBJECT
public:
    // The label is read now and written by OK.
    TfrmLabelAuxTape(QWidget *owner, const QString &tapeName, QString &label);

    QLabel *lblTapeLabel = nullptr;
    QLineEdit *edtTapeLabel = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void OkClick();

    QString TapeName;
    QString &LabelRef;
};
