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
#include <optional>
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
    // The active sources on the document's tapes that pass a value on
    // (read from the tapes; the merged list is left as it stands).
    int CountLinkSources() const;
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

    // --- Making and breaking links (qvLnkMgr_commands.cpp) ------------------
    // Each refusal records its message with a beep and changes no tape.
    // The row becomes the remembered source (a pending source when it was
    // no link end yet); suffix "" or "P".
    bool CopyAsLinkSource(TCalculator &tape, int row, const QString &suffix);
    // The remembered source feeds the row (or a line inserted at the focus
    // line holding a number). Every check runs before a tape changes.
    bool PasteAsLinkDest(TCalculator &tape, int row, const QString &suffix);
    // A typed quick link as its parser reads it: "l", then (in lower case)
    // an optional tape letter and digits, or nothing after a tape letter.
    struct TQuickLink {
        QChar TapeLetter;            // character 0 when none was typed
        TCalculator *Tape = nullptr; // the lettered tape; nullptr when none answers
        QString Digits;              // the line number; empty for the series total
    };
    std::optional<TQuickLink> ParseQuickLinkCommand(const QString &text) const;
    // Whether the command (from its "l" on) may link into the row of the
    // tape; msg says why not.
    bool CheckQuickLinkCommand(const QString &text, int row, TCalculator *tape, QString &msg);
    // Keeps a typed quick link until ExecuteStoredLinkCommand; the tape by
    // its letter.
    void StoreLinkCommand(const QString &entryText, const TCalculator &tape, int row, const QString &terminator);
    bool HasStoredLinkCommand() const { return m_hasStoredLink; }
    // Makes the stored quick link once and types the key that ended the
    // entry again; a refusal leaves every tape as it was.
    void ExecuteStoredLinkCommand();
    // The source line linked into the row at once, as a quick link is
    // (the source becomes the remembered one); a refusal leaves every tape
    // and the remembered source as they were.
    bool LinkLines(TCalculator &source, int sourceRow, TCalculator &tape, int row);
    // The final total line of the tape's current series, or the message.
    std::optional<int> CheckTotalLinkSource(TCalculator &tape, QString &msg) const;
    // The permanent links of group and grand totals.
    bool MakeTotalLinkSource(TCalculator &tape, int row, QString &linkId);
    void MakeTotalLinkDest(TCalculator &tape, int row, const QString &linkId, int sourceRow, TCalculator &sourceTape);
    // option 'u' spares permanent link ends; 'p' removes them too.
    void UnlinkEntry(TCalculator &tape, int row, QChar option);
    // Clears sources without destinations and destinations without a
    // source; link ends cut to the clipboard still count as partners.
    void ClearBrokenLinks();
    // No link command, a destination whose source is missing or a source
    // without destination (against the merged list as it stands).
    bool IsOrphanLinkEnd(const QString &command) const;

private:
    // A source that MakeLink writes only when the link will be made.
    struct TPlannedSource {
        TCalculator *Tape = nullptr;
        int Row = 0;
        QString Command;
    };
    // The checks of a line as link source; the command it would carry.
    bool CheckLinkSource(TCalculator &tape, int row, const QString &suffix, QString &command, QString &msg);
    bool MakeLink(TCalculator &tape, int row, const QString &suffix, const TPlannedSource *planned, bool quick);
    // Writes a source's value, annotation and Links texts into one new
    // destination.
    void FillNewDestination(TCalculator &source, int sourceRow, TCalculator &tape, int row, const QString &id);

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
