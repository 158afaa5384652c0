// The standard series and line groups: an entry that names a line-group
// function becomes a line group, edits of a group's rows are completed by
// the group, and the series follows the new rows.
#include "LineGroupManager.h"
#include "qvCalObj.h"
#include "qvCalObj_keyresult.h"

#include "SimKeys.h"
#include "qvMsgSto.h"

#include <algorithm>

using qvCalObj::RefuseKey;
using qvCalObj::SwallowKey;

namespace {

void Refuse(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
}

// The row's entries cell emptied, its editor with it when open there.
void EmptyEntryCell(TTapeRows &rows, const TTapeLayout &layout, TZor_ExtStringGrid *grid, int row)
{
    const int entries = layout.EntriesColumn();
    rows.SetCellText(entries, row, QString());
    if (grid && grid->Row() == row && grid->Col() == entries)
        if (TExtInplaceEdit *editor = grid->InplaceEditor(); editor && editor->Visible())
            editor->SetText(QString());
}

const QString MustRemainMessage = QStringLiteral("The function name must remain unchanged in this entry.");
const QString NotValidHereMessage = QStringLiteral("Entry contents not valid in this entry.");

} // namespace

bool TStandardSeries::ApplyLineGroupFunction(TFunctionBase *function, int row, bool replaceEntry)
{
    return LineGroups().ApplyLineGroupFunctionAt(function, row, replaceEntry, true);
}

// Takes one of three ways: a row already in the function's group is completed by that group, a
// statistical function on the last line joins a statistics group above it, and anything else gets
// a new group. For a new group every check comes before the first change to the rows, so a refusal
// leaves the tape as it was.
bool TSeriesLineGroups::ApplyLineGroupFunctionAt(TFunctionBase *function, int row, bool replaceEntry, bool moveFocus)
{
    if (!function || !m_series.Calculator || !m_series.IsValid(row))
        return false;
    TCalculator &calc = *m_series.Calculator;
    TLineGroupManager &manager = LineGroupManager();
    // These parameters are global, so they are filled from this series before anything below reads
    // them: the argument check is handed them, and the line groups take the angle unit, rounding
    // and separators from them while working out a result. A TrigUnits of 1 stands for degrees.
    TFunctionParams &params = GlobalFunctionParams();
    params.TrigUnits = m_series.TrigDegrees ? 1 : 0;
    params.RoundingMethod = calc.TapeSettings().GetRoundingMethodName();
    params.AutoIncreaseDecimalPlaces = m_series.Settings->AutoIncreaseDecimalPlaces;
    params.TotalType = m_series.TotalType;
    params.DecimalPlaces = m_series.DecimalPlaces;
    params.StatisticsDecimalPlaces = m_series.DecimalPlaces;
    params.ShowThousandSeparators = m_series.Settings->ThousandSeparators;
    params.ShowThousandthSeparators = m_series.Settings->ThousandthSeparators;

    const QString &id = function->LineGroupId;
    const QString name = u'"' + function->FunctionName + u'"';
    const bool ownGroupRow = m_series.Rows->GetSeriesTypeCode(row).compare(id, Qt::CaseInsensitive) == 0;
    if (!ownGroupRow && function->IsStatisticalDataSetFunction() && m_series.Structure->IsLastRow(row)) {
        // Below a series' statistics group the function joins that group.
        const TEntryContents contents = m_series.Parse(m_series.EntryText(row));
        if (!m_series.CheckLineGroupArguments(*function, row, contents))
            return false;
        // Without a statistics group above, control falls through and the function gets a group of
        // its own; its arguments are then checked once more on that path.
        int group = -1;
        if (m_series.FindStatisticsGroupAbove(row, group))
            return AddToStatisticsGroup(function, contents.Arguments(), row, group, moveFocus);
    }
    if (ownGroupRow) {
        // The group's own row: the group takes the new arguments.
        int newRow = row;
        if (!manager.CompleteRowEdit(m_series.Calculator, m_series, row, newRow, m_series.FunctionList))
            return false;
        m_series.RememberedEntryText = m_series.EntryText(m_series.FocusRow());
        calc.SetModified(true);
        return true;
    }
    if (!manager.FindById(id)) {
        Refuse(name + QStringLiteral(" cannot be used in this entry."));
        return false;
    }
    if (m_series.Structure->IsLineGroupRow(row)) {
        Refuse(QStringLiteral("Function ") + name + QStringLiteral(" is not valid in this entry."));
        return false;
    }
    QString msg;
    if (!CheckLineGroupInsert(id, row, msg)) {
        Refuse(msg);
        return false;
    }
    const TEntryContents contents = m_series.Parse(m_series.EntryText(row));
    if (!m_series.CheckLineGroupArguments(*function, row, contents))
        return false;
    // Asked while the rows are still untouched, because the source is the line above this row and
    // a value that cannot be shown must stop the insertion.
    if (!manager.CheckSourceValue(m_series.Calculator, m_series, id, row, contents.Arguments(), msg)) {
        Refuse(msg);
        return false;
    }
    // The last line stays a blank line below the group.
    const bool last = m_series.Structure->IsLastRow(row);
    if (last)
        replaceEntry = false;
    const int before = m_series.Rows->LineCount();
    const int focus = m_series.FocusRow();
    if (!CreateLineGroupRows(function, contents.Arguments(), replaceEntry, row))
        return false;
    GlobalEntryCellErrorInfo().SetHasError(false);
    if (moveFocus && m_series.Grid) {
        // The focus goes to the line below the group. With the focus on row 5 and a function of
        // one line, replacing inserts 2 rows and gives 1 + 2 + 5 = 8, just past the group in rows
        // 5 to 7; keeping the line inserts 3 and gives 0 + 3 + 5 = 8, the emptied line itself. The
        // clamp below covers a group that ends the tape.
        int target =
            last ? m_series.Rows->LastRow() : (replaceEntry ? 1 : 0) + m_series.Rows->LineCount() - before + focus;
        target = std::clamp(target, m_series.Rows->FirstDataRow(), m_series.Rows->LastRow());
        m_series.Calculator->Focus().MoveFocusQuietly(target);
        m_series.RememberedEntryText = m_series.EntryText(m_series.FocusRow());
        if (m_series.Structure->IsEmbeddedSeriesStart(m_series.FocusRow())) {
            m_series.SelectLine(m_series.FocusRow());
            calc.Typing().RefreshColumnsForRow(m_series.FocusRow());
        }
    }
    return true;
}

