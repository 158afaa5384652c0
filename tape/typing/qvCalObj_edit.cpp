// Changing an entry inside the tape: Enter, "=" or an operator key on a
// changed line completes it in place, recalculates its series and, for an
// operator key, opens a new line after it.
#include "qvCalObj.h"
#include "qvCalObj_keyresult.h"

#include "SimKeys.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"

#include <algorithm>

using qvCalObj::RefuseKey;
using qvCalObj::SwallowKey;

namespace {

const QString NotANumberMessage = QStringLiteral(
    "The entry with the focus highlight does not contain a valid number.  If you are trying to enter a fraction, "
    "make sure the numerator is preceded by a single space (or underscore if appropriate).");

} // namespace

// Only the two tape line handlers ask for adding machine mode; the embedded ones go straight to
// the standard route.
bool TStandardSeries::EnterOnTapeLine(QChar &key, const QString &text, bool &consumed)
{
    if (IsAddingMachineMode())
        return AddingMachineEnterOnLine(key, text, consumed);
    return EnterOnChangedLine(key, text, consumed);
}

bool TStandardSeries::KeyOnTapeLine(QChar &key, const QString &text, bool &consumed)
{
    if (IsAddingMachineMode())
        return AddingMachineKeyOnLine(key, text, consumed);
    return KeyOnChangedLine(key, text, consumed);
}

bool TStandardSeries::EnterOnEmbeddedLine(QChar &key, const QString &text, bool &consumed)
{
    return EnterOnChangedLine(key, text, consumed);
}

bool TStandardSeries::KeyOnEmbeddedLine(QChar &key, const QString &text, bool &consumed)
{
    return KeyOnChangedLine(key, text, consumed);
}

bool TStandardSeries::EnterOnCompletedEmbeddedLine(QChar &key, const QString &text, bool &consumed)
{
    return EnterOnChangedLine(key, text, consumed);
}

bool TStandardSeries::KeyOnCompletedEmbeddedLine(QChar &key, const QString &text, bool &consumed)
{
    return KeyOnChangedLine(key, text, consumed);
}

// Runs after a successful CompleteEntryAtRow and takes its continueRow, since the original row may
// now hold a rule line. The entry's own series is recalculated first, because the series around it
// depend on its total.
void TStandardSeries::FinishChangedLine(int continueRow)
{
    TCalculator &calc = *Calculator;
    ClearOpenedLine();
    Recalculate(continueRow);
    // A completed embedded series hands its new total to its external total
    // line, as its permanent link does, and the series around it follows.
    for (int r = continueRow; Structure->IsInEmbeddedSeries(r);) {
        const TFoundRow total = Structure->FindEmbeddedTotalLine(r);
        const TFoundRow external = Structure->FindExternalTotalRow(r);
        if (!total || !external || !LineTests().IsTotalLine(*total))
            break;
        Rows->SetCellText(Layout->EntriesColumn(), *external, ExternalTotalText(*external, EntryText(*total)));
        Recalculate(*external);
        // The external total line may itself lie in an embedded series, so the walk goes outwards
        // one level at a time. It stops outside embedded series, or at one that has no completed
        // total to hand on.
        r = *external;
    }
    if (Structure->IsLineGroupStart(continueRow + 1))
        calc.Hooks().MarkLineGroupForRecalc(continueRow + 1);
    calc.Recalc().RefreshTotalsAndLinks();
    // Inserted lines may have moved the ends of the series, so the bounds are set again from the
    // entry's final row.
    SetSeriesBounds(continueRow);
    if (InEmbedded)
        SetEmbeddedBounds(continueRow);
    // The text is remembered as completion left it, so a second Enter without further typing
    // counts as no change.
    RememberedEntryText = EntryText(continueRow);
}

