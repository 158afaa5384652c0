// The controls of the main window, each named as its component (the
// widget's or action's object name is the same), made and laid out by
// Build. The keypad keys never take the focus.
#pragma once

#include <QSignalBlocker>

#include <vector>

// The struct holds pointers only, so these forward declarations are enough and a file that
// includes this header does not pull in the widget headers. Code that calls a member of one of
// these classes, or passes it where a QObject or QWidget is wanted, must include that class's own
// header, as CalcForm_tableitems.cpp includes zorspin.h before it sets a TzorSpinEdit's range.
class QAction;
class QActionGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class TFileTabControl;
class TzorSpinEdit;

// Writes a control's value without running its change or click handler;
// the handler is back afterwards, also when the write throws.
template <class TWrite>
void WithoutEvents(QObject &control, TWrite &&write)
{
    // The blocker stops every signal of this one object, not just the change or click signal. That
    // includes signals Qt itself listens to: a QActionGroup learns of a newly checked action from
    // the action's changed signal, so an action written this way does not uncheck its neighbours.
    // On leaving the scope the earlier state returns, so a nested call on the same control leaves
    // it blocked until the outer one ends.
    const QSignalBlocker blocker(control);
    // The write takes no argument and its result is dropped. Other objects it touches still send
    // their signals; to silence two controls, nest two calls.
    write();
}

// A plain table of pointers into the window's controls. Every pointer is null until it is set
// during Build, and the struct deletes nothing: the objects made in BuildTableAndOptionItems
// belong to their Qt parents, which are menus, panels or the window. The pointers are raw and do
// not notice a deletion, so none may be used once the window and its children are gone.
struct TCalcForm {
    // Makes every control on the window, sets their object names and lays
    // them out. Call once.
    void Build(QMainWindow &window);

    // --- Documents --------------------------------------------------------
    TFileTabControl *pgeFilesPageControl = nullptr;

    // --- Top: fillers, tool bars -----------------------------------------
    QFrame *pnlLeftFiller = nullptr;
    QFrame *pnlUpperTopFiller = nullptr;
    QFrame *pnlLowerTopFiller = nullptr;
    QFrame *pnlTopControlBarContainer = nullptr;
    QFrame *cbarTopToolBars = nullptr;
    QToolBar *tbarCommonImages = nullptr;
    QToolBar *tbarShortcutButtons = nullptr;
    // The tbtn fields are QActions, not buttons. Enable, check or connect the action itself; a
    // QToolBar makes its own button for each action added to it and keeps that button in step.
    QAction *tbtnNewFileImage = nullptr;
    QAction *tbtnOpenFileImage = nullptr;
    QAction *tbtnSaveFileImage = nullptr;
    QAction *tbtnPrintImage = nullptr;
    QAction *tbtnPrintPreviewImage = nullptr;
    QAction *tbtnInsertLine = nullptr;
    QAction *tbtnDeleteLine = nullptr;
    QAction *tbtnEraseTape = nullptr;
    QAction *tbtnInsertSeries = nullptr;
    QAction *tbtnDeleteSeries = nullptr;
    QAction *tbtnCopyToTable = nullptr;
    QAction *tbtnCopySeriesToSide = nullptr;

    // --- Keypad ------------------------------------------------------------
    QFrame *pnlKeypad = nullptr;
    // The tab widget and its pages are separate fields: code that selects a page hands the page
    // widget, not a number, to setCurrentWidget and so does not depend on the order of the tabs.
    QTabWidget *pgeKeypad = nullptr;
    QWidget *tshLogTrig = nullptr;
    QWidget *tshMisc = nullptr;
    QWidget *tshStatistics = nullptr;
    QWidget *tshHex = nullptr;
    QScrollArea *sbxStatisticsButtons = nullptr;
    // Radio buttons under one parent exclude each other by default, so checking one also makes the
    // other send toggled. They are not part of TrigUnitsGroup, which can hold only actions, so the
    // radio pair and the menu pair mniOptionsDegrees and mniOptionsRadians have to be kept in step
    // by code. WithoutEvents lets one pair be written without its handler answering back.
    QRadioButton *rbtnKpDegrees = nullptr;
    QRadioButton *rbtnKpRadians = nullptr;

