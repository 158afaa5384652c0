// The progress of a long export as the exports report it: a caption and a
// label, a position from 0 to 100 and the user's Cancel. The progress
// dialog of the widget layer implements it; tests fake it.
#pragma once

#include <QString>

class IExportProgress {
public:
    virtual ~IExportProgress() = default;

    // Shows the progress with its caption, at position 0; the rest of the
    // program takes no input until Finish.
    virtual void Start(const QString &caption) = 0;
    virtual void SetLabel(const QString &text) = 0;
    virtual void SetPosition(int position) = 0;
    // The user asked to stop.
    virtual bool CancelRequested() const = 0;
    // Lets waiting window messages run, so that the label, the bar and
    // the Cancel button respond.
    virtual void LetMessagesRun() = 0;
    // Hides the progress; called at every end of the export.
    virtual void Finish() = 0;
};

// A progress nobody sees and nobody cancels.
class TSilentExportProgress : public IExportProgress {
public:
    void Start(const QString &) override {}
    void SetLabel(const QString &) override {}
    void SetPosition(int) override {}
    bool CancelRequested() const override { return false; }
    void LetMessagesRun() override {}
    void Finish() override {}
};