// Adds rows inside an existing group, so no "<" or ">" is written. The function is typed below the
// group, yet its data are checked as seen from the ">" row, where its rows will stand.
bool TSeriesLineGroups::AddToStatisticsGroup(TFunctionBase *function, const QStringList &arguments, int row,
                                             int groupEnd, bool moveFocus)
{
    TCalculator &calc = *m_series.Calculator;
    TLineGroupManager &manager = LineGroupManager();
    const QString &id = function->LineGroupId;
    // The data first: a refusal adds nothing and keeps the typed entry.
    QString msg;
    if (!manager.CheckSourceValue(m_series.Calculator, m_series, id, groupEnd, arguments, msg)) {
        Refuse(msg);
        return false;
    }
    EmptyEntryCell(*m_series.Rows, *m_series.Layout, m_series.Grid, row);
    const int count = function->LineCount;
    // The insertion pushes the ">" row down, so groupEnd now names the first new row: with
    // groupEnd 10 and two lines, rows 10 and 11 are new and ">" stands at 12. The new rows need
    // the type code because later operations find a row's group through it.
    m_series.InsertSeriesRows(count, groupEnd);
    for (int r = groupEnd; r < groupEnd + count; ++r)
        m_series.Rows->SetSeriesTypeCode(id, r);
    GlobalEntryCellErrorInfo().SetHasError(false);
    if (moveFocus && m_series.Grid)
        m_series.Calculator->Focus().MoveFocusQuietly(m_series.Rows->LastRow());
    const bool computed = manager.ComputeFunctionRows(m_series.Calculator, m_series, groupEnd, arguments, function);
    m_series.RememberedEntryText = m_series.EntryText(m_series.FocusRow());
    calc.SetModified(true);
    return computed;
}