    // The upper keypad's entry keys.
    QToolButton *btnZero = nullptr;
    // The fields from btnZero to btnZeroTotal are 32, the same number that is given for EntryKeys
    // below. A key added to this run changes that count and has to go into the list as well.
    QToolButton *btnOne = nullptr;
    QToolButton *btnTwo = nullptr;
    QToolButton *btnThree = nullptr;
    QToolButton *btnFour = nullptr;
    QToolButton *btnFive = nullptr;
    QToolButton *btnSix = nullptr;
    QToolButton *btnSeven = nullptr;
    QToolButton *btnEight = nullptr;
    QToolButton *btnNine = nullptr;
    QToolButton *btnDecimal = nullptr;
    QToolButton *btnAdd = nullptr;
    QToolButton *btnSubtract = nullptr;
    QToolButton *btnMultiply = nullptr;
    QToolButton *btnDivide = nullptr;
    QToolButton *btnEquals = nullptr;
    QToolButton *btnPower = nullptr;
    QToolButton *btnRoot = nullptr;
    QToolButton *btnLeftParen = nullptr;
    QToolButton *btnRightParen = nullptr;
    QToolButton *btnExponentChar = nullptr;
    QToolButton *btnPi = nullptr;
    QToolButton *btnMod = nullptr;
    // Not the same key as btnDivide. The field name is also the object name, and object names are
    // compared by case, so the lower-case d matters in a lookup.
    QToolButton *btndiv = nullptr;
    QToolButton *btnSqrt = nullptr;
    QToolButton *btnReciprocal = nullptr;
    QToolButton *btnUnderscore = nullptr;
    QToolButton *btnSpace = nullptr;
    QToolButton *btnTimeSeparator = nullptr;
    QToolButton *btnBackspace = nullptr;
    QToolButton *btnClearEntry = nullptr;
    QToolButton *btnZeroTotal = nullptr;
    // The memory keys; a held lock is a checked key.
    QToolButton *btnMemPlusTotal = nullptr;
    // The seven fields from btnMemPlusTotal to btnMemClear are the memory keys counted for
    // MemoryKeys.
    QToolButton *btnMemMinusTotal = nullptr;
    QToolButton *btnMemRecallTotal = nullptr;
    QToolButton *btnMemPlusEntry = nullptr;
    QToolButton *btnMemMinusEntry = nullptr;
    QToolButton *btnMemRecallEntry = nullptr;
    QToolButton *btnMemClear = nullptr;

    // The groups the refresh switches together: the 32 entry keys, the
    // keys of the four keypad pages, the 7 memory keys.
    std::vector<QToolButton *> EntryKeys;
    // The keys of the keypad pages have no fields of their own in this struct, so this list is its
    // only handle on them.
    std::vector<QToolButton *> FunctionKeys;
    // The three lists hold second copies of the pointers and own nothing. A key that is a field
    // but missing from its list keeps working alone, yet is passed over when the group is
    // switched.
    std::vector<QToolButton *> MemoryKeys;

