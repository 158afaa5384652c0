// The dependence graph of link ends and its circle search, on merged lists
// written by hand.
#include "LinkGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One link end: tape letter, row, series key, kind, link id number, line
// code; then range start, pasted row, top-level flag, series type.
struct TEnd {
    char Tape;
    int Row;
    int SeriesKey;
    char Kind;
    int Id;
    const char *Code = " ";
    int RangeStart = 0;
    int PastedRow = -1;
    bool TopLevel = true;
    const char *SeriesType = "";
};

QString LinkId(int number)
{
    return QStringLiteral("%1").arg(number, 16, 10, QLatin1Char('0'));
}

void AddEnds(TMergedLinkInfoList &list, const std::vector<TEnd> &ends)
{
    for (const TEnd &end : ends) {
        TMergedLinkInfoListItem item;
        item.TapeLetter = QLatin1Char(end.Tape);
        item.TopLevel = end.TopLevel ? 1 : 0;
        item.Row = end.Row;
        item.PastedRow = end.PastedRow;
        item.SeriesKey = end.SeriesKey;
        item.RangeStart = end.RangeStart;
        item.SeriesType = QString::fromLatin1(end.SeriesType);
        item.State = QLatin1Char('A');
        item.Kind = QLatin1Char(end.Kind);
        item.Sign = QLatin1Char('+');
        item.LinkId = LinkId(end.Id);
        item.LineCode = QString::fromLatin1(end.Code);
        list.Add(std::move(item));
    }
}

std::string CircleOf(const std::vector<TEnd> &ends)
{
    TMergedLinkInfoList list;
    AddEnds(list, ends);
    return LinkGraph::FindCircularPath(list).toStdString();
}

// A chain of series on one tape: series k holds two destinations of the
// total of series k - 1 and a total that is a link source; the first
// series' total feeds the second. Any two destinations give 2^k paths from
// the first total to the last.
std::vector<TEnd> ChainOfSeries(int count)
{
    std::vector<TEnd> ends;
    int row = 1;
    ends.push_back({'t', 3, 1, 'S', 1, "T"});
    row = 5;
    for (int k = 2; k <= count; ++k) {
        const int first = row;
        ends.push_back({'t', row, first, 'D', k - 1});
        ends.push_back({'t', row + 1, first, 'D', k - 1});
        ends.push_back({'t', row + 2, first, 'S', k, "T"});
        row += 4;
    }
    return ends;
}

TEST(LinkGraph, CircleAndItsPath)
{
    struct TCase {
        const char *name;
        std::vector<TEnd> ends;
        std::string path;
    };
    const std::vector<TCase> cases = {
        {"no link ends", {}, ""},
        // Lines 1 and 2 entries, 3 their total copied as source, pasted at 1.
        {"total pasted into its own series", {{'t', 1, 1, 'D', 7}, {'t', 3, 1, 'S', 7, "T"}}, "T1 to T3 to T1"},
        {"total feeding the next series",
         {{'t', 3, 1, 'S', 7, "T"}, {'t', 5, 5, 'D', 7}, {'t', 7, 5, 'S', 8, "T"}},
         ""},
        {"destination below the total of its series",
         {{'t', 3, 1, 'S', 7, "T"}, {'t', 4, 1, 'D', 7}},
         ""},
        {"destination into a line that is no total", {{'t', 1, 1, 'D', 7}, {'t', 3, 1, 'S', 7, " "}}, ""},
        {"subtotal as source", {{'t', 1, 1, 'D', 7}, {'t', 2, 1, 'S', 7, "S"}}, "T1 to T2 to T1"},
        {"source missing", {{'t', 1, 1, 'D', 7}, {'t', 3, 1, 'S', 8, "T"}}, ""},
        {"across the memory tape",
         {{'t', 3, 1, 'S', 7, "T"}, {'m', 2, 1, 'D', 7}, {'m', 3, 1, 'S', 8, "T"}, {'t', 1, 1, 'D', 8}},
         "M2 to M3 to T1 to T3 to M2"},
        {"across an auxiliary tape, negated",
         {{'a', 4, 4, 'S', 7, "T(2)"}, {'t', 2, 1, 'D', 7}, {'t', 6, 1, 'S', 9, "T"}, {'a', 5, 4, 'D', 9}},
         ""},
        {"across an auxiliary tape into its own series",
         {{'a', 6, 4, 'S', 7, "T"}, {'t', 2, 1, 'D', 7}, {'t', 6, 1, 'S', 9, "T"}, {'a', 5, 4, 'D', 9}},
         "A5 to A6 to T2 to T6 to A5"},
        {"group total covering its destination",
         {{'t', 2, 1, 'D', 7}, {'t', 6, 6, 'S', 7, "g", 1, -1, true, "gro"}},
         "T2 to T6 to T2"},
        {"group total whose range begins below the destination",
         {{'t', 2, 1, 'D', 7}, {'t', 6, 6, 'S', 7, "g", 3, -1, true, "gro"}},
         ""},
        {"grand total covering a destination inside an embedded series",
         {{'t', 2, 1, 'D', 7, " ", 0, -1, false}, {'t', 6, 6, 'S', 7, "G", 1, -1, true, "gra"}},
         ""},
        {"pasted destination inside a grand total range",
         {{'t', 4, 4, 'D', 7, " ", 0, 4}, {'t', 9, 9, 'S', 7, "G", 1, -1, true, "gra"}},
         "T4 to T9 to T4"},
        {"pasted destination below the grand total",
         {{'t', 12, 12, 'D', 7, " ", 0, 12}, {'t', 9, 9, 'S', 7, "G", 1, -1, true, "gra"}},
         ""},
        {"pasted destination under a group total of another kind",
         {{'t', 4, 4, 'D', 7, " ", 0, 4}, {'t', 9, 9, 'S', 7, "g", 1, -1, true, "grac"}},
         ""},
        {"chain of 30 series", ChainOfSeries(30), ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(CircleOf(c.ends), c.path) << c.name;
}

// A chain whose last total feeds the first series: every path of the
// chain is a way round; the search ends with one circle through all.
TEST(LinkGraph, ChainClosedIntoACircle)
{
    std::vector<TEnd> ends = ChainOfSeries(30);
    ends.push_back({'t', 1, 1, 'D', 30});
    const std::string path = CircleOf(ends);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(0, 6), "T1 to ");
    EXPECT_EQ(path.substr(path.size() - 6), " to T1");
}

// A line reached twice on different roads is no circle.
TEST(LinkGraph, TwoRoadsToOneLine)
{
    EXPECT_EQ(CircleOf({{'t', 3, 1, 'S', 7, "T"},
                        {'m', 1, 1, 'D', 7},
                        {'m', 2, 1, 'D', 7},
                        {'m', 4, 1, 'S', 8, "T"},
                        {'s', 1, 1, 'D', 8},
                        {'s', 2, 1, 'S', 9, "T"},
                        {'a', 1, 1, 'D', 9}}),
              "");
}

TEST(LinkGraph, PathText)
{
    using LinkGraph::TLinkNode;
    EXPECT_EQ(LinkGraph::PathText({}).toStdString(), "");
    EXPECT_EQ(LinkGraph::PathText({{QLatin1Char('t'), 1}, {QLatin1Char('b'), 12}, {QLatin1Char('t'), 1}}).toStdString(),
              "T1 to B12 to T1");
}

} // namespace
