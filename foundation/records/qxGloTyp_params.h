// Mediator parameter objects: the input and output records of the named
// events. They hold data only. Each is a plain value owned by the sender;
// references to tapes, lists and other objects are not owned. Every field
// starts zero, false, null or empty unless noted.
#pragma once

#include "FontStyles.h"
#include "StMediator.h"

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>
#include <any>
#include <variant>

class TCalculator;
class TEntryFunctionList;
class TTapePageLayout;
class TZor_ReportProperties;
class TTableManager;
class TAuxiliaryCalculatorManager;
class TResultsTable;
class TTapeLinkInfoList;
class TTapeTotalInfoList;
class TTotalSeriesContentList;

// ---------------------------------------------------------------------------
// Single values

class TMedBoolean : public TMedParam {
public:
    TMedBoolean() = default;
    explicit TMedBoolean(bool value) : Value(value) {}
    bool Value = false;
};

class TMedChar : public TMedParam {
public:
    TMedChar() = default;
    explicit TMedChar(QChar value) : Value(value) {}
    QChar Value; // tape letters, angle units "D"/"R"
};

class TMedInteger : public TMedParam {
public:
    TMedInteger() = default;
    explicit TMedInteger(int value) : Value(value) {}
    int Value = 0;
};

class TMedLongint : public TMedParam {
public:
    TMedLongint() = default;
    explicit TMedLongint(qint32 value) : Value(value) {}
    qint32 Value = 0; // row numbers
};

class TMedString : public TMedParam {
public:
    TMedString() = default;
    explicit TMedString(QString value) : Value(std::move(value)) {}
    QString Value;
};

// One object reference of any type, not owned. Get<T> gives nullptr when
// the reference is empty or of another type.
class TMedObjectReference : public TMedParam {
public:
    template <class T>
    void Set(T *object)
    {
        m_object = object;
    }
    template <class T>
    T *Get() const
    {
        T *const *p = std::any_cast<T *>(&m_object);
        return p ? *p : nullptr;
    }
    bool IsNil() const { return !m_object.has_value(); }
    void Clear() { m_object.reset(); }

private:
    std::any m_object;
};

// The sender creates and frees the list; the handler fills it.
class TMedStringListPointer : public TMedParam {
public:
    QStringList *List = nullptr;
};

// The handler assigns the settings' font to it.
class TMedFont : public TMedParam {
public:
    QFont Font{QStringLiteral("System")};
};

// The style added to the font of total lines.
class TMedFontStyles : public TMedParam {
public:
    TFontStyles Styles = 0;
};

class TMedFunctionListGroup : public TMedParam {
public:
    TEntryFunctionList *FunctionList = nullptr;
};

// ---------------------------------------------------------------------------
// Records named after what they hold

// Output of "FileMgr_GetVisibleDocPrintParams".
class TMedVisibleDocPrintParams : public TMedParam {
public:
    using TPrintObject = std::variant<std::monostate, TCalculator *, TResultsTable *>;

    quint8 VisiblePageKind = 0; // 0 main, 1 memory, 2 side, 3 auxiliary tape, 4 results table
    TPrintObject PrintObject;
    TTapePageLayout *PageLayout = nullptr;
    TZor_ReportProperties *ReportProperties = nullptr;
    QString UsedAtPrefix;   // "Used at line "
    QString FromLinePrefix; // "From line "
    QString LinkSampleText;
    int EntriesColumn = 0;
};

// Output of "FileMgr_GetPageLayoutFormParams".
class TMedPageLayoutFormParams : public TMedParam {
public:
    TCalculator *ActiveTape = nullptr;
    TCalculator *MainTape = nullptr;
    TCalculator *MemoryTape = nullptr;
    TCalculator *SideTape = nullptr;
    TTableManager *TableManager = nullptr;
    TAuxiliaryCalculatorManager *AuxTapeManager = nullptr;
    TTapePageLayout *PageLayout = nullptr;
    TZor_ReportProperties *TapeReportProperties = nullptr;
    TZor_ReportProperties *TablesReportProperties = nullptr;
    quint8 VisiblePageKind = 0;
    QString FileName;
};

// Input of "FileMgr_ShowTableDecimalPlacesValue" and
// "UI_ShowTableDecimalPlacesValue".
class TMedTableColDecimalPlacesState : public TMedParam {
public:
    int DecimalPlaces = 2;
    bool SetByUser = false; // the panel shows "Fixed" rather than "Auto"
};

// ---------------------------------------------------------------------------
// Copy manager

