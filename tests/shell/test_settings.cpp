/*
 * Runs a settings object against a real INI file: a test makes one, loads or sets values, saves,
 * and then looks at the file's lines and bytes or at what a second object reads from them.
 * Failures are not thrown but reported through message boxes, which are collected in Shown, so an
 * empty Shown stands for a save that reported nothing. The reading tests are tables of file
 * contents with a check for each, run by one loop that also asks for a range fault. The page
 * layout defaults write to the same file through their own store, so several tests check that the
 * two writers leave each other's keys alone.
 */
#include "SettingsFixture.h"

#include "FileSizeLimit.h"
#include "IniFile.h"
#include "LocaleInfo.h"
#include "PageLayoutDefaultsIniStore.h"
#include "qvGloCon.h"
#include "qvPLDOb.h"

#include <functional>

namespace {

using E = std::function<void(const TApplControlData &)>;

// Adds nothing to the fixture; it gives the tests a suite name of their own, while Make, LoadFrom,
// IniLines, MakeFile and Shown are inherited.
class SettingsFile : public SettingsFixture {};

// Pins the layout of a file written from nothing but defaults. The head and the tail are compared
// line by line, the long middle by its line count and a few samples.
TEST_F(SettingsFile, AFirstSaveWritesTheKeysInTheFileOrder)
{
    auto s = Make();
    s->LoadSettings();
    s->SaveSettings();
    ASSERT_TRUE(Shown.empty());
    const QStringList lines = IniLines();
    const QStringList begin = {"[Confirmation Options]", "ConfirmDeleteLine=0", "ConfirmDeleteSeries=1",
                               "ConfirmDisableAnnot=1", "ConfirmEraseTape=1", "ConfirmDeleteTableLine=0",
                               "ConfirmDeleteTableColumn=1", "ConfirmEmptyResetTable=1", "[Miscellaneous Options]",
                               "GrandTotalCreationDisplayState=SL", "GroupTotalCreationDisplayState=SL",
                               "DefaultTapeConfig=", "CustomColors=", "FocusHLColor=16776960",
                               "FocusHLColorState=d", "FocusHLFontColor=0", "FocusHLFontColorState=d"};
    const QStringList end = {"[Tape Screen Font]", "Name=System", "Size=10", "Bold=1", "Italic=0"};
    // Strictly more than 17 + 5 lines, so the head and the tail compared below cannot overlap.
    ASSERT_GT(lines.size(), begin.size() + end.size());
    EXPECT_EQ(lines.mid(0, begin.size()), begin);
    EXPECT_EQ(lines.mid(lines.size() - end.size()), end);
    // 7 confirmations, 4 texts, 68 colour keys, 41 others, 4 font keys, 3 headers.
    EXPECT_EQ(lines.size(), 7 + 4 + 68 + 41 + 4 + 3);
    EXPECT_TRUE(lines.contains(QStringLiteral("TapeHLineFontColorState=d")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DefaultDataEntry=AutoStart")));
    EXPECT_TRUE(lines.contains(QStringLiteral("LowerKypdAP=Miscellaneous")));
    // Checks that the colour keys form one unbroken block. Of the 17 head lines the last 4 are
    // already colour keys, so 13 lines come before the block, 68 belong to it, and FormHeight
    // follows at index 17 - 4 + 68 = 81.
    EXPECT_EQ(lines.indexOf(QStringLiteral("FormHeight=-1")), begin.size() - 4 + 68);
}

// Sets properties on one object, saves, reads them into a second one and saves again. A property
// added to the settings needs a setter call and an expectation here, or its loss in the file goes
// unnoticed.
TEST_F(SettingsFile, EveryPropertyComesBackAndASecondSaveGivesTheSameBytes)
{
    // One file lies below the documents folder and one outside it, since the first is written with
    // a {usermydocs} prefix and the second with its full path. Both must exist on disk, because
    // loading drops entries whose file is missing. The non-ASCII names also test the text
    // encoding.
    const QString inDocs = MakeFile(QStringLiteral("documents/Bücher/Haushalt.tlv"));
    const QString elsewhere = MakeFile(QStringLiteral("elsewhere/Ωmega.tlv"));
    auto a = Make();
    a->LoadSettings();
    // The seven confirmations get the opposite of what a first save writes, for example
    // ConfirmDeleteLine=0 becomes true and ConfirmEraseTape=1 becomes false. A value equal to its
    // default would come back even if it had never been stored.
    a->SetConfirmDeleteLine(true);
    a->SetConfirmEraseTape(false);
    a->SetConfirmDisableAnnot(false);
    a->SetConfirmDeleteSeries(false);
    a->SetConfirmDeleteTableLine(true);
    a->SetConfirmDeleteTableColumn(false);
    a->SetConfirmEmptyResetTable(false);
    // This property also decides the operator keys held in qvGloCon, which are checked after
    // loading.
    a->SetAkeyIsPluskey(true);
    a->SetAutoIncreaseDecimalPlaces(false);
    a->SetAutoStartNewCalc(true);
    a->SetAutosetTotalType(false);
    a->SetAMCentsMode(true);
    a->SetDefaultTapeConfigText(QStringLiteral("LRKA"));
    a->SetShowGrandTotalItemCount(true);
    a->SetShowGroupTotalItemCount(true);
    a->SetShowSeriesTotalItemCount(true);
    a->SetDefaultDataEntry(4);
    a->SetDefaultDecimalKeyState(2);
    // 99 is a valid value of its own and not just a large number: 50 in a file falls back to 2, as
    // the damaged files show.
    a->SetStartupDecimals(99);
    a->SetStartupRoundingMethod(1);
    a->SetDefaultTrigUnits(QLatin1Char('R'));
    // The two total settings accept different codes. GT is valid for the grand total, but in a
    // file it is rejected for the group total, which takes ST here.
    a->SetGrandTotalCreationDisplayState(QStringLiteral("GT"));
    a->SetGroupTotalCreationDisplayState(QStringLiteral("ST"));
    a->SetMaxTableDataColsValue(42);
    a->SetFormHeight(480);
    a->SetFormLeft(-20);
    a->SetFormTop(30);
    a->SetFormWidth(640);
    a->SetHideBottomPanel(true);
    a->SetHideKeypad(true);
    a->SetHideLowerKeypadBtns(false);
    a->SetHideNonessentialMenus(true);
    a->SetHideToolbar(true);
    a->SetLowerKeypadPage(3);
    a->SetStayOnTop(true);
    // The value contains an equals sign itself, so the reader must not take it for a second
    // separator between key and value.
    a->SetCustomColors(QStringLiteral("ColorA=123456"));
    a->SetAnnotationsEnabled(true);
    a->SetMemoryEnabled(true);
    a->SetSideTapeEnabled(true);
    a->SetAuxTapeIds(QStringLiteral("abc"));
    a->SetTableIds(QStringLiteral("A"));
    a->SetShowingLineNumbers(true);
    a->SetShowingLinks(true);
    a->SetShowingRunningTotal(true);
    a->SetShowingTableAnnotations(true);
    a->SetShowingTableColumns(true);
    a->SetShowingTableLineNumbers(true);
    // Thousandth and thousand separator are two properties with nearly the same name. They are set
    // to opposite values so that swapping their keys would show.
    a->SetShowingThousandthSeparator(true);
    a->SetShowingThousandSeparator(false);
    // Differs from the default font in all four stored parts: family, size, bold (off here) and
    // italic (on here).
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    font.setItalic(true);
    a->SetTapeScreenFont(font);
    a->SetTapeScreenTLFontStyleAdjust(fsBold | fsUnderline);
    // Colour and mode are stored separately, so both are set. TotalNumbers is left alone on
    // purpose of the comparison below, where it must still have its default mode t.
    a->SetBackgroundColor(TapeColorElement::GroupTotalLines, TColor(0x123456));
    a->SetBackgroundMode(TapeColorElement::GroupTotalLines, QLatin1Char('s'));
    a->SetFontColor(TapeColorElement::Tape, TColor(0x0000FF));
    a->SetFontMode(TapeColorElement::Tape, QLatin1Char('s'));
    a->SetBackgroundMode(TapeColorElement::NegativeNumbers, QLatin1Char('s'));
    a->SetMaxMruFiles(7);
    a->SetMaxRecentlySelectedFunctions(12);
    // The newest entry goes to the front, so the file added last, inDocs, becomes MruFile1 and
    // elsewhere becomes MruFile2. The recently selected functions follow the same order; the often
    // used ones keep the order they are given in.
    a->AddMruFile(elsewhere);
    a->AddMruFile(inDocs);
    a->AddRecentlySelectedFunction(QStringLiteral("sqrt"));
    a->AddRecentlySelectedFunction(QStringLiteral("größe"));
    a->SetOftenUsedFunctions({QStringLiteral("abs"), QStringLiteral("ñandú")});
    a->SaveSettings();
    ASSERT_TRUE(Shown.empty());
    const QByteArray first = IniBytes();
    EXPECT_TRUE(IniLines().contains(QStringLiteral("MruFile1={usermydocs}/Bücher/Haushalt.tlv")));
    EXPECT_TRUE(IniLines().contains(QStringLiteral("MruFile2=") + elsewhere));

    // The operator keys are static and outlive the first object. Emptying them here makes sure
    // that the value found after loading was set by the load and is not left over from
    // SetAkeyIsPluskey.
    qvGloCon::SetOperatorKeyChars(QString());
    a.reset();
    auto b = Make();
    b->LoadSettings();
    EXPECT_TRUE(b->ConfirmDeleteLine());
    EXPECT_FALSE(b->ConfirmEraseTape());
    EXPECT_FALSE(b->ConfirmDisableAnnot());
    EXPECT_FALSE(b->ConfirmDeleteSeries());
    EXPECT_TRUE(b->ConfirmDeleteTableLine());
    EXPECT_FALSE(b->ConfirmDeleteTableColumn());
    EXPECT_FALSE(b->ConfirmEmptyResetTable());
    EXPECT_TRUE(b->AkeyIsPluskey());
    EXPECT_EQ(qvGloCon::OperatorKeyChars(), qvGloCon::OperatorKeysFor(true));
    EXPECT_FALSE(b->AutoIncreaseDecimalPlaces());
    EXPECT_TRUE(b->AutoStartNewCalc());
    EXPECT_FALSE(b->AutosetTotalType());
    EXPECT_TRUE(b->AMCentsMode());
    EXPECT_EQ(b->GetDefaultTapeConfigText(), QStringLiteral("LRKA"));
    EXPECT_TRUE(b->ShowGrandTotalItemCount() && b->ShowGroupTotalItemCount() && b->ShowSeriesTotalItemCount());
    EXPECT_EQ(b->DefaultDataEntry(), 4);
    EXPECT_EQ(b->DefaultDecimalKeyState(), 2);
    EXPECT_EQ(b->StartupDecimals(), 99);
    EXPECT_EQ(b->StartupRoundingMethod(), 1);
    EXPECT_EQ(b->DefaultTrigUnits(), u'R');
    EXPECT_EQ(b->GrandTotalCreationDisplayState(), QStringLiteral("GT"));
    EXPECT_EQ(b->GroupTotalCreationDisplayState(), QStringLiteral("ST"));
    EXPECT_EQ(b->MaxTableDataCols(), 42);
    EXPECT_EQ(b->FormHeight(), 480);
    EXPECT_EQ(b->FormLeft(), -20);
    EXPECT_EQ(b->FormTop(), 30);
    EXPECT_EQ(b->FormWidth(), 640);
    EXPECT_TRUE(b->HideBottomPanel() && b->HideKeypad() && b->HideNonessentialMenus() && b->HideToolbar());
    EXPECT_FALSE(b->HideLowerKeypadBtns());
    EXPECT_EQ(b->LowerKeypadPage(), 3);
    EXPECT_TRUE(b->StayOnTop());
    EXPECT_EQ(b->CustomColors(), QStringLiteral("ColorA=123456"));
    EXPECT_TRUE(b->AnnotationsEnabled() && b->MemoryEnabled() && b->SideTapeEnabled());
    EXPECT_EQ(b->AuxTapeIds(), QStringLiteral("abc"));
    EXPECT_EQ(b->TableIds(), QStringLiteral("A"));
    EXPECT_TRUE(b->ShowingLineNumbers() && b->ShowingLinks() && b->ShowingRunningTotal() &&
                b->ShowingTableAnnotations() && b->ShowingTableColumns() && b->ShowingTableLineNumbers() &&
                b->ShowingThousandthSeparator());
    EXPECT_FALSE(b->ShowingThousandSeparator());
    EXPECT_EQ(b->TapeScreenFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(b->TapeScreenFont().pointSize(), 14);
    EXPECT_FALSE(b->TapeScreenFont().bold());
    EXPECT_TRUE(b->TapeScreenFont().italic());
    EXPECT_EQ(b->GetTapeScreenTLFontStyleAdjustValue(), fsBold | fsUnderline);
    EXPECT_EQ(b->GetBackgroundColor(TapeColorElement::GroupTotalLines), TColor(0x123456));
    EXPECT_EQ(b->GetBackgroundMode(TapeColorElement::GroupTotalLines), u's');
    EXPECT_EQ(b->GetFontColor(TapeColorElement::Tape), TColor(0x0000FF));
    EXPECT_EQ(b->GetFontMode(TapeColorElement::Tape), u's');
    EXPECT_EQ(b->GetBackgroundMode(TapeColorElement::NegativeNumbers), u's');
    EXPECT_EQ(b->GetBackgroundMode(TapeColorElement::TotalNumbers), u't');
    EXPECT_EQ(b->MaxMRUFiles(), 7);
    EXPECT_EQ(b->MaxRSFunctions(), 12);
    EXPECT_EQ(b->MruFiles(), QStringList({inDocs, elsewhere}));
    EXPECT_EQ(b->RecentlySelectedFunctions(), QStringList({"größe", "sqrt"}));
    EXPECT_EQ(b->OftenUsedFunctions(), QStringList({"abs", "ñandú"}));

    b->SaveSettings();
    // Nothing was changed on the second object, so its save must reproduce the file byte for byte.
    // This catches values that read back correctly but are written in another form.
    EXPECT_EQ(IniBytes(), first);
}

// A save edits the existing file instead of writing a new one: what it does not know stays, and
// what it knows is changed in place.
TEST_F(SettingsFile, AHandMadeFileKeepsItsOrderCaseUnknownKeysCommentsAndOtherSections)
{
    // Section and key names are in lower case, one key is unknown, a section of another owner
    // stands in the middle, and the line ends are CRLF. The file also lacks the font section and
    // most settings.
    const QByteArray hand = "; written by hand\r\n"
                            "[miscellaneous options]\r\n"
                            "startupdecimals=4\r\n"
                            "SomethingUnknown=keep me\r\n"
                            "[PageLayoutDefaults]\r\n"
                            "Title=My tape\r\n"
                            "LeftMargin=1.5\r\n"
                            "[Confirmation Options]\r\n"
                            "ConfirmEraseTape=0\r\n";
    auto s = LoadFrom(hand);
    EXPECT_EQ(s->StartupDecimals(), 4);
    EXPECT_FALSE(s->ConfirmEraseTape());
    s->SetStartupDecimals(6);
    s->SaveSettings();
    const QStringList lines = IniLines();
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("; written by hand"));
    EXPECT_EQ(lines[1], QStringLiteral("[miscellaneous options]"));
    // The key is found without regard to case and keeps the spelling of the file; only its value
    // changes.
    EXPECT_EQ(lines[2], QStringLiteral("startupdecimals=6"));
    EXPECT_EQ(lines[3], QStringLiteral("SomethingUnknown=keep me"));
    // Searched for instead of expected at a fixed index, because the settings missing from the
    // first section may be added above this one.
    const qsizetype pld = lines.indexOf(QStringLiteral("[PageLayoutDefaults]"));
    ASSERT_GT(pld, 3);
    EXPECT_EQ(lines[pld + 1], QStringLiteral("Title=My tape"));
    EXPECT_EQ(lines[pld + 2], QStringLiteral("LeftMargin=1.5"));
    // The next section follows directly after the two old keys, which proves that nothing was
    // inserted into the foreign section.
    EXPECT_EQ(lines[pld + 3], QStringLiteral("[Confirmation Options]"));
    // Still first in its section, although a new file has it in fourth place: the order found in
    // the file wins over the standard order.
    EXPECT_EQ(lines[pld + 4], QStringLiteral("ConfirmEraseTape=0"));
    // The section was missing from the file, so the save adds it, and only once.
    EXPECT_EQ(lines.count(QStringLiteral("[Tape Screen Font]")), 1);
    // CRLF line ends are read, but the whole file is written with plain line feeds, including the
    // lines that were kept.
    EXPECT_FALSE(IniBytes().contains('\r'));
}

// One row of the reading tests: a name for the failure trace, the bytes of the file, and a check
// run on the settings loaded from them.
struct TEdgeCase {
    const char *name;
    QByteArray file;
    E check;
};

TEST_F(SettingsFile, EdgeCasesOfReading)
{
    // All fifty files are created, so the list can only become shorter through the limit and not
    // through missing files.
    QByteArray fiftyFiles = "[Miscellaneous Options]\nMaxMRUFiles=50\n[Most Recently Used Files]\n";
    for (int i = 1; i <= 50; ++i)
        fiftyFiles += "MruFile" + QByteArray::number(i) + "=" +
                      MakeFile(QStringLiteral("files/f%1.tlv").arg(i)).toUtf8() + "\n";
    // Entry 1 names a file that does not exist, entry 2 an existing one, number 3 is absent and 4
    // exists again. Only here.tlv remains: a missing file is skipped and reading goes on, while a
    // missing number stops it.
    const QByteArray gapFiles = "[Most Recently Used Files]\nMruFile1=" + TempPath("gone.tlv").toUtf8() +
                                "\nMruFile2=" + MakeFile(QStringLiteral("here.tlv")).toUtf8() + "\nMruFile4=" +
                                MakeFile(QStringLiteral("after-gap.tlv")).toUtf8() + "\n";
    // Neither file has the FocusHLColorState key, so the mode must be derived from the colour.
    // 16776960 is the value a first save writes and gives d; any different colour, such as 255,
    // counts as chosen and gives s.
    const QByteArray focusDefault = "[Miscellaneous Options]\nFocusHLColor=16776960\n";
    const QByteArray focusOther = "[Miscellaneous Options]\nFocusHLColor=255\n";
    const TEdgeCase cases[] = {
        {"no settings file", QByteArray(),
         [](const TApplControlData &s) {
             EXPECT_TRUE(s.TapeScreenFont().bold());
             EXPECT_FALSE(s.TapeScreenFont().italic());
             EXPECT_EQ(s.TapeScreenFont().family(), QStringLiteral("System"));
             EXPECT_EQ(s.DefaultDataEntry(), 2);
         }},
        {"a file without the font section gives bold, not italic", "[Confirmation Options]\nConfirmDeleteLine=1\n",
         [](const TApplControlData &s) {
             EXPECT_TRUE(s.TapeScreenFont().bold());
             EXPECT_FALSE(s.TapeScreenFont().italic());
         }},
        {"MaxMRUFiles=50 reads as 35 with at most 35 files", fiftyFiles,
         [](const TApplControlData &s) {
             EXPECT_EQ(s.MaxMRUFiles(), 35);
             EXPECT_EQ(s.MruFiles().size(), 35);
             EXPECT_TRUE(s.MruFiles().first().endsWith(QStringLiteral("/f1.tlv")));
         }},
        {"a missing file is left out, a gap ends the list", gapFiles,
         [](const TApplControlData &s) {
             // A failed ASSERT leaves only this lambda. That is enough to keep first() from being
             // called on an empty list, and the loop goes on with the next case.
             ASSERT_EQ(s.MruFiles().size(), 1);
             EXPECT_TRUE(s.MruFiles().first().endsWith(QStringLiteral("/here.tlv")));
         }},
        {"an older file's focus colour at its default gives mode d", focusDefault,
         [](const TApplControlData &s) { EXPECT_EQ(s.GetBackgroundMode(TapeColorElement::FocusHighlight), u'd'); }},
        {"an older file's other focus colour gives mode s", focusOther,
         [](const TApplControlData &s) {
             EXPECT_EQ(s.GetBackgroundMode(TapeColorElement::FocusHighlight), u's');
             EXPECT_EQ(s.GetBackgroundColor(TapeColorElement::FocusHighlight), TColor(255));
         }},
        {"Even leaves up", "[Miscellaneous Options]\nStartupRoundingMethod=Even\n",
         [](const TApplControlData &s) { EXPECT_EQ(s.StartupRoundingMethod(), 0); }},
        {"an unknown keypad page gives page 0", "[Miscellaneous Options]\nLowerKypdAP=Trig\n",
         [](const TApplControlData &s) { EXPECT_EQ(s.LowerKeypadPage(), 0); }},
        {"a missing keypad page gives Miscellaneous", "[Miscellaneous Options]\n",
         [](const TApplControlData &s) { EXPECT_EQ(s.LowerKeypadPage(), 1); }},
        {"a missing data entry gives AutoStart", "[Miscellaneous Options]\nStartupDecimals=3\n",
         [](const TApplControlData &s) { EXPECT_EQ(s.DefaultDataEntry(), 2); }},
        {"EnterKey gives 3", "[Miscellaneous Options]\nDefaultDataEntry=EnterKey\n",
         [](const TApplControlData &s) { EXPECT_EQ(s.DefaultDataEntry(), 3); }},
        {"hexadecimal values", "[Miscellaneous Options]\nMaxTableDataCols=$1A\nStartupDecimals=0x5\n",
         [](const TApplControlData &s) {
             // Both the $ and the 0x prefix are accepted: $1A is 1 * 16 + 10 = 26.
             EXPECT_EQ(s.MaxTableDataCols(), 26);
             EXPECT_EQ(s.StartupDecimals(), 5);
         }},
        {"the total-line style letters", "[Miscellaneous Options]\nTapeScreenFontTLAdj=ub\n",
         [](const TApplControlData &s) { EXPECT_EQ(s.GetTapeScreenTLFontStyleAdjustValue(), fsBold | fsUnderline); }},
        {"the tape configuration letters are upper case only", "[Miscellaneous Options]\nDefaultTapeConfig=lRxA\n",
         [](const TApplControlData &s) {
             // The small l does not switch on line numbers and the x is ignored, but neither stops
             // the reading: R and A still take effect.
             EXPECT_FALSE(s.DefaultTapeLineNumbers());
             EXPECT_TRUE(s.DefaultTapeRunningTotal());
             EXPECT_FALSE(s.DefaultTapeLinks());
             EXPECT_TRUE(s.DefaultTapeAnnotations());
         }},
    };
    for (const TEdgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case must go first, because a case with empty contents means
        // that there is no file at all, not a file of zero length.
        QFile::remove(IniPath());
        if (!c.file.isEmpty())
            WriteIni(c.file);
        auto s = Make();
        s->LoadSettings();
        c.check(*s);
        // An empty text means that no property is out of range. It is asked after each case, as
        // the checks themselves look only at a few properties.
        EXPECT_EQ(SettingsRangeFault(*s), QString());
    }
}

// Damaged input must neither stop the load nor leave a property outside its range. No message is
// expected or checked here.
TEST_F(SettingsFile, DamagedFilesLoadWithTheDefaultsAndEveryPropertyInRange)
{
    QByteArray manyFiles = "[Most Recently Used Files]\n";
    for (int i = 1; i <= 100000; ++i)
        manyFiles += "MruFile" + QByteArray::number(i) + "=x\n";
    // Repeatable noise, so a failure can be run again. 7919 is odd, so the formula passes through
    // all 256 byte values in each run of 256 steps, NUL and line ends included; it starts 13, 252,
    // 235.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    // The valid setting stands at the very start. Reading 2 and not 4 therefore shows that the
    // file was refused as a whole and not read up to some limit.
    const QByteArray bigFile = "[Miscellaneous Options]\nStartupDecimals=4\n" + QByteArray(10 * 1024 * 1024, ';');
    // About a million bytes in one line is still accepted, whereas the 2 MiB file in a later test
    // is not, so this case also guards the size limit from below.
    const QByteArray longLine = "[Tape Screen Font]\nName=" + QByteArray(1000000, 'n') + "\nSize=12\n";
    const TEdgeCase cases[] = {
        {"values out of range",
         "[Miscellaneous Options]\nMaxMRUFiles=0\nMaxRSFunctions=5000\nMaxTableDataCols=0\nStartupDecimals=50\n"
         "DefaultTrigUnits=X\nGrandTotalCreationDisplayState=XX\nGroupTotalCreationDisplayState=GT\n"
         "[Tape Screen Font]\nSize=500\n",
         [](const TApplControlData &s) {
             // Two rules apply to bad numbers. The list limits are moved to the nearest allowed
             // value (0 to 1, 5000 to 100), while columns, decimals and font size go back to their
             // defaults of 20, 2 and 10.
             EXPECT_EQ(s.MaxMRUFiles(), 1);
             EXPECT_EQ(s.MaxRSFunctions(), 100);
             EXPECT_EQ(s.MaxTableDataCols(), 20);
             EXPECT_EQ(s.StartupDecimals(), 2);
             EXPECT_EQ(s.DefaultTrigUnits(), u'D');
             EXPECT_EQ(s.GrandTotalCreationDisplayState(), QStringLiteral("SL"));
             EXPECT_EQ(s.GroupTotalCreationDisplayState(), QStringLiteral("SL"));
             EXPECT_EQ(s.TapeScreenFont().pointSize(), 10);
         }},
        {"values that are not numbers",
         "[Miscellaneous Options]\nMaxMRUFiles=many\nMaxRSFunctions=\nMaxTableDataCols=1e3\nStartupDecimals=two\n"
         "FormHeight=tall\n[Tape Screen Font]\nSize=big\n",
         [](const TApplControlData &s) {
             // Text that is not a number gives the default, here 5, and not the lower bound 1 that
             // a 0 would give. An empty value and 1e3 count as no number too.
             EXPECT_EQ(s.MaxMRUFiles(), 5);
             EXPECT_EQ(s.MaxRSFunctions(), 10);
             EXPECT_EQ(s.MaxTableDataCols(), 20);
             EXPECT_EQ(s.StartupDecimals(), 2);
             EXPECT_EQ(s.FormHeight(), -1);
             EXPECT_EQ(s.TapeScreenFont().pointSize(), 10);
         }},
        {"a colour mode x", "[Miscellaneous Options]\nTapeBGColorState=x\nZTLColorState=x\nNegNumBGColorState=x\n"
                            "LGBGColorState=t\nTapeFontColorState=t\n",
         [](const TApplControlData &s) {
             // An unknown letter gives the default of that element, which is d for the tape but t
             // for negative numbers. The letter t itself is refused for elements that do not have
             // that mode, as the last two checks show.
             EXPECT_EQ(s.GetBackgroundMode(TapeColorElement::Tape), u'd');
             EXPECT_EQ(s.GetBackgroundMode(TapeColorElement::ZeroTotalLines), u'd');
             EXPECT_EQ(s.GetBackgroundMode(TapeColorElement::NegativeNumbers), u't');
             EXPECT_EQ(s.GetBackgroundMode(TapeColorElement::LineGroupLines), u'd');
             EXPECT_EQ(s.GetFontMode(TapeColorElement::Tape), u'd');
         }},
        {"a 10 MB file is not read", bigFile,
         [](const TApplControlData &s) { EXPECT_EQ(s.StartupDecimals(), 2); }},
        {"binary garbage", garbage, [](const TApplControlData &) {}},
        {"MruFile1 to MruFile100000", manyFiles,
         [](const TApplControlData &s) { EXPECT_TRUE(s.MruFiles().isEmpty()); }},
        {"a line of a million characters", longLine,
         [](const TApplControlData &s) {
             // The name is kept at full length, and the Size line after it is still found.
             EXPECT_EQ(s.TapeScreenFont().family().size(), 1000000);
             EXPECT_EQ(s.TapeScreenFont().pointSize(), 12);
         }},
    };
    for (const TEdgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = LoadFrom(c.file);
        c.check(*s);
        // For the binary garbage this is the only expectation, as its own check is empty.
        EXPECT_EQ(SettingsRangeFault(*s), QString());
    }
}

TEST_F(SettingsFile, LineEndsConvertedTwiceAreSavedSoThatASecondRoundGivesTheSameBytes)
{
    // Converting LF to CRLF twice turns a line end into CR CR LF. The second file has such ends,
    // longer runs of CR and a lone CR at the end; the first consists of a single CR.
    const QByteArray files[] = {
        "\r",
        "[Miscellaneous Options]\r\r\nStartupDecimals=4\r\r\n; a note\r\r\n[Other]\r\r\nx=1\r\r\r\n\r",
    };
    for (const QByteArray &file : files) {
        SCOPED_TRACE(file.toStdString());
        WriteIni(file);
        QByteArray saved[2];
        // The first round reads the file written above, the second reads what the first one saved,
        // since the file is not reset between them.
        for (QByteArray &round : saved) {
            auto s = Make();
            s->LoadSettings();
            // Were a CR left on the value, 4 would no longer be a number and the default 2 would
            // appear.
            EXPECT_EQ(s->StartupDecimals(), file.contains("StartupDecimals") ? 4 : 2);
            s->SaveSettings();
            round = IniBytes();
        }
        EXPECT_TRUE(Shown.empty());
        EXPECT_FALSE(saved[0].contains('\r'));
        EXPECT_EQ(saved[0], saved[1]);
    }
}

// A line break inside a value would split it into two lines and so change the meaning of the file.
// Such values are left out altogether, not cleaned or escaped.
TEST_F(SettingsFile, ControlCharactersAreNeverWritten)
{
    const QString odd = MakeFile(QStringLiteral("two\nlines.tlv"));
    const QString plain = MakeFile(QStringLiteral("plain.tlv"));
    auto s = Make();
    s->LoadSettings();
    s->AddMruFile(plain);
    // Added last, so it stands first in the list. Since it is not written, plain must become
    // MruFile1; starting at MruFile2 would leave a gap, and a gap ends the list on reading.
    s->AddMruFile(odd);
    s->SetAuxTapeIds(QStringLiteral("a\rb"));
    s->SaveSettings();
    const QStringList lines = IniLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("MruFile1=") + plain));
    EXPECT_FALSE(lines.contains(QStringLiteral("MruFile2=") + plain));
    // The second half of the condition looks for the remainder of the odd file name, which would
    // stand on a line of its own if the name had been written as it is.
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("AuxTapeIds")) || line == QStringLiteral("lines.tlv"))
            << line.toStdString();
    auto again = Make();
    again->LoadSettings();
    EXPECT_EQ(again->MruFiles(), QStringList({plain}));
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeShowsItsMessageAndWritesNothing)
{
    // A plain file where the maker folder should be.
    MakeFile(QStringLiteral("config/Wendlecroft"));
    auto s = Make();
    s->SaveSettings();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, QStringLiteral("Options settings not saved.  Could not create a folder for them."));
    EXPECT_EQ(Shown[0].Caption, QStringLiteral("Tallivorne"));
    EXPECT_FALSE(QFileInfo::exists(IniPath()));

    // No per-user folder at all.
    Shown.clear();
    // Set before the next Make, so that the new object finds no place for its file: its file name
    // is empty, and saving gives the same message as a folder that cannot be made.
    Folders.UserConfig.clear();
    auto none = Make();
    EXPECT_EQ(none->GetIniFileName(), QString());
    none->SaveSettings();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, QStringLiteral("Options settings not saved.  Could not create a folder for them."));
}

