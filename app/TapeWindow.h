// The program's window until the full main window exists: the open
// documents on file tabs through the open-documents manager (File > New and
// Close, Ctrl+Q and Ctrl+Shift+Q between them), the deferred messages the
// tapes post, the warning sign and Help > Explain Last Beep. It creates the
// global objects and frees them, reads the settings when first shown (the
// documents take their start-up settings from them) and writes them when it
// goes.
#pragma once

#include "CalcMessages.h"
#include "StMediator.h"
#include "tExtGrid.h"

#include <QEvent>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class TCalculator;
class TFileManager;
class TFileTabControl;
class TQvFile;
class TKeyInjector;
class TNotifyWindowHost;
class TZor_ExtStringGridView;

class TTapeWindow : public QMainWindow {
    Q_OBJECT
public:
    // Opens the named document, when there is one, into the first
    // untitled document.
    // Raises ERegistryError when the function tables do not fit.
    explicit TTapeWindow(const QString &documentName, QWidget *parent = nullptr);
    ~TTapeWindow() override;

    // The current document and its visible tape.
    TQvFile &Document() const;
    TCalculator &Tape() const;
    TZor_ExtStringGrid &Grid() const;
    TZor_ExtStringGridView &View() const;
    TFileManager &Files() const { return *m_manager; }
    TFileTabControl &FileTabs() const { return *m_fileTabs; }
    bool WarningShown() const;
    // Sends an event of the open-documents manager; messages posted
    // meanwhile run after it.
    bool Send(const QString &event, const TMedParam *in = nullptr, TMedParam *out = nullptr);

    // Posts a message to this window; it runs after the current event.
    void PostMessage(int message, int wParam, int lParam);
    // The clipboard id of this window's document: 16 random digits.
    const QString &SessionId() const { return m_sessionId; }

protected:
    bool event(QEvent *event) override;
    // Ctrl+End on the tape: the last line, as Ctrl+Page Down.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void MakeFileManager();
    void RegisterWindowServices();
    void AddFileMenu();
    void AddEditMenu();
    // The caption and the key handling follow the current document.
    void VisibleFileChanged();
    // Posted messages wait until the action is over.
    void HoldMessagesDuring(const std::function<void()> &action);
    void RepostHeldMessages();
    // Runs a tape command; a failure it throws becomes the last beep message.
    void RunTapeCommand(const std::function<void()> &command);
    void RunMessage(int message, int wParam, int lParam);
    void LetPendingMessagesRun();

    TStMediator m_mediator;
    TFileTabControl *m_fileTabs = nullptr;
    std::unique_ptr<TFileManager> m_manager;
    std::unique_ptr<TNotifyWindowHost> m_notifyHost;
    std::unique_ptr<TKeyInjector> m_keyInjector;
    QLabel *m_warning = nullptr;
    QString m_sessionId;
    // Characters typed ahead of an embedded series the tape asked for.
    QString m_embeddedSeriesChars;
    // Messages that arrived while the tape let pending messages run; they
    // are posted again so that none runs inside a tape operation.
    int m_lettingMessagesRun = 0;
    std::vector<TPostedMessageEvent> m_heldMessages;
    bool m_settingsLoaded = false;
};