class TMedCopyMgr_CheckValidCopyCommand_In : public TMedParam {
public:
    qint32 DestinationRow = 0;
    QString CommandText; // "c", a tape letter, a line number
    TCalculator *DestinationTape = nullptr;
};

class TMedCopyMgr_CheckValidCopyCommand_Out : public TMedParam {
public:
    bool Valid = false;
    QString Message;
};

class TMedCopyMgr_StoreEntryCopyCommand_In : public TMedParam {
public:
    QString EntryText;
    TCalculator *Tape = nullptr;
    TEntryFunctionList *FunctionList = nullptr;
    qint32 Row = 0;
    QString Terminator; // the text that ended the entry
};

// ---------------------------------------------------------------------------
// Link manager

class TMedLnkMgr_CalculatorObject_Out : public TMedParam {
public:
    TCalculator *Tape = nullptr;
};

class TMedLnkMgr_CheckValidLinkCmnd_In : public TMedParam {
public:
    qint32 DestinationRow = 0;
    QString CommandText; // "l", a tape letter, a line number
    TCalculator *DestinationTape = nullptr;
};

class TMedLnkMgr_CheckValidLinkCmnd_Out : public TMedParam {
public:
    bool Valid = false;
    QString Message;
};

class TMedLnkMgr_PasteMultipleSeriesCircLink_In : public TMedParam {
public:
    TCalculator *DestinationTape = nullptr;
    TTapeLinkInfoList *LinkInfoList = nullptr;
    int PastedLineCount = 0;
    int LastGrandTotalRangeEnd = -1; // index of the last "}" in the data
    int LastGroupTotalRangeEnd = -1; // index of the last "]" in the data
    qint32 PasteRow = 0;
};

class TMedLnkMgr_PasteMultipleSeriesCircLink_Out : public TMedParam {
public:
    bool CircularLink = false;
    QString Message;
};

class TMedLnkMgr_PasteSeriesCircLink_In : public TMedParam {
public:
    TCalculator *DestinationTape = nullptr;
    TTapeLinkInfoList *LinkInfoList = nullptr;
};

class TMedLnkMgr_PasteSeriesCircLink_Out : public TMedParam {
public:
    bool CircularLink = false;
    QString Message;
};

class TMedLnkMgr_PotentialCircLink_In : public TMedParam {
public:
    TCalculator *Tape = nullptr;
    qint32 Row = 0;
    QString Text;
    QString Message; // returned by the link manager
};

class TMedLnkMgr_RefreshLinkDestsInSeries_In : public TMedParam {
public:
    TCalculator *Tape = nullptr;
    qint32 Row = 0;
};

class TMedLnkMgr_SetLinkData_In : public TMedParam {
public:
    TCalculator *Tape = nullptr;
    qint32 Row = 0;
    QString Suffix; // empty, or "P"
};

class TMedLnkMgr_SetTotalLinkDestData_In : public TMedParam {
public:
    TCalculator *DestinationTape = nullptr;
    TCalculator *SourceTape = nullptr;
    qint32 DestinationRow = 0;
    qint32 SourceRow = 0;
    QString Text;
};

class TMedLnkMgr_SetTotalLinkSourceData_In : public TMedParam {
public:
    TCalculator *Tape = nullptr;
    qint32 Row = 0; // the series total
};

class TMedLnkMgr_SetTotalLinkSourceData_Out : public TMedParam {
public:
    bool Done = false;
    QString Message;
};

class TMedLnkMgr_StoreEntryLinkCommand_In : public TMedParam {
public:
    QString EntryText;
    TCalculator *Tape = nullptr;
    TEntryFunctionList *FunctionList = nullptr;
    qint32 Row = 0;
    QString SeriesType; // effective series type of the row
    QString Terminator; // the text that ended the entry
};

class TMedLnkMgr_UnLinkData_In : public TMedParam {
public:
    TCalculator *Tape = nullptr;
    char Option = 0; // handed to the unlink routine
    qint32 Row = 0;
};

class TMedLnkMgr_ZTLDeletionCircLink_In : public TMedParam {
public:
    TCalculator *Tape = nullptr;
    qint32 Row = 0;  // the zero total line
    QString Message; // returned by the link manager
};

// ---------------------------------------------------------------------------
// Table and total managers, document

class TMedTableMgr_UpdTableColHeadingData : public TMedParam {
public:
    TCalculator *Tape = nullptr;
    qint32 Row = 0;
};

class TMedTotalMgr_DetermineTotalSeriesContent_In : public TMedParam {
public:
    TTapeTotalInfoList *TotalInfoList = nullptr;
    TTotalSeriesContentList *ContentList = nullptr; // filled by the total manager
    qint32 Row = -1;                                // where the total is inserted
    QString CreationDisplayState;
    QString Kind; // "gro" group total, "gra" grand total
};

