#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// Entry-text views of a tape: an entry read with the function list and the
// operator characters of its row's series (number, function name, operand,
// sign).
class TTapeEntryViews : public TTapePart {
public:
    explicit TTapeEntryViews(TCalculator &calc) : TTapePart(calc) {}

    // ======================================================================
    // Entry-text views: the entry parsed with the function list and the
    // operator characters of the row's series.
    // The number part of an entry or total line of its series, or of a
    // line-group row that is neither a boundary nor a rule line.
    QString GetNumberTextAt(int row) const;
    // The function name of an entry line as typed; empty when none.
    QString GetFunctionNameAt(int row) const;
    // The signed operand of an entry or total line; for a complete function
    // entry its last argument.
    QString GetOperandTextAt(int row) const;
    // The operator character followed by the sign character, each when
    // present.
    QString GetEntryOperatorText(int row) const;
    // '-' when the operand text begins with "-", else '+'.
    QChar GetNumberSignAt(int row) const;
    bool EntryHasFunctionAt(int row) const;
    // The operand text is empty or a lone sign.
    bool IsNumberlessEntryAt(int row) const;
    bool IsLinkCommandAt(int row) const;
    bool IsCopyCommandAt(int row) const;
    // The sortable segment at the row holds only entries that are numbers
    // added or subtracted: none blank, operator-only, multiplicative, a
    // function or an expression.
    bool IsSortableSegmentAt(int row) const;
    // What the entry views need of the row's series, asked of its rule
    // object: whether the row is one of its entry or total lines, its
    // function list and its operator characters. A row outside any series
    // has no function list and the standard operators.
    bool HasSeriesOfRow(int row) const;
    bool IsEntryLineOfSeries(int row) const;
    bool IsTotalLineOfSeries(int row) const;
    const TEntryFunctionList *SeriesFunctionList(int row) const;
    QString SeriesOperatorChars(int row) const;
    TEntryContents ParseEntryAt(int row) const;
};
