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
    return ApplyLineGroupFunctionAt(function, row, replaceEntry, true);
}

bool TStandardSeries::ApplyLineGroupFunctionAt(TFunctionBase *function, int row, bool replaceEntry, bool moveFocus)
{
    if (!function || !Calculator || !IsValid(row))
        return false;
    TCalculator &calc = *Calculator;
    TLineGroupManager &manager = LineGroupManager();
    TFunctionParams &params = GlobalFunctionParams();
    params.TrigUnits = TrigDegrees ? 1 : 0;
    params.RoundingMethod = calc.TapeSettings().GetRoundingMethodName();
    params.AutoIncreaseDecimalPlaces = Settings->AutoIncreaseDecimalPlaces;
    params.TotalType = TotalType;
    params.DecimalPlaces = DecimalPlaces;
    params.StatisticsDecimalPlaces = DecimalPlaces;
    params.ShowThousandSeparators = Settings->ThousandSeparators;
    params.ShowThousandthSeparators = Settings->ThousandthSeparators;

    const QString &id = function->LineGroupId;
    const QString name = u'"' + function->FunctionName + u'"';
    const bool ownGroupRow = Rows->GetSeriesTypeCode(row).compare(id, Qt::CaseInsensitive) == 0;
    if (!ownGroupRow && function->IsStatisticalDataSetFunction() && Structure->IsLastRow(row)) {
        // Below a series' statistics group the function joins that group.
        const TEntryContents contents = Parse(EntryText(row));
        if (!CheckLineGroupArguments(*function, row, contents))
            return false;
        int group = -1;
        if (FindStatisticsGroupAbove(row, group))
            return AddToStatisticsGroup(function, contents.Arguments(), row, group, moveFocus);
    }
    if (ownGroupRow) {
        // The group's own row: the group takes the new arguments.
        int newRow = row;
        if (!manager.CompleteRowEdit(Calculator, *this, row, newRow, FunctionList))
            return false;
        RememberedEntryText = EntryText(FocusRow());
        calc.SetModified(true);
        return true;
    }
    if (!manager.FindById(id)) {
        Refuse(name + QStringLiteral(" cannot be used in this entry."));
        return false;
    }
    if (Structure->IsLineGroupRow(row)) {
        Refuse(QStringLiteral("Function ") + name + QStringLiteral(" is not valid in this entry."));
        return false;
    }
    QString msg;
    if (!CheckLineGroupInsert(id, row, msg)) {
        Refuse(msg);
        return false;
    }
    const TEntryContents contents = Parse(EntryText(row));
    if (!CheckLineGroupArguments(*function, row, contents))
        return false;
    if (!manager.CheckSourceValue(Calculator, *this, id, row, contents.Arguments(), msg)) {
        Refuse(msg);
        return false;
    }
    // The last line stays a blank line below the group.
    const bool last = Structure->IsLastRow(row);
    if (last)
        replaceEntry = false;
    const int before = Rows->LineCount();
    const int focus = FocusRow();
    if (!CreateLineGroupRows(function, contents.Arguments(), replaceEntry, row))
        return false;
    GlobalEntryCellErrorInfo().SetHasError(false);
    if (moveFocus && Grid) {
        int target = last ? Rows->LastRow() : (replaceEntry ? 1 : 0) + Rows->LineCount() - before + focus;
        target = std::clamp(target, Rows->FirstDataRow(), Rows->LastRow());
        Calculator->Focus().MoveFocusQuietly(target);
        RememberedEntryText = EntryText(FocusRow());
        if (Structure->IsEmbeddedSeriesStart(FocusRow())) {
            SelectLine(FocusRow());
            calc.Typing().RefreshColumnsForRow(FocusRow());
        }
    }
    return true;
}

bool TStandardSeries::AddToStatisticsGroup(TFunctionBase *function, const QStringList &arguments, int row,
                                           int groupEnd, bool moveFocus)
{
    TCalculator &calc = *Calculator;
    TLineGroupManager &manager = LineGroupManager();
    const QString &id = function->LineGroupId;
    // The data first: a refusal adds nothing and keeps the typed entry.
    QString msg;
    if (!manager.CheckSourceValue(Calculator, *this, id, groupEnd, arguments, msg)) {
        Refuse(msg);
        return false;
    }
    EmptyEntryCell(*Rows, *Layout, Grid, row);
    const int count = function->LineCount;
    InsertSeriesRows(count, groupEnd);
    for (int r = groupEnd; r < groupEnd + count; ++r)
        Rows->SetSeriesTypeCode(id, r);
    GlobalEntryCellErrorInfo().SetHasError(false);
    if (moveFocus && Grid)
        Calculator->Focus().MoveFocusQuietly(Rows->LastRow());
    const bool computed = manager.ComputeFunctionRows(Calculator, *this, groupEnd, arguments, function);
    RememberedEntryText = EntryText(FocusRow());
    calc.SetModified(true);
    return computed;
}