    // --- Bottom: the status area ---------------------------------------------
    QFrame *pnlBottomPanel = nullptr;
    QFrame *pnlStatus = nullptr;
    // A QLineEdit in spite of the prefix, so it holds a single line of text and is read with
    // text(). The value is a string and has to be parsed and range-checked before it can serve as
    // a line number.
    QLineEdit *mmoTapeLineNum = nullptr;
    QLabel *lblLine = nullptr;
    QLabel *lblTapeLineCount = nullptr;
    QLabel *lblOf = nullptr;
    // The type is only declared here. Include zorspin.h to read or set it.
    TzorSpinEdit *spnDecimals = nullptr;
    QLabel *lblDecimals = nullptr;
    QLabel *lblPlaces = nullptr;
    QCheckBox *chkDecimalFloat = nullptr;
    // This field and the next three are QLabels although they are named like panels, so their text
    // is set on them directly. pnlRoundingMethod and pnlSoundImage are frames, which have no text.
    QLabel *pnlDataEntry = nullptr;
    QLabel *pnlDecimalKeyState = nullptr;
    QLabel *pnlTotalType = nullptr;
    QLabel *pnlRadiansDegrees = nullptr;
    QFrame *pnlRoundingMethod = nullptr;
    QLabel *lblRound = nullptr;
    QLabel *lblRoundingMethod = nullptr;
    QFrame *pnlSoundImage = nullptr;
    QLabel *imgSound = nullptr;
    // In front of the status controls' left part while needed.
    QFrame *pnlMemLineNum = nullptr;
    QLineEdit *edtMemLineNum = nullptr;
    QToolButton *btnMemLineEnter = nullptr;
    QToolButton *btnMemLineEscape = nullptr;
    // BuildTableAndOptionItems fills this panel with the table buttons. It must exist by then and
    // carry a QGridLayout whose first two rows are free in columns 0 to 2; with another kind of
    // layout the buttons are made but not placed.
    QFrame *pnlTableControls = nullptr;
    // BuildTableAndOptionItems limits this box to 0 to 18 and makes it the buddy of
    // lblTableColTotDecimals, so it has to be made before that call.
    TzorSpinEdit *spnTableColTotDecimals = nullptr;
    // The caption set in BuildTableAndOptionItems starts with a mnemonic, which reaches the spin
    // box through the buddy link.
    QLabel *lblTableColTotDecimals = nullptr;
    QLabel *lblAutoUserColTotDecimals = nullptr;

    // Two separate timers, so starting or stopping one leaves the other's countdown alone. A
    // timeout is delivered by the event loop, never in the middle of a running handler unless that
    // handler runs an event loop itself.
    QTimer *tmrDecimalExit = nullptr;
    QTimer *tmrTableDecimalExit = nullptr;

    QMenu *pmnuWhatIsThis = nullptr;
    QAction *pmniWhatIsThis = nullptr;

    // --- Menus ----------------------------------------------------------------
    // A submenu item is its submenu's menu action.
    QMenuBar *mnuMain = nullptr;
    QMenu *mnuFile = nullptr;
    QMenu *mnuEdit = nullptr;
    // A menu of its own beside mnuEdit. Its items are added by BuildTableAndOptionItems, which
    // appends them, so anything put in earlier stays above them.
    QMenu *mnuEditTable = nullptr;
    QMenu *mnuView = nullptr;
    QMenu *mnuInsert = nullptr;
    QMenu *mnuConfigTape = nullptr;
    QMenu *mnuConfigTable = nullptr;
    // When BuildTableAndOptionItems runs, this menu must already hold an action with the object
    // name mniOptionsDataEntry that opens a submenu. The function finds it by that name and places
    // the item count submenu right behind it.
    QMenu *mnuOptions = nullptr;
    QMenu *mnuSide = nullptr;
    QMenu *mnuMemory = nullptr;
    QMenu *mnuTable = nullptr;
    QMenu *mnuTools = nullptr;
    QMenu *mnuHelp = nullptr;

    // File
    QAction *mniFileNewTape = nullptr;
    QAction *mniFileOpenTape = nullptr;
    QAction *mniFileReopen = nullptr;
    QAction *mniFileSaveTape = nullptr;
    QAction *mniFileSaveTapeAs = nullptr;
    QAction *mniFileClose = nullptr;
    QAction *mniFileExportTable = nullptr;
    QAction *mniExportTableToTextFile = nullptr;
    QAction *mniFilePageLayout = nullptr;
    QAction *mniFilePrintSetup = nullptr;
    QAction *mniFilePrintPreview = nullptr;
    QAction *mniFilePrintTape = nullptr;
    QAction *mniPrintToPrinter = nullptr;
    QAction *mniPrintToClipboard = nullptr;
    QAction *mniPrintToInternetDocFile = nullptr;
    QAction *mniPrintToWordDocFile = nullptr;
    QAction *mniPrintToWordActiveDoc = nullptr;
    QAction *mniFileExit = nullptr;

