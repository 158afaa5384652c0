// Values the program puts into an entry of an adding-machine tape in cents
// mode: the memory total and a memory entry recalled, with and without a
// link, the side calculation's total, a side total recalled, a line
// pasted, a quick copy and a quick link, a text pasted. The cents rule
// reads the digits the user types: each value keeps its value and its link
// whichever key completes it, under en_US and de_DE at 0 and 2 decimal
// places. The same roads on the line after a line group below a series'
// total: each value goes where a typed one goes.
#include "DocumentFixture.h"
#include "QtLocaleScope.h"

#include "qvAuxMgr.h"
#include "qvEntFun.h"
#include "qvMemObj.h"
#include "tExtGrid_keys.h"

#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace {

const QString PostEvent = QStringLiteral("FileMgr_PostMainFormWindowsMsg");

class PlacedValuesInCents : public TEveryTapeTest {
protected:
    // The named functions, for the entries the tapes read.
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};

    // A new document at the places given: "500" typed and totalled on its
    // main tape, which then simulates an adding machine in cents mode;
    // "1000" on the auxiliary tape.
    void NewAddingMachine(int decimals)
    {
        Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), decimals);
        OpenEveryTape();
        Keys.Type(*Main, QStringLiteral("500"), true);
        ASSERT_EQ(Main->CurrentSeriesDecimalPlaces(), decimals) << ::testing::PrintToString(Lines(*Main));
        Doc->Commands().SetAddingMachineCentsMode(true);
        Main->SetDataEntryOption(TDataEntryOption::AddingMachine);
        Keys.Type(*Aux, QStringLiteral("1000"), true);
        Decimals = decimals;
        ClearMessage();
    }
    void StoreInMemory()
    {
        ASSERT_TRUE(Memory->MemoryPlus(QStringLiteral("1000"), Decimals, u'D', QStringLiteral("DE"), QString(),
                                       QString()));
        // Where a file leaves the memory tape's focus.
        Memory->Focus().MoveToLastLine();
    }
    void SideTotal()
    {
        Doc->PageSet().ShowTapePage(Side);
        Keys.Type(*Side, QStringLiteral("1000"), true);
        Doc->PageSet().ShowTapePage(Main);
    }
    void SideCalculation()
    {
        Doc->Side().BeginSide();
        ASSERT_TRUE(Doc->IsSideCalculationActive()) << Message();
        Keys.Type(*Side, QStringLiteral("1000"), true);
    }
    // The posted messages of the quick commands run as the main window runs
    // them, and the keys typed again reach the main tape.
    void RunPosted()
    {
        for (int guard = 0; guard < 10; ++guard) {
            const auto posted = Manager.Of(PostEvent);
            Manager.Notices.clear();
            for (const QString &message : posted) {
                if (message.startsWith(QString::number(qvCalObj::UM_DoCopyPasteWithStoredEntry) + u' '))
                    Doc->Commands().DoCopyPasteWithStoredEntryCommand();
                else if (message.startsWith(QString::number(qvCalObj::UM_DoLinkWithStoredEntry) + u' '))
                    Doc->Commands().DoLinkWithStoredEntryData();
            }
            SimKeys::TKeyMessage key;
            while (SimKeys::TakeNextMessage(key))
                if (!key.Up)
                    Main->Grid().HandleKey(key.VirtualKey, key.Shift, key.Text);
            if (Manager.Of(PostEvent).empty())
                return;
        }
    }
    // "1000" as the auxiliary tape shows it, without its operator.
    QString AuxNumber() const { return Aux->Rows().GetEntryText(Aux->Rows().FirstDataRow()).mid(1); }

    int Decimals = 2;
};

struct TRoad {
    const char *Name;
    bool Linked;
    // Puts the value into the main tape's focus entry; the quick commands
    // are typed and end with the completing key themselves.
    std::function<void(const QString &key)> Put;
    bool TypesTheKey = false;
    // The value brings its source's note along.
    bool Noted = true;
};

} // namespace

