// The link manager's circular-link probes, asked over the document's
// mediator as the tapes ask them, on tapes written line by line.
#include "DocumentFixture.h"
#include "WrittenTape.h"

#include "qvLnkMgr.h"

namespace {

// The IDs are macros, not constants, so that the compiler can join them to a neighbouring literal:
// "LID=AD+" ID_A is one string. In the commands the D of AD+ marks a destination and the S of AS+
// or PS+ a source, and two ends belong together when their IDs match.
#define ID_A "1111111111111111"
#define ID_B "2222222222222222"

const QString Rule = QStringLiteral("==========");

class LinkCircleTest : public TDocumentTest {
protected:
    void SetUp() override
    {
        Doc = NewDocument();
        Main = &Doc->MainTape();
    }

    // "LinkMgr_PotentialCircLink": the answer and the path text.
    std::pair<bool, std::string> PotentialLink(TCalculator &tape, int row, const QString &command)
    {
        TMedLnkMgr_PotentialCircLink_In in;
        in.Tape = &tape;
        in.Row = row;
        in.Text = command;
        TMedBoolean out;
        Doc->DocumentMediator().Handle(QStringLiteral("LinkMgr_PotentialCircLink"), &in, &out);
        // The handler writes the path back into the request, not into the result, so the message
        // can be read only after the call.
        return {out.Value, in.Message.toStdString()};
    }

    // Asks about the main tape only; the row has to be that of a zero total. As above, the path
    // comes back in the request.
    std::pair<bool, std::string> ZeroTotalDeletion(int row)
    {
        TMedLnkMgr_ZTLDeletionCircLink_In in;
        in.Tape = Main;
        in.Row = row;
        TMedBoolean out;
        Doc->DocumentMediator().Handle(QStringLiteral("LinkMgr_ZTLDeletionCircLink"), &in, &out);
        return {out.Value, in.Message.toStdString()};
    }

    // The link ends of clipboard lines as the receiving tape lists them.
    void PastedLinks(const std::vector<TLine> &lines, TTapeLinkInfoList &list, int &lastGroupEnd, int &lastGrandEnd)
    {
        std::vector<qvCalObj::TRecordLine> records;
        for (const TLine &line : lines)
            records.push_back({line.Entry, QString::fromUtf8(line.Code), QString::fromUtf8(line.Params), {}, false});
        // The two range ends are passed by reference. Callers start them at -1 and hand whatever
        // this call leaves in them on to the paste probe.
        Main->InfoLists().BuildPastedLinkInfoList(records, lastGroupEnd, lastGrandEnd, list);
    }

