// Values the program puts into an entry of an adding-machine tape in cents
// mode: the memory total and a memory entry recalled, with and without a
// link, the side calculation's total, a side total recalled, a line
// pasted, a quick copy and a quick link, a text pasted. The cents rule
// reads the digits the user types: each value keeps its value and its link
// whichever key completes it, under en_US and de_DE at 0 and 2 decimal
// places.
#include "DocumentFixture.h"
#include "QtLocaleScope.h"

#include "qvAuxMgr.h"
#include "qvEntFun.h"
#include "qvMemObj.h"
#include "tExtGrid_keys.h"

#include <functional>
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
        Doc = NewDocument();
        Doc->PageSet().EnableMemory(true);
        Doc->PageSet().EnableSideTape(true);
        Aux = Doc->PageSet().FindTapeByName(Doc->PageSet().AddAuxTapePage(QString()));
        ASSERT_NE(Aux, nullptr);
        Main = &Doc->MainTape();
        Side = Doc->SideTape();
        Memory = Doc->MemoryCalculator();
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

    TCalculatorMemory *Memory = nullptr;
    int Decimals = 2;
};

struct TRoad {
    const char *Name;
    bool Linked;
    // Puts the value into the main tape's focus entry; the quick commands
    // are typed and end with the completing key themselves.
    std::function<void(const QString &key)> Put;
    bool TypesTheKey = false;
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
