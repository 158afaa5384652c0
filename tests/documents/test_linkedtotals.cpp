// Links whose source is a group total, a grand total or a series total in
// their range: after a line of a series in the range is edited, deleted or
// inserted, or the blocks' display modes change, every destination on
// every tape shows its source's value, no circle is reported where there
// is none, and a save and an open give the same tapes back.
#include "FocusLineFixture.h"
#include "ShownValues.h"

#include "qvFilObj_file.h"
#include "qvFilObj_pages.h"
#include "qvLnkMgr.h"
#include "tMultMsg.h"

#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace {

enum class TSource { GroupTotal, GrandTotal, SeriesTotal };
enum class TDestination { OtherTape, Memory, SameTape };

struct TModes {
    const char *Group; // "SL" or "ST"
    const char *Grand; // "SL", "ST" or "GT"
};

class LinkedTotalsTest : public TFocusLineTest {
public:
    using TEveryTapeTest::Lines;

    // Main tape: A 10 + 20 = 30 and B 1 + 2 = 3, each closed by a zero
    // total, a group total over both and a grand total over the group,
    // shown in the modes.
    void TypeBlock(const TModes &modes)
    {
        Keys.Type(*Main, QStringLiteral("10+20"), true);
        Command(*Main, "ZeroTotal");
        Keys.Type(*Main, QStringLiteral("1+2"), true);
        Command(*Main, "ZeroTotal");
        Focus(*Main, Main->Rows().LineCount());
        Command(*Main, "InsertGroupTotal");
        Focus(*Main, Main->Rows().LineCount());
        Command(*Main, "InsertGrandTotal");
        ASSERT_EQ(Lines(*Main)[14], "G|33.00") << Message();
        SetModes(modes);
    }
    void SetModes(const TModes &modes)
    {
        Focus(*Main, LineOf(*Main, u'g'));
        Command(*Main, modes.Group == std::string("ST") ? "GroupTotalItemizedBySeries" : "GroupTotalAsSingleLine");
        Focus(*Main, LineOf(*Main, u'G'));
        const std::string grand = modes.Grand;
        Command(*Main, grand == "ST"   ? "GrandTotalItemizedBySeries"
                       : grand == "GT" ? "GrandTotalItemizedByGroup"
                                       : "GrandTotalAsSingleLine");
    }

    // The first line with the code, or with the code at top level before
    // the first block for a series total.
    static int LineOf(const TCalculator &tape, QChar code, int nth = 1)
    {
        const TTapeRows &rows = tape.Rows();
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
            const QChar c = rows.GetLineCodeChar(row);
            if (code == u'T' && (c == u'[' || c == u'{'))
                break;
            if (c == code && --nth == 0)
                return rows.LineNumberOfRow(row);
        }
        ADD_FAILURE() << "no line " << QString(code).toStdString();
        return 1;
    }
    // Series B's total, and its first and second entries.
    int SeriesBTotal() { return LineOf(*Main, u'T', 2); }
    int SeriesBEntry(int n) { return SeriesBTotal() - 4 + n; }

    int SourceLine(TSource source)
    {
        switch (source) {
        case TSource::GroupTotal:
            return LineOf(*Main, u'g');
        case TSource::GrandTotal:
            return LineOf(*Main, u'G');
        case TSource::SeriesTotal:
            break;
        }
        return SeriesBTotal();
    }

    // Edit > Copy Line As Link Source on the source, Edit > Paste Line As
    // Link Destination on the last line of the tape and Enter; on the
    // memory tape M + E With Link.
    void Link(TCalculator &source, int sourceLine, TDestination destination)
    {
        Focus(source, sourceLine);
        if (destination == TDestination::Memory) {
            Doc->Side().MemPlusEntryLink();
            ASSERT_EQ(Message(), "");
            return;
        }
        ASSERT_TRUE(Doc->Commands().CopyAsLinkSource()) << Message();
        TCalculator &tape = destination == TDestination::OtherTape ? *Aux : *Main;
        Focus(tape, tape.Rows().LineCount());
        ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
        Keys.Type(tape, QString(), true);
        ASSERT_EQ(Message(), "");
    }

    // Every active destination on every tape shows its source's value.
    void ExpectDestinationsFollow(const std::string &what)
    {
        struct TEnd {
            const TCalculator *Tape;
            int Row;
        };
        std::map<QString, TEnd> sources;
        std::vector<std::pair<QString, TEnd>> destinations;
        for (const TCalculator *tape : Doc->Tapes()) {
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row) {
                const QString command = tape->Rows().GetLinkId(row);
                if (!qvCalObj::IsLinkCommand(command) || qvCalObj::IsDummyLink(command))
                    continue;
                const QString id = qvCalObj::GetLinkCommandId(command);
                if (qvCalObj::GetLinkCommandKind(command) == u'S')
                    sources[id] = {tape, row};
                else if (qvCalObj::GetLinkCommandState(command) == u'A')
                    destinations.push_back({id, {tape, row}});
            }
        }
        for (const auto &[id, end] : destinations) {
            const std::string where = what + ": " + end.Tape->TapeName().toStdString() + " line "
                                      + std::to_string(end.Tape->Rows().LineNumberOfRow(end.Row));
            const auto source = sources.find(id);
            ASSERT_NE(source, sources.end()) << where << " has no source";
            EXPECT_EQ(Hundredths(end.Tape->Rows().GetEntryText(end.Row)),
                      Hundredths(source->second.Tape->Rows().GetEntryText(source->second.Row)))
                << where << " takes the value of " << source->second.Tape->TapeName().toStdString() << " line "
                << source->second.Tape->Rows().LineNumberOfRow(source->second.Row);
        }
    }

    // Every tape's lines by tape name.
    std::map<std::string, std::vector<std::string>> AllLines(const TQvFile &doc) const
    {
        std::map<std::string, std::vector<std::string>> lines;
        for (const TCalculator *tape : doc.Tapes())
            lines[tape->TapeName().toStdString()] = AnnotatedLines(*tape);
        return lines;
    }

    void ExpectSavedAndOpenedAsShown(const std::string &what)
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("linked.tlv"));
        const TDocumentFileResult written = Doc->FileIO().SaveToFile(file);
        ASSERT_TRUE(written.Done) << written.Message.toStdString();
        auto reopened = NewDocument(2, QStringLiteral("Untitled(2)"));
        const TDocumentFileResult read = reopened->FileIO().LoadFromFile(file);
        ASSERT_TRUE(read.Done) << read.Message.toStdString();
        EXPECT_EQ(AllLines(*reopened), AllLines(*Doc)) << what << ": reopened as shown";
    }

    // The messages gathered for the Notify window, one text.
    static std::string Gathered() { return tMultMsg::MultMsgList().Messages().join(u'|').toStdString(); }
};