TEST_F(PlacedValuesInCents, AValueTheProgramPutsIntoAnEntryKeepsItsValueAndItsLink)
{
    Manager.Record({PostEvent});
    const TRoad roads[] = {
        {"recall mem total", false,
         [this](const QString &) {
             StoreInMemory();
             Doc->Side().MemTotalToEntry();
         }},
        {"recall mem total with link", true,
         [this](const QString &) {
             StoreInMemory();
             Doc->Side().MemTotalToEntryLink();
         }},
        {"recall mem entry", false,
         [this](const QString &) {
             StoreInMemory();
             ASSERT_EQ(Doc->Side().SetupForMemEntryToEntry(), 1);
             Doc->Side().TeardownForMemEntryToEntry();
             Doc->Side().MemEntryToEntry();
         }},
        {"End Side Calc", false,
         [this](const QString &) {
             SideCalculation();
             Doc->Side().EndSide();
         }},
        {"End Side Calc With Link", true,
         [this](const QString &) {
             SideCalculation();
             Doc->Side().EndSideLink();
         }},
        {"recall side total", false,
         [this](const QString &) {
             SideTotal();
             Doc->Side().SideToEntry();
         }},
        {"recall side total with link", true,
         [this](const QString &) {
             SideTotal();
             Doc->Side().SideToEntryLink();
         }},
        {"Paste > Line", false,
         [this](const QString &) {
             Doc->PageSet().ShowTapePage(Aux);
             Aux->Focus().MoveToLineNumber(1);
             ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("LineCopy")));
             Doc->PageSet().ShowTapePage(Main);
             ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("LinePaste"))) << Message();
         }},
        {"Paste > Text", false,
         [this](const QString &) {
             Clip.SetText(AuxNumber());
             Main->Grid().ShowEditor();
             Doc->Commands().SelPaste();
         }},
        {"Ctrl+V", false,
         [this](const QString &) {
             Clip.SetText(AuxNumber());
             Keys.Type(*Main, QStringLiteral("\x16"));
         }},
        {"a quick copy", false,
         [this](const QString &key) {
             Keys.Type(*Main, QStringLiteral("ca1") + key);
             RunPosted();
         },
         true},
        {"a quick link", true,
         [this](const QString &key) {
             Keys.Type(*Main, QStringLiteral("la1") + key);
             RunPosted();
         },
         true},
    };
    // The completing key typed on the last line, or the line left.
    const struct {
        const char *Name;
        const char *Key;
        bool Inserted;
    } completions[] = {{"+ on the last line", "+", false},
                       {"Enter on the last line", "\r", false},
                       {"on an inserted line", "+", true}};

    for (const char *locale : {"en_US", "de_DE"}) {
        const TScopedQtLocale scoped(locale);
        const TLocaleSnapshot &numbers = LocaleInfo::Locale();
        for (const int decimals : {0, 2}) {
            // The value as the tape shows it.
            QString value = QStringLiteral("+1") + numbers.ThousandSeparator + QStringLiteral("000");
            if (decimals > 0)
                value += numbers.DecimalSeparator + QString(decimals, u'0');
            for (const auto &completion : completions) {
                for (const TRoad &road : roads) {
                    SCOPED_TRACE(::testing::Message() << locale << ", " << decimals << " places, " << road.Name
                                                      << ", " << completion.Name);
                    NewAddingMachine(decimals);
                    ASSERT_FALSE(HasFatalFailure());
                    if (completion.Inserted) {
                        Main->Focus().MoveToLineNumber(1);
                        ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("InsertLine"))) << Message();
                    }
                    const int row = Main->FocusRow();
                    const QString key = QString::fromLatin1(completion.Key);
                    road.Put(key);
                    ASSERT_FALSE(HasFatalFailure());
                    EXPECT_EQ(Message(), "");
                    if (!road.TypesTheKey) {
                        if (completion.Inserted)
                            Main->Grid().HandleKey(VK_DOWN, 0, QString());
                        else
                            Keys.Type(*Main, key);
                    }
                    EXPECT_EQ(Message(), "");
                    EXPECT_EQ(Main->Rows().GetEntryText(row).toStdString(), value.toStdString())
                        << ::testing::PrintToString(Lines(*Main));
                    EXPECT_EQ(Main->Structure().IsLinkDestination(row), road.Linked);
                    ExpectRecalculationKeepsTapes(*Doc, "after the road");
                }
            }
        }
        // The fixture's last check runs under the standard separators.
        Doc = NewDocument();
    }
}

