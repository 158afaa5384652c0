/*
 * Holds the last beep message and the host pointer in function-local statics and passes each new
 * message on to the host's windows.
 */
#include "qvMsgSto.h"

namespace {

QString &LastMessage()
{
    static QString text;
    return text;
}

qvMsgSto::IMessageStoreHost *&HostSlot()
{
    static qvMsgSto::IMessageStoreHost *host = nullptr;
    return host;
}

} // namespace

namespace qvMsgSto {

void SetHost(IMessageStoreHost *host)
{
    HostSlot() = host;
}

IMessageStoreHost *Host()
{
    return HostSlot();
}

void SetLastBeepMessage(const QString &text)
{
    // The host may be null, and then only the text is stored. An empty text asks for the sign to
    // be hidden.
    IMessageStoreHost *host = HostSlot();
    if (host)
        host->PostMainWindowMessage(text.isEmpty() ? UM_HideWarningIcon : UM_ShowWarningIcon, 0, 0);
    LastMessage() = text;
    if (host && host->NotifyWindowExists())
        host->SetNotifyWindowText(text);
}

QString LastBeepMessage()
{
    return LastMessage();
}

void ShowLastBeepMessage()
{
    if (IMessageStoreHost *host = HostSlot())
        host->ShowNotifyWindow(LastMessage());
}

} // namespace qvMsgSto