class TMedFileObj_CalculatorObject_Out : public TMedParam {
public:
    TCalculator *Tape = nullptr;
};

// ---------------------------------------------------------------------------
// Open-documents manager

class TMedFileMgr_ConfigTableMenuDecisionInfo : public TMedParam {
public:
    bool ColumnMayHaveTotal = false;
    bool ColumnTotalShown = false;
    bool TableUndefined = true;
    bool HasAnnotationsColumn = false;
    bool HasLineNumberColumn = false;
    QString ColumnTotalType;
};

// Input: TMedString "Tape", "Memory", "Side Tape" or "Aux " and the letter.
class TMedFileMgr_DisablingTapeState : public TMedParam {
public:
    bool TableColumnHoldsData = true;
    bool TapeEmpty = false;
};

class TMedFileMgr_DocumentEnabledState : public TMedParam {
public:
    bool EnabledInSomeDocument = false;
    bool EnabledInCurrentDocument = false;
};

class TMedFileMgr_EditTableMenuDecisionInfo : public TMedParam {
public:
    bool CanCopyAsData = false;
    bool CanCopyAsText = false;
    bool ColumnIsAnnotations = false;
    bool ColumnAcceptsTotal = false;
    bool ColumnIsData = false;
    bool ColumnIsAnnotationsColumn = false;
};

// The current tape's answers on its focused line.
class TMedFileMgr_EditTapeMenuDecisionInfo : public TMedParam {
public:
    bool EntryCellFocused = false;
    bool CanEditFocusCell = false;
    bool MemoryTapeVisible = false;
    bool CanCutSelectedText = false;
    bool CanCopySelectedText = false;
    bool CanPasteText = false;
    bool ClipboardHoldsCalcSeries = false;
    bool ClipboardHoldsEmbeddedSeries = false;
    bool ClipboardHoldsEntireTape = false;
    bool ClipboardHoldsTapeLine = false;
    bool ClipboardHoldsGroupTotalRange = false;
    bool ClipboardHoldsGrandTotalRange = false;
    bool ClipboardTextIsValidEntry = false;
    bool AnnotationCellFocused = false;
    bool CanInsertNewSeries = false;
    bool FocusInSortableSegment = false;
    bool CanCutLine = false;
    bool CanCopyLine = false;
    bool CanPasteLine = false;
    bool CanCutSeries = false;
    bool CanCopySeries = false;
    bool CanCopySeriesEntriesAsData = false;
    bool CanCopySeriesEntriesAsText = false;
    bool CanCopyTapeEntriesAsText = false;
    bool CanPasteDataAsNewSeries = false;
    bool CanPasteSeries = false;
    bool CanCutEmbeddedSeries = false;
    bool CanCopyEmbeddedSeries = false;
    bool CanPasteEmbeddedSeries = false;
    bool CanDeleteEmbeddedSeries = false;
    bool CanEmptyEmbeddedSeries = false;
    bool CanInsertEmbeddedSeries = false;
    bool CanInsertGroupTotal = false;
    bool CanDeleteGroupTotal = false;
    bool CanShowGroupTotalAs = false;
    bool CanCutGroupTotalRange = false;
    bool CanCopyGroupTotalRange = false;
    bool CanPasteGroupTotalRange = false;
    bool CanResetGroupTotalDecimals = false;
    QString GroupTotalDisplayMode; // "SL", "ST" or empty
    bool CanInsertGrandTotal = false;
    bool CanDeleteGrandTotal = false;
    bool CanShowGrandTotalAs = false;
    bool CanCutGrandTotalRange = false;
    bool CanCopyGrandTotalRange = false;
    bool CanPasteGrandTotalRange = false;
    bool CanResetGrandTotalDecimals = false;
    QString GrandTotalDisplayMode; // "SL", "GT", "ST" or empty
    bool CanCopyTape = false;
    bool CanCutTape = false;
    bool CanPasteTape = false;
    bool CanInsertLine = false;
    bool CurrentEntryCanReceiveFunction = false;
    bool CanInsertStatisticsFunction = false;
    bool FocusInLineGroup = false;
};

class TMedFileMgr_FileMenuDecisionInfo : public TMedParam {
public:
    int TableCount = 0;
    QString VisibleName;
    quint8 VisiblePageKind = 0;
};

