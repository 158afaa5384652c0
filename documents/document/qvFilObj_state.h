#pragma once

#include "qvFilObj_part.h"

#include <QString>
#include <QStringList>

class TFileStateVariables;
class TMedFileMgr_ConfigTableMenuDecisionInfo;
class TMedFileMgr_DisablingTapeState;
class TMedFileMgr_EditTableMenuDecisionInfo;
class TMedFileMgr_EditTapeMenuDecisionInfo;
class TMedFileMgr_FileMenuDecisionInfo;
class TMedFileMgr_InsertMenuDecisionInfo;
class TMedFileMgr_OptionsMenuDecisionInfo;
class TMedFileMgr_PrintPreviewFormInfo;
class TMedFileMgr_SeriesStateVariables;
class TMedFileMgr_TablesAnnotationState;
class TMedFileMgr_TapeLineStateVariables;
class TMedFileMgr_TapesAnnotationState;
class TMedObjectReference;
class TMedPageLayoutFormParams;
class TMedVisibleDocPrintParams;

// The records and answers the main window reads of a document: the file
// state, the menu records, the series and line records, the memory, side
// tape, table and annotation answers, the print parameters, and the single
// answers about the current tape. A field the document does not write keeps
// the value the requester put in.
class TDocumentStates : public TDocumentPart {
public:
    explicit TDocumentStates(TQvFile &doc) : TDocumentPart(doc) {}

    // The enabled parts.
    bool IsMemoryEnabled() const;
    bool IsSideTapeEnabled() const;
    bool AreTablesEnabled() const;
    bool HasAuxTapes() const;
    // The current series result of the memory (side) tape; empty without.
    QString GetMemoryTotalText() const;
    QString GetSideTapeTotalText() const;
    // "modified" is the document's own flag, not the tapes'.
    void GetCurrentFileState(TFileStateVariables &state) const;
    void GetEditTapeMenuDecisionInfo(TMedFileMgr_EditTapeMenuDecisionInfo &info) const;
    void GetInsertMenuDecisionInfo(TMedFileMgr_InsertMenuDecisionInfo &info) const;
    void GetFileMenuDecisionInfo(TMedFileMgr_FileMenuDecisionInfo &info) const;
    void GetPrintPreviewFormInfo(TMedFileMgr_PrintPreviewFormInfo &info) const;
    void GetOptionsMenuDecisionInfo(TMedFileMgr_OptionsMenuDecisionInfo &info) const;
    void GetCurrentSeriesState(TMedFileMgr_SeriesStateVariables &state) const;
    void GetCurrentTapeLineState(TMedFileMgr_TapeLineStateVariables &state) const;
    bool IsMemoryTapeEmpty() const;
    bool CanDoMemEntryToEntry() const;
    bool ATableColHasMemoryData() const;
    void GetTapesAnnotationState(TMedFileMgr_TapesAnnotationState &state) const;
    void GetTablesAnnotationState(TMedFileMgr_TablesAnnotationState &state) const;
    // "Tape", "Memory", "Side Tape" or an auxiliary tape's name; a missing
    // tape counts as empty.
    void GetDisablingTapeState(const QString &name, TMedFileMgr_DisablingTapeState &state) const;
    // The focus entry's value while the entries cell has the focus.
    QString GetCurrentEntryValue() const;
    void GetVisibleDocPrintParams(TMedVisibleDocPrintParams &params) const;
    void GetPageLayoutFormParams(TMedPageLayoutFormParams &params) const;

    // The current tape's series and settings.
    int GetCurrentTapeDecimalPlaces() const;
    int GetCurrentSeriesMaxDecimalPlaces() const;
    QString GetCurrentTapeTotalType() const;
    int GetCurrentTapeDataEntryOption() const;
    int GetCurrentRoundingMethod() const;
    const QString &GetVisibleFileName() const;
    int GetVisibleDocumentType() const { return static_cast<int>(m_visiblePage); }
    bool CanCopyCurrentTapeLine() const;
    // The current tape's line numbers that the proposed number would cut.
    QString GetLinesWithDecimalAccuracyReduced(int decimals) const;
    QString GetLinesWithTimeAccuracyReduced(int partCount) const;
    QString GetLinesWithWholeNumberDigitsReduced(int digits) const;
    QString GetLinesWithDecimalTotalTooBig() const;
    bool GetMoreAuxCalcsAvailable() const;
    // No changed link source waits to be followed.
    bool IsMultiMsgListComplete() const;

    // The results table: whether table columns fed by the current tape, its
    // focus series or its focus line hold data (never without a table).
    bool ATableColHasCurrTapeData() const;
    bool ATableColHasCurrSeriesData() const;
    bool ATableColHasCurrTapeLineData() const;
    // One of the columns holds data.
    bool AnyTableColumnHoldsData(const QStringList &ids) const;
    void GetConfigTableMenuDecisionInfo(TMedFileMgr_ConfigTableMenuDecisionInfo &info) const;
    void GetEditTableMenuDecisionInfo(TMedFileMgr_EditTableMenuDecisionInfo &info) const;
    void FillCurrTablePrintColPropList(TMedObjectReference &list) const;
};
