#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The edit commands of a tape that no tape kind replaces: clearing cells
// and lines, deleting and emptying total blocks and embedded series,
// Show As on total blocks, writing texts into the focus line, and the
// refresh after a structural change.
class TTapeEditCommands : public TTapePart {
public:
    explicit TTapeEditCommands(TCalculator &calc) : TTapePart(calc) {}

    // Writes the text into an entry line of its series when that series
    // accepts it as an entry (the open editor on that cell follows);
    // nothing for an empty text.
    void SetEntryTextIfValid(int row, const QString &text);
    // A number into the focus entry when that is blank or only an operator;
    // completed at once unless the line is the tape's or an embedded
    // series' last line. Where a typed key starts a new series, the number
    // starts it (TTapeTyping::StartSeriesForPlacedValue). False, with its
    // message and a beep, otherwise. row, when given, receives the line the
    // number went into.
    bool PlaceNumberInEntry(const QString &text, int *row = nullptr);
    // The entries cell of a line-group row; nothing on other rows. The
    // focus version also writes the open editor of the entries column.
    void SetLineGroupEntryText(int row, const QString &text);
    void SetFocusLineGroupEntryText(const QString &text);
    // The focus line's annotation, while that column is shown.
    void SetFocusAnnotation(const QString &text);
    // The Annotations column is hidden or every annotation is empty.
    bool AreAnnotationsEmpty() const;
    // Show As on the current group or grand total block; nothing when the
    // current series is of the other kind.
    void ShowGroupTotalAsSingleLine();
    void ShowGroupTotalItemizedBySeries();
    void ShowGrandTotalAsSingleLine();
    void ShowGrandTotalItemizedByGroup();
    void ShowGrandTotalItemizedBySeries();
    // Edit commands. A refusal records its message with a beep.
    void ClearEntryCell();
    // Empties the last line: entry, annotation, link and table column.
    void ClearLastLine();
    void DeleteGrandTotal();
    void DeleteGroupTotal();
    void EmptyEmbeddedSeries();
    void PrepareEmbeddedSeriesCut();
    // The last row of first..last widened to the group and grand blocks
    // that deleting the series would leave without series.
    int ExtendDeletionToEmptiedBlocks(int first, int last, bool &groupRemoved, bool &grandRemoved) const;
    // What every structural change (rows inserted, deleted, cut, pasted)
    // refreshes: series result, settings notices, the focus row's kept
    // texts, line numbers, link texts; the tape is marked modified.
    void RefreshAfterStructuralChange();
    // The entries cell of the focus row, and the cell editor open on it.
    void SetFocusEntryText(const QString &text);
    // Insert Group Total ("gro") and Insert Grand Total ("gra") at the row.
    bool InsertTotalBlock(int row, const QString &kind);
};
