// Tape settings the document and the main window change: rounding, digit
// grouping, item counts, the display mode of total blocks, the optional
// columns and the sorting of a tape segment.
#include "qvCalObj.h"

#include "SGridLib.h"
#include "qvExArOp.h"

#include <map>

namespace {

void Refuse(const QString &message)
{
    // The message is stored before the beep, so it is already in place when the user hears that
    // something was refused.
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

} // namespace

// --- Rounding and digit grouping ------------------------------------------------------

void TTapeSettingChanges::SetRoundingMethod(int method)
{
    // An unchanged method costs no recalculation and leaves the tape unmodified.
    if (method == m_settings.RoundingMethod)
        return;
    m_settings.RoundingMethod = method;
    // Line groups are marked before the recalculation starts, so that their marks are already set
    // when it runs.
    m_calc.Hooks().MarkAllLineGroupsForRecalc();
    m_calc.Recalc().RecalculateAllSeries();
    m_calc.SetModified(true);
    m_calc.NotifySeriesResult(m_calc.FocusRow());
}

void TTapeSettingChanges::SetThousandSeparators(bool on)
{
    // The two grouping setters differ only in the option, the reformatting method and the hook;
    // the shared steps take these as member pointers.
    ApplyDigitGrouping(&TTapeSettings::ThousandSeparators, on, &TSeriesBase::ReformatEntryForThousands,
                       &TTapeHooks::NotifyThousandSeparatorsChanged);
}

void TTapeSettingChanges::SetThousandthsSeparators(bool on)
{
    ApplyDigitGrouping(&TTapeSettings::ThousandthSeparators, on, &TSeriesBase::ReformatEntryForThousandths,
                       &TTapeHooks::NotifyThousandthSeparatorsChanged);
}

void TTapeSettingChanges::ApplyDigitGrouping(bool TTapeSettings::*option, bool on, void (TSeriesBase::*reformat)(),
                                     void (TTapeHooks::*notify)())
{
    // The option is stored before anything is recalculated, because the entries are rewritten in
    // the format it selects. There is no test for an unchanged value: setting the same one again
    // still recalculates and fires the hook.
    m_settings.*option = on;
    m_calc.Hooks().MarkAllLineGroupsForRecalc();
    m_calc.Recalc().RecalculateAllSeries();
    // Done after the recalculation, so that the current series' remembered text matches the
    // rewritten entry and the new separators alone do not look like an edit.
    if (TSeriesBase *series = m_calc.m_currentSeries)
        (series->*reformat)();
    m_calc.SetModified(true);
    m_calc.NotifySeriesResult(m_calc.FocusRow());
    (m_calc.Hooks().*notify)();
}

// --- Item counts on total lines -------------------------------------------------------

namespace {

// Every line outside line groups whose code begins with the character.
template <class Visit>
void ForEachTotalCodeLine(const TTapeStructure &structure, const TTapeRows &rows, QChar code, Visit visit)
{
    // The last row is read again on each pass, so the loop keeps to the tape's end even if a visit
    // changes the number of rows.
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row)
        if (!structure.IsLineGroupRow(row) && structure.CodeBegins(row, code))
            visit(row);
}

} // namespace

