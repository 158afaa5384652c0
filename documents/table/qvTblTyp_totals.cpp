// The results table: column totals under the rule line. A total is summed
// cell by cell with the exact decimal arithmetic of the tapes, or in seconds
// for the time types, never as a binary floating-point sum.
#include "qvTblTyp.h"

#include "Exceptions.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "SGridLib.h"
#include "TableCellValues.h"
#include "qvCalObj.h"
#include "qvExArOp.h"
#include "qvGloPrc_numbers.h"
#include "qvMsgSto.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Digits a sum keeps with up to 15 decimals, and beyond.
constexpr int ShortPrecision = 15;
constexpr int LongPrecision = 18;

const QString &RuleLineText()
{
    static const QString text(10, u'=');
    return text;
}

struct TTapeCode {
    TTableTotalType Type;
    const char16_t *Code;
};
constexpr TTapeCode TapeCodes[] = {
    {TTableTotalType::Decimal, u"DE"},
    {TTableTotalType::Scientific, u"SC"},
    {TTableTotalType::HoursMinutes, u"T2"},
    {TTableTotalType::HoursMinutesSeconds, u"T3"},
};

bool IsTimeType(TTableTotalType type)
{
    return type == TTableTotalType::HoursMinutes || type == TTableTotalType::HoursMinutesSeconds;
}

// Whether the integer digits of a sum and its decimals exceed the short
// precision. Below half of 10^(15 - decimals) the sum cannot have more than
// 15 - decimals integer digits, whichever way its digits are rounded, so
// most sums need not be measured.
bool NeedsLongPrecision(long double sum, int decimals)
{
    if (!std::isfinite(sum))
        return true;
    if (decimals >= 0 && std::fabs(sum) < 0.5L * MathLib::PowerOfTen(ShortPrecision - decimals))
        return false;
    return MathLib::DigitCounts(sum).Integer + decimals > ShortPrecision;
}

TColumnTotalStep TooBig()
{
    const QString text = qvTblTyp::SumTooBig.toString();
    return {text, text};
}

QString DecimalTotalText(long double sum, int decimals, bool thousands, bool thousandths)
{
    const int shown = std::min(decimals, LongPrecision);
    QString text = sum == 0 && shown == 0
                       ? QStringLiteral("0")
                       : MathLib::FormatFloatSafe(thousands ? MathLib::TFloatFormat::Grouped
                                                            : MathLib::TFloatFormat::Fixed,
                                                  LongPrecision, shown, sum);
    return thousandths ? qvGloPrc::InsertThousandthSeparators(text) : text;
}

} // namespace

namespace qvTblTyp {

QString TotalTypeTapeCode(TTableTotalType type)
{
    for (const TTapeCode &c : TapeCodes)
        if (c.Type == type)
            return QString::fromUtf16(c.Code);
    return QString();
}

TTableTotalType TotalTypeOfTapeCode(const QString &code)
{
    for (const TTapeCode &c : TapeCodes)
        if (code == QStringView(c.Code))
            return c.Type;
    return TTableTotalType::None;
}

} // namespace qvTblTyp

// ---------------------------------------------------------------------------
// Switching totals and the total lines

void TResultsTable::SetCurrentColumnTotal(bool on)
{
    const int c = m_grid.Col();
    if (!IsDataColumn(c))
        return;
    if (!ColumnCanHaveTotal(c)) {
        qvMsgSto::SetLastBeepMessage(
            QStringLiteral("A table column that contains a function or an expression cannot have a total."));
        qvCalObj::Beep();
        return;
    }
    if (on == ColumnHasTotal(c))
        return;
    if (on) {
        AddColumnTotal(c);
        const int totalLine = GetTotalLineRow();
        if (totalLine >= 0 && !SGridLib::IsCellVisible(c, totalLine, m_grid)) {
            SGridLib::MakeCellVisible(c, totalLine, m_grid);
            m_grid.SetRow(totalLine);
        }
        NotifyColumnTotalState(true);
        NotifyColumnDecimals(c);
    } else {
        RemoveColumnTotal(c);
        SetColumnAT(c, QString());
        NotifyColumnTotalState(false);
    }
    SetModified(true);
}

void TResultsTable::AddColumnTotal(int c)
{
    if (!IsDataColumn(c))
        return;
    if (!HasTotalLine())
        EnsureTotalLines();
    const int ruleLine = GetRuleLineRow();
    if (ruleLine < 0 || !HasTotalLine())
        return;
    m_grid.SetCells(c, ruleLine, RuleLineText());
    if (IsColumnEmpty(c)) {
        SetColumnTotalType(c, TTableTotalType::Decimal);
        SetTotalCellText(c, QString());
    } else {
        SetColumnTotalType(c, GetTotalTypeFromFirstValue(c));
        RecalculateColumnTotal(c);
    }
}