bool TStandardSeries::CheckLineGroupInsert(const QString &lineGroupId, int row, QString &msg)
{
    msg.clear();
    if (LineGroupManager().CanInsertFunction(Calculator, *this, lineGroupId, row, msg))
        return true;
    if (msg.isEmpty())
        msg = QStringLiteral("Entry contents not valid in this entry.");
    return false;
}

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

bool TStandardSeries::CreateLineGroupRows(TFunctionBase *function, const QStringList &arguments, bool replaceEntry,
                                          int row)
{
    if (!function || !Calculator || !IsValid(row))
        return false;
    const int count = function->LineCount;
    if (count <= 0)
        return false;
    EmptyEntryCell(*Rows, *Layout, Grid, row);
    Rows->ClearRunningTotalCell(row);
    InsertSeriesRows(count + 1 + (replaceEntry ? 0 : 1), row);
    const int end = row + count + 1;
    Rows->SetLineCode(QStringLiteral("<"), row);
    Rows->SetLineCode(QStringLiteral(">"), end);
    for (int r = row; r <= end; ++r)
        Rows->SetSeriesTypeCode(function->LineGroupId, r);
    LineGroupManager().BuildResultRows(Calculator, *this, row + 1, arguments, function);
    SetSeriesBounds(end);
    return true;
}

bool TStandardSeries::CompleteLineGroupEntry(bool enter, TFunctionBase *function, QChar &key, bool &consumed)
{
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    const bool growingEnd = EditingContext == TEditingContext::TapeEnd
                            || EditingContext == TEditingContext::EmbeddedEnd || Structure->IsLastRow(row);
    // Enter inside the tape puts the group in place of the entry; an
    // operator key keeps the emptied line below the group for the operator.
    QString queued;
    if (!enter && !growingEnd)
        SimKeys::CollectTypedChars(queued);
    if (!ApplyLineGroupFunction(function, row, enter && !growingEnd))
        return SwallowKey(key, consumed);
    if (!growingEnd) {
        const int focus = FocusRow();
        Recalculate(focus);
        calc.Recalc().RefreshTotalsAndLinks();
        SetSeriesBounds(focus);
        calc.NotifySeriesResult(focus);
        calc.Hooks().NotifyEntryCompleted();
    }
    if (enter)
        return SwallowKey(key, consumed);
    if (growingEnd && EditingContext != TEditingContext::EmbeddedEnd && function->IsStatisticalDataSetFunction()) {
        SimKeys::FlushKeyboardMessages();
        return SwallowKey(key, consumed);
    }
    key = OperatorForKey(key);
    consumed = false;
    SimKeys::TypeText(queued);
    return true;
}

bool TStandardSeries::RefuseLineGroupRowEntry(bool enter, const QString &text, QChar &key, bool &consumed)
{
    const int row = FocusRow();
    if (!Structure->IsLineGroupRow(row))
        return false;
    const QString trimmed = text.trimmed();
    // A statistics group's own rows tell what is wrong with what was typed.
    if (enter && !trimmed.isEmpty() && Structure->IsStatisticsGroupRow(row)
        && Calculator->IsEditableLineGroupRow(row)) {
        int newRow = row;
        if (LineGroupManager().CompleteRowEdit(Calculator, *this, row, newRow, FunctionList))
            RememberedEntryText = EntryText(FocusRow());
        return SwallowKey(key, consumed);
    }
    if (enter && Parse(text).HasFunctionName()) {
        RestoreEntryCell();
        return RefuseKey(key, consumed, MustRemainMessage);
    }
    if (trimmed.isEmpty())
        return SwallowKey(key, consumed);
    return RefuseKey(key, consumed, NotValidHereMessage);
}

bool TStandardSeries::CompleteLineGroupBeforeMove(int focus, TFunctionBase *function, int &target)
{
    TCalculator &calc = *Calculator;
    if (Structure->IsLineGroupRow(focus)) {
        int newRow = focus;
        return LineGroupManager().CompleteRowEdit(Calculator, *this, focus, newRow, FunctionList);
    }
    const int before = Rows->LineCount();
    if (!ApplyLineGroupFunctionAt(function, focus, true, false))
        return false;
    const int inserted = Rows->LineCount() - before;
    Recalculate(focus);
    calc.Recalc().RefreshTotalsAndLinks();
    calc.NotifySeriesResult(focus);
    if (target <= focus)
        return true;
    // The rows inserted at the focus move the target down.
    target += inserted;
    calc.PostMainFormMessage(nullptr, qvCalObj::UM_SelectTapeGridRow, 0, target);
    return false;
}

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