void TTapeSettingChanges::SetShowSeriesTotalItemCount(bool on)
{
    if (on == m_settings.ShowSeriesTotalItemCount)
        return;
    m_calc.SetModified(true);
    m_settings.ShowSeriesTotalItemCount = on;
    // Turning the count off needs no recalculation, since no total changes: a code such as "T(3)"
    // is simply written back as "T".
    if (!on) {
        ForEachTotalCodeLine(m_structure, m_rows, u'T',
                             [this](int row) { m_rows.SetLineCode(QStringLiteral("T"), row); });
        return;
    }
    // The standard series is the one registered under the empty type code, which is also why the
    // tests below ask for an empty effective type.
    TSeriesBase *standard = m_calc.FindSeriesObject(QString());
    if (!standard)
        return;
    // The end of the tape is handled by itself, from the line above the last row. With data rows 1
    // to 5 that is row 4; a tape of a single data row has no line above and is skipped.
    const int last = m_rows.LastRow();
    if (last > m_rows.FirstDataRow() && m_structure.GetEffectiveSeriesType(last).isEmpty())
        standard->RecalculateRange(last - 1);
    // Each line coded Z leads to one range to recalculate; those belonging to another series type
    // are passed over.
    ForEachTotalCodeLine(m_structure, m_rows, u'Z', [&](int row) {
        if (m_structure.GetEffectiveSeriesType(row).isEmpty())
            standard->RecalculateRange(row);
    });
    // Done once after all ranges, so that totals and links depending on several of them are
    // refreshed from finished values.
    m_calc.Recalc().RefreshTotalsAndLinks();
}

void TTapeSettingChanges::SetShowGroupTotalItemCount(bool on)
{
    if (on == m_settings.ShowGroupTotalItemCount)
        return;
    m_calc.SetModified(true);
    m_settings.ShowGroupTotalItemCount = on;
    RecountBlockTotals(u'g', QStringLiteral("gro"), on);
}

void TTapeSettingChanges::SetShowGrandTotalItemCount(bool on)
{
    if (on == m_settings.ShowGrandTotalItemCount)
        return;
    m_calc.SetModified(true);
    m_settings.ShowGrandTotalItemCount = on;
    RecountBlockTotals(u'G', QStringLiteral("gra"), on);
}

void TTapeSettingChanges::RecountBlockTotals(QChar code, const QString &seriesType, bool on)
{
    // As with series totals, turning off only cuts the code back to its bare letter and leaves
    // before any recalculation.
    if (!on) {
        ForEachTotalCodeLine(m_structure, m_rows, code, [&](int row) { m_rows.SetLineCode(QString(code), row); });
        return;
    }
    TSeriesBase *series = m_calc.FindSeriesObject(seriesType);
    if (!series || m_rows.LineCount() < 2)
        return;
    // The letter alone does not settle whose line it is, so the effective type is compared as well
    // before the block is recalculated.
    ForEachTotalCodeLine(m_structure, m_rows, code, [&](int row) {
        if (m_structure.GetEffectiveSeriesType(row) == seriesType)
            series->Recalculate(row);
    });
    m_calc.Recalc().RefreshTotalsAndLinks();
}

// --- Optional columns -----------------------------------------------------------------

bool TTapeSettingChanges::PlaceOptionalColumn(TTapeColumn kind, bool on)
{
    // The false result tells the callers that there is no new column to fill; they still fire
    // their hooks.
    if (m_layout.IsColumnKindShown(kind) == on)
        return false;
    // The focus stays on the same kind of column (Annotations and Table
    // Columns; any other on Entries), on the same row, with the same top
    // row.
    const int column = m_grid.Col();
    // The focus is remembered by kind, not by index, because placing or removing a column can
    // shift the indexes of the others.
    const bool inAnnotations = m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn();
    const bool inTableColumns = m_layout.IsTableColumnsShown() && column == m_layout.TableColumnsColumn();
    const int row = m_grid.Row();
    const int top = m_grid.TopRow();
    {
        // The guard lasts for this block only: the column change and the focus moves it needs do
        // not run the cell selection handling, which is back before the tape is marked modified.
        TZor_DetachSelectCell detach(m_grid);
        m_layout.PlaceColumnKind(kind, on);
        // Entries is the fallback, which also covers the case where the focused column is the one
        // just hidden.
        int target = m_layout.EntriesColumn();
        if (inAnnotations && m_layout.IsAnnotationsShown())
            target = m_layout.AnnotationsColumn();
        else if (inTableColumns && m_layout.IsTableColumnsShown())
            target = m_layout.TableColumnsColumn();
        m_grid.SetCurrent(target, row);
        m_grid.SetTopRow(top);
    }
    m_calc.SetModified(true);
    m_calc.PostFitWidthMessage();
    return true;
}

