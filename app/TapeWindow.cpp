#include "TapeWindow.h"
#include "LineGroupManager.h"

#include "SimKeys.h"
#include "SimKeysInjector.h"
#include "qvCalObj.h"
#include "qvEntFun.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qxGloTyp.h"
#include "tExtGridView.h"
#include "tMultMsg.h"
#include "qvAplCtl.h"
#include "qvPLDOb.h"
#include "qxGloObj.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QStatusBar>

namespace {

// Window-message numbers the tape posts.
constexpr int UM_SelectTapeGridRow = qvMsgSto::WM_USER + 101;
constexpr int UM_ShowMultipleMessages = qvMsgSto::WM_USER + 108;
constexpr int UM_ZeroTotal = qvMsgSto::WM_USER + 117;

} // namespace

QEvent::Type TPostedMessageEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TTapeWindow::TTapeWindow(const QString &documentName, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tallivorne - %1")
                       .arg(documentName.isEmpty() ? QStringLiteral("Untitled") : documentName));

    // Raises ERegistryError when the function tables do not fit.
    qxGloObj::CreateGlobalObjects(&m_mediator, this);
    RegisterDocumentServices();
    MakeTape();
    m_view = new TZor_ExtStringGridView(&m_grid, this);
    m_view->installEventFilter(this);
    setCentralWidget(m_view);

    m_warning = new QLabel(QStringLiteral("\u26A0"), this);
    m_warning->setToolTip(QStringLiteral("Help > Explain Last Beep tells why the last key was refused."));
    m_warning->setVisible(false);
    statusBar()->addPermanentWidget(m_warning);

    for (int i = 0; i < 16; ++i)
        m_sessionId += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    AddEditMenu();
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Explain Last &Beep"), this, [] { qvMsgSto::ShowLastBeepMessage(); });

    qvMulMsg::SetOwnerWindow(this);
    m_notifyHost = std::make_unique<TNotifyWindowHost>(
        this, [this](int message, int wParam, int lParam) { PostMessage(message, wParam, lParam); });
    qvMsgSto::SetHost(m_notifyHost.get());
    m_keyInjector = std::make_unique<TKeyInjector>();
    qvCalObj::SetBeepHandler([] { QApplication::beep(); });
    qvCalObj::SetProcessMessagesHandler([this] { LetPendingMessagesRun(); });

    resize(520, 640);
    m_view->setFocus();
}

TTapeWindow::~TTapeWindow()
{
    qvCalObj::SetProcessMessagesHandler(nullptr);
    qvCalObj::SetBeepHandler(nullptr);
    qvMsgSto::SetHost(nullptr);
    qvMulMsg::SetOwnerWindow(nullptr);
    m_tape.reset();
    delete m_view; // before the grid it shows
    m_view = nullptr;
    // Settings never loaded would overwrite the stored ones with defaults.
    if (m_settingsLoaded)
        qxGloObj::ApplControlData()->SaveSettings();
    qxGloObj::FreeGlobalObjects();
}

void TTapeWindow::MakeTape()
{
    m_tape.reset();
    m_tape = std::make_unique<TCalculator>(m_grid, &m_mediator);
    // Line groups whose source changed are recomputed once the tape has
    // refreshed its totals, as a document has them recomputed.
    m_tape->Hooks().OnLineGroupsPending = [](TCalculator &tape) { LineGroupManager().RecalcMarkedLineGroups(tape); };
    // A tape page's grid: its cells are always being edited.
    m_grid.SetOptions(m_grid.Options() | goEditing | goAlwaysShowEditor);
    m_grid.ShowEditor();
}

void TTapeWindow::showEvent(QShowEvent *event)
{
    if (!m_settingsLoaded) {
        m_settingsLoaded = true;
        qxGloObj::ApplControlData()->LoadSettings();
        qxGloObj::PageLayoutDefaults()->LoadDefaults();
        // The program makes its documents once the settings are read: a tape
        // nothing has touched yet starts again from them.
        if (!m_tape->IsModified() && m_tape->Rows().LineCount() == 1)
            MakeTape();
    }
    QMainWindow::showEvent(event);
}

void TTapeWindow::RegisterDocumentServices()
{
    // What a new untitled document answers its tape.
    m_mediator.AddTyped<TMedParam, TMedInteger>(
        QStringLiteral("FileObj_GetStartupDecimalPlaces"),
        [](const TMedParam *, TMedInteger *out) { if (out) out->Value = qxGloObj::ApplControlData()->StartupDecimals(); });
    m_mediator.AddTyped<TMedParam, TMedChar>(
        QStringLiteral("FileObj_GetDefaultTrigUnits"),
        [](const TMedParam *, TMedChar *out) { if (out) out->Value = qxGloObj::ApplControlData()->DefaultTrigUnits(); });
    // Every document hands its tapes the program's one typed-name list.
    m_mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
        QStringLiteral("FileObj_GetFunctionLists"),
        [](const TMedParam *, TMedFunctionListGroup *out) { if (out) out->FunctionList = qvEntFun::TypedNameList(); });
    // Keys typed before an embedded series is inserted wait for it.
    m_mediator.AddTyped<TMedString, TMedParam>(
        QStringLiteral("FileObj_StoreNewEmbeddedSeriesChars"),
        [this](const TMedString *in, TMedParam *) {
            if (in)
                m_embeddedSeriesChars = in->Value;
        });
    m_mediator.AddTyped<TOsMsgVariables, TMedParam>(
        QStringLiteral("FileObj_PostMainFormWindowsMsg"),
        [this](const TOsMsgVariables *in, TMedParam *) {
            if (in)
                PostMessage(in->Message, in->WParam, in->LParam);
        });
}

