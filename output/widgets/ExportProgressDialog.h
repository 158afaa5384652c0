// The progress of a word-processor export in the program's progress
// dialog: modal over the main window, so that the window takes no input
// while the export runs, with a Cancel button that works meanwhile.
#pragma once

#include "ExportProgress.h"
#include "ZorPgres.h"

#include <QPointer>

#include <functional>

class QWidget;

class TExportProgressDialog : public IExportProgress {
public:
    // Lets the waiting events run, the Cancel click among them; the window
    // passes one that holds its own posted messages and typed keys back
    // until the export is over.
    using TMessageRunner = std::function<void()>;

    // The dialog is made on Start with the owner as its parent. Without a
    // runner every waiting event runs.
    explicit TExportProgressDialog(QWidget *owner, TMessageRunner runMessages = {});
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
    TMessageRunner m_runMessages;
    QPointer<TfrmProgressDialog> m_dialog;
};
