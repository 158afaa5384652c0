// ZorPgres: the progress dialog of long exports: a description, a progress
// bar from 0 to 100, Cancel and a status bar. Closing it hides it; the
// exports poll CancelRequested.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmProgressDialog : public QDialog {
    Q_OBJECT
public:
    // Its window stays over the owner's.
    explicit TfrmProgressDialog(QWidget *owner = nullptr);

    bool CancelRequested = false;

    QLabel *lblProgressLabel = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *btnCancel = nullptr;
    QStatusBar *StatusBar = nullptr;

private:
    void btnCancelClick();
};
