// The settings of a series: decimal places, total type and angle units,
// kept on the row that carries the settings of the series (a zero total
// line or the series' closing total line), with the defaults of the kind
// and the tape.
#pragma once

#include <QChar>
#include <QString>

class TSeriesBase;

class TSeriesSettings {
public:
    explicit TSeriesSettings(TSeriesBase &series) : m_series(series) {}
    TSeriesSettings(const TSeriesSettings &) = delete;
    TSeriesSettings &operator=(const TSeriesSettings &) = delete;

    // Read at the row that carries the settings of the series holding r.
    int SeriesDecimalPlaces(int r) const;
    QString SeriesTotalType(int r) const;
    QChar SeriesTrigUnits(int r) const;
    int DefaultDecimalPlaces() const;
    QString DefaultTotalType() const;
    QChar DefaultTrigUnits() const;
    // Written there only when the value is valid and the row exists.
    void WriteSeriesDecimalPlaces(int decimals, int r);
    void WriteSeriesTotalType(const QString &code, int r);
    void WriteSeriesTrigUnits(const QString &code, int r);
    bool IsValidDecimalPlaces(int decimals) const;
    bool IsValidTotalType(const QString &code) const;
    bool IsValidTrigUnits(const QString &code) const;
    // The decimal places / total type that apply at a row: the tape
    // default outside the series served, else the series', or those of an
    // embedded series above the row while they are not raised or set
    // automatically.
    int DecimalPlacesForRow(int row) const;
    void TotalTypeForRow(int row, QString &totalType) const;

private:
    TSeriesBase &m_series;
};
