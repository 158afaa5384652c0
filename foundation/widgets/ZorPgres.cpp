/*
 * Builds a fixed-size progress dialog with hand-placed, public widgets. Cancel only sets a flag
 * and reports it in the status bar; it neither closes the dialog nor stops the work.
 */
#include "ZorPgres.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

TfrmProgressDialog::TfrmProgressDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Progress Dialog Window"));
    setFixedSize(465, 242);

    lblProgressLabel = new QLabel(QStringLiteral("Progress description here"), this);
    lblProgressLabel->setGeometry(16, 34, 433, 71);
    lblProgressLabel->setWordWrap(true);
    lblProgressLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setGeometry(12, 123, 441, 20);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setGeometry(185, 170, 95, 31);
    // Otherwise the dialog could take its only push button as the default, and Enter would cancel.
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    // Fills the bottom 19 pixels, from y 223 down to the dialog's height of 242.
    StatusBar->setGeometry(0, 242 - 19, 465, 19);
}

void TfrmProgressDialog::btnCancelClick()
{
    CancelRequested = true;
    StatusBar->showMessage(QStringLiteral("Cancel command accepted. Cancel in process."));
}
