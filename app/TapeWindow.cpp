/*
 * Connects menus, documents, tapes and posted messages in one window. Menu actions go to the
 * document manager through Send or to the visible tape through RunTapeCommand, which turns an
 * exception into a beep with an explanation. Posted messages come in through event and are run by
 * RunMessage, but while m_lettingMessagesRun is above zero they are kept in m_heldMessages and
 * posted again when the outermost hold ends. The constructor sets up services, handlers and tabs
 * before it makes the manager, and the destructor drops the documents before it detaches the
 * handlers and frees the global objects.
 */
#include "TapeWindow.h"

#include "FileTabControl.h"

#include "SimKeys.h"
#include "SimKeysInjector.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qxGloTyp.h"
#include "tExtGridView.h"
#include "tMultMsg.h"
#include "qvAplCtl.h"
#include "qvPLDOb.h"
#include "qxGloObj.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QStatusBar>

namespace {

// Window-message numbers the tape posts.
constexpr int UM_SelectTapeGridRow = qvMsgSto::WM_USER + 101;
// RunMessage switches on these numbers together with those of qvMsgSto and qvCalObj, so a value
// equal to another case label there would not compile.
constexpr int UM_ShowMultipleMessages = qvMsgSto::WM_USER + 108;
constexpr int UM_ZeroTotal = qvMsgSto::WM_USER + 117;

} // namespace

TTapeWindow::TTapeWindow(const QString &documentName, QWidget *parent) : QMainWindow(parent)
{
    // Raises ERegistryError when the function tables do not fit.
    qxGloObj::CreateGlobalObjects(&m_mediator, this);
    // Registered before the manager exists, so that its events find a receiver as soon as it is
    // built on the same mediator.
    RegisterWindowServices();
    m_warning = new QLabel(QStringLiteral("\u26A0"), this);
    m_warning->setToolTip(QStringLiteral("Help > Explain Last Beep tells why the last key was refused."));
    m_warning->setVisible(false);
    statusBar()->addPermanentWidget(m_warning);

    // Each turn adds one digit: bounded(10) gives 0 to 9, so a 7 appends the character "7". The
    // tape's line and series copies and pastes are given this id.
    for (int i = 0; i < 16; ++i)
        m_sessionId += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    AddFileMenu();
    AddEditMenu();
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Explain Last &Beep"), this, [] { qvMsgSto::ShowLastBeepMessage(); });

    qvMulMsg::SetOwnerWindow(this);
    // The host's callback queues the message instead of running it, so the code that sends it
    // finishes its own work first.
    m_notifyHost = std::make_unique<TNotifyWindowHost>(
        this, [this](int message, int wParam, int lParam) { PostMessage(message, wParam, lParam); });
    // This takes a bare pointer while m_notifyHost keeps the ownership, so the destructor has to
    // set it back to null before the members go.
    qvMsgSto::SetHost(m_notifyHost.get());
    m_keyInjector = std::make_unique<TKeyInjector>();
    qvCalObj::SetBeepHandler([] { QApplication::beep(); });
    qvCalObj::SetProcessMessagesHandler([this] { LetPendingMessagesRun(); });

    m_fileTabs = new TFileTabControl(this);
    setCentralWidget(m_fileTabs);
    // The tabs must exist by now, because the manager is given a reference to them.
    MakeFileManager();
    if (!documentName.isEmpty()) {
        const TMedString name(documentName);
        // A failed open does not leave the constructor as an ETallivorneError or std::exception:
        // Send catches both, and the window comes up with the failure as its last beep message.
        Send(QStringLiteral("FileMgr_OpenFile"), &name);
    }
    // Called directly because m_manager is still null while the manager is being built, and
    // VisibleFileChanged ignores events that arrive then.
    VisibleFileChanged();

    resize(520, 640);
    View().setFocus();
}

TTapeWindow::~TTapeWindow()
{
    // The documents go before the tabs they live on.
    m_manager.reset();
    // The process-messages handler captures this window, so it must not outlive it.
    qvCalObj::SetProcessMessagesHandler(nullptr);
    qvCalObj::SetBeepHandler(nullptr);
    qvMsgSto::SetHost(nullptr);
    qvMulMsg::SetOwnerWindow(nullptr);
    // Settings never loaded would overwrite the stored ones with defaults.
    if (m_settingsLoaded)
        qxGloObj::ApplControlData()->SaveSettings();
    qxGloObj::FreeGlobalObjects();
}