struct TRoad {
    const char *Name;
    void (*Run)(LinkedTotalsTest &);
};

void PrintTo(const TRoad &road, std::ostream *os)
{
    *os << road.Name;
}

const TRoad Roads[] = {
    {"editing an entry of series B", [](LinkedTotalsTest &t) { t.TypeOver(*t.Main, t.SeriesBEntry(1), QStringLiteral("4")); }},
    {"deleting an entry of series B",
     [](LinkedTotalsTest &t) {
         t.Focus(*t.Main, t.SeriesBEntry(2));
         t.Command(*t.Main, "DeleteLine");
     }},
    {"inserting an entry into series B",
     [](LinkedTotalsTest &t) {
         t.Focus(*t.Main, t.SeriesBEntry(2));
         t.Command(*t.Main, "InsertLine");
         t.Keys.Type(*t.Main, QStringLiteral("5"), true);
     }},
    {"changing the display modes",
     [](LinkedTotalsTest &t) {
         const bool groupItemised = t.Lines(*t.Main)[t.LineOf(*t.Main, u'[')].rfind("T|", 0) == 0;
         const bool grandItemised = t.Lines(*t.Main)[t.LineOf(*t.Main, u'{')].find("|+") != std::string::npos;
         t.SetModes({groupItemised ? "SL" : "ST", grandItemised ? "SL" : "GT"});
     }},
};

class LinkedTotalsRoadTest : public LinkedTotalsTest, public ::testing::WithParamInterface<TRoad> {};

// Each source linked to a destination on the auxiliary tape, on the memory
// tape or below the blocks on the same tape; with another link reading a
// line the source totals (B's total for the group and grand totals, B's
// first entry for B's total) into the main tape too.
TEST_P(LinkedTotalsRoadTest, EveryDestinationFollowsItsSource)
{
    const TRoad &road = GetParam();
    const TModes modes[] = {{"SL", "SL"}, {"SL", "ST"}, {"SL", "GT"}, {"ST", "SL"}, {"ST", "ST"}, {"ST", "GT"}};
    const struct {
        const char *Name;
        TSource Source;
    } sources[] = {{"the group total", TSource::GroupTotal},
                   {"the grand total", TSource::GrandTotal},
                   {"series B's total", TSource::SeriesTotal}};
    const struct {
        const char *Name;
        TDestination Destination;
    } destinations[] = {{"on the auxiliary tape", TDestination::OtherTape},
                        {"on the memory tape", TDestination::Memory},
                        {"on the same tape", TDestination::SameTape}};
    for (const TModes &m : modes)
        for (const auto &source : sources)
            for (const bool another : {false, true})
                for (const auto &destination : destinations) {
                    const std::string what = std::string(road.Name) + ", group " + m.Group + ", grand " + m.Grand
                                             + ", " + source.Name + " linked " + destination.Name
                                             + (another ? ", another link reading a line it totals" : "");
                    SCOPED_TRACE(what);
                    OpenEveryTape();
                    Doc->PageSet().ShowLinks(true);
                    ClearMessage();
                    tMultMsg::MultMsgList().Clear();
                    TypeBlock(m);
                    if (another)
                        Link(*Main, source.Source == TSource::SeriesTotal ? SeriesBEntry(1) : SeriesBTotal(),
                             TDestination::SameTape);
                    Link(*Main, SourceLine(source.Source), destination.Destination);
                    if (HasFatalFailure())
                        return;
                    ExpectDestinationsFollow(what + ", as linked");

                    road.Run(*this);
                    EXPECT_EQ(Keys.Beeps, 0) << Message();
                    EXPECT_EQ(Gathered(), "") << "no circle";
                    ExpectDestinationsFollow(what);
                    ExpectRecalculationKeepsTapes(*Doc, what);
                    ExpectSavedAndOpenedAsShown(what);
                    if (HasFatalFailure())
                        return;
                    tMultMsg::MultMsgList().Clear();
                }
}

