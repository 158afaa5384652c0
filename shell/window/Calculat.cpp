/*
 * Runs the main window's life from building its controls to freeing the shared objects. The
 * constructor builds the form and the collaborators, then FormCreate sets up the mediator, the
 * global objects and the program-wide handlers. The first show event runs FormShow, which applies
 * the stored settings, creates the document manager and posts the opening of the command-line
 * file. A close passes FormCloseQuery, which can refuse it, and FormClose, which copies the
 * window's state into the settings. FormDestroy saves those and takes the rest down, each object
 * after its users.
 */
#include "Calculat.h"

#include "CalcCommandPattern.h"
#include "CalcCommands.h"
#include "CalcEditMenu.h"
#include "CalcFileMenu.h"
#include "CalcPrintMenu.h"
#include "CalcInsertMenu.h"
#include "CalcMenuBarFocus.h"
#include "CalcMenuShortcuts.h"
#include "CalcDecimalBoxes.h"
#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcFiles.h"
#include "CalcFunctionPickList.h"
#include "CalcGeometry.h"
#include "CalcKeyPreview.h"
#include "CalcKeypad.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "CalcRefresh.h"
#include "CalcTabOrder.h"
#include "CalcViewMenu.h"
#include "CalcHelpMenu.h"
#include "CalcToolBars.h"
#include "CalcToolsMenu.h"
#include "CalcWhatsThis.h"
#include "HelpSystem.h"
#include "CalcAuxTapes.h"
#include "CalcMemoryMenu.h"
#include "CalcMemoryRecall.h"
#include "CalcSideMenu.h"
#include "Qxabout.h"
#include "CalcDialogs.h"
#include "DocumentQuestions.h"
#include "CalcConfigureMenus.h"
#include "CalcOptionsMenu.h"
#include "CalcTableColTotalBox.h"
#include "CalcTableMenu.h"
#include "FileTabControl.h"
#include "LocaleInfo.h"
#include "PlatformPrinter.h"
#include "ShowMessageBox.h"
#include "SimKeysInjector.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "tvDfltPrtr.h"
#include "zorspin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSessionManager>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

TfrmCalc::TfrmCalc(const QString &commandLineFile, QWidget *parent)
    : QMainWindow(parent), m_commandLineFile(commandLineFile)
{
    // The controls come first, since collaborators reach into the form while they are being made:
    // TCalcWhatsThis, for one, walks its keys and tool bars.
    m_form.Build(*this);
    m_display = std::make_unique<TCalcDisplay>(*this);
    m_messages = std::make_unique<TCalcMessages>(*this);
    m_refresh = std::make_unique<TCalcRefresh>(*this);
    m_geometry = std::make_unique<TCalcGeometry>(*this);
    m_commands = std::make_unique<TCalcCommands>(*this);
    m_prompts = std::make_unique<TCalcPrompts>(*this);
    m_calcFiles = std::make_unique<TCalcFiles>(*this);
    m_keypad = std::make_unique<TCalcKeypad>(*this);
    m_keyPreview = std::make_unique<TCalcKeyPreview>(*this);
    m_functionPickList = std::make_unique<TCalcFunctionPickList>(*this);
    m_commandPattern = std::make_unique<TCalcCommandPattern>(*this);
    m_menuShortcuts = std::make_unique<TCalcMenuShortcuts>(*this);
    m_menuBarFocus = std::make_unique<TCalcMenuBarFocus>(*this, *menuBar());
    m_editMenu = std::make_unique<TCalcEditMenu>(*this);
    m_insertMenu = std::make_unique<TCalcInsertMenu>(*this);
    m_fileMenu = std::make_unique<TCalcFileMenu>(*this);
    m_printMenu = std::make_unique<TCalcPrintMenu>(*this);
    m_viewMenu = std::make_unique<TCalcViewMenu>(*this);
    m_decimals = std::make_unique<TCalcDecimals>(*this);
    m_decimalBoxes = std::make_unique<TCalcDecimalBoxes>(*this);
    // Tools and Help menus, context help, What's This, the tool bars' images.
    m_toolsMenu = std::make_unique<TCalcToolsMenu>(*this);
    m_helpMenu = std::make_unique<TCalcHelpMenu>(*this);
    m_whatsThis = std::make_unique<TCalcWhatsThis>(*this);
    m_toolBars = std::make_unique<TCalcToolBars>(*this);
    m_memoryMenu = std::make_unique<TCalcMemoryMenu>(*this);
    m_memoryRecall = std::make_unique<TCalcMemoryRecall>(*this);
    m_sideMenu = std::make_unique<TCalcSideMenu>(*this);
    m_auxTapes = std::make_unique<TCalcAuxTapes>(*this);
    m_dialogs = std::make_unique<TCalcDialogs>(*this);
    m_tableMenu = std::make_unique<TCalcTableMenu>(*this);
    m_tableColTotalBox = std::make_unique<TCalcTableColTotalBox>(*this);
    m_optionsMenu = std::make_unique<TCalcOptionsMenu>(*this);
    m_configureMenus = std::make_unique<TCalcConfigureMenus>(*this);
    // Last, because it calls m_display at once and installs handlers that use m_messages,
    // m_menuShortcuts and m_decimals.
    FormCreate();
    // Logging off closes the window as the user would.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // close() returns false when closeEvent ignored the event, that is, when the user chose
        // Cancel at the save question; the log-off is then called off too.
        if (!close())
            manager.cancel();
    });
}