// Here the folder exists and only the file cannot be written, which has its own message text.
TEST_F(SettingsFile, AFileThatCannotBeSavedShowsItsMessageAndLeavesWhatWasThere)
{
    // A folder where the file should be, holding a file of its own.
    QDir().mkpath(IniPath());
    // The file inside shows afterwards that the save did not remove the folder to make room for
    // its own file.
    const QString inside = IniPath() + QStringLiteral("/kept");
    QFile f(inside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old bytes");
    f.close();
    auto s = Make();
    s->SaveSettings();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, QStringLiteral("Options settings not saved.  Could not save a file for them."));
    EXPECT_EQ(Shown[0].Caption, QStringLiteral("Tallivorne"));
    QFile k(inside);
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), QByteArray("old bytes"));
}

// A save must replace the old file completely or not at all. Both writers are run against four
// combinations of file size and disk limit, and then once more without a limit.
TEST_F(SettingsFile, AWriteTheDiskRefusesShowsItsMessageAndLeavesTheOldFile)
{
    // The settings and the page layout defaults both save into the file.
    const struct TWriter {
        const char *name;
        std::function<void(TApplControlData &)> save;
    } writers[] = {
        {"the settings", [](TApplControlData &s) { s.SaveSettings(); }},
        {"the page layout defaults",
         [this](TApplControlData &s) {
             // The store works on the settings object passed in, and the defaults keep using the
             // store, so it has to be declared first.
             TPageLayoutDefaultsIniStore store(s);
             TPageLayoutDefaults defaults(nullptr, &store, [this](const QString &t, const QString &c) {
                 Shown.push_back({t, c});
             });
             defaults.SetTitle(QStringLiteral("Budget"));
             defaults.SaveDefaults();
         }},
    };
    // An old file under the save file's buffer and one over it; a disk that
    // takes nothing and one that takes part of the file.
    const struct TSize {
        const char *name;
        // The number of foreign lines decides the file size. A file that fits into the write
        // buffer meets the disk only when the buffer is flushed, a larger one already while it is
        // being written, so the error arises at different points.
        int otherLines;
        rlim_t limit;
    } sizes[] = {
        {"a small file, nothing may be written", 1, 0},
        {"a small file, part may be written", 100, 4096},
        {"a large file, nothing may be written", 8000, 0},
        {"a large file, part may be written", 8000, 4096},
    };
    for (const TWriter &writer : writers) {
        for (const TSize &size : sizes) {
            SCOPED_TRACE(std::string(writer.name) + ": " + size.name);
            QByteArray old = "[Miscellaneous Options]\r\nStartupDecimals=4\r\n[Other]\r\n";
            for (int i = 0; i < size.otherLines; ++i)
                old += "Key" + QByteArray::number(i) + "=a value the program does not know\r\n";
            WriteIni(old);
            auto s = Make();
            s->LoadSettings();
            // Removes anything reported earlier, so the single message expected below can only
            // come from the save.
            Shown.clear();
            {
                // The limit lives only for this block. Reading the file back and the second save
                // need it lifted.
                TFileSizeLimit limit(size.limit);
                writer.save(*s);
            }
            ASSERT_EQ(Shown.size(), 1u) << "the failure was not reported";
            EXPECT_EQ(Shown[0].Text, QStringLiteral("Options settings not saved.  Could not save a file for them."));
            EXPECT_EQ(Shown[0].Caption, QStringLiteral("Tallivorne"));
            const QByteArray after = IniBytes();
            // With 8000 foreign lines the old file has about 343,000 bytes; comparing inside
            // EXPECT_TRUE reports a length on failure instead of printing both texts.
            EXPECT_TRUE(after == old) << "the old file became " << after.size() << " bytes";
            // Hidden files are listed too, so a temporary file left behind by the failed save
            // would be found.
            EXPECT_EQ(QDir(QFileInfo(IniPath()).path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{"tallivrn.ini"});

            // With room on the disk the same save writes the whole file.
            Shown.clear();
            // The same object is used again, which also shows that a failed save does not prevent
            // a later one.
            writer.save(*s);
            EXPECT_TRUE(Shown.empty());
            EXPECT_TRUE(IniBytes().contains("[Other]\nKey0="));
            // Makes sure that the limit really was in the way. With 100 foreign lines the kept
            // content is 3990 + 50 = 4040 bytes, so only the writer's own keys take the file past
            // 4096.
            EXPECT_GT(IniBytes().size(), qsizetype(size.limit));
            // Holds the table to its small and large rows: only those with 8000 lines may exceed
            // 16384 bytes.
            EXPECT_EQ(IniBytes().size() > 16384, size.otherLines > 1000);
        }
    }
}

TEST_F(SettingsFile, TheMakerFolderExistsButNotTheProductFolder)
{
    QDir().mkpath(Folders.UserConfig + QStringLiteral("/Wendlecroft"));
    auto s = Make();
    s->SaveSettings();
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(QFileInfo::exists(IniPath()));
}

TEST_F(SettingsFile, ANewAccountWithoutAConfigurationFolderGetsOne)
{
    // The parent of the maker folder is gone as well, so saving has to create the whole chain of
    // folders.
    ASSERT_TRUE(QDir(Folders.UserConfig).removeRecursively());
    auto s = Make();
    s->SaveSettings();
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(QFileInfo::exists(IniPath()));
}

TEST_F(SettingsFile, ATooLargeFileIsReplacedBySaving)
{
    // Over the size limit, so the file is not read. Unlike a readable file, it is not merged into
    // the new one either: the filler disappears, and the default 2 replaces the 4.
    WriteIni("[Miscellaneous Options]\nStartupDecimals=4\n" + QByteArray(2 * 1024 * 1024, ';'));
    auto s = Make();
    s->LoadSettings();
    EXPECT_EQ(s->StartupDecimals(), 2);
    s->SaveSettings();
    EXPECT_TRUE(Shown.empty());
    EXPECT_LT(IniBytes().size(), 10000);
    EXPECT_TRUE(IniLines().contains(QStringLiteral("StartupDecimals=2")));
}

TEST_F(SettingsFile, RegistryModeReadsAndWritesNothing)
{
    WriteIni("[Miscellaneous Options]\nStartupDecimals=4\n");
    auto s = Make();
    // Has to be set before loading, since the mode decides whether the file is used. With mode 1
    // the load keeps the defaults, and the save leaves the bytes as they are without a message box
    // being checked.
    s->SetStorageMode(1);
    s->LoadSettings();
    EXPECT_EQ(s->StartupDecimals(), 2);
    EXPECT_EQ(s->DefaultDataEntry(), 2);
    s->SetStartupDecimals(7);
    s->SaveSettings();
    EXPECT_EQ(IniBytes(), QByteArray("[Miscellaneous Options]\nStartupDecimals=4\n"));
}

TEST_F(SettingsFile, SavingRewritesTheListSectionsCompletely)
{
    const QString one = MakeFile(QStringLiteral("one.tlv"));
    const QString two = MakeFile(QStringLiteral("two.tlv"));
    auto s = Make();
    // After both calls the list is two, one, so the first save numbers them 1 and 2. Once two is
    // deleted from disk, one must move up to MruFile1 and the old MruFile2 line must vanish.
    s->AddMruFile(one);
    s->AddMruFile(two);
    s->AddRecentlySelectedFunction(QStringLiteral("sin"));
    s->SaveSettings();
    QFile::remove(two);
    s->SetOftenUsedFunctions({});
    s->SaveSettings();
    const QStringList lines = IniLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("MruFile1=") + one));
    EXPECT_FALSE(lines.contains(QStringLiteral("MruFile2=") + one));
    // The filter is case-sensitive, so the MaxMRUFiles setting is not counted.
    EXPECT_EQ(lines.filter(QStringLiteral("MruFile")).size(), 1);
    // An empty list leaves no section header behind.
    EXPECT_FALSE(lines.contains(QStringLiteral("[Often Used Functions]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("RSFun1=sin")));
}

TEST_F(SettingsFile, ThePageLayoutDefaultsAndTheSettingsBothStayInTheFile)
{
    auto s = Make();
    s->LoadSettings();
    TPageLayoutDefaultsIniStore store(*s);
    {
        TPageLayoutDefaults defaults(nullptr, &store, [this](const QString &t, const QString &c) {
            Shown.push_back({t, c});
        });
        defaults.SetTitle(QStringLiteral("Budget"));
        defaults.SetLeftMargin(2.5L);
        defaults.SaveDefaults();
    }
    s->SetStartupDecimals(5);
    // These settings were loaded before the title was saved and know nothing of it. Title survives
    // only because the save works on the current file and not on what was read at the start.
    s->SaveSettings();
    ASSERT_TRUE(Shown.empty());
    const QStringList lines = IniLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Title=Budget")));
    EXPECT_TRUE(lines.contains(QStringLiteral("StartupDecimals=5")));

    // Saved again by the defaults, the settings stay too; a file written
    // under another locale keeps its margins.
    const TLocaleSnapshot previous = LocaleInfo::Locale();
    LocaleInfo::SetLocale(TLocaleSnapshot::CommaDecimal());
    TPageLayoutDefaults reread(nullptr, &store);
    reread.LoadDefaults();
    // Restored before the expectations, as the locale is global and would otherwise reach the
    // tests that follow.
    LocaleInfo::SetLocale(previous);
    EXPECT_EQ(reread.Title(), QStringLiteral("Budget"));
    EXPECT_EQ(reread.LeftMargin(), 2.5L);
    reread.SetTitle(QStringLiteral("Other"));
    reread.SaveDefaults();
    EXPECT_TRUE(IniLines().contains(QStringLiteral("StartupDecimals=5")));
    EXPECT_TRUE(IniLines().contains(QStringLiteral("Title=Other")));
}

// The margins of the page layout defaults, saved under one locale and read
// under another, for every pair of locales: Qt's separators, decimal point
// (en_US, de_CH) and decimal comma (de_DE, fr_FR, sv_SE).
TEST_F(SettingsFile, MarginsSavedUnderOneLocaleReadTheSameUnderEveryOther)
{
    using Setter = void (TPageLayoutDefaults::*)(long double);
    using Getter = long double (TPageLayoutDefaults::*)() const;
    // Ties a key to its setter, getter and a value. The eight values all differ, so two margins
    // exchanged in writing or reading would be noticed.
    struct TMargin {
        const char *Key;
        Setter Set;
        Getter Get;
        long double Value;
    };
    const TMargin margins[] = {
        {"LeftMargin", &TPageLayoutDefaults::SetLeftMargin, &TPageLayoutDefaults::LeftMargin, 1.25L},
        {"RightMargin", &TPageLayoutDefaults::SetRightMargin, &TPageLayoutDefaults::RightMargin, 0.5L},
        {"TopMargin", &TPageLayoutDefaults::SetTopMargin, &TPageLayoutDefaults::TopMargin, 2.0L},
        {"BottomMargin", &TPageLayoutDefaults::SetBottomMargin, &TPageLayoutDefaults::BottomMargin, 0.75L},
        {"TableLeftMargin", &TPageLayoutDefaults::SetTableLeftMargin, &TPageLayoutDefaults::TableLeftMargin, 12.7L},
        {"TableRightMargin", &TPageLayoutDefaults::SetTableRightMargin, &TPageLayoutDefaults::TableRightMargin,
         3.175L},
        {"TableTopMargin", &TPageLayoutDefaults::SetTableTopMargin, &TPageLayoutDefaults::TableTopMargin, 0.1L},
        {"TableBottomMargin", &TPageLayoutDefaults::SetTableBottomMargin, &TPageLayoutDefaults::TableBottomMargin,
         25.4L},
    };
    // Gives 25 pairs, including each locale with itself. The file is not removed between them, so
    // a writer also has to replace the margins left by the one before.
    const char *const locales[] = {"en_US", "de_DE", "fr_FR", "de_CH", "sv_SE"};
    for (const char *writer : locales) {
        for (const char *reader : locales) {
            SCOPED_TRACE(std::string(writer) + " to " + reader);
            auto s = Make();
            TPageLayoutDefaultsIniStore store(*s);
            const TLocaleSnapshot written = TLocaleSnapshot::FromQLocale(QLocale(QString::fromLatin1(writer)));
            {
                // Ends with the block, so that the writer's separators are no longer in force when
                // the reader's locale is set.
                const LocaleInfo::TScopedLocale locale(written);
                TPageLayoutDefaults defaults(nullptr, &store);
                for (const TMargin &m : margins)
                    (defaults.*m.Set)(m.Value);
                defaults.SaveDefaults();
            }
            const QStringList lines = IniLines();
            // The file holds the writer's own decimal sign, for example LeftMargin=1.25 under
            // en_US and LeftMargin=1,25 under de_DE. Reading must therefore cope with a sign that
            // is foreign to the current locale.
            EXPECT_TRUE(lines.contains(QStringLiteral("LeftMargin=1") + written.DecimalSeparator + QStringLiteral("25")))
                << "written in the writer's own form";

            const LocaleInfo::TScopedLocale locale(TLocaleSnapshot::FromQLocale(QLocale(QString::fromLatin1(reader))));
            TPageLayoutDefaults read(nullptr, &store);
            read.LoadDefaults();
            // The comparison is exact. Values such as 12.7 and 0.1 have no exact binary form, so
            // the text must carry enough digits to give the same long double again.
            for (const TMargin &m : margins)
                EXPECT_EQ((read.*m.Get)(), m.Value) << m.Key;
        }
    }
}

TEST_F(SettingsFile, ThePageLayoutDefaultsReportAFolderThatCannotBeMade)
{
    // A plain file takes the name of the maker folder, as in the test of the settings themselves;
    // the defaults must report it with the same text through their own callback.
    MakeFile(QStringLiteral("config/Wendlecroft"));
    auto s = Make();
    TPageLayoutDefaultsIniStore store(*s);
    TPageLayoutDefaults defaults(nullptr, &store, [this](const QString &t, const QString &c) {
        Shown.push_back({t, c});
    });
    defaults.SaveDefaults();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, QStringLiteral("Options settings not saved.  Could not create a folder for them."));
}

TEST_F(SettingsFile, FoldersOfTheSettings)
{
    auto s = Make();
    EXPECT_EQ(s->MakerDataFolder(), Folders.UserConfig + QStringLiteral("/Wendlecroft"));
    EXPECT_EQ(s->SettingsFolder(), Folders.UserConfig + QStringLiteral("/Wendlecroft/Tallivorne"));
    EXPECT_EQ(s->GetIniFileName(), IniPath());
    EXPECT_EQ(s->PersonalFolder(), Folders.UserDocuments);
    EXPECT_EQ(s->DocumentFilesFolder(), Folders.UserDocuments + QStringLiteral("/TallivorneFiles"));
    // The folder for documents must exist by the time its name has been returned, not just be
    // named.
    EXPECT_TRUE(QFileInfo(s->DocumentFilesFolder()).isDir());
    // The shared folder is the only one here expected with a slash at its end, which matters to
    // code that appends a file name.
    EXPECT_EQ(s->SharedDataFolder(), Folders.SharedData + u'/');
    EXPECT_TRUE(s->CommonDocumentsFolder().isEmpty());
}

} // namespace
