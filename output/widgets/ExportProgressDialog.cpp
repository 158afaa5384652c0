#include "ExportProgressDialog.h"

#include "ZorPgres.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

TExportProgressDialog::TExportProgressDialog(QWidget *owner, TMessageRunner runMessages)
    : m_owner(owner), m_runMessages(std::move(runMessages))
{
}

TExportProgressDialog::~TExportProgressDialog()
{
    Finish();
}

void TExportProgressDialog::Start(const QString &caption)
{
    Finish();
    m_dialog = new TfrmProgressDialog(m_owner);
    m_dialog->setWindowTitle(caption);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // Closing the dialog (its close box, Escape) stops the export as Cancel
    // does: a hidden dialog would no longer keep the main window from input.
    TfrmProgressDialog *dialog = m_dialog;
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->CancelRequested = true; });
    m_dialog->ProgressBar->setRange(0, 100);
    m_dialog->ProgressBar->setValue(0);
    m_dialog->show();
}

void TExportProgressDialog::SetLabel(const QString &text)
{
    if (!m_dialog)
        return;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_dialog->lblProgressLabel->setText(shown);
}

void TExportProgressDialog::SetPosition(int position)
{
    if (m_dialog)
        m_dialog->ProgressBar->setValue(position);
}

bool TExportProgressDialog::CancelRequested() const
{
    return m_dialog && m_dialog->CancelRequested;
}

void TExportProgressDialog::LetMessagesRun()
{
    // The dialog is modal: of the user's input only its Cancel button
    // is reached.
    if (m_runMessages)
        m_runMessages();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TExportProgressDialog::Finish()
{
    if (!m_dialog)
        return;
    m_dialog->hide();
    delete m_dialog.data();
    m_dialog = nullptr;
}
