// The settings file: reading with checks, writing in the file's key order.
#include "IniFile.h"
#include "qvAplCtl.h"
#include "qvGloPrc_entry.h"
#include "qxGloTyp_functions.h"

#include <QFileInfo>
#include <algorithm>

namespace {

namespace E = TapeColorElement;

// The section names and the key names further down are the file format: a changed spelling makes
// the values in existing files unreachable, and they read as defaults.
const QString Confirmation = QStringLiteral("Confirmation Options");
const QString Miscellaneous = QStringLiteral("Miscellaneous Options");
const QString ScreenFont = QStringLiteral("Tape Screen Font");
const QString MruSection = QStringLiteral("Most Recently Used Files");
const QString RSSection = QStringLiteral("Recently Selected Functions");
const QString OUSection = QStringLiteral("Often Used Functions");
// Stands in the file for the personal folder at the start of a recent file's name, so the list
// still fits when that folder moves. WriteLists puts it in and ReadLists takes it out.
const QString UserMyDocs = QStringLiteral("{usermydocs}");
const QString DefaultCustomColors =
    QStringLiteral("ColorA=C0C0C0,ColorB=CCFFCC,ColorC=CCFFFF,ColorD=FFFFCC,ColorE=99CCFF");

// The number of functions the program has, for a list read while no
// function list is in place.
constexpr int ProgramFunctionCount = 835;

// The mode letters are stored in the file and in the scheme alike, as single lower-case
// characters.
constexpr QChar ModeDefault = QLatin1Char('d');
constexpr QChar ModeSet = QLatin1Char('s');
constexpr QChar ModeTape = QLatin1Char('t');
// This letter does not stay in the scheme: ReadColors turns it into 'd' or 's' by comparing the
// colour with its default. It also serves as the fallback of several rows below, so that a file
// with a colour but no mode gets a fitting one.
constexpr QChar ModeOlder = QLatin1Char('m');

// The four keys of one element of the screen scheme, in file order.
struct TColorKeys {
    int Element;
    const char *Background;
    const char *BackgroundMode;
    const char *Font;
    const char *FontMode;
    bool SchemeDefault; // the default background is the scheme's, else clWindow
    // Used for the background alone; a font mode falls back to 'd' in each row.
    QChar DefaultMode;
};

// ReadColors and WriteColors both walk this table, so a key is spelled once for both ways, and the
// row order is the order of writing. The key names follow no single pattern ("EnColColorState"
// beside "AnColBGColorState"), which is why they are written out and not built from a prefix.
const TColorKeys ColorKeys[] = {
    {E::FocusHighlight, "FocusHLColor", "FocusHLColorState", "FocusHLFontColor", "FocusHLFontColorState", true,
     ModeOlder},
    {E::ZeroTotalLines, "ZTLColor", "ZTLColorState", "ZTLFontColor", "ZTLFontColorState", true, ModeOlder},
    {E::AnnotationsColumn, "AnColBGColor", "AnColBGColorState", "AnColFontColor", "AnColFontColorState", false,
     ModeDefault},
    {E::EmbeddedSeriesLines, "EmbeddedSeriesColor", "EmbeddedSeriesBGColorState", "EmbeddedSeriesFontColor",
     "EmbeddedSeriesFontColorState", true, ModeOlder},
    {E::EntriesColumn, "EnColBGColor", "EnColColorState", "EnColFontColor", "EnColFontColorState", false,
     ModeDefault},
    {E::GrandTotalLines, "GrandTotalColor", "GrandTotalBGColorState", "GrandTotalFontColor",
     "GrandTotalFontColorState", true, ModeOlder},
    {E::GroupTotalLines, "GroupTotalColor", "GroupTotalBGColorState", "GroupTotalFontColor",
     "GroupTotalFontColorState", true, ModeOlder},
    {E::LineGroupLines, "LGBGColor", "LGBGColorState", "LGFontColor", "LGFontColorState", true, ModeDefault},
    {E::LineNumberColumn, "LNColBGColor", "LNColBGColorState", "LNColFontColor", "LNColFontColorState", false,
     ModeDefault},
    {E::LinksColumn, "LiColBGColor", "LiColBGColorState", "LiColFontColor", "LiColFontColorState", false,
     ModeDefault},
    {E::NegativeNumbers, "NegNumBGColor", "NegNumBGColorState", "NegNumFontColor", "NegNumFontColorState", false,
     ModeTape},
    {E::TotalNumbers, "TotalNumBGColor", "TotalNumBGColorState", "TotalNumFontColor", "TotalNumFontColorState",
     false, ModeTape},
    {E::RunningTotalColumn, "RTColBGColor", "RTColBGColorState", "RTColFontColor", "RTColFontColorState", false,
     ModeDefault},
    {E::SymbolsColumn, "SyColBGColor", "SyColBGColorState", "SyColFontColor", "SyColFontColorState", false,
     ModeDefault},
    {E::TableColsColumn, "TCColBGColor", "TCColBGColorState", "TCColFontColor", "TCColFontColorState", false,
     ModeDefault},
    {E::Tape, "TapeBGColor", "TapeBGColorState", "TapeFontColor", "TapeFontColorState", false, ModeDefault},
    {E::HeadingLine, "TapeHLineBGColor", "TapeHLineBGColorState", "TapeHLineFontColor",
     "TapeHLineFontColorState", false, ModeDefault},
};

// The position matters: the stored code is the index plus 1, because 0 means that no option is
// given. A new word belongs at the end, and the upper bound 5 in WriteTo must grow with it.
const char *const DataEntryWords[] = {"Manual", "AutoStart", "EnterKey", "AutoEmbed", "AddingMachine"};
// Here the stored code is the index itself, 0 to 2.
const char *const DecimalKeyWords[] = {"Normal", "FractionLeader", "TimeSeparator"};

QString Key(const char *key)
{
    return QLatin1String(key);
}

// The index of the word in the list (exact, case-sensitive), or -1.
template <std::size_t N>
int WordIndex(const char *const (&words)[N], const QString &text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(words[i]))
            return static_cast<int>(i);
    // The callers take -1 as a sign to leave their member alone, so an unknown word does not
    // change it.
    return -1;
}

