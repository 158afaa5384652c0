// The results table: creation, the property strings of columns and rows and
// their typed values.
#include "qvTblTyp.h"

#include "StringLb.h"
#include "TableLimits.h"

#include <QFontDatabase>

namespace TableLimits {

// The number shown is the one passed in, not MaxDataColumns, so the text can quote a lower maximum
// chosen in the General Options.
QString TooManyColumnsMessage(int maxDataColumns)
{
    return QStringLiteral("Adding another column to the table would exceed the maximum number of table DATA "
                          "columns of %1.  (You can change this maximum number in the General Options window.)")
        .arg(maxDataColumns);
}

} // namespace TableLimits

namespace qvTblTyp {

namespace {

// Takes the table by array reference so that N is deduced and the scan covers each pair. A value
// without a pair falls through to the null string, which is how None and Data come out as no code.
template <class TEnum, size_t N>
QString CodeOf(TEnum value, const std::pair<TEnum, const char16_t *> (&codes)[N])
{
    for (const auto &[type, code] : codes)
        if (type == value)
            return QString::fromUtf16(code);
    return QString();
}

// The inverse of CodeOf over the same pairs. The comparison is exact, so "ln" does not match "LN"
// and gives the fallback passed as none.
template <class TEnum, size_t N>
TEnum TypeOf(const QString &text, TEnum none, const std::pair<TEnum, const char16_t *> (&codes)[N])
{
    for (const auto &[type, code] : codes)
        if (text == QStringView(code))
            return type;
    return none;
}

// These tables serve both directions of the conversion. The codes end up in the property strings,
// so changing one here makes strings written with the old code read as None or Data. The default
// value of each enum has no pair on purpose of the lookup: a missing code and the default mean the
// same.
const std::pair<TTableColumnType, const char16_t *> ColumnTypeCodes[] = {
    {TTableColumnType::LineNumber, u"LN"},
    {TTableColumnType::Annotation, u"AN"},
};
const std::pair<TTableRowType, const char16_t *> RowTypeCodes[] = {
    {TTableRowType::RuleLine, u"TIL"},
    {TTableRowType::TotalLine, u"TNL"},
};
const std::pair<TTableTotalType, const char16_t *> TotalTypeCodes[] = {
    {TTableTotalType::Decimal, u"D"},
    {TTableTotalType::Scientific, u"S"},
    {TTableTotalType::HoursMinutes, u"2T"},
    {TTableTotalType::HoursMinutesSeconds, u"3T"},
};

} // namespace

QString ColumnTypeCode(TTableColumnType type) { return CodeOf(type, ColumnTypeCodes); }
TTableColumnType ColumnTypeOfCode(const QString &code)
{
    return TypeOf(code, TTableColumnType::None, ColumnTypeCodes);
}
QString RowTypeCode(TTableRowType type) { return CodeOf(type, RowTypeCodes); }
TTableRowType RowTypeOfCode(const QString &code) { return TypeOf(code, TTableRowType::Data, RowTypeCodes); }
QString TotalTypeCode(TTableTotalType type) { return CodeOf(type, TotalTypeCodes); }
TTableTotalType TotalTypeOfCode(const QString &code)
{
    return TypeOf(code, TTableTotalType::None, TotalTypeCodes);
}

} // namespace qvTblTyp

// ---------------------------------------------------------------------------
// Creation