void TTapeSettingChanges::ShowLineNumbersColumn(bool on)
{
    if (PlaceOptionalColumn(TTapeColumn::LineNumbers, on) && on) {
        // Line numbers are written only once the column is there to take them. The view is then
        // scrolled fully left, to the first column that is not fixed.
        m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
        m_grid.SetLeftCol(m_grid.FixedCols());
    }
    m_calc.Hooks().NotifyLineNumbersColumnShown();
}

void TTapeSettingChanges::ShowLinksColumn(bool on)
{
    if (PlaceOptionalColumn(TTapeColumn::Links, on) && on)
        m_calc.Links().UpdateLinksDisplay();
    m_calc.Hooks().NotifyLinksColumnShown();
}

void TTapeSettingChanges::ShowRunningTotalColumn(bool on)
{
    // A newly shown column has no running totals yet; recalculating every series fills it.
    if (PlaceOptionalColumn(TTapeColumn::RunningTotal, on) && on)
        m_calc.Recalc().RecalculateAllSeries();
    m_calc.Hooks().NotifyRunningTotalColumnShown();
}

void TTapeSettingChanges::ShowTableColumnsColumn(bool on)
{
    // Showing the column fills in its numbers. Hiding it leaves the heading to be fitted again,
    // which applies only when the grid has fixed rows.
    if (PlaceOptionalColumn(TTapeColumn::TableColumns, on)) {
        if (on)
            m_rows.RewriteTableColumnNumbers();
        else if (m_grid.FixedRows() > 0)
            m_grid.AdjustHeadingHeight();
    }
    m_calc.Hooks().NotifyTableColumnsColumnShown();
}

void TTapeSettingChanges::ShowAnnotationsColumn(bool on)
{
    // Tested here as well as in PlaceOptionalColumn, so that an unchanged column does not cause
    // the entry to be saved and restored.
    if (m_layout.IsAnnotationsShown() != on) {
        // The focus moves the column change causes are no edits.
        const bool tableColumnsChanged = std::exchange(m_work.TableColumnsChanged, false);
        // Saved before the columns move and restored after, so that the entry being edited
        // survives the focus changes in between.
        if (m_calc.m_currentSeries)
            m_calc.m_currentSeries->SaveRememberedEntry();
        PlaceOptionalColumn(TTapeColumn::Annotations, on);
        // Puts back the flag set aside above, so a real table columns change from before is still
        // known.
        m_work.TableColumnsChanged = tableColumnsChanged;
        if (m_calc.m_currentSeries)
            m_calc.m_currentSeries->RestoreSavedEntry();
        // An editor open on the first row is closed and opened again after the annotations have
        // gone. Its selection is applied last, because it has to go to the newly opened editor.
        if (!on && m_structure.IsFirstRow(m_calc.FocusRow()) && m_grid.EditorMode()) {
            m_grid.HideEditor();
            m_grid.ShowEditor();
            m_calc.Editor().ApplyEditorSelection();
        }
    }
    m_calc.Hooks().NotifyAnnotationsColumnShown();
}

void TTapeSettingChanges::ShowColumn(TTapeColumn kind, bool on)
{
    switch (kind) {
    case TTapeColumn::LineNumbers:
        ShowLineNumbersColumn(on);
        break;
    case TTapeColumn::Links:
        ShowLinksColumn(on);
        break;
    case TTapeColumn::RunningTotal:
        ShowRunningTotalColumn(on);
        break;
    case TTapeColumn::TableColumns:
        ShowTableColumnsColumn(on);
        break;
    case TTapeColumn::Annotations:
        ShowAnnotationsColumn(on);
        break;
    // Kinds that are not optional change nothing and fire no hook.
    default:
        break;
    }
}

// --- Sorting a tape segment -----------------------------------------------------------

