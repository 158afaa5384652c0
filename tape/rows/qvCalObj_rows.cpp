// Row model: row properties, cell readers and writers, deleting rows.
#include "qvCalObj.h"

#include "RowHgtMp.h"
#include "SGridLib.h"
#include "StringLb.h"
#include "qvGloCon.h"

namespace {

// Trims the characters up to the blank from both ends, as entry texts are
// compared.
QString TrimText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

bool IsBlankText(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

} // namespace

// --- TCalcParams ------------------------------------------------------------

void TCalcParams::SetText(const QString &text)
{
    m_text = text;
    m_pairs.clear();
    const QStringList items = StringLb::ReadCommaList(text);
    m_pairs.reserve(static_cast<size_t>(items.size()));
    for (const QString &item : items) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            continue;
        m_pairs.push_back({item.left(eq), item.mid(eq + 1)});
    }
    const TPair *styp = Find(RowParam::SeriesType);
    m_seriesType = styp ? styp->Value : QString();
}

const TCalcParams::TPair *TCalcParams::Find(QStringView name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const TPair &pair : m_pairs)
        if (QStringView(pair.Name).compare(name, Qt::CaseInsensitive) == 0)
            return &pair;
    return nullptr;
}

QString TCalcParams::Value(QStringView name) const
{
    const TPair *pair = Find(name);
    return pair ? pair->Value : QString();
}

// --- Property access --------------------------------------------------------

const TCalcParams *TCalculator::ParamsAt(int row) const
{
    if (!IsValidRow(row))
        return nullptr;
    return dynamic_cast<const TCalcParams *>(m_grid.Objects(EntriesColumn(), row));
}

TCalcParams *TCalculator::ParamsAt(int row)
{
    if (!IsValidRow(row))
        return nullptr;
    return dynamic_cast<TCalcParams *>(m_grid.Objects(EntriesColumn(), row));
}

QString TCalculator::StypAt(int row) const
{
    const TCalcParams *params = ParamsAt(row);
    return params ? params->SeriesType() : QString();
}

QString TCalculator::GetRowParams(int row) const
{
    const TCalcParams *params = ParamsAt(row);
    return params ? params->Text() : QString();
}

void TCalculator::SetRowParams(const QString &text, int row)
{
    if (!IsValidRow(row))
        return;
    if (text.isEmpty()) {
        m_grid.SetObjects(EntriesColumn(), row, nullptr);
        return;
    }
    if (TCalcParams *params = ParamsAt(row)) {
        params->SetText(text);
        return;
    }
    m_grid.SetObjects(EntriesColumn(), row, std::make_unique<TCalcParams>(text));
}

QString TCalculator::GetRowParam(QStringView name, int row) const
{
    const TCalcParams *params = ParamsAt(row);
    return params ? params->Value(name) : QString();
}

void TCalculator::SetRowParam(QStringView name, const QString &value, int row)
{
    if (!IsValidRow(row))
        return;
    SetRowParams(StringLb::SetCommaListValue(name.toString(), value, GetRowParams(row)), row);
}

void TCalculator::FreeRowParams(int first, int last)
{
    if (first > last || !IsValidRow(first) || !IsValidRow(last))
        return;
    for (int row = first; row <= last; ++row)
        m_grid.SetObjects(EntriesColumn(), row, nullptr);
}

void TCalculator::FreeAllRowParams()
{
    FreeRowParams(0, m_grid.RowCount() - 1);
}

QString TCalculator::GetSeriesTypeCode(int row) const
{
    return IsValidRow(row) ? StypAt(row) : QStringLiteral("?");
}

void TCalculator::SetSeriesTypeCode(const QString &code, int row)
{
    SetRowParam(RowParam::SeriesType, code, row);
}

QString TCalculator::GetLinkId(int row) const
{
    return GetRowParam(RowParam::LinkId, row);
}

void TCalculator::SetLinkId(int row, const QString &command)
{
    if (!IsValidRow(row))
        return;
    SetRowParam(RowParam::LinkId, command, row);
    SetModified(true);
}

void TCalculator::ClearLinkSuffix(int row)
{
    const QString command = GetLinkId(row);
    const qsizetype comma = command.indexOf(u',');
    if (comma >= 0)
        SetLinkId(row, command.left(comma));
}

