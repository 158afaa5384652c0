// qvLnkMgr: the link manager of a document. It keeps the document's session
// id and the queue of changed link sources that the tapes report.
#pragma once

#include "DocumentTapes.h"

#include <QString>
#include <QStringList>

class TCalculator;
class TStMediator;

class TLinkManager {
public:
    TLinkManager(TStMediator *mediator, TDocumentTapes tapes);
    TLinkManager(const TLinkManager &) = delete;
    TLinkManager &operator=(const TLinkManager &) = delete;

    // 16 random decimal digits made at creation; the clipboard id of the
    // document's copies and pastes.
    const QString &GetCurrentSessionId() const { return m_sessionId; }

    // Tape hook handlers.
    int GetPendingLinkSourceCount() const { return static_cast<int>(m_queue.size()); }
    void QueueLinkSourceChange(const QString &linkCommand);
    // Works off the queue. No link is followed yet: the queue is emptied.
    void RecalcLinkDestinations(TCalculator &tape);
    void RefreshLinkDestinationValue(TCalculator &tape, int row);
    void LinkSourceAnnotationEdited(const QString &linkCommand);
    void RefreshSeriesLinkDestinations(TCalculator &tape, int firstEntryRow);
    void RefreshLinkAnnotations();
    // After edits that may have cut links apart, and after a change of the
    // rounding method. No link is followed yet: nothing to do.
    void ClearBrokenLinks() {}
    void RefreshAllLinkDestinations() {}

private:
    TStMediator *m_mediator;
    TDocumentTapes m_tapes;
    QString m_sessionId;
    QStringList m_queue;
};
