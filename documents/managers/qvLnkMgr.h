// qvLnkMgr: the link manager of a document. A link makes the entry of one
// tape line (the destination) follow the value of another line (the
// source), on and across the document's tapes. The manager answers the
// "LinkMgr_" events, makes and breaks links, carries changed values to the
// destinations, writes the Links column texts and refuses links that
// would close a circle.
//
// Files: qvLnkMgr.cpp (creation, ids, tape lookup, the merged link list,
// the clipboard's cut link ends), qvLnkMgr_events.cpp (the mediator
// events), qvLnkMgr_circle.cpp (the circular-link check),
// qvLnkMgr_commands.cpp (making and breaking links, quick links),
// qvLnkMgr_values.cpp (values and Links texts).
#pragma once

#include "DocumentTapes.h"
#include "qxGloTyp_lists.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TAuxiliaryCalculatorManager;
class TCalculator;
class TEntryFunctionList;
class TLinkParentChildList;
class TStMediator;

class TLinkManager {
public:
    TLinkManager(TStMediator *mediator, TDocumentTapes tapes);
    ~TLinkManager();
    TLinkManager(const TLinkManager &) = delete;
    TLinkManager &operator=(const TLinkManager &) = delete;

    // --- Identifiers -----------------------------------------------------
    // 16 random decimal digits from the program's one link generator.
    static QString MakeRandomLinkId();
    // The document's clipboard id, drawn once at creation.
    const QString &GetCurrentSessionId() const { return m_sessionId; }
    // Every link id on the document's tapes, sorted, each once.
    void ListLinkIds(QStringList &list);
    // A random id in use on no tape of the document.
    QString NewLinkId();
    // "PS+", a fresh random id and ",D".
    static QString MakeDummySourceCommand();
    // "PD+", the id of command and ",D"; empty for a text that is no link
    // command.
    static QString MakeDummyDestCommand(const QString &command);

    // --- Tapes -----------------------------------------------------------
    TCalculator *GetMainTape() const;
    TCalculator *GetMemoryTape() const;
    TCalculator *GetSideTape() const;
    TAuxiliaryCalculatorManager *GetAuxTapeManager() const;
    // 't', 'm', 's' or an auxiliary id in use (exact case); nullptr
    // otherwise.
    TCalculator *FindTapeById(QChar letter) const;
    // The main tape, the enabled memory and side tapes and the auxiliary
    // tapes, in that order.
    std::vector<TCalculator *> AllTapes() const;

    // --- Merged link list ------------------------------------------------
    // Empties the list and fills it from every tape of the document.
    void RebuildMergedLinkList();
    TMergedLinkInfoList &MergedLinks() { return *m_merged; }
    // One merged item per item of list.
    void AddTapeLinkInfo(const TTapeLinkInfoList &list);
    // The clipboard holds cut tape data of this program carrying a link.
    static bool ClipboardHasCutLinks();
    // The link commands of such cut data; empty otherwise.
    static void ListClipboardLinkCommands(QStringList &list);
    // One '#' item with suffix "D" per command of ListClipboardLinkCommands.
    void AddClipboardLinks();

    // --- Circular-link check (qvLnkMgr_circle.cpp) ------------------------
    // Searches the graph of the merged list as it stands (the caller
    // rebuilds and extends it); stores the circle's path text.
    bool FindCircularLink();
    // The dependence edges of the merged list: source to destination,
    // destination to the totals below it and to the group and grand totals
    // that collect it.
    void BuildLinkGraph(TLinkParentChildList &graph);
    // Would giving the row this link command close a circle?
    bool CheckPotentialLink(TCalculator &tape, int row, const QString &linkCommand);
    // Would pasting the series whose link ends the list holds (at their
    // receiving rows) close a circle?
    bool CheckPasteSeries(const TTapeLinkInfoList &list);
    // Would pasting length lines with these link ends at pasteRow close a
    // circle? The list's rows count from 1; the range-end indexes are -1
    // when the data has none.
    bool CheckPasteMultipleSeries(TCalculator &tape, int pasteRow, int lastGroupRangeEnd, int lastGrandRangeEnd,
                                  TTapeLinkInfoList &list, int length);
    // Would deleting the zero total line at row close a circle?
    bool CheckZeroTotalDeletion(TCalculator &tape, int row);
    // "T1 to T3 to T1": the last circle found; empty when none.
    const QString &LastCircularPath() const { return m_lastCircularPath; }

