/*
 * Builds a non-modal window with a read-only message and two buttons, and turns every way of
 * closing it into one posted answer. Both buttons and reject() end in Answer, which sets a flag,
 * posts the message and calls done(); the finished signal then schedules the deletion. The same
 * flags let TConfirmPopupInstance pass over a pop-up that has answered but is not yet deleted.
 */
#include "ConfirmPopup.h"

#include "TitleBar.h"
#include "qvGloPrc_probes.h"
#include "qvMulMsg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmConfirmPopup::TfrmConfirmPopup(QWidget *owner, TPoster poster, int okMessage, int cancelMessage)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_poster(std::move(poster)), m_okMessage(okMessage), m_cancelMessage(cancelMessage)
{
    setModal(false);
    setWindowTitle(QStringLiteral("Tallivorne - ") + QStringLiteral("Confirm"));

    mmoMessage = new QPlainTextEdit(this);
    mmoMessage->setObjectName(QStringLiteral("mmoMessage"));
    mmoMessage->setReadOnly(true);
    mmoMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(29);
    btnOk = new QPushButton(QStringLiteral("&Ok"), pnlBottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), pnlBottom);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(2, 2, 2, 2);
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    bottom->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mmoMessage);
    layout->addWidget(pnlBottom);
    resize(212, 173);
    TitleBar::KeepCaptionWhole(*this);

    connect(btnOk, &QPushButton::clicked, this, [this] { Answer(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Answer(false); });
    // However it closes, the pop-up is freed.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

// Keeps the text as given for Message(), since the edit gets a changed copy: "a\r\nb" is shown as
// "a\nb", two lines.
void TfrmConfirmPopup::SetMessage(const QString &text)
{
    m_message = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    mmoMessage->setPlainText(shown);
}

QString TfrmConfirmPopup::Message() const
{
    return m_message;
}

// On a screen whose area starts at x 1920, a left of 2000 goes in as 80, and a result of 300 comes
// back as 2220.
QPoint TfrmConfirmPopup::PlaceBesidePosition(int left, int width, int height, int top, QSize own, const QRect &area)
{
    // The Notify window's rule, counted from the area's corner.
    const QPoint inArea = TfrmMultipleMsg::PlaceBesidePosition(left - area.left(), width, height, top - area.top(), own,
                                                               area.size());
    return inArea + area.topLeft();
}

void TfrmConfirmPopup::PlaceBeside(int left, int width, int height, int top)
{
    const QWidget *owner = parentWidget();
    const QRect area = qvGloPrc::WorkAreaOf(owner ? owner->screen() : screen());
    // Before the first show the frame's size is not known yet, so the plain size stands in for it.
    const QSize own = isVisible() ? frameGeometry().size() : size();
    move(PlaceBesidePosition(left, width, height, top, own, area));
}

void TfrmConfirmPopup::reject()
{
    // Cancel, Esc and the close box.
    Answer(false);
}

void TfrmConfirmPopup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    btnOk->setFocus();
}

void TfrmConfirmPopup::Answer(bool ok)
{
    // Deletion is deferred, so a second click or close can still arrive; the flag is set before
    // posting, so even a call made from within the poster ends here.
    if (m_okPressed || m_cancelPressed)
        return;
    (ok ? m_okPressed : m_cancelPressed) = true;
    if (m_poster)
        m_poster(ok ? m_okMessage : m_cancelMessage, 0, ok ? OkLParam() : 0);
    // Calls done() directly, because reject() is overridden to come back here and would return at
    // the check above without closing.
    done(ok ? Accepted : Rejected);
}
