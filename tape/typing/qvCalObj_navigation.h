#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The focus line of a tape: the user's moves, the focus questions and the
// values of the focus line's series.
class TTapeFocus : public TTapePart {
public:
    explicit TTapeFocus(TCalculator &calc) : TTapePart(calc) {}

    QString GetFocusSeriesType() const;
    QString GetFocusAnnotation() const;
    QString GetFocusEntryValueText() const;
    // The focus entry as the tape counts it (a number typed in cents and
    // waiting on an adding machine's last line with its cents).
    QString GetFocusEntryTextAsCounted() const;
    int GetFocusSeriesMaxDecimalPlaces() const;
    QString GetFocusSeriesTotalAnnotation() const;
    QString GetFocusTotalAnnotation() const;
    QString GetFocusTotalType() const;
    QChar GetFocusTrigUnits() const;
    bool IsFocusInTotalSeries() const;
    bool IsFocusInSortableSegment() const;
    // Moves the focus to the row's entry without completing or refusing the
    // entry it leaves; queued messages run.
    void MoveFocusQuietly(int row);
    // Scrolls the focus cell, or the row above it, into view.
    void MakeFocusCellVisible();
    // Moves the focus to the column of a shown kind.
    void FocusColumnOfKind(TTapeColumn kind);
    // The user's moves: the current series may refuse to let the focus
    // leave its line (its message with a beep, the focus stays).
    void MoveToFirstLine();
    void MoveToLastLine();
    // Clamped to the tape; the line is centred in the view.
    void MoveToLineNumber(int lineNumber);
    // The row below the visible rows becomes the top row and the focus
    // row; the last line when the view shows the tape's end.
    void MoveToNextPage();
    // A page of rows above the top row, never above the first line.
    void MoveToPriorPage();
    // Row moves inside the tape, not asked of the series.
    void MoveToNextRow();
    void MoveToPreviousRow();
    void MoveToRow(int row);
    // Tab and Shift+Tab: the entries, Table Columns and Annotations cells
    // of a line, then the next line's entries cell.
    void MoveToNextEditableCell();
    void MoveToPreviousEditableCell();
    // Focus questions.
    bool IsFocusInLineGroup() const;
    bool IsFocusOnExternalTotalLine() const;
    bool IsFocusOnLastLine() const;
    // A total (or the "=" line before it) directly followed by line groups
    // among which is a statistics group.
    bool FocusTotalPrecedesStatistics() const;
    bool IsFocusOnStatisticsGroupBoundary() const;
    // A zero total directly after line groups among which is a statistics
    // group; the inner one is not the line before the last.
    bool FocusZeroTotalFollowsStatistics() const;
    bool InnerZeroTotalFollowsStatistics() const;
    bool IsAnnotationCellFocused() const;
    bool IsEntryCellFocused() const;
    bool IsFocusEntryOperatorOnly() const;
    // The current series lets the focus leave its line for the row;
    // otherwise its message is recorded with a beep.
    bool MayLeaveFocusLineFor(int target);
    // A command that takes the focus to the row leaves its line as a move
    // there does: a line that cannot be left refuses and a changed entry
    // is completed first; false when either refuses.
    bool LeaveFocusLineFor(int target);
};
