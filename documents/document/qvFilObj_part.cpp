/*
 * Binds each reference member of a document part to the matching member of the document, so that
 * parts share one live state: a tape or flag changed through one part is seen at once by the
 * others.
 */
#include "qvFilObj_part.h"

#include "qvFilObj.h"

TDocumentPart::TDocumentPart(TQvFile &doc)
    : m_doc(doc), m_pages(doc.m_pages), m_mainTape(doc.m_mainTape), m_memoryTape(doc.m_memoryTape),
      m_sideTape(doc.m_sideTape), m_currentTape(doc.m_currentTape), m_tapes(doc.m_tapes),
      m_auxManager(doc.m_auxManager), m_tableManager(doc.m_tableManager), m_linkManager(doc.m_linkManager),
      m_pageLayout(doc.m_pageLayout), m_tapeReport(doc.m_tapeReport), m_tableReport(doc.m_tableReport),
      m_visiblePage(doc.m_visiblePage), m_enabledParts(doc.m_enabledParts),
      m_memoryRecallActive(doc.m_memoryRecallActive), m_sideCalculationActive(doc.m_sideCalculationActive)
{
}