QString TCalculator::GetTableColumnId(int row) const
{
    return GetRowParam(RowParam::TableColumnId, row);
}

void TCalculator::SetTableColumnId(int row, const QString &id)
{
    if (!IsValidRow(row))
        return;
    SetRowParam(RowParam::TableColumnId, id, row);
    SetModified(true);
}

QString TCalculator::GetTableColumnNumber(int row) const
{
    return GetRowParam(RowParam::TableColumnNumber, row);
}

void TCalculator::SetTableColumnNumber(int row, const QString &number)
{
    if (!IsValidRow(row))
        return;
    SetRowParam(RowParam::TableColumnNumber, number, row);
    SetModified(true);
}

QString TCalculator::GetTotalLineStatus(int row) const
{
    return GetRowParam(RowParam::TotalLineStatus, row);
}

void TCalculator::SetTotalLineStatus(const QString &status, int row)
{
    SetRowParam(RowParam::TotalLineStatus, status, row);
}

QString TCalculator::GetLineGroupStatus(int row) const
{
    return GetRowParam(RowParam::LineGroupStatus, row);
}

void TCalculator::SetLineGroupStatus(const QString &status, int row)
{
    SetRowParam(RowParam::LineGroupStatus, status, row);
}

// A row of a group or grand total block becomes the block's closing line:
// from the block's total line the row below it, from any other row the
// series settings row. Rows outside such blocks become -1.
void TCalculator::RedirectToBlockClosingLine(int &row) const
{
    if (!IsGroupTotalSeriesRow(row) && !IsGrandTotalSeriesRow(row)) {
        row = -1;
        return;
    }
    if (IsGroupTotalLine(row) || IsGrandTotalLine(row)) {
        row = IsValidRow(row + 1) ? row + 1 : -1;
        return;
    }
    int settings = -1;
    FindSeriesSettingsRow(row, settings);
    row = settings;
}

QString TCalculator::GetTotalDisplayMode(int row) const
{
    RedirectToBlockClosingLine(row);
    return GetRowParam(RowParam::TotalDisplayMode, row);
}

void TCalculator::SetTotalDisplayMode(const QString &mode, int row)
{
    RedirectToBlockClosingLine(row);
    SetRowParam(RowParam::TotalDisplayMode, mode, row);
}

QString TCalculator::GetTotalDecimalsSource(int row) const
{
    RedirectToBlockClosingLine(row);
    return GetRowParam(RowParam::TotalDecimalsSource, row);
}

void TCalculator::SetTotalDecimalsSource(const QString &source, int row)
{
    RedirectToBlockClosingLine(row);
    SetRowParam(RowParam::TotalDecimalsSource, source, row);
}

// --- Deleting rows ------------------------------------------------------------

void TCalculator::DeleteRows(int count, int first)
{
    if (count <= 0 || first < FirstDataRow() || first > LastRow())
        return;
    count = std::min(count, m_grid.RowCount() - first);
    if (count >= LineCount())
        return; // a tape keeps at least one line
    FreeRowParams(first, first + count - 1);
    TZor_RowHeightMap heights;
    heights.Capture(m_grid);
    SGridLib::DeleteRows(count, first, m_grid);
    heights.Restore(first, m_grid);
    NotifyLineCountChanged();
    SetModified(true);
}

// --- Cell writers -------------------------------------------------------------

void TCalculator::SetCellText(int column, int row, const QString &text)
{
    if (!IsValidRow(row) || !IsValidColumn(column))
        return;
    WidenColumnForText(column, row, text);
    FitLinksRowHeight(column, row, text);
    m_grid.SetCells(column, row, text);
}

void TCalculator::SetLineCode(const QString &code, int row)
{
    SetCellText(SymbolsColumn(), row, code);
}

namespace {
QString WithItemCount(const QString &code, int count, bool shown)
{
    return shown ? code + u'(' + QString::number(count) + u')' : code;
}
} // namespace

void TCalculator::SetTotalSymbolText(int row, const QString &code, int count)
{
    SetLineCode(WithItemCount(code, count, m_settings.ShowSeriesTotalItemCount), row);
}

