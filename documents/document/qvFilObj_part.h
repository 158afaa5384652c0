// What every collaborator of a document reaches: the document that owns it,
// and the document's pages, tapes, managers and the page and part state they
// share.
#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class IPageControl;
class TAuxiliaryCalculatorManager;
class TCalculator;
class TLinkManager;
class TQvFile;
class TTableManager;
class TTapePageLayout;
class TZor_ReportProperties;

// Visible page kinds.
enum class TVisiblePage { MainTape = 0, MemoryTape = 1, SideTape = 2, AuxTape = 3, Table = 4 };

class TDocumentPart {
public:
    TDocumentPart(const TDocumentPart &) = delete;
    TDocumentPart &operator=(const TDocumentPart &) = delete;

protected:
    explicit TDocumentPart(TQvFile &doc);

    TQvFile &m_doc;
    std::unique_ptr<IPageControl> &m_pages;
    std::unique_ptr<TCalculator> &m_mainTape;
    std::unique_ptr<TCalculator> &m_memoryTape;
    std::unique_ptr<TCalculator> &m_sideTape;
    TCalculator *&m_currentTape;
    // Every tape in creation order.
    std::vector<TCalculator *> &m_tapes;
    std::unique_ptr<TAuxiliaryCalculatorManager> &m_auxManager;
    std::unique_ptr<TTableManager> &m_tableManager;
    std::unique_ptr<TLinkManager> &m_linkManager;
    std::unique_ptr<TTapePageLayout> &m_pageLayout;
    std::unique_ptr<TZor_ReportProperties> &m_tapeReport;
    std::unique_ptr<TZor_ReportProperties> &m_tableReport;
    TVisiblePage &m_visiblePage;
    quint8 &m_enabledParts;
    bool &m_memoryRecallActive;
    bool &m_sideCalculationActive;
};
