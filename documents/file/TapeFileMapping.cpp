/*
 * Copies a tape between the calculator and its section of the document file: shown columns,
 * settings, lines, column widths, titles and notes. Capturing only reads the tape. Applying keeps
 * a strict order: the columns are placed first, since cells and widths are addressed by where the
 * columns then stand, the old lines are cleared before the new ones are written, and the typing
 * state is rebuilt last from the new focus line. ColumnKindOfIndex works out the same column
 * arrangement from the section alone, without a tape.
 */
#include "TapeFileMapping.h"

#include "DocumentFileKeys.h"
#include "DocumentFileText.h"

#include "qvCalObj.h"

#include <algorithm>
#include <array>

namespace {

// Pairs a column's file switch with its kind. Entries and symbols are not listed, as applying a
// file never hides them.
struct TColumnKey {
    const char *Key;
    TTapeColumn Kind;
};

// The optional columns' keys, in the order a tape places them.
constexpr std::array<TColumnKey, 5> ColumnKeys = {{
    {"LineNumCol=", TTapeColumn::LineNumbers},
    {"LinksCol=", TTapeColumn::Links},
    {"RunTotalCol=", TTapeColumn::RunningTotal},
    {"TableColsCol=", TTapeColumn::TableColumns},
    {"AnnotationsCol=", TTapeColumn::Annotations},
}};

// The place in the array is the option's number, 1 to 5, so the order must stay in step with
// DataEntryOptionNumber and DataEntryOptionOfNumber. Place 0 is a filler and stands for no option.
constexpr std::array<const char *, 6> DataEntryWords = {"", "ManualStart", "AutoStart", "EnterKeyStart", "AutoEmbed",
                                                        "AddingMachine"};

QString Key(const char *key)
{
    return QLatin1StringView(key);
}

} // namespace

namespace TapeFileMapping {

void CaptureTape(const TCalculator &tape, TTapeFileSection &section)
{
    const TTapeLayout &layout = tape.Layout();
    TFileParams &p = section.Params;
    p.Set(Key("LineNumCol="), layout.IsLineNumbersShown());
    // The entries and symbols columns are written as shown whatever the tape; ColumnKindOfIndex
    // likewise counts them without asking.
    p.Set(Key("EntriesCol="), true);
    p.Set(Key("SymbolsCol="), true);
    p.Set(Key("LinksCol="), layout.IsLinksShown());
    p.Set(Key("RunTotalCol="), layout.IsRunningTotalShown());
    p.Set(Key("TableColsCol="), layout.IsTableColumnsShown());
    p.Set(Key("AnnotationsCol="), layout.IsAnnotationsShown());
    p.Set(Key("ThousandSep="), tape.TapeSettings().IsThousandSeparatorsShown());
    p.Set(Key("ThousandthSep="), tape.TapeSettings().IsThousandthSeparatorsShown());
    p.Set(Key("LastSeriesDecimals="), qint64(tape.TapeSettings().GetDefaultDecimalPlaces()));
    p.Set(Key("LastSeriesTotalType="), tape.TapeSettings().GetDefaultTotalType());
    p.Set(Key("LastSeriesTrigUnits="), QString(tape.TapeSettings().GetDefaultTrigUnits()));
    // An option outside 1 to 5 is written as an empty text. That matches none of the words when
    // read, so the tape then keeps the option it has.
    const int option = DataEntryOptionNumber(tape.TapeSettings().GetDataEntryOption());
    p.Set(Key("DataEntryOption="),
          QString(QLatin1StringView(option >= 1 && option <= 5 ? DataEntryWords[static_cast<size_t>(option)] : "")));
    p.Set(Key("ShowGrandTotalItemCount="), tape.TapeSettings().IsShowGrandTotalItemCount());
    p.Set(Key("ShowGroupTotalItemCount="), tape.TapeSettings().IsShowGroupTotalItemCount());
    p.Set(Key("ShowSeriesTotalItemCount="), tape.TapeSettings().IsShowSeriesTotalItemCount());
    p.Set(Key("TapeLabel="), tape.TapeLabel());
    p.Set(Key("TapeLineCount="), qint64(tape.Rows().LineCount()));

    const TZor_ExtStringGrid &grid = tape.Grid();
    section.Widths.clear();
    // Widths are stored by the column's kind, with -1 for the index, so they find their column
    // again wherever it stands. A column the layout has no kind for is left out.
    for (int column = 0; column < grid.ColCount(); ++column)
        if (const auto kind = layout.ColumnKindOf(column))
            // A column wider than a file takes is kept as wide as it takes.
            section.Widths.push_back(
                {{TapeColumnNumber(*kind), -1}, std::min(grid.ColWidths(column), DocumentFile::MaxColumnWidth), 0});

    section.Report.Set(Key("Title="), tape.DefaultTitle());
    section.Report.Set(Key("PageHeading="), tape.DefaultPageHeader());
    section.Notes = tape.NoteLines();

    const TTapeRows &rows = tape.Rows();
    const int entries = layout.EntriesColumn();
    const int symbols = layout.SymbolsColumn();
    // -1 marks a hidden annotations column; the lines then go out with an empty annotation.
    const int annotations = layout.IsAnnotationsShown() ? layout.AnnotationsColumn() : -1;
    section.Lines.clear();
    section.Lines.reserve(static_cast<size_t>(rows.LineCount()));
    // LastRow is included. The lines carry no number of their own, so their order in the section
    // is what puts them back in their rows.
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
        TTapeFileLine line;
        line.Entry = grid.CellText(entries, row);
        line.Code = grid.CellText(symbols, row);
        line.HasCode = true;
        line.Params = rows.GetRowParams(row);
        if (annotations >= 0)
            line.Annotation = grid.CellText(annotations, row);
        section.Lines.push_back(std::move(line));
    }
}

