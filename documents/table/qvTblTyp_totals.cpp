// The column totals of a results table under the rule line. A total is summed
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
// Also the cap on the decimals that DecimalTotalText shows.
constexpr int LongPrecision = 18;

// Built once, since AddColumnTotal both writes this text and fits the column width to it.
const QString &RuleLineText()
{
    static const QString text(10, u'=');
    return text;
}

struct TTapeCode {
    TTableTotalType Type;
    const char16_t *Code;
};
// Read in both directions by the two functions below. None has no entry, so it turns into an empty
// code, and an unknown code turns into None.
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
    // Infinity and NaN have no digits to count, so they are given the long precision without being
    // measured.
    if (!std::isfinite(sum))
        return true;
    // With 2 decimals the limit is 0.5 * 10^13, so 1234.56 passes at once.
    if (decimals >= 0 && std::fabs(sum) < 0.5L * MathLib::PowerOfTen(ShortPrecision - decimals))
        return false;
    // Sums near or above the limit are measured: 14 integer digits and 2 decimals make 16, more
    // than 15, and need the long precision.
    return MathLib::DigitCounts(sum).Integer + decimals > ShortPrecision;
}

// The message stands in the accumulated text as well as in the total cell. The next step
// recognises it there, so a total that is too big stays so until it is summed afresh.
TColumnTotalStep TooBig()
{
    const QString text = qvTblTyp::SumTooBig.toString();
    return {text, text};
}

