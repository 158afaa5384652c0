// qvAplCtl: the settings of the application, kept between runs in the
// settings file "tallivrn.ini", and the "ApplCtl_" events through which the
// documents ask for them.
#pragma once

#include "FontStyles.h"
#include "PageLayoutDefaultsStore.h"
#include "qxGloTyp_colors.h"

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>

class TStMediator;
class TZor_IniFile;
class TFileShutdownConfig;

// The platform folders the settings are built from; an empty one is a
// folder the platform does not give. Tests pin their own.
struct TShellFolderPaths {
    QString UserConfig;    // the user's configuration folder
    QString UserDocuments; // the user's documents folder
    QString SharedData;    // the folder of the program's installed data

    static TShellFolderPaths FromSystem();
};

// The settings object of the application: options, defaults of new tapes
// and documents, the tapes' screen colours and font, the main window's
// geometry and hide options, the set-up of the last document, the three
// lists, and the program's folders.
class TApplControlData {
public:
    static constexpr int MaxMruFilesLimit = 35;
    static constexpr int MaxRSFunctionsLimit = 100; // on reading
    static constexpr int MaxTableDataColsLimit = 100;
    // A larger settings file is not read.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // Registers the "ApplCtl_" events on the mediator (not owned, may be
    // nullptr), makes the documents folder and sets the operator keys and the
    // documents folders of the path shortening.
    TApplControlData(TStMediator *mediator, const TShellFolderPaths &folders);
    // Removes the "ApplCtl_" events.
    ~TApplControlData();
    TApplControlData(const TApplControlData &) = delete;
    TApplControlData &operator=(const TApplControlData &) = delete;

    // Storage mode 0, the settings file; 1, the registry, has no meaning
    // here: nothing is read or written.
    quint8 StorageMode() const { return m_storageMode; }
    void SetStorageMode(quint8 mode);

    // Reads the settings file (when it is there and not larger than
    // MaxFileBytes); every value is checked and a value out of its range
    // takes its key's default. Then a missing data entry option becomes
    // AutoStart.
    void LoadSettings();
    // Reads the file afresh, writes every key into it and saves it at once;
    // a failure is shown in a message box and leaves the old file as it was.
    void SaveSettings();
    // The model of the file, both ways, without the file itself.
    void ReadFrom(const TZor_IniFile &ini);
    void WriteTo(TZor_IniFile &ini);

    // Folders; "/" separates, and the ones "WithSlash" end with it.
    const QString &MakerDataFolder() const { return m_makerDataFolder; }
    const QString &SettingsFolder() const { return m_settingsFolder; }
    QString SettingsFolderWithSlash() const;
    const QString &SharedDataFolder() const { return m_sharedDataFolder; }
    const QString &PersonalFolder() const { return m_personalFolder; }
    const QString &DocumentFilesFolder() const { return m_documentFilesFolder; }
    const QString &CommonDocumentsFolder() const { return m_commonDocumentsFolder; }
    QString GetIniFileName() const;
    // Makes the maker folder (with the configuration folder above it when
    // that is missing), then the settings folder; false when a name is empty
    // or a folder cannot be made.
    bool CreateSettingsFolders() const;

    // Confirmations.
    bool ConfirmDeleteLine() const { return m_confirmDeleteLine; }
    void SetConfirmDeleteLine(bool value) { m_confirmDeleteLine = value; }
    bool ConfirmEraseTape() const { return m_confirmEraseTape; }
    void SetConfirmEraseTape(bool value) { m_confirmEraseTape = value; }
    bool ConfirmDisableAnnot() const { return m_confirmDisableAnnot; }
    void SetConfirmDisableAnnot(bool value) { m_confirmDisableAnnot = value; }
    bool ConfirmDeleteSeries() const { return m_confirmDeleteSeries; }
    void SetConfirmDeleteSeries(bool value) { m_confirmDeleteSeries = value; }
    bool ConfirmDeleteTableLine() const { return m_confirmDeleteTableLine; }
    void SetConfirmDeleteTableLine(bool value) { m_confirmDeleteTableLine = value; }
    bool ConfirmDeleteTableColumn() const { return m_confirmDeleteTableColumn; }
    void SetConfirmDeleteTableColumn(bool value) { m_confirmDeleteTableColumn = value; }
    bool ConfirmEmptyResetTable() const { return m_confirmEmptyResetTable; }
    void SetConfirmEmptyResetTable(bool value) { m_confirmEmptyResetTable = value; }