// Gives the kind number of the column at a position, counted from 0, as the section's own switches
// arrange the columns; nullopt when the position lies outside them.
std::optional<int> ColumnKindOfIndex(const TTapeFileSection &section, int index)
{
    // A missing switch counts as hidden here, while ApplyTape leaves such a column as the tape has
    // it.
    auto shown = [&](const char *key) { return section.Params.Bool(Key(key)).value_or(false); };
    std::vector<int> order;
    // The annotations switch stands for two columns, a narrow one at the far left and the wide one
    // at the far right. With line numbers and links shown, index 1 is the entries column and index
    // 4 is out of range; with annotations on as well, entries move to 2 and index 5 is the
    // annotations column.
    if (shown("AnnotationsCol="))
        order.push_back(TapeColumnNumber(TTapeColumn::NarrowAnnotation));
    if (shown("LineNumCol="))
        order.push_back(TapeColumnNumber(TTapeColumn::LineNumbers));
    order.push_back(TapeColumnNumber(TTapeColumn::Entries));
    order.push_back(TapeColumnNumber(TTapeColumn::Symbols));
    if (shown("LinksCol="))
        order.push_back(TapeColumnNumber(TTapeColumn::Links));
    if (shown("RunTotalCol="))
        order.push_back(TapeColumnNumber(TTapeColumn::RunningTotal));
    if (shown("TableColsCol="))
        order.push_back(TapeColumnNumber(TTapeColumn::TableColumns));
    if (shown("AnnotationsCol="))
        order.push_back(TapeColumnNumber(TTapeColumn::Annotations));
    if (index < 0 || index >= static_cast<int>(order.size()))
        return std::nullopt;
    return order[static_cast<size_t>(index)];
}