// Serves Enter on a blank or operator-only line below a zero total or the end of a group total
// range, where it asks for a block total. False means that no objection was found and leaves the
// key to the caller.
bool TStandardSeries::RefuseBlockTotalBefore(int row, QChar &key, bool &consumed)
{
    const QString divide = QString(qvGloCon::DivideOperChar());
    const TFoundRow next = Structure->FindNextEntryRowInSeries(row);
    if (next && LineTests().IsEntryLine(*next) && LineTests().EntryStartsWithMultiplicativeOperatorAt(*next))
        return RefuseKey(key, consumed,
                         QStringLiteral("Cannot insert a group total or grand total before a line containing (1) an "
                                        "X, ") + divide +
                             QStringLiteral(", P, or R arithmetic operator; or (2) a function that creates total "
                                            "lines."));
    const TFoundRow after = Structure->FindNextRowOutsideLineGroup(row);
    if (after && Structure->IsTotalIndicatorLine(*after)) {
        // The search starts at the total line under the rule: with the rule at 8, it starts from 9
        // and so looks past the pair for a line that would multiply its total.
        const TFoundRow beyond = Structure->FindNextEntryRowInSeries(*after + 1);
        if (beyond && LineTests().IsEntryLine(*beyond) && LineTests().EntryStartsWithMultiplicativeOperatorAt(*beyond))
            return RefuseKey(key, consumed,
                             QStringLiteral("Cannot insert a group total or grand total before a total line which, "
                                            "in turn, is followed by a line containing (1) an X, ") + divide +
                                 QStringLiteral(", P, or R arithmetic operator; or (2) a function that creates "
                                                "total lines."));
    }
    if (!HasSingleEntryLine())
        return false;
    return RefuseKey(key, consumed,
                     QStringLiteral("Cannot insert a group total or grand total before the last total line in a "
                                    "calculation series."));
}

// Applies only to ordinary tape lines: embedded contexts, the last row and rows inside a line
// group pass unchecked.
bool TStandardSeries::RefuseNextToStatistics(QChar &key, bool &consumed, const QString &text)
{
    const int row = FocusRow();
    if (EditingContext != TEditingContext::TapeLine || Structure->IsLastRow(row) || Structure->IsLineGroupRow(row))
        return false;
    bool neighbour = LineGroups().FollowsStatisticsGroup(row);
    // Line groups can follow each other without a gap, so the scan runs through all adjoining
    // group rows and not just the first.
    for (int r = row + 1; !neighbour && Rows->IsValidRow(r) && Structure->IsLineGroupRow(r); ++r)
        neighbour = Structure->IsStatisticsGroupRow(r);
    if (!neighbour)
        return false;
    const TFunctionBase *function = Parse(text).Function();
    const QString only = QStringLiteral("Only functions whose results are enclosed by the characters \"<\" and \">\" "
                                        "can precede or follow statistical functions.");
    if (function && function->IsStatisticalDataSetFunction())
        return RefuseKey(key, consumed,
                         only + QStringLiteral("  \n\nYou can enter more statistical functions into the entry cells "
                                               "of the statistical function group's leading or trailing boundary "
                                               "lines."));
    // An entry without a function, such as a plain number, is refused here too. Only a function
    // that has a line group of its own and is not a statistical one gets through.
    if (!function || !function->HasLineGroupId())
        return RefuseKey(key, consumed, only);
    return false;
}

// True means the key has been dealt with, even if the completion was refused; false leaves it to
// the caller. The neighbour check and the command steps come before the test for unchanged text,
// so they also run on a line nobody edited.
bool TStandardSeries::EnterOnChangedLine(QChar &key, const QString &text, bool &consumed)
{
    if (!Calculator || !Grid)
        return false;
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    if (RefuseNextToStatistics(key, consumed, text))
        return true;
    if (RunEntryCommandSteps(true, key, text, consumed))
        return true;
    // A line just opened by an operator key remembers the empty template, so its text can match
    // although Enter still has work to do there. Hence the extra test for an opened line.
    if (text == RememberedEntryText && !IsFocusLineOpened()) {
        GlobalEntryCellErrorInfo().SetHasError(false);
        return SwallowKey(key, consumed);
    }
    const QString trimmed = text.trimmed();
    if (EditingContext == TEditingContext::TapeLine && !Structure->IsFirstRow(row)
        && (trimmed.isEmpty() || IsOperatorOnlyText(trimmed))) {
        const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(row);
        if (above && (Structure->IsZeroTotalLine(*above) || Structure->IsGroupTotalRangeEnd(*above)))
            return RefuseBlockTotalBefore(row, key, consumed);
    }
    // The key is swallowed before the completion, so a refusal does not let it through to the
    // editor either.
    SwallowKey(key, consumed);
    int continueRow = row;
    if (!CompleteEntryAtRow(row, continueRow))
        return true;
    FinishChangedLine(continueRow);
    // The entry moved down under a new subtotal pair, and the focus follows it.
    if (continueRow != row)
        Calculator->Focus().MoveFocusQuietly(continueRow);
    else if (EntryText(row) != text)
        // A rewritten entry ("+1.5" became "+1.50") leaves no caret inside
        // it: the editor starts as when the focus arrives on the line.
        calc.Editor().ApplyEditorSelection();
    calc.NotifySeriesResult(FocusRow());
    calc.Hooks().NotifyEntryCompleted();
    return true;
}

