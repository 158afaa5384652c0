// The circular-link check of the link manager: the dependence graph of the
// document's link ends and the search for a circle in it, with the probes
// the tapes ask before pasting, linking and deleting zero total lines. Each
// probe rebuilds the merged list, applies the change it asks about to it and
// searches; the tapes themselves are never changed.
#include "qvLnkMgr.h"

#include "LinkGraph.h"
#include "qvCalObj.h"
#include "qvCalObj_linkcmd.h"

#include <algorithm>

void TLinkManager::AddTapeLinkInfo(const TTapeLinkInfoList &list)
{
    LinkGraph::AddTapeLinkInfo(list, *m_merged);
}

void TLinkManager::BuildLinkGraph(TLinkParentChildList &graph)
{
    graph.Clear();
    for (const LinkGraph::TLinkEdge &edge : LinkGraph::BuildEdges(*m_merged))
        graph.AddPair(edge.Parent.Letter, edge.Parent.Row, edge.Child.Row, edge.Child.Letter);
}

bool TLinkManager::FindCircularLink()
{
    m_lastCircularPath = LinkGraph::FindCircularPath(*m_merged);
    return !m_lastCircularPath.isEmpty();
}

bool TLinkManager::CheckPotentialLink(TCalculator &tape, int row, const QString &linkCommand)
{
    RebuildMergedLinkList();
    // The row's link end as it would be: a link it has now is replaced.
    m_merged->DeleteAt(tape.TapeLetter(), row);
    const TTapeStructure &structure = tape.Structure();
    TMergedLinkInfoListItem item;
    item.TapeLetter = tape.TapeLetter();
    item.TopLevel = structure.IsTopLevelSeriesRow(row) ? 1 : 0;
    item.Row = row;
    item.PastedRow = -1;
    item.SeriesKey = structure.FindFirstEntryRowOfSeries(row).value_or(row);
    item.RangeStart = 0;
    item.SeriesType = structure.GetEffectiveSeriesType(row);
    item.LineCode = tape.Rows().GetLineCode(row);
    item.State = QLatin1Char('P');
    item.Kind = qvCalObj::GetLinkCommandKind(linkCommand);
    item.Sign = qvCalObj::GetLinkCommandSign(linkCommand);
    if (qvCalObj::IsLinkCommand(linkCommand)) {
        item.LinkId = qvCalObj::GetLinkCommandId(linkCommand);
        item.Suffix = qvCalObj::GetLinkCommandSuffix(linkCommand);
    }
    m_merged->Add(std::move(item));
    return FindCircularLink();
}

bool TLinkManager::CheckPasteSeries(const TTapeLinkInfoList &list)
{
    RebuildMergedLinkList();
    AddTapeLinkInfo(list);
    return FindCircularLink();
}

bool TLinkManager::CheckPasteMultipleSeries(TCalculator &tape, int pasteRow, int lastGroupRangeEnd,
                                            int lastGrandRangeEnd, TTapeLinkInfoList &list, int length)
{
    const int p = pasteRow;
    const TTapeStructure &structure = tape.Structure();
    const int firstRow = tape.Rows().FirstDataRow();
    // Where the group and grand total ranges that hold the paste row begin.
    const auto rowAfter = [&](QChar code) {
        const TFoundRow found = structure.FindPreviousRowWithCode(p, code);
        return found ? *found + 1 : firstRow;
    };
    const int grandStart = rowAfter(u'}');
    const int groupStart = std::max(rowAfter(u']'), grandStart);

    // The pasted lines at their receiving rows.
    for (int i = 0; i < list.Count(); ++i) {
        TTapeLinkInfoListItem &item = *list.Items(i);
        const bool groupTotal = item.TotalLink.startsWith(u'g') && item.SeriesType == u"gro";
        const bool grandTotal = item.TotalLink.startsWith(u'G');
        item.Row += p - 1;
        item.SeriesRow += p - 1;
        if (item.PastedRow != -1)
            item.PastedRow += p - 1;
        if ((groupTotal || grandTotal) && item.RangeStart == 1)
            item.RangeStart = groupTotal ? groupStart : grandStart;
        else if (groupTotal || grandTotal)
            item.RangeStart += p - 1;
    }

    // The receiving tape's lines from the paste row on move down.
    RebuildMergedLinkList();
    m_merged->SortByTapeAndRow();
    const int lastRangeEnd = std::max(lastGroupRangeEnd, lastGrandRangeEnd);
    for (int i = 0; i < m_merged->Count(); ++i) {
        TMergedLinkInfoListItem &item = *m_merged->Items(i);
        if (item.TapeLetter != tape.TapeLetter() || item.Row < p)
            continue;
        item.Row += length;
        item.SeriesKey += length;
        if (item.LineCode.startsWith(u'g') && item.SeriesType == u"gro") {
            if (p < item.RangeStart)
                item.RangeStart += length;
            else if (lastRangeEnd > 0)
                item.RangeStart = p + lastRangeEnd;
        } else if (item.LineCode.startsWith(u'G')) {
            if (p < item.RangeStart)
                item.RangeStart += length;
            else if (lastGrandRangeEnd > 0)
                item.RangeStart = p + lastGrandRangeEnd;
        }
    }
    AddTapeLinkInfo(list);
    return FindCircularLink();
}

bool TLinkManager::CheckZeroTotalDeletion(TCalculator &tape, int row)
{
    m_lastCircularPath.clear();
    RebuildMergedLinkList();
    m_merged->SortByTapeSeriesRow();
    // Deleting the zero total joins the series below it to the one above.
    const TFoundRow above = tape.Structure().FindFirstEntryRow(row);
    const TFoundRow below = tape.Structure().FindFirstEntryRow(row + 1);
    if (!above || !below)
        return false;
    const QChar letter = tape.TapeLetter();
    const auto inLowerSeries = [&](const TMergedLinkInfoListItem &item) {
        return item.TapeLetter == letter && item.SeriesKey == *below;
    };
    bool moved = false;
    for (int i = 0; i < m_merged->Count(); ++i)
        if (TMergedLinkInfoListItem &item = *m_merged->Items(i); inLowerSeries(item)) {
            item.SeriesKey = *above;
            moved = true;
        }
    return moved && FindCircularLink();
}
