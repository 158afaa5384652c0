#include "qvLnkMgr.h"

#include <QRandomGenerator>

namespace {

QString NewSessionId()
{
    QString id;
    for (int i = 0; i < 16; ++i)
        id += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return id;
}

} // namespace

TLinkManager::TLinkManager(TStMediator *mediator, TDocumentTapes tapes)
    : m_mediator(mediator), m_tapes(std::move(tapes)), m_sessionId(NewSessionId())
{
}

void TLinkManager::QueueLinkSourceChange(const QString &linkCommand)
{
    m_queue.append(linkCommand);
}

void TLinkManager::RecalcLinkDestinations(TCalculator &)
{
    m_queue.clear();
}

void TLinkManager::RefreshLinkDestinationValue(TCalculator &, int) {}

void TLinkManager::LinkSourceAnnotationEdited(const QString &) {}

void TLinkManager::RefreshSeriesLinkDestinations(TCalculator &, int) {}

void TLinkManager::RefreshLinkAnnotations() {}
