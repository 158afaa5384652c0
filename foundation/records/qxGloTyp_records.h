// State holders and shared records passed whole between the subsystems,
// the two exceptions of the function road, and the divide-operator
// character rules.
#pragma once

#include "Exceptions.h"
#include "StMediator.h"
#include "qxGloTyp_colors.h"
#include "qxGloTyp_params.h"

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class TEntryFunctionList;

// One open document in the list the main window shows: its file name as it
// stands ("=" included) and its number.
struct TOpenDocumentEntry {
    QString FileName;
    int Number = 0;
    bool operator==(const TOpenDocumentEntry &) const = default;
};

// The visible document's state as the main window shows it (output of
// "FileMgr_GetCurrentFileState").
class TFileStateVariables : public TMedParam {
public:
    std::vector<TOpenDocumentEntry> OpenDocuments; // in the manager's order
    int CurrentNumber = 0;                         // the current document's number
    QString FileName;
    bool Untitled = false; // the document has no file yet, whatever its name
    bool Modified = false;
    quint8 VisiblePage = 0; // 0 main, 1 memory, 2 side, 3 auxiliary tape, 4 results table
    QString VisibleName;
    QString LineNumber;
    QString LineCount;
    int SeriesDecimals = 0; // 99 floating
    QString TotalType;      // "DE", "SC", "T2", "T3"
    QChar AngleUnits = QLatin1Char('D'); // "D", "R", a blank when there is no series
    quint8 DataEntryOption = 0;
    quint8 RoundingMethod = 0; // 0 "up", 1 "even"
    bool SortableSegment = false;
    bool ShowAnnotations = false; // the main tape's columns
    bool ShowLineNumbers = false;
    bool ShowLinks = false;
    bool ShowRunningTotal = false;
    bool ShowTableColumns = false;
    bool ShowThousandthSeparators = false;
    bool ShowThousandSeparators = false;
    bool MemoryEnabled = false;
    bool MemoryEntryToEntry = false;
    bool MemoryMinusLock = false;
    bool MemoryPlusLock = false;
    bool AutoAnnotateMemoryTotal = false;
    QString MemoryTotal;
    bool MemoryInThisDocument = false;
    bool MemoryInOtherDocument = false;
    bool SideTapeEnabled = false;
    bool SideTapeSession = false;
    bool CopyToSideLock = false;
    QString SideTapeTotal;
    bool SideTapeInThisDocument = false;
    bool SideTapeInOtherDocument = false;
    bool AnyAuxTape = false;
    QStringList AuxLabels;
    QStringList AuxNames;
    bool AuxInThisDocument = false;
    bool AuxInOtherDocument = false;
    QString AuxIds;
    bool TablesEnabled = false;
    bool CopyToTableLock = false;
    bool ColumnTotalShown = false;
    QString ColumnTotalType;
    int ColumnDecimals = 0;
    int ColumnOwnDecimals = 0; // non-zero: the column has decimal places of its own
    QStringList TableNames;
    bool ColumnAcceptsTotal = false;
    bool DataColumn = false;
    bool TablesInThisDocument = false;
    bool TablesInOtherDocument = false;
    QString TableIds;
    bool TableHasAnnotationsColumn = false;
    bool TableHasLineNumberColumn = false;
};

// The General Options (input of "FileMgr_ApplyGenlOptions"); the settings
// key of each field is in its comment.
class TGenlOptionsVariables : public TMedParam {
public:
    bool AkeyIsPluskey = false;               // AkeyIsPluskey
    bool AutoIncreaseDecimalPlaces = true;    // AutoIncreaseDecimalPlaces
    bool AutosetTotalType = true;             // AutosetTotalType
    bool ConfirmDeleteLine = false;           // ConfirmDeleteLine
    bool ConfirmEraseTape = true;             // ConfirmEraseTape
    bool ConfirmDisableAnnot = true;          // ConfirmDisableAnnot
    bool ConfirmDeleteSeries = true;          // ConfirmDeleteSeries
    bool ConfirmDeleteTableLine = false;      // ConfirmDeleteTableLine
    bool ConfirmDeleteTableColumn = true;     // ConfirmDeleteTableColumn
    bool ConfirmEmptyResetTable = true;       // ConfirmEmptyResetTable
    int MaxMRUFiles = 5;                      // MaxMRUFiles
    int MaxTableDataCols = 20;                // MaxTableDataCols
    int StartupRoundingMethod = 0;            // StartupRoundingMethod: 0 "up", 1 "even"
    QString GrandTotalCreationDisplayState = QStringLiteral("SL");
    QString GroupTotalCreationDisplayState = QStringLiteral("SL");
    QFont TapeScreenFont{QStringLiteral("System")};
    TTapeColorScheme TapeScreenColorScheme;
    TFontStyles TotalLineFontStyle = 0;
};