    // Options of new tapes.
    bool AkeyIsPluskey() const { return m_akeyIsPluskey; }
    // Rebuilds the operator keys when the value changes.
    void SetAkeyIsPluskey(bool value);
    bool AutoIncreaseDecimalPlaces() const { return m_autoIncreaseDecimalPlaces; }
    void SetAutoIncreaseDecimalPlaces(bool value) { m_autoIncreaseDecimalPlaces = value; }
    bool AutoStartNewCalc() const { return m_autoStartNewCalc; }
    void SetAutoStartNewCalc(bool value) { m_autoStartNewCalc = value; }
    bool AutosetTotalType() const { return m_autosetTotalType; }
    void SetAutosetTotalType(bool value) { m_autosetTotalType = value; }
    bool AMCentsMode() const { return m_amCentsMode; }
    void SetAMCentsMode(bool value) { m_amCentsMode = value; }
    bool DefaultTapeAnnotations() const { return m_defaultTapeAnnotations; }
    void SetDefaultTapeAnnotations(bool value) { m_defaultTapeAnnotations = value; }
    bool DefaultTapeLineNumbers() const { return m_defaultTapeLineNumbers; }
    void SetDefaultTapeLineNumbers(bool value) { m_defaultTapeLineNumbers = value; }
    bool DefaultTapeLinks() const { return m_defaultTapeLinks; }
    void SetDefaultTapeLinks(bool value) { m_defaultTapeLinks = value; }
    bool DefaultTapeRunningTotal() const { return m_defaultTapeRunningTotal; }
    void SetDefaultTapeRunningTotal(bool value) { m_defaultTapeRunningTotal = value; }
    // The letters "L", "R", "K", "A" of the four flags that are set.
    QString GetDefaultTapeConfigText() const;
    // Each flag is set when its upper-case letter occurs in the text.
    void SetDefaultTapeConfigText(const QString &text);
    bool ShowGrandTotalItemCount() const { return m_showGrandTotalItemCount; }
    void SetShowGrandTotalItemCount(bool value) { m_showGrandTotalItemCount = value; }
    bool ShowGroupTotalItemCount() const { return m_showGroupTotalItemCount; }
    void SetShowGroupTotalItemCount(bool value) { m_showGroupTotalItemCount = value; }
    bool ShowSeriesTotalItemCount() const { return m_showSeriesTotalItemCount; }
    void SetShowSeriesTotalItemCount(bool value) { m_showSeriesTotalItemCount = value; }
    // 1 Manual, 2 AutoStart, 3 EnterKey, 4 AutoEmbed, 5 AddingMachine; 0
    // until loaded.
    quint8 DefaultDataEntry() const { return m_defaultDataEntry; }
    void SetDefaultDataEntry(quint8 value) { m_defaultDataEntry = value; }
    // 0 Normal, 1 FractionLeader, 2 TimeSeparator.
    quint8 DefaultDecimalKeyState() const { return m_defaultDecimalKeyState; }
    void SetDefaultDecimalKeyState(quint8 value) { m_defaultDecimalKeyState = value; }
    // 0 to 15, or 99 floating.
    int StartupDecimals() const { return m_startupDecimals; }
    // Stores 0 to 15 or 99; other values are ignored.
    void SetStartupDecimals(int value);
    // 0 "up", 1 "even".
    quint8 StartupRoundingMethod() const { return m_startupRoundingMethod; }
    void SetStartupRoundingMethod(quint8 value) { m_startupRoundingMethod = value; }
    // "D" degrees, "R" radians.
    QChar DefaultTrigUnits() const { return m_defaultTrigUnits; }
    void SetDefaultTrigUnits(QChar value) { m_defaultTrigUnits = value; }
    // "SL", "ST" or "GT"; group totals "SL" or "ST".
    const QString &GrandTotalCreationDisplayState() const { return m_grandTotalCreationDisplayState; }
    void SetGrandTotalCreationDisplayState(const QString &value) { m_grandTotalCreationDisplayState = value; }
    const QString &GroupTotalCreationDisplayState() const { return m_groupTotalCreationDisplayState; }
    void SetGroupTotalCreationDisplayState(const QString &value) { m_groupTotalCreationDisplayState = value; }
    int MaxTableDataCols() const { return m_maxTableDataCols; }
    // Stores the value as it is.
    void SetMaxTableDataColsValue(int value) { m_maxTableDataCols = value; }

