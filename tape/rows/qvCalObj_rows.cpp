// Rows and cells (TTapeRows): the row geometry, row properties, and the
// readers and writers of the cell texts; the row property object.
#include "qvCalObj.h"

#include "RowHgtMp.h"
#include "SGridLib.h"
#include "StringLb.h"
#include "qvGloCon.h"

// Narrows the half-open span [first, last) from both ends. Control characters such as tab and line
// feed go along with the blank, while a no-break space (code 160) stays. Blanks inside the text
// are kept: a tab, "12 5" and a blank give "12 5". For an all-blank text the first loop runs up to
// last, the second does nothing, and the result is empty.
QString qvCalObj::TrimText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

namespace {

// Uses the same limit of 32 as TrimText, so it holds exactly when TrimText would give an empty
// text. An empty text counts as blank.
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
    // The text is kept whole, so Text() also gives back items that the loop below leaves out of
    // the pairs.
    m_text = text;
    m_pairs.clear();
    const QStringList items = StringLb::ReadCommaList(text);
    m_pairs.reserve(static_cast<size_t>(items.size()));
    for (const QString &item : items) {
        // Splits at the first '=' only: "LID=a=b" gives the name LID and the value "a=b". An item
        // without '=' makes no pair.
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            continue;
        m_pairs.push_back({item.left(eq), item.mid(eq + 1)});
    }
    // Must follow the loop, since it searches the finished pairs. The value is copied, so
    // SeriesType() stays usable without another search and without a pointer into the vector.
    const TPair *styp = Find(RowParam::SeriesType);
    m_seriesType = styp ? styp->Value : QString();
}

// Goes through the pairs in list order, so of two pairs with one name the earlier wins. The
// pointer leads into m_pairs and holds only until the next SetText.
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
    // A missing name and a name with an empty value give the same empty text; callers cannot tell
    // them apart here.
    const TPair *pair = Find(name);
    return pair ? pair->Value : QString();
}

// --- Rows -------------------------------------------------------------------

bool TTapeRows::IsTapeEmpty() const
{
    // Only the entry text counts: a single data row with a line code or properties but a blank
    // entry still makes an empty tape.
    return LineCount() == 1 && GetEntryText(FirstDataRow()).trimmed().isEmpty();
}

void TTapeRows::RewriteLineNumbers(int from)
{
    int column = -1;
    if (!m_layout.GetColumnOfKind(TTapeColumn::LineNumbers, column))
        return;
    // The lower bound keeps the heading rows from being numbered when from is smaller. With one
    // fixed row, row 1 gets 1 and row 5 gets 5.
    for (int r = std::max(from, FirstDataRow()); r <= LastRow(); ++r)
        m_grid.SetCells(column, r, QString::number(LineNumberOfRow(r)));
}

void TTapeRows::RewriteTableColumnNumbers()
{
    int column = -1;
    if (!m_layout.GetColumnOfKind(TTapeColumn::TableColumns, column))
        return;
    for (int r = FirstDataRow(); r <= LastRow(); ++r) {
        const QString number = GetTableColumnNumber(r);
        // Compares first, so that cells already holding their number are not written again.
        if (m_grid.CellText(column, r) != number)
            m_grid.SetCells(column, r, number);
    }
}

// --- Property access --------------------------------------------------------

const TCalcParams *TTapeRows::ParamsAt(int row) const
{
    if (!IsValidRow(row))
        return nullptr;
    // The cast gives nullptr both for a cell without an object and for one holding an object of
    // another type, so callers need only the one null test.
    return dynamic_cast<const TCalcParams *>(m_grid.Objects(m_layout.EntriesColumn(), row));
}

TCalcParams *TTapeRows::ParamsAt(int row)
{
    if (!IsValidRow(row))
        return nullptr;
    return dynamic_cast<TCalcParams *>(m_grid.Objects(m_layout.EntriesColumn(), row));
}

QString TTapeRows::StypAt(int row) const
{
    const TCalcParams *params = ParamsAt(row);
    return params ? params->SeriesType() : QString();
}

