// Line groups through the tape's clipboard records: a series or a tape that
// holds a statistics group (its result rows carry the functions'
// abbreviations as line codes), a DivMod group ("div", "mod"), a unit split
// or a fraction copied with Copy > Series or Copy > Tape pastes back whole
// with Paste > Series or Paste > Tape, from the same document or another.
#include "LineGroupTapeFixture.h"

#include <string>
#include <vector>

namespace {

using Lines_t = std::vector<std::string>;
using LineGroupClipboardTape = TLineGroupFunctionTapeTest;

const QString Session = QStringLiteral("1111222233334444");
const QString OtherSession = QStringLiteral("9999888877776666");

Lines_t Join(Lines_t lines, const Lines_t &more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

struct TGroupCase {
    const char *Name;
    std::vector<QString> Entries;
};

const TGroupCase GroupCases[] = {
    {"one statistic", {"1 1/4+2.5+3", "Mean"}},
    {"statistics, one with an argument",
     {"2+4+4+6+9", "avg", "sdev", "Median", "InterQuartileRange", "Quartile1", "ZscoreFor 9"}},
    {"a statistic with an argument alone", {"2+4+4+6+9", "TrimMean 40%"}},
    {"a unit split", {"5.5", "FeetAsFeetInches"}},
    {"a split into three units", {"1.7", "DaysAsDaysHoursMinutes"}},
    {"DivMod", {"17", "DivMod 5"}},
    {"as a fraction", {"2.375", "AsFraction 8"}},
    {"as a ratio", {"0.75", "AsRatio"}},
};

} // namespace

TEST_F(LineGroupClipboardTape, ASeriesOrATapeWithALineGroupPastesBackWhole)
{
    struct TPasteCase {
        const char *Name;
        bool Tape;
        const QString *PasteSession;
    };
    const TPasteCase pastes[] = {
        {"Copy > Series, Paste > Series", false, &Session},
        {"Copy > Series, Paste > Series in another document", false, &OtherSession},
        {"Copy > Tape, Paste > Tape", true, &Session},
        {"Copy > Tape, Paste > Tape in another document", true, &OtherSession},
    };
    for (const TGroupCase &g : GroupCases) {
        for (const TPasteCase &p : pastes) {
            SCOPED_TRACE(std::string(g.Name) + ", " + p.Name);
            NewGroupTape();
            Enter(g.Entries);
            ASSERT_EQ(LastMessage(), "");
            TCalculator &tape = **Tape;
            MoveTo(2);
            ASSERT_TRUE(p.Tape ? tape.CopyTape(Session) : tape.CopySeries(QStringLiteral("copy"), Session))
                << LastMessage();
            const Lines_t copied = Lines();
            MoveTo(tape.Rows().LastRow());
            EXPECT_TRUE(p.Tape ? tape.PasteTape(*p.PasteSession) : tape.PasteSeries(*p.PasteSession));
            Driver->RunPending();
            EXPECT_EQ(LastMessage(), "");
            // The copy closed by a zero total, before the open series.
            Lines_t closed(copied.begin(), copied.end() - 1);
            closed.push_back("Z|0.00");
            EXPECT_EQ(Lines(), Join(closed, copied));
            EXPECT_EQ(Messages(), std::vector<std::string>());
            ExpectRecalculationAgrees();
        }
    }
}

// Into an empty embedded series a series with a statistics group is refused
// with the message for it, and the tape stays as it was.
TEST_F(LineGroupClipboardTape, AStatisticsGroupIsRefusedIntoAnEmptyEmbeddedSeries)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("avg"), QStringLiteral("sdev")});
    TCalculator &tape = **Tape;
    MoveTo(2);
    ASSERT_TRUE(tape.CopySeries(QStringLiteral("copy"), Session)) << LastMessage();
    const QString embedded = QStringLiteral("STYP=e");
    const QString rule = QStringLiteral("==========");
    Tape->Build({{" ", "+5.00"}, {"(", "+", embedded}, {" ", "", embedded}, {")", "", QStringLiteral("STYP=e,SDP=2")},
                 {" ", "+"}, {"=", rule}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}});
    tape.SelectCurrentSeries(3);
    MoveTo(3);
    const Lines_t before = Lines();
    EXPECT_FALSE(tape.PasteSeries(Session));
    EXPECT_EQ(LastMessage(),
              "Cannot paste a calculation series containing a statistical function group into an embedded series.");
    EXPECT_EQ(Lines(), before);
}
