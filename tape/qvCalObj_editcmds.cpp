// The edit commands the calculator carries out itself: Clear Entry, Delete
// Line, Delete Series and the total-block and embedded-series deletions,
// Clear Tape; the refresh after a structural change; keeping the cell
// editor's selection across a change of the main window.
#include "qvCalObj.h"

namespace {

// Stores the reason and beeps, but does not stop the command; the caller has to return by itself.
void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

} // namespace

// Writes the text to the cell and, if one is open there, to the cell editor. Rows above the first
// data row are left alone.
void TTapeEditCommands::SetFocusEntryText(const QString &text)
{
    const int focus = m_calc.FocusRow();
    if (!m_rows.IsValidRow(focus) || focus < m_rows.FirstDataRow())
        return;
    // An open editor keeps its own copy of the text, so changing the cell alone would leave the
    // old entry on screen. The column is checked because the editor may be open in another column,
    // whose text must not be overwritten.
    if (m_grid.Col() == m_layout.EntriesColumn())
        if (TExtInplaceEdit *editor = m_grid.InplaceEditor(); editor && editor->Visible())
            editor->SetText(text);
    m_rows.SetCellText(m_layout.EntriesColumn(), focus, text);
}

// Brings everything that depends on the row layout up to date after rows have gone. The focus row
// and the current series must be settled first, since both feed these notifications; DeleteSeries
// reselects the series before calling this.
void TTapeEditCommands::RefreshAfterStructuralChange()
{
    const int focus = m_calc.FocusRow();
    m_calc.NotifySeriesResult(focus);
    m_calc.Hooks().NotifyDecimalPlacesChanged();
    m_calc.Hooks().NotifyTotalTypeChanged();
    m_calc.Hooks().NotifyTrigUnitsChanged();
    m_calc.Typing().RefreshColumnsForRow(focus);
    // All rows are renumbered from the first data row, not just those below the change.
    m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
    m_calc.Hooks().NotifyLinkAnnotationsChanged();
    m_calc.SetModified(true);
}

// --- Clear Entry -------------------------------------------------------------------------------

void TCalculator::ClearEntry()
{
    if (!Focus().IsEntryCellFocused()) {
        Refuse(QStringLiteral("Cannot clear an entry unless it has the focus highlight."));
        return;
    }
    const int focus = FocusRow();
    // Only these three kinds of row may be cleared; every other kind falls through to the message
    // that lists the refused ones.
    if (m_structure.IsStatisticsGroupBoundary(focus) || m_structure.IsClearableStatisticsLine(focus)
        || m_structure.IsOrdinaryEntryLine(focus)) {
        EditCommands().ClearEntryCell();
        return;
    }
    Refuse(QStringList({QStringLiteral("Cannot clear the entry of:"), QStringLiteral("(1) a total line"),
                        QStringLiteral("(2) a zero total line"), QStringLiteral("(3) an embedded series' boundary line"),
                        QStringLiteral("(4) a group total line"), QStringLiteral("(5) a grand total line"),
                        QStringLiteral("(6) an enclosed-function line"),
                        QStringLiteral("(7) a statistical-function-group line")})
               .join(QStringLiteral("\r\n")));
}

void TTapeEditCommands::ClearEntryCell()
{
    // Checked here as well as in ClearEntry, because DeleteSeries also calls this method directly.
    if (m_structure.IsEmbeddedSeriesExternalTotalRow(m_calc.FocusRow())) {
        Refuse(QStringLiteral("Cannot clear the entry cell in an embedded series external total line."));
        return;
    }
    SetFocusEntryText(QString());
}

// Empties the tape's last row but keeps the row itself, along with any link and table column
// attached to it. Does nothing when the tape has no data row.
void TTapeEditCommands::ClearLastLine()
{
    const int last = m_rows.LastRow();
    if (last < m_rows.FirstDataRow())
        return;
    // If the focus is on the last row the text goes through SetFocusEntryText, so that an open
    // editor is emptied too; otherwise writing the cell is enough.
    if (m_calc.FocusRow() == last)
        SetFocusEntryText(QString());
    else
        m_rows.SetCellText(m_layout.EntriesColumn(), last, QString());
    if (m_layout.IsAnnotationsShown())
        m_rows.SetAnnotationText(QString(), last);
    // The link id and the visible link text are cleared as a pair, so the cell does not go on
    // showing a link the row no longer has.
    if (m_structure.IsLinkSource(last) || m_structure.IsLinkDestination(last)) {
        m_rows.SetLinkId(last, QString());
        m_rows.SetLinksCellText(last, QString());
    }
    if (m_structure.HasTableColumnAt(last)) {
        m_rows.SetTableColumnNumber(last, QString());
        m_rows.SetTableColumnId(last, QString());
        m_rows.ClearTableColumnCell(last);
    }
}