void TTapeWindow::MakeFileManager()
{
    // Assigning alone would build the new manager while the old one and its documents still used
    // the same tabs and mediator. Resetting first also leaves m_manager null during construction,
    // which VisibleFileChanged checks for.
    m_manager.reset();
    m_manager = std::make_unique<TFileManager>(m_mediator, *m_fileTabs);
}

void TTapeWindow::showEvent(QShowEvent *event)
{
    if (!m_settingsLoaded) {
        // A window can be shown many times; the flag limits loading to the first show and tells
        // the destructor that there are settings worth saving.
        m_settingsLoaded = true;
        qxGloObj::ApplControlData()->LoadSettings();
        qxGloObj::PageLayoutDefaults()->LoadDefaults();
        // The program makes its documents once the settings are read: the
        // untitled document nothing has touched yet starts again from them.
        const TQvFile *document = m_manager->CurrentDocument();
        if (m_manager->GetDocumentTabCount() == 1 && document && document->IsUntitled() && !document->IsModified()) {
            // This destroys the file that document points to, so the pointer must not be used
            // after this call. The new view then needs its own title, event filter and focus.
            MakeFileManager();
            VisibleFileChanged();
            View().setFocus();
        }
    }
    QMainWindow::showEvent(event);
}

// Needs a current document, as the pointer is not tested here; Tape and Grid depend on the same
// condition.
TQvFile &TTapeWindow::Document() const
{
    return *m_manager->CurrentDocument();
}

TCalculator &TTapeWindow::Tape() const
{
    return Document().CurrentTape();
}

TZor_ExtStringGrid &TTapeWindow::Grid() const
{
    return Tape().Grid();
}

// Looked up afresh at each call, since switching a file tab or a page changes the answer. A sheet
// must be current and its active page must be a grid view.
TZor_ExtStringGridView &TTapeWindow::View() const
{
    // The document's page control fills its sheet; its active page is the
    // visible tape's view.
    auto *pages = m_fileTabs->currentWidget()->findChild<TTabPageControl *>();
    return *qobject_cast<TZor_ExtStringGridView *>(pages->currentWidget());
}

// Returns what the mediator's Handle returned. The result is also false when the handler threw,
// because the exception is caught before handled is assigned.
bool TTapeWindow::Send(const QString &event, const TMedParam *in, TMedParam *out)
{
    // No posted message runs inside the manager's work (an open lets
    // pending messages run before it reads the file).
    bool handled = false;
    HoldMessagesDuring([&] { handled = m_mediator.Handle(event, in, out); });
    return handled;
}

void TTapeWindow::RegisterWindowServices()
{
    // What the open-documents manager asks of the main window.
    m_mediator.AddTyped<TOsMsgVariables, TMedParam>(
        QStringLiteral("UI_PostMainFormWindowsMsg"),
        [this](const TOsMsgVariables *in, TMedParam *) {
            if (in)
                PostMessage(in->Message, in->WParam, in->LParam);
        });
    m_mediator.Add(QStringLiteral("UI_VisibleFileChanged"),
                   [this](const TMedParam *, TMedParam *) { VisibleFileChanged(); });
    m_mediator.Add(QStringLiteral("UI_VisibleDocumentChanged"),
                   [this](const TMedParam *, TMedParam *) { VisibleFileChanged(); });
    // Keys typed before an embedded series is inserted wait for it.
    m_mediator.AddTyped<TMedString, TMedParam>(
        QStringLiteral("UI_StoreNewEmbeddedSeriesChars"),
        [this](const TMedString *in, TMedParam *) {
            // The characters stay here until an insert message with lParam -1 collects them.
            if (in)
                m_embeddedSeriesChars = in->Value;
        });
}

