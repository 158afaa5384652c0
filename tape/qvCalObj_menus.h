#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// What the menus may offer at the focus line (the queries no tape kind
// replaces), Copy to Side Tape's check, and the table-column ids the document
// reads before lines that feed the results table go.
class TTapeMenus : public TTapePart {
public:
    explicit TTapeMenus(TCalculator &calc) : TTapePart(calc) {}

    bool CanCopySeries();
    bool CanCutSeries();
    bool CanCopySeriesEntriesAsData();
    bool CanCopySeriesEntriesAsText();
    bool CanCopyTape();
    bool CanCutTape();
    bool CanCopyTapeEntriesAsText();
    bool CanCopyLine();
    bool CanCopySelectedText();
    bool CanCopySelectedTextAt(int row, int column);
    bool CanCutLine();
    bool CanBeLinkSource(int row);
    // The focus entry is blank or an operator with an optional sign.
    bool FocusEntryAcceptsNumber();
    // Allowed, or the message that says why not.
    bool CanCopyToSideTape(QString &msg);
    // Table-column ids for the document's confirmations before lines that
    // feed the results table go. False when there is none.
    // The focus line's id (on a "=" line, the total's below it).
    bool GetFocusLineTableColumnId(QString &id) const;
    // The id of the total that closes the focus line's series when a "="
    // line follows; position "leading" when it lies above the focus, else
    // "trailing".
    bool GetFocusTotalTableColumnId(QString &id, QString &position);
    // Every id of the row's embedded series, or of its series.
    bool GetSeriesTableColumnIds(int row, QStringList &list) const;
    bool GetSeriesTableColumnIdsOfFocus(QStringList &list) const;
    // In an embedded series whose external total line is not the last line:
    // the external total line's id and that of the total closing its series
    // with its position and line ("leading (at line 7)").
    bool GetEmbeddedSeriesTableColumnIds(QString &externalId, QString &position, QString &totalId);
    // On an external total line: the ids of its embedded series.
    bool GetExternalTotalTableColumnIds(QStringList &list) const;
    // Every id of the tape in line order.
    bool GetTableColumnIds(QStringList &list) const;
};