bool TTapeSettingChanges::SortTapeSegment(bool ascending)
{
    const int focus = m_calc.FocusRow();
    if (m_rows.LineCount() <= 1) {
        Refuse(QStringLiteral("A single line Tape Segment is not sortable."));
        return false;
    }
    const QString outside = QStringLiteral("The Tape Line containing the focus highlight is not within a Tape Segment.");
    if (!m_structure.IsOrdinaryEntryLine(focus)) {
        Refuse(outside);
        return false;
    }
    // On the last row a segment can only lie above, so the line before it must be an ordinary
    // entry.
    if (m_structure.IsLastRow(focus) && !m_structure.IsOrdinaryEntryLine(focus - 1)) {
        Refuse(QStringLiteral("The specified Tape Segment is empty and not sortable."));
        return false;
    }
    // A changed entry would move unchecked and the open editor would write
    // it back over the row that takes its place.
    if (m_calc.m_currentSeries && m_calc.m_currentSeries->IsFocusedEntryChanged()) {
        Refuse(QStringLiteral("Complete the entry number change by pressing the Enter key before sorting a tape "
                              "segment."));
        return false;
    }
    const std::optional<TRowRange> segment = m_structure.FindSortableSegment(focus);
    if (!segment) {
        Refuse(outside);
        return false;
    }
    // Asked only after a segment was found, so that wrong operators get their own message instead
    // of the one for a focus outside any segment.
    if (!m_calc.EntryViews().IsSortableSegmentAt(focus)) {
        Refuse(QStringLiteral("The specified Tape Segment contains arithmetic operators other than + or - and is not "
                              "sortable."));
        return false;
    }
    TSeriesBase *series = m_calc.FindSeriesOfRow(segment->First);
    if (!series)
        return false;

    // Values as the tape reads them, the operator taken as the sign.
    std::map<QString, long double> values;
    // Rounding, total type and trigonometric units are taken once from the segment's first row and
    // used for all its lines, so that the values are comparable.
    const QString rounding = m_settings.GetRoundingMethodName();
    const QString totalType = m_calc.GetInnermostTotalType(segment->First);
    const bool degrees = m_calc.GetTrigUnitsForRow(segment->First) != u'R';
    for (int row = segment->First; row <= segment->Last; ++row) {
        const QString text = m_rows.GetEntryText(row);
        long double value = 0.0L;
        // An entry that cannot be evaluated sorts as zero instead of ending the sort.
        try {
            value = series->EntryValue(text, qvExArOp::FloatingDecimals, degrees, totalType, rounding);
        } catch (...) {
            value = 0.0L;
        }
        // An entry "-5" read as 5 is stored as -5 and so sorts below "+3". The map is keyed by the
        // text because the comparison receives only texts; lines with equal text share one value.
        if (series->Parse(text).Operator() == u'-')
            value = -value;
        values[text] = value;
    }
    const auto compare = [&values](const QString &a, const QString &b) {
        const long double x = values[a];
        const long double y = values[b];
        // The result comes from comparisons, not from a difference: 2.1 against 2.9 gives -1,
        // where a difference cut to an integer would give 0.
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    SGridLib::SortRows(m_layout.EntriesColumn(), segment->First, segment->Last, ascending, compare, m_grid);

    // The segment's entries now stand in another order, so the series is recalculated from the
    // first row that may have moved.
    series->Recalculate(segment->First);
    qvCalObj::ProcessPendingMessages();
    // Remembered after the recalculation rewrote the entries, so that the
    // focus entry does not count as changed.
    if (m_calc.m_currentSeries && m_calc.m_currentSeries->IsInSeriesRange(focus) && !m_structure.IsLastRow(focus)) {
        m_calc.m_currentSeries->RememberedEntryText = m_rows.GetEntryText(focus);
        m_calc.Typing().RefreshColumnsForRow(focus);
    }
    // Rows have changed places, so the numbers are written again from the top to run in order.
    m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
    m_calc.Hooks().NotifyLinkAnnotationsChanged();
    m_calc.SetModified(true);
    m_calc.Recalc().RefreshTotalsAndLinks();
    m_calc.NotifySeriesResult(focus);
    return true;
}