QString TTapeRows::GetRowParams(int row) const
{
    const TCalcParams *params = ParamsAt(row);
    return params ? params->Text() : QString();
}

void TTapeRows::SetRowParams(const QString &text, int row)
{
    if (!IsValidRow(row))
        return;
    // An empty list is never stored as an object, so a row without properties is one whose Entries
    // cell carries none.
    if (text.isEmpty()) {
        m_grid.SetObjects(m_layout.EntriesColumn(), row, nullptr);
        return;
    }
    // An existing object is read anew in place. Pointers from ParamsAt stay good, but the texts
    // and pairs behind them change.
    if (TCalcParams *params = ParamsAt(row)) {
        params->SetText(text);
        return;
    }
    // Ownership of the new object passes to the grid.
    m_grid.SetObjects(m_layout.EntriesColumn(), row, std::make_unique<TCalcParams>(text));
}

QString TTapeRows::GetRowParam(QStringView name, int row) const
{
    const TCalcParams *params = ParamsAt(row);
    return params ? params->Value(name) : QString();
}

void TTapeRows::SetRowParam(QStringView name, const QString &value, int row)
{
    if (!IsValidRow(row))
        return;
    // Reads the whole list, changes one pair in the text and stores the list again. When the last
    // pair goes, the text is empty and SetRowParams frees the object. The modified flag is left
    // alone here; setters such as SetLinkId raise it themselves.
    SetRowParams(StringLb::SetCommaListValue(name.toString(), value, GetRowParams(row)), row);
}

void TTapeRows::FreeRowParams(int first, int last)
{
    // Both ends are tested before anything is freed, so a range that reaches outside the grid
    // frees nothing at all.
    if (first > last || !IsValidRow(first) || !IsValidRow(last))
        return;
    for (int row = first; row <= last; ++row)
        m_grid.SetObjects(m_layout.EntriesColumn(), row, nullptr);
}

void TTapeRows::FreeAllRowParams()
{
    // Starts at row 0, so heading rows are covered too. With no rows the last index is -1 and
    // FreeRowParams does nothing.
    FreeRowParams(0, m_grid.RowCount() - 1);
}

QString TTapeRows::GetSeriesTypeCode(int row) const
{
    // "?" keeps a row outside the grid apart from a row inside it that has no STYP, which gives an
    // empty text.
    return IsValidRow(row) ? StypAt(row) : QStringLiteral("?");
}

void TTapeRows::SetSeriesTypeCode(const QString &code, int row)
{
    SetRowParam(RowParam::SeriesType, code, row);
}

QString TTapeRows::GetLinkId(int row) const
{
    return GetRowParam(RowParam::LinkId, row);
}

void TTapeRows::SetLinkId(int row, const QString &command)
{
    // SetRowParam tests the row as well, but without this test a row outside the grid would still
    // mark the tape modified.
    if (!IsValidRow(row))
        return;
    SetRowParam(RowParam::LinkId, command, row);
    m_modified = true;
}

void TTapeRows::ClearLinkSuffix(int row)
{
    const QString command = GetLinkId(row);
    const qsizetype comma = command.indexOf(u',');
    // Cuts at the first comma: "a,b" becomes "a". Without a comma nothing is written and the
    // modified flag stays as it was.
    if (comma >= 0)
        SetLinkId(row, command.left(comma));
}

QString TTapeRows::GetTableColumnId(int row) const
{
    return GetRowParam(RowParam::TableColumnId, row);
}

void TTapeRows::SetTableColumnId(int row, const QString &id)
{
    if (!IsValidRow(row))
        return;
    SetRowParam(RowParam::TableColumnId, id, row);
    m_modified = true;
}

QString TTapeRows::GetTableColumnNumber(int row) const
{
    return GetRowParam(RowParam::TableColumnNumber, row);
}

void TTapeRows::SetTableColumnNumber(int row, const QString &number)
{
    if (!IsValidRow(row))
        return;
    SetRowParam(RowParam::TableColumnNumber, number, row);
    m_modified = true;
}

