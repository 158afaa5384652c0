// The page layout defaults: their values, the settings they are read from
// and written to, the events that hand them out, and what a new document
// takes of them.
#include "FakePrinter.h"
#include "FakeSettingsStore.h"
#include "StMediator.h"
#include "qvPLDOb.h"
#include "qxGloTyp_params.h"
#include "tRptProp.h"

#include <gtest/gtest.h>

namespace {

// Every key in the order the defaults are written.
const QStringList WriteOrder = {
    "Title", "PageHeader", "PrintEmbedDashedLine", "TapePrintFontTLAdj",
    "PrintEmbedFontColor", "PrintEmbedHiliteColor", "PrintGrandTotalFontColor", "PrintGrandTotalHiliteColor",
    "PrintGroupTotalFontColor", "PrintGroupTotalHiliteColor", "PrintLineGroupFontColor", "PrintLineGroupHiliteColor",
    "PrintNegNumFontColor", "PrintNegNumHiliteColor", "PrintTotalNumFontColor", "PrintTotalNumHiliteColor",
    "EmbedPrintFontColor", "EmbedPrintHiliteColor", "GrandTotalPrintFontColor", "GrandTotalPrintHiliteColor",
    "GroupTotalPrintFontColor", "GroupTotalPrintHiliteColor", "LineGroupPrintFontColor", "LineGroupPrintHiliteColor",
    "NegNumPrintFontColor", "NegNumPrintHiliteColor", "TotalNumPrintFontColor", "TotalNumPrintHiliteColor",
    "ShowPageNumbers", "ShowTapeBorderLines", "ShowColumnHeadings", "ShowVertLines", "ShowHorzLines",
    "ShowFilenameFooter", "PageOrientation", "FontName", "FontSize", "MarginUnits", "LeftMargin", "RightMargin",
    "TopMargin", "BottomMargin", "AutoCalcColGroups", "NumberOfColGroups",
    "TableTitle", "TablePageHeader", "ShowTablePageNumbers", "ShowTableBorderLines", "ShowTableColumnHeadings",
    "ShowTableVertLines", "ShowTableHorzLines", "ShowTableFilenameFooter", "TablePageOrientation", "TableFontName",
    "TableFontSize", "TableMarginUnits", "TableLeftMargin", "TableRightMargin", "TableTopMargin",
    "TableBottomMargin", "AutoCalcTableColGroups", "TableNumberOfColGroups", "ShowTableBlankLines",
    "TableLinesPerGroup",
};

// The texts a new object writes: the default of every key.
const QMap<QString, QString> DefaultTexts = {
    {"Title", ""}, {"PageHeader", ""}, {"PrintEmbedDashedLine", "0"}, {"TapePrintFontTLAdj", ""},
    {"PrintEmbedFontColor", "0"}, {"PrintEmbedHiliteColor", "1"}, {"PrintGrandTotalFontColor", "0"},
    {"PrintGrandTotalHiliteColor", "0"}, {"PrintGroupTotalFontColor", "0"}, {"PrintGroupTotalHiliteColor", "0"},
    {"PrintLineGroupFontColor", "0"}, {"PrintLineGroupHiliteColor", "1"}, {"PrintNegNumFontColor", "0"},
    {"PrintNegNumHiliteColor", "0"}, {"PrintTotalNumFontColor", "0"}, {"PrintTotalNumHiliteColor", "0"},
    {"EmbedPrintFontColor", "0"}, {"EmbedPrintHiliteColor", "12632256"}, {"GrandTotalPrintFontColor", "0"},
    {"GrandTotalPrintHiliteColor", "12632256"}, {"GroupTotalPrintFontColor", "0"},
    {"GroupTotalPrintHiliteColor", "12632256"}, {"LineGroupPrintFontColor", "0"},
    {"LineGroupPrintHiliteColor", "12632256"}, {"NegNumPrintFontColor", "0"}, {"NegNumPrintHiliteColor", "16777215"},
    {"TotalNumPrintFontColor", "0"}, {"TotalNumPrintHiliteColor", "16777215"}, {"ShowPageNumbers", "1"},
    {"ShowTapeBorderLines", "1"}, {"ShowColumnHeadings", "1"}, {"ShowVertLines", "1"}, {"ShowHorzLines", "0"},
    {"ShowFilenameFooter", "1"}, {"PageOrientation", "Portrait"}, {"FontName", "Arial"}, {"FontSize", "10"},
    {"MarginUnits", "inches"}, {"LeftMargin", "1"}, {"RightMargin", "1"}, {"TopMargin", "1"}, {"BottomMargin", "1"},
    {"AutoCalcColGroups", "1"}, {"NumberOfColGroups", "1"}, {"TableTitle", ""}, {"TablePageHeader", ""},
    {"ShowTablePageNumbers", "1"}, {"ShowTableBorderLines", "1"}, {"ShowTableColumnHeadings", "1"},
    {"ShowTableVertLines", "1"}, {"ShowTableHorzLines", "0"}, {"ShowTableFilenameFooter", "1"},
    {"TablePageOrientation", "Portrait"}, {"TableFontName", "Arial"}, {"TableFontSize", "10"},
    {"TableMarginUnits", "inches"}, {"TableLeftMargin", "1"}, {"TableRightMargin", "1"}, {"TableTopMargin", "1"},
    {"TableBottomMargin", "1"}, {"AutoCalcTableColGroups", "1"}, {"TableNumberOfColGroups", "1"},
    {"ShowTableBlankLines", "0"}, {"TableLinesPerGroup", "5"},
};

// A text other than the default for every key, in the forms written back.
const QMap<QString, QString> OtherTexts = {
    {"Title", "Budget"}, {"PageHeader", "Week 3"}, {"PrintEmbedDashedLine", "1"}, {"TapePrintFontTLAdj", "bu"},
    {"PrintEmbedFontColor", "1"}, {"PrintEmbedHiliteColor", "0"}, {"PrintGrandTotalFontColor", "1"},
    {"PrintGrandTotalHiliteColor", "1"}, {"PrintGroupTotalFontColor", "1"}, {"PrintGroupTotalHiliteColor", "1"},
    {"PrintLineGroupFontColor", "1"}, {"PrintLineGroupHiliteColor", "0"}, {"PrintNegNumFontColor", "1"},
    {"PrintNegNumHiliteColor", "1"}, {"PrintTotalNumFontColor", "1"}, {"PrintTotalNumHiliteColor", "1"},
    {"EmbedPrintFontColor", "1"}, {"EmbedPrintHiliteColor", "2"}, {"GrandTotalPrintFontColor", "3"},
    {"GrandTotalPrintHiliteColor", "4"}, {"GroupTotalPrintFontColor", "5"}, {"GroupTotalPrintHiliteColor", "6"},
    {"LineGroupPrintFontColor", "7"}, {"LineGroupPrintHiliteColor", "8"}, {"NegNumPrintFontColor", "255"},
    {"NegNumPrintHiliteColor", "65280"}, {"TotalNumPrintFontColor", "16711680"},
    {"TotalNumPrintHiliteColor", "11"}, {"ShowPageNumbers", "0"}, {"ShowTapeBorderLines", "0"},
    {"ShowColumnHeadings", "0"}, {"ShowVertLines", "0"}, {"ShowHorzLines", "1"}, {"ShowFilenameFooter", "0"},
    {"PageOrientation", "Landscape"}, {"FontName", "Courier New"}, {"FontSize", "12"}, {"MarginUnits", "mm"},
    {"LeftMargin", "25.399999999999999"}, {"RightMargin", "20"}, {"TopMargin", "12.5"}, {"BottomMargin", "30"},
    {"AutoCalcColGroups", "0"}, {"NumberOfColGroups", "3"}, {"TableTitle", "Table of costs"},
    {"TablePageHeader", "Costs"}, {"ShowTablePageNumbers", "0"}, {"ShowTableBorderLines", "0"},
    {"ShowTableColumnHeadings", "0"}, {"ShowTableVertLines", "0"}, {"ShowTableHorzLines", "1"},
    {"ShowTableFilenameFooter", "0"}, {"TablePageOrientation", "Landscape"}, {"TableFontName", "Verdana"},
    {"TableFontSize", "8"}, {"TableMarginUnits", "mm"}, {"TableLeftMargin", "5"}, {"TableRightMargin", "6"},
    {"TableTopMargin", "7"}, {"TableBottomMargin", "8"}, {"AutoCalcTableColGroups", "0"},
    {"TableNumberOfColGroups", "2"}, {"ShowTableBlankLines", "1"}, {"TableLinesPerGroup", "3"},
};

// Joins the defaults to a store in memory and a mediator of their own. Tests put texts into the
// store, load them, and judge the result through the getters or by saving and comparing the texts.
class PageLayoutDefaults : public testing::Test {
protected:
    // Store, Boxes and Application come before Defaults because its constructor takes the
    // addresses of two of them and a callback that fills the third. They also outlive it, as
    // members are destroyed in reverse order.
    TFakeSettingsStore Store;
    QList<std::pair<QString, QString>> Boxes; // text, caption
    TStMediator Application;
    // Messages are collected here in place of a dialog, so a test can count them and compare both
    // texts.
    TPageLayoutDefaults Defaults{&Application, &Store, [this](const QString &text, const QString &caption) {
                                     Boxes.append({text, caption});
                                 }};

