// qvFilObj: one open document. It owns the main tape (and, when enabled,
// the memory and side tapes), the managers that tie its tapes together, its
// page layout and report settings, and the mediator on which its tapes and
// managers talk to it ("FileObj_" events). It asks the open-documents
// manager for settings and sends it notices on the manager mediator
// ("FileMgr_" events), each with a fallback when nobody answers.
//
// The document keeps what its concerns share and makes and wires its tapes;
// each other concern is a collaborator it owns (pages, side calculation,
// commands, records and answers, table, file, events and relays).
#pragma once

#include "PageHost.h"
#include "qvFilObj_commands.h"
#include "qvFilObj_events.h"
#include "qvFilObj_file.h"
#include "qvFilObj_pages.h"
#include "qvFilObj_part.h"
#include "qvFilObj_side.h"
#include "qvFilObj_state.h"
#include "qvFilObj_table.h"
#include "StMediator.h"
#include "qvMsgSto.h"
#include "qxGloTyp_colors.h"
#include "tExtGrid.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TAuxiliaryCalculatorManager;
class TCalculator;
class TCalculatorMemory;
class TCopyManager;
class TGenlOptionsVariables;
class TLinkManager;
class TTableManager;
class TTapePageLayout;
class TTotalManager;
class TZor_ReportProperties;

class TQvFile {
public:
    // pageHost: the tab sheet the document lives on; managerMediator: the
    // open-documents manager's mediator (both not owned; the mediator may be
    // nullptr). An untitled name ("Untitled(" digits ")", the caption the
    // manager gives a document without a file) makes a new empty untitled
    // document; any other name is read (InitialReadResult tells how that
    // went: a file that cannot be read leaves an empty document).
    TQvFile(IPageHost &pageHost, TStMediator *managerMediator, int documentNumber, const QString &fileName,
            std::shared_ptr<ITextMetrics> metrics = nullptr);
    ~TQvFile();
    TQvFile(const TQvFile &) = delete;
    TQvFile &operator=(const TQvFile &) = delete;

    TStMediator &DocumentMediator() { return m_mediator; }
    // The collaborators, one per concern:
    // FileIO(): reading and writing the document file, resetting to untitled.
    // Relays(): the "FileObj_" events and the settings asked of the
    // open-documents manager.
    // PageSet(): the pages and tabs, the display operations on the tapes.
    // Table(): the results table's page, commands and file sections.
    // Side(): the side calculation, the memory commands and recall, the locks.
    // Commands(): the commands on the tapes and their settings.
    // States(): the records and answers the main window reads.
    TDocumentFileIO &FileIO() const { return *m_fileIO; }
    TDocumentRelays &Relays() const { return *m_relays; }
    TDocumentPages &PageSet() const { return *m_pageSet; }
    TDocumentTable &Table() const { return *m_table; }
    TDocumentSide &Side() const { return *m_side; }
    TDocumentCommands &Commands() const { return *m_commands; }
    TDocumentStates &States() const { return *m_states; }

    // How reading the file the document was made with went.
    const TDocumentFileResult &InitialReadResult() const { return m_initialRead; }

    int DocumentNumber() const { return m_documentNumber; }
    const QString &FileName() const { return m_fileName; }
    // The document has no file yet: made without one or reset; a file
    // read or saved as clears it. Whatever the name says.
    bool IsUntitled() const { return m_untitled; }
    // "Untitled(" digits ")": the name of a document made without a file.
    static bool IsUntitledCaption(const QString &fileName);
    IPageControl &Pages() const { return *m_pages; }

    // The main window's message that makes it check its height.
    static constexpr int UM_CheckHeight = qvMsgSto::WM_USER + 137;

    TCalculator &MainTape() const { return *m_mainTape; }
    TCalculator *MemoryTape() const { return m_memoryTape.get(); }
    // The memory tape with its own operations; nullptr when disabled.
    TCalculatorMemory *MemoryCalculator() const;
    TCalculator *SideTape() const { return m_sideTape.get(); }
    TCalculator &CurrentTape() const { return *m_currentTape; }
    // Every tape in creation order.
    const std::vector<TCalculator *> &Tapes() const { return m_tapes; }
    TTotalManager &TotalManager() const { return *m_totalManager; }
    TLinkManager &LinkManager() const { return *m_linkManager; }
    TAuxiliaryCalculatorManager &AuxTapeManager() const { return *m_auxManager; }
    TTableManager &TableManager() const { return *m_tableManager; }
    TTapePageLayout &PageLayout() const { return *m_pageLayout; }
    TZor_ReportProperties &TapeReport() const { return *m_tapeReport; }
    TZor_ReportProperties &TableReport() const { return *m_tableReport; }
    int RoundingMethod() const { return m_roundingMethod; }
    // The rounding method as the tables take it: "up" (0) or "even" (1).
    static QString TableRoundingMethod(int method);
    TVisiblePage VisiblePageKind() const { return m_visiblePage; }
    bool IsMemoryRecallActive() const { return m_memoryRecallActive; }
    void SetMemoryRecallActive(bool value) { m_memoryRecallActive = value; }
    bool IsSideCalculationActive() const { return m_sideCalculationActive; }
    void SetSideCalculationActive(bool value) { m_sideCalculationActive = value; }
    // The tape commands act on; the main tape, the memory or the side tape.
    void SetCurrentTape(TCalculator &tape) { m_currentTape = &tape; }
    // Tapes whose line groups wait to be recomputed.
    const QStringList &LineGroupTapes() const { return m_lineGroupTapes; }