// One of the given texts, else the fallback.
QString OneOf(const QString &text, std::initializer_list<const char *> allowed, const QString &fallback)
{
    // An absent key arrives as an empty text, which matches none of the words, and so takes the
    // same way to the fallback as a wrong word.
    for (const char *each : allowed)
        if (text == QLatin1String(each))
            return text;
    return fallback;
}

// A value within [low, high], else the fallback.
int InRange(qint32 value, int low, int high, int fallback)
{
    // This does not clamp: with the limits 1 and 100 and the fallback 20, a value of 150 gives 20
    // and not 100.
    return value >= low && value <= high ? value : fallback;
}

// The limit follows the master list of functions when it is in place and filled. Before that the
// fixed count stands in, so that reading the settings early does not cut the list to nothing.
int OftenUsedFunctionsLimit()
{
    const TEntryFunctionList *master = qvGloPrc::EntryFunctionMasterList();
    return master && master->Count() > 0 ? master->Count() : ProgramFunctionCount;
}

} // namespace

// ---------------------------------------------------------------------------
// Loading

void TApplControlData::LoadSettings()
{
    // With another storage mode the members keep what they have, but the data entry default below
    // still applies.
    if (m_storageMode == 0) {
        TZor_IniFile ini;
        // With any other result, such as a missing or too large file, ReadFrom is not called and
        // the members keep their present values.
        if (ini.LoadFromFile(GetIniFileName(), MaxFileBytes) == TZor_IniFile::TLoadResult::Loaded)
            ReadFrom(ini);
    }
    // The code is 0 when no file was read, when the key is empty, or when its word was unknown and
    // nothing was set before. All these cases become 2, AutoStart.
    if (m_defaultDataEntry == 0)
        m_defaultDataEntry = 2;
}