void TCalculator::SetGroupTotalSymbolText(int row, const QString &code, int count)
{
    SetLineCode(WithItemCount(code, count, m_settings.ShowGroupTotalItemCount), row);
}

void TCalculator::SetGrandTotalSymbolText(int row, const QString &code, int count)
{
    SetLineCode(WithItemCount(code, count, m_settings.ShowGrandTotalItemCount), row);
}

void TCalculator::MakeTotalIndicatorLine(int row)
{
    SetCellText(EntriesColumn(), row, QString(10, u'='));
    SetLineCode(QStringLiteral("="), row);
}

void TCalculator::SetRunningTotalCellText(const QString &text, int row)
{
    if (IsRunningTotalShown())
        SetCellText(RunningTotalColumn(), row, text);
}

void TCalculator::ClearRunningTotalCell(int row)
{
    SetRunningTotalCellText(QString(), row);
}

void TCalculator::SetLinksCellText(int row, const QString &text)
{
    if (IsLinksShown())
        SetCellText(LinksColumn(), row, text);
}

void TCalculator::ClearTableColumnCell(int row)
{
    if (IsTableColumnsShown() && IsValidRow(row))
        m_grid.SetCells(TableColumnsColumn(), row, QString());
}

void TCalculator::SetAnnotationText(const QString &text, int row)
{
    if (IsAnnotationsShown() && row >= FirstDataRow() && IsValidRow(row))
        m_grid.SetCells(AnnotationsColumn(), row, text);
}

// --- Cell readers -------------------------------------------------------------

QString TCalculator::GetEntryText(int row) const
{
    if (row < FirstDataRow() || !IsValidRow(row))
        return QString();
    return m_grid.Cells(EntriesColumn(), row);
}

QString TCalculator::GetLineCode(int row) const
{
    return IsValidRow(row) ? m_grid.Cells(SymbolsColumn(), row) : QString();
}

QChar TCalculator::GetLineCodeChar(int row) const
{
    // The heading row's Symbols cell holds a heading, not a line code.
    if (row < FirstDataRow() || !IsValidRow(row))
        return QChar();
    const QString code = m_grid.Cells(SymbolsColumn(), row);
    return code.isEmpty() ? QChar() : code.at(0);
}

QString TCalculator::GetAnnotationText(int row) const
{
    if (!IsAnnotationsShown() || row < FirstDataRow() || !IsValidRow(row))
        return QString();
    return m_grid.Cells(AnnotationsColumn(), row);
}

QString TCalculator::GetEntryValueText(int row) const
{
    if (!IsOrdinaryEntryLine(row) && !IsTotalKindLine(row))
        return QString();
    return StripMultiplicativeOperator(GetEntryText(row));
}

QString TCalculator::StripMultiplicativeOperator(const QString &text)
{
    if (text.isEmpty() || !IsMultiplicativeOperatorChar(text.at(0)))
        return text;
    if (text.size() == 1)
        return QString();
    if (StringLb::IsAlphaChar(text.at(1)))
        return text;
    return text.mid(1);
}

bool TCalculator::IsEntryBlank(int row) const
{
    return IsValidRow(row) && IsBlankText(GetEntryText(row));
}

bool TCalculator::IsOperatorOnlyAt(int row) const
{
    return IsValidRow(row) && IsOperatorOnlyText(GetEntryText(row));
}

bool TCalculator::IsOperatorOnlyText(const QString &text)
{
    const QString t = TrimText(text);
    if (t.size() == 1)
        return IsOperatorChar(t.at(0));
    if (t.size() == 2)
        return IsOperatorChar(t.at(0)) && IsOperatorChar(t.at(1));
    return false;
}

bool TCalculator::IsNegativeEntryAt(int row) const
{
    const QString text = GetEntryText(row);
    if (text.size() < 2)
        return false;
    if (text.at(0) == u'-')
        return true;
    return text.at(1) == u'-' && IsMultiplicativeOperatorChar(text.at(0));
}

QChar TCalculator::SignOfText(const QString &text)
{
    const qsizetype minus = text.indexOf(u'-');
    return minus == 0 || minus == 1 ? QLatin1Char('-') : QLatin1Char('+');
}
