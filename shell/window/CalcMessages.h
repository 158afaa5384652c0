// The window messages posted to the main window (1125..1163, wParam and
// lParam) and their handlers. A message runs after the event that posted
// it; one that arrives while a tape operation lets pending messages run
// waits until that operation is over, and so do the keys the program types.
#pragma once

#include <QEvent>
#include <QEventLoop>
#include <QString>

#include <functional>
#include <vector>

class TfrmCalc;
class TMedParam;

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

class TCalcMessages {
public:
    static constexpr int UM_SelectTapeGridRow = 1125;
    static constexpr int UM_GoToTapeLine = 1126;
    static constexpr int UM_MemTotalToEntry = 1127;
    static constexpr int UM_RecallSideTotal = 1128;
    static constexpr int UM_ApplyDecimalsSpin = 1129;
    static constexpr int UM_RefreshTapeDecimals = 1130;
    static constexpr int UM_SpecifyTapeDecimals = 1131;
    static constexpr int UM_ShowMultipleMessages = 1132;
    static constexpr int UM_ApplyGeneralOptions = 1133;
    static constexpr int UM_FitWidth = 1134;
    static constexpr int UM_MemEntryToEntry = 1135;
    static constexpr int UM_RefreshTotalType = 1137;
    static constexpr int UM_SpecifyTapeTotalType = 1138;
    static constexpr int UM_ZeroTotal = 1141;
    static constexpr int UM_DoLinkWithStoredEntry = 1143;
    static constexpr int UM_DoCopyPasteWithStoredEntry = 1144;
    static constexpr int UM_ApplyStayOnTop = 1145;
    static constexpr int UM_SelectTableCell = 1146;
    static constexpr int UM_VisibleDocumentChanged = 1147;
    static constexpr int UM_VisibleFileChanged = 1148;
    static constexpr int UM_FitWidthTabsHidden = 1149;
    static constexpr int UM_OpenCommandLineFile = 1150;
    static constexpr int UM_EnsureSelectionVisible = 1151;
    static constexpr int UM_SelectDifferentSeries = 1152;
    static constexpr int UM_InsertEmbeddedSeries = 1153;
    static constexpr int UM_DeleteBracketedSeries = 1154;
    static constexpr int UM_PostRecalc = 1155;
    static constexpr int UM_DeleteSeriesWithLine = 1156;
    static constexpr int UM_InsertSeries = 1157;
    static constexpr int UM_ResendChars = 1159;
    static constexpr int UM_FocusDecimals = 1160;
    static constexpr int UM_CheckHeight = 1161;
    static constexpr int UM_ShowWarningIcon = 1162;
    static constexpr int UM_HideWarningIcon = 1163;

    explicit TCalcMessages(TfrmCalc &window);
    ~TCalcMessages();

    // Posts to the main window, unless it is being destroyed.
    void PostMessage(int message, int wParam = 0, int lParam = 0);
    // The main window's event for a posted message: runs it, or holds it
    // while messages are let run.
    void Receive(const TPostedMessageEvent &posted);
    // Posted messages that have not run yet, held ones too.
    bool HasWaitingMessages() const { return m_waitingMessages > 0 || !m_heldMessages.empty(); }
    // Sends an event of the application mediator when it is handled;
    // messages posted meanwhile run after it. False when not handled.
    bool Send(const QString &event, const TMedParam *in = nullptr, TMedParam *out = nullptr);
    // Lets queued events run; posted messages and typed keys wait.
    void LetPendingMessagesRun();
    // The same with user input let through too, for a modal dialog's
    // Cancel while a long operation runs.
    void LetModalInputRun();
    // Runs the action; what it throws becomes the last beep message.
    void RunGuarded(const std::function<void()> &action);

private:
    void HoldMessagesDuring(const std::function<void()> &action);
    void LetEventsRun(QEventLoop::ProcessEventsFlags flags);
    void RepostHeldMessages();
    void RunMessage(int message, int wParam, int lParam);
    // Gives the visible document the focus when no control of the window
    // has it.
    void FocusWhenNothingHasIt();

    TfrmCalc &m_window;
    int m_lettingMessagesRun = 0;
    // Posted and not yet received.
    int m_waitingMessages = 0;
    std::vector<TPostedMessageEvent> m_heldMessages;
};