QString DecimalTotalText(long double sum, int decimals, bool thousands, bool thousandths)
{
    const int shown = std::min(decimals, LongPrecision);
    // A plain zero without decimals is written directly; everything else goes through the
    // formatter, with at most 18 decimals.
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

void TTableTotals::SetCurrentColumnTotal(bool on)
{
    const int c = m_grid.Col();
    if (!m_table.IsDataColumn(c))
        return;
    if (!ColumnCanHaveTotal(c)) {
        qvMsgSto::SetLastBeepMessage(
            QStringLiteral("A table column that contains a function or an expression cannot have a total."));
        qvCalObj::Beep();
        return;
    }
    // Asking for the state the column already has leaves the table unmodified and sends no notice.
    if (on == m_table.ColumnHasTotal(c))
        return;
    if (on) {
        AddColumnTotal(c);
        // Looked up after the total was added, because AddColumnTotal may just have created the
        // line. If the total cell is out of view, it is scrolled in and its row becomes the
        // current one.
        const int totalLine = m_table.GetTotalLineRow();
        if (totalLine >= 0 && !SGridLib::IsCellVisible(c, totalLine, m_grid)) {
            SGridLib::MakeCellVisible(c, totalLine, m_grid);
            m_grid.SetRow(totalLine);
        }
        NotifyColumnTotalState(true);
        NotifyColumnDecimals(c);
    } else {
        RemoveColumnTotal(c);
        // RemoveColumnTotal leaves the accumulated text alone, so it is cleared here; otherwise
        // the old sum would stay with the column.
        SetColumnAT(c, QString());
        NotifyColumnTotalState(false);
    }
    m_table.SetModified(true);
}

void TTableTotals::AddColumnTotal(int c)
{
    if (!m_table.IsDataColumn(c))
        return;
    if (!m_table.HasTotalLine())
        EnsureTotalLines();
    // EnsureTotalLines can give up without adding a row, so both lines are checked again before
    // anything is written to them.
    const int ruleLine = m_table.GetRuleLineRow();
    if (ruleLine < 0 || !m_table.HasTotalLine())
        return;
    m_grid.SetCells(c, ruleLine, RuleLineText());
    m_table.Formats().FitColumnToText(c, RuleLineText());
    if (m_table.IsColumnEmpty(c)) {
        // The type has to be set before the total cell is written, here and in the other branch:
        // SetTotalCellText ignores a column that has no total type yet.
        SetColumnTotalType(c, TTableTotalType::Decimal);
        SetTotalCellText(c, QString());
    } else {
        SetColumnTotalType(c, GetTotalTypeFromFirstValue(c));
        RecalculateColumnTotal(c);
    }
}

void TTableTotals::RemoveColumnTotal(int c)
{
    if (!m_table.IsValidColumn(c) || c == 0)
        return;
    // Once the type is cleared the column has no total and SetTotalCellText would refuse it, so
    // the cells of both lines are emptied directly in the grid.
    m_table.SetColumnProperty(TableParam::TotalType, QString(), c);
    m_table.SetColumnProperty(TableParam::UserDecimals, QString(), c);
    if (const int totalLine = m_table.GetTotalLineRow(); totalLine >= 0)
        m_grid.SetCells(c, totalLine, QString());
    if (const int ruleLine = m_table.GetRuleLineRow(); ruleLine >= 0)
        m_grid.SetCells(c, ruleLine, QString());
    m_table.Formats().FitColumn(c);
    m_grid.AdjustHeadingHeight();
    // The rule and total lines are shared by all columns and go when the last total goes.
    if (m_table.GetTotalColumnCount() == 0)
        RemoveTotalLines();
    m_table.SetModified(true);
}

void TTableTotals::EnsureTotalLines()
{
    if (m_table.GetRuleLineRow() < 0) {
        const int rows = m_grid.RowCount();
        m_table.Editing().AppendRow();
        // An unchanged row count means no row was appended. Going on would turn the last existing
        // row into the rule line.
        if (m_grid.RowCount() == rows)
            return;
        m_table.Editing().RenumberLines();
        m_table.SetRowType(m_grid.RowCount() - 1, TTableRowType::RuleLine);
        // Rows cannot be moved while the lines stand; RemoveTotalLines allows it again.
        m_table.SetRowMoving(false);
    }
    if (!m_table.HasTotalLine()) {
        const int ruleLine = m_table.GetRuleLineRow();
        const int rows = m_grid.RowCount();
        // The total line belongs directly below the rule line. With 8 rows and the rule in row 7,
        // appending creates row 8; if other rows follow the rule, a row is inserted at ruleLine +
        // 1 instead. Either way the new row is ruleLine + 1, which is marked below.
        if (ruleLine == rows - 1)
            m_table.Editing().AppendRow();
        else
            m_table.Editing().InsertRows(1, ruleLine + 1);
        if (m_grid.RowCount() == rows)
            return;
        m_table.Editing().RenumberLines();
        m_table.SetRowType(ruleLine + 1, TTableRowType::TotalLine);
    }
}

void TTableTotals::RemoveTotalLines()
{
    // Each line is looked up just before it is deleted, because deleting a row shifts the numbers
    // of the rows beneath it.
    if (const int totalLine = m_table.GetTotalLineRow(); totalLine >= 0)
        m_table.Editing().DeleteRow(totalLine);
    if (const int ruleLine = m_table.GetRuleLineRow(); ruleLine >= 0)
        m_table.Editing().DeleteRow(ruleLine);
    m_table.SetRowMoving(true);
}

// ---------------------------------------------------------------------------
// Summing

TColumnTotalStep TTableTotals::AddToColumnTotal(const QString &cellText, const QString &displayedTotal,
                                                bool ownDecimals, int decimals, TTableTotalType type,
                                                const QString &accumulated) const
{
    // The cell is parsed here for callers that hold just its text. RecalculateColumnTotal has
    // parsed its cells already and calls AddValueToColumnTotal itself.
    return AddValueToColumnTotal(cellText, qvTblTyp::ReadCellValue(cellText), displayedTotal, ownDecimals, decimals,
                                 type, accumulated);
}

TColumnTotalStep TTableTotals::AddValueToColumnTotal(const QString &cellText, const qvTblTyp::TCellValue &cell,
                                                     const QString &displayedTotal, bool ownDecimals, int decimals,
                                                     TTableTotalType type, const QString &accumulated) const
{
    // The precision and rounding of long double arithmetic can depend on the FPU control word, so
    // its default is restored before anything is summed.
    if (!MathLib::FPUControlWordIsDefault())
        MathLib::RestoreFPUControlWord();
    // An empty cell changes neither text, even when the total is already too big.
    if (cellText.isEmpty())
        return {accumulated, displayedTotal};
    // Adding on to the message would read it as 0 and show a false small total.
    if (accumulated == qvTblTyp::SumTooBig)
        return TooBig();
    if (type == TTableTotalType::None)
        return {};

    const QString &method = m_table.RoundingMethod();
    long double s = 0.0L;
    // The accumulated text of a decimal or scientific total is the displayed text and may hold
    // digit separators, so these come out before it is read. Text that is no finite number counts
    // as 0.
    if (!MathLib::NumberTextValue(qvGloPrc::RemoveDigitSeparators(accumulated), s) || !std::isfinite(s))
        s = 0.0L;

    long double x = cell.Value;
    int q = decimals;
    int precision = ShortPrecision;
    // A number written with no more decimals than q is at q decimals already.
    const auto roundCell = [&] {
        // At q = 2 the number 2.5 is left alone and 2.345 is rounded. Values that were not written
        // as plain numbers, such as fractions, are rounded in any case, since their decimals are
        // not limited by how they were written.
        if (cell.Kind != qvTblTyp::TCellValueKind::Number || cell.Decimals > q)
            x = qvExArOp::RoundToDecimals(q, method, x);
    };
    // Decimals chosen for the column are fixed: each cell is rounded to q before it is added, so
    // the total is a sum of rounded values.
    if (ownDecimals) {
        roundCell();
        if (q > ShortPrecision)
            precision = LongPrecision;
    } else {
        // Without chosen decimals the sum widens to fit the cell: a total at 2 decimals plus 1.125
        // is carried on at 3. The precision is picked from the expected sum, so that integer
        // digits and decimals fit together.
        q = std::max(cell.Decimals, decimals);
        if (q > ShortPrecision || NeedsLongPrecision(s + x, q))
            precision = LongPrecision;
        roundCell();
    }

    try {
        if (!IsTimeType(type)) {
            // The sum is built up in s itself, which is then turned into text.
            qvExArOp::ApplyOperator(s, u'+', q, x, method, precision);
            QString text;
            if (type == TTableTotalType::Scientific) {
                text = MathLib::FloatToSciText(s);
                if (m_table.ShowThousandthSeparators())
                    text = qvGloPrc::InsertThousandthSeparators(text);
            } else {
                text = DecimalTotalText(s, q, m_table.ShowThousandSeparators(), m_table.ShowThousandthSeparators());
            }
            // Both texts are the same, so the next step continues from the digits shown.
            return {text, text};
        }
        // A parenthesised cell reads its angles in degrees.
        constexpr int Degrees = 1;
        // The time operator works from the cell's text and the tape code of the type, not from x.
        // The sum in s is in seconds.
        qvExArOp::ApplyTimeOperator(s, u'+', qvGloPrc::RemoveDigitSeparators(cellText),
                                    qvTblTyp::TotalTypeTapeCode(type), precision, q, Degrees, method, q);
        // The full seconds are accumulated apart from the display, so an hours and minutes total
        // does not lose the seconds it leaves out. An accumulated 5400 shows as one hour and
        // thirty minutes.
        return {MathLib::FloatToFullText(false, s), type == TTableTotalType::HoursMinutes
                                                        ? MathLib::SecondsToHMText(s)
                                                        : MathLib::SecondsToHMSText(s)};
    } catch (const ETimeValueOverflow &) {
        // An overflow makes the whole total too big, whereas the last handler below skips the one
        // cell and keeps the sum.
        return TooBig();
    } catch (const EOverflow &) {
        return TooBig();
    } catch (const ETallivorneError &) {
        // A cell the time arithmetic cannot read adds nothing.
        return {accumulated, displayedTotal};
    }
}

void TTableTotals::AddCellToColumnTotal(int c, const QString &cellText)
{
    if (!m_table.ColumnHasTotal(c))
        return;
    // Taken before the total cell is overwritten, because without chosen decimals the column's
    // places are read from that very cell.
    const int before = GetColumnDecimalPlaces(c);
    const TColumnTotalStep sum = AddToColumnTotal(cellText, GetTotalCellText(c), m_table.HasOwnDecimals(c),
                                                  before, m_table.GetColumnTotalType(c), m_table.GetColumnAT(c));
    SetColumnAT(c, sum.Accumulated);
    SetTotalCellText(c, sum.Displayed);
    // A cell with more decimals than the total widens it: 3.50 plus 1.125 gives 4.625, so 2 places
    // become 3. The column is then summed again with the new places for every cell. That pass
    // reads the grid, so the cell's text must already be there or it drops out of the total.
    if (GetColumnDecimalPlaces(c) != before) {
        RecalculateColumnTotal(c);
        if (c == m_grid.Col())
            NotifyColumnDecimals(c);
    }
}

void TTableTotals::RecalculateColumnTotal(int c)
{
    if (!m_table.IsDataColumn(c))
        return;
    if (m_table.IsColumnEmpty(c)) {
        // Nothing is left to sum: the next cell starts from 0, not from
        // the total of the cells that went.
        SetColumnAT(c, QStringLiteral("0"));
        SetTotalCellText(c, QString());
        return;
    }
    // Each cell is read once, for the decimals and for its step.
    std::vector<std::pair<int, qvTblTyp::TCellValue>> cells;
    // The largest number of decimals in the data cells, used below unless the column has its own.
    int most = 0;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        // Rule and total lines are no data rows and are skipped; otherwise the old total would be
        // added to the new one.
        const QString &text = m_grid.CellText(c, r);
        if (text.isEmpty() || !m_table.IsDataRow(r))
            continue;
        cells.emplace_back(r, qvTblTyp::ReadCellValue(text));
        most = std::max(most, cells.back().second.Decimals);
    }
    const bool own = m_table.HasOwnDecimals(c);
    // Fixed before the first step, so the places do not depend on the order of the rows: 1.5, 2.25
    // and 3 are all summed at 2 decimals and give 6.75.
    const int decimals = own ? GetColumnDecimalPlaces(c) : most;
    const TTableTotalType type = m_table.GetColumnTotalType(c);
    TColumnTotalStep sum{QStringLiteral("0"), QStringLiteral("0")};
    // Each step takes over both texts of the step before it, and the grid is written once, after
    // the last.
    for (const auto &[r, cell] : cells)
        sum = AddValueToColumnTotal(m_grid.CellText(c, r), cell, sum.Displayed, own, decimals, type,
                                    sum.Accumulated);
    SetColumnAT(c, sum.Accumulated);
    SetTotalCellText(c, sum.Displayed);
}