    // The main window.
    qint32 FormHeight() const { return m_formHeight; }
    void SetFormHeight(qint32 value) { m_formHeight = value; }
    qint32 FormLeft() const { return m_formLeft; }
    void SetFormLeft(qint32 value) { m_formLeft = value; }
    qint32 FormTop() const { return m_formTop; }
    void SetFormTop(qint32 value) { m_formTop = value; }
    qint32 FormWidth() const { return m_formWidth; }
    void SetFormWidth(qint32 value) { m_formWidth = value; }
    bool HideBottomPanel() const { return m_hideBottomPanel; }
    void SetHideBottomPanel(bool value) { m_hideBottomPanel = value; }
    bool HideKeypad() const { return m_hideKeypad; }
    void SetHideKeypad(bool value) { m_hideKeypad = value; }
    bool HideLowerKeypadBtns() const { return m_hideLowerKeypadBtns; }
    void SetHideLowerKeypadBtns(bool value) { m_hideLowerKeypadBtns = value; }
    bool HideNonessentialMenus() const { return m_hideNonessentialMenus; }
    void SetHideNonessentialMenus(bool value) { m_hideNonessentialMenus = value; }
    bool HideToolbar() const { return m_hideToolbar; }
    void SetHideToolbar(bool value) { m_hideToolbar = value; }
    // 0 LogTrig, 1 Miscellaneous, 2 Statistics, 3 HexBin.
    int LowerKeypadPage() const { return m_lowerKeypadPage; }
    void SetLowerKeypadPage(int value) { m_lowerKeypadPage = value; }
    static QString LowerKeypadPageName(int page);
    static int LowerKeypadPageFromName(const QString &name);
    bool StayOnTop() const { return m_stayOnTop; }
    void SetStayOnTop(bool value) { m_stayOnTop = value; }
    bool PickListShowing() const { return m_pickListShowing; }
    void SetPickListShowing(bool value) { m_pickListShowing = value; }
    const QString &CustomColors() const { return m_customColors; }
    void SetCustomColors(const QString &value) { m_customColors = value; }