bool TSeriesLineGroups::CheckLineGroupInsert(const QString &lineGroupId, int row, QString &msg)
{
    // Emptied first, so that an empty text after a refusal means the group gave no reason and the
    // general one fills in.
    msg.clear();
    if (LineGroupManager().CanInsertFunction(m_series.Calculator, m_series, lineGroupId, row, msg))
        return true;
    if (msg.isEmpty())
        msg = QStringLiteral("Entry contents not valid in this entry.");
    return false;
}

// Positions in the error record count from 1, those of the editor from 0. Take a ten-letter name
// at the start of the entry and arguments from index 11: an error position of 2 gives start 11 + 2
// = 13 and a selection from 12, the second character of the arguments; without a position the
// start is 10 + 1 = 11.
bool TSeriesBase::CheckLineGroupArguments(const TFunctionBase &function, int row, const TEntryContents &contents)
{
    QString msg;
    int errorPos = 0;
    const QString number = contents.NumberText();
    if (function.ValidateArgumentText(number, &GlobalFunctionParams(), msg, errorPos)) {
        GlobalEntryCellErrorInfo().SetHasError(false);
        return true;
    }
    // The faulty part: at the checker's position within the argument text,
    // else just after the name.
    const QString text = EntryText(row);
    const QString typedName = contents.FunctionName();
    const qsizetype nameAt = typedName.isEmpty() ? -1 : text.indexOf(typedName, 0, Qt::CaseInsensitive);
    const int nameEnd = nameAt < 0 ? 0 : static_cast<int>(nameAt + typedName.size());
    const qsizetype numberAt = number.isEmpty() ? -1 : text.indexOf(number, nameEnd);
    const int start = errorPos > 0 && numberAt >= 0 ? static_cast<int>(numberAt) + errorPos : nameEnd + 1;
    const int length = static_cast<int>(number.size());
    if (Grid && FocusRow() == row)
        if (TExtInplaceEdit *editor = Grid->InplaceEditor(); editor && editor->Visible()) {
            editor->SetSelStart(start - 1);
            editor->SetSelLength(length);
        }
    TEntryCellErrorInfo &error = GlobalEntryCellErrorInfo();
    error.SetHasError(true);
    error.SetErrorStart(start);
    error.SetErrorLength(length);
    Refuse(msg);
    return false;
}

// The old entry row is pushed down and used again. Two lines at row 5 with replacement add 3 rows:
// "<" at 5, results at 6 and 7, and the old row as ">" at 8. Without replacement 4 rows go in, ">"
// is a new row at 8 and the emptied entry stands at 9.
bool TSeriesLineGroups::CreateLineGroupRows(TFunctionBase *function, const QStringList &arguments, bool replaceEntry,
                                            int row)
{
    if (!function || !m_series.Calculator || !m_series.IsValid(row))
        return false;
    const int count = function->LineCount;
    if (count <= 0)
        return false;
    // The row lives on as ">" or as the blank line below, so its entry and running total must not
    // stay in it.
    EmptyEntryCell(*m_series.Rows, *m_series.Layout, m_series.Grid, row);
    m_series.Rows->ClearRunningTotalCell(row);
    m_series.InsertSeriesRows(count + 1 + (replaceEntry ? 0 : 1), row);
    const int end = row + count + 1;
    m_series.Rows->SetLineCode(QStringLiteral("<"), row);
    m_series.Rows->SetLineCode(QStringLiteral(">"), end);
    for (int r = row; r <= end; ++r)
        m_series.Rows->SetSeriesTypeCode(function->LineGroupId, r);
    LineGroupManager().BuildResultRows(m_series.Calculator, m_series, row + 1, arguments, function);
    m_series.SetSeriesBounds(end);
    return true;
}

