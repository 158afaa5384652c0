// The settings a series keeps on its settings row: read, defaulted,
// validated and written, and those that apply at a row of the series served.
#include "qvCalObj.h"

#include "MathLib_numbers.h"
#include "qvGloPrc.h"

namespace {
// The nearest ")" line above the row inside first..last; none when there is
// none.
TFoundRow ClosingEmbeddedLineAbove(const TTapeStructure &structure, int row, int first)
{
    // Going upwards makes the first hit the nearest one. Stopping at first keeps the closing line
    // of an earlier series out.
    for (int r = row - 1; r >= first; --r)
        if (structure.IsEmbeddedSeriesEnd(r))
            return r;
    return std::nullopt;
}
} // namespace

// The sources are tried in order: the stored parameter, the digits shown by a zero total line,
// then the startup default. Without a settings row the tape setting applies, and without a
// calculator the answer is 2.
int TSeriesSettings::SeriesDecimalPlaces(int r) const
{
    const TFoundRow settingsRow = m_series.Calculator ? m_series.Structure->FindSeriesSettingsRow(r) : std::nullopt;
    if (!settingsRow)
        return m_series.Calculator ? m_series.Settings->DefaultDecimalPlaces : 2;
    int places = 0;
    const QString sdp = m_series.Rows->GetRowParam(RowParam::DecimalPlaces, *settingsRow);
    // A stored text that is empty, not a number or out of range is passed over, and the search
    // goes on below.
    if (!sdp.isEmpty() && MathLib::TextToInteger(sdp, places) && IsValidDecimalPlaces(places))
        return places;
    // A zero total line shows its places in its own text: "0.00" stands for 2. Digit separators
    // are removed first so that they do not disturb the count.
    if (m_series.Structure->IsZeroTotalLine(*settingsRow))
        return MathLib::DecimalPlacesOfText(qvGloPrc::RemoveDigitSeparators(m_series.Rows->GetEntryText(*settingsRow)));
    return DefaultDecimalPlaces();
}

QString TSeriesSettings::SeriesTotalType(int r) const
{
    const TFoundRow settingsRow = m_series.Calculator ? m_series.Structure->FindSeriesSettingsRow(r) : std::nullopt;
    if (!settingsRow)
        return m_series.Calculator ? m_series.Settings->DefaultTotalType : DefaultTotalType();
    const QString tt = m_series.Rows->GetRowParam(RowParam::TotalType, *settingsRow);
    // Just an empty parameter is replaced by the default; a stored code is returned as it is,
    // without asking IsValidTotalType.
    return tt.isEmpty() ? DefaultTotalType() : tt;
}

QChar TSeriesSettings::SeriesTrigUnits(int r) const
{
    const TFoundRow settingsRow = m_series.Calculator ? m_series.Structure->FindSeriesSettingsRow(r) : std::nullopt;
    if (!settingsRow)
        return m_series.Calculator ? m_series.Settings->DefaultTrigUnits : DefaultTrigUnits();
    const QString tu = m_series.Rows->GetRowParam(RowParam::TrigUnits, *settingsRow);
    // The test for empty must come first, because at(0) needs a character to read.
    return tu.isEmpty() ? DefaultTrigUnits() : tu.at(0);
}

int TSeriesSettings::DefaultDecimalPlaces() const
{
    return m_series.Calculator ? m_series.Calculator->StartupDecimalPlaces() : 2;
}

QString TSeriesSettings::DefaultTotalType() const
{
    // TotalTypes is a comma-separated list whose first item is the default: "a,b" gives "a". A
    // list without a comma is a single code and is returned whole.
    const qsizetype comma = m_series.TotalTypes.indexOf(u',');
    return comma < 0 ? m_series.TotalTypes : m_series.TotalTypes.left(comma);
}

QChar TSeriesSettings::DefaultTrigUnits() const
{
    return m_series.Calculator ? m_series.Calculator->StartupTrigUnits() : QLatin1Char('D');
}

void TSeriesSettings::WriteSeriesDecimalPlaces(int decimals, int r)
{
    if (!IsValidDecimalPlaces(decimals) || !m_series.Calculator)
        return;
    // If the series has no settings row yet, nothing is written and the caller is not told.
    if (const TFoundRow settingsRow = m_series.Structure->FindSeriesSettingsRow(r))
        m_series.Rows->SetRowParam(RowParam::DecimalPlaces, QString::number(decimals), *settingsRow);
}

void TSeriesSettings::WriteSeriesTotalType(const QString &code, int r)
{
    if (!IsValidTotalType(code) || !m_series.Calculator)
        return;
    if (const TFoundRow settingsRow = m_series.Structure->FindSeriesSettingsRow(r))
        m_series.Rows->SetRowParam(RowParam::TotalType, code, *settingsRow);
}

void TSeriesSettings::WriteSeriesTrigUnits(const QString &code, int r)
{
    if (!IsValidTrigUnits(code) || !m_series.Calculator)
        return;
    if (const TFoundRow settingsRow = m_series.Structure->FindSeriesSettingsRow(r))
        m_series.Rows->SetRowParam(RowParam::TrigUnits, code, *settingsRow);
}

bool TSeriesSettings::IsValidDecimalPlaces(int decimals) const
{
    // The value 99 is accepted in addition to the range of the kind, even when it lies above
    // MaxDecimalPlaces.
    return decimals == 99 || (m_series.MinDecimalPlaces <= decimals && decimals <= m_series.MaxDecimalPlaces);
}

bool TSeriesSettings::IsValidTotalType(const QString &code) const
{
    // Whole items are compared, so "a" does not match an item "ab". The empty code is refused
    // first because splitting an empty list gives one empty item, which would match it.
    return !code.isEmpty() && m_series.TotalTypes.split(u',').contains(code);
}

bool TSeriesSettings::IsValidTrigUnits(const QString &code) const
{
    return code == u"R" || code == u"D";
}

int TSeriesSettings::DecimalPlacesForRow(int row) const
{
    // Without a calculator or an editing context, or outside the bounds, the fields of the series
    // say nothing about this row.
    if (!m_series.Calculator || m_series.EditingContext == TEditingContext::None || !m_series.IsRowInSeriesBounds(row))
        return DefaultDecimalPlaces();
    // With automatic increase off, a row below an embedded series takes the places of that series.
    // The nearest closing line is asked, so after two embedded series the later one counts.
    if (!m_series.Settings->AutoIncreaseDecimalPlaces)
        if (const TFoundRow close = ClosingEmbeddedLineAbove(*m_series.Structure, row, m_series.SeriesStart))
            return SeriesDecimalPlaces(*close);
    return m_series.DecimalPlaces;
}

// Follows the same path as DecimalPlacesForRow, with AutoSetTotalType as the switch. The output is
// set on each way out, so the caller need not fill it beforehand.
void TSeriesSettings::TotalTypeForRow(int row, QString &totalType) const
{
    if (!m_series.Calculator || m_series.EditingContext == TEditingContext::None
        || !m_series.IsRowInSeriesBounds(row)) {
        totalType = DefaultTotalType();
        return;
    }
    if (!m_series.Settings->AutoSetTotalType)
        if (const TFoundRow close = ClosingEmbeddedLineAbove(*m_series.Structure, row, m_series.SeriesStart)) {
            totalType = SeriesTotalType(*close);
            return;
        }
    totalType = m_series.TotalType;
}
