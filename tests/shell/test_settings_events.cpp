/*
 * Exercises the settings object from two sides. The SettingsEvents tests change values through
 * setters on the object made by the fixture, then read them back by event name through the shared
 * Mediator, or look at the operator keys and path shortening that lie outside the object. The
 * SettingsLists tests call the object directly and check the rules for its recent-file and
 * recent-function lists, their maximums, and a few text and number conversions. The Mediator
 * answers from a live settings object, so each test makes its own and keeps it alive while it
 * asks.
 */
#include "SettingsFixture.h"

#include "qvGloCon.h"
#include "qvGloPrc_probes.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <functional>

namespace {

class SettingsEvents : public SettingsFixture {};

TEST_F(SettingsEvents, EveryEventAnswersFromTheSettings)
{
    auto s = Make();
    // Loading comes before the setters, so the values set below are the ones the events have to
    // report.
    s->LoadSettings();
    s->SetConfirmDeleteTableColumn(false);
    s->SetAMCentsMode(true);
    s->SetAkeyIsPluskey(true);
    s->SetAutoIncreaseDecimalPlaces(false);
    s->SetAutosetTotalType(false);
    s->SetDefaultDataEntry(5);
    s->SetDefaultDecimalKeyState(1);
    s->SetDefaultTapeConfigText(QStringLiteral("LK"));
    s->SetDefaultTrigUnits(QLatin1Char('R'));
    s->SetGrandTotalCreationDisplayState(QStringLiteral("GT"));
    s->SetGroupTotalCreationDisplayState(QStringLiteral("ST"));
    s->SetMaxTableDataColsValue(33);
    s->SetShowGrandTotalItemCount(true);
    s->SetShowGroupTotalItemCount(true);
    s->SetShowingThousandSeparator(false);
    s->SetShowingThousandthSeparator(true);
    s->SetShowSeriesTotalItemCount(true);
    s->SetStartupDecimals(7);
    s->SetStartupRoundingMethod(1);
    s->SetTapeScreenTLFontStyleAdjust(fsUnderline);
    // A colour takes effect only together with its mode. Grand total lines get both, so their
    // event answers 0x010203; zero total lines get a colour but no mode, so their event still
    // answers clSilver.
    s->SetBackgroundColor(TapeColorElement::GrandTotalLines, TColor(0x010203));
    s->SetBackgroundMode(TapeColorElement::GrandTotalLines, QLatin1Char('s'));
    s->SetBackgroundColor(TapeColorElement::ZeroTotalLines, TColor(0x040506)); // mode d: the default answers
    // These two elements are left unchanged. Their expected colours are taken from the scheme's
    // own DefaultBackground, so the test doesn't repeat the default values.
    const TTapeColorElement *embedded = s->TapeScreenColorScheme().Element(TapeColorElement::EmbeddedSeriesLines);
    const TTapeColorElement *group = s->TapeScreenColorScheme().Element(TapeColorElement::GroupTotalLines);

    // Each helper fixes the payload type that goes with the event. The type asked for has to match
    // what the event fills in, which is why the char, font, style and record events below call Ask
    // directly.
    const auto boolean = [&](const char *name) { return Mediator.Ask<TMedBoolean>(QLatin1String(name))->Value; };
    const auto integer = [&](const char *name) { return Mediator.Ask<TMedInteger>(QLatin1String(name))->Value; };
    const auto text = [&](const char *name) { return Mediator.Ask<TMedString>(QLatin1String(name))->Value; };

    EXPECT_FALSE(boolean("ApplCtl_ConfirmDeleteTableCol"));
    EXPECT_TRUE(boolean("ApplCtl_GetAddingMachineCentsModeState"));
    EXPECT_TRUE(boolean("ApplCtl_GetAkeyIsPluskeyOption"));
    EXPECT_FALSE(boolean("ApplCtl_GetAutoIncreaseDecimalPlacesOption"));
    EXPECT_FALSE(boolean("ApplCtl_GetAutoSetTotalTypeOption"));
    EXPECT_EQ(integer("ApplCtl_GetDefaultDataEntryOption"), 5);
    EXPECT_EQ(integer("ApplCtl_GetDefaultDecimalKeyState"), 1);
    const auto config = Mediator.Ask<TDefaultTapeConfiguration>(QStringLiteral("ApplCtl_GetDefaultTapeConfig"));
    // The text "LK" switches on one flag per letter: L gives LineNumbers and K gives Links. The
    // letters for annotations and running total are absent, so those flags stay false.
    EXPECT_TRUE(config->LineNumbers && config->Links);
    EXPECT_FALSE(config->Annotations || config->RunningTotal);
    EXPECT_EQ(Mediator.Ask<TMedChar>(QStringLiteral("ApplCtl_GetDefaultTrigUnits"))->Value, u'R');
    EXPECT_EQ(integer("ApplCtl_GetEmbeddedSeriesBGColor"), static_cast<int>(embedded->DefaultBackground.Value()));
    EXPECT_EQ(integer("ApplCtl_GetGrandTotalBGColor"), 0x010203);
    EXPECT_EQ(text("ApplCtl_GetGrandTotalCreationDisplayState"), QStringLiteral("GT"));
    EXPECT_EQ(integer("ApplCtl_GetGroupTotalBGColor"), static_cast<int>(group->DefaultBackground.Value()));
    EXPECT_EQ(text("ApplCtl_GetGroupTotalCreationDisplayState"), QStringLiteral("ST"));
    EXPECT_EQ(integer("ApplCtl_GetMaxTableDataCols"), 33);
    EXPECT_TRUE(boolean("ApplCtl_GetShowGrandTotalItemCount"));
    EXPECT_TRUE(boolean("ApplCtl_GetShowGroupTotalItemCount"));
    EXPECT_FALSE(boolean("ApplCtl_GetShowingThousandSeparator"));
    EXPECT_TRUE(boolean("ApplCtl_GetShowingThousandthSeparator"));
    EXPECT_TRUE(boolean("ApplCtl_GetShowSeriesTotalItemCount"));
    EXPECT_EQ(integer("ApplCtl_GetStartupDecimalPlaces"), 7);
    EXPECT_EQ(integer("ApplCtl_GetStartupRoundingMethod"), 1);
    // No setter above touches the focus highlight, so this is the answer of untouched settings.
    EXPECT_EQ(integer("ApplCtl_GetTapeFocusHighlightBGColor"), static_cast<int>(clAqua.Value()));
    const auto scheme = Mediator.Ask<TTapeColorScheme>(QStringLiteral("ApplCtl_GetTapeScreenColorScheme"));
    EXPECT_EQ(scheme->Element(TapeColorElement::GrandTotalLines)->Background, TColor(0x010203));
    EXPECT_EQ(Mediator.Ask<TMedFont>(QStringLiteral("ApplCtl_GetTapeScreenFont"))->Font, s->TapeScreenFont());
    EXPECT_EQ(Mediator.Ask<TMedFontStyles>(QStringLiteral("ApplCtl_GetTapeScreenTLFontStyleAdjust"))->Styles,
              fsUnderline);
    EXPECT_EQ(integer("ApplCtl_GetZeroTotalLineBGColor"), static_cast<int>(clSilver.Value()));
    // This event runs the other way: the value goes in as the second argument and there is no
    // output. The maximum was 33 above, so reading 12 afterwards shows that the event wrote to the
    // same object.
    const TMedInteger cols(12);
    EXPECT_TRUE(Mediator.Handle(QStringLiteral("ApplCtl_SetMaxTableDataCols"), &cols, nullptr));
    EXPECT_EQ(s->MaxTableDataCols(), 12);
}

TEST_F(SettingsEvents, TheFileShutdownConfigFillsTheLastRunAndANilOutputDoesNothing)
{
    auto s = Make();
    s->SetAuxTapeIds(QStringLiteral("ab"));
    s->SetTableIds(QStringLiteral("A"));
    s->SetMemoryEnabled(true);
    s->SetShowingLinks(true);
    s->SetSideTapeEnabled(true);
    const auto config = Mediator.Ask<TFileShutdownConfig>(QStringLiteral("ApplCtl_GetFileShutdownConfig"));
    EXPECT_EQ(config->AuxTapeIds, QStringLiteral("ab"));
    EXPECT_EQ(config->TableIds, QStringLiteral("A"));
    EXPECT_TRUE(config->MemoryEnabled && config->ShowingLinks && config->SideTapeEnabled);
    // These four were not set above, so they must come back false. A handler that mixed up two
    // flags would fail either here or on the line before.
    EXPECT_FALSE(config->AnnotationsEnabled || config->ShowingLineNumbers || config->ShowingRunningTotal ||
                 config->ShowingTableColumns);
    // With no output record there is nothing to fill, yet the event still counts as handled and
    // must not dereference the null pointer.
    EXPECT_TRUE(Mediator.Handle(QStringLiteral("ApplCtl_GetFileShutdownConfig"), nullptr, nullptr));
}

TEST_F(SettingsEvents, TheTwentyNineEventsComeAndGoWithTheObject)
{
    // The count is compared with its value before the object exists, so handlers registered
    // elsewhere don't matter. Adding or removing an event in the settings object means changing
    // the 29 and the test's name.
    const int before = Mediator.Count();
    auto s = Make();
    EXPECT_EQ(Mediator.Count() - before, 29);
    // The name is given in lower case on purpose: event lookup ignores case.
    EXPECT_TRUE(Mediator.IsHandled(QStringLiteral("applctl_getstartupdecimalplaces")));
    // Destroying the object must take its handlers out of the Mediator; one left behind would be
    // called on a dead object.
    s.reset();
    EXPECT_EQ(Mediator.Count(), before);
    EXPECT_FALSE(Mediator.IsHandled(QStringLiteral("ApplCtl_GetStartupDecimalPlaces")));
}

TEST_F(SettingsEvents, TheOperatorKeysFollowTheAKeyOption)
{
    auto s = Make();
    EXPECT_EQ(qvGloCon::OperatorKeyChars(), qvGloCon::OperatorKeysFor(false));
    s->SetAkeyIsPluskey(true);
    EXPECT_TRUE(qvGloCon::OperatorKeyChars().contains(u'a'));
    EXPECT_TRUE(qvGloCon::OperatorKeyChars().contains(u'A'));
    // The marker is a value the setter would never produce. If setting the same option again
    // rebuilt the keys, the marker would be lost.
    qvGloCon::SetOperatorKeyChars(QStringLiteral("marker"));
    s->SetAkeyIsPluskey(true); // unchanged: the keys are left as they are
    EXPECT_EQ(qvGloCon::OperatorKeyChars(), QStringLiteral("marker"));
    // This is a real change from true to false, so the keys are rebuilt and the marker disappears.
    s->SetAkeyIsPluskey(false);
    EXPECT_EQ(qvGloCon::OperatorKeyChars(), qvGloCon::OperatorKeysFor(false));
}

TEST_F(SettingsEvents, TheDocumentsFoldersReachThePathShortening)
{
    auto s = Make();
    // The documents folder at the start of the path is replaced by three dots, and the rest is
    // kept as it is.
    EXPECT_EQ(qvGloPrc::ShortenPathForDisplay(Folders.UserDocuments + QStringLiteral("/a/b.tlv")),
              QStringLiteral(".../a/b.tlv"));
}

class SettingsLists : public SettingsFixture {
protected:
    // Creates files named from f1.tlv upwards and returns their names in that order, so f[0] is
    // f1.tlv. They are made on disk because the purging case tells existing files from missing
    // ones.
    QStringList Files(int count)
    {
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names.append(MakeFile(QStringLiteral("f%1.tlv").arg(i)));
        return names;
    }
};

TEST_F(SettingsLists, TheRulesOfAddingMovingLoweringAndRaisingAMaximum)
{
    // One row of the table: act changes a fresh settings object, check looks at the result through
    // a const reference, and name identifies the row when it fails.
    struct TCase {
        const char *name;
        std::function<void(TApplControlData &, const QStringList &)> act;
        std::function<void(const TApplControlData &, const QStringList &)> check;
    };
    const TCase cases[] = {
        {"a sixth file drops the fifth",
         [](TApplControlData &s, const QStringList &f) {
             // Relies on the initial maximum of 5. New files go to the front, so after six
             // additions f[0] is in last place and drops out.
             for (int i = 0; i < 6; ++i)
                 s.AddMruFile(f[i]);
         },
         [](const TApplControlData &s, const QStringList &f) {
             EXPECT_EQ(s.MruFiles(), QStringList({f[5], f[4], f[3], f[2], f[1]}));
         }},
        {"opening the third again moves it first",
         [](TApplControlData &s, const QStringList &f) {
             for (int i = 0; i < 5; ++i)
                 s.AddMruFile(f[i]);
             // The list is f[4], f[3], f[2], f[1], f[0] before this call. Adding f[2] again moves
             // it to the front instead of inserting a duplicate, so nothing is dropped.
             s.AddMruFile(f[2]);
         },
         [](const TApplControlData &s, const QStringList &f) {
             EXPECT_EQ(s.MruFiles(), QStringList({f[2], f[4], f[3], f[1], f[0]}));
         }},
        {"file names differing in case are two files",
         [](TApplControlData &s, const QStringList &) {
             s.AddMruFile(QStringLiteral("/x/Budget.tlv"));
             s.AddMruFile(QStringLiteral("/x/budget.tlv"));
         },
         [](const TApplControlData &s, const QStringList &) {
             EXPECT_EQ(s.MruFiles(), QStringList({"/x/budget.tlv", "/x/Budget.tlv"}));
         }},
        {"lowering 10 to 3 keeps the first 3; raising brings none back",
         [](TApplControlData &s, const QStringList &f) {
             // The maximum is raised first so that all seven files fit. Lowering it to 3 then cuts
             // the list to f[6], f[5], f[4], and the entries cut off are gone for good.
             s.SetMaxMruFiles(10);
             for (int i = 0; i < 7; ++i)
                 s.AddMruFile(f[i]);
             s.SetMaxMruFiles(3);
             s.SetMaxMruFiles(10);
         },
         [](const TApplControlData &s, const QStringList &f) {
             EXPECT_EQ(s.MruFiles(), QStringList({f[6], f[5], f[4]}));
             EXPECT_EQ(s.MaxMRUFiles(), 10);
         }},
        {"the file maximum is clamped to 1..35",
         [](TApplControlData &s, const QStringList &) { s.SetMaxMruFiles(0); },
         [](const TApplControlData &s, const QStringList &) { EXPECT_EQ(s.MaxMRUFiles(), 1); }},
        {"99 files store 35", [](TApplControlData &s, const QStringList &) { s.SetMaxMruFiles(99); },
         [](const TApplControlData &s, const QStringList &) { EXPECT_EQ(s.MaxMRUFiles(), 35); }},
        {"the function maximum has no upper limit",
         [](TApplControlData &s, const QStringList &) {
             s.SetMaxRecentlySelectedFunctions(500);
         },
         [](const TApplControlData &s, const QStringList &) { EXPECT_EQ(s.MaxRSFunctions(), 500); }},
        {"functions compare without case and keep their spelling; an empty name is ignored",
         [](TApplControlData &s, const QStringList &) {
             s.SetMaxRecentlySelectedFunctions(0);
             s.SetMaxRecentlySelectedFunctions(2);
             // With room for two, the list becomes abs, Sqrt. "SQRT" matches Sqrt and moves it to
             // the front in its old spelling, the empty name changes nothing, and sin pushes out
             // abs, leaving sin, Sqrt.
             s.AddRecentlySelectedFunction(QStringLiteral("Sqrt"));
             s.AddRecentlySelectedFunction(QStringLiteral("abs"));
             s.AddRecentlySelectedFunction(QStringLiteral("SQRT"));
             s.AddRecentlySelectedFunction(QString());
             s.AddRecentlySelectedFunction(QStringLiteral("sin"));
         },
         [](const TApplControlData &s, const QStringList &) {
             EXPECT_EQ(s.RecentlySelectedFunctions(), QStringList({"sin", "Sqrt"}));
         }},
        {"the last folder is the first file's",
         [](TApplControlData &s, const QStringList &) { s.AddMruFile(QStringLiteral("/a/b/c.tlv")); },
         [](const TApplControlData &s, const QStringList &) {
             // The folder keeps its trailing slash.
             EXPECT_EQ(s.GetLastFileFolder(), QStringLiteral("/a/b/"));
         }},
        {"without files no last folder", [](TApplControlData &, const QStringList &) {},
         [](const TApplControlData &s, const QStringList &) { EXPECT_EQ(s.GetLastFileFolder(), QString()); }},
        {"purging drops the missing files",
         [](TApplControlData &s, const QStringList &f) {
             s.AddMruFile(f[0]);
             // The missing file sits between two existing ones, so the check also shows that
             // purging keeps the order of the rest.
             s.AddMruFile(QStringLiteral("/no/such/file.tlv"));
             s.AddMruFile(f[1]);
             s.PurgeMissingMruFiles();
         },
         [](const TApplControlData &s, const QStringList &f) { EXPECT_EQ(s.MruFiles(), QStringList({f[1], f[0]})); }},
    };
    // Seven is the most any row uses; a row that needs more has to raise this number. The files
    // are shared by all rows, which only read them.
    const QStringList files = Files(7);
    for (const TCase &c : cases) {
        // The expectations don't stop the loop, so the trace is what ties a failure message to its
        // row.
        SCOPED_TRACE(c.name);
        // A new object per row keeps lists and maximums from leaking into the next one.
        auto s = Make();
        c.act(*s, files);
        c.check(*s, files);
    }
}

TEST_F(SettingsLists, AListReadAtItsMaximumDropsTheLastWhenANameIsAdded)
{
    const QStringList f = Files(6);
    // The file holds six entries against a maximum of 5. Loading keeps the first five in file
    // order, so MruFile1 is the most recent, and f[5] is not in the list when it is added below.
    // It goes to the front and f[4] drops out.
    QByteArray file = "[Miscellaneous Options]\nMaxMRUFiles=5\n[Most Recently Used Files]\n";
    for (int i = 0; i < 6; ++i)
        file += "MruFile" + QByteArray::number(i + 1) + "=" + f[i].toUtf8() + "\n";
    auto s = LoadFrom(file);
    EXPECT_EQ(s->MruFiles(), f.mid(0, 5));
    s->AddMruFile(f[5]);
    EXPECT_EQ(s->MruFiles(), QStringList({f[5], f[0], f[1], f[2], f[3]}));
}

TEST_F(SettingsLists, DefaultTapeConfigurationAndKeypadPageNames)
{
    auto s = Make();
    EXPECT_EQ(s->GetDefaultTapeConfigText(), QString());
    s->SetDefaultTapeConfigText(QStringLiteral("AKRL"));
    // The text comes back in the fixed order L, R, K, A, whatever order the letters were given in.
    EXPECT_EQ(s->GetDefaultTapeConfigText(), QStringLiteral("LRKA"));
    const char *names[] = {"LogTrig", "Miscellaneous", "Statistics", "HexBin"};
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(TApplControlData::LowerKeypadPageName(page), QLatin1String(names[page]));
        EXPECT_EQ(TApplControlData::LowerKeypadPageFromName(QLatin1String(names[page])), page);
    }
    // A page number out of range gives the name of page 0.
    EXPECT_EQ(TApplControlData::LowerKeypadPageName(7), QStringLiteral("LogTrig"));
    // Page names are matched with case, so "hexbin" is not found and gives page 0 rather than 3.
    EXPECT_EQ(TApplControlData::LowerKeypadPageFromName(QStringLiteral("hexbin")), 0);
    // 16 is not accepted and the value reads 2, while the larger 99 is stored unchanged, so the
    // check is not a plain upper limit.
    s->SetStartupDecimals(16);
    EXPECT_EQ(s->StartupDecimals(), 2);
    s->SetStartupDecimals(99);
    EXPECT_EQ(s->StartupDecimals(), 99);
}

} // namespace
