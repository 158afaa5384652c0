/*
 * Keeps the help tables and turns a context number, a page name or a keyword into a resource
 * address. Topics() converts the topic rows once; FindTopic looks a number up in that list,
 * TopicUrl and PageUrl make the address from the row found, and IndexEntries merges the topic
 * titles with the extra keywords. Pages() is a separate list for the contents pane, and
 * ContentsUrl relies on its first row. PageSource, PageAnchors and PageLinks work on the shipped
 * HTML and do not consult the tables. A new page has to be entered in Pages() and in the topic
 * rows separately, as nothing here compares the two.
 */
#include "HelpMap.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace HelpMap {

namespace {

// The resource folder in the form QFile opens. PageUrl spells the same folder with the qrc scheme,
// as a QUrl needs one, so a change of the folder has to be made in both places; otherwise
// PageSource would read from one folder while the addresses led to another.
const QString Folder = QStringLiteral(":/help/");

// One row of the constant tables. It holds plain character pointers so that the tables can be
// constexpr and need no construction at startup; BuildTopics and IndexEntries make the QStrings.
// The pointers lead to string literals, which last for the whole run.
struct TTopicRow {
    // The number FindTopic compares with. The rows of ExtraKeywords carry 0 here, and IndexEntries
    // does not read it.
    int Context;
    // The bare page name, such as menu-file.html, spelled as in Pages(); PageUrl puts the folder
    // in front.
    const char *File;
    // The anchor's name without the # sign, which PageUrl brings in through the fragment. The top
    // of the page is an empty string, not a null pointer.
    const char *Anchor;
    // Read as Latin-1 by both users of the tables, so it should stay plain ASCII: an accented
    // letter saved as UTF-8 takes two bytes and would show as two wrong characters in the index.
    const char *Title;
};

// Context numbers of the top menus as the program has always used them;
// the rest are numbered inside their menu's range.
constexpr TTopicRow TopicRows[] = {
    {100, "tutorial.html", "", "Tutorial"},
    {120, "quickstart.html", "", "Quick start"},
    // File
    {3500, "menu-file.html", "", "File menu"},
    {3600, "menu-file.html", "new", "New document"},
    {3610, "menu-file.html", "open", "Open a document"},
    {3620, "menu-file.html", "reopen", "Reopen a recent document"},
    {3630, "menu-file.html", "save", "Save a document"},
    {3640, "menu-file.html", "saveas", "Save As"},
    {3650, "menu-file.html", "close", "Close a document"},
    {3660, "menu-file.html", "export", "Export the results table to a text file"},
    {3670, "menu-file.html", "pagelayout", "Page Layout command"},
    {3680, "menu-file.html", "printsetup", "Print Setup"},
    {3690, "menu-file.html", "preview", "Print Preview command"},
    {3700, "menu-file.html", "print", "Print Tape or Table submenu"},
    {3760, "menu-file.html", "exit", "Exit"},
    // Edit of the tape
    {1100, "menu-edit.html", "", "Edit menu (tape)"},
    {1110, "menu-edit.html", "clearentry", "Clear Entry"},
    {1120, "menu-edit.html", "delete", "Delete lines, series and totals"},
    {1130, "menu-edit.html", "erase", "Erase Tape"},
    {1140, "menu-edit.html", "insert", "Insert lines, series and totals"},
    {1150, "menu-edit.html", "sort", "Sort a tape segment"},
    {1160, "menu-edit.html", "zerototal", "Zero total"},
    {1170, "menu-edit.html", "clipboard", "Cut, copy and paste tape data"},
    {1180, "menu-edit.html", "links", "Link commands of the Edit menu"},
    {1190, "menu-edit.html", "embedded", "Embedded series commands"},
    {1200, "menu-edit.html", "grouptotal", "Group total commands"},
    {1210, "menu-edit.html", "grandtotal", "Grand total commands"},
    // Edit of the table
    {3410, "menu-edit-table.html", "", "Edit menu (results table)"},
    // View
    {7590, "menu-view.html", "", "View menu"},
    // Insert
    {5900, "menu-insert.html", "", "Insert menu"},
    {5910, "menu-insert.html", "lines", "Insert lines, series and totals from the Insert menu"},
    {5920, "menu-insert.html", "functions", "Insert a function"},
    // Configure Tape
    {200, "menu-configure-tape.html", "", "Configure Tape menu"},
    {210, "menu-configure-tape.html", "annotations", "Annotations column"},
    {220, "menu-configure-tape.html", "linenumbers", "Line numbers column"},
    {230, "menu-configure-tape.html", "links", "Links column"},
    {240, "menu-configure-tape.html", "runningtotal", "Running total column"},
    {250, "menu-configure-tape.html", "tablecolumns", "Table columns column"},
    // Configure Table
    {810, "menu-configure-table.html", "", "Configure Table menu"},
    {820, "menu-configure-table.html", "annotations", "Table annotations"},
    {830, "menu-configure-table.html", "linenumbers", "Table line numbers"},
    // Options
    {6600, "menu-options.html", "", "Options menu"},
    {6610, "menu-options.html", "dataentry", "Data entry option"},
    {6620, "menu-options.html", "totaltype", "Series total type"},
    {6630, "menu-options.html", "angles", "Degrees and radians"},
    {6640, "menu-options.html", "rounding", "Rounding method"},
    {6650, "menu-options.html", "decimalkey", "Decimal key mode"},
    {6660, "menu-options.html", "separators", "Format Numbers: thousand and thousandth separators"},
    {6670, "menu-options.html", "enable", "Enable memory, side tape and table"},
    {6680, "menu-options.html", "aux", "Auxiliary tapes"},
    {6690, "menu-options.html", "hide", "Hide keypad, panels, tool bar and menus"},
    {6695, "menu-options.html", "ontop", "Stay on top"},
    {7500, "menu-options.html", "general", "General Options command"},
    // Side
    {5600, "menu-side.html", "", "Side menu"},
    {5610, "menu-side.html", "begin", "Begin a side calculation"},
    {5620, "menu-side.html", "end", "End a side calculation"},
    {5630, "menu-side.html", "cancel", "Cancel a side calculation"},
    {5640, "menu-side.html", "recall", "Recall the side total"},
    {5650, "menu-side.html", "copy", "Copy a series to the side tape"},
    // Memory
    {5400, "menu-memory.html", "", "Memory menu"},
    {5410, "menu-memory.html", "total", "Memory plus and minus total"},
    {5420, "menu-memory.html", "locks", "Memory locks"},
    // Table
    {5700, "menu-table.html", "", "Table menu"},
    {5710, "menu-table.html", "copy", "Copy entries to the table"},
    {5720, "menu-table.html", "lock", "Lock copy entries to table"},
    // Tools
    {900, "menu-tools.html", "", "Tools menu"},
    {910, "menu-tools.html", "oftenused", "Often used function list command"},
    {920, "menu-tools.html", "converter", "Convert fractions, decimals and time command"},
    // Help
    {5000, "menu-help.html", "explain", "Explain Last Beep"},
    {5050, "index.html", "", "Help contents"},
    {5060, "menu-help.html", "index", "Help index"},
    {5070, "menu-help.html", "quickstart", "Help Quick Start command"},
    {5080, "menu-help.html", "tutorial", "Help Tutorial command"},
    {5300, "menu-help.html", "about", "About"},
    // The status area
    {7900, "window.html", "decimals", "Decimal places box"},
    {8200, "window.html", "linenumber", "Line number box"},
    // Dialogs
    {8100, "converter.html", "", "Fractions, decimals and time converter"},
    {13080, "oftenused.html", "", "Often used functions dialog"},
    {11100, "generaloptions.html", "colors", "General Options: Colors"},
    {11300, "generaloptions.html", "confirm", "General Options: Confirm Msgs"},
    {11500, "generaloptions.html", "dataentry", "General Options: Data Entry"},
    {11700, "generaloptions.html", "misc", "General Options: Misc"},
    {11900, "generaloptions.html", "font", "General Options: Tape Screen Font"},
    {12000, "generaloptions.html", "totals", "General Options: Totals"},
    {12500, "generaloptions.html", "tapeconfig", "General Options: Tape Config"},
    {13010, "pagelayout.html", "tapetext", "Page Layout: Tape Text"},
    {13020, "pagelayout.html", "tapemisc", "Page Layout: Tape Page Layout, Misc"},
    {13030, "pagelayout.html", "tapecolumns", "Page Layout: Tape Columns"},
    {13035, "pagelayout.html", "tapecolors", "Page Layout: Colors"},
    {13040, "pagelayout.html", "tabletext", "Page Layout: Table Text"},
    {13050, "pagelayout.html", "tablelayout", "Page Layout: Table Page Layout"},
    {13060, "pagelayout.html", "tablecolumns", "Page Layout: Table Columns"},
    // Topics of their own
    {9000, "functions.html", "", "Functions"},
    {9010, "entries.html", "", "Entries"},
    {9020, "series.html", "", "Series and totals"},
    {9030, "settings-tape.html", "", "Data entry, decimals and rounding"},
    {9040, "keypad.html", "", "Keypad and keyboard shortcuts"},
    {9050, "window.html", "", "Main window"},
    {9060, "tapes.html", "", "Memory, side and auxiliary tapes"},
    {9070, "printing.html", "", "Printing and exports"},
    {9080, "documents.html", "", "Documents and settings"},
};

constexpr TTopicRow ExtraKeywords[] = {
    {0, "entries.html", "fractions", "Fractions"},
    {0, "entries.html", "times", "Time values"},
    {0, "entries.html", "exponent", "Exponent form"},
    {0, "entries.html", "expressions", "Expressions"},
    {0, "entries.html", "quick", "Quick copy and link commands"},
    {0, "series.html", "embedded", "Embedded series"},
    {0, "series.html", "grouptotals", "Group totals"},
    {0, "series.html", "grandtotals", "Grand totals"},
    {0, "series.html", "runningtotal", "Running total"},
    {0, "series.html", "count", "Item count"},
    {0, "settings-tape.html", "float", "Float (floating decimals)"},
    {0, "settings-tape.html", "popups", "Confirmation pop-ups"},
    {0, "keypad.html", "shortcuts", "Keyboard shortcuts"},
    {0, "tapes.html", "memory", "Memory tape"},
    {0, "tapes.html", "side", "Side tape"},
    {0, "tapes.html", "aux", "Auxiliary tapes"},
    {0, "tapes.html", "table", "Results table"},
    {0, "tapes.html", "links", "Links between lines"},
    {0, "window.html", "warning", "Warning sign"},
    {0, "window.html", "whatsthis", "What's This?"},
    {0, "printing.html", "preview", "Print preview"},
    {0, "printing.html", "exports", "Exports"},
    {0, "documents.html", "settings", "Settings file"},
};

// Menus and items by object name. An item without an entry takes its
// menu's number when F1 is pressed on it.
const std::vector<TNamedContext> WindowContextRows = {
    {"mnuFile", 3500}, {"mniFileNewTape", 3600}, {"mniFileOpenTape", 3610}, {"mniFileReopen", 3620},
    {"mniFileSaveTape", 3630}, {"mniFileSaveTapeAs", 3640}, {"mniFileClose", 3650}, {"mniFileExportTable", 3660},
    {"mniExportTableToTextFile", 3660}, {"mniFilePageLayout", 3670}, {"mniFilePrintSetup", 3680},
    {"mniFilePrintPreview", 3690}, {"mniFilePrintTape", 3700}, {"mniPrintToPrinter", 3700},
    {"mniPrintToClipboard", 3700}, {"mniPrintToInternetDocFile", 3700}, {"mniPrintToWordDocFile", 3700},
    {"mniPrintToWordActiveDoc", 3700}, {"mniFileExit", 3760},

    {"mnuEdit", 1100}, {"mniEditClearEntry", 1110}, {"mniEditDelete", 1120}, {"mniEditDeleteSelectedText", 1120},
    {"mniEditDeleteLine", 1120}, {"mniEditDeleteSeries", 1120}, {"mniEditDeleteEmbeddedSeries", 1120},
    {"mniEditDeleteGroupTotal", 1120}, {"mniEditDeleteGrandTotal", 1120}, {"mniEditDeleteEnclosedFunction", 1120},
    {"mniEditEraseTape", 1130}, {"mniEditInsert", 1140}, {"mniEditInsertLine", 1140},
    {"mniEditInsertSeries", 1140}, {"mniEditInsertEmbeddedSeries", 1140}, {"mniEditInsertGroupTotal", 1140},
    {"mniEditInsertGrandTotal", 1140}, {"mniEditInsertOftenUsedFunction", 5920},
    {"mniEditInsertRecentlySelectedFunction", 5920}, {"mniEditInsertAnyTypeFunction", 5920},
    {"mniEditInsertLimitFunction", 5920}, {"mniEditInsertMiscFunction", 5920},
    {"mniEditInsertRoundTruncFunction", 5920}, {"mniEditInsertStatisticsDataSetFunction", 5920},
    {"mniEditInsertStatisticsNonDataSetFunction", 5920}, {"mniEditInsertUnitConversionFunction", 5920},
    {"mniEditInsertMultiUnitConvFunction", 5920}, {"mniEditSortTapeSegment", 1150},
    {"mniEditSortEntriesDescending", 1150}, {"mniEditSortEntriesAscending", 1150}, {"mniEditZeroTotal", 1160},
    {"mniEditCut", 1170}, {"mniEditCutSelection", 1170}, {"mniEditCutLine", 1170}, {"mniEditCutSeries", 1170},
    {"mniEditCutTape", 1170}, {"mniEditCutEmbeddedSeries", 1170}, {"mniEditCutGroupTotal", 1170},
    {"mniEditCutGrandTotal", 1170}, {"mniEditCopy", 1170}, {"mniEditCopySelection", 1170},
    {"mniEditCopyLine", 1170}, {"mniEditCopySeries", 1170}, {"mniEditCopyTape", 1170},
    {"mniEditCopyEmbeddedSeries", 1170}, {"mniEditCopyGroupTotal", 1170}, {"mniEditCopyGrandTotal", 1170},
    {"mniEditCopySeriesEntriesData", 1170}, {"mniEditCopySeriesEntriesText", 1170},
    {"mniEditCopyTapeEntriesText", 1170}, {"mniEditPaste", 1170}, {"mniEditPasteSelection", 1170},
    {"mniEditPasteLine", 1170}, {"mniEditPasteSeries", 1170}, {"mniEditPasteTape", 1170},
    {"mniEditPasteEmbeddedSeries", 1170}, {"mniEditPasteGroupTotal", 1170}, {"mniEditPasteGrandTotal", 1170},
    {"mniEditPasteDataAsSeries", 1170}, {"mniCopyLineAsLinkSource", 1180}, {"mniPasteLineAsLinkDest", 1180},
    {"mniUnlink", 1180}, {"mniEmbeddedSeries", 1190}, {"mniEmbeddedInsertNew", 1190},
    {"mniEmbeddedDelete", 1190}, {"mniEmbeddedEmpty", 1190}, {"mniEmbeddedCut", 1190},
    {"mniEmbeddedCopy", 1190}, {"mniEmbeddedPaste", 1190}, {"mniGroupTotal", 1200},
    {"mniGroupTotalInsert", 1200}, {"mniGroupTotalDelete", 1200}, {"mniGroupTotalShowAs", 1200},
    {"mniGroupTotalSingleLineTotal", 1200}, {"mniGroupTotalItemizedSeriesTotals", 1200},
    {"mniGroupTotalCut", 1200}, {"mniGroupTotalCopy", 1200}, {"mniGroupTotalPaste", 1200},
    {"mniGroupTotalResetVariableDecimals", 1200}, {"mniGrandTotal", 1210}, {"mniGrandTotalInsert", 1210},
    {"mniGrandTotalDelete", 1210}, {"mniGrandTotalShowAs", 1210}, {"mniGrandTotalSingleLineTotal", 1210},
    {"mniGrandTotalItemizedGroupTotals", 1210}, {"mniGrandTotalItemizedSeriesTotals", 1210},
    {"mniGrandTotalCut", 1210}, {"mniGrandTotalCopy", 1210}, {"mniGrandTotalPaste", 1210},
    {"mniGrandTotalResetVariableDecimals", 1210},

    {"mnuEditTable", 3410}, {"mnuView", 7590},

    {"mnuInsert", 5900}, {"mniInsertLine", 5910}, {"mniInsertNewSeries", 5910},
    {"mniInsertEmbeddedSeries", 5910}, {"mniInsertGroupTotal", 5910}, {"mniInsertGrandTotal", 5910},
    {"mniInsertOftenUsedFunction", 5920}, {"mniInsertRecentlySelectedFunction", 5920},
    {"mniInsertAnyTypeFunction", 5920}, {"mniInsertLimitFunction", 5920},
    {"mniInsertMiscellaneousFunction", 5920}, {"mniInsertRoundTruncateFunction", 5920},
    {"mniInsertStatisticsDataSetFunction", 5920}, {"mniInsertStatisticsNonDataSetFunction", 5920},
    {"mniInsertUnitConversionFunction", 5920}, {"mniInsertMultiUnitConvFunction", 5920},

    {"mnuConfigTape", 200}, {"mniConfigTapeAnnotations", 210}, {"mniConfigTapeLineNumbers", 220},
    {"mniConfigTapeLinks", 230}, {"mniConfigTapeRunningTotal", 240}, {"mniConfigTapeShowTableColumns", 250},
    {"mnuConfigTable", 810}, {"mniConfigTableEnableAnnotations", 820}, {"mniConfigTableShowLineNumbers", 830},

    {"mnuOptions", 6600}, {"mniOptionsDataEntry", 6610}, {"mniOptionsCalcType", 6610},
    {"mniDataEntryAMCentsMode", 6610}, {"mniOptionsTotalType", 6620}, {"mniOptionsTotalTypeDecimal", 6620},
    {"mniOptionsTotalTypehhmm", 6620}, {"mniOptionsTotalTypehhmmss", 6620},
    {"mniOptionsTotalTypeScientific", 6620}, {"mniOptionsRadiansOrDegrees", 6630}, {"mniOptionsDegrees", 6630},
    {"mniOptionsRadians", 6630}, {"mniOptionsRounding", 6640}, {"mniOptionsRoundUp", 6640},
    {"mniOptionsRoundEven", 6640}, {"mniOptionsDecimalKey", 6650}, {"mniOptionsDecNormal", 6650},
    {"mniOptionsDecIsFraction", 6650}, {"mniOptionsDecIsTime", 6650}, {"mniOptionsFormatNumbers", 6660},
    {"mniOptionsFNShowThousandSeps", 6660}, {"mniOptionsFNShowThousandthSeps", 6660}, {"mniOptionsEnableMemory", 6670},
    {"mniOptionsEnableSideTape", 6670}, {"mniOptionsEnableTable", 6670}, {"mniOptionsDisableAuxiliaryTape", 6680},
    {"mniOptionsLabelAuxiliaryTape", 6680}, {"mniOptionsHide", 6690}, {"mniOptionsHideKeypad", 6690},
    {"mniOptionsHideLowerKeypadBtns", 6690}, {"mniOptionsHideBottomPanel", 6690},
    {"mniOptionsHideToolbar", 6690}, {"mniOptionsHideNonessentialMenus", 6690}, {"mniOptionsStayOnTop", 6695},
    {"mniOptionsGeneralOptions", 7500}, {"mniGeneralOptions", 7500},

    {"mnuSide", 5600}, {"mniSideBegin", 5610}, {"mniSideEnd", 5620}, {"mniSideEndWithLink", 5620},
    {"mniSideCancel", 5630}, {"mniSideRecallTotal", 5640}, {"mniSideRecallTotalWithLink", 5640},
    {"mniSideCopyTo", 5650}, {"mniSideCopyToLocked", 5650},

    {"mnuMemory", 5400}, {"mniMemoryMemPlusTotal", 5410}, {"mniMemoryMemMinusTotal", 5410},
    {"mniMemoryMemPlusTotalLock", 5420}, {"mniMemoryMemMinusTotalLock", 5420},

    {"mnuTable", 5700}, {"mniTableCopyEntries", 5710}, {"mniTableCopyEntriesLocked", 5720},

    {"mnuTools", 900}, {"mniToolsOftenUsedFunctionList", 910}, {"mniFractionsDecimals", 920},

    {"mniExplainLastBeep", 5000}, {"HelpContents1", 5050}, {"mniHelpIndex", 5060},
    {"mniHelpQuickStart", 5070}, {"mniHelpTutorial", 5080}, {"mniHelpAbout", 5300},

    {"spnDecimals", 7900}, {"mmoTapeLineNum", 8200},
};

// Turns TopicRows into the list that Topics() keeps, in the order of the table. The order would
// matter for a number entered twice: FindTopic would take the upper row, while the index would
// show the titles of both.
std::vector<TTopic> BuildTopics()
{
    std::vector<TTopic> topics;
    for (const TTopicRow &row : TopicRows)
        topics.push_back({row.Context, QString::fromLatin1(row.File), QString::fromLatin1(row.Anchor),
                          QString::fromLatin1(row.Title)});
    return topics;
}

} // namespace