// --- Deleting --------------------------------------------------------------------------------

void TCalculator::DeleteLine()
{
    if (!m_currentSeries)
        return;
    // Emptied first so that a message found afterwards comes from this command and not from an
    // earlier one.
    qvMsgSto::SetLastBeepMessage(QString());
    m_currentSeries->DeleteLine();
    m_grid.Invalidate();
    // If the focus ends up on the tape's last row, the pending entry is dropped, since its text
    // may belong to the line just deleted.
    if (m_structure.IsLastRow(FocusRow()))
        Typing().ClearPendingEntry();
}

// Given the rows of a series about to be deleted, decides whether a group or grand total block
// right after it would be left with nothing to add up, and returns the last row to delete
// including such blocks. The two flags tell the caller which blocks were taken in. If nothing is
// extended, last comes back unchanged and both flags are false.
int TTapeEditCommands::ExtendDeletionToEmptiedBlocks(int first, int last, bool &groupRemoved, bool &grandRemoved) const
{
    groupRemoved = false;
    grandRemoved = false;
    if (!m_rows.IsValidRow(first) || !m_rows.IsValidRow(last) || first < m_rows.FirstDataRow())
        return last;
    // A deletion that starts in a total block, or that reaches the tape's last row, is never
    // extended.
    if (m_structure.IsGroupTotalSeriesRow(first) || m_structure.IsGrandTotalSeriesRow(first)
        || m_structure.IsLastRow(last))
        return last;
    const bool groupFollows = m_structure.IsGroupTotalRangeStart(last + 1);
    const bool grandFollows = m_structure.IsGrandTotalRangeStart(last + 1);
    if (!groupFollows && !grandFollows)
        return last;
    // "Alone" means that no row stands before the deleted series, so nothing earlier can feed the
    // totals that follow.
    const bool alone = m_structure.IsFirstRow(first);
    bool groupFirst = false;
    bool grandFirst = false;
    if (!alone) {
        const TFoundRow previous = m_structure.FindPreviousTopSeriesEnd(first - 1);
        // A zero total line before the deleted series stops the extension altogether.
        if (previous && m_structure.IsZeroTotalLine(*previous))
            return last;
        groupFirst = previous && m_structure.IsGroupTotalRangeEnd(*previous);
        grandFirst = previous && m_structure.IsGrandTotalRangeEnd(*previous);
    }
    int end = last;
    // The group total is emptied if nothing precedes the series or if the preceding block already
    // is a group or grand total. An ordinary series before it would still belong to the group.
    if (groupFollows && (alone || groupFirst || grandFirst)) {
        const std::optional<TRowRange> group = m_structure.FindGroupTotalRange(last + 1);
        if (!group)
            return last;
        groupRemoved = true;
        end = group->Last;
        // After an emptied group total the grand total goes too, but not when another group total
        // precedes, as that one still counts in it. Example: series in rows 5 to 8, group block 9
        // to 10, grand block 11 to 12. With nothing before row 5 the result is 12; after an
        // earlier group total it is 10.
        if (m_structure.IsGrandTotalRangeStart(end + 1) && (alone || grandFirst)) {
            if (const std::optional<TRowRange> grand = m_structure.FindGrandTotalRange(end + 1)) {
                grandRemoved = true;
                end = grand->Last;
            }
        }
    } else if (grandFollows && (alone || grandFirst)) {
        // Here the grand total follows the series directly, with no group total in between, so
        // only the grand block can be added.
        if (const std::optional<TRowRange> grand = m_structure.FindGrandTotalRange(last + 1)) {
            grandRemoved = true;
            end = grand->Last;
        }
    }
    return end;
}