    // Edit (the tape): its submenus are their menus' actions
    QAction *mniEditClearEntry = nullptr;
    QAction *mniEditDelete = nullptr;
    QAction *mniEditDeleteSelectedText = nullptr;
    QAction *mniEditDeleteLine = nullptr;
    QAction *mniEditDeleteSeries = nullptr;
    QAction *mniEditDeleteEmbeddedSeries = nullptr;
    QAction *mniEditDeleteGroupTotal = nullptr;
    QAction *mniEditDeleteGrandTotal = nullptr;
    QAction *mniEditDeleteEnclosedFunction = nullptr;
    QAction *mniEditEraseTape = nullptr;
    QAction *mniEditInsert = nullptr;
    QAction *mniEditInsertLine = nullptr;
    QAction *mniEditInsertSeries = nullptr;
    QAction *mniEditInsertEmbeddedSeries = nullptr;
    QAction *mniEditInsertGroupTotal = nullptr;
    QAction *mniEditInsertGrandTotal = nullptr;
    QAction *mniEditInsertOftenUsedFunction = nullptr;
    QAction *mniEditInsertRecentlySelectedFunction = nullptr;
    QAction *mniEditInsertAnyTypeFunction = nullptr;
    QAction *mniEditInsertLimitFunction = nullptr;
    QAction *mniEditInsertMiscFunction = nullptr;
    QAction *mniEditInsertRoundTruncFunction = nullptr;
    QAction *mniEditInsertStatisticsDataSetFunction = nullptr;
    QAction *mniEditInsertStatisticsNonDataSetFunction = nullptr;
    QAction *mniEditInsertUnitConversionFunction = nullptr;
    QAction *mniEditInsertMultiUnitConvFunction = nullptr;
    QAction *mniEditSortTapeSegment = nullptr;
    QAction *mniEditSortEntriesDescending = nullptr;
    QAction *mniEditSortEntriesAscending = nullptr;
    QAction *mniEditZeroTotal = nullptr;
    QAction *mniEditCut = nullptr;
    QAction *mniEditCutSelection = nullptr;
    QAction *mniEditCutLine = nullptr;
    QAction *mniEditCutSeries = nullptr;
    QAction *mniEditCutTape = nullptr;
    QAction *mniEditCutEmbeddedSeries = nullptr;
    QAction *mniEditCutGroupTotal = nullptr;
    QAction *mniEditCutGrandTotal = nullptr;
    QAction *mniEditCopy = nullptr;
    QAction *mniEditCopySelection = nullptr;
    QAction *mniEditCopyLine = nullptr;
    QAction *mniEditCopySeries = nullptr;
    QAction *mniEditCopyTape = nullptr;
    QAction *mniEditCopyEmbeddedSeries = nullptr;
    QAction *mniEditCopyGroupTotal = nullptr;
    QAction *mniEditCopyGrandTotal = nullptr;
    QAction *mniEditCopySeriesEntriesData = nullptr;
    QAction *mniEditCopySeriesEntriesText = nullptr;
    QAction *mniEditCopyTapeEntriesText = nullptr;
    QAction *mniEditPaste = nullptr;
    QAction *mniEditPasteSelection = nullptr;
    QAction *mniEditPasteLine = nullptr;
    QAction *mniEditPasteSeries = nullptr;
    QAction *mniEditPasteTape = nullptr;
    QAction *mniEditPasteEmbeddedSeries = nullptr;
    QAction *mniEditPasteGroupTotal = nullptr;
    QAction *mniEditPasteGrandTotal = nullptr;
    QAction *mniEditPasteDataAsSeries = nullptr;
    QAction *mniCopyLineAsLinkSource = nullptr;
    QAction *mniPasteLineAsLinkDest = nullptr;
    QAction *mniUnlink = nullptr;
    QAction *mniEmbeddedSeries = nullptr;
    // The embedded series, group total and grand total items are actions apart from the
    // mniEditInsert, mniEditCut, mniEditCopy and mniEditPaste ones with similar names. Each needs
    // its own connection and its own enabled state; Qt does not carry either over from one action
    // to another.
    QAction *mniEmbeddedInsertNew = nullptr;
    QAction *mniEmbeddedDelete = nullptr;
    QAction *mniEmbeddedEmpty = nullptr;
    QAction *mniEmbeddedCut = nullptr;
    QAction *mniEmbeddedCopy = nullptr;
    QAction *mniEmbeddedPaste = nullptr;
    QAction *mniGroupTotal = nullptr;
    QAction *mniGroupTotalInsert = nullptr;
    QAction *mniGroupTotalDelete = nullptr;
    QAction *mniGroupTotalShowAs = nullptr;
    QAction *mniGroupTotalSingleLineTotal = nullptr;
    QAction *mniGroupTotalItemizedSeriesTotals = nullptr;
    QAction *mniGroupTotalCut = nullptr;
    QAction *mniGroupTotalCopy = nullptr;
    QAction *mniGroupTotalPaste = nullptr;
    QAction *mniGroupTotalResetVariableDecimals = nullptr;
    QAction *mniGrandTotal = nullptr;
    QAction *mniGrandTotalInsert = nullptr;
    QAction *mniGrandTotalDelete = nullptr;
    QAction *mniGrandTotalShowAs = nullptr;
    QAction *mniGrandTotalSingleLineTotal = nullptr;
    QAction *mniGrandTotalItemizedGroupTotals = nullptr;
    QAction *mniGrandTotalItemizedSeriesTotals = nullptr;
    QAction *mniGrandTotalCut = nullptr;
    QAction *mniGrandTotalCopy = nullptr;
    QAction *mniGrandTotalPaste = nullptr;
    QAction *mniGrandTotalResetVariableDecimals = nullptr;