void TResultsTable::RemoveColumnTotal(int c)
{
    if (!IsValidColumn(c) || c == 0)
        return;
    SetColumnProperty(TableParam::TotalType, QString(), c);
    SetColumnProperty(TableParam::UserDecimals, QString(), c);
    if (const int totalLine = GetTotalLineRow(); totalLine >= 0)
        m_grid.SetCells(c, totalLine, QString());
    if (const int ruleLine = GetRuleLineRow(); ruleLine >= 0)
        m_grid.SetCells(c, ruleLine, QString());
    FitColumn(c);
    m_grid.AdjustHeadingHeight();
    if (GetTotalColumnCount() == 0)
        RemoveTotalLines();
    SetModified(true);
}

void TResultsTable::EnsureTotalLines()
{
    if (GetRuleLineRow() < 0) {
        const int rows = m_grid.RowCount();
        AppendRow();
        if (m_grid.RowCount() == rows)
            return;
        RenumberLines();
        SetRowType(m_grid.RowCount() - 1, TTableRowType::RuleLine);
        SetRowMoving(false);
    }
    if (!HasTotalLine()) {
        const int ruleLine = GetRuleLineRow();
        const int rows = m_grid.RowCount();
        if (ruleLine == rows - 1)
            AppendRow();
        else
            InsertRows(1, ruleLine + 1);
        if (m_grid.RowCount() == rows)
            return;
        RenumberLines();
        SetRowType(ruleLine + 1, TTableRowType::TotalLine);
    }
}

void TResultsTable::RemoveTotalLines()
{
    if (const int totalLine = GetTotalLineRow(); totalLine >= 0)
        DeleteRow(totalLine);
    if (const int ruleLine = GetRuleLineRow(); ruleLine >= 0)
        DeleteRow(ruleLine);
    SetRowMoving(true);
}

// ---------------------------------------------------------------------------
// Summing

TColumnTotalStep TResultsTable::AddToColumnTotal(const QString &cellText, const QString &displayedTotal,
                                                 bool ownDecimals, int decimals, TTableTotalType type,
                                                 const QString &accumulated) const
{
    return AddValueToColumnTotal(cellText, qvTblTyp::ReadCellValue(cellText), displayedTotal, ownDecimals, decimals,
                                 type, accumulated);
}

TColumnTotalStep TResultsTable::AddValueToColumnTotal(const QString &cellText, const qvTblTyp::TCellValue &cell,
                                                      const QString &displayedTotal, bool ownDecimals, int decimals,
                                                      TTableTotalType type, const QString &accumulated) const
{
    if (!MathLib::FPUControlWordIsDefault())
        MathLib::RestoreFPUControlWord();
    if (cellText.isEmpty())
        return {accumulated, displayedTotal};
    if (accumulated == qvTblTyp::SumTooBig)
        return TooBig();
    if (type == TTableTotalType::None)
        return {};

    const QString &method = m_roundingMethod;
    long double s = 0.0L;
    if (!MathLib::NumberTextValue(qvGloPrc::RemoveDigitSeparators(accumulated), s) || !std::isfinite(s))
        s = 0.0L;

    long double x = cell.Value;
    int q = decimals;
    int precision = ShortPrecision;
    // A number written with no more decimals than q is at q decimals already.
    const auto roundCell = [&] {
        if (cell.Kind != qvTblTyp::TCellValueKind::Number || cell.Decimals > q)
            x = qvExArOp::RoundToDecimals(q, method, x);
    };
    if (ownDecimals) {
        roundCell();
        if (q > ShortPrecision)
            precision = LongPrecision;
    } else {
        q = std::max(cell.Decimals, decimals);
        if (q > ShortPrecision || NeedsLongPrecision(s + x, q))
            precision = LongPrecision;
        roundCell();
    }

    try {
        if (!IsTimeType(type)) {
            qvExArOp::ApplyOperator(s, u'+', q, x, method, precision);
            QString text;
            if (type == TTableTotalType::Scientific) {
                text = MathLib::FloatToSciText(s);
                if (m_showThousandthSeparators)
                    text = qvGloPrc::InsertThousandthSeparators(text);
            } else {
                text = DecimalTotalText(s, q, m_showThousandSeparators, m_showThousandthSeparators);
            }
            return {text, text};
        }
        // A parenthesised cell reads its angles in degrees.
        constexpr int Degrees = 1;
        qvExArOp::ApplyTimeOperator(s, u'+', qvGloPrc::RemoveDigitSeparators(cellText),
                                    qvTblTyp::TotalTypeTapeCode(type), precision, q, Degrees, method, q);
        return {MathLib::FloatToFullText(false, s), type == TTableTotalType::HoursMinutes
                                                        ? MathLib::SecondsToHMText(s)
                                                        : MathLib::SecondsToHMSText(s)};
    } catch (const ETimeValueOverflow &) {
        return TooBig();
    } catch (const EOverflow &) {
        return TooBig();
    } catch (const ETallivorneError &) {
        // A cell the time arithmetic cannot read adds nothing.
        return {accumulated, displayedTotal};
    }
}

