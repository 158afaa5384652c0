// The table manager: the document's colours, font, separators and rounding
// method, kept here and given to every table.
#include "qvTblMgr.h"

#include "qvTblTyp.h"
#include "tExtGrid.h"

namespace {

// Stores the value and gives it to every table; nothing when unchanged.
template <class T, class F>
void Apply(T &stored, const T &value, const std::vector<TResultsTable *> &tables, F give)
{
    // An equal value returns before a table is touched. Calling a setter again with the stored
    // value therefore does not bring a newly added table into line: with separators already on,
    // SetThousandSeparators(true) reaches no table.
    if (stored == value)
        return;
    // Stored before the tables are told, so code that runs during the loop and reads the manager's
    // setting finds the new value.
    stored = value;
    for (TResultsTable *table : tables)
        give(*table, value);
}

} // namespace

void TTableManager::SetFocusHighlightColor(TColor color)
{
    // This colour has two destinations in each table: the selection colour of the formats and the
    // editor colour of the grid. The grid takes a QColor, hence the conversion. Dropping either
    // call would leave the cell editor and the selection in different colours.
    Apply(m_focusHighlightColor, color, Tables(), [](TResultsTable &table, TColor value) {
        table.Formats().SetSelectionColor(value);
        table.Grid().SetEditorColor(ColorLib::ToQColor(value));
    });
}

void TTableManager::SetCellColor(TColor color)
{
    Apply(m_cellColor, color, Tables(),
          [](TResultsTable &table, TColor value) { table.Formats().SetBackgroundColor(value); });
}

void TTableManager::SetFixedCellColor(TColor color)
{
    Apply(m_fixedCellColor, color, Tables(),
          [](TResultsTable &table, TColor value) { table.Formats().SetFixedColor(value); });
}

void TTableManager::SetFixedCellFontColor(TColor color)
{
    Apply(m_fixedCellFontColor, color, Tables(),
          [](TResultsTable &table, TColor value) { table.Formats().SetFixedFontColor(value); });
}

void TTableManager::SetCellFontColor(TColor color)
{
    Apply(m_fontColor, color, Tables(),
          [](TResultsTable &table, TColor value) { table.Formats().SetFontColor(value); });
}

void TTableManager::SetFocusHighlightFontColor(TColor color)
{
    Apply(m_focusHighlightFontColor, color, Tables(),
          [](TResultsTable &table, TColor value) { table.Formats().SetEditorFontColor(value); });
}

void TTableManager::SetNegativeNumberColor(TColor color)
{
    Apply(m_negativeNumberColor, color, Tables(),
          [](TResultsTable &table, TColor value) { table.Formats().SetNegativeNumberColor(value); });
}

void TTableManager::SetNegativeNumberFontColor(TColor color)
{
    Apply(m_negativeNumberFontColor, color, Tables(),
          [](TResultsTable &table, TColor value) { table.Formats().SetNegativeNumberFontColor(value); });
}

// Does not go through Apply, so there is no test for an unchanged font: each call gives the font
// to every table again.
void TTableManager::SetTableFont(const QFont &font)
{
    m_font = font;
    for (TResultsTable *table : Tables()) {
        table->Formats().SetFont(m_font);
        // The stored font colours are given again after the font, so each table ends up with them
        // whatever SetFont does to its colours.
        table->Formats().SetFontColor(m_fontColor);
        table->Formats().SetEditorFontColor(m_focusHighlightFontColor);
    }
}

// The rounding method goes to the table's Totals(), not to Formats() as the colours and separators
// do.
void TTableManager::SetRoundingMethod(const QString &method)
{
    Apply(m_roundingMethod, method, Tables(),
          [](TResultsTable &table, const QString &value) { table.Totals().SetRoundingMethod(value); });
}

void TTableManager::SetThousandSeparators(bool on)
{
    Apply(m_thousandSeparators, on, Tables(),
          [](TResultsTable &table, bool value) { table.Formats().SetThousandSeparators(value); });
}

void TTableManager::SetThousandthSeparators(bool on)
{
    Apply(m_thousandthSeparators, on, Tables(),
          [](TResultsTable &table, bool value) { table.Formats().SetThousandthSeparators(value); });
}

// Unlike the settings above, the choice is not stored in the manager here; it is only passed to
// the tables that exist at the time of the call.
void TTableManager::ShowAnnotationColumn(bool on)
{
    for (TResultsTable *table : Tables())
        table->Editing().ShowAnnotationColumn(on);
    // One relabelling after the loop is enough, and it has to wait until all tables have changed
    // their columns.
    RelabelAndRefresh();
}

void TTableManager::ShowLineNumberColumn(bool on)
{
    for (TResultsTable *table : Tables())
        table->Editing().ShowLineNumberColumn(on);
    RelabelAndRefresh();
}
