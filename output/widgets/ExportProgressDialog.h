// The progress of a word-processor export in the program's progress
// dialog: modal over the main window, so that the window takes no input
// while the export runs, with a Cancel button that works meanwhile.
#pragma once

#include "ExportProgress.h"

#include <QPointer>

class QWidget;
class TfrmProgressDialog;

class TExportProgressDialog : public IExportProgress {
public:
    // The dialog is made on Start with the owner as its parent.
    explicit TExportProgressDialog(QWidget *owner);
    ~TExportProgressDialog() override;
    TExportProgressDialog(const TExportProgressDialog &) = delete;
    TExportProgressDialog &operator=(const TExportProgressDialog &) = delete;

    void Start(const QString &caption) override;
    void SetLabel(const QString &text) override;
    void SetPosition(int position) override;
    bool CancelRequested() const override;
    void LetMessagesRun() override;
    void Finish() override;

    // The dialog between Start and Finish; nullptr otherwise.
    TfrmProgressDialog *Dialog() const { return m_dialog; }

private:
    QWidget *m_owner;
    QPointer<TfrmProgressDialog> m_dialog;
};
