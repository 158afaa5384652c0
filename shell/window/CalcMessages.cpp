/*
 * Queues the main window's posted messages and turns each number into a tape, layout or display
 * action. PostMessage puts an event in Qt's queue, the window hands it back through Receive, and
 * RunMessage picks the action. A depth counter is raised while a mediator event is handled or a
 * nested event loop runs; messages delivered meanwhile are stored and posted again when the
 * outermost of these ends. Errors caught on the way become a beep with their text stored.
 */
#include "CalcMessages.h"

#include "CalcMemoryRecall.h"
#include "CalcDecimalBoxes.h"
#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcFiles.h"
#include "CalcPrompts.h"
#include "CalcFunctionPickList.h"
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
#include "zorspin.h"
#include "CalcCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

// QEvent::registerEventType hands out a new number at every call, so the result is kept in a
// static; otherwise two messages would carry different types and the window could not recognise
// them.
QEvent::Type TPostedMessageEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TCalcMessages::TCalcMessages(TfrmCalc &window) : m_window(window) {}

TCalcMessages::~TCalcMessages() = default;

// Nothing is counted when the window is being destroyed, as no event is queued then that Receive
// could count down.
void TCalcMessages::PostMessage(int message, int wParam, int lParam)
{
    if (m_window.State().Destroying)
        return;
    // The event must be on the heap: Qt's queue takes ownership and deletes it after delivery.
    QCoreApplication::postEvent(&m_window, new TPostedMessageEvent(message, wParam, lParam));
    ++m_waitingMessages;
}

// Called once for each delivered event. Depending on the depth counter the message runs now or is
// copied, because Qt deletes the event itself after delivery.
void TCalcMessages::Receive(const TPostedMessageEvent &posted)
{
    // The message has left Qt's queue, whether it runs or is held. A held one is counted through
    // m_heldMessages until it is posted again, so HasWaitingMessages stays true for it. The test
    // keeps the count from going below zero.
    if (m_waitingMessages > 0)
        --m_waitingMessages;
    if (m_lettingMessagesRun > 0) {
        m_heldMessages.push_back(posted);
        return;
    }
    RunGuarded([&] { RunMessage(posted.Message, posted.WParam, posted.LParam); });
}

// The result starts as false and is set only when Handle returns, so an event whose handler throws
// also reports false, after the beep. Messages held during the call are back in the queue before
// this returns, but run only when events are next processed.
bool TCalcMessages::Send(const QString &event, const TMedParam *in, TMedParam *out)
{
    bool handled = false;
    HoldMessagesDuring([&] { handled = m_window.Mediator().Handle(event, in, out); });
    return handled;
}

// User input stays in Qt's queue and is delivered by a later call without this flag. Posted
// messages delivered here do not run: Receive holds them, as the depth counter is raised.
void TCalcMessages::LetPendingMessagesRun()
{
    LetEventsRun(QEventLoop::ExcludeUserInputEvents);
}

void TCalcMessages::LetModalInputRun()
{
    LetEventsRun(QEventLoop::AllEvents);
}

// The keys are held inside the guarded action, so they are released before HoldMessagesDuring
// posts the held messages again.
void TCalcMessages::LetEventsRun(QEventLoop::ProcessEventsFlags flags)
{
    // Keys the program typed wait too: they would change the tape in the
    // middle of the operation.
    HoldMessagesDuring([this, flags] {
        TKeyInjector &keys = m_window.KeyInjector();
        keys.Hold();
        try {
            QCoreApplication::processEvents(flags);
        } catch (...) {
            // Without this release an exception would leave the typed keys held for good. The
            // rethrown error goes on to RunGuarded, which turns it into a beep.
            keys.Release();
            throw;
        }
        keys.Release();
    });
}

// The text is stored before the beep, so it is already there for whoever looks up the reason. The
// text of a standard exception is read as UTF-8.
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

// Calls may nest, for example when a handler reached through Send lets events run: the depth goes
// 0, 1, 2, 1, 0, and held messages are posted only at the last step. The action is guarded, so an
// error caught there still reaches the decrement below.
void TCalcMessages::HoldMessagesDuring(const std::function<void()> &action)
{
    ++m_lettingMessagesRun;
    RunGuarded(action);
    --m_lettingMessagesRun;
    if (m_lettingMessagesRun == 0)
        RepostHeldMessages();
}

// Held messages keep their order among themselves but go behind messages already waiting in Qt's
// queue. PostMessage counts them again, and drops them if the window is being destroyed by now.
void TCalcMessages::RepostHeldMessages()
{
    std::vector<TPostedMessageEvent> held;
    // Swapping empties the member first, so no message is both held and queued, and the loop runs
    // over a list that nothing else changes.
    held.swap(m_heldMessages);
    for (const TPostedMessageEvent &m : held)
        PostMessage(m.Message, m.WParam, m.LParam);
}

