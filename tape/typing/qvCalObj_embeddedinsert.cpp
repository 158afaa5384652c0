// Building an embedded series at the focus line of a standard series: the
// line becomes the external total line and a "(" line, a blank first line
// and a ")" line with the settings go before it.
#include "qvCalObj.h"

bool TStandardSeries::InsertEmbeddedSeriesAt()
{
    if (!Calculator || !Grid || !IsCurrent())
        return false;
    const int focus = FocusRow();
    if (!IsValid(focus) || Structure->IsLineGroupRow(focus) || Structure->IsInEmbeddedSeries(focus)
        || Structure->IsEmbeddedSeriesStart(focus))
        return false;
    // Only a blank line or an operator alone becomes an external total.
    const QString trimmed = EntryText(focus).trimmed();
    if (!trimmed.isEmpty() && !IsOperatorOnlyText(trimmed))
        return false;
    const int decimals = DecimalPlaces;
    const QString totalType = TotalType;
    const QChar units = TrigUnitsChar();
    Grid->SetCol(Layout->EntriesColumn());
    const QChar op = trimmed.isEmpty() ? QChar(u'+') : trimmed.at(0);
    Rows->SetCellText(Layout->EntriesColumn(), focus, QString(op));
    Rows->ClearRunningTotalCell(focus);
    Calculator->InsertRows(3, focus, QStringLiteral("e"));
    Rows->SetLineCode(QStringLiteral("("), focus);
    Rows->SetLineCode(QStringLiteral(" "), focus + 1);
    Rows->SetLineCode(QStringLiteral(")"), focus + 2);
    WriteSeriesDecimalPlaces(decimals, focus + 2);
    WriteSeriesTotalType(totalType, focus + 2);
    WriteSeriesTrigUnits(QString(units), focus + 2);
    MoveFocusQuietly(focus + 1);
    SelectLine(focus + 1);
    StoreTotalValue(TotalType, 0.0L);
    RememberedEntryText = GetEmptyEntryTemplate();
    EmbeddedTotalEntryText = RememberedEntryText;
    return true;
}