QString TTapeRows::GetTotalLineStatus(int row) const
{
    return GetRowParam(RowParam::TotalLineStatus, row);
}

void TTapeRows::SetTotalLineStatus(const QString &status, int row)
{
    SetRowParam(RowParam::TotalLineStatus, status, row);
}

QString TTapeRows::GetLineGroupStatus(int row) const
{
    return GetRowParam(RowParam::LineGroupStatus, row);
}

void TTapeRows::SetLineGroupStatus(const QString &status, int row)
{
    SetRowParam(RowParam::LineGroupStatus, status, row);
}

QString TTapeRows::GetTotalDisplayMode(int row) const
{
    // Changes this method's own copy of row, so the caller's row is untouched. The setter
    // redirects in the same way, so a value is read from the row it was written to.
    m_structure.RedirectToBlockClosingLine(row);
    return GetRowParam(RowParam::TotalDisplayMode, row);
}

void TTapeRows::SetTotalDisplayMode(const QString &mode, int row)
{
    m_structure.RedirectToBlockClosingLine(row);
    SetRowParam(RowParam::TotalDisplayMode, mode, row);
}

QString TTapeRows::GetTotalDecimalsSource(int row) const
{
    m_structure.RedirectToBlockClosingLine(row);
    return GetRowParam(RowParam::TotalDecimalsSource, row);
}

void TTapeRows::SetTotalDecimalsSource(const QString &source, int row)
{
    m_structure.RedirectToBlockClosingLine(row);
    SetRowParam(RowParam::TotalDecimalsSource, source, row);
}

// --- Deleting rows ------------------------------------------------------------

// --- Cell writers -------------------------------------------------------------

void TTapeRows::SetCellText(int column, int row, const QString &text)
{
    if (!IsValidRow(row) || !IsValidColumn(column))
        return;
    // Both fitting steps get the new text as an argument, because the cell still holds the old one
    // at this point.
    m_layout.WidenColumnForText(column, row, text);
    m_layout.FitLinksRowHeight(column, row, text);
    m_grid.SetCells(column, row, text);
}

void TTapeRows::SetLineCode(const QString &code, int row)
{
    SetCellText(m_layout.SymbolsColumn(), row, code);
}

namespace {
// "T" with count 3 gives "T(3)" when shown, else "T". The code stays in front, so GetLineCodeChar
// reads 'T' either way.
QString WithItemCount(const QString &code, int count, bool shown)
{
    return shown ? code + u'(' + QString::number(count) + u')' : code;
}
} // namespace

void TTapeRows::SetTotalSymbolText(int row, const QString &code, int count)
{
    SetLineCode(WithItemCount(code, count, m_settings.ShowSeriesTotalItemCount), row);
}

void TTapeRows::SetGroupTotalSymbolText(int row, const QString &code, int count)
{
    SetLineCode(WithItemCount(code, count, m_settings.ShowGroupTotalItemCount), row);
}

void TTapeRows::SetGrandTotalSymbolText(int row, const QString &code, int count)
{
    SetLineCode(WithItemCount(code, count, m_settings.ShowGrandTotalItemCount), row);
}

void TTapeRows::MakeTotalIndicatorLine(int row)
{
    SetCellText(m_layout.EntriesColumn(), row, QString(10, u'='));
    SetLineCode(QStringLiteral("="), row);
}

void TTapeRows::SetRunningTotalCellText(const QString &text, int row)
{
    // The column is asked for only while it is shown; otherwise the text is dropped.
    if (m_layout.IsRunningTotalShown())
        SetCellText(m_layout.RunningTotalColumn(), row, text);
}

void TTapeRows::ClearRunningTotalCell(int row)
{
    SetRunningTotalCellText(QString(), row);
}

void TTapeRows::SetLinksCellText(int row, const QString &text)
{
    if (m_layout.IsLinksShown())
        SetCellText(m_layout.LinksColumn(), row, text);
}

void TTapeRows::ClearTableColumnCell(int row)
{
    if (m_layout.IsTableColumnsShown() && IsValidRow(row))
        m_grid.SetCells(m_layout.TableColumnsColumn(), row, QString());
}