void ApplyTape(const TTapeFileSection &section, TCalculator &tape)
{
    const TFileParams &p = section.Params;
    TTapeLayout &layout = tape.Layout();
    // Done before any column index is looked up, because showing or hiding a column shifts those
    // to its right.
    for (const TColumnKey &column : ColumnKeys)
        if (const auto shown = p.Bool(Key(column.Key)))
            layout.PlaceColumnKind(column.Kind, *shown);

    // Clamped before the cast to int, so a huge number cannot wrap: 250 becomes 99 and -7 becomes
    // -1.
    if (const auto decimals = p.Int(Key("LastSeriesDecimals=")))
        tape.SetDefaultDecimalPlaces(static_cast<int>(std::clamp<qint64>(*decimals, -1, 99)));
    if (const auto type = p.Text(Key("LastSeriesTotalType=")))
        tape.SetDefaultTotalType(*type);
    // The unit is the text's first character; the test for empty is needed because at(0) must not
    // be called on an empty string.
    if (const auto units = p.Text(Key("LastSeriesTrigUnits=")); units && !units->isEmpty())
        tape.SetDefaultTrigUnits(units->at(0));
    // A word that matches none of the five leaves the data entry option as it is.
    if (const auto word = p.Text(Key("DataEntryOption=")))
        for (int option = 1; option <= 5; ++option)
            if (*word == QLatin1StringView(DataEntryWords[static_cast<size_t>(option)]))
                if (const auto value = DataEntryOptionOfNumber(option))
                    tape.SetDataEntryOption(*value);
    // The copy is taken after the setters above; one taken earlier could put the former defaults
    // back when it is assigned. Counts the file does not mention keep the tape's value.
    TTapeSettings settings = tape.TapeSettings();
    settings.ShowGrandTotalItemCount =
        p.Bool(Key("ShowGrandTotalItemCount=")).value_or(settings.ShowGrandTotalItemCount);
    settings.ShowGroupTotalItemCount =
        p.Bool(Key("ShowGroupTotalItemCount=")).value_or(settings.ShowGroupTotalItemCount);
    settings.ShowSeriesTotalItemCount =
        p.Bool(Key("ShowSeriesTotalItemCount=")).value_or(settings.ShowSeriesTotalItemCount);
    tape.AssignSettings(settings);
    if (const auto label = p.Text(Key("TapeLabel=")))
        tape.SetTapeLabel(*label);

    TZor_ExtStringGrid &grid = tape.Grid();
    // The lines, written with the tape's select-cell rules detached; the
    // focus ends on the last line, where typing goes on.
    auto selectCell = std::move(grid.OnSelectCell);
    // Cleared by hand, because a move does not promise to leave the source empty. The handler is
    // put back once the lines are in and the focus is set.
    grid.OnSelectCell = nullptr;
    // The focus goes to the first data row before the rows are cut, so it does not stay on a row
    // that disappears.
    grid.SetCurrent(layout.EntriesColumn(), grid.FixedRows());
    tape.Rows().FreeAllRowParams();
    // Cutting down to one data row and growing again drops the old rows instead of reusing them;
    // the one row that stays is emptied by hand below.
    grid.SetRowCount(grid.FixedRows() + 1);
    // The line kept is a new line as much as the ones added: the tape's row
    // height, whatever it had before.
    grid.SetRowHeights(grid.FixedRows(), grid.DefaultRowHeight());
    for (int column = 0; column < grid.ColCount(); ++column)
        grid.SetCells(column, grid.FixedRows(), QString());
    // One row for each line after the fixed ones: with 1 fixed row and 3 lines the count is 4 and
    // the lines fill rows 1 to 3.
    grid.SetRowCount(grid.FixedRows() + static_cast<int>(section.Lines.size()));
    const int entries = layout.EntriesColumn();
    const int symbols = layout.SymbolsColumn();
    const int annotations = layout.IsAnnotationsShown() ? layout.AnnotationsColumn() : -1;
    int row = grid.FixedRows();
    for (const TTapeFileLine &line : section.Lines) {
        grid.SetCells(entries, row, line.Entry);
        grid.SetCells(symbols, row, line.Code);
        // The old parameters were freed above, so a line with none needs no call.
        if (!line.Params.isEmpty())
            tape.Rows().SetRowParams(line.Params, row);
        // With the annotations column hidden there is no cell to take the text, and the line's
        // annotation is not put on the tape.
        if (annotations >= 0)
            grid.SetCells(annotations, row, line.Annotation);
        ++row;
    }
    // Line numbers are not read from the file but counted anew from the first data row.
    tape.Rows().RewriteLineNumbers(tape.Rows().FirstDataRow());
    grid.SetCurrent(entries, grid.RowCount() - 1);
    grid.OnSelectCell = std::move(selectCell);

    for (const TFileColumnWidth &width : section.Widths) {
        // A width naming a kind is placed where that kind stands now, and skipped if the tape does
        // not show it; one without a kind goes by its index. The index may come from the file, so
        // it is held against the grid's columns before use.
        int column = width.Column.Index;
        if (width.Column.Kind >= 0 && !layout.GetColumnOfKind(static_cast<TTapeColumn>(width.Column.Kind), column))
            continue;
        if (column >= 0 && column < grid.ColCount())
            grid.SetColWidths(column, width.Width);
    }

    // Unlike the settings above, a missing title or page heading clears the tape's own, so nothing
    // of the former tape is left in print.
    tape.SetDefaultTitle(section.Report.Text(Key("Title=")).value_or(QString()));
    tape.SetDefaultPageHeader(section.Report.Text(Key("PageHeading=")).value_or(QString()));
    tape.AssignNoteLines(section.Notes);
    tape.Typing().ResetRunningTotal();
    tape.Typing().ClearPendingEntry();
    // The last line's entry is the file's, not typed over: completing it
    // keeps a link it carries.
    tape.Typing().SetPendingEntryText(tape.Rows().GetEntryText(tape.Rows().LastRow()));
    // The series and the cells the focus line had are gone with the lines:
    // typing goes on in those of the new focus line.
    tape.SelectCurrentSeries(tape.FocusRow());
    // Comes after the series has been selected, so the columns are refreshed for the new focus
    // line and its series.
    tape.Typing().RefreshColumnsForRow(tape.FocusRow());
}

} // namespace TapeFileMapping