    // The last run's document.
    bool AnnotationsEnabled() const { return m_annotationsEnabled; }
    void SetAnnotationsEnabled(bool value) { m_annotationsEnabled = value; }
    bool MemoryEnabled() const { return m_memoryEnabled; }
    void SetMemoryEnabled(bool value) { m_memoryEnabled = value; }
    bool SideTapeEnabled() const { return m_sideTapeEnabled; }
    void SetSideTapeEnabled(bool value) { m_sideTapeEnabled = value; }
    const QString &AuxTapeIds() const { return m_auxTapeIds; }
    void SetAuxTapeIds(const QString &value) { m_auxTapeIds = value; }
    const QString &TableIds() const { return m_tableIds; }
    void SetTableIds(const QString &value) { m_tableIds = value; }
    bool ShowingLineNumbers() const { return m_showingLineNumbers; }
    void SetShowingLineNumbers(bool value) { m_showingLineNumbers = value; }
    bool ShowingLinks() const { return m_showingLinks; }
    void SetShowingLinks(bool value) { m_showingLinks = value; }
    bool ShowingRunningTotal() const { return m_showingRunningTotal; }
    void SetShowingRunningTotal(bool value) { m_showingRunningTotal = value; }
    bool ShowingTableAnnotations() const { return m_showingTableAnnotations; }
    void SetShowingTableAnnotations(bool value) { m_showingTableAnnotations = value; }
    bool ShowingTableColumns() const { return m_showingTableColumns; }
    void SetShowingTableColumns(bool value) { m_showingTableColumns = value; }
    bool ShowingTableLineNumbers() const { return m_showingTableLineNumbers; }
    void SetShowingTableLineNumbers(bool value) { m_showingTableLineNumbers = value; }
    bool ShowingThousandthSeparator() const { return m_showingThousandthSeparator; }
    void SetShowingThousandthSeparator(bool value) { m_showingThousandthSeparator = value; }
    bool ShowingThousandSeparator() const { return m_showingThousandSeparator; }
    void SetShowingThousandSeparator(bool value) { m_showingThousandSeparator = value; }
    // Fills the set-up of the last run; nothing for nullptr.
    void GetFileShutdownConfig(TFileShutdownConfig *config) const;

    // The tapes' screen font, colours and total-line style.
    const QFont &TapeScreenFont() const { return m_tapeScreenFont; }
    void SetTapeScreenFont(const QFont &font) { m_tapeScreenFont = font; }
    const TTapeColorScheme &TapeScreenColorScheme() const { return m_tapeScreenColorScheme; }
    void SetTapeScreenColorScheme(const TTapeColorScheme &scheme);
    void GetTapeScreenColorSchemeCopy(TTapeColorScheme &scheme) const;
    // 1 bold, 4 underline.
    TFontStyles GetTapeScreenTLFontStyleAdjustValue() const { return m_tapeScreenTLFontStyleAdjust; }
    void SetTapeScreenTLFontStyleAdjust(TFontStyles value) { m_tapeScreenTLFontStyleAdjust = value; }
    // The current colour and mode of one element of the screen scheme.
    TColor GetBackgroundColor(int element) const;
    void SetBackgroundColor(int element, TColor color);
    QChar GetBackgroundMode(int element) const;
    void SetBackgroundMode(int element, QChar mode);
    TColor GetFontColor(int element) const;
    void SetFontColor(int element, TColor color);
    QChar GetFontMode(int element) const;
    void SetFontMode(int element, QChar mode);

    // The lists: recently used files (names compare exactly), recently
    // selected and often used functions (names compare without case).
    const QStringList &MruFiles() const { return m_mruFiles; }
    const QStringList &RecentlySelectedFunctions() const { return m_recentlySelectedFunctions; }
    const QStringList &OftenUsedFunctions() const { return m_oftenUsedFunctions; }
    void SetOftenUsedFunctions(const QStringList &names) { m_oftenUsedFunctions = names; }
    int MaxMRUFiles() const { return m_maxMruFiles; }
    int MaxRSFunctions() const { return m_maxRSFunctions; }
    // Puts the name first: moved when listed, else inserted; the list is
    // then cut to its maximum.
    void AddMruFile(const QString &fileName);
    // An empty name is ignored.
    void AddRecentlySelectedFunction(const QString &functionName);
    // Clamps to 1..35, then cuts the list.
    void SetMaxMruFiles(int value);
    // Values below 1 become 1, then cuts the list.
    void SetMaxRecentlySelectedFunctions(int value);
    // Removes every file that does not exist.
    void PurgeMissingMruFiles();
    // The folder of the first file, with its "/"; empty without files.
    QString GetLastFileFolder() const;
    // Sets the operator keys from AkeyIsPluskey.
    void UpdateOperatorChars() const;

private:
    void RegisterEvents();
    void UnregisterEvents();
    void ShowMessage(const QString &text) const;
    template <class T>
    T ElementPart(int element, T TTapeColorElement::*part) const;
    template <class T>
    void SetElementPart(int element, T TTapeColorElement::*part, T value);
    void ReadColors(const TZor_IniFile &ini);
    void WriteColors(TZor_IniFile &ini) const;
    void ReadLists(const TZor_IniFile &ini);
    void WriteLists(TZor_IniFile &ini);