    // Insert
    QAction *mniInsertLine = nullptr;
    // The Insert menu's names cannot be derived from the Edit ones by swapping the prefix:
    // mniEditInsertSeries stands beside mniInsertNewSeries, and mniEditInsertMiscFunction beside
    // mniInsertMiscellaneousFunction. Code that looks items up by object name needs the exact
    // spelling.
    QAction *mniInsertNewSeries = nullptr;
    QAction *mniInsertEmbeddedSeries = nullptr;
    QAction *mniInsertGroupTotal = nullptr;
    QAction *mniInsertGrandTotal = nullptr;
    QAction *mniInsertOftenUsedFunction = nullptr;
    QAction *mniInsertRecentlySelectedFunction = nullptr;
    QAction *mniInsertAnyTypeFunction = nullptr;
    QAction *mniInsertLimitFunction = nullptr;
    QAction *mniInsertMiscellaneousFunction = nullptr;
    QAction *mniInsertRoundTruncateFunction = nullptr;
    QAction *mniInsertStatisticsDataSetFunction = nullptr;
    QAction *mniInsertStatisticsNonDataSetFunction = nullptr;
    QAction *mniInsertUnitConversionFunction = nullptr;
    QAction *mniInsertMultiUnitConvFunction = nullptr;

    // View
    QAction *mniViewFile = nullptr;
    QAction *mniViewTape = nullptr;
    QAction *mniViewMemory = nullptr;
    QAction *mniViewSideTape = nullptr;
    QAction *mniViewResultsTable = nullptr;

    // Configure Tape
    QAction *mniConfigTapeAnnotations = nullptr;
    QAction *mniConfigTapeLineNumbers = nullptr;
    QAction *mniConfigTapeLinks = nullptr;
    QAction *mniConfigTapeRunningTotal = nullptr;
    QAction *mniConfigTapeShowTableColumns = nullptr;

    // Configure Table
    QAction *mniConfigTableEnableAnnotations = nullptr;
    QAction *mniConfigTableShowLineNumbers = nullptr;