TResultsTable::TResultsTable(TZor_ExtStringGrid &grid)
    : m_grid(grid), m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont))
{
    // The accessors dereference these pointers, so all five must exist before the first use of
    // Formats() and Keys() below. Each constructor receives a table whose later collaborators are
    // still null.
    m_cells = std::make_unique<TTableCells>(*this);
    m_editing = std::make_unique<TTableEditing>(*this);
    m_formats = std::make_unique<TTableFormats>(*this);
    m_keys = std::make_unique<TTableKeys>(*this);
    m_totals = std::make_unique<TTableTotals>(*this);
    // Starts with a heading row, the narrow column 0 and a single free cell at (1, 1), which has
    // no column type yet.
    m_grid.SetColCount(2);
    m_grid.SetRowCount(2);
    m_grid.SetFixedRows(1);
    m_grid.SetFixedCols(1);
    // Keeps the grid's other options, adds dragging of rows and columns and takes range selection
    // away.
    m_grid.SetOptions((m_grid.Options() | goRowMoving | goColMoving) & ~TGridOptions(goRangeSelect));
    m_grid.SetFont(m_font);
    m_grid.SetFontColor(ColorLib::ToQColor(clWindowText));
    m_formats->ApplyGridColors();
    const ITextMetrics &metrics = m_grid.Metrics();
    // The margin is half the width of an M. At a width of 12 pixels, each side gets 6 and the
    // double margin kept below is 12.
    m_grid.SetCellLeftRightMarginPixels(metrics.TextWidth(m_font, QStringLiteral("M")) / 2);
    m_doubleMargin = 2 * m_grid.CellLeftRightMarginPixels();
    m_grid.SetDefaultRowHeight(metrics.TextHeight(m_font) + 4);
    m_grid.SetDefaultColWidth(metrics.TextWidth(m_font, QStringLiteral("i")));
    // Makes column 0 as wide as a default row is high. This has to follow SetDefaultRowHeight,
    // whose result it reads.
    m_grid.SetColWidths(0, m_grid.DefaultRowHeight());
    Formats().MeasureAnnotationColumn();
    Keys().EditingOff();

    // The handlers go in last, so the set-up calls above cannot reach them. Each captures this,
    // which ties them to the table's lifetime; the destructor takes them out again. The grid
    // passes the column before the row, while the property methods of this class take the row
    // first.
    m_grid.OnSetCellAlignment = [this](TZor_ExtStringGrid &, int c, int r, TAlignment &alignment) {
        Formats().DoSetCellAlignment(c, r, alignment);
    };
    m_grid.OnSetCellColor = [this](TZor_ExtStringGrid &, int c, int r, TGridDrawState state, QColor &color) {
        Formats().DoSetCellColor(c, r, state, color);
    };
    m_grid.OnSetCellFontColor = [this](TZor_ExtStringGrid &, int c, int r, TGridDrawState state, QColor &color) {
        Formats().DoSetCellFontColor(c, r, state, color);
    };
    m_grid.OnColumnMoved = [this](TZor_ExtStringGrid &, int from, int to) { Editing().GridColumnMoved(from, to); };
    m_grid.OnRowMoved = [this](TZor_ExtStringGrid &, int from, int to) { Editing().GridRowMoved(from, to); };
    // The key is passed on by reference, here and in OnKeyPress, so a change made in Keys()
    // reaches the grid.
    m_grid.OnKeyDown = [this](TZor_ExtStringGrid &, int &key, TShiftState shift) { Keys().GridKeyDown(key, shift); };
    m_grid.OnKeyPress = [this](TZor_ExtStringGrid &, QChar &key) { Keys().GridKeyPress(key); };
    m_grid.OnSelectEditText = [this](TZor_ExtStringGrid &, int c, int r, TExtInplaceEdit &editor) {
        Keys().SelectEditText(c, r, editor);
    };
    m_grid.OnSelectCell = [this](TZor_ExtStringGrid &, int c, int r, bool &canSelect) {
        Keys().GridSelectCell(c, r, canSelect);
    };
    m_grid.OnEditTextGrow = [this](TZor_ExtStringGrid &, int, int, const QString &text, bool &accept) {
        Keys().GridEditTextGrow(text, accept);
    };
}

// The grid outlives the table, so a handler left in place would call into a destroyed object at
// the next event. The handlers are removed before the property objects, so that freeing those
// cannot call back either. The cell texts stay in the grid.
TResultsTable::~TResultsTable()
{
    m_grid.OnSetCellAlignment = nullptr;
    m_grid.OnSetCellColor = nullptr;
    m_grid.OnSetCellFontColor = nullptr;
    m_grid.OnColumnMoved = nullptr;
    m_grid.OnRowMoved = nullptr;
    m_grid.OnKeyDown = nullptr;
    m_grid.OnKeyPress = nullptr;
    m_grid.OnSelectEditText = nullptr;
    m_grid.OnSelectCell = nullptr;
    m_grid.OnEditTextGrow = nullptr;
    FreeCellProperties();
}

// Returns a reference to one shared string, built on the first call.
const QString &TResultsTable::AnnotationHeading()
{
    static const QString heading = QStringLiteral("Annotations");
    return heading;
}

const QString &TResultsTable::LineNumberHeading()
{
    static const QString heading = QStringLiteral("Line");
    return heading;
}

// The first loop covers the corner cell (0, 0), so the second starts at row 1.
void TResultsTable::FreeCellProperties()
{
    for (int c = 0; c < m_grid.ColCount(); ++c)
        m_grid.SetObjects(c, 0, nullptr);
    for (int r = 1; r < m_grid.RowCount(); ++r)
        m_grid.SetObjects(0, r, nullptr);
}

// Changes one flag and leaves the other grid options alone. The constructor starts with row moving
// on; reading back a rule line turns it off.
void TResultsTable::SetRowMoving(bool on)
{
    const TGridOptions options = m_grid.Options();
    m_grid.SetOptions(on ? options | goRowMoving : options & ~TGridOptions(goRowMoving));
}

// ---------------------------------------------------------------------------
// Property strings