// Takes one of three ways: an embedded series is deleted by its own object, a series that is just
// the tape's last row is only cleared, and any other is removed row by row together with the total
// blocks it empties.
void TCalculator::DeleteSeries()
{
    qvMsgSto::SetLastBeepMessage(QString());
    if (m_currentSeries && m_currentSeries->InEmbedded) {
        // The refresh is done only if the series object reports that it deleted something.
        if (m_currentSeries->DeleteFocusEmbeddedSeries()) {
            if (m_structure.IsLastRow(FocusRow()))
                Typing().ClearPendingEntry();
            EditCommands().RefreshAfterStructuralChange();
        }
        return;
    }
    const int focus = FocusRow();
    const TFoundRow start = m_structure.FindSeriesStart(focus);
    const TFoundRow end = m_structure.FindSeriesLastRow(focus);
    if (!start || !end)
        return;
    // The tape must keep its last row, so a series made up of that row alone is emptied and
    // selected anew instead of being deleted.
    if (m_structure.IsLastRow(focus) && *start == *end) {
        EditCommands().ClearEntryCell();
        if (m_currentSeries)
            m_currentSeries->SelectLine(focus);
        SetModified(true);
        return;
    }
    const bool suppressed = Typing().IsEntryCompletionSuppressed();
    // The focus moves to the series' first row before the rows go. Completion is suppressed, with
    // the queued messages handled meanwhile, so that leaving the old row does not complete an
    // entry about to be deleted.
    Typing().SetSuppressEntryCompletion(true);
    m_grid.SetRow(*start);
    qvCalObj::ProcessPendingMessages();
    Typing().SetSuppressEntryCompletion(suppressed);

    bool groupRemoved = false;
    bool grandRemoved = false;
    const int last = EditCommands().ExtendDeletionToEmptiedBlocks(*start, *end, groupRemoved, grandRemoved);
    // Has to be read before DeleteRows; afterwards row *start holds whatever followed the deleted
    // rows.
    const QString type = m_structure.GetEffectiveSeriesType(*start);
    // The tape's last row is left out of the count. For rows 5 to 9, five rows are deleted, but
    // only four if row 9 is the last one; it then moves up and is emptied below.
    const int count = m_structure.IsLastRow(last) ? last - *start : last - *start + 1;
    if (count > 0)
        DeleteRows(count, *start);
    if (m_structure.IsLastRow(FocusRow())) {
        EditCommands().SetFocusEntryText(QString());
        Typing().ClearPendingEntry();
        Typing().ResetRunningTotal();
    }
    // Another kind of series may now stand at the focus row, so the current series is chosen again
    // before the refresh announces its result.
    SelectCurrentSeries(FocusRow());
    EditCommands().RefreshAfterStructuralChange();

    // A group or grand total further down may have included the deleted series, so its status is
    // recorded and the totals and links are refreshed.
    if (const TFoundRow total = m_structure.FindTotalSeriesLineFrom(FocusRow())) {
        QString status;
        // The grand total is tested first because both flags are set when a group and a grand
        // block were removed together. If no block was taken in, the type of the deleted series
        // decides.
        if (grandRemoved)
            status = QStringLiteral("GD");
        else if (groupRemoved)
            status = QStringLiteral("gD");
        else if (type == u"gro")
            status = QStringLiteral("gD");
        else if (type == u"gra")
            status = QStringLiteral("GD");
        else
            status = QStringLiteral("TD");
        Recalc().RecordTotalStatusChange(status, *total);
        Recalc().RefreshTotalsAndLinks();
        Hooks().NotifyDecimalPlacesChanged();
    }
}

void TTapeEditCommands::DeleteGrandTotal()
{
    // DeleteSeries removes whatever series holds the focus, so this test, like the one in
    // DeleteGroupTotal, keeps the command from deleting another kind of series.
    if (m_structure.IsGrandTotalSeriesRow(m_calc.FocusRow()))
        m_calc.DeleteSeries();
}

void TTapeEditCommands::DeleteGroupTotal()
{
    if (m_structure.IsGroupTotalSeriesRow(m_calc.FocusRow()))
        m_calc.DeleteSeries();
}

void TCalculator::DeleteEmbeddedSeries()
{
    // Outside an embedded series nothing happens, whereas DeleteSeries would go on to delete the
    // series around the focus.
    if (m_currentSeries && m_currentSeries->InEmbedded)
        m_currentSeries->DeleteFocusEmbeddedSeries();
}

void TTapeEditCommands::EmptyEmbeddedSeries()
{
    if (m_calc.m_currentSeries && m_calc.m_currentSeries->InEmbedded)
        m_calc.m_currentSeries->EmptyEmbeddedSeries();
}