// Sets the members from the model, most of them to the key's default when the value is absent or
// unfit. The words for rounding, decimal key and data entry differ: an unknown one leaves the
// present value. The list maximums must be read before ReadLists, which fills the lists up to
// them. Nothing here touches the disk except the check that the recent files exist.
void TApplControlData::ReadFrom(const TZor_IniFile &ini)
{
    const auto boolean = [&](const QString &section, const char *key, bool fallback) {
        return ini.ReadBool(section, Key(key), fallback);
    };
    const auto integer = [&](const char *key, qint32 fallback) {
        return ini.ReadInteger(Miscellaneous, Key(key), fallback);
    };
    const auto text = [&](const QString &section, const char *key, const QString &fallback) {
        return ini.ReadString(section, Key(key), fallback);
    };
    const auto misc = [&](const char *key, bool fallback) { return boolean(Miscellaneous, key, fallback); };

    SetConfirmDeleteLine(boolean(Confirmation, "ConfirmDeleteLine", false));
    SetConfirmDeleteSeries(boolean(Confirmation, "ConfirmDeleteSeries", true));
    SetConfirmDisableAnnot(boolean(Confirmation, "ConfirmDisableAnnot", true));
    SetConfirmEraseTape(boolean(Confirmation, "ConfirmEraseTape", true));
    SetConfirmDeleteTableLine(boolean(Confirmation, "ConfirmDeleteTableLine", false));
    SetConfirmDeleteTableColumn(boolean(Confirmation, "ConfirmDeleteTableColumn", true));
    SetConfirmEmptyResetTable(boolean(Confirmation, "ConfirmEmptyResetTable", true));

    // Without the key the text is empty, and since no letter occurs in it all four tape flags are
    // switched off.
    SetDefaultTapeConfigText(text(Miscellaneous, "DefaultTapeConfig", QString()));
    m_customColors = text(Miscellaneous, "CustomColors", DefaultCustomColors);
    ReadColors(ini);
    // "GT" is accepted for grand totals but not for group totals, where it becomes "SL".
    m_grandTotalCreationDisplayState = OneOf(text(Miscellaneous, "GrandTotalCreationDisplayState", QString()),
                                             {"SL", "ST", "GT"}, QStringLiteral("SL"));
    m_groupTotalCreationDisplayState = OneOf(text(Miscellaneous, "GroupTotalCreationDisplayState", QString()),
                                             {"SL", "ST"}, QStringLiteral("SL"));

    // The four geometry values are taken without a range check. Their default -1 is also the
    // members' initial value, so a file without them leaves the geometry of a new object.
    m_formHeight = integer("FormHeight", -1);
    m_formLeft = integer("FormLeft", -1);
    m_formTop = integer("FormTop", -1);
    m_formWidth = integer("FormWidth", -1);
    m_hideBottomPanel = misc("HideBottomPanel", false);
    m_hideKeypad = misc("HideKeypad", false);
    m_hideLowerKeypadBtns = misc("HideLowerKeypadBtns", true);
    m_hideToolbar = misc("HideToolbar", false);
    m_hideNonessentialMenus = misc("HideNonessentialMenus", false);
    m_stayOnTop = misc("StayOnTop", false);
    m_memoryEnabled = misc("MemoryEnabled", false);
    m_sideTapeEnabled = misc("SideTapeEnabled", false);
    m_annotationsEnabled = misc("AnnotationsEnabled", false);
    m_showingLineNumbers = misc("ShowingLineNumbers", false);
    m_showingLinks = misc("ShowingLinks", false);
    m_showingRunningTotal = misc("ShowingRunningTotal", false);
    m_showingTableAnnotations = misc("ShowingTableAnnotations", false);
    m_showingTableColumns = misc("ShowingTableColumns", false);
    m_showingTableLineNumbers = misc("ShowingTableLineNumbers", false);
    m_showingThousandthSeparator = misc("ShowingThousandthSeparator", false);
    m_showingThousandSeparator = misc("ShowingThousandSeparator", true);
    m_amCentsMode = misc("AMCentsMode", false);

    // The list maximums are clamped as their setters and the options dialog
    // clamp them; other values out of range take the key's default.
    m_maxMruFiles = std::clamp(integer("MaxMRUFiles", 5), 1, MaxMruFilesLimit);
    // A 0 becomes 1 and a 500 becomes 100. Both maximums have to be in place before ReadLists runs
    // at the end.
    m_maxRSFunctions = std::clamp(integer("MaxRSFunctions", 10), 1, MaxRSFunctionsLimit);
    // Unlike the two maximums above, a value outside 1 to 100 is not moved to the nearest limit: 0
    // and 101 both give 20.
    m_maxTableDataCols = InRange(integer("MaxTableDataCols", 20), 1, MaxTableDataColsLimit, 20);
    const qint32 decimals = integer("StartupDecimals", 2);
    // The accepted values have a gap: 15 and 99 are kept, while 16, 98 and -1 become 2.
    m_startupDecimals = (decimals >= 0 && decimals <= 15) || decimals == 99 ? decimals : 2;

    const QString trig = text(Miscellaneous, "DefaultTrigUnits", QStringLiteral("D"));
    // The first letter decides, and its case counts: "R" and "Rad" give radians, "r" and an empty
    // text give degrees.
    m_defaultTrigUnits = trig.startsWith(u'R') ? QLatin1Char('R') : QLatin1Char('D');
    const QString rounding = text(Miscellaneous, "StartupRoundingMethod", QStringLiteral("up"));
    // A word other than these two leaves the rounding method as it was.
    if (rounding == QLatin1String("up"))
        m_startupRoundingMethod = 0;
    else if (rounding == QLatin1String("even"))
        m_startupRoundingMethod = 1;
    m_lowerKeypadPage = LowerKeypadPageFromName(text(Miscellaneous, "LowerKypdAP", QStringLiteral("Miscellaneous")));
    // An absent key gives an empty text and so -1, which keeps the present state.
    const int decimalKey = WordIndex(DecimalKeyWords, text(Miscellaneous, "DefaultDecimalKeyState", QString()));
    if (decimalKey >= 0)
        m_defaultDecimalKeyState = static_cast<quint8>(decimalKey);
    // An empty text sets 0 and leaves the choice of a default to LoadSettings; a caller that uses
    // ReadFrom alone sees the 0. A known word gives its index plus 1, so "EnterKey" at index 2
    // becomes 3.
    const QString dataEntry = text(Miscellaneous, "DefaultDataEntry", QString());
    if (dataEntry.isEmpty())
        m_defaultDataEntry = 0;
    else if (const int word = WordIndex(DataEntryWords, dataEntry); word >= 0)
        m_defaultDataEntry = static_cast<quint8>(word + 1);

    m_showGrandTotalItemCount = misc("ShowGrandTotalItemCount", false);
    m_showGroupTotalItemCount = misc("ShowGroupTotalItemCount", false);
    m_showSeriesTotalItemCount = misc("ShowSeriesTotalItemCount", false);
    // The setter is needed here, not a plain assignment: it rebuilds the operator keys when the
    // value changes.
    SetAkeyIsPluskey(misc("AkeyIsPluskey", false));
    m_autoIncreaseDecimalPlaces = misc("AutoIncreaseDecimalPlaces", true);
    m_autoStartNewCalc = misc("AutoStartNewCalc", false);
    SetAutosetTotalType(misc("AutosetTotalType", true));
    m_auxTapeIds = text(Miscellaneous, "AuxTapeIds", QString());
    m_tableIds = text(Miscellaneous, "TableIds", QString());
    const QString adjust = text(Miscellaneous, "TapeScreenFontTLAdj", QString());
    // The letters may stand in any order and others are ignored. "bu" gives 1 | 4 = 5, and an
    // empty text gives 0, no adjustment.
    m_tapeScreenTLFontStyleAdjust = (adjust.contains(u'b') ? fsBold : 0u) | (adjust.contains(u'u') ? fsUnderline : 0u);

    m_tapeScreenFont.setFamily(text(ScreenFont, "Name", QStringLiteral("System")));
    // A size outside 1 to 72 points gives 10.
    m_tapeScreenFont.setPointSize(InRange(ini.ReadInteger(ScreenFont, Key("Size"), 10), 1, 72, 10));
    m_tapeScreenFont.setBold(boolean(ScreenFont, "Bold", true));
    // A file without the key (written before the program's first save of
    // its own settings) reads as not italic, as the program starts.
    m_tapeScreenFont.setItalic(boolean(ScreenFont, "Italic", false));

    ReadLists(ini);
}