    // Saves and gives what was written, key by key.
    QMap<QString, QString> Saved()
    {
        // The texts come from the store's saved values, not from the object. If the save fails,
        // the store keeps its former values and the map shows those.
        Defaults.SaveDefaults();
        QMap<QString, QString> texts;
        // A key absent from the store gives a null string, which compares equal to an empty text.
        // The check of Written in the first test is what shows that keys with an empty default,
        // such as Title, are really written.
        for (const QString &key : WriteOrder)
            texts[key] = Store.Get(key);
        return texts;
    }
    void Fill(const QMap<QString, QString> &texts)
    {
        // Old entries must go first, so that a key left out of the given texts is truly missing
        // from the store and not left from an earlier save.
        Store.Values.clear();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            Store.Set(it.key(), it.value());
    }
};

TEST_F(PageLayoutDefaults, NewObjectHoldsTheDefaults)
{
    EXPECT_EQ(Defaults.StorageMode(), TSettingsStorage::IniFile);
    EXPECT_EQ(Defaults.Title(), QString());
    EXPECT_TRUE(Defaults.ShowColumnHeadings());
    EXPECT_FALSE(Defaults.ShowHorzLines());
    EXPECT_EQ(Defaults.LeftMargin(), 1.0L);
    EXPECT_EQ(Defaults.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(Defaults.FontSize(), 10);
    EXPECT_EQ(Defaults.MarginUnits(), QStringLiteral("inches"));
    EXPECT_EQ(Defaults.PageOrientation(), QStringLiteral("Portrait"));
    EXPECT_EQ(Defaults.TableLinesPerGroup(), 5);
    // The same colour appears in the saved texts as the decimal number 12632256, which is 192 *
    // 65536 + 192 * 256 + 192.
    EXPECT_EQ(Defaults.EmbedPrintHiliteColor, TColor(0xC0C0C0));
    EXPECT_EQ(Saved(), DefaultTexts) << "every key at its default";
    // Depends on the save made by Saved just above, since opening the store for writing empties
    // the list. The comparison covers the order and also shows that no key is written twice.
    EXPECT_EQ(Store.Written, WriteOrder);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(PageLayoutDefaults, ReadsEveryKeyAndMissingKeysTakeTheirDefaults)
{
    Fill(OtherTexts);
    Defaults.LoadDefaults();
    EXPECT_EQ(Defaults.TableTitle(), QStringLiteral("Table of costs"));
    EXPECT_EQ(Defaults.GetTapePrintFontTLAdj(), TFontStyles(fsBold | fsUnderline));
    EXPECT_EQ(Defaults.NegNumPrintFontColor, TColor(255));
    EXPECT_EQ(Defaults.RightMargin(), 20.0L);
    // Margins are written with 17 significant digits, so 25.4 comes out as 25.399999999999999. The
    // table of texts holds that form, because a plain 25.4 would not match after the round trip.
    EXPECT_EQ(Saved(), OtherTexts) << "every key read, written back alike";

    // The save above put the other texts back into the store, so without this line the next load
    // would read them again instead of finding the keys missing.
    Store.Values.clear();
    // The object still holds a value other than the default for each key, so this load has to
    // reset them all for the comparison to succeed.
    Defaults.LoadDefaults();
    EXPECT_EQ(Saved(), DefaultTexts) << "a missing key takes its default, not the value held";
}

// One key at a time: it alone changes, so no key is read into another.
TEST_F(PageLayoutDefaults, EachKeyIsReadIntoItsOwnValue)
{
    for (const QString &key : WriteOrder) {
        SCOPED_TRACE(key.toStdString());
        // Guards the two tables: a key whose texts were equal, or which both tables lacked, would
        // prove nothing about where its value goes.
        ASSERT_NE(OtherTexts.value(key), DefaultTexts.value(key));
        // The store holds just this one key for the load. The save at the end of the previous
        // round had filled in the others.
        Fill({{key, OtherTexts.value(key)}});
        Defaults.LoadDefaults();
        // If LeftMargin were read into RightMargin, two entries would differ from this map: the
        // left margin still at 1 and the right one at 25.399999999999999.
        QMap<QString, QString> expected = DefaultTexts;
        expected[key] = OtherTexts.value(key);
        EXPECT_EQ(Saved(), expected);
    }
}

TEST_F(PageLayoutDefaults, WithoutASettingsFileNothingIsRead)
{
    // Values are changed by hand first, so that a load which reset the object to its defaults
    // would be noticed as well as one that read the store.
    Defaults.SetTitle(QStringLiteral("Kept"));
    Defaults.PrintNegNumFontColor = true;
    Store.HasFile = false;
    // The texts are present although the store reports no file. A load that went on regardless
    // would find them, and Courier New would replace Arial.
    Fill(OtherTexts);
    Defaults.LoadDefaults();
    // The typed reads of the fake store all pass through ReadString, so this one counter covers
    // flags, numbers and texts alike.
    EXPECT_EQ(Store.Reads, 0);
    EXPECT_EQ(Defaults.Title(), QStringLiteral("Kept"));
    EXPECT_TRUE(Defaults.PrintNegNumFontColor);
    EXPECT_EQ(Defaults.FontName(), QStringLiteral("Arial"));
}

TEST_F(PageLayoutDefaults, DamagedValuesTakeTheirDefaults)
{
    Fill(OtherTexts);
    // This text and the font size below do not parse as numbers, so the fake store itself returns
    // the default it was passed.
    Store.Set("ShowHorzLines", "yes please");
    Store.Set("FontSize", "twelve");
    // Qt parses "nan" and "inf" as valid numbers, so the store hands them over as they are. It is
    // the loading code that has to turn them into the default margin of 1.
    Store.Set("LeftMargin", "nan");
    Store.Set("TopMargin", "inf");
    // The tape's orientation is matched with regard to case, so this spelling counts as unknown
    // and gives Portrait.
    Store.Set("PageOrientation", "landscape");
    Store.Set("TablePageOrientation", "sideways");
    Store.Set("MarginUnits", "cm");
    Defaults.LoadDefaults();
    EXPECT_FALSE(Defaults.ShowHorzLines());
    EXPECT_EQ(Defaults.FontSize(), 10);
    EXPECT_EQ(Defaults.LeftMargin(), 1.0L);
    EXPECT_EQ(Defaults.TopMargin(), 1.0L);
    // A neighbouring key in good order is still read: one damaged value does not make the load
    // give up the rest.
    EXPECT_EQ(Defaults.RightMargin(), 20.0L);
    EXPECT_EQ(Defaults.PageOrientation(), QStringLiteral("Portrait"));
    EXPECT_EQ(Defaults.TablePageOrientation(), QStringLiteral("sideways")) << "kept; a document ignores it";
    // An unknown unit is kept as text at this stage. It has its effect only when a new document is
    // set up, where the report keeps the units it had.
    EXPECT_EQ(Defaults.MarginUnits(), QStringLiteral("cm"));
}

TEST_F(PageLayoutDefaults, FinalTotalLineStyle)
{
    struct TCase {
        const char *text;
        TFontStyles bits;
        const char *written;
    };
    // Letters may come in either order, but bold is written first, so "ub" returns as "bu".
    // Capitals and other letters are skipped: "BU" gives no style and "xbx" gives bold alone.
    const TCase cases[] = {
        {"ub", fsBold | fsUnderline, "bu"}, {"bu", fsBold | fsUnderline, "bu"}, {"b", fsBold, "b"},
        {"u", fsUnderline, "u"},           {"", 0, ""},                        {"BU", 0, ""},
        {"xbx", fsBold, "b"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        Fill({{"TapePrintFontTLAdj", c.text}});
        // Three styles are set beforehand, italic among them, to show that loading replaces the
        // whole set. If it only added bits, the case "b" would end with all three.
        Defaults.SetTapePrintFontTLAdj(fsBold | fsUnderline | fsItalic);
        Defaults.LoadDefaults();
        EXPECT_EQ(Defaults.GetTapePrintFontTLAdj(), c.bits);
        Defaults.SaveDefaults();
        EXPECT_EQ(Store.Get("TapePrintFontTLAdj"), QString::fromLatin1(c.written));
    }
}

TEST_F(PageLayoutDefaults, OrientationSetters)
{
    Defaults.SetPageOrientation(QStringLiteral("landscape"));
    EXPECT_EQ(Defaults.PageOrientation(), QStringLiteral("Portrait"));
    // An empty text is refused just like a misspelt one, and the orientation held so far stays.
    Defaults.SetPageOrientation(QString());
    EXPECT_EQ(Defaults.PageOrientation(), QStringLiteral("Portrait"));
    Defaults.SetPageOrientation(QStringLiteral("Landscape"));
    EXPECT_EQ(Defaults.PageOrientation(), QStringLiteral("Landscape"));
    Defaults.SetTablePageOrientation(QStringLiteral("landscape"));
    EXPECT_EQ(Defaults.TablePageOrientation(), QStringLiteral("landscape")) << "the table's setter takes any text";
}

TEST_F(PageLayoutDefaults, WriteFailuresAreShownAndChangeNothing)
{
    // Each case stops the save at a different stage: opening the store, the final save, or a write
    // partway through. The last two share one message, while a missing folder has its own.
    struct TCase {
        const char *name;
        bool canMakeFolder;
        bool saveFails;
        const char *throwAt;
        const char *message;
    };
    const TCase cases[] = {
        {"no folder", false, false, "", "Options settings not saved.  Could not create a folder for them."},
        {"save fails", true, true, "", "Options settings not saved.  Could not save a file for them."},
        {"a write throws", true, false, "FontName", "Options settings not saved.  Could not save a file for them."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Fill(OtherTexts);
        // A copy of the map, unaffected by later changes to the store, to compare with after the
        // failed save.
        const auto before = Store.Values;
        Store.CanMakeFolder = c.canMakeFolder;
        Store.SaveFails = c.saveFails;
        Store.ThrowAtKey = QString::fromLatin1(c.throwAt);
        // Emptied for each case, so that a count of 1 means one message for this save and not a
        // sum over the cases.
        Boxes.clear();
        Defaults.SetTitle(QStringLiteral("New title"));
        Defaults.SaveDefaults();
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(Boxes[0].first, QString::fromLatin1(c.message));
        EXPECT_EQ(Boxes[0].second, QStringLiteral("Tallivorne"));
        // In the throwing case the keys before FontName have already been written, but only to the
        // fake's pending copy. That copy replaces the values in Save, which is not reached.
        EXPECT_EQ(Store.Values, before) << "the file is as it was";
        // A failed save does not undo the change in memory, so the user's new title is still there
        // for another attempt.
        EXPECT_EQ(Defaults.Title(), QStringLiteral("New title"));
    }
    Store.CanMakeFolder = false;
    Boxes.clear();
    Defaults.SaveDefaults();
    // Opening for writing cleared the list, and nothing has been added since. Had the save gone on
    // after the refused folder, Title would be the first entry.
    EXPECT_TRUE(Store.Written.isEmpty()) << "nothing written without a folder";
}

TEST_F(PageLayoutDefaults, RegistryStorageIsNeitherReadNorWritten)
{
    Fill(OtherTexts);
    Defaults.SetStorageMode(TSettingsStorage::Registry);
    Defaults.LoadDefaults();
    Defaults.SaveDefaults();
    // Opens counts both reading and writing, so 0 shows that neither call touched the store in
    // this mode.
    EXPECT_EQ(Store.Opens, 0);
    EXPECT_EQ(Defaults.Title(), QString());
    // The same store and texts now load, which shows that the storage mode alone held them back.
    Defaults.SetStorageMode(TSettingsStorage::IniFile);
    Defaults.LoadDefaults();
    EXPECT_EQ(Defaults.Title(), QStringLiteral("Budget"));
}

TEST_F(PageLayoutDefaults, EventsHandTheDefaultsOut)
{
    Defaults.SetTitle(QStringLiteral("Tape title"));
    Defaults.SetPageHeader(QStringLiteral("Tape header"));
    Defaults.SetTableTitle(QStringLiteral("Table title"));
    Defaults.SetTablePageHeader(QStringLiteral("Table header"));
    const auto object = Application.Ask<TMedObjectReference>(QStringLiteral("PLDefaults_GetPageLayoutDefaultsObject"));
    ASSERT_TRUE(object);
    // The event hands out the object itself, not a copy, so whoever asks must not keep the pointer
    // beyond the object's life.
    EXPECT_EQ(object->Get<TPageLayoutDefaults>(), &Defaults);
    struct TCase {
        const char *event;
        const char *answer;
    };
    // The table title is asked for in lower case on purpose, since event names are matched without
    // regard to case.
    const TCase cases[] = {
        {"PLDefaults_GetDefaultTapeTitle", "Tape title"},
        {"PLDefaults_GetDefaultTapePageHeader", "Tape header"},
        {"pldefaults_getdefaulttabletitle", "Table title"},
        {"PLDefaults_GetDefaultTablePageHeader", "Table header"},
    };
    for (const TCase &c : cases) {
        const auto answer = Application.Ask<TMedString>(QString::fromLatin1(c.event));
        ASSERT_TRUE(answer) << c.event;
        EXPECT_EQ(answer->Value, QString::fromLatin1(c.answer)) << c.event;
    }
    // Four events for texts and one for the object itself.
    EXPECT_EQ(Application.Count(), 5);
    {
        // The mediator is declared before the defaults that register with it, so it is still alive
        // when their destructor takes the events away.
        TStMediator other;
        TPageLayoutDefaults shortLived(&other, nullptr);
        EXPECT_EQ(other.Count(), 5);
        shortLived.LoadDefaults(); // without a store: nothing
        shortLived.SaveDefaults();
        EXPECT_EQ(shortLived.Title(), QString());
    }
    // A second object registers under the same names, and its destructor removes them. The
    // fixture's own object no longer answers after that, so this step has to come last.
    auto *gone = new TPageLayoutDefaults(&Application, &Store);
    delete gone;
    EXPECT_EQ(Application.Count(), 0) << "the events are unregistered";
}

// A new document's page layout and report properties on a printer with
// 0.2-inch strips at 600 dots per inch.
class NewDocument : public PageLayoutDefaults {
protected:
    NewDocument()
    {
        // Both reports start from known units and margins. The units are set first because a
        // margin is taken in the units in force when it is set.
        for (TZor_ReportProperties *report : {&TapeReport, &TablesReport}) {
            report->SetUnits(TPrintUnits::Inches);
            report->SetLeftMargin(1.0L);
            report->SetRightMargin(1.0L);
            report->SetTopMargin(1.0L);
            report->SetBottomMargin(1.0L);
        }
    }

    // The four strips are equal, 120 of 600 dots each, so the smallest margin stays at 120 dots
    // when the page is turned.
    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11, 120, 120, 120, 120)};
    // Scoped is declared after the printer it refers to and before the two reports, so the fake
    // printer is in place while they are constructed, used and destroyed.
    PlatformPrinter::TScopedPrinter Scoped{Printer};
    TTapePageLayout Layout{nullptr};
    TZor_ReportProperties TapeReport;
    TZor_ReportProperties TablesReport;
};

TEST_F(NewDocument, FirstStartWithoutSettings)
{
    Store.HasFile = false;
    Defaults.LoadDefaults();
    // Two switches are set against their defaults, so the checks below show that the copy really
    // overwrites what the layout held.
    Layout.SetShowHorzLines(true);
    Layout.PrintLineGroupHiliteColor = false;
    Defaults.CopyToNewDocument(Layout, TapeReport, TablesReport);
    EXPECT_TRUE(Layout.ShowColumnHeadings());
    EXPECT_TRUE(Layout.ShowFilenameFooter());
    EXPECT_TRUE(Layout.ShowPageNumbers());
    EXPECT_TRUE(Layout.ShowTapeBorderLines());
    EXPECT_TRUE(Layout.ShowVertLines());
    EXPECT_FALSE(Layout.ShowHorzLines());
    EXPECT_TRUE(Layout.AutoCalcColGroups());
    EXPECT_EQ(Layout.NumberOfColGroups(), 1);
    EXPECT_TRUE(Layout.PrintEmbedHiliteColor);
    EXPECT_TRUE(Layout.PrintLineGroupHiliteColor);
    EXPECT_EQ(Layout.EmbedPrintHiliteColor, TColor(0xC0C0C0));
    EXPECT_EQ(Layout.LineGroupPrintHiliteColor, TColor(0xC0C0C0));
    EXPECT_FALSE(Layout.PrintGroupTotalHiliteColor);
    EXPECT_EQ(Layout.TableLinesPerGroup(), 5);
    for (TZor_ReportProperties *report : {&TapeReport, &TablesReport}) {
        EXPECT_EQ(report->Units(), TPrintUnits::Inches);
        EXPECT_EQ(report->LeftMargin(), 1.0L);
        EXPECT_EQ(report->RightMargin(), 1.0L);
        EXPECT_EQ(report->TopMargin(), 1.0L);
        EXPECT_EQ(report->BottomMargin(), 1.0L);
        EXPECT_EQ(report->Font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(report->Font().pointSize(), 10);
        EXPECT_EQ(report->Orientation(), QStringLiteral("Portrait"));
    }
    // The reports are in Portrait already and the defaults ask for Portrait, so the printer is not
    // told to turn.
    EXPECT_EQ(Printer.OrientationCalls, 0);
}

TEST_F(NewDocument, TakesTheStoredDefaults)
{
    Fill(OtherTexts);
    // Seven stored values are replaced by ones at or beyond a limit. Loading keeps the unknown
    // unit and orientation as they are, so it falls to the copy to deal with them.
    Store.Set("NumberOfColGroups", "0");
    Store.Set("TableLinesPerGroup", "0");
    Store.Set("TableMarginUnits", "cm");
    Store.Set("TablePageOrientation", "sideways");
    Store.Set("TableFontSize", "-3");
    Store.Set("BottomMargin", "1");
    Defaults.LoadDefaults();
    Defaults.CopyToNewDocument(Layout, TapeReport, TablesReport);

    EXPECT_FALSE(Layout.ShowColumnHeadings());
    EXPECT_TRUE(Layout.ShowHorzLines());
    EXPECT_FALSE(Layout.AutoCalcColGroups());
    // A stored 0 is raised to 1 here, whereas the 0 for lines per group is ignored further down
    // and leaves the layout's own 5.
    EXPECT_EQ(Layout.NumberOfColGroups(), 1) << "the layout stores at least 1";
    EXPECT_EQ(Layout.GetTapePrintFontTLAdj(), TFontStyles(fsBold | fsUnderline));
    EXPECT_TRUE(Layout.PrintEmbedDashedLine);
    EXPECT_TRUE(Layout.PrintNegNumFontColor);
    EXPECT_FALSE(Layout.PrintEmbedHiliteColor);
    EXPECT_EQ(Layout.NegNumPrintFontColor, TColor(255));
    EXPECT_EQ(Layout.TotalNumPrintHiliteColor, TColor(11));
    EXPECT_FALSE(Layout.ShowTableColumnHeadings());
    EXPECT_TRUE(Layout.ShowTableHorzLines());
    EXPECT_TRUE(Layout.ShowTableBlankLines());
    EXPECT_FALSE(Layout.AutoCalcTableColGroups());
    EXPECT_EQ(Layout.TableNumberOfColGroups(), 2);
    EXPECT_EQ(Layout.TableLinesPerGroup(), 5) << "0 lines per group is ignored";

    EXPECT_EQ(TapeReport.Units(), TPrintUnits::Millimetres);
    // The stored 25.4 mm make exactly one inch, which is 600 dots on this printer.
    EXPECT_EQ(TapeReport.LeftMarginPixels(), 600);
    // 20 / 25.4 * 600 gives 472.4, which becomes 472 whole dots.
    EXPECT_EQ(TapeReport.RightMarginPixels(), 472) << "20 mm";
    // At 600 dots per inch 1 mm is about 24 dots, less than the strip of 120, so the margin is
    // raised to the edge of the printable area.
    EXPECT_EQ(TapeReport.BottomMarginPixels(), 120) << "1 mm is inside the unprintable strip";
    EXPECT_EQ(TapeReport.Font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(TapeReport.Font().pointSize(), 12);
    EXPECT_EQ(TapeReport.Orientation(), QStringLiteral("Landscape"));
    // Only the tape's report turns the printer. The tables' orientation is unknown and ignored, so
    // it does not turn the printer back.
    EXPECT_EQ(Printer.Turned, TPageOrientation::Landscape);

    EXPECT_EQ(TablesReport.Units(), TPrintUnits::Inches) << "an unknown unit leaves the units";
    // The units are settled before the margins are copied; since "cm" left them at inches, the
    // number 5 is taken over unchanged.
    EXPECT_EQ(TablesReport.LeftMargin(), 5.0L) << "so 5 is taken in inches";
    EXPECT_EQ(TablesReport.Font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(TablesReport.Font().pointSize(), 10) << "a size below 1 is not taken";
    EXPECT_EQ(TablesReport.Orientation(), QStringLiteral("Portrait"));
}

// Without any printer installed the defaults' margins reach the document
// exactly.
TEST(NewDocumentWithoutPrinter, MarginsKeepTheirValues)
{
    const auto printer = TQtPlatformPrinter::Virtual();
    PlatformPrinter::TScopedPrinter scoped(*printer);
    // Without a mediator or a store the object simply holds its built-in values, and the setters
    // below change just those the test needs.
    TPageLayoutDefaults defaults(nullptr, nullptr);
    defaults.SetLeftMargin(0.75L);
    // 0.6 has no exact binary form, so the equality check below would fail if the margin were
    // rounded to whole dots or passed through a double where long double is wider.
    defaults.SetRightMargin(0.6L);
    defaults.SetTableMarginUnits(QStringLiteral("mm"));
    defaults.SetTableTopMargin(19.05L);
    TTapePageLayout layout(nullptr);
    TZor_ReportProperties tape;
    TZor_ReportProperties tables;
    defaults.CopyToNewDocument(layout, tape, tables);
    EXPECT_EQ(tape.LeftMargin(), 0.75L);
    EXPECT_EQ(tape.RightMargin(), 0.6L);
    EXPECT_EQ(tape.TopMargin(), 1.0L);
    // 19.05 mm are 0.75 inch, so 900 dots correspond to 1200 dots per inch on this virtual
    // printer.
    EXPECT_EQ(tables.TopMarginPixels(), 900);
    // Changing the units converts the margin instead of keeping its number: 19.05 in millimetres
    // becomes 0.75 in inches, again without a rounding error.
    tables.SetUnits(TPrintUnits::Inches);
    EXPECT_EQ(tables.TopMargin(), 0.75L);
}

} // namespace
