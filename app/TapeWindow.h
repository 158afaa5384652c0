// The program's window until the full main window exists: one tape of a new
// untitled document in a grid view, the deferred messages the tape posts,
// the warning sign and Help > Explain Last Beep. It creates the global
// objects and frees them, reads the settings when first shown (the tape
// takes its start-up decimals and angle units from them) and writes them
// when it goes.
#pragma once

#include "StMediator.h"
#include "tExtGrid.h"

#include <QEvent>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class TCalculator;
class TKeyInjector;
class TNotifyWindowHost;
class TZor_ExtStringGridView;

// A window message posted to the main window: (message, wParam, lParam).
class TPostedMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    TPostedMessageEvent(int message, int wParam, int lParam)
        : QEvent(EventType()), Message(message), WParam(wParam), LParam(lParam) {}
    int Message;
    int WParam;
    int LParam;
};

class TTapeWindow : public QMainWindow {
    Q_OBJECT
public:
    // Raises ERegistryError when the function tables do not fit.
    explicit TTapeWindow(const QString &documentName, QWidget *parent = nullptr);
    ~TTapeWindow() override;

    TCalculator &Tape() { return *m_tape; }
    TZor_ExtStringGrid &Grid() { return m_grid; }
    TZor_ExtStringGridView &View() { return *m_view; }
    bool WarningShown() const;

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
    void MakeTape();
    void RegisterDocumentServices();
    void AddEditMenu();
    // Runs a tape command; a failure it throws becomes the last beep message.
    void RunTapeCommand(const std::function<void()> &command);
    void RunMessage(int message, int wParam, int lParam);
    void LetPendingMessagesRun();

    TStMediator m_mediator;
    TZor_ExtStringGrid m_grid;
    TZor_ExtStringGridView *m_view = nullptr;
    std::unique_ptr<TCalculator> m_tape;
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