// The title shows the name without its folder: "/docs/sum.tlv" gives "Tallivorne - sum.tlv".
// Installing the filter again on the same view does not make it run twice, as Qt moves it to the
// front instead. Views shown earlier keep theirs, so eventFilter compares the watched object with
// the current view.
void TTapeWindow::VisibleFileChanged()
{
    if (!m_manager || !m_manager->CurrentDocument())
        return;
    setWindowTitle(QStringLiteral("Tallivorne - ") + QFileInfo(Document().FileName()).fileName());
    // Ctrl+End reaches the visible tape's view first.
    View().installEventFilter(this);
}

void TTapeWindow::AddFileMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *newFile = file->addAction(QStringLiteral("&New"), this, [this] { Send(QStringLiteral("FileMgr_NewFile")); });
    newFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addAction(QStringLiteral("&Close"), this, [this] { Send(QStringLiteral("FileMgr_CloseCurrentFile")); });
    QAction *next = file->addAction(QStringLiteral("Next &Document"), this,
                                    [this] { Send(QStringLiteral("FileMgr_ToggleOpenFiles")); });
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QAction *previous = file->addAction(QStringLiteral("&Previous Document"), this,
                                        [this] { Send(QStringLiteral("FileMgr_ToggleBackOpenFiles")); });
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
}

// The inner lambdas call Tape() when the action is triggered, not when the menu is built, so a
// command works on the tape visible at that moment.
void TTapeWindow::AddEditMenu()
{
    // Ctrl+C and Ctrl+V stay with the entry cell's text; the tape's line
    // copy and pastes take Shift as well.
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction *copyLine = edit->addAction(QStringLiteral("Copy &Line"), this,
                                        [this] { RunTapeCommand([this] { Tape().CopyLine(m_sessionId); }); });
    copyLine->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QAction *pasteLine = edit->addAction(QStringLiteral("Paste L&ine"), this,
                                         [this] { RunTapeCommand([this] { Tape().PasteTapeLine(m_sessionId); }); });
    pasteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QAction *pasteData = edit->addAction(QStringLiteral("Paste &Data As New Series"), this,
                                         [this] { RunTapeCommand([this] { Tape().PasteData(); }); });
    pasteData->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    QAction *copySeries = edit->addAction(
        QStringLiteral("Copy &Series"), this,
        [this] { RunTapeCommand([this] { Tape().CopySeries(QStringLiteral("copy"), m_sessionId); }); });
    copySeries->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction *pasteSeries = edit->addAction(QStringLiteral("Paste Se&ries"), this,
                                           [this] { RunTapeCommand([this] { Tape().PasteSeries(m_sessionId); }); });
    pasteSeries->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    edit->addSeparator();
    QAction *deleteLine = edit->addAction(QStringLiteral("Delete Li&ne"), this,
                                          [this] { RunTapeCommand([this] { Tape().DeleteLine(); }); });
    deleteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction *insertLine = edit->addAction(QStringLiteral("&Insert Line"), this,
                                          [this] { RunTapeCommand([this] { Tape().InsertLine(); }); });
    insertLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
}

// Changes the command made before it threw are not undone here. The message is stored before the
// beep, ready for Help > Explain Last Beep.
void TTapeWindow::RunTapeCommand(const std::function<void()> &command)
{
    try {
        command();
    } catch (const ETallivorneError &e) {
        qvMsgSto::SetLastBeepMessage(e.Message());
        QApplication::beep();
    } catch (const std::exception &e) {
        qvMsgSto::SetLastBeepMessage(QString::fromUtf8(e.what()));
        QApplication::beep();
    }
}

bool TTapeWindow::WarningShown() const
{
    // isVisible would also be false while the window itself is not on the screen; isHidden tells
    // whether the sign was switched off.
    return !m_warning->isHidden();
}

void TTapeWindow::PostMessage(int message, int wParam, int lParam)
{
    // The event must come from new, because Qt's queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(this, new TPostedMessageEvent(message, wParam, lParam));
}

bool TTapeWindow::event(QEvent *event)
{
    if (event->type() != TPostedMessageEvent::EventType())
        return QMainWindow::event(event);
    const auto *posted = static_cast<TPostedMessageEvent *>(event);
    if (m_lettingMessagesRun > 0) {
        // Stored as a copy, since Qt deletes the posted event once this method returns.
        m_heldMessages.push_back(*posted);
        return true;
    }
    RunTapeCommand([this, posted] { RunMessage(posted->Message, posted->WParam, posted->LParam); });
    return true;
}

