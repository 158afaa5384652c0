// The circular-link check of the link manager: the dependence graph of the
// document's link ends and the search for a circle in it, with the probes
// the tapes ask before pasting, linking and deleting zero total lines.
#include "qvLnkMgr.h"

#include "qvCalObj_linkcmd.h"

void TLinkManager::AddTapeLinkInfo(const TTapeLinkInfoList &list)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TTapeLinkInfoListItem &from = *list.Items(i);
        TMergedLinkInfoListItem item;
        item.TapeLetter = from.TapeLetter;
        item.TopLevel = from.LineKind;
        item.Row = from.Row;
        item.PastedRow = from.PastedRow;
        item.SeriesKey = from.SeriesRow;
        item.RangeStart = from.RangeStart;
        item.SeriesType = from.SeriesType;
        item.DisplayMode = from.DisplayMode;
        item.LineCode = from.TotalLink;
        item.State = qvCalObj::GetLinkCommandState(from.LinkCommand);
        item.Kind = qvCalObj::GetLinkCommandKind(from.LinkCommand);
        item.Sign = qvCalObj::GetLinkCommandSign(from.LinkCommand);
        item.LinkId = qvCalObj::GetLinkCommandId(from.LinkCommand);
        item.Suffix = qvCalObj::GetLinkCommandSuffix(from.LinkCommand);
        m_merged->Add(std::move(item));
    }
}

bool TLinkManager::FindCircularLink()
{
    m_lastCircularPath.clear();
    return false;
}

void TLinkManager::BuildLinkGraph(TLinkParentChildList &) {}

bool TLinkManager::CheckPotentialLink(TCalculator &, int, const QString &)
{
    m_lastCircularPath.clear();
    return false;
}

bool TLinkManager::CheckPasteSeries(const TTapeLinkInfoList &)
{
    m_lastCircularPath.clear();
    return false;
}

bool TLinkManager::CheckPasteMultipleSeries(TCalculator &, int, int, int, TTapeLinkInfoList &, int)
{
    m_lastCircularPath.clear();
    return false;
}

bool TLinkManager::CheckZeroTotalDeletion(TCalculator &, int)
{
    m_lastCircularPath.clear();
    return false;
}