// The set-up remembered from the previous run for a new untitled document
// (output of "ApplCtl_GetFileShutdownConfig").
class TFileShutdownConfig : public TMedParam {
public:
    QString AuxTapeIds;               // AuxTapeIds
    QString TableIds;                 // TableIds
    bool AnnotationsEnabled = false;  // AnnotationsEnabled
    bool MemoryEnabled = false;       // MemoryEnabled
    bool ShowingLineNumbers = false;  // ShowingLineNumbers
    bool ShowingLinks = false;        // ShowingLinks
    bool ShowingRunningTotal = false; // ShowingRunningTotal
    bool ShowingTableColumns = false; // ShowingTableColumns
    bool SideTapeEnabled = false;     // SideTapeEnabled
};

// The default columns of a new tape: the letters A, L, K, R of the
// "DefaultTapeConfig" setting.
class TDefaultTapeConfiguration : public TMedParam {
public:
    bool Annotations = false;
    bool LineNumbers = false;
    bool Links = false;
    bool RunningTotal = false;
};

// A window message for the main window to post. The receiver posts to its
// own window and ignores the handle.
class TOsMsgVariables : public TMedParam {
public:
    TOsMsgVariables() = default;
    TOsMsgVariables(int message, int wParam, int lParam) : Message(message), WParam(wParam), LParam(lParam) {}

    void *WindowHandle = nullptr;
    int Message = 0;
    int WParam = 0;
    int LParam = 0;
};

// A rectangle given by its edges.
struct TEdgeRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// What the main window needs to open the function pick list (output of
// "FileMgr_GetFunctionPickListInfo").
class TEntryFunctionPickListInfo : public TMedParam {
public:
    TEdgeRect CellRect; // the focused entry cell in screen coordinates
    TEntryFunctionList *FunctionList = nullptr;
    bool CanReceiveFunction = false;
    int PickListWidth = 0;
    int SelStart = 0;
    int SelLength = 0;
    QString EntryText;
    QString SearchText; // the text to look for first in the list
    QString AliasedName; // the function a typed alias names, selected when the list holds it
};

// The pick list's choice (input of "FileMgr_InsertFunctionNameIntoCurrentEntry").
class TEntryFunctionInsertInfo : public TMedParam {
public:
    TEntryFunctionInsertInfo() = default;
    // Mind the order: the arguments come in another order than the fields.
    TEntryFunctionInsertInfo(QString name, int selLength, int selStart, QString entryText)
        : Name(std::move(name)), EntryText(std::move(entryText)), SelStart(selStart), SelLength(selLength)
    {
    }

    QString Name;
    QString EntryText;
    int SelStart = 0;
    int SelLength = 0;
};

class TFunctionPickListWindowStateInfo;
using TPickListCloseObserver = TStObserver<const TFunctionPickListWindowStateInfo &>;

// Input of "FileMgr_NotePickListWindowState" and of the pick list's close
// notice: the form is null when the list has closed.
class TFunctionPickListWindowStateInfo : public TMedParam {
public:
    QObject *PickListForm = nullptr;
    TPickListCloseObserver *Observer = nullptr;
};

// The divide operator character of this run: "/" on systems whose language
// is Chinese, Japanese or Korean, else "÷". Registers
// "GloObj_GetDivideOperCharRulesObj" on the mediator for its life.
class TDivideOperCharRules {
public:
    static constexpr QChar StandardChar = QChar(0x00F7); // ÷
    static constexpr QChar AlternativeChar = QLatin1Char('/');

    explicit TDivideOperCharRules(TStMediator *mediator);
    // With the environment given instead of probed.
    TDivideOperCharRules(TStMediator *mediator, bool nt5OrLater, int systemPrimaryLanguage);
    ~TDivideOperCharRules();
    TDivideOperCharRules(const TDivideOperCharRules &) = delete;
    TDivideOperCharRules &operator=(const TDivideOperCharRules &) = delete;

    // systemPrimaryLanguage: 4 Chinese, 17 Japanese, 18 Korean.
    static QChar ChooseDivideChar(bool nt5OrLater, int systemPrimaryLanguage);
    QChar DivideChar() const { return m_divideChar; }
    QChar StandardDivideChar() const { return m_standardChar; }
    QChar AlternativeDivideChar() const { return m_alternativeChar; }
    // "÷" or "/" becomes the current divide character; anything else stays.
    void NormalizeDivideChar(QChar &c) const;

private:
    void Register();
    void GetRulesObject(const TMedParam *in, TMedObjectReference *out);

    QChar m_divideChar;
    QChar m_standardChar = StandardChar;
    QChar m_alternativeChar = AlternativeChar;
    TStMediator *m_mediator = nullptr;
};