void TTapeEditCommands::PrepareEmbeddedSeriesCut()
{
    if (m_calc.m_currentSeries && m_calc.m_currentSeries->InEmbedded)
        m_calc.m_currentSeries->EmptyEmbeddedSeriesForCut();
}

// --- Clear Tape ------------------------------------------------------------------------------

void TCalculator::ClearTape()
{
    m_rows.FreeAllRowParams();
    // The settings are taken now, because the current series may be replaced below and is then
    // started anew. Without a current series the defaults are used.
    const int decimals = m_currentSeries ? m_currentSeries->DecimalPlaces : m_settings.DefaultDecimalPlaces;
    const QString totalType = m_currentSeries ? m_currentSeries->TotalType : m_settings.DefaultTotalType;
    const QChar units = m_currentSeries ? CurrentTrigUnitsChar() : m_settings.DefaultTrigUnits;
    {
        // The inner block limits the life of the detach object to the focus move and the messages
        // it queues.
        TZor_DetachSelectCell detach(m_grid);
        m_grid.SetCurrent(m_layout.EntriesColumn(), m_rows.FirstDataRow());
        qvCalObj::ProcessPendingMessages();
    }
    const int focus = m_rows.FirstDataRow();
    m_grid.SetRowHeights(focus, m_grid.DefaultRowHeight());
    // Cells are emptied before the rows are cut off, because the first data row survives the cut
    // and would otherwise keep its old contents.
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row)
        for (int column = 0; column < m_grid.ColCount(); ++column)
            m_grid.SetCells(column, row, QString());
    // Leaves the fixed rows and one data row: with one fixed row the grid ends up with two rows.
    m_grid.SetRowCount(m_grid.FixedRows() + 1);
    // An empty tape cannot begin inside a total series, so a current "gro" or "gra" gives way to
    // the series with the empty code, while "h" may stay. The lookup can return null, hence the
    // test further down.
    if (!m_currentSeries || !(m_currentSeries->SeriesTypeCode.isEmpty() || m_currentSeries->SeriesTypeCode == u"h"))
        m_currentSeries = FindSeriesObject(QString());
    // The new series takes the settings the current one had.
    SetDefaultDecimalPlaces(decimals);
    SetDefaultTotalType(totalType);
    SetDefaultTrigUnits(units);
    if (m_currentSeries) {
        // The row is set up as a new series first and only then selected.
        m_currentSeries->StartNewSeries(focus);
        m_currentSeries->SelectLine(focus);
    }
    Hooks().NotifyDecimalPlacesChanged();
    Hooks().NotifyTotalTypeChanged();
    Hooks().NotifyTrigUnitsChanged();
    m_rows.RewriteLineNumbers(focus);
    Hooks().NotifyLinkAnnotationsChanged();
    Hooks().NotifyLineNumberChanged(1);
    Hooks().NotifyLineCountChanged();
    // The pending entry and the running total are reset before NotifySeriesResult, so that a
    // reader of the result through GetSeriesResultText does not get the old sum.
    Typing().ClearPendingEntry();
    Typing().ResetRunningTotal();
    Hooks().NotifyTapeCleared();
    NotifySeriesResult(focus);
    // Comes after the cells were emptied, so the remembered texts are those of the cleared row.
    Typing().RefreshColumnsForRow(focus);
    SetModified(true);
}

// --- The cell editor across a window change ---------------------------------------------------

void TTapeEditor::SaveInplaceEditor()
{
    // The selection has to be read before HideEditor, while the editor still has it. Without an
    // editor, 0 and 0 are saved.
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    m_work.SavedSelStart = editor ? editor->SelStart() : 0;
    m_work.SavedSelLength = editor ? editor->SelLength() : 0;
    m_grid.HideEditor();
    // Set even if there was no editor, so the matching RestoreInplaceEditor call will show one.
    m_work.EditorSelectionSaved = true;
}

void TTapeEditor::RestoreInplaceEditor()
{
    // Works only after a save, and just once for each save, as the flag is cleared at the end.
    if (!m_work.EditorSelectionSaved)
        return;
    m_grid.ShowEditor();
    // ShowEditor need not lead to a visible editor; in that case the saved selection is given up.
    if (TExtInplaceEdit *editor = m_grid.InplaceEditor(); editor && editor->Visible()) {
        editor->SetSelStart(m_work.SavedSelStart);
        editor->SetSelLength(m_work.SavedSelLength);
    }
    m_work.EditorSelectionSaved = false;
}
