// qvMemObj: the memory tape of a document. Its lines are values stored
// from the document's other tapes by memory plus and memory minus, in one
// standard series whose total is the memory total. The user may read it,
// annotate its lines, assign them to table columns and delete value lines,
// but never type, paste, cut or insert entries or series in it: every tape
// operation that would is refused with a message or does nothing.
#pragma once

#include "qvCalObj.h"

class TCalculatorMemory : public TCalculator {
public:
    // The data entry option stays "manual start" whatever is asked later.
    TCalculatorMemory(TZor_ExtStringGrid &grid, TStMediator *mediator);

    // Stores the value of an entry or a total of another tape as a new
    // memory line. decimals, trigUnits ('D' or 'R'), totalType and
    // seriesType ("", "gro" or "gra") are those of the source series; the
    // annotation (may be empty) goes into the line's annotation cell. A
    // leading multiplicative operator is dropped. False when nothing was
    // stored: a refusal gives its message with a beep; a function without
    // its argument, a line-group function and an unknown series type are
    // ignored silently.
    bool MemoryPlus(const QString &value, int decimals, QChar trigUnits, const QString &totalType,
                    const QString &seriesType, const QString &annotation);
    // The same with the sign reversed.
    bool MemoryMinus(const QString &value, int decimals, QChar trigUnits, const QString &totalType,
                     const QString &seriesType, const QString &annotation);
    // Puts a checked value into the memory series, starting the series
    // when there is none.
    bool AddValueLine(const QString &value, int decimals, QChar trigUnits, const QString &totalType,
                      const QString &seriesType, const QString &annotation);
    // The first series of the type: the total type of its end line and the
    // row above that end line (without an end line, the tape's total type
    // for new series and its last row). False on an empty tape or when no
    // series of the type starts above the last row.
    bool FindSeriesOfType(const QString &seriesType, QString &totalType, int &row) const;
    // Opens the memory line that receives a link next; for memory minus its
    // entry is "-".
    bool PrepareLinkLine(const QString &seriesType, const QString &totalType, bool minus, int decimals);
    // The line PrepareLinkLine opened, when no link came to it: a line
    // inside the series goes, the last line is left empty.
    void RemoveLinkLine();

    // Overridden operations, in slot order.
    bool CanCutEntryCell(int row, int column) override;
    bool CanEditCell(int row, int column) override;
    bool CanPasteEntryCell(int row, int column) override;
    void GridKeyDown(TZor_ExtStringGrid &sender, int &key, TShiftState shift) override;
    void GridKeyPress(TZor_ExtStringGrid &sender, QChar &key) override;
    void SetDataEntryOption(TDataEntryOption option) override;
    bool CanCopyEmbeddedSeries() override { return false; }
    bool CanCopyGrandTotalRange() override { return false; }
    bool CanCopyGroupTotalRange() override { return false; }
    bool CanCutEmbeddedSeries() override { return false; }
    bool CanCutGrandTotalRange() override { return false; }
    bool CanCutGroupTotalRange() override { return false; }
    bool CanCurrentEntryReceiveFunction() override { return false; }
    bool CanDeleteEmbeddedSeries() override { return false; }
    bool CanDeleteGrandTotal() override { return false; }
    bool CanDeleteGroupTotal() override { return false; }
    bool CanEmptyEmbeddedSeries() override { return false; }
    bool CanInsertGrandTotal() override { return false; }
    bool CanInsertGroupTotal() override { return false; }
    bool CanInsertLineAt(int row) override;
    bool CanInsertEmbeddedSeries() override { return false; }
    bool CanInsertNewSeries() override { return false; }
    bool CanPasteDataAsNewSeries() override { return false; }
    bool CanPasteEmbeddedSeries() override { return false; }
    bool CanPasteGrandTotalRange() override { return false; }
    bool CanPasteGroupTotalRange() override { return false; }
    bool CanPasteLine() override { return false; }
    bool CanPasteSeries() override { return false; }
    bool CanPasteTape() override { return false; }
    bool CanPasteIntoEntryAt(int) override { return false; }
    bool CanResetGrandTotalDecimals() override { return false; }
    bool CanResetGroupTotalDecimals() override { return false; }
    bool CanBeLinkDestination(int row) override;
    bool CanShowGrandTotalAs() override { return false; }
    bool CanShowGroupTotalAs() override { return false; }
    void ClearEntry() override;
    bool CopyGrandTotalRange(const QString &) override { return false; }
    bool CopyGroupTotalRange(const QString &) override { return false; }
    bool CutGrandTotalRange(const QString &) override { return false; }
    bool CutGroupTotalRange(const QString &) override { return false; }
    void DeleteLine() override;
    void FillPickListPosition(TEntryFunctionPickListInfo &info) override;
    bool InsertEmbeddedSeries() override;
    void InsertFunctionName(const QString &, const QString &, int, int) override {}
    bool InsertLine() override;
    bool InsertNewSeries() override;
    // Typing "e", "m" or "s" recalls nothing here.
    bool IsRecallKey(QChar) override { return false; }
    void AttachPickList(const TFunctionPickListWindowStateInfo &) override {}
    void DetachPickList(const TFunctionPickListWindowStateInfo &) override {}
    bool PasteData() override { return false; }
    bool PasteGrandTotalRange(const QString &) override { return false; }
    bool PasteGroupTotalRange(const QString &) override { return false; }
    bool PasteSeries(const QString &sessionId) override;
    bool PasteTapeLine(const QString &sessionId,
                       qvCalObj::TLinePaste paste = qvCalObj::TLinePaste::Line) override;
    bool PasteTape(const QString &sessionId) override;
    void HandleRecallKey(QChar &) override {}
    // The tape's refresh; a memory tape with lines then ends with a zero
    // total line just above its last row.
    void RefreshTape() override;
    bool InsertZeroTotalLine() override;

private:
    bool StoreValue(QString value, int decimals, QChar trigUnits, const QString &totalType,
                    const QString &seriesType, const QString &annotation, bool minus);
    // A new line at the end of the entries of the series found (the row
    // above its end line): the series' decimals raised to decimals, a
    // three-part time value turning a "T2" series into "T3". The focus
    // stands on the new line.
    bool OpenValueLine(int found, const QString &seriesType, int decimals, const QString &value);
    // A new series starts on the last row, which may hold nothing or an
    // operator alone (a link that never came); a value there that cannot be
    // completed is kept and the store refused with the reason.
    bool LastRowTakesNewSeries(TSeriesBase &rule);
    // Moves the focus to the row's entry cell without completing the entry
    // it leaves, then lets queued messages run.
    void FocusEntryAt(int row);
    // Raises the current series' decimals to at least decimals.
    void RaiseDecimalPlaces(int decimals);
    // Writes the annotation and the value into the focus line and completes
    // the entry there; the tape is marked modified.
    void AnnotateAndEnter(const QString &value, const QString &annotation);
    void GridKeyPressInEntries(QChar &key);
    void GridKeyPressInTableColumns(QChar &key);
};

namespace qvMemObj {

// The memory series that takes a value of a series of the source type: a
// group or grand total's value goes into the standard series.
QString SeriesTypeForSource(const QString &sourceType);

// After a link destination was pasted into the memory tape (its focus
// line): a link on the tape's last line starts the memory series there,
// any other is completed like a typed "=". seriesType is the source's.
void CompleteLinkDestination(TCalculator &tape, const QString &seriesType);

} // namespace qvMemObj