QString TResultsTable::GetCellPropertyString(int r, int c) const
{
    // The grid wants column, row, the reverse of this method's parameters. The cast gives null for
    // a cell without an object and for an object of another type, and both read as an empty
    // string. The range of r and c is not checked here.
    const auto *params = dynamic_cast<const TRowColParams *>(m_grid.Objects(c, r));
    return params ? params->Params : QString();
}

void TResultsTable::SetCellParams(const QString &text, int r, int c)
{
    if (!m_grid.IsValidCell(c, r))
        return;
    // A cell without properties keeps no object at all, so the stored-cell walk gives just a text
    // record for it.
    if (text.isEmpty()) {
        m_grid.SetObjects(c, r, nullptr);
        return;
    }
    // An existing object is updated in place; otherwise the grid is handed a new one and owns it.
    if (auto *params = dynamic_cast<TRowColParams *>(m_grid.Objects(c, r)))
        params->Params = text;
    else
        m_grid.SetObjects(c, r, std::make_unique<TRowColParams>(text));
}

// Column attributes sit in row 0, so the column number becomes the second argument of the
// row-first call.
QString TResultsTable::GetColumnPropertyString(int c) const
{
    return IsValidColumn(c) ? GetCellPropertyString(0, c) : QString();
}

void TResultsTable::SetColumnPropertyString(const QString &text, int c)
{
    if (IsValidColumn(c))
        SetCellParams(text, 0, c);
}

// Row attributes sit in column 0. Cell (0, 0) therefore serves both row 0 and column 0, which
// share one property string.
QString TResultsTable::GetRowPropertyString(int r) const
{
    return IsValidRow(r) ? GetCellPropertyString(r, 0) : QString();
}

void TResultsTable::SetRowPropertyString(const QString &text, int r)
{
    if (IsValidRow(r))
        SetCellParams(text, r, 0);
}

// Looks one name up in the comma list. With "CT=LN" on a column, the name CT gives "LN", which
// GetColumnType turns into LineNumber. A column without properties skips the lookup.
QString TResultsTable::GetColumnProperty(QStringView name, int c) const
{
    const QString params = GetColumnPropertyString(c);
    return params.isEmpty() ? QString() : StringLb::GetCommaListValue(name.toString(), params);
}

// Reads the whole list, replaces one value and writes the whole list back through SetCellParams,
// so the other properties survive. The modified flag is left alone here; the typed setters below
// set it.
void TResultsTable::SetColumnProperty(QStringView name, const QString &value, int c)
{
    if (IsValidColumn(c))
        SetColumnPropertyString(StringLb::SetCommaListValue(name.toString(), value, GetColumnPropertyString(c)), c);
}

QString TResultsTable::GetRowProperty(QStringView name, int r) const
{
    const QString params = GetRowPropertyString(r);
    return params.isEmpty() ? QString() : StringLb::GetCommaListValue(name.toString(), params);
}

// Works as SetColumnProperty does, on the string kept in column 0.
void TResultsTable::SetRowProperty(QStringView name, const QString &value, int r)
{
    if (IsValidRow(r))
        SetRowPropertyString(StringLb::SetCommaListValue(name.toString(), value, GetRowPropertyString(r)), r);
}

// ---------------------------------------------------------------------------
// Typed properties

TTableColumnType TResultsTable::GetColumnType(int c) const
{
    // Nothing is cached: the type is parsed from the property string on each call, so it follows a
    // column wherever its heading object goes.
    return qvTblTyp::ColumnTypeOfCode(GetColumnProperty(TableParam::ColumnType, c));
}

QString TResultsTable::GetColumnId(int c) const { return GetColumnProperty(TableParam::ColumnId, c); }

TTableTotalType TResultsTable::GetColumnTotalType(int c) const
{
    return qvTblTyp::TotalTypeOfCode(GetColumnProperty(TableParam::TotalType, c));
}

QString TResultsTable::GetColumnAT(int c) const { return GetColumnProperty(TableParam::AccumulatedTotal, c); }

// A row without a code reads as Data, so ordinary rows need no property object.
TTableRowType TResultsTable::GetRowType(int r) const
{
    return qvTblTyp::RowTypeOfCode(GetRowProperty(TableParam::RowType, r));
}

// Passing None hands an empty value to SetColumnProperty, since None has no code.
void TResultsTable::SetColumnType(int c, TTableColumnType type)
{
    SetColumnProperty(TableParam::ColumnType, qvTblTyp::ColumnTypeCode(type), c);
    SetModified(true);
}

void TResultsTable::SetColumnId(int c, const QString &id)
{
    SetColumnProperty(TableParam::ColumnId, id, c);
    SetModified(true);
}

// Passing Data hands over an empty value in the same way, which GetRowType reads back as Data.
void TResultsTable::SetRowType(int r, TTableRowType type)
{
    SetRowProperty(TableParam::RowType, qvTblTyp::RowTypeCode(type), r);
    SetModified(true);
}