void TResultsTable::AddCellToColumnTotal(int c, const QString &cellText)
{
    if (!ColumnHasTotal(c))
        return;
    const int before = GetColumnDecimalPlaces(c);
    const TColumnTotalStep sum = AddToColumnTotal(cellText, GetTotalCellText(c), HasOwnDecimals(c), before,
                                                  GetColumnTotalType(c), GetColumnAT(c));
    SetColumnAT(c, sum.Accumulated);
    SetTotalCellText(c, sum.Displayed);
    if (GetColumnDecimalPlaces(c) != before) {
        RecalculateColumnTotal(c);
        if (c == m_grid.Col())
            NotifyColumnDecimals(c);
    }
}

void TResultsTable::RecalculateColumnTotal(int c)
{
    if (!IsDataColumn(c))
        return;
    if (IsColumnEmpty(c)) {
        // Nothing is left to sum: the next cell starts from 0, not from
        // the total of the cells that went.
        SetColumnAT(c, QStringLiteral("0"));
        SetTotalCellText(c, QString());
        return;
    }
    // Each cell is read once, for the decimals and for its step.
    std::vector<std::pair<int, qvTblTyp::TCellValue>> cells;
    int most = 0;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        const QString &text = m_grid.CellText(c, r);
        if (text.isEmpty() || !IsDataRow(r))
            continue;
        cells.emplace_back(r, qvTblTyp::ReadCellValue(text));
        most = std::max(most, cells.back().second.Decimals);
    }
    const bool own = HasOwnDecimals(c);
    const int decimals = own ? GetColumnDecimalPlaces(c) : most;
    const TTableTotalType type = GetColumnTotalType(c);
    TColumnTotalStep sum{QStringLiteral("0"), QStringLiteral("0")};
    for (const auto &[r, cell] : cells)
        sum = AddValueToColumnTotal(m_grid.CellText(c, r), cell, sum.Displayed, own, decimals, type,
                                    sum.Accumulated);
    SetColumnAT(c, sum.Accumulated);
    SetTotalCellText(c, sum.Displayed);
}

void TResultsTable::RecalculateAllTotals()
{
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (ColumnHasTotal(c))
            RecalculateColumnTotal(c);
}

void TResultsTable::RecalculateTotals() { RecalculateAllTotals(); }