    // --- Tape hooks, values and Links texts (qvLnkMgr_values.cpp) -----------
    int GetPendingLinkSourceCount() const { return m_queue ? static_cast<int>(m_queue->size()) : 0; }
    bool HasPendingLinkSources() const { return GetPendingLinkSourceCount() > 0; }
    // Queues a changed source; one already waiting is not queued again.
    void QueueLinkSource(const QString &linkCommand);
    // Works the queue off: each source's value goes into its destinations
    // and their series are recalculated, which may queue further sources
    // (chains settle in one pass). A source worked off more often than the
    // document has sources means a circle: the work stops, the values stay
    // as they stand and the circle is reported.
    void ProcessPendingLinkSources();
    // The destination at row takes its source's value again.
    void RefreshLinkDestination(TCalculator &tape, int row);
    // Copies the annotation of the source of linkCommand into its
    // destinations.
    void SourceAnnotationChanged(const QString &linkCommand);
    // Every destination of the series whose key is seriesKey takes its
    // source's value again.
    void RefreshSeriesLinkDestinations(TCalculator &tape, int seriesKey);
    // Rewrites every Links cell of the document.
    void RefreshLinkAnnotations();
    // Every destination takes its source's value again and its series is
    // recalculated (after a change of rounding method).
    void RefreshAllLinkDestinations();
    // Puts a source's value text into the destination at row: separators
    // removed unless parenthesised, negated for a '-' link; anything but a
    // number, fraction, time or parenthesised expression is ignored.
    void PutLinkValue(TCalculator &tape, int row, const QString &valueText);
    // The source of id puts its value into all its destinations (the merged
    // list as it stands).
    void RefreshDestinationsOfSource(const QString &id);
    void CopySourceAnnotation(const QString &id);
    void CopyAnnotationToDestination(TCalculator &tape, int row, const QString &annotation);
    // "Used at line  9, A2-": the Links text of a source on the tape
    // sourceLetter for these destination items of the merged list.
    QString BuildUsedAtText(QChar sourceLetter, const std::vector<int> &destinations) const;
    // "From line  T4-": the Links text of a destination item whose source is
    // the item at sourceIndex.
    QString BuildFromText(int destinationIndex, int sourceIndex) const;
    // Rewrites the Links cell of the source of id (the merged list as it
    // stands); a source without destinations keeps its text.
    void UpdateSourceLinksCell(const QString &id);
    // The widest Links text the print layout makes room for.
    QString GetLinksColumnSizingText() const;

    // --- Making and breaking links -----------------------------------------
    void ClearBrokenLinks();

private:
    void RegisterEvents();
    void UnregisterEvents();

    // Fields, in this order.
    std::unique_ptr<QStringList> m_queue;
    std::unique_ptr<TMergedLinkInfoList> m_merged;

    bool m_hasStoredLink = false;
    QString m_storedEntryText;
    QChar m_storedTapeLetter; // the tape is found again when the command runs
    TEntryFunctionList *m_storedFunctions = nullptr;
    int m_storedRow = 0;
    QString m_storedTerminator;

    QString m_lastCircularPath;

    QString m_destinationPrefix;
    QString m_sourcePrefix;

    bool m_hasRememberedSource = false;
    QString m_rememberedSourceCommand;
    QChar m_rememberedSourceLetter;
    QString m_rememberedSourceSeriesType;

    QString m_sessionId;

    TDocumentTapes m_tapes;
    TStMediator *m_mediator;

    // Values: the link ids waiting in the queue, and whether the queue is
    // being worked off (the merged list then holds the rows).
    QSet<QString> m_queuedIds;
    bool m_processingLinks = false;
};
