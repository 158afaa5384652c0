// qvMsgSto: the last beep message.
//
// A refused action records a full-sentence explanation here and then beeps
// itself; the main window shows a warning sign while the message is not
// empty, and the Notify window shows the message on request. The main
// window and the Notify window are reached through a host that the
// application installs; without one only the text is kept.
#pragma once

#include <QString>

namespace qvMsgSto {

constexpr int WM_USER = 0x0400;
constexpr int UM_ShowWarningIcon = WM_USER + 138;
constexpr int UM_HideWarningIcon = WM_USER + 139;

class IMessageStoreHost {
public:
    virtual ~IMessageStoreHost() = default;
    // Posts a message to the main window (run after the current event).
    virtual void PostMainWindowMessage(int msg, int wParam, int lParam) = 0;
    virtual bool NotifyWindowExists() const = 0;
    // Replaces the text of the open Notify window.
    virtual void SetNotifyWindowText(const QString &text) = 0;
    // Creates the Notify window when needed, places it beside the main
    // window, sets its text and shows it without waiting.
    virtual void ShowNotifyWindow(const QString &text) = 0;
};

// The host is not owned; nullptr removes it.
void SetHost(IMessageStoreHost *host);
IMessageStoreHost *Host();

// Shows (non-empty text) or hides (empty text) the warning sign, keeps the
// text and copies it into an open Notify window. Does not beep.
void SetLastBeepMessage(const QString &text);
QString LastBeepMessage();
// Shows the Notify window beside the main window with the last message.
void ShowLastBeepMessage();

} // namespace qvMsgSto