// The list is built on the first call and shared by the later ones. It is const and static, so the
// reference and the pages behind it stay good until the program ends.
const std::vector<TPage> &Pages()
{
    // index.html has to stay in front. ContentsUrl takes the first row by its position and not by
    // its name, so a page put above this one would become the page opened as the contents.
    static const std::vector<TPage> pages = {
        {QStringLiteral("index.html"), QStringLiteral("Contents")},
        {QStringLiteral("quickstart.html"), QStringLiteral("Quick Start")},
        {QStringLiteral("tutorial.html"), QStringLiteral("Tutorial")},
        {QStringLiteral("entries.html"), QStringLiteral("What an Entry May Hold")},
        {QStringLiteral("series.html"), QStringLiteral("Series and Totals")},
        {QStringLiteral("settings-tape.html"), QStringLiteral("Data Entry, Decimals and Rounding")},
        {QStringLiteral("keypad.html"), QStringLiteral("Keypad and Keyboard")},
        {QStringLiteral("window.html"), QStringLiteral("The Main Window")},
        {QStringLiteral("tapes.html"), QStringLiteral("Memory, Side and Auxiliary Tapes, Table and Links")},
        {QStringLiteral("functions.html"), QStringLiteral("Functions")},
        {QStringLiteral("menu-file.html"), QStringLiteral("File Menu")},
        {QStringLiteral("menu-edit.html"), QStringLiteral("Edit Menu (Tape)")},
        {QStringLiteral("menu-edit-table.html"), QStringLiteral("Edit Menu (Results Table)")},
        {QStringLiteral("menu-view.html"), QStringLiteral("View Menu")},
        {QStringLiteral("menu-insert.html"), QStringLiteral("Insert Menu")},
        {QStringLiteral("menu-configure-tape.html"), QStringLiteral("Configure Tape Menu")},
        {QStringLiteral("menu-configure-table.html"), QStringLiteral("Configure Table Menu")},
        {QStringLiteral("menu-options.html"), QStringLiteral("Options Menu")},
        {QStringLiteral("menu-side.html"), QStringLiteral("Side Menu")},
        {QStringLiteral("menu-memory.html"), QStringLiteral("Memory Menu")},
        {QStringLiteral("menu-table.html"), QStringLiteral("Table Menu")},
        {QStringLiteral("menu-tools.html"), QStringLiteral("Tools Menu")},
        {QStringLiteral("menu-help.html"), QStringLiteral("Help Menu")},
        {QStringLiteral("converter.html"), QStringLiteral("Fractions, Decimals and Time Converter")},
        {QStringLiteral("oftenused.html"), QStringLiteral("Often Used Functions")},
        {QStringLiteral("generaloptions.html"), QStringLiteral("General Options")},
        {QStringLiteral("pagelayout.html"), QStringLiteral("Page Layout")},
        {QStringLiteral("printing.html"), QStringLiteral("Printing, Print Preview and Exports")},
        {QStringLiteral("documents.html"), QStringLiteral("Documents and Settings")},
    };
    return pages;
}

