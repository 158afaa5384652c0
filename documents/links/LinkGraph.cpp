/*
 * Turns the link ends of a document's tapes into parent-to-child edges and looks for a way through
 * them that returns to its start. The ends of each tape are first gathered into one merged list,
 * from which the edges are read in two passes, each needing its own sort order: by link id for
 * source edges, by tape, series key and row for the total lines. The search then works on the
 * edges alone, with tape letter and row identifying a line.
 */
#include "LinkGraph.h"

#include "qvCalObj_linkcmd.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace LinkGraph {

namespace {

using TItem = TMergedLinkInfoListItem;

bool CodeBeginsWithAny(const QString &code, QStringView letters)
{
    return !code.isEmpty() && letters.contains(code.at(0));
}

bool IsRangeTotal(const TItem &item)
{
    return CodeBeginsWithAny(item.LineCode, u"gG");
}

TLinkNode NodeOf(const TItem &item)
{
    return {item.TapeLetter, item.Row};
}

// The pointers follow the order the list has at this moment, so they must be fetched again after
// each sort.
std::vector<const TItem *> ItemsOf(const TMergedLinkInfoList &list)
{
    std::vector<const TItem *> items;
    items.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Items(i));
    return items;
}

// Relies on the sort putting a source ahead of the destinations with its id. Comparing the ids
// keeps a destination without a source from being tied to the source of an earlier link: source 5,
// destination 5, destination 6 give one edge.
void AddSourceEdges(TMergedLinkInfoList &list, std::vector<TLinkEdge> &edges)
{
    list.SortByLinkId();
    const TItem *source = nullptr;
    for (const TItem *item : ItemsOf(list)) {
        if (item->Kind == u'S')
            source = item;
        else if (source && item->LinkId == source->LinkId)
            edges.push_back({NodeOf(*source), NodeOf(*item)});
    }
}

// The list sorted by tape, series key and row: each destination to the
// total lines after it in its series that are link sources.
void AddSeriesTotalEdges(const std::vector<const TItem *> &items, std::vector<TLinkEdge> &edges)
{
    const auto sameSeries = [](const TItem *a, const TItem *b) {
        return a->TapeLetter == b->TapeLetter && a->SeriesKey == b->SeriesKey;
    };
    // Each series is walked from its last item up, so at a destination this holds just the totals
    // below it. With destinations in rows 1 and 2 and source totals in rows 3 and 5, it holds 5
    // and 3 when row 2 is reached, and reading it backwards gives the edges to 3, then to 5.
    std::vector<const TItem *> totalsAfter; // nearest last
    for (size_t end = items.size(); end > 0;) {
        size_t begin = end - 1;
        while (begin > 0 && sameSeries(items[begin - 1], items[end - 1]))
            --begin;
        totalsAfter.clear();
        for (size_t i = end; i-- > begin;) {
            const TItem *item = items[i];
            if (item->Kind == u'D')
                for (auto total = totalsAfter.rbegin(); total != totalsAfter.rend(); ++total)
                    edges.push_back({NodeOf(*item), NodeOf(**total)});
            if (item->Kind == u'S' && CodeBeginsWithAny(item->LineCode, u"TSHBDgG"))
                totalsAfter.push_back(item);
        }
        end = begin;
    }
}

// The list sorted by tape, series key and row: top-level destinations to
// the group and grand total lines whose range holds them.
void AddRangeTotalEdges(const std::vector<const TItem *> &items, std::vector<TLinkEdge> &edges)
{
    if (std::none_of(items.begin(), items.end(), [](const TItem *item) { return IsRangeTotal(*item); }))
        return;
    // Filled in ascending order, which the binary search below depends on.
    std::vector<size_t> totals; // positions of the group and grand total lines
    for (size_t i = 0; i < items.size(); ++i)
        if (IsRangeTotal(*items[i]))
            totals.push_back(i);
    for (size_t i = 0; i < items.size(); ++i) {
        const TItem *dest = items[i];
        if (dest->Kind != u'D' || !dest->TopLevel)
            continue;
        // -1 means the item has no pasted row, so its place in the sorted list can be used to find
        // the totals after it.
        if (dest->PastedRow == -1) {
            // The lines after it on its tape.
            for (auto at = std::upper_bound(totals.begin(), totals.end(), i); at != totals.end(); ++at) {
                const TItem *total = items[*at];
                // The list is sorted by tape first, so no later total can belong to this tape
                // either.
                if (total->TapeLetter != dest->TapeLetter)
                    break;
                if (total->RangeStart <= dest->Row)
                    edges.push_back({NodeOf(*dest), NodeOf(*total)});
            }
            continue;
        }
        // A pasted line: the totals of the receiving tape whose range will
        // hold it.
        for (size_t at : totals) {
            // All totals are tried, because the item is sorted by its present row and its position
            // says nothing about the row it will be pasted to.
            const TItem *total = items[at];
            if (total == dest || total->TapeLetter != dest->TapeLetter)
                continue;
            const bool counts = total->LineCode.startsWith(u'G')
                                || (total->LineCode.startsWith(u'g') && total->SeriesType == u"gro");
            // The range runs from RangeStart up to, but not including, the total's series key:
            // with 3 and 8, pasted rows 3 to 7 count.
            if (counts && total->RangeStart <= dest->PastedRow && dest->PastedRow < total->SeriesKey)
                edges.push_back({NodeOf(*dest), NodeOf(*total)});
        }
    }
}

auto NodeKey(const TLinkNode &node)
{
    return std::tuple(node.Letter.unicode(), node.Row);
}

} // namespace