void TTapeWindow::AddEditMenu()
{
    // Ctrl+C and Ctrl+V stay with the entry cell's text; the tape's line
    // copy and pastes take Shift as well.
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction *copyLine = edit->addAction(QStringLiteral("Copy &Line"), this,
                                        [this] { RunTapeCommand([this] { m_tape->CopyLine(m_sessionId); }); });
    copyLine->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QAction *pasteLine = edit->addAction(QStringLiteral("Paste L&ine"), this,
                                         [this] { RunTapeCommand([this] { m_tape->PasteTapeLine(m_sessionId); }); });
    pasteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QAction *pasteData = edit->addAction(QStringLiteral("Paste &Data As New Series"), this,
                                         [this] { RunTapeCommand([this] { m_tape->PasteData(); }); });
    pasteData->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    QAction *copySeries = edit->addAction(
        QStringLiteral("Copy &Series"), this,
        [this] { RunTapeCommand([this] { m_tape->CopySeries(QStringLiteral("copy"), m_sessionId); }); });
    copySeries->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction *pasteSeries = edit->addAction(QStringLiteral("Paste Se&ries"), this,
                                           [this] { RunTapeCommand([this] { m_tape->PasteSeries(m_sessionId); }); });
    pasteSeries->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    edit->addSeparator();
    QAction *deleteLine = edit->addAction(QStringLiteral("Delete Li&ne"), this,
                                          [this] { RunTapeCommand([this] { m_tape->DeleteLine(); }); });
    deleteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction *insertLine = edit->addAction(QStringLiteral("&Insert Line"), this,
                                          [this] { RunTapeCommand([this] { m_tape->InsertLine(); }); });
    insertLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
}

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
    return !m_warning->isHidden();
}

void TTapeWindow::PostMessage(int message, int wParam, int lParam)
{
    QCoreApplication::postEvent(this, new TPostedMessageEvent(message, wParam, lParam));
}

bool TTapeWindow::event(QEvent *event)
{
    if (event->type() != TPostedMessageEvent::EventType())
        return QMainWindow::event(event);
    const auto *posted = static_cast<TPostedMessageEvent *>(event);
    if (m_lettingMessagesRun > 0) {
        m_heldMessages.push_back(*posted);
        return true;
    }
    RunTapeCommand([this, posted] { RunMessage(posted->Message, posted->WParam, posted->LParam); });
    return true;
}

bool TTapeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The cell editor would keep the key to move its caret to the end
        // of the text first.
        if (key->key() == Qt::Key_End && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            RunTapeCommand([this] { m_tape->Focus().MoveToLastLine(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TTapeWindow::LetPendingMessagesRun()
{
    // Keys the program typed wait too: they would change the tape in the
    // middle of the operation.
    ++m_lettingMessagesRun;
    m_keyInjector->Hold();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_keyInjector->Release();
    --m_lettingMessagesRun;
    if (m_lettingMessagesRun == 0) {
        std::vector<TPostedMessageEvent> held;
        held.swap(m_heldMessages);
        for (const TPostedMessageEvent &m : held)
            PostMessage(m.Message, m.WParam, m.LParam);
    }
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
        LetPendingMessagesRun();
        m_grid.SetRow(lParam);
        break;
    case UM_ZeroTotal:
        // Edit > Zero Total on the tape. Keys typed ahead wait: they belong
        // to the line after the zero total.
        m_tape->InsertZeroTotalLine();
        break;
    case qvCalObj::UM_InsertEmbeddedSeries: {
        // Edit > Insert > Embedded Series, then the keys that opened it.
        QString chars = lParam == -1 ? m_embeddedSeriesChars : lParam > 0 ? QString(QChar(lParam)) : QString();
        m_embeddedSeriesChars.clear();
        bool inserted = false;
        RunTapeCommand([this, &inserted] { inserted = m_tape->InsertEmbeddedSeries(); });
        if (inserted && !chars.isEmpty())
            SimKeys::TypeText(chars);
        break;
    }
    case qvCalObj::UM_DeleteBracketedSeries:
    case qvCalObj::UM_DeleteSeriesWithLine:
        // Edit > Delete > Series on the focus line.
        RunTapeCommand([this] { m_tape->DeleteSeries(); });
        break;
    case UM_ShowMultipleMessages: {
        TZor_MultMsgList &list = tMultMsg::MultMsgList();
        TfrmMultipleMsg *notify = qvMulMsg::NotifyWindow();
        notify->SetMessages(list.Messages());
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