    // Owns the tapes; Main only points into it and is valid as long as this document lives.
    std::unique_ptr<TQvFile> Doc;
    TCalculator *Main = nullptr;
};

// Lines 1 and 2 entries, line 4 their total: the total copied as link
// source and pasted into line 1 feeds itself.
TEST_F(LinkCircleTest, PotentialLink)
{
    struct TCase {
        const char *name;
        std::vector<TLine> lines;
        int row;
        // The link command the row would receive, given to the probe as text and not written to
        // the tape by the test.
        const char *command;
        bool circle;
        std::string path;
    };
    const std::vector<TCase> cases = {
        {"no link on the tape", {{" ", "+1"}, {" ", "+2"}, {"=", Rule}, {"T", "3"}, {" ", ""}}, 1, "AD+" ID_A, false,
         ""},
        {"the series' total into its first line",
         {{" ", "+1"}, {" ", "+2"}, {"=", Rule}, {"T", "3", "LID=PS+" ID_A}, {" ", ""}},
         1,
         "AD+" ID_A,
         true,
         "T1 to T4 to T1"},
        {"the series' total into the next series",
         {{" ", "+1"}, {"=", Rule}, {"T", "1", "LID=PS+" ID_A}, {"Z", "0"}, {" ", "+2"}, {"=", Rule}, {"T", "2"},
          {" ", ""}},
         5,
         "AD-" ID_A,
         false,
         ""},
        // Line 1 takes the next series' total already.
        {"each series' total into the other series",
         {{" ", "+1", "LID=AD+" ID_B}, {"=", Rule}, {"T", "1", "LID=PS+" ID_A}, {"Z", "0"}, {" ", "+2"}, {"=", Rule},
          {"T", "2", "LID=AS+" ID_B}, {" ", ""}},
         5,
         "AD+" ID_A,
         true,
         "T1 to T3 to T5 to T7 to T1"},
        {"a group total's range line",
         {{" ", "+1"}, {"=", Rule}, {"T", "1"}, {"Z", "0"}, {"[", "", "STYP=gro"},
          {"g", "1", "STYP=gro,LID=PS+" ID_A}, {"]", "", "STYP=gro,TSD=SL"}, {" ", ""}},
         1,
         "AD+" ID_A,
         true,
         "T1 to T6 to T1"},
    };
    for (const TCase &c : cases) {
        BuildTape(*Main, c.lines);
        EXPECT_EQ(PotentialLink(*Main, c.row, QString::fromLatin1(c.command)), std::pair(c.circle, c.path)) << c.name;
        EXPECT_EQ(Main->Rows().GetLinkId(c.row).contains(QLatin1StringView(c.command)), false)
            << c.name << ": the probe leaves the tape as it was";
    }
}

TEST_F(LinkCircleTest, PotentialLinkAcrossTapes)
{
    // The last probe dereferences the memory tape, so it is enabled first.
    Doc->PageSet().EnableMemory(true);
    TCalculator *aux = Doc->PageSet().FindTapeByName(Doc->PageSet().AddAuxTapePage(QString()));
    ASSERT_NE(aux, nullptr);
    BuildTape(*Main, {{" ", "+1", "LID=AD+" ID_B}, {"=", Rule}, {"T", "1", "LID=AS+" ID_A}, {" ", ""}});
    BuildTape(*aux, {{" ", "+1", "LID=AD+" ID_A}, {"=", Rule}, {"T", "1"}, {" ", ""}});
    EXPECT_EQ(PotentialLink(*aux, 3, QStringLiteral("AS+" ID_B)), std::pair(true, std::string("A1 to A3 to T1 to T3 to A1")));
    // The memory tape's lines are its own: its line 3 is no line of the
    // auxiliary tape.
    BuildTape(*Doc->MemoryTape(), {{" ", "+1"}, {"=", Rule}, {"T", "1"}, {" ", ""}});
    // Same row and command as the probe before, so an answer found by row number alone would
    // wrongly repeat the auxiliary tape's circle.
    EXPECT_EQ(PotentialLink(*Doc->MemoryTape(), 3, QStringLiteral("AS+" ID_B)), std::pair(false, std::string()));
}

// Deleting the zero total at line 4 joins the series below it, whose total
// feeds line 1, to the series above.
TEST_F(LinkCircleTest, ZeroTotalDeletion)
{
    struct TCase {
        const char *name;
        const char *lowerTotalLink;
        bool circle;
        std::string path;
    };
    const std::vector<TCase> cases = {
        {"the lower series' total feeds the upper series", "LID=AS+" ID_A, true, "T1 to T7 to T1"},
        {"no link end in the lower series", "", false, ""},
    };
    for (const TCase &c : cases) {
        BuildTape(*Main, {{" ", "+1", "LID=AD+" ID_A}, {"=", Rule}, {"T", "1"}, {"Z", "0"}, {" ", "+2"}, {"=", Rule},
                          {"T", "2", c.lowerTotalLink}, {" ", ""}});
        EXPECT_EQ(ZeroTotalDeletion(4), std::pair(c.circle, c.path)) << c.name;
    }
}

// A series pasted at line 1 whose line takes the source that the group
// total below becomes.
TEST_F(LinkCircleTest, PastedSeries)
{
    BuildTape(*Main, {{" ", "+1"}, {"=", Rule}, {"T", "1"}, {"Z", "0"}, {"[", "", "STYP=gro"},
                      {"g", "1", "STYP=gro,LID=AS+" ID_A}, {"]", "", "STYP=gro,TSD=SL"}, {" ", ""}});
    struct TCase {
        const char *name;
        const char *pastedLink;
        bool circle;
        std::string path;
    };
    const std::vector<TCase> cases = {
        {"a destination of the group total", "LID=AD+" ID_A, true, "T1 to T10 to T1"},
        {"a destination of another source", "LID=AD+" ID_B, false, ""},
    };
    for (const TCase &c : cases) {
        TTapeLinkInfoList list;
        int lastGroupEnd = -1;
        int lastGrandEnd = -1;
        PastedLinks({{" ", "+5", c.pastedLink}, {"=", Rule}, {"T", "5"}, {"Z", "0"}}, list, lastGroupEnd, lastGrandEnd);
        TMedLnkMgr_PasteMultipleSeriesCircLink_In in;
        in.DestinationTape = Main;
        in.LinkInfoList = &list;
        // Has to match the number of lines passed to PastedLinks, since the expected T10 is 6 + 4.
        in.PastedLineCount = 4;
        in.LastGroupTotalRangeEnd = lastGroupEnd;
        in.LastGrandTotalRangeEnd = lastGrandEnd;
        in.PasteRow = 1;
        // Unlike the two probes in the fixture, the paste probes return the path in the result
        // structure.
        TMedLnkMgr_PasteMultipleSeriesCircLink_Out out;
        Doc->DocumentMediator().Handle(QStringLiteral("LinkMgr_PasteMultSeriesCircLink"), &in, &out);
        EXPECT_EQ(std::pair(out.CircularLink, out.Message.toStdString()), std::pair(c.circle, c.path)) << c.name;
    }
    // The same lines placed at their receiving rows as one series.
    TTapeLinkInfoList list;
    int lastGroupEnd = -1;
    int lastGrandEnd = -1;
    PastedLinks({{" ", "+5", "LID=AD+" ID_A}}, list, lastGroupEnd, lastGrandEnd);
    // This request has no paste row or line count, so the test sets the receiving row in the list
    // entry itself. The group total therefore appears at its present line, T6, and not at T10.
    list.Items(0)->Row = 1;
    list.Items(0)->PastedRow = -1;
    TMedLnkMgr_PasteSeriesCircLink_In in;
    in.DestinationTape = Main;
    in.LinkInfoList = &list;
    TMedLnkMgr_PasteSeriesCircLink_Out out;
    Doc->DocumentMediator().Handle(QStringLiteral("LinkMgr_PasteSeriesCircLink"), &in, &out);
    EXPECT_EQ(std::pair(out.CircularLink, out.Message.toStdString()), std::pair(true, std::string("T1 to T6 to T1")));
}

} // namespace