void TTableTotals::RecalculateAllTotals()
{
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (m_table.ColumnHasTotal(c))
            RecalculateColumnTotal(c);
}

void TTableTotals::RecalculateTotals() { RecalculateAllTotals(); }

void TTableTotals::ZeroAllTotals()
{
    // The accumulated texts alone go back to 0. The total cells keep what they show until a cell
    // is added or the column is summed again.
    for (int c = m_grid.ColCount() - 1; c >= 1; --c)
        if (m_table.ColumnHasTotal(c))
            SetColumnAT(c, QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// Decimals

int TTableTotals::GetColumnDecimalPlaces(int c) const
{
    if (!m_table.ColumnHasTotal(c))
        return 0;
    if (m_table.HasOwnDecimals(c)) {
        const QString own = m_table.GetColumnProperty(TableParam::UserDecimals, c);
        bool ok = false;
        const int n = own.toInt(&ok);
        // toInt also accepts a sign, as in "-2", so the text must consist of digits as well.
        // Anything else counts as 0 places.
        return ok && MathLib::IsDigitString(own) ? n : 0;
    }
    // Without chosen decimals the total cell itself tells the places, which ties this result to
    // what was last written there. A fraction or a time does not show them, so the data cells are
    // searched instead.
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

int TTableTotals::GetMaxCellDecimals(int c) const
{
    if (!m_table.IsValidColumn(c))
        return 0;
    int most = 0;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        const QString &text = m_grid.CellText(c, r);
        if (!text.isEmpty() && m_table.IsDataRow(r))
            most = std::max(most, qvTblTyp::ReadCellValue(text).Decimals);
    }
    return most;
}

void TTableTotals::SetColumnDecimals(int c, int n)
{
    // Choosing the places already in force stores nothing, so a column without its own decimals
    // goes on following its cells.
    if (n != GetColumnDecimalPlaces(c))
        m_table.SetColumnProperty(TableParam::UserDecimals, QString::number(n), c);
}

void TTableTotals::SetCurrentColumnDecimals(int n)
{
    const int c = m_grid.Col();
    if (!m_table.ColumnHasTotal(c))
        return;
    // The places in force chosen again change nothing the file keeps.
    const bool changed = n != GetColumnDecimalPlaces(c);
    // The property comes first because the summing reads it, and the width is fitted last because
    // it depends on the new total text.
    SetColumnDecimals(c, n);
    RecalculateColumnTotal(c);
    m_table.Formats().FitColumn(c);
    m_grid.AdjustHeadingHeight();
    if (changed)
        m_table.SetModified(true);
    // Sent even when the places stay the same, and after the summing, since the places may be read
    // from the new total cell.
    NotifyColumnDecimals(c);
}

int TTableTotals::GetCurrentColumnDecimals() const { return GetColumnDecimalPlaces(m_grid.Col()); }

// ---------------------------------------------------------------------------
// Total types

TTableTotalType TTableTotals::GetTotalTypeFromFirstValue(int c) const
{
    if (!m_table.IsValidColumn(c))
        return TTableTotalType::Decimal;
    // Row 1 alone decides; later rows are not consulted. A number with an exponent gives a
    // scientific total, a time of three parts one with seconds, any other time one in hours and
    // minutes, and everything else a decimal total.
    const qvTblTyp::TCellValue first = qvTblTyp::ReadCellValue(m_grid.CellText(c, 1));
    if (first.Kind == qvTblTyp::TCellValueKind::Number && first.Exponent)
        return TTableTotalType::Scientific;
    if (first.Kind == qvTblTyp::TCellValueKind::Time)
        return first.TimeParts == 3 ? TTableTotalType::HoursMinutesSeconds : TTableTotalType::HoursMinutes;
    return TTableTotalType::Decimal;
}

void TTableTotals::SetColumnTotalType(int c, TTableTotalType type)
{
    // None would take the total away; that is RemoveColumnTotal's work.
    if (type == TTableTotalType::None || !m_table.IsValidColumn(c) || c == 0)
        return;
    // Stored under TotalTypeCode, which is a different function from the tape code lookup above.
    m_table.SetColumnProperty(TableParam::TotalType, qvTblTyp::TotalTypeCode(type), c);
    m_table.SetModified(true);
}

void TTableTotals::SetCurrentColumnTotalType(const QString &code)
{
    const int c = m_grid.Col();
    if (!m_table.ColumnHasTotal(c))
        return;
    // An unknown code becomes None, which SetColumnTotalType ignores, so the column keeps its type
    // and is just summed again.
    SetColumnTotalType(c, qvTblTyp::TotalTypeOfTapeCode(code));
    RecalculateColumnTotal(c);
    m_table.Formats().FitColumn(c);
    m_grid.AdjustHeadingHeight();
}

QString TTableTotals::GetCurrentColumnTotalType() const
{
    return qvTblTyp::TotalTypeTapeCode(m_table.GetColumnTotalType(m_grid.Col()));
}

// ---------------------------------------------------------------------------
// The accumulated total and the total cell

void TTableTotals::SetColumnAT(int c, const QString &text)
{
    // Kept as a column property, apart from the total cell, because for time totals the two texts
    // differ.
    m_table.SetColumnProperty(TableParam::AccumulatedTotal, text, c);
}

QString TTableTotals::GetTotalCellText(int c) const
{
    const int totalLine = m_table.GetTotalLineRow();
    // No total line reads as an empty total, not as an error.
    return totalLine >= 0 ? m_grid.Cells(c, totalLine) : QString();
}

void TTableTotals::SetTotalCellText(int c, const QString &text)
{
    const int totalLine = m_table.GetTotalLineRow();
    // Callers may call this without checking: with no total line, or for a column without a total,
    // nothing is written.
    if (totalLine < 0 || !m_table.ColumnHasTotal(c))
        return;
    m_grid.SetCells(c, totalLine, text);
    m_table.Formats().FitColumnToText(c, text);
}

void TTableTotals::SetRoundingMethod(const QString &method)
{
    if (method == m_table.m_roundingMethod)
        return;
    m_table.m_roundingMethod = method;
    // The method enters into each rounding step, so sums made with the old one cannot be converted
    // and are built again from the cells.
    RecalculateAllTotals();
}

// ---------------------------------------------------------------------------
// Which columns may have a total

bool TTableTotals::ColumnCanHaveTotal(int c) const
{
    if (!m_table.IsDataColumn(c) || m_table.IsLineNumberColumn(c) || m_table.IsAnnotationColumn(c))
        return false;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        // Skipping these rows matters: the "=" text of a rule line is not a value and must not
        // decide whether the column can be summed.
        if (!m_table.IsDataRow(r))
            continue;
        // One data cell of kind Other is enough to rule out a total for the whole column.
        if (qvTblTyp::ReadCellValue(m_grid.CellText(c, r)).Kind == qvTblTyp::TCellValueKind::Other)
            return false;
    }
    return true;
}

bool TTableTotals::CanCurrentColumnHaveTotal() const { return ColumnCanHaveTotal(m_grid.Col()); }

bool TTableTotals::CurrentColumnAcceptsTotal() const
{
    const int c = m_grid.Col();
    // Stricter than CanCurrentColumnHaveTotal, as a table without any filled data row is refused
    // too.
    return !m_table.IsEmpty() && !m_table.IsLineNumberColumn(c) && !m_table.IsAnnotationColumn(c) &&
           ColumnCanHaveTotal(c);
}

// ---------------------------------------------------------------------------
// Notices

void TTableTotals::NotifyColumnDecimals(int c)
{
    // The handler is optional. It gets the places in force and whether they were chosen for the
    // column or follow from its cells.
    if (m_table.OnColumnDecimalsChanged)
        m_table.OnColumnDecimalsChanged(m_table, GetColumnDecimalPlaces(c), m_table.HasOwnDecimals(c));
}

void TTableTotals::NotifyColumnTotalState(bool flag)
{
    if (m_table.OnColumnTotalStateChanged)
        m_table.OnColumnTotalStateChanged(m_table, flag);
}