// Fills the screen scheme in place, one table row at a time. In each row the colour comes before
// its mode, because the mode letter 'm' can be resolved only by comparing the colour just read
// with its default.
void TApplControlData::ReadColors(const TZor_IniFile &ini)
{
    for (const TColorKeys &keys : ColorKeys) {
        TTapeColorElement *e = m_tapeScreenColorScheme.Element(keys.Element);
        // Depending on the row, the default is the element's own background in the scheme or the
        // window colour. It serves twice: as the fallback for a missing key and as the measure for
        // the letter 'm'.
        const TColor defaultBackground = keys.SchemeDefault ? e->DefaultBackground : clWindow;
        const auto color = [&](const char *key, TColor fallback) {
            // The file holds signed numbers, so the colour goes through casts that keep its 32
            // bits; a value with the top bit set appears as a negative number.
            return TColor(static_cast<quint32>(
                ini.ReadInteger(Miscellaneous, Key(key), static_cast<qint32>(fallback.Value()))));
        };
        const auto mode = [&](const char *key, QChar fallback, bool background) {
            const QString value = ini.ReadString(Miscellaneous, Key(key), QString());
            // Only the first character counts, and the empty case is handled first because there
            // would be no character to take.
            QChar m = value.isEmpty() ? fallback : value.at(0);
            // 't' is accepted just for the backgrounds of the negative and the total numbers.
            // Elsewhere, and for every font mode, it counts as unknown and the fallback is taken.
            const bool known = m == ModeDefault || m == ModeSet || m == ModeOlder ||
                               (background && m == ModeTape &&
                                (keys.Element == E::NegativeNumbers || keys.Element == E::TotalNumbers));
            if (!known)
                m = fallback;
            return m;
        };

        e->Background = color(keys.Background, defaultBackground);
        QChar backgroundMode = mode(keys.BackgroundMode, keys.DefaultMode, true);
        // Example: with neither "ZTLColor" nor "ZTLColorState" in the file, the colour is the
        // scheme's default and the mode 'm' becomes 'd'. With a different colour but no mode it
        // becomes 's', so the colour is kept as a set one.
        if (backgroundMode == ModeOlder)
            backgroundMode = ColorLib::SameColor(e->Background, defaultBackground) ? ModeDefault : ModeSet;
        e->BackgroundMode = backgroundMode;

        e->Text = color(keys.Font, clWindowText);
        // The fallback is 'd' even when a font colour is given, so 'm' is resolved here just when
        // the file itself holds it.
        QChar fontMode = mode(keys.FontMode, ModeDefault, false);
        if (fontMode == ModeOlder)
            fontMode = ColorLib::SameColor(e->Text, clWindowText) ? ModeDefault : ModeSet;
        e->TextMode = fontMode;
    }
}

