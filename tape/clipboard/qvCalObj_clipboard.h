#pragma once

#include "qvCalObj_part.h"
#include "qvCalObj_cliprecord.h"
#include "qvCalObj_structure.h"
#include "qvCalObj_infolists.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// Clipboard records of tape data: which record the clipboard holds, the
// records of a line, a series, a total range or the whole tape written,
// and the steps of pasting lines and blocks. The copy, cut and paste
// commands themselves are the calculator's virtual operations.
class TTapeClipboard : public TTapePart {
public:
    explicit TTapeClipboard(TCalculator &calc) : TTapePart(calc) {}

    // The clipboard's text begins with the header of that record.
    bool ClipboardHoldsTapeLine() const;
    bool ClipboardHoldsCalcSeries() const;
    bool ClipboardHoldsEmbeddedSeries() const;
    bool ClipboardHoldsGrandTotalRange() const;
    bool ClipboardHoldsGroupTotalRange() const;
    bool ClipboardHoldsEntireTape() const;
    // An entry or total-kind line with a valid entry, or a line-group
    // result row.
    bool CanCopyLineAt(int row);
    // Whether giving the row the link command would close a circle of
    // links, and the lines of it; true when the link manager does not
    // answer.
    bool CheckPotentialCircularLink(int row, const QString &linkCommand, QString &lines);
    // Whether pasting lines with these links would close a circle of
    // links; true, with an empty message, when nobody answers.
    bool CheckPasteSeriesCircularLink(TTapeLinkInfoList &list, QString &msg);
    bool CheckPasteTapeCircularLink(TTapeLinkInfoList &list, int lineCount, int lastGrandEnd, int lastGroupEnd,
                                    int pasteRow, QString &msg);
    qvCalObj::TRecordLine RecordLineOfRow(int row) const;
    // The zero total written for the blank last line after a total.
    qvCalObj::TRecordLine SynthesisedClosingLine(int row, const QString &seriesType) const;
    bool WriteLineRecord(int row, const QString &sessionId, bool cut);
    // The records of the focus row; false (with a refusal where the command
    // gives one) when there is none. embedded: the series inside an
    // embedded series.
    bool BuildSeriesRecord(const QString &operation, const QString &sessionId, qvCalObj::TBlockRecord &record,
                           bool &embedded);
    bool BuildEmbeddedSeriesRecord(bool cut, const QString &sessionId, qvCalObj::TBlockRecord &record);
    bool BuildRangeRecord(bool grand, bool cut, const QString &sessionId, qvCalObj::TBlockRecord &record,
                          TRowRange &range);
    bool BuildTapeRecord(bool cut, const QString &sessionId, qvCalObj::TBlockRecord &record);
    bool CutTotalRange(bool grand, const QString &sessionId);
    // The decimal places of a new series of pasted numbers.
    int PastedDataDecimalPlaces(const QStringList &items, TSeriesBase &series) const;
    // A cell and the editor open on it.
    void WriteFocusCell(int column, int row, const QString &text);
    // The steps of a line paste after its checks.
    void PasteLineEntry(int row, QString entry);
    void PasteLineAnnotation(int row, const QString &annotation);
    void PasteLineLink(int row, const qvCalObj::TTapeLineRecord &record, bool sameDocument,
                       const QString &receiving, bool wasDestination, bool wasSource, bool hadTableColumn);
    void PasteLineTableColumn(int row, const qvCalObj::TTapeLineRecord &record, bool sameDocument,
                              bool hadTableColumn);
    // Whether the tape reads a pasted entry as it reads a typed one.
    qvCalObj::TEntryReader EntryReader() const;
    // Block pastes: the record on the clipboard under the header, checked;
    // false when the clipboard holds another kind (silently) or a damaged
    // one (refused).
    bool ReadPastedBlock(QLatin1StringView header, qvCalObj::TBlockRecord &record);
    // The pasted lines written into rows from first on.
    void WritePastedLines(const std::vector<qvCalObj::TRecordLine> &lines, int first, int count);
    // A paste from another document that carries an empty annotation shows
    // the Annotations column.
    void ShowAnnotationsForPaste(const qvCalObj::TBlockRecord &record, bool sameDocument);
    // After a block paste: the series at seriesRow recalculated (every
    // series when none), the series at the row current, the notices.
    void FinishBlockPaste(int row, TFoundRow seriesRow);
};