    // Options
    QAction *mniOptionsCalcType = nullptr;
    // The five data entry modes are inserted in front of this item, so it must already be in the
    // Data Entry submenu when BuildTableAndOptionItems runs. It is not put into DataEntryGroup
    // there, so choosing a mode does not uncheck it.
    QAction *mniDataEntryAMCentsMode = nullptr;
    QAction *mniOptionsTotalType = nullptr;
    QAction *mniOptionsTotalTypeDecimal = nullptr;
    QAction *mniOptionsTotalTypehhmm = nullptr;
    QAction *mniOptionsTotalTypehhmmss = nullptr;
    QAction *mniOptionsTotalTypeScientific = nullptr;
    // Separate from ColTotalTypeGroup, so a choice in one leaves the other as it is. One
    // connection to a group's triggered signal hears all its members; it comes when the user picks
    // an item, not when code calls setChecked.
    QActionGroup *TotalTypeGroup = nullptr;
    QAction *mniOptionsRadiansOrDegrees = nullptr;
    QAction *mniOptionsDegrees = nullptr;
    QAction *mniOptionsRadians = nullptr;
    // Holds menu actions only. The keypad's rbtnKpDegrees and rbtnKpRadians show the same choice
    // but lie outside the group.
    QActionGroup *TrigUnitsGroup = nullptr;
    QAction *mniOptionsRoundUp = nullptr;
    QAction *mniOptionsRoundEven = nullptr;
    QActionGroup *RoundingGroup = nullptr;
    QAction *mniOptionsDecNormal = nullptr;
    QAction *mniOptionsDecIsFraction = nullptr;
    QAction *mniOptionsDecIsTime = nullptr;
    QActionGroup *DecimalKeyGroup = nullptr;
    QAction *mniOptionsFNShowThousandSeps = nullptr;
    QAction *mniOptionsFNShowThousandthSeps = nullptr;
    QAction *mniOptionsEnableMemory = nullptr;
    QAction *mniOptionsEnableSideTape = nullptr;
    QAction *mniOptionsEnableTable = nullptr;
    QAction *mniOptionsEnableNewAuxiliaryTape = nullptr;
    QAction *mniOptionsDisableAuxiliaryTape = nullptr;
    QAction *mniOptionsLabelAuxiliaryTape = nullptr;
    QAction *mniOptionsHideKeypad = nullptr;
    QAction *mniOptionsHideLowerKeypadBtns = nullptr;
    QAction *mniOptionsHideBottomPanel = nullptr;
    QAction *mniOptionsHideToolbar = nullptr;
    QAction *mniOptionsHideNonessentialMenus = nullptr;
    QAction *mniOptionsStayOnTop = nullptr;

    // Side
    QAction *mniSideBegin = nullptr;
    QAction *mniSideEnd = nullptr;
    QAction *mniSideEndWithLink = nullptr;
    QAction *mniSideCancel = nullptr;
    QAction *mniSideRecallTotal = nullptr;
    QAction *mniSideRecallTotalWithLink = nullptr;
    QAction *mniSideCopyTo = nullptr;
    QAction *mniSideCopyToLocked = nullptr;
    // A different action from mniOptionsEnableSideTape, with no link between the two in Qt: a
    // change of state has to be shown on both by code.
    QAction *mniSideDisable = nullptr;

    // Memory
    QAction *mniMemoryMemPlusTotal = nullptr;
    QAction *mniMemoryMemPlusTotalLock = nullptr;
    QAction *mniMemoryMemMinusTotal = nullptr;
    QAction *mniMemoryMemMinusTotalLock = nullptr;
    QAction *mniMemoryMemTotalToEntry = nullptr;
    QAction *mniMemoryMemTotalToEntryWithLink = nullptr;
    QAction *mniMemoryMemPlusEntry = nullptr;
    QAction *mniMemoryMemPlusEntryWithLink = nullptr;
    QAction *mniMemoryMemMinusEntry = nullptr;
    QAction *mniMemoryMemMinusEntryWithLink = nullptr;
    QAction *mniMemoryMemEntryToEntry = nullptr;
    QAction *mniMemoryClearMem = nullptr;
    QAction *mniMemoryDeleteLine = nullptr;
    QAction *mniMemoryDisable = nullptr;
    QAction *mniMemoryAnnotMemTotals = nullptr;

    // Table
    QAction *mniTableCopyEntries = nullptr;
    QAction *mniTableCopyEntriesLocked = nullptr;

    // Help
    QAction *mniExplainLastBeep = nullptr;
    QAction *mniHelpAbout = nullptr;

