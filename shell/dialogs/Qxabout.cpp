/*
 * Builds the About box and shows it modally. The labels sit in a framed panel above a centred OK
 * button, whose click accepts the dialog. ShowAboutBox goes through ModalDialog::Run, so a runner
 * set there also works this box.
 */
#include "Qxabout.h"

#include "ModalDialog.h"
#include "TitleBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString TfrmAboutBox::ProductText()
{
    // Both texts go into one arg call, so a percent sign and digit within the version would not be
    // taken for the place of the date.
    return QStringLiteral("Tallivorne\nVersion %1\nReleased %2")
        .arg(QStringLiteral(TV_VERSION), QStringLiteral(TV_RELEASE_DATE));
}

TfrmAboutBox::TfrmAboutBox(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowTitle(QStringLiteral("Tallivorne - About"));
    setModal(true);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    lblProduct = new QLabel(ProductText(), panel);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    lblProduct->setAlignment(Qt::AlignCenter);
    // Fixed as plain text, so that the label does not guess the format from the contents.
    lblProduct->setTextFormat(Qt::PlainText);
    lblCredits = new QLabel(QStringLiteral("An adding-machine tape calculator for the desktop.\n"
                                           "Built with Qt, the Qt Company's application framework."),
                            panel);
    lblCredits->setObjectName(QStringLiteral("lblCredits"));
    lblCredits->setAlignment(Qt::AlignCenter);
    lblCredits->setFrameShape(QFrame::Box);
    auto *inside = new QVBoxLayout(panel);
    inside->addWidget(lblProduct);
    inside->addWidget(lblCredits);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // Ties the size of the dialog to its layout, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TitleBar::KeepCaptionWhole(*this);
}

void ShowAboutBox(QWidget *owner)
{
    TfrmAboutBox box(owner);
    ModalDialog::Run(box);
}