void TResultsTable::ZeroAllTotals()
{
    for (int c = m_grid.ColCount() - 1; c >= 1; --c)
        if (ColumnHasTotal(c))
            SetColumnAT(c, QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// Decimals

int TResultsTable::GetColumnDecimalPlaces(int c) const
{
    if (!ColumnHasTotal(c))
        return 0;
    if (HasOwnDecimals(c)) {
        const QString own = GetColumnProperty(TableParam::UserDecimals, c);
        bool ok = false;
        const int n = own.toInt(&ok);
        return ok && MathLib::IsDigitString(own) ? n : 0;
    }
    const qvTblTyp::TCellValue total = qvTblTyp::ReadCellValue(GetTotalCellText(c));
    switch (total.Kind) {
    case qvTblTyp::TCellValueKind::Number:
        return total.Decimals;
    case qvTblTyp::TCellValueKind::Fraction:
    case qvTblTyp::TCellValueKind::Time:
        return GetMaxCellDecimals(c);
    default:
        return 0;
    }
}

int TResultsTable::GetMaxCellDecimals(int c) const
{
    if (!IsValidColumn(c))
        return 0;
    int most = 0;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        const QString &text = m_grid.CellText(c, r);
        if (!text.isEmpty() && IsDataRow(r))
            most = std::max(most, qvTblTyp::ReadCellValue(text).Decimals);
    }
    return most;
}

void TResultsTable::SetColumnDecimals(int c, int n)
{
    if (n != GetColumnDecimalPlaces(c))
        SetColumnProperty(TableParam::UserDecimals, QString::number(n), c);
}

void TResultsTable::SetCurrentColumnDecimals(int n)
{
    const int c = m_grid.Col();
    if (!ColumnHasTotal(c))
        return;
    SetColumnDecimals(c, n);
    RecalculateColumnTotal(c);
    FitColumn(c);
    m_grid.AdjustHeadingHeight();
    SetModified(true);
    NotifyColumnDecimals(c);
}

int TResultsTable::GetCurrentColumnDecimals() const { return GetColumnDecimalPlaces(m_grid.Col()); }

// ---------------------------------------------------------------------------
// Total types

TTableTotalType TResultsTable::GetTotalTypeFromFirstValue(int c) const
{
    if (!IsValidColumn(c))
        return TTableTotalType::Decimal;
    const qvTblTyp::TCellValue first = qvTblTyp::ReadCellValue(m_grid.CellText(c, 1));
    if (first.Kind == qvTblTyp::TCellValueKind::Number && first.Exponent)
        return TTableTotalType::Scientific;
    if (first.Kind == qvTblTyp::TCellValueKind::Time)
        return first.TimeParts == 3 ? TTableTotalType::HoursMinutesSeconds : TTableTotalType::HoursMinutes;
    return TTableTotalType::Decimal;
}

void TResultsTable::SetColumnTotalType(int c, TTableTotalType type)
{
    // None would take the total away; that is RemoveColumnTotal's work.
    if (type == TTableTotalType::None || !IsValidColumn(c) || c == 0)
        return;
    SetColumnProperty(TableParam::TotalType, qvTblTyp::TotalTypeCode(type), c);
    SetModified(true);
}

void TResultsTable::SetCurrentColumnTotalType(const QString &code)
{
    const int c = m_grid.Col();
    if (!ColumnHasTotal(c))
        return;
    SetColumnTotalType(c, qvTblTyp::TotalTypeOfTapeCode(code));
    RecalculateColumnTotal(c);
    FitColumn(c);
    m_grid.AdjustHeadingHeight();
}

QString TResultsTable::GetCurrentColumnTotalType() const
{
    return qvTblTyp::TotalTypeTapeCode(GetColumnTotalType(m_grid.Col()));
}

// ---------------------------------------------------------------------------
// The accumulated total and the total cell

void TResultsTable::SetColumnAT(int c, const QString &text)
{
    SetColumnProperty(TableParam::AccumulatedTotal, text, c);
}

QString TResultsTable::GetTotalCellText(int c) const
{
    const int totalLine = GetTotalLineRow();
    return totalLine >= 0 ? m_grid.Cells(c, totalLine) : QString();
}

void TResultsTable::SetTotalCellText(int c, const QString &text)
{
    const int totalLine = GetTotalLineRow();
    if (totalLine < 0 || !ColumnHasTotal(c))
        return;
    m_grid.SetCells(c, totalLine, text);
    FitColumnToText(c, text);
}

void TResultsTable::SetRoundingMethod(const QString &method)
{
    if (method == m_roundingMethod)
        return;
    m_roundingMethod = method;
    RecalculateAllTotals();
}

// ---------------------------------------------------------------------------
// Which columns may have a total

bool TResultsTable::ColumnCanHaveTotal(int c) const
{
    if (!IsDataColumn(c) || IsLineNumberColumn(c) || IsAnnotationColumn(c))
        return false;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        if (!IsDataRow(r))
            continue;
        if (qvTblTyp::ReadCellValue(m_grid.CellText(c, r)).Kind == qvTblTyp::TCellValueKind::Other)
            return false;
    }
    return true;
}

bool TResultsTable::CanCurrentColumnHaveTotal() const { return ColumnCanHaveTotal(m_grid.Col()); }

bool TResultsTable::CurrentColumnAcceptsTotal() const
{
    const int c = m_grid.Col();
    return !IsEmpty() && !IsLineNumberColumn(c) && !IsAnnotationColumn(c) && ColumnCanHaveTotal(c);
}

// ---------------------------------------------------------------------------
// Notices

void TResultsTable::NotifyColumnDecimals(int c)
{
    if (OnColumnDecimalsChanged)
        OnColumnDecimalsChanged(*this, GetColumnDecimalPlaces(c), HasOwnDecimals(c));
}

void TResultsTable::NotifyColumnTotalState(bool flag)
{
    if (OnColumnTotalStateChanged)
        OnColumnTotalStateChanged(*this, flag);
}