// --- Values put on the line after a line group --------------------------------------------

namespace {

// A group typed on the main tape's last line below the total of "4+8".
struct TGroupAfterTotal {
    const char *Name;
    QStringList Functions;
    bool Statistics;
};

const TGroupAfterTotal GroupsAfterTotal[] = {
    {"no group", {}, false},
    {"one statistic", {QStringLiteral("StdDeviation")}, true},
    {"several statistics", {QStringLiteral("Mean"), QStringLiteral("StdDeviation")}, true},
    {"quotient and remainder", {QStringLiteral("DivMod 5")}, false},
    {"feet and inches", {QStringLiteral("FeetAsFeetInches")}, false},
};

class PlacedValuesAfterLineGroups : public TEveryTapeTest {
protected:
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};

    // A new document: "4+8=" and the group on its main tape, in the data
    // entry mode given; 7 on the auxiliary tape, and 7 stored into memory.
    void NewDocumentWithGroup(const TGroupAfterTotal &group, TDataEntryOption mode)
    {
        OpenEveryTape();
        Doc->PageSet().EnableAnnots(true);
        Main->SetDataEntryOption(mode);
        Keys.Type(*Main, QStringLiteral("4+8="));
        for (const QString &function : group.Functions)
            Keys.Type(*Main, function, true);
        Keys.Type(*Aux, QStringLiteral("7"), true);
        Aux->Links().SetAnnotationText(Seven, Aux->Rows().FirstDataRow());
        ASSERT_TRUE(Memory->MemoryPlus(QStringLiteral("7"), 2, u'D', QStringLiteral("DE"), QString(), Seven));
        // The memory total's note as well as the entry's.
        for (int row = Memory->Rows().FirstDataRow(); row <= Memory->Rows().LastRow(); ++row)
            if (Memory->Rows().GetLineCodeChar(row) == u'T')
                Memory->Links().SetAnnotationText(Seven, row);
        Memory->Focus().MoveToLastLine();
        Doc->PageSet().ShowTapePage(Main);
        ASSERT_EQ(Message(), "") << ::testing::PrintToString(Lines(*Main));
        ClearMessage();
    }
    // The side tape's series 7 with its total annotated.
    void SideTotal()
    {
        Doc->PageSet().ShowTapePage(Side);
        Keys.Type(*Side, QStringLiteral("7"), true);
        Side->Links().SetAnnotationText(Seven, Side->Rows().LastRow() - 1);
    }
    // The main tape's notes but the one of the row given and those of the
    // statistics' results.
    std::vector<std::string> OtherAnnotations(int row) const
    {
        std::vector<std::string> notes;
        for (int r = Main->Rows().FirstDataRow(); r <= Main->Rows().LastRow(); ++r)
            if (r != row && !Main->Structure().IsLineGroupRow(r) && !Main->Rows().GetAnnotationText(r).isEmpty())
                notes.push_back(Main->Rows().GetAnnotationText(r).toStdString());
        return notes;
    }
    // Keys typed slowly on the main tape: the keys each one has the tape
    // type again arrive before the next, Ctrl+O being Edit > Zero Total.
    void TypeOnMain(const QString &text)
    {
        for (const QChar c : text) {
            Keys.Type(*Main, QString(c));
            RunQueuedKeys(*Main);
        }
    }
    // The main tape's lines that hold a line group's rows.
    std::vector<std::string> GroupLines() const
    {
        std::vector<std::string> lines;
        for (int row = Main->Rows().FirstDataRow(); row <= Main->Rows().LastRow(); ++row)
            if (Main->Structure().IsLineGroupRow(row))
                lines.push_back(TGridKeys::Lines(*Main).at(row - Main->Rows().FirstDataRow()));
        return lines;
    }