class TMedFileMgr_InsertMenuDecisionInfo : public TMedParam {
public:
    bool MemoryTapeVisible = false;
    bool CanInsertNewSeries = false;
    bool CanInsertEmbeddedSeries = false;
    bool CanInsertGroupTotal = false;
    bool CanInsertGrandTotal = false;
    bool CanInsertLine = false;
    bool CanInsertStatisticsFunction = false;
    bool CurrentEntryCanReceiveFunction = false;
};

class TMedFileMgr_MemoryState : public TMedParam {
public:
    bool CurrentDocumentHasMemory = false;
    bool SomeDocumentHasMemory = false;
    bool EntryToEntryActive = false;
    bool MemoryTapeVisible = false;
    bool PlusTotalLock = false;
    bool MinusTotalLock = false;
    bool AutoAnnotateTotal = false;
    bool EntryToEntryPossible = false;
    bool TableColumnHoldsMemoryData = false;
    bool MemoryTapeEmpty = false;
};

// Input of "FileMgr_PerformConfigureTapeAction" and
// "FileMgr_PerformConfigureTableAction".
class TMedFileMgr_MenuItemToggleAction_DataIn : public TMedParam {
public:
    QString Action; // "ShowLineNums", "EnableTableAnnots", ...
    bool NewState = false;
};

class TMedFileMgr_OptionsMenuDecisionInfo : public TMedParam {
public:
    quint8 DataEntryOption = 0;
    quint8 VisiblePageKind = 0;
    bool CanAddAuxTape = false;
    bool ShowGrandTotalItemCount = false;
    bool ShowGroupTotalItemCount = false;
    bool ShowSeriesTotalItemCount = false;
    bool SideTapeSessionActive = false;
    bool MemoryEntryToEntryActive = false;
    int AuxTapeCount = 0;
};

class TMedFileMgr_PrintPreviewFormInfo : public TMedParam {
public:
    QString FileName;
    QString VisibleName;
    quint8 VisiblePageKind = 0;
};

// Input of "FileMgr_SaveFileByNameAs"; the output TMedString holds the
// error text, empty when saved.
class TMedFileMgr_SaveFileAs_DataIn : public TMedParam {
public:
    QString CurrentFileName;
    QString NewFileName;
};

// Input of "FileMgr_PrintVisibleDocument": "Printer", "Html", "NewWord" or
// "ActiveWord", and the file name the two file targets write.
class TMedFileMgr_PrintVisibleDocument_DataIn : public TMedParam {
public:
    QString Target;
    QString FileName;
};

class TMedFileMgr_SeriesStateVariables : public TMedParam {
public:
    bool TableColumnHoldsSeriesData = false;
    bool EmbeddedSeriesColumnHoldsData = false;
    quint8 ItemCount = 0;
    bool SeriesIsEmbedded = false;
    bool FocusInTotalSeries = false; // in a group or grand total series
    QString ColumnText;
};

class TMedFileMgr_SetTapeLabel_DataIn : public TMedParam {
public:
    QString TapeName;
    QString Label;
};

class TMedFileMgr_SideTapeState : public TMedParam {
public:
    bool CurrentDocumentHasSideTape = false;
    bool SomeDocumentHasSideTape = false;
    bool CopyToSideLock = false;
    bool SessionActive = false;
};

class TMedFileMgr_TableState : public TMedParam {
public:
    bool CurrentDocumentHasTables = false;
    bool SomeDocumentHasTables = false;
    bool CopyToTableLock = false;
    bool CurrentTableEmpty = true;
    bool TableVisible = false;
    bool ColumnTotalShown = false;
    bool ColumnHasOwnDecimals = false;
    int ColumnDecimalPlaces = 0;
};

class TMedFileMgr_TapeLineStateVariables : public TMedParam {
public:
    bool EmbeddedSeriesColumnHoldsData = false;
    bool LineColumnHoldsData = false;
    bool SeriesTotalColumnHoldsData = false;
    bool InnerZeroTotalAfterStatistics = false; // not the second-last line
    bool OnStatisticsGroupBoundary = false;
    bool TotalPrecedesStatistics = false;
    bool OnExternalTotalLine = false;
    bool OnLastLine = false;
    bool ZeroTotalAfterStatistics = false;
    QString TotalPosition; // "leading" or "trailing"
};

class TMedFileMgr_TapesAnnotationState : public TMedParam {
public:
    bool MainTapeShowsAnnotations = false;
    bool AllAnnotationsEmpty = false;
};

class TMedFileMgr_TablesAnnotationState : public TMedParam {
public:
    bool TableHasAnnotationsColumn = false;
    bool AllAnnotationsEmpty = false;
};