// Replacement is asked for in one case, Enter inside the tape. Inside the tape, whichever the key,
// the series is then recomputed and totals, links and bounds follow; at a growing end those steps
// are left out. A refused function swallows the key, so no operator goes on to an entry that
// failed.
bool TSeriesLineGroups::CompleteLineGroupEntry(bool enter, TFunctionBase *function, QChar &key, bool &consumed)
{
    TCalculator &calc = *m_series.Calculator;
    const int row = m_series.FocusRow();
    const bool growingEnd = m_series.EditingContext == TEditingContext::TapeEnd
                            || m_series.EditingContext == TEditingContext::EmbeddedEnd
                            || m_series.Structure->IsLastRow(row);
    // Enter inside the tape puts the group in place of the entry; an
    // operator key keeps the emptied line below the group for the operator.
    QString queued;
    // Characters typed ahead are gathered before the rows change and typed back last, so that they
    // follow the operator in their old order.
    if (!enter && !growingEnd)
        SimKeys::CollectTypedChars(queued);
    if (!m_series.ApplyLineGroupFunction(function, row, enter && !growingEnd))
        return SwallowKey(key, consumed);
    if (!growingEnd) {
        const int focus = m_series.FocusRow();
        m_series.Recalculate(focus);
        calc.Recalc().RefreshTotalsAndLinks();
        m_series.SetSeriesBounds(focus);
        calc.NotifySeriesResult(focus);
        calc.Hooks().NotifyEntryCompleted();
    }
    if (enter)
        return SwallowKey(key, consumed);
    if (growingEnd && m_series.EditingContext != TEditingContext::EmbeddedEnd
        && function->IsStatisticalDataSetFunction()) {
        SimKeys::FlushKeyboardMessages();
        return SwallowKey(key, consumed);
    }
    // The operator is handed on rather than consumed, to be applied to the emptied line below the
    // group.
    key = m_series.OperatorForKey(key);
    consumed = false;
    SimKeys::TypeText(queued);
    return true;
}

// A row outside line groups is not handled here and gives false. Of the refusals, Enter on text
// that names a function also puts the old entry back; other text stays as typed, and an empty
// entry is swallowed without a message.
bool TSeriesLineGroups::RefuseLineGroupRowEntry(bool enter, const QString &text, QChar &key, bool &consumed)
{
    const int row = m_series.FocusRow();
    if (!m_series.Structure->IsLineGroupRow(row))
        return false;
    const QString trimmed = text.trimmed();
    // A statistics group's own rows tell what is wrong with what was typed.
    if (enter && !trimmed.isEmpty() && m_series.Structure->IsStatisticsGroupRow(row)
        && m_series.Calculator->IsEditableLineGroupRow(row)) {
        int newRow = row;
        if (LineGroupManager().CompleteRowEdit(m_series.Calculator, m_series, row, newRow, m_series.FunctionList))
            m_series.RememberedEntryText = m_series.EntryText(m_series.FocusRow());
        return SwallowKey(key, consumed);
    }
    if (enter && m_series.Parse(text).HasFunctionName()) {
        m_series.RestoreEntryCell();
        return RefuseKey(key, consumed, MustRemainMessage);
    }
    if (trimmed.isEmpty())
        return SwallowKey(key, consumed);
    return RefuseKey(key, consumed, NotValidHereMessage);
}

// A new group may call for a new target. Leaving row 5 for row 9 while a one-line function
// replaces the entry inserts 2 rows, so the target becomes 11; it is selected by a posted message,
// and false stops the move to the old number. A target at or above the focus has not shifted, so
// that move may go on at once.
bool TSeriesLineGroups::CompleteLineGroupBeforeMove(int focus, TFunctionBase *function, int &target)
{
    TCalculator &calc = *m_series.Calculator;
    if (m_series.Structure->IsLineGroupRow(focus)) {
        int newRow = focus;
        return LineGroupManager().CompleteRowEdit(m_series.Calculator, m_series, focus, newRow, m_series.FunctionList);
    }
    const int before = m_series.Rows->LineCount();
    if (!ApplyLineGroupFunctionAt(function, focus, true, false))
        return false;
    const int inserted = m_series.Rows->LineCount() - before;
    m_series.Recalculate(focus);
    calc.Recalc().RefreshTotalsAndLinks();
    calc.NotifySeriesResult(focus);
    if (target <= focus)
        return true;
    // The rows inserted at the focus move the target down.
    target += inserted;
    calc.PostMainFormMessage(nullptr, qvCalObj::UM_SelectTapeGridRow, 0, target);
    return false;
}