// Completes the changed line as Enter does, then opens a line below it and lets the operator be
// typed there. Unlike Enter, it has no exit for unchanged text: an operator key on an untouched
// entry still opens a new line.
bool TStandardSeries::KeyOnChangedLine(QChar &key, const QString &text, bool &consumed)
{
    if (!Calculator || !Grid)
        return false;
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    if (RefuseNextToStatistics(key, consumed, text)) {
        SimKeys::FlushKeyboardMessages();
        return true;
    }
    if (RunEntryCommandSteps(false, key, text, consumed))
        return true;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || IsOperatorOnlyText(trimmed)) {
        // Pressing the operator that already stands alone on the line is left to the caller. A
        // different one is refused, because there is no number to complete.
        if (!trimmed.isEmpty() && OperatorForKey(key) == trimmed.at(0))
            return false;
        return RefuseKey(key, consumed, NotANumberMessage);
    }
    QString queued;
    // Characters typed ahead belong to the line about to be opened, so they are held back during
    // completion and typed again once that line has the focus.
    SimKeys::CollectTypedChars(queued);
    int continueRow = row;
    if (!CompleteEntryAtRow(row, continueRow))
        return SwallowKey(key, consumed);
    GlobalEntryCellErrorInfo().SetHasError(false);
    FinishChangedLine(continueRow);

    // The new line: after the total lines a multiplicative entry gets,
    // else right below the entry.
    int at = continueRow + 1;
    if (EntryStartsWithMultiplicativeOperator(trimmed)) {
        // Skips the rule and total lines: with the entry at 5, the rule at 6 and the total at 7,
        // the new line opens at 8.
        if (const TFoundRow indicator = Structure->FindNextRowOutsideLineGroup(continueRow))
            at = *indicator + 2;
        if (EditingContext != TEditingContext::EmbeddedLine) {
            const int probe = Structure->IsLineGroupRow(at) ? Structure->FindNextRowOutsideLineGroup(at).value_or(at)
                                                            : at;
            // That position would fall on the end of an embedded series although the key was typed
            // outside one, so the line opens directly below the entry instead.
            if (Structure->IsEmbeddedSeriesEnd(probe))
                at = continueRow + 1;
        }
    }
    // One past the last row is the furthest position allowed; InsertLinesOfRow then appends the
    // line instead of inserting it.
    at = std::min(at, Rows->LastRow() + 1);
    InsertLinesOfRow(1, at, continueRow);
    // The context is saved across the focus move, so the new line is handled under the same one as
    // the line the key was typed on.
    const TEditingContext context = EditingContext;
    Calculator->Focus().MoveFocusQuietly(at);
    EditingContext = context;
    // These follow the focus move because they describe the new line. Marking it as opened is what
    // lets a later Enter act on it while it is still empty.
    RememberedEntryText = GetEmptyEntryTemplate();
    MarkFocusLineOpened(continueRow);
    calc.Typing().RefreshColumnsForRow(at);
    // The key is replaced by its operator and left unconsumed, so the operator itself goes on to
    // the new line.
    key = OperatorForKey(key);
    calc.Typing().FilterPickList(QString(key));
    consumed = false;
    SimKeys::TypeText(queued);
    calc.NotifySeriesResult(FocusRow());
    return true;
}