namespace {

// Takes a snapshot of the settings in the form the mediator event expects, so a new general option
// reaches the tapes only if it is also copied here.
TGenlOptionsVariables GeneralOptions(const TApplControlData &settings)
{
    TGenlOptionsVariables options;
    options.AkeyIsPluskey = settings.AkeyIsPluskey();
    options.AutoIncreaseDecimalPlaces = settings.AutoIncreaseDecimalPlaces();
    options.AutosetTotalType = settings.AutosetTotalType();
    options.ConfirmDeleteLine = settings.ConfirmDeleteLine();
    options.ConfirmEraseTape = settings.ConfirmEraseTape();
    options.ConfirmDisableAnnot = settings.ConfirmDisableAnnot();
    options.ConfirmDeleteSeries = settings.ConfirmDeleteSeries();
    options.ConfirmDeleteTableLine = settings.ConfirmDeleteTableLine();
    options.ConfirmDeleteTableColumn = settings.ConfirmDeleteTableColumn();
    options.ConfirmEmptyResetTable = settings.ConfirmEmptyResetTable();
    settings.GetTapeScreenColorSchemeCopy(options.TapeScreenColorScheme);
    options.GrandTotalCreationDisplayState = settings.GrandTotalCreationDisplayState();
    options.GroupTotalCreationDisplayState = settings.GroupTotalCreationDisplayState();
    options.MaxMRUFiles = settings.MaxMRUFiles();
    options.MaxTableDataCols = settings.MaxTableDataCols();
    options.StartupRoundingMethod = settings.StartupRoundingMethod();
    options.TotalLineFontStyle = settings.GetTapeScreenTLFontStyleAdjustValue();
    options.TapeScreenFont = settings.TapeScreenFont();
    return options;
}

} // namespace