TfrmCalc::~TfrmCalc()
{
    // Runs in the destructor's body, while the collaborators it calls still live; the members
    // themselves are destroyed only afterwards.
    FormDestroy();
}

void TfrmCalc::FormCreate()
{
    // Resets the whole state, so the installed flags and the design sizes have to be filled in
    // after it.
    m_state = TCalcWindowState();
    m_state.Word97Installed = qvGloPrc::IsWord97Installed();
    m_state.WordInstalled = qvGloPrc::IsWordInstalled();
    m_form.spnDecimals->setRange(0, 15);
    m_form.lblLine->setBuddy(m_form.mmoTapeLineNum);
    m_form.mnuMemory->menuAction()->setEnabled(false);
    m_form.mnuEditTable->menuAction()->setVisible(false);
    m_form.mnuConfigTable->menuAction()->setVisible(false);
    // The sizes are taken from the maximum sizes here, before FormShow applies the hide options,
    // so that they hold the form's original values.
    m_state.DesignBottomPanelHeight = m_form.pnlBottomPanel->maximumHeight();
    m_state.DesignKeypadWidth = m_form.pnlKeypad->maximumWidth();
    m_state.DesignTopControlBarHeight = m_form.pnlTopControlBarContainer->maximumHeight();

    m_mediator = &qxGloObj::CreateMediator();
    // Registered between the making of the mediator and that of the global objects, so the display
    // is already listening while those are created.
    m_display->RegisterUIEvents();
    try {
        qxGloObj::CreateGlobalObjects(m_mediator, this);
    } catch (...) {
        // An exception that leaves the constructor keeps ~TfrmCalc from running, so FormDestroy
        // would not undo these steps. They are undone here in reverse order before the exception
        // goes on to the caller.
        m_display->UnregisterUIEvents();
        qxGloObj::FreeMediator();
        m_mediator = nullptr;
        throw;
    }

    // The keypad follows the entry characters the global objects set.
    if (qvGloCon::DivideOperChar() != QChar(0xF7))
        m_form.btnDivide->setText(QString(qvGloCon::DivideOperChar()));
    m_form.btnDecimal->setText(QString(LocaleInfo::Locale().DecimalSeparator));
    if (TCalculator::FractionSeparator() == QChar(u' ')) {
        m_form.btnSpace->setToolTip(QStringLiteral(
            "Space character (for fractions).  A space must precede the first digit of the numerator for all fractions."));
        m_form.btnTimeSeparator->setFixedWidth(m_form.btnZero->sizeHint().width());
    } else {
        m_form.btnSpace->setToolTip(QStringLiteral("Space character."));
        m_form.btnTimeSeparator->setFixedWidth(m_form.btnUnderscore->sizeHint().width());
    }

    // The services the tapes and the message store ask of the program.
    qvMulMsg::SetOwnerWindow(this);
    // The host hands notifications on as posted messages of this window. qvMsgSto is given a plain
    // pointer to it, so FormDestroy clears that pointer before it frees the host.
    m_notifyHost = std::make_unique<TNotifyWindowHost>(
        this, [this](int message, int wParam, int lParam) { m_messages->PostMessage(message, wParam, lParam); });
    qvMsgSto::SetHost(m_notifyHost.get());
    m_keyInjector = std::make_unique<TKeyInjector>();
    m_keyInjector->SetShortcutGate([this](const QKeySequence &key) { return m_menuShortcuts->PrepareShortcut(key); });
    // The user's keys follow the messages posted before them.
    m_keyInjector->SetWorkWaiting([this] { return m_messages->HasWaitingMessages(); });
    // These handlers are kept outside the window, and some capture it. Each one set from here on
    // needs its counterpart in FormDestroy, or it could be called after the window is gone.
    qvCalObj::SetBeepHandler([] { QApplication::beep(); });
    qvCalObj::SetProcessMessagesHandler([this] { m_messages->LetPendingMessagesRun(); });
    DocumentQuestions::SetConfirmHandler(&TCalcPrompts::AnswerDocumentQuestion);
    // A page or document the user shows by its tab: the one shown until now
    // keeps what its boxes show.
    TVetoTabWidget::SetBeforeUserChange([this] { m_decimals->ApplyWaitingPlaces(); });
}

