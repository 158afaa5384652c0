// The tape settings the document and the main window change. Each setter
// recalculates what depends on it, marks the tape modified and fires its
// hook.
#pragma once

#include "qvCalObj_part.h"
#include "qvCalObj_rows.h"

#include <QChar>
#include <QString>

class TSeriesBase;
class TTapeHooks;

class TTapeSettingChanges : public TTapePart {
public:
    explicit TTapeSettingChanges(TCalculator &calc) : TTapePart(calc) {}

    // Tape settings the document and the main window change. Each setter
    // recalculates what depends on it, marks the tape modified and fires
    // its hook.
    // 0 "up", 1 "even"; every series recalculated with the new method.
    void SetRoundingMethod(int method);
    // Digit grouping in the whole part / in the decimals: every entry is
    // rewritten in the new format.
    void SetThousandSeparators(bool on);
    void SetThousandthsSeparators(bool on);
    // Item counts on the total lines of series, group and grand totals:
    // turning off drops "(n)" from the line codes; turning on recounts.
    void SetShowSeriesTotalItemCount(bool on);
    void SetShowGroupTotalItemCount(bool on);
    void SetShowGrandTotalItemCount(bool on);
    // Optional columns. The focus cell and the top row stay; the column's
    // hook fires even when nothing changed.
    void ShowLineNumbersColumn(bool on);
    void ShowLinksColumn(bool on);
    void ShowRunningTotalColumn(bool on);
    void ShowTableColumnsColumn(bool on);
    void ShowAnnotationsColumn(bool on);
    // The one of the five above for an optional column kind; nothing for
    // any other kind.
    void ShowColumn(TTapeColumn kind, bool on);
    // Sorts the run of plain entry lines at the focus by their values, the
    // operator taken as the sign. A refusal records its message with a beep
    // and changes nothing.
    bool SortTapeSegment(bool ascending);
    // A digit-grouping option stored, every series rewritten in it, the
    // current series' remembered entry reformatted, the change reported.
    void ApplyDigitGrouping(bool TTapeSettings::*option, bool on, void (TSeriesBase::*reformat)(),
                            void (TTapeHooks::*notify)());
    // The "g" or "G" lines of the blocks of a series type after their item
    // count was switched: the count dropped, or the blocks recalculated.
    void RecountBlockTotals(QChar code, const QString &seriesType, bool on);
    // Shows or hides an optional column keeping the focus cell and the top
    // row; false when the column already was in that state.
    bool PlaceOptionalColumn(TTapeColumn kind, bool on);
};