// Tells whether the key carries on a longer name instead of ending a complete one. After
// "DaysAsDaysHours" an M gives "DaysAsDaysHoursM", the beginning of "DaysAsDaysHoursMinutes", so
// the answer is true where the list holds that name. The start is compared too, since a key typed
// in the middle can change the name rather than lengthen it.
bool TStandardSeries::ExtendsKnownFunctionName(QChar key, int selStart, int selLength, const QString &text) const
{
    if (!FunctionList || !FunctionList->IsNameChar(key))
        return false;
    const TEntryContents contents = Parse(text);
    if (!contents.Function())
        return false;
    const QString name = contents.FunctionName();
    const QString extended = Parse(NewEntryText(key, selStart, selLength, text)).FunctionName();
    return extended.size() > name.size() && extended.startsWith(name, Qt::CaseInsensitive)
           && FunctionList->IsNameOrPrefix(extended);
}

bool TSeriesLineGroups::FollowsStatisticsGroup(int row) const
{
    if (!m_series.Calculator)
        return false;
    // Walks up through adjoining groups of any kind and stops at the first row outside them, so a
    // statistics group beyond an ordinary line does not count.
    for (int r = row - 1; m_series.Rows->IsValidRow(r) && m_series.Structure->IsLineGroupRow(r); --r)
        if (m_series.Structure->IsStatisticsGroupRow(r))
            return true;
    return false;
}

int TSeriesLineGroups::RowAfterLineGroups(int row) const
{
    // Without a group below the row the answer is simply row + 1, which can lie past the last row.
    int r = row + 1;
    while (m_series.Rows->IsValidRow(r) && m_series.Structure->IsLineGroupRow(r))
        ++r;
    return r;
}

bool TSeriesLineGroups::DeleteLineGroupAt(int row)
{
    TCalculator &calc = *m_series.Calculator;
    const TFoundRow start = m_series.Structure->FindLineGroupStart(row);
    const TFoundRow end = m_series.Structure->FindLineGroupEnd(row);
    if (!start || !end)
        return false;
    int first = *start;
    int last = *end;
    // A statistics group may lose one function only; the line-group
    // manager says which rows that is.
    int oneFirst = -1;
    int oneLast = -1;
    if (calc.LineGroupDeletesOneFunction(row, oneFirst, oneLast) && oneFirst >= first && oneLast <= last
        && oneFirst <= oneLast) {
        // Taking the one function a group holds would leave a bare "<" and ">". With the group in
        // rows 4 to 7 and the function in 5 to 6, both ends adjoin it and the whole group goes;
        // with a second function in 7 to 8 and ">" at 9, rows 5 and 6 go alone.
        const bool whole = oneFirst - 1 == first && oneLast + 1 == last;
        first = whole ? first : oneFirst;
        last = whole ? last : oneLast;
    }
    m_series.Deletion().DeleteRowSpan(first, last + 1);
    int focus = m_series.FocusRow();
    if (m_series.Structure->IsInEmbeddedSeries(focus) || m_series.Structure->IsEmbeddedSeriesEnd(focus)) {
        if (m_series.Structure->IsEmbeddedSeriesEnd(focus))
            m_series.Calculator->Focus().MoveFocusQuietly(--focus);
        m_series.SelectLine(focus);
        const TFoundRow close = m_series.Structure->FindEmbeddedSeriesEnd(focus);
        // When the focus is the last ordinary line before the embedded series closes, and no total
        // line, editing goes on as at the end of that series.
        if (close && m_series.Structure->FindPreviousRowOutsideLineGroup(*close) == focus
            && !m_series.LineTests().IsTotalLine(focus))
            m_series.EditingContext = TEditingContext::EmbeddedEnd;
    } else {
        m_series.SelectLine(focus);
    }
    if (m_series.Structure->IsLastRow(focus))
        calc.Typing().ClearPendingEntry();
    if (m_series.Structure->IsEmbeddedSeriesStart(focus)) {
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Hooks().NotifyTotalTypeChanged();
        calc.Hooks().NotifyTrigUnitsChanged();
    }
    m_series.Deletion().FinishDeletion();
    return true;
}