// Appends to the merged list without clearing it, so several tapes can be gathered by one call
// each. Three values change their name on the way: LineKind becomes TopLevel, SeriesRow becomes
// SeriesKey and TotalLink becomes LineCode.
void AddTapeLinkInfo(const TTapeLinkInfoList &tapeList, TMergedLinkInfoList &merged)
{
    for (int i = 0; i < tapeList.Count(); ++i) {
        const TTapeLinkInfoListItem &from = *tapeList.Items(i);
        TMergedLinkInfoListItem item;
        item.TapeLetter = from.TapeLetter;
        item.TopLevel = from.LineKind;
        item.Row = from.Row;
        item.PastedRow = from.PastedRow;
        item.SeriesKey = from.SeriesRow;
        item.RangeStart = from.RangeStart;
        item.SeriesType = from.SeriesType;
        item.DisplayMode = from.DisplayMode;
        item.State = qvCalObj::GetLinkCommandState(from.LinkCommand);
        item.Kind = qvCalObj::GetLinkCommandKind(from.LinkCommand);
        item.Sign = qvCalObj::GetLinkCommandSign(from.LinkCommand);
        if (qvCalObj::IsLinkCommand(from.LinkCommand)) {
            item.Suffix = qvCalObj::GetLinkCommandSuffix(from.LinkCommand);
            item.LinkId = qvCalObj::GetLinkCommandId(from.LinkCommand);
        }
        item.LineCode = from.TotalLink;
        merged.Add(std::move(item));
    }
}

std::vector<TLinkEdge> BuildEdges(TMergedLinkInfoList &list)
{
    std::vector<TLinkEdge> edges;
    AddSourceEdges(list, edges);
    // Must come after the source edges, which sort the list by link id, and before the items are
    // fetched for the two passes over the total lines.
    list.SortByTapeSeriesRow();
    const std::vector<const TItem *> items = ItemsOf(list);
    AddSeriesTotalEdges(items, edges);
    AddRangeTotalEdges(items, edges);
    return edges;
}

// Takes the edges by value since it sorts its own copy. The sort is stable, so edges of one parent
// are followed in the order BuildEdges found them, and the same list gives the same circle.
std::vector<TLinkNode> FindCircle(std::vector<TLinkEdge> edges)
{
    std::stable_sort(edges.begin(), edges.end(),
                     [](const TLinkEdge &a, const TLinkEdge &b) { return NodeKey(a.Parent) < NodeKey(b.Parent); });
    // The distinct parents and where their edges begin.
    std::vector<TLinkNode> parents;
    std::vector<size_t> firstEdge;
    for (size_t e = 0; e < edges.size(); ++e)
        if (parents.empty() || !(parents.back() == edges[e].Parent)) {
            parents.push_back(edges[e].Parent);
            firstEdge.push_back(e);
        }
    // The end mark for the last parent: the edges of parent p run from firstEdge[p] up to
    // firstEdge[p + 1]. Edges with parents A, A, B give 0, 2, 3.
    firstEdge.push_back(edges.size());
    // Searches with the same key the edges were sorted by. -1 means the line has no edge of its
    // own and so cannot be part of a circle.
    const auto parentIndex = [&parents](const TLinkNode &node) -> long {
        const auto at = std::lower_bound(parents.begin(), parents.end(), node, [](const TLinkNode &a, const TLinkNode &b) {
            return NodeKey(a) < NodeKey(b);
        });
        return at != parents.end() && *at == node ? at - parents.begin() : -1;
    };

    // OnPath marks the lines on the current path, so reaching one again closes a circle. Done
    // marks lines whose dependants were all followed without finding one; they need no second
    // visit.
    enum class TColour : char { Unseen, OnPath, Done };
    std::vector<TColour> colour(parents.size(), TColour::Unseen);
    struct TStep {
        size_t Parent;
        size_t NextEdge;
    };
    // A stack of its own instead of recursion, so a long chain of links does not use up the call
    // stack.
    std::vector<TStep> path;
    for (size_t start = 0; start < parents.size(); ++start) {
        if (colour[start] != TColour::Unseen)
            continue;
        colour[start] = TColour::OnPath;
        path.push_back({start, firstEdge[start]});
        while (!path.empty()) {
            TStep &step = path.back();
            if (step.NextEdge == firstEdge[step.Parent + 1]) {
                colour[step.Parent] = TColour::Done;
                path.pop_back();
                continue;
            }
            // The counter moves on before the push below, which may move the path's elements and
            // leave step dangling.
            const long child = parentIndex(edges[step.NextEdge++].Child);
            if (child < 0 || colour[static_cast<size_t>(child)] == TColour::Done)
                continue; // a line nothing depends on, or one explored already
            const auto c = static_cast<size_t>(child);
            if (colour[c] == TColour::OnPath) {
                // Only the part of the path from the repeated line on is the circle: with path T1,
                // T3, T5 and an edge from T5 to T3, the result is T3, T5, T3.
                std::vector<TLinkNode> circle;
                auto at = std::find_if(path.begin(), path.end(), [c](const TStep &s) { return s.Parent == c; });
                for (; at != path.end(); ++at)
                    circle.push_back(parents[at->Parent]);
                circle.push_back(parents[c]);
                return circle;
            }
            colour[c] = TColour::OnPath;
            path.push_back({c, firstEdge[c]});
        }
    }
    return {};
}

QString PathText(const std::vector<TLinkNode> &circle)
{
    QStringList lines;
    for (const TLinkNode &node : circle)
        lines.append(node.Letter.toUpper() + QString::number(node.Row));
    return lines.join(QStringLiteral(" to "));
}

QString FindCircularPath(TMergedLinkInfoList &list)
{
    return PathText(FindCircle(BuildEdges(list)));
}

} // namespace LinkGraph