    TStMediator *m_mediator;
    QStringList m_eventNames; // in the order registered, which is the order removed
    quint8 m_storageMode = 0;

    QString m_makerDataFolder;
    QString m_settingsFolder;
    QString m_sharedDataFolder;
    QString m_personalFolder;
    QString m_documentFilesFolder;
    QString m_commonDocumentsFolder;

    bool m_akeyIsPluskey = false;
    bool m_annotationsEnabled = false;
    bool m_autoIncreaseDecimalPlaces = true;
    bool m_autoStartNewCalc = false;
    bool m_autosetTotalType = true;
    bool m_amCentsMode = false;
    bool m_defaultTapeAnnotations = false;
    bool m_defaultTapeLineNumbers = false;
    bool m_defaultTapeLinks = false;
    bool m_defaultTapeRunningTotal = false;
    bool m_pickListShowing = false;
    bool m_showGrandTotalItemCount = false;
    bool m_showGroupTotalItemCount = false;
    bool m_showSeriesTotalItemCount = false;
    QString m_customColors;
    bool m_confirmDeleteLine = false;
    bool m_confirmEraseTape = true;
    bool m_confirmDisableAnnot = true;
    bool m_confirmDeleteSeries = true;
    bool m_confirmDeleteTableLine = false;
    bool m_confirmDeleteTableColumn = true;
    bool m_confirmEmptyResetTable = true;
    quint8 m_defaultDataEntry = 0;
    quint8 m_defaultDecimalKeyState = 0;
    QString m_auxTapeIds;
    QString m_tableIds;
    qint32 m_formHeight = -1;
    qint32 m_formLeft = -1;
    qint32 m_formTop = -1;
    qint32 m_formWidth = -1;
    bool m_hideBottomPanel = false;
    bool m_hideKeypad = false;
    bool m_hideLowerKeypadBtns = true;
    bool m_hideNonessentialMenus = false;
    bool m_hideToolbar = false;
    int m_lowerKeypadPage = 1;
    int m_startupDecimals = 2;
    int m_maxMruFiles = 5;
    int m_maxRSFunctions = 10;
    int m_maxTableDataCols = 20;
    bool m_memoryEnabled = false;
    QStringList m_mruFiles;
    QStringList m_oftenUsedFunctions;
    QStringList m_recentlySelectedFunctions;
    quint8 m_startupRoundingMethod = 0;
    bool m_showingLineNumbers = false;
    bool m_showingLinks = false;
    bool m_showingRunningTotal = false;
    bool m_showingTableAnnotations = false;
    bool m_showingTableColumns = false;
    bool m_showingTableLineNumbers = false;
    bool m_showingThousandthSeparator = false;
    bool m_showingThousandSeparator = true;
    bool m_sideTapeEnabled = false;
    bool m_stayOnTop = false;
    QFont m_tapeScreenFont;
    TTapeColorScheme m_tapeScreenColorScheme;
    TFontStyles m_tapeScreenTLFontStyleAdjust = 0;
    QChar m_defaultTrigUnits = QLatin1Char('D');
    QString m_grandTotalCreationDisplayState = QStringLiteral("SL");
    QString m_groupTotalCreationDisplayState = QStringLiteral("SL");
};