void TTapeRows::SetAnnotationText(const QString &text, int row)
{
    // Writes to the grid directly, without SetCellText, so the row is tested here. Heading rows
    // are refused as well.
    if (m_layout.IsAnnotationsShown() && row >= FirstDataRow() && IsValidRow(row))
        m_grid.SetCells(m_layout.AnnotationsColumn(), row, text);
}

// --- Cell readers -------------------------------------------------------------

QString TTapeRows::GetEntryText(int row) const
{
    if (row < FirstDataRow() || !IsValidRow(row))
        return QString();
    return m_grid.Cells(m_layout.EntriesColumn(), row);
}

QString TTapeRows::GetLineCode(int row) const
{
    // Unlike GetLineCodeChar this accepts the heading row and then gives its heading text.
    return IsValidRow(row) ? m_grid.Cells(m_layout.SymbolsColumn(), row) : QString();
}

QChar TTapeRows::GetLineCodeChar(int row) const
{
    // The heading row's Symbols cell holds a heading, not a line code.
    if (row < FirstDataRow() || !IsValidRow(row))
        return QChar();
    const QString &code = m_grid.CellText(m_layout.SymbolsColumn(), row);
    return code.isEmpty() ? QChar() : code.at(0);
}

QString TTapeRows::GetAnnotationText(int row) const
{
    if (!m_layout.IsAnnotationsShown() || row < FirstDataRow() || !IsValidRow(row))
        return QString();
    return m_grid.Cells(m_layout.AnnotationsColumn(), row);
}

QString TTapeRows::GetEntryValueText(int row) const
{
    // Lines of other kinds give an empty text, even when their entry cell holds something.
    if (!m_structure.IsOrdinaryEntryLine(row) && !m_structure.IsTotalKindLine(row))
        return QString();
    return StripMultiplicativeOperator(GetEntryText(row));
}

QString TTapeRows::StripMultiplicativeOperator(const QString &text)
{
    if (text.isEmpty() || !TTapeStructure::IsMultiplicativeOperatorChar(text.at(0)))
        return text;
    // A lone operator has no value. The test also guards the look at the second character below.
    if (text.size() == 1)
        return QString();
    if (StringLb::IsAlphaChar(text.at(1)))
        return text;
    return text.mid(1);
}

bool TTapeRows::IsEntryBlank(int row) const
{
    // The heading row counts as blank, because GetEntryText gives an empty text for it; a row
    // outside the grid does not.
    return IsValidRow(row) && IsBlankText(GetEntryText(row));
}

bool TTapeRows::IsOperatorOnlyAt(int row) const
{
    return IsValidRow(row) && IsOperatorOnlyText(GetEntryText(row));
}

bool TTapeRows::IsOperatorOnlyText(const QString &text)
{
    // Blanks at the ends are ignored. One operator or two in a row pass; an empty text or three
    // characters and more do not.
    const QString t = qvCalObj::TrimText(text);
    if (t.size() == 1)
        return TTapeStructure::IsOperatorChar(t.at(0));
    if (t.size() == 2)
        return TTapeStructure::IsOperatorChar(t.at(0)) && TTapeStructure::IsOperatorChar(t.at(1));
    return false;
}

bool TTapeRows::IsNegativeEntryAt(int row) const
{
    const QString text = GetEntryText(row);
    // A lone "-" is an operator without a number, so it is not negative. "-5" is, and so is a
    // multiplicative operator followed by "-5".
    if (text.size() < 2)
        return false;
    if (text.at(0) == u'-')
        return true;
    return text.at(1) == u'-' && TTapeStructure::IsMultiplicativeOperatorChar(text.at(0));
}

QChar TTapeRows::SignOfText(const QString &text)
{
    // Only the first '-' counts: "-5" (index 0) and "5-3" (index 1) give '-', "12-3" (index 2)
    // gives '+'. Without any '-' the index is -1, which also gives '+'.
    const qsizetype minus = text.indexOf(u'-');
    return minus == 0 || minus == 1 ? QLatin1Char('-') : QLatin1Char('+');
}
