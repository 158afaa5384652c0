/*
 * Shows a small modal dialog with one text box that starts with the caller's label, and writes the
 * mended text back through the caller's reference only when OK is clicked.
 */
#include "qvTapLbl.h"

#include "TitleBar.h"
#include "qvAuxMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// LabelRef is bound to the caller's string, which must therefore outlive the dialog.
TfrmLabelAuxTape::TfrmLabelAuxTape(QWidget *owner, const QString &tapeName, QString &label)
    : QDialog(owner), TapeName(tapeName), LabelRef(label)
{
    setObjectName(QStringLiteral("frmLabelAuxTape"));
    setWindowTitle(QStringLiteral("Tallivorne - ") + QStringLiteral("Label Auxiliary Tape"));
    setModal(true);
    resize(358, 128);

    lblTapeLabel = new QLabel(QStringLiteral("Specify label for tape ") + TapeName, this);
    lblTapeLabel->setObjectName(QStringLiteral("lblTapeLabel"));
    // Plain text makes a tape name containing markup appear exactly as it is written.
    lblTapeLabel->setTextFormat(Qt::PlainText);
    edtTapeLabel = new QLineEdit(LabelRef, this);
    edtTapeLabel->setObjectName(QStringLiteral("edtTapeLabel"));
    // The limit also cuts a longer label that was already put in the box.
    edtTapeLabel->setMaxLength(TAuxiliaryCalculatorManager::MaxTapeLabelLength);
    lblTapeLabel->setBuddy(edtTapeLabel);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTapeLabel);
    layout->addWidget(edtTapeLabel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    TitleBar::KeepCaptionWhole(*this);

    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLabelAuxTape::OkClick()
{
    // The caller's string is written before accept, so it's up to date when the dialog reports its
    // result.
    LabelRef = TAuxiliaryCalculatorManager::MendTapeLabel(edtTapeLabel->text());
    accept();
}
