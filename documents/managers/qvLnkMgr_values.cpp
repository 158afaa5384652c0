// Link values and the Links column texts.
#include "qvLnkMgr.h"

void TLinkManager::QueueLinkSource(const QString &linkCommand)
{
    if (!m_queue)
        m_queue = std::make_unique<QStringList>();
    m_queue->append(linkCommand);
}

void TLinkManager::ProcessPendingLinkSources()
{
    if (m_queue)
        m_queue->clear();
}

void TLinkManager::RefreshLinkDestination(TCalculator &, int) {}

void TLinkManager::SourceAnnotationChanged(const QString &) {}

void TLinkManager::RefreshSeriesLinkDestinations(TCalculator &, int) {}

void TLinkManager::RefreshLinkAnnotations() {}

void TLinkManager::RefreshAllLinkDestinations() {}
