#include "CalcMessages.h"

#include "CalcDisplay.h"
#include "CalcFiles.h"
#include "CalcGeometry.h"
#include "CalcRefresh.h"
#include "Calculat.h"
#include "Exceptions.h"
#include "SimKeys.h"
#include "SimKeysInjector.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "tMultMsg.h"

#include <QApplication>

QEvent::Type TPostedMessageEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TCalcMessages::TCalcMessages(TfrmCalc &window) : m_window(window) {}

TCalcMessages::~TCalcMessages() = default;

void TCalcMessages::PostMessage(int message, int wParam, int lParam)
{
    if (m_window.State().Destroying)
        return;
    QCoreApplication::postEvent(&m_window, new TPostedMessageEvent(message, wParam, lParam));
}

void TCalcMessages::Receive(const TPostedMessageEvent &posted)
{
    if (m_lettingMessagesRun > 0) {
        m_heldMessages.push_back(posted);
        return;
    }
    RunGuarded([&] { RunMessage(posted.Message, posted.WParam, posted.LParam); });
}

bool TCalcMessages::Send(const QString &event, const TMedParam *in, TMedParam *out)
{
    bool handled = false;
    HoldMessagesDuring([&] { handled = m_window.Mediator().Handle(event, in, out); });
    return handled;
}

void TCalcMessages::LetPendingMessagesRun()
{
    // Keys the program typed wait too: they would change the tape in the
    // middle of the operation.
    HoldMessagesDuring([this] {
        TKeyInjector &keys = m_window.KeyInjector();
        keys.Hold();
        try {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } catch (...) {
            keys.Release();
            throw;
        }
        keys.Release();
    });
}

void TCalcMessages::RunGuarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ETallivorneError &e) {
        qvMsgSto::SetLastBeepMessage(e.Message());
        QApplication::beep();
    } catch (const std::exception &e) {
        qvMsgSto::SetLastBeepMessage(QString::fromUtf8(e.what()));
        QApplication::beep();
    }
}

void TCalcMessages::HoldMessagesDuring(const std::function<void()> &action)
{
    ++m_lettingMessagesRun;
    RunGuarded(action);
    --m_lettingMessagesRun;
    if (m_lettingMessagesRun == 0)
        RepostHeldMessages();
}

void TCalcMessages::RepostHeldMessages()
{
    std::vector<TPostedMessageEvent> held;
    held.swap(m_heldMessages);
    for (const TPostedMessageEvent &m : held)
        PostMessage(m.Message, m.WParam, m.LParam);
}

void TCalcMessages::RunMessage(int message, int wParam, int lParam)
{
    Q_UNUSED(wParam);
    Q_UNUSED(lParam);
    switch (message) {
    case UM_OpenCommandLineFile:
        if (!m_window.CommandLineFile().isEmpty())
            m_window.CalcFiles().OpenFile(m_window.CommandLineFile());
        break;
    case UM_ShowWarningIcon:
        m_window.Display().ShowWarningSign(true);
        break;
    case UM_HideWarningIcon:
        m_window.Display().ShowWarningSign(false);
        break;
    default:
        break;
    }
}
