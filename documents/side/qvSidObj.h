// qvSidObj: the side tape of a document, a scratch tape whose totals go
// back into entries of the document's other tapes. It is an ordinary tape
// but for the recall keys (it does not recall its own total) and the
// message with which it refuses to begin a series.
#pragma once

#include "qvCalObj.h"

class TSideCalculator : public TCalculator {
public:
    using TCalculator::TCalculator;

    // Overridden operations, in slot order.
    // "e" and "m": the side tape does not recall its own total.
    bool IsRecallKey(QChar key) override;
    // "m" posts UM_MemTotalToEntry, "e" UM_MemEntryToEntry; the key is
    // consumed either way.
    void HandleRecallKey(QChar &key) override;
    // Refused, with the side tape's message, while a changed entry on an
    // earlier line is not completed; the side tape is asked while another
    // page may be visible.
    bool BeginNewSeries(const QString &seriesType) override;
};