// Receive calls this only at depth zero. Each Send below raises the depth for its own length, so
// messages posted by a handler run after this one has finished.
void TCalcMessages::RunMessage(int message, int wParam, int lParam)
{
    Q_UNUSED(wParam);
    TCalcForm &form = m_window.Form();
    TCalcDisplay &display = m_window.Display();
    TCalcWindowState &state = m_window.State();
    // For events whose single input is a command word; whether the event was handled is ignored.
    const auto word = [this](const char *event, const char *text) {
        const TMedString in(QString::fromLatin1(text));
        Send(QString::fromLatin1(event), &in);
    };
    switch (message) {
    case UM_SelectTapeGridRow: {
        // Queued events other than user input run first, so the selection comes after them.
        // Messages held meanwhile are posted again and follow this one. UM_SelectTableCell does
        // the same for the table, with the row in lParam too.
        LetPendingMessagesRun();
        const TMedLongint row(lParam);
        Send(QStringLiteral("FileMgr_SelectTapeGridRow"), &row);
        break;
    }
    case UM_GoToTapeLine:
        m_window.DecimalBoxes().UMGoToTapeLine();
        break;
    case UM_MemTotalToEntry:
        word("FileMgr_PerformMemoryFunction", "MemTotalToEntry");
        break;
    case UM_RecallSideTotal:
        word("FileMgr_PerformSideTapeFunction", "SideToEntry");
        break;
    case UM_ApplyDecimalsSpin:
        m_window.Decimals().UMApplyDecimalsSpin();
        break;
    case UM_RefreshTapeDecimals:
        m_window.Decimals().UMRefreshTapeDecimals();
        break;
    case UM_SpecifyTapeDecimals:
        m_window.Decimals().UMSpecifyTapeDecimals(lParam);
        break;
    case UM_ShowMultipleMessages: {
        TZor_MultMsgList &list = tMultMsg::MultMsgList();
        // Every tape of a long operation posts; the first shows what all
        // gathered, and the others find nothing left to show.
        if (list.Count() == 0)
            break;
        TfrmMultipleMsg *notify = qvMulMsg::NotifyWindow();
        notify->SetMessages(list.Messages());
        list.Clear();
        notify->PlaceBeside(m_window.x(), m_window.width(), m_window.height(), m_window.y());
        notify->show();
        QApplication::beep();
        break;
    }
    case UM_ApplyGeneralOptions:
        // Asked first, so that with no handler neither the options are gathered nor the grid
        // height checked.
        if (m_window.Mediator().IsHandled(QStringLiteral("FileMgr_ApplyGenlOptions"))) {
            const TGenlOptionsVariables options = GeneralOptions(*qxGloObj::ApplControlData());
            Send(QStringLiteral("FileMgr_ApplyGenlOptions"), &options);
            m_window.Geometry().CheckGridIPEBugHeight();
        }
        break;
    case UM_FitWidth:
    case UM_FitWidthTabsHidden:
        m_window.Geometry().FitWidthToDocuments();
        break;
    case UM_MemEntryToEntry:
        m_window.MemoryRecall().StartMemEntryToEntry();
        break;
    case UM_RefreshTotalType:
        m_window.Decimals().UMRefreshTotalType();
        break;
    case UM_SpecifyTapeTotalType:
        m_window.Decimals().UMSpecifyTapeTotalType();
        break;
    case UM_ZeroTotal:
        word("FileMgr_PerformEditTapeAction", "ZeroTotal");
        break;
    case UM_DoLinkWithStoredEntry:
        Send(QStringLiteral("FileMgr_DoLinkWithStoredEntryData"));
        break;
    case UM_DoCopyPasteWithStoredEntry:
        Send(QStringLiteral("FileMgr_DoCopyPasteWithStoredEntryCommand"));
        break;
    case UM_ApplyStayOnTop:
        // The setting is read when the message runs, not when it was posted, so several posts all
        // apply the latest value.
        m_window.Geometry().SetStayOnTop(qxGloObj::ApplControlData()->StayOnTop());
        break;
    case UM_SelectTableCell: {
        LetPendingMessagesRun();
        const TMedLongint row(lParam);
        Send(QStringLiteral("FileMgr_SelectTableColsCell"), &row);
        break;
    }
    case UM_VisibleDocumentChanged:
        m_window.FunctionPickList().CloseFunctionPickList();
        m_window.Decimals().VisibleDocumentChanged();
        m_window.Refresh().RefreshForVisibleDocument();
        FocusWhenNothingHasIt();
        break;
    case UM_VisibleFileChanged: {
        m_window.FunctionPickList().CloseFunctionPickList();
        m_window.Decimals().VisibleDocumentChanged();
        m_window.Refresh().RefreshForCurrentFile();
        m_window.Refresh().UpdateMenusFromFileState();
        FocusWhenNothingHasIt();
        TMedString name;
        // Only the last part of the path goes into the caption: "dir/a.txt" shows as "a.txt" after
        // the prefix. With no answer the old caption stays.
        if (Send(QStringLiteral("FileMgr_GetCurrentFileName"), nullptr, &name)) {
            display.SetCaption(QStringLiteral("Tallivorne - ") + QFileInfo(name.Value).fileName());
            m_window.Geometry().CheckGridIPEBugHeight();
        }
        break;
    }
    case UM_OpenCommandLineFile:
        if (!m_window.CommandLineFile().isEmpty())
            m_window.CalcFiles().OpenFile(m_window.CommandLineFile());
        break;
    case UM_EnsureSelectionVisible:
        LetPendingMessagesRun();
        Send(QStringLiteral("FileMgr_EnsurePartlyVisibleSelectedCellsVisible"));
        break;
    case UM_SelectDifferentSeries:
        Send(QStringLiteral("FileMgr_SelectDifferentSeriesObject"));
        break;
    case UM_InsertEmbeddedSeries: {
        // Edit > Insert > Embedded Series, then the keys that opened it;
        // a refused insert types nothing, the keys would land in the
        // series around it.
        const bool inserted = m_window.Commands().PerformEditTapeAction(QStringLiteral("InsertNewEmbeddedSeries"));
        // lParam chooses the text: -1 takes the stored characters, 0 types nothing, and another
        // value is one character code, so 40 types "(".
        const QString chars = lParam == -1 ? state.NewEmbeddedSeriesChars
                              : lParam != 0 ? QString(QChar(lParam))
                                            : QString();
        if (inserted && !chars.isEmpty())
            SimKeys::TypeText(chars);
        break;
    }
    case UM_DeleteBracketedSeries:
    case UM_DeleteSeriesWithLine:
        // Edit > Delete > Series.
        if (m_window.Prompts().ConfirmDeleteSeries())
            m_window.Commands().PerformEditTapeAction(QStringLiteral("DeleteSeries"));
        break;
    case UM_PostRecalc:
        Send(QStringLiteral("FileMgr_DoPostRecalcProcessing"));
        break;
    case UM_InsertSeries:
        // Edit > Insert > New Series.
        m_window.Commands().PerformEditTapeAction(QStringLiteral("InsertNewSeries"));
        break;
    case UM_ResendChars:
        if (!state.CharsToResend.isEmpty()) {
            // Copied and cleared before typing, so a second message finds nothing to repeat, and
            // characters stored while typing are not wiped afterwards.
            const QString chars = state.CharsToResend;
            state.CharsToResend.clear();
            SimKeys::TypeText(chars);
        }
        break;
    case UM_FocusDecimals:
        form.spnDecimals->setFocus();
        form.spnDecimals->selectAll();
        break;
    case UM_CheckHeight:
        m_window.Geometry().CheckGridIPEBugHeight();
        break;
    case UM_ShowWarningIcon:
        display.ShowWarningSign(true);
        break;
    case UM_HideWarningIcon:
        display.ShowWarningSign(false);
        break;
    default:
        // 1136, 1139, 1140 and numbers nobody posts.
        break;
    }
}

void TCalcMessages::FocusWhenNothingHasIt()
{
    // A null result means that no widget of the application has the focus. Focus in another
    // window, such as a dialog, also counts as none here, while a control of this window keeps it,
    // so a page change does not interrupt typing there.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != &m_window)
        m_window.Display().FocusVisibleDocument();
}