    // A side calculation of 7, its line annotated, ended with or without link.
    void SideCalculationOfSeven(bool link)
    {
        Doc->Side().BeginSide();
        ASSERT_TRUE(Doc->IsSideCalculationActive()) << Message();
        Keys.Type(*Side, QStringLiteral("7"), true);
        Side->Links().SetAnnotationText(Seven, Side->Rows().LastRow() - 1);
        if (link)
            Doc->Side().EndSideLink();
        else
            Doc->Side().EndSide();
        ASSERT_FALSE(Doc->IsSideCalculationActive()) << Message();
    }

    // 7 as the auxiliary tape shows it, without its operator.
    QString AuxNumber() const { return Aux->Rows().GetEntryText(Aux->Rows().FirstDataRow()).mid(1); }

    const QString Seven = QStringLiteral("seven");
};

} // namespace

// "4+8=", with or without a line group typed below its total, then 7 put
// on the last line by each road the program places a value or pastes a
// text by, and "=": the tape reads as it does when "7=" is typed there.
// Below a statistics group, and in AutoStart mode below any total, the
// value starts a new series after a zero total, so a statistics group
// still follows its series' final total and keeps its result; in
// ManualStart mode below a total or a group of one function it goes on
// with the series, as a typed number does. The file saved and opened
// again holds the same lines.
TEST_F(PlacedValuesAfterLineGroups, AValueGoesWhereATypedValueGoes)
{
    const TRoad roads[] = {
        {"RMT", false, [this](const QString &) { Doc->Side().MemTotalToEntry(); }},
        {"RME", false,
         [this](const QString &) {
             ASSERT_EQ(Doc->Side().SetupForMemEntryToEntry(), 1);
             Doc->Side().TeardownForMemEntryToEntry();
             Doc->Side().MemEntryToEntry();
         }},
        {"recall mem total with link", true, [this](const QString &) { Doc->Side().MemTotalToEntryLink(); }},
        {"Paste > Line", false,
         [this](const QString &) {
             Doc->PageSet().ShowTapePage(Aux);
             Aux->Focus().MoveToLineNumber(1);
             ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("LineCopy")));
             Doc->PageSet().ShowTapePage(Main);
             ASSERT_TRUE(Doc->Commands().RunTapeCommand(QStringLiteral("LinePaste"))) << Message();
         }},
        {"Paste Line As Link Destination", true,
         [this](const QString &) {
             Doc->PageSet().ShowTapePage(Aux);
             Aux->Focus().MoveToLineNumber(1);
             ASSERT_TRUE(Doc->Commands().CopyAsLinkSource()) << Message();
             Doc->PageSet().ShowTapePage(Main);
             ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
         }},
        {"Recall Side Total", false,
         [this](const QString &) {
             SideTotal();
             Doc->PageSet().ShowTapePage(Main);
             Doc->Side().SideToEntry();
         }},
        {"Recall Side Total With Link", true,
         [this](const QString &) {
             SideTotal();
             Doc->PageSet().ShowTapePage(Main);
             Doc->Side().SideToEntryLink();
         }},
        {"End Side Calc", false, [this](const QString &) { SideCalculationOfSeven(false); }},
        {"End Side Calc With Link", true, [this](const QString &) { SideCalculationOfSeven(true); }},
        // The text "7" as the locale writes it, pasted into the open entry.
        {"Edit > Paste > Text", false,
         [this](const QString &) {
             Clip.SetText(AuxNumber());
             Main->Grid().ShowEditor();
             Doc->Commands().SelPaste();
         },
         false, false},
        {"Ctrl+V", false,
         [this](const QString &) {
             Clip.SetText(AuxNumber());
             Keys.Type(*Main, QStringLiteral("\x16"));
         },
         false, false},
    };
    // A number typed after a total starts a new series in AutoStart mode
    // whatever line group lies between; below a statistics group it starts
    // one in every mode. A value put there does the same.
    const struct {
        const char *Name;
        TDataEntryOption Option;
    } modes[] = {{"ManualStart", TDataEntryOption::ManualStart}, {"AutoStart", TDataEntryOption::AutoStart}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("placed.tlv"));

    for (const char *locale : {"en_US", "fr_FR"}) {
        const TScopedQtLocale scoped(locale);
        for (const auto &mode : modes) {
            for (const TGroupAfterTotal &group : GroupsAfterTotal) {
                SCOPED_TRACE(::testing::Message() << locale << ", " << mode.Name << ", " << group.Name);
                NewDocumentWithGroup(group, mode.Option);
                ASSERT_FALSE(HasFatalFailure());
                const std::vector<std::string> groupLines = GroupLines();
                TypeOnMain(QStringLiteral("7="));
                ASSERT_EQ(Message(), "");
                const std::vector<std::string> typed = Lines(*Main);
                // The line of the value: above its rule, total and open lines.
                const int valueRow = Main->Rows().LastRow() - 3;
                const bool starts = group.Statistics || mode.Option == TDataEntryOption::AutoStart;
                EXPECT_EQ(Main->Rows().GetLineCodeChar(valueRow - 1) == u'Z', starts)
                    << "a new series after a zero total: " << ::testing::PrintToString(typed);
                if (group.Statistics) {
                    // The series' final total, the group and a zero total;
                    // the new series holds 7.
                    const auto startsWith = [](const char *code) {
                        return [code](const std::string &line) { return line.rfind(code, 0) == 0; };
                    };
                    const auto start = std::find_if(typed.begin(), typed.end(), startsWith("<|"));
                    const auto end = std::find_if(start, typed.end(), startsWith(">|"));
                    ASSERT_TRUE(start != typed.begin() && end != typed.end()) << ::testing::PrintToString(typed);
                    EXPECT_TRUE(startsWith("T|12")(*std::prev(start))) << ::testing::PrintToString(typed);
                    EXPECT_TRUE(startsWith("Z|0")(*std::next(end))) << ::testing::PrintToString(typed);
                }

                for (const TRoad &road : roads) {
                    SCOPED_TRACE(road.Name);
                    NewDocumentWithGroup(group, mode.Option);
                    ASSERT_FALSE(HasFatalFailure());
                    road.Put(QString());
                    ASSERT_FALSE(HasFatalFailure());
                    EXPECT_EQ(Message(), "");
                    Keys.Type(*Main, QStringLiteral("="));
                    EXPECT_EQ(Message(), "");
                    EXPECT_EQ(Lines(*Main), typed);
                    EXPECT_EQ(GroupLines(), groupLines) << "the group's result covers its own series";
                    EXPECT_EQ(Main->Structure().IsLinkDestination(valueRow), road.Linked);
                    EXPECT_EQ(Main->Rows().GetAnnotationText(valueRow), road.Noted ? Seven : QString())
                        << "the value's note goes with it";
                    EXPECT_EQ(OtherAnnotations(valueRow), std::vector<std::string>{});
                    ExpectRecalculationKeepsTapes(*Doc, "after the road");

                    ASSERT_TRUE(Doc->FileIO().SaveAs(path).Done);
                    const auto opened = NewDocument(2, QStringLiteral("Untitled(2)"));
                    ASSERT_TRUE(opened->FileIO().LoadFromFile(path).Done);
                    EXPECT_EQ(Lines(opened->MainTape()), typed) << "saved and opened again";
                    EXPECT_EQ(opened->MainTape().Structure().IsLinkDestination(valueRow), road.Linked);
                    ExpectRecalculationKeepsTapes(*opened, "opened again");
                }
            }
        }
        // The fixture's last check runs under the standard separators.
        Doc = NewDocument();
    }
}