// The conversion to QStrings runs once, on the first call. The list is not changed after that,
// which is what lets FindTopic hand out pointers into it.
const std::vector<TTopic> &Topics()
{
    static const std::vector<TTopic> topics = BuildTopics();
    return topics;
}

// Walks the list from the top, since the table is ordered by menu and not by number: 3500 to 3760
// stand above 1100, so a binary search would miss rows. For 3610 it returns the row with
// menu-file.html and the anchor open. The pointer leads into the list kept by Topics(); the caller
// may hold on to it and must not free it.
const TTopic *FindTopic(int context)
{
    const auto &topics = Topics();
    const auto at = std::find_if(topics.begin(), topics.end(), [context](const TTopic &t) { return t.Context == context; });
    return at == topics.end() ? nullptr : &*at;
}

// Joins the parts without looking whether the page or the anchor exists, so a misspelled name
// still gives a valid address. The file is a bare name as in TPage::File, and the anchor comes
// without its # sign: menu-file.html and open give qrc:/help/menu-file.html#open.
QUrl PageUrl(const QString &file, const QString &anchor)
{
    QUrl url(QStringLiteral("qrc:/help/") + file);
    // The topics' anchors are empty but not null, and setting such a fragment would leave a lone #
    // at the end. The address of topic 5050 would then differ from ContentsUrl(), though both mean
    // the top of index.html.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

// Works for a row without an anchor too: topic 3500 gives the plain address of menu-file.html,
// which opens at its top.
QUrl TopicUrl(const TTopic &topic)
{
    return PageUrl(topic.File, topic.Anchor);
}

// Depends on Pages() having at least one row, as front() of an empty list is undefined. With the
// present rows the result is qrc:/help/index.html, without a fragment.
QUrl ContentsUrl()
{
    return PageUrl(Pages().front().File);
}

// Builds and sorts a new list on each call, and the caller owns the result. Titles and keywords
// are not merged when they are equal, so one keyword can lead to two pages.
std::vector<TIndexEntry> IndexEntries()
{
    std::vector<TIndexEntry> entries;
    // The topics go in before the extra keywords. The stable sort below keeps that order among
    // equal keywords, so the first Auxiliary tapes in the index leads to menu-options.html and the
    // second to tapes.html.
    for (const TTopic &topic : Topics())
        entries.push_back({topic.Title, TopicUrl(topic)});
    // These rows have no TTopic of their own, so their addresses come straight from PageUrl.
    for (const TTopicRow &row : ExtraKeywords)
        entries.push_back({QString::fromLatin1(row.Title),
                           PageUrl(QString::fromLatin1(row.File), QString::fromLatin1(row.Anchor))});
    std::stable_sort(entries.begin(), entries.end(), [](const TIndexEntry &a, const TIndexEntry &b) {
        // Compares by character codes with the case ignored, not by the rules of the user's
        // language, so the order is the same under every locale. A shorter keyword precedes a
        // longer one that begins with it: Running total comes before Running total column.
        return QString::compare(a.Keyword, b.Keyword, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

// Reads the page from the program's resources, afresh on each call. The name is joined to the
// folder as it is, so it has to be a bare file name as in TPage::File, without a fragment.
QString PageSource(const QString &file)
{
    QFile page(Folder + file);
    // The caller gets no error, only an empty string, and cannot tell a missing page from an empty
    // one.
    if (!page.open(QIODevice::ReadOnly))
        return {};
    // The pages are taken as UTF-8, unlike the tables above, so they may hold characters outside
    // Latin-1.
    return QString::fromUtf8(page.readAll());
}

// Finds the anchors by pattern and not with an HTML parser, so the form of the markup counts: the
// tag and attribute in lower case, name as the first attribute and its value in double quotes. An
// anchor made with an id attribute is not found. The names come in page order, and a name used
// twice is listed twice.
QStringList PageAnchors(const QString &html)
{
    // Compiled once and shared by later calls. The raw string needs its own delimiter because the
    // pattern holds a closing parenthesis followed by a quote, which would end a plain raw string
    // early. The class needs at least one character, so an empty name is passed over.
    static const QRegularExpression pattern(QStringLiteral(R"re(<a\s+name="([^"]+)")re"));
    QStringList anchors;
    // The loop has no step part because next() both returns the match and moves on. Group 1 is the
    // name between the quotes, without the rest of the tag.
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        anchors << it.next().captured(1);
    return anchors;
}

// Returns the targets as written on the page: relative names are not resolved, fragments stay on
// and character entities are not decoded. To compare a target such as menu-file.html#open with
// Pages() and PageAnchors, the caller has to split it at the # sign.
QStringList PageLinks(const QString &html)
{
    // The pattern is not tied to a tag, so the href of a style sheet link in the page's head
    // counts as well as that of an anchor. Values in single quotes and empty values are passed
    // over.
    static const QRegularExpression pattern(QStringLiteral(R"re(href="([^"]+)")re"));
    QStringList links;
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

// Hands out the table as it is; finding a name and falling back to its menu's number are left to
// the caller. Several names may share a number, as the delete commands share 1120. Every number in
// the table also has a row in TopicRows, and a new entry should keep to that, because FindTopic
// gives nullptr for a number without one.
const std::vector<TNamedContext> &WindowContexts()
{
    return WindowContextRows;
}

} // namespace HelpMap