void TfrmCalc::FormShow()
{
    // Show events also come when a hidden window is shown again; the start-up work runs for the
    // first one only.
    if (!m_state.FirstShow)
        return;
    // Cleared before the work starts, because pending messages run further down and a show event
    // among them would otherwise start it a second time.
    m_state.FirstShow = false;
    m_geometry->ApplyStartupSettings();
    try {
        TPlatformPrinter &printer = PlatformPrinter::Current();
        if (!printer.PrinterNames().isEmpty()) {
            // A negative index means no default was found, and the first printer is taken: with
            // three printers, -1 selects index 0 and 2 selects the last. If the lookup throws, the
            // handler below also falls back to the first. With no printers nothing is selected.
            const int index = tvDfltPrtr::DefaultPrinterIndex();
            printer.SetPrinterIndex(index < 0 ? 0 : index);
        }
    } catch (...) {
        TPlatformPrinter &printer = PlatformPrinter::Current();
        if (!printer.PrinterNames().isEmpty())
            printer.SetPrinterIndex(0);
    }
    // Made only now, after the start-up settings were applied; until then Files() returns nullptr.
    m_files = std::make_unique<TFileManager>(*m_mediator, *m_form.pgeFilesPageControl);

    const TApplControlData &settings = *qxGloObj::ApplControlData();
    m_geometry->SetHideKeypad(settings.HideKeypad());
    m_geometry->SetHideLowerKeypadButtons(settings.HideLowerKeypadBtns());
    m_geometry->SetHideToolbar(settings.HideToolbar());
    // A stored page outside the present tabs is ignored and the current page stays. With two
    // pages, 0 and 1 are accepted, while -1 and 2 are not.
    if (settings.LowerKeypadPage() >= 0 && settings.LowerKeypadPage() < m_form.pgeKeypad->count())
        m_form.pgeKeypad->setCurrentIndex(settings.LowerKeypadPage());
    m_geometry->SetHideBottomPanel(settings.HideBottomPanel());
    m_geometry->SetHideNonessentialMenus(settings.HideNonessentialMenus());
    // Follows the hide options, so that the stored geometry is applied to the final arrangement of
    // panels.
    m_geometry->RestoreWindowGeometry();
    try {
        m_geometry->FitWidthToDocuments();
    } catch (...) {
        // The width stays as it is.
    }
    m_form.mmoTapeLineNum->setFocus();
    m_display->FocusVisibleDocument();

    // Messages already waiting get their run before the command-line file is asked for, and that
    // request gets its own run before stay-on-top is posted.
    m_messages->LetPendingMessagesRun();
    m_messages->PostMessage(TCalcMessages::UM_OpenCommandLineFile);
    m_messages->LetPendingMessagesRun();
    m_messages->PostMessage(TCalcMessages::UM_ApplyStayOnTop);
}

bool TfrmCalc::focusNextPrevChild(bool next)
{
    // Qt's own focus order serves only as the fallback when CalcTabOrder reports that it did not
    // move the focus.
    return CalcTabOrder::MoveFocus(*this, next) || QMainWindow::focusNextPrevChild(next);
}

bool TfrmCalc::FormCloseQuery()
{
    // The questions see the places the boxes show.
    m_decimals->ApplyWaitingPlaces();
    QStringList changed;
    TMedStringListPointer list;
    list.List = &changed;
    // The list carries a pointer to the local changed, so the answer lands there during the call.
    // If nothing fills it, it stays empty and the window closes without a question.
    m_messages->Send(QStringLiteral("FileMgr_GetListOfModifiedNonEmptyFiles"), nullptr, &list);
    if (changed.isEmpty())
        return true;
    MessageBeep();
    // One changed document is asked about by its name, several by the whole list. Only Cancel
    // refuses the close; the other answers let it go on.
    const TMsgResult answer =
        changed.size() == 1 ? m_prompts->ConfirmSaveFile(changed.first()) : m_prompts->ConfirmSaveFiles(changed);
    return answer != TMsgResult::Cancel;
}