    // The tape of a one-letter id: "t", "m", "s" or an auxiliary letter;
    // nullptr when there is none.
    TCalculator *FindTapeById(QChar letter) const;

    // The memory and side tapes with their pages; nothing when they exist.
    void CreateMemoryPage();
    void CreateSidePage();

    // An auxiliary tape on a new grid: by its name, or under the next free
    // id when the name is empty; set up like the other tapes and in the
    // tape list. nullptr (the reason in error) when the manager refuses.
    TCalculator *CreateAuxTape(const QString &name, QString *error = nullptr);

    // --- Document set-up -------------------------------------------------------------------

    // Shows or hides a tape's line-number, running-total, links and
    // annotations columns as the default tape configuration says.
    void NewDocument(TCalculator &tape);
    // Gives the document's tapes, the auxiliary-tape manager and the table
    // manager the General Options: fonts, colours, the A-key-is-plus and
    // auto options, the total-line style, the creation display states.
    void ApplyGenlOptions(const TGenlOptionsVariables &options);
    // Copies the application's page layout defaults into the page layout
    // and the report settings; nothing when nobody answers.
    void ApplyPageLayoutDefaults();

    // No tape or table holds anything the user wrote: entries, notes,
    // annotations, a title or page heading of their own.
    bool IsEmpty() const;
    bool IsModified() const;
    void SetModified() { m_modified = true; }
    void ClearModified();

    // Line-number notice of a tape, sent only while it is the current tape
    // (as the memory line number during a memory recall).
    void SendTapeLineNum(TCalculator &tape, int lineNumber);
    // Adds a tape letter to the line-group tapes unless present.
    void MarkLineGroupTape(QChar letter);
    void RecalcMarkedLineGroups();

private:
    enum class TTapeKind { Main, Memory, Side, Aux };

    // Dispatches a notice when the manager mediator handles it.
    void Send(const QString &event, const TMedParam *in) const;
    // The answer of the manager mediator. The output goes out holding the
    // fallback: a request the manager relays to nobody comes back with it.
    template <class Out>
    Out Ask(const QString &event, Out fallback) const
    {
        if (m_managerMediator && m_managerMediator->IsHandled(event))
            m_managerMediator->Handle(event, nullptr, &fallback);
        return fallback;
    }

    std::unique_ptr<TCalculator> CreateTape(TTapeKind kind, TZor_ExtStringGrid &grid);
    void PrepareTapeGrid(TZor_ExtStringGrid &grid);
    // The settings every new tape takes from the open-documents manager.
    void ApplyNewTapeSettings(TCalculator &tape, TTapeKind kind);
    void WireHooks(TCalculator &tape, TTapeKind kind);
    void UnwireHooks(TCalculator &tape);
    void FreeTape(std::unique_ptr<TCalculator> &tape, std::unique_ptr<TZor_ExtStringGrid> &grid);
    // The table manager's colours from a scheme, its font.
    void ApplyTableColors(const TTapeColorScheme &scheme, const QFont &font);
    bool IsTapeEmpty(const TCalculator &tape) const;
    // The link manager's session id, which the tapes' clipboard records
    // carry.
    QString ClipboardId() const;

    TStMediator m_mediator;
    TStMediator *m_managerMediator;
    IPageHost &m_pageHost;
    int m_documentNumber;
    QString m_fileName;
    std::shared_ptr<ITextMetrics> m_metrics;
    std::unique_ptr<IPageControl> m_pages;
    QStringList m_lineGroupTapes;
    std::unique_ptr<TCopyManager> m_copyManager;
    std::unique_ptr<TTotalManager> m_totalManager;
    std::unique_ptr<TLinkManager> m_linkManager;
    std::unique_ptr<TAuxiliaryCalculatorManager> m_auxManager;
    std::unique_ptr<TTableManager> m_tableManager;
    std::vector<TCalculator *> m_tapes;
    std::unique_ptr<TZor_ReportProperties> m_tableReport;
    std::unique_ptr<TZor_ReportProperties> m_tapeReport;
    std::unique_ptr<TTapePageLayout> m_pageLayout;
    std::unique_ptr<TZor_ExtStringGrid> m_mainGrid;
    std::unique_ptr<TCalculator> m_mainTape;
    std::unique_ptr<TZor_ExtStringGrid> m_memoryGrid;
    std::unique_ptr<TCalculator> m_memoryTape;
    std::unique_ptr<TZor_ExtStringGrid> m_sideGrid;
    std::unique_ptr<TCalculator> m_sideTape;
    TCalculator *m_currentTape = nullptr;
    int m_roundingMethod = 0;
    TVisiblePage m_visiblePage = TVisiblePage::MainTape;
    bool m_modified = false;
    bool m_untitled = false;
    TDocumentFileResult m_initialRead;
    bool m_memoryRecallActive = false;
    bool m_sideCalculationActive = false;
    bool m_destroying = false;
    quint8 m_enabledParts = 1;
    // The collaborators; constructed after the state above, which they
    // reach.
    std::unique_ptr<TDocumentRelays> m_relays;
    std::unique_ptr<TDocumentFileIO> m_fileIO;
    std::unique_ptr<TDocumentPages> m_pageSet;
    std::unique_ptr<TDocumentTable> m_table;
    std::unique_ptr<TDocumentSide> m_side;
    std::unique_ptr<TDocumentCommands> m_commands;
    std::unique_ptr<TDocumentStates> m_states;

    friend class TDocumentPart;
    friend class TDocumentRelays;
    friend class TDocumentFileIO;
    friend class TDocumentPages;
    friend class TDocumentTable;
    friend class TDocumentSide;
    friend class TDocumentCommands;
    friend class TDocumentStates;
};