bool TTapeWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The manager is tested first because View() needs a sheet with a page. The keypad flag is
    // masked out, so Ctrl+End works from either End key, while Ctrl+Shift+End goes on to the view.
    if (m_manager && watched == &View() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The cell editor would keep the key to move its caret to the end
        // of the text first.
        if (key->key() == Qt::Key_End && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            RunTapeCommand([this] { Tape().Focus().MoveToLastLine(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TTapeWindow::LetPendingMessagesRun()
{
    // Keys the program typed wait too: they would change the tape in the
    // middle of the operation.
    HoldMessagesDuring([this] {
        // User input is left in the queue by the flag below, but injected keys need this separate
        // hold, which must last until processEvents returns.
        m_keyInjector->Hold();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_keyInjector->Release();
    });
}

// Holds can nest: a Send whose work lets pending messages run takes the count 0, 1, 2, 1, 0, and
// the held messages are posted again at the final 0. The count comes down after a failed action
// too, as RunTapeCommand catches its ETallivorneError or std::exception.
void TTapeWindow::HoldMessagesDuring(const std::function<void()> &action)
{
    ++m_lettingMessagesRun;
    RunTapeCommand(action);
    --m_lettingMessagesRun;
    if (m_lettingMessagesRun == 0)
        RepostHeldMessages();
}

void TTapeWindow::RepostHeldMessages()
{
    std::vector<TPostedMessageEvent> held;
    // Swapping empties the member before anything is posted. The messages keep their order among
    // themselves but go behind those already queued.
    held.swap(m_heldMessages);
    for (const TPostedMessageEvent &m : held)
        PostMessage(m.Message, m.WParam, m.LParam);
}

void TTapeWindow::RunMessage(int message, int wParam, int lParam)
{
    Q_UNUSED(wParam);
    switch (message) {
    case qvMsgSto::UM_ShowWarningIcon:
        m_warning->setVisible(true);
        break;
    case qvMsgSto::UM_HideWarningIcon:
        m_warning->setVisible(false);
        break;
    case UM_SelectTapeGridRow:
        // Other pending events are handled before the row moves; messages to this window among
        // them are held and posted again.
        LetPendingMessagesRun();
        Grid().SetRow(lParam);
        break;
    case UM_ZeroTotal:
        // Edit > Zero Total on the tape. Keys typed ahead wait: they belong
        // to the line after the zero total.
        Tape().InsertZeroTotalLine();
        break;
    // lParam selects the text to type: -1 takes the stored characters, a positive value is one
    // character code (53 gives "5"), and anything else gives no text.
    case qvCalObj::UM_InsertEmbeddedSeries: {
        // Edit > Insert > Embedded Series, then the keys that opened it.
        QString chars = lParam == -1 ? m_embeddedSeriesChars : lParam > 0 ? QString(QChar(lParam)) : QString();
        // Cleared whichever source was used, so that old characters cannot turn up in a later
        // series.
        m_embeddedSeriesChars.clear();
        bool inserted = false;
        // Caught here as well as in event, so a failed insertion leaves inserted false and the
        // characters are not typed into the wrong place.
        RunTapeCommand([this, &inserted] { inserted = Tape().InsertEmbeddedSeries(); });
        if (inserted && !chars.isEmpty())
            SimKeys::TypeText(chars);
        break;
    }
    case qvCalObj::UM_DeleteBracketedSeries:
    case qvCalObj::UM_DeleteSeriesWithLine:
        // Edit > Delete > Series on the focus line.
        RunTapeCommand([this] { Tape().DeleteSeries(); });
        break;
    case UM_ShowMultipleMessages: {
        TZor_MultMsgList &list = tMultMsg::MultMsgList();
        TfrmMultipleMsg *notify = qvMulMsg::NotifyWindow();
        notify->SetMessages(list.Messages());
        // Emptied after the handover, so the next notification does not repeat these messages.
        list.Clear();
        notify->PlaceBeside(x(), width(), height(), y());
        notify->show();
        QApplication::beep();
        break;
    }
    default:
        break;
    }
}