void TfrmCalc::FormClose()
{
    // This only updates the settings object in memory; FormDestroy saves it later, so the values
    // have to be in place before the window is freed.
    TApplControlData &settings = *qxGloObj::ApplControlData();
    m_geometry->StoreWindowGeometry();
    settings.SetHideBottomPanel(m_state.HideBottomPanel);
    settings.SetHideKeypad(m_state.HideKeypad);
    settings.SetHideLowerKeypadBtns(m_state.HideLowerKeypadBtns);
    settings.SetHideToolbar(m_state.HideToolbar);
    settings.SetHideNonessentialMenus(m_state.HideNonessentialMenus);
    settings.SetLowerKeypadPage(m_form.pgeKeypad->currentIndex());
    settings.SetStayOnTop(m_state.StayOnTop);
    StoreDocumentSetup();
}

void TfrmCalc::StoreDocumentSetup()
{
    TFileStateVariables state;
    // Without a handled request the state would hold only its initial values, so the set-up stored
    // earlier is kept.
    if (!m_messages->Send(QStringLiteral("FileMgr_GetCurrentFileState"), nullptr, &state))
        return;
    TApplControlData &settings = *qxGloObj::ApplControlData();
    settings.SetMemoryEnabled(state.MemoryEnabled);
    settings.SetSideTapeEnabled(state.SideTapeEnabled);
    settings.SetAuxTapeIds(state.AuxIds);
    settings.SetTableIds(state.TableIds);
    settings.SetAnnotationsEnabled(state.ShowAnnotations);
    settings.SetShowingLineNumbers(state.ShowLineNumbers);
    settings.SetShowingLinks(state.ShowLinks);
    settings.SetShowingRunningTotal(state.ShowRunningTotal);
    settings.SetShowingTableColumns(state.ShowTableColumns);
    settings.SetShowingTableAnnotations(state.TableHasAnnotationsColumn);
    settings.SetShowingTableLineNumbers(state.TableHasLineNumberColumn);
}

void TfrmCalc::FormDestroy()
{
    m_state.Destroying = true;
    TVetoTabWidget::SetBeforeUserChange(nullptr);
    // The help shows the function lists, which go with the window.
    HelpSystem::CloseHelpWindow();
    // An open pick list closes with no choice while its tape still lives.
    m_functionPickList->CloseFunctionPickList();
    // The documents go before the tabs they live on.
    m_files.reset();
    // The outside callers let go first, then the objects they used are freed: the message store
    // loses its host before m_notifyHost is reset.
    qvCalObj::SetProcessMessagesHandler(nullptr);
    qvCalObj::SetBeepHandler(nullptr);
    DocumentQuestions::SetConfirmHandler(nullptr);
    qvMsgSto::SetHost(nullptr);
    qvMulMsg::SetOwnerWindow(nullptr);
    m_keyInjector.reset();
    m_notifyHost.reset();
    // Settings never loaded would overwrite the stored ones with defaults.
    if (!m_state.FirstShow)
        qxGloObj::ApplControlData()->SaveSettings();
    // Comes after the saving, which still reads the settings through qxGloObj. The UI events are
    // then unregistered while the mediator exists, and the mediator goes last, mirroring
    // FormCreate.
    qxGloObj::FreeGlobalObjects();
    m_display->UnregisterUIEvents();
    qxGloObj::FreeMediator();
    m_mediator = nullptr;
}

bool TfrmCalc::event(QEvent *event)
{
    // The type check is what makes the cast below valid. Returning true marks the message as
    // handled, so QMainWindow does not see it.
    if (event->type() == TPostedMessageEvent::EventType()) {
        m_messages->Receive(*static_cast<TPostedMessageEvent *>(event));
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmCalc::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmCalc::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        // Keeps the window open and makes close() return false, which the log-off handler in the
        // constructor relies on.
        event->ignore();
        return;
    }
    FormClose();
    // The program ends with this window: its help goes with it, so that no
    // window keeps the program running, and the window is freed, writing
    // the settings, as soon as the program's loop ends.
    HelpSystem::CloseHelpWindow();
    event->accept();
}

void TfrmCalc::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_geometry->WindowResized(event->oldSize(), event->size());
}
