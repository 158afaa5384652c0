// A standard series started at the tape's end with given settings, as a
// tape that stores values (the memory tape) begins its series.
#include "qvCalObj.h"

#include "LocaleInfo.h"

// Refuses with false, before anything is written, unless the row is the tape's last and a data
// row; unacceptable settings don't refuse the call but fall back one by one to the tape defaults.
bool TStandardSeries::StartSeriesAt(int row, int decimals, QChar trigUnits, const QString &totalType)
{
    if (!Calculator || !Grid || !IsValid(row) || row < Rows->FirstDataRow() || !Structure->IsLastRow(row))
        return false;
    if (!SeriesSettings().IsValidDecimalPlaces(decimals))
        decimals = Settings->DefaultDecimalPlaces;
    QString units(trigUnits);
    if (!SeriesSettings().IsValidTrigUnits(units))
        units = QString(Settings->DefaultTrigUnits);
    const QString type = SeriesSettings().IsValidTotalType(totalType) ? totalType : Settings->DefaultTotalType;

    TCalculator &calc = *Calculator;
    Rows->SetSeriesTypeCode(QString(), row);
    Rows->SetLineCode(QStringLiteral(" "), row);
    // Floating (99) gives a bare "+0"; 2 places give "+0", the locale's separator and "00"; 0
    // places still end in the separator.
    const QString zero = decimals == 99 ? QStringLiteral("+0")
                                        : QStringLiteral("+0") + LocaleInfo::Locale().DecimalSeparator
                                              + QString(decimals, QLatin1Char('0'));
    Rows->SetCellText(Layout->EntriesColumn(), row, zero);
    // Rows row + 1 to row + 3 are filled below; row + 4 is left as appended.
    for (int i = 0; i < 4; ++i)
        calc.AppendLine(QString(), u' ');
    Rows->MakeTotalIndicatorLine(row + 1);
    WriteZeroTotalLine(row + 3, decimals, units.at(0), type);
    WriteTotalLine(row + 2, u'T', 0.0L, QString());
    calc.Typing().ResetRunningTotal();
    // Runs last, once entry, indicator and both total lines exist.
    Recalculate(row);
    return true;
}