    // The General Options and often used functions dialogs
    QAction *mniGeneralOptions = nullptr;
    QAction *mniToolsOftenUsedFunctionList = nullptr;

    // --- Options, Configure and table items (CalcForm_tableitems.cpp) ----------
    // Configure Tape: fit and restore
    QAction *mniConfigTapeSetColWidthsToFit = nullptr;
    // The fields from mniConfigTapeSetColWidthsToFit down to btnTableMoveColRight are set by
    // BuildTableAndOptionItems. A new one among them needs its pointer here and its creation
    // there, with the same name as object name.
    QAction *mniRestoreColumnWidthsToDefaults = nullptr;
    QAction *mniRestoreRowHeightsToDefault = nullptr;
    // Configure Table
    QAction *mniConfigTableShowColumnTotal = nullptr;
    // The action that opens the submenu of the four types. Disabling it greys the whole submenu
    // without touching the items' own state.
    QAction *mniConfigTableSetColTotalType = nullptr;
    QAction *mniColTotTypDecimal = nullptr;
    QAction *mniColTotTypScientific = nullptr;
    QAction *mniColTotTypHrsMin = nullptr;
    QAction *mniColTotTypHrsMinSec = nullptr;
    // Exclusive, as Qt's action groups are by default. No member is checked when it is built, so
    // checkedAction() gives null until a type is chosen or set.
    QActionGroup *ColTotalTypeGroup = nullptr;
    // Options
    QAction *mniOptionsDataEntry = nullptr;
    QAction *mniDataEntryManualStart = nullptr;
    QAction *mniDataEntryAutoStart = nullptr;
    QAction *mniDataEntryEnterKeyStarts = nullptr;
    QAction *mniDataEntryAutoEmbed = nullptr;
    QAction *mniDataEntryAddingMachine = nullptr;
    // Holds the five modes from mniDataEntryManualStart to mniDataEntryAddingMachine. The first is
    // checked while building, so the group starts with a choice.
    QActionGroup *DataEntryGroup = nullptr;
    QAction *mniOptionsItemCount = nullptr;
    // The three item count choices are in no group: they start unchecked and can be on in any
    // combination.
    QAction *mniItemCountSeriesTotals = nullptr;
    QAction *mniItemCountGroupTotals = nullptr;
    QAction *mniItemCountGrandTotals = nullptr;
    // The table's Edit menu
    QAction *mniEditTableDeleteLine = nullptr;
    QAction *mniEditTableDeleteColumn = nullptr;
    QAction *mniEditTableSortOnColumn = nullptr;
    QAction *mniSortTableLargestToSmallest = nullptr;
    QAction *mniSortTableSmallestToLargest = nullptr;
    QAction *mniEditTableEmptyTable = nullptr;
    QAction *mniEditTableResetTable = nullptr;
    // The menu shows this item as the one that edits a column's heading. Find it by this name, not
    // by its caption.
    QAction *mniEditTableGoToTapeLine = nullptr;
    QAction *mniEditTableCopyCell = nullptr;
    QAction *mniEditTablePaste = nullptr;
    QAction *mniEditTableCopyColumn = nullptr;
    QAction *mniEditTableCopyColumnAsText = nullptr;
    QAction *mniEditTableCopyTableAsData = nullptr;
    QAction *mniEditTableCopyTableAsText = nullptr;
    // Table
    QAction *mniTableDisable = nullptr;
    // The table control panel
    QToolButton *btnTableDeleteLine = nullptr;
    // The table buttons are made without keyboard focus, so a click leaves the focus where it was,
    // and a handler can still ask which cell or box had it.
    QToolButton *btnTableDeleteCol = nullptr;
    QToolButton *btnEmptyTable = nullptr;
    QToolButton *btnResetTable = nullptr;
    QToolButton *btnTableMoveLineUp = nullptr;
    QToolButton *btnTableMoveLineDown = nullptr;
    QToolButton *btnTableMoveColLeft = nullptr;
    QToolButton *btnTableMoveColRight = nullptr;

    // Part of Build: the items above.
    void BuildTableAndOptionItems(QMainWindow &window);
};