INSTANTIATE_TEST_SUITE_P(Roads, LinkedTotalsRoadTest, ::testing::ValuesIn(Roads));

// A chain of grand totals over three tapes: aux A's grand total feeds a
// line under aux B's grand total, which feeds the main tape. An edit and a
// deletion on aux A reach the main tape, with no circle reported.
TEST_F(LinkedTotalsTest, AChainOfGrandTotalsOverThreeTapesFollowsAnEditAndADeletion)
{
    ClearMessage();
    tMultMsg::MultMsgList().Clear();
    TCalculator *auxB = Doc->PageSet().FindTapeByName(Doc->PageSet().AddAuxTapePage(QString()));
    ASSERT_NE(auxB, nullptr);
    const auto closeUnderGrandTotal = [&](TCalculator &tape, const QString &typed) {
        Focus(tape, tape.Rows().LineCount());
        Keys.Type(tape, typed, true);
        Command(tape, "ZeroTotal");
        Focus(tape, tape.Rows().LineCount());
        Command(tape, "InsertGrandTotal");
    };
    const auto link = [&](TCalculator &source, TCalculator &destination) {
        Focus(source, LineOf(source, u'G'));
        ASSERT_TRUE(Doc->Commands().CopyAsLinkSource()) << Message();
        Focus(destination, destination.Rows().LineCount());
        ASSERT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
        Keys.Type(destination, QString(), true);
        ASSERT_EQ(Message(), "");
    };
    closeUnderGrandTotal(*Aux, QStringLiteral("10+20+3"));
    link(*Aux, *auxB);
    closeUnderGrandTotal(*auxB, QStringLiteral("+7"));
    link(*auxB, *Main);
    ASSERT_EQ(Lines(*Main)[0], " |+40.00");

    TypeOver(*Aux, 1, QStringLiteral("11"));
    EXPECT_EQ(Lines(*Main)[0], " |+41.00");
    Focus(*Aux, 3);
    Command(*Aux, "DeleteLine");
    EXPECT_EQ(Lines(*Main)[0], " |+38.00");
    EXPECT_EQ(Gathered(), "") << "no circle";
    EXPECT_EQ(Keys.Beeps, 0) << Message();
    ExpectDestinationsFollow("after the deletion");
    ExpectSavedAndOpenedAsShown("after the deletion");
}

// Series 1 + 2 under a single-line grand total whose value feeds the
// series' first line: a circle that got onto the tape. An edit in the
// series ends with the circle reported, and the tape does not hang.
TEST_F(LinkedTotalsTest, ACircleThroughAGrandTotalIsStillReported)
{
    ClearMessage();
    tMultMsg::MultMsgList().Clear();
    Keys.Type(*Main, QStringLiteral("1+2"), true);
    Command(*Main, "ZeroTotal");
    Focus(*Main, Main->Rows().LineCount());
    Command(*Main, "InsertGrandTotal");
    ASSERT_EQ(Lines(*Main)[6], "G|3.00") << Message();
    const QString id = QStringLiteral("1111111111111111");
    Main->Rows().SetLinkId(Main->Rows().RowOfLineNumber(7), QStringLiteral("AS+") + id);
    Main->Rows().SetLinkId(Main->Rows().RowOfLineNumber(1), QStringLiteral("AD+") + id);

    TypeOver(*Main, 2, QStringLiteral("5"));
    EXPECT_EQ(Gathered(), "1 linked value of tape T could not be brought up to date: their links form a circle. "
                          "Unlink one of them.|");
    tMultMsg::MultMsgList().Clear();
    // The circle broken, the tape recalculates as usual.
    Main->Rows().SetLinkId(Main->Rows().RowOfLineNumber(1), QString());
    Main->Rows().SetLinkId(Main->Rows().RowOfLineNumber(7), QString());
    Main->Recalc().RecalculateAllSeries();
    tMultMsg::MultMsgList().Clear();
}

} // namespace