// Replaces the three lists. It relies on the maximums that ReadFrom has already set, and on the
// numbering without gaps that WriteLists produces.
void TApplControlData::ReadLists(const TZor_IniFile &ini)
{
    // Each list takes at most its maximum; reading stops at the first
    // missing or empty number.
    const auto read = [&ini](const QString &section, const QString &prefix, int max, auto &&take) {
        // The list was emptied before the call, so a missing section means an empty list.
        if (!ini.SectionExists(section))
            return;
        int taken = 0;
        // The number in the key and the count of taken names run apart: a refused name uses up its
        // number but no place. With a maximum of 5 and the second file gone, the files 1, 3, 4, 5
        // and 6 are taken.
        for (int n = 1; taken < max; ++n) {
            const QString value = ini.ReadString(section, prefix + QString::number(n), QString());
            if (value.isEmpty())
                break;
            if (take(value))
                ++taken;
        }
    };

    m_mruFiles.clear();
    read(MruSection, QStringLiteral("MruFile"), m_maxMruFiles, [this](QString name) {
        // The name is a copy, so it can be expanded before the check. The placeholder must go
        // first, since the name with it is not the file's real path. Without a personal folder the
        // name is checked as it stands.
        if (name.startsWith(UserMyDocs) && !m_personalFolder.isEmpty())
            name = m_personalFolder + name.mid(UserMyDocs.size());
        // Refusing the name lets the next one take its place in the list.
        if (!QFileInfo::exists(name))
            return false;
        m_mruFiles.append(name);
        return true;
    });
    m_recentlySelectedFunctions.clear();
    read(RSSection, QStringLiteral("RSFun"), m_maxRSFunctions, [this](const QString &name) {
        m_recentlySelectedFunctions.append(name);
        return true;
    });
    m_oftenUsedFunctions.clear();
    // The limit is worked out at this call, so it depends on whether the function master list is
    // in place by then.
    read(OUSection, QStringLiteral("OUFun"), OftenUsedFunctionsLimit(), [this](const QString &name) {
        m_oftenUsedFunctions.append(name);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Saving

void TApplControlData::SaveSettings()
{
    if (m_storageMode != 0)
        return;
    // The folders are made just when the settings folder is missing. On failure the user is told
    // and the save ends before any file is read or written.
    if (!QFileInfo(m_settingsFolder).isDir() && !CreateSettingsFolders()) {
        ShowMessage(QStringLiteral("Options settings not saved.  Could not create a folder for them."));
        return;
    }
    // Read afresh, so that what another writer saved during the run stays;
    // a file too large to read is replaced.
    TZor_IniFile ini;
    // The result is not needed: the save goes on with whatever the model holds, so a first save
    // without a file works too.
    ini.LoadFromFile(GetIniFileName(), MaxFileBytes);
    WriteTo(ini);
    if (!ini.SaveToFile(GetIniFileName()))
        ShowMessage(QStringLiteral("Options settings not saved.  Could not save a file for them."));
}

// The counterpart of ReadFrom: each key must have the same spelling and the same coding in both.
// It is not const because WriteLists drops missing files from the recent list, so a save can
// shorten the list in memory as well.
void TApplControlData::WriteTo(TZor_IniFile &ini)
{
    const auto boolean = [&](const QString &section, const char *key, bool value) {
        ini.WriteBool(section, Key(key), value);
    };
    const auto misc = [&](const char *key, bool value) { boolean(Miscellaneous, key, value); };
    const auto integer = [&](const char *key, qint32 value) { ini.WriteInteger(Miscellaneous, Key(key), value); };
    const auto text = [&](const QString &section, const char *key, const QString &value) {
        ini.WriteString(section, Key(key), value);
    };

    boolean(Confirmation, "ConfirmDeleteLine", m_confirmDeleteLine);
    boolean(Confirmation, "ConfirmDeleteSeries", m_confirmDeleteSeries);
    boolean(Confirmation, "ConfirmDisableAnnot", m_confirmDisableAnnot);
    boolean(Confirmation, "ConfirmEraseTape", m_confirmEraseTape);
    boolean(Confirmation, "ConfirmDeleteTableLine", m_confirmDeleteTableLine);
    boolean(Confirmation, "ConfirmDeleteTableColumn", m_confirmDeleteTableColumn);
    boolean(Confirmation, "ConfirmEmptyResetTable", m_confirmEmptyResetTable);

    text(Miscellaneous, "GrandTotalCreationDisplayState", m_grandTotalCreationDisplayState);
    text(Miscellaneous, "GroupTotalCreationDisplayState", m_groupTotalCreationDisplayState);
    text(Miscellaneous, "DefaultTapeConfig", GetDefaultTapeConfigText());
    text(Miscellaneous, "CustomColors", m_customColors);
    WriteColors(ini);
    integer("FormHeight", m_formHeight);
    integer("FormLeft", m_formLeft);
    integer("FormTop", m_formTop);
    integer("FormWidth", m_formWidth);
    misc("HideBottomPanel", m_hideBottomPanel);
    misc("HideKeypad", m_hideKeypad);
    misc("HideLowerKeypadBtns", m_hideLowerKeypadBtns);
    misc("HideToolbar", m_hideToolbar);
    misc("HideNonessentialMenus", m_hideNonessentialMenus);
    misc("StayOnTop", m_stayOnTop);
    misc("MemoryEnabled", m_memoryEnabled);
    misc("SideTapeEnabled", m_sideTapeEnabled);
    misc("AnnotationsEnabled", m_annotationsEnabled);
    misc("ShowingLineNumbers", m_showingLineNumbers);
    misc("ShowingLinks", m_showingLinks);
    misc("ShowingRunningTotal", m_showingRunningTotal);
    misc("ShowingTableAnnotations", m_showingTableAnnotations);
    misc("ShowingTableColumns", m_showingTableColumns);
    misc("ShowingTableLineNumbers", m_showingTableLineNumbers);
    misc("ShowingThousandthSeparator", m_showingThousandthSeparator);
    misc("ShowingThousandSeparator", m_showingThousandSeparator);
    misc("AMCentsMode", m_amCentsMode);
    integer("MaxTableDataCols", m_maxTableDataCols);
    integer("MaxMRUFiles", m_maxMruFiles);
    integer("MaxRSFunctions", m_maxRSFunctions);
    integer("StartupDecimals", m_startupDecimals);
    text(Miscellaneous, "DefaultTrigUnits", QString(m_defaultTrigUnits));
    // A code without a word is not written, so the model keeps whatever it had under this key. The
    // two checks below do the same and also guard the index into the word tables.
    if (m_startupRoundingMethod <= 1)
        text(Miscellaneous, "StartupRoundingMethod",
             m_startupRoundingMethod == 0 ? QStringLiteral("up") : QStringLiteral("even"));
    text(Miscellaneous, "LowerKypdAP", LowerKeypadPageName(m_lowerKeypadPage));
    if (m_defaultDecimalKeyState < std::size(DecimalKeyWords))
        text(Miscellaneous, "DefaultDecimalKeyState", QLatin1String(DecimalKeyWords[m_defaultDecimalKeyState]));
    // Takes back the plus 1 of ReadFrom: code 3 is index 2, "EnterKey". Code 0 has no word and
    // writes nothing.
    if (m_defaultDataEntry >= 1 && m_defaultDataEntry <= 5)
        text(Miscellaneous, "DefaultDataEntry", QLatin1String(DataEntryWords[m_defaultDataEntry - 1]));
    misc("ShowGrandTotalItemCount", m_showGrandTotalItemCount);
    misc("ShowGroupTotalItemCount", m_showGroupTotalItemCount);
    misc("ShowSeriesTotalItemCount", m_showSeriesTotalItemCount);
    misc("AkeyIsPluskey", m_akeyIsPluskey);
    misc("AutoIncreaseDecimalPlaces", m_autoIncreaseDecimalPlaces);
    misc("AutoStartNewCalc", m_autoStartNewCalc);
    misc("AutosetTotalType", m_autosetTotalType);
    text(Miscellaneous, "AuxTapeIds", m_auxTapeIds);
    text(Miscellaneous, "TableIds", m_tableIds);
    // The value 5 gives "bu". An empty text is written too, so that an adjustment taken away in
    // this run does not come back from the old file.
    QString adjust;
    if (m_tapeScreenTLFontStyleAdjust & fsBold)
        adjust += u'b';
    if (m_tapeScreenTLFontStyleAdjust & fsUnderline)
        adjust += u'u';
    text(Miscellaneous, "TapeScreenFontTLAdj", adjust);

    text(ScreenFont, "Name", m_tapeScreenFont.family());
    // Qt gives -1 here for a font whose size was set in pixels; the range check in ReadFrom turns
    // that into 10.
    ini.WriteInteger(ScreenFont, Key("Size"), m_tapeScreenFont.pointSize());
    boolean(ScreenFont, "Bold", m_tapeScreenFont.bold());
    boolean(ScreenFont, "Italic", m_tapeScreenFont.italic());

    WriteLists(ini);
}

void TApplControlData::WriteColors(TZor_IniFile &ini) const
{
    const auto color = [&](const char *key, TColor value) {
        // The colour passes through ColorLib::ColorToRGBValue first and is then written as the
        // signed number that ReadColors expects.
        ini.WriteInteger(Miscellaneous, Key(key), static_cast<qint32>(ColorLib::ColorToRGBValue(value)));
    };
    const auto mode = [&](const char *key, QChar value) { ini.WriteString(Miscellaneous, Key(key), QString(value)); };
    for (const TColorKeys &keys : ColorKeys) {
        const TTapeColorElement *e = m_tapeScreenColorScheme.Element(keys.Element);
        color(keys.Background, e->Background);
        mode(keys.BackgroundMode, e->BackgroundMode);
        color(keys.Font, e->Text);
        mode(keys.FontMode, e->TextMode);
    }
}

void TApplControlData::WriteLists(TZor_IniFile &ini)
{
    // A list section is written again completely; an empty list leaves
    // none. A name that would split its line is left out.
    const auto write = [&ini](const QString &section, const QString &prefix, const QStringList &names) {
        // The section is removed, which ReadLists takes as an empty list.
        if (names.isEmpty()) {
            ini.EraseSection(section);
            return;
        }
        // Old entries must go first: if five names were stored and three are written now, numbers
        // 4 and 5 would otherwise be read back as part of the list.
        ini.ClearSection(section);
        int n = 0;
        // The number rises just for a name that is written. A gap would end the list early,
        // because reading stops at the first missing number.
        for (const QString &name : names)
            if (!TZor_IniFile::HoldsControlCharacter(name) && !name.trimmed().isEmpty())
                ini.WriteString(section, prefix + QString::number(++n), name);
        // This happens when each name was left out; the emptied section is then removed as for an
        // empty list.
        if (n == 0)
            ini.EraseSection(section);
    };

    // Works on the member itself, before the names are copied, so that files gone from the disk
    // are not stored.
    PurgeMissingMruFiles();
    // The shortened names go into a list of their own, because the member must keep the full paths
    // for the rest of the run.
    QStringList files;
    for (const QString &name : m_mruFiles) {
        // With the folder "/docs", the name "/docs/a.txt" is stored as "{usermydocs}/a.txt". The
        // check for an empty folder is needed because any name starts with an empty text and would
        // get the placeholder in front.
        if (!m_personalFolder.isEmpty() && name.startsWith(m_personalFolder))
            files.append(UserMyDocs + name.mid(m_personalFolder.size()));
        else
            files.append(name);
    }
    write(MruSection, QStringLiteral("MruFile"), files);
    write(RSSection, QStringLiteral("RSFun"), m_recentlySelectedFunctions);
    write(OUSection, QStringLiteral("OUFun"), m_oftenUsedFunctions);
}
