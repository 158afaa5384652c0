// Deleting lines of a standard series: the focus line, the embedded series
// that holds it, or that embedded series' content. The refusals keep every
// total pair a multiplicative line needs; a refusal changes nothing. Work
// that must wait for the current command (deleting a whole series or an
// embedded series) is posted to the main window.
#include "qvCalObj.h"

#include "qvGloCon.h"
#include "qvMsgSto.h"

using qvCalObj::UM_DeleteBracketedSeries;
using qvCalObj::UM_DeleteSeriesWithLine;
using qvCalObj::UM_SelectDifferentSeries;

namespace {

// "a X, ÷, P, or R operator; or (2) a function that creates total lines."
// with the divide character in force.
QString OperatorList(const QString &article = QStringLiteral("a"), const QString &word = QString())
{
    return article + QStringLiteral(" X, ") + qvGloCon::DivideOperChar() + QStringLiteral(", P, or R ") + word
           + QStringLiteral("operator; or (2) a function that creates total lines.");
}

QString MultiplicativeLineText()
{
    return QStringLiteral("(1) a line containing ") + OperatorList();
}

QString SubtotalBeforeMessage()
{
    return QStringLiteral("Cannot delete a subtotal line that immediately precedes ") + MultiplicativeLineText();
}

QString FirstLineMessage(bool embedded, bool acrossTotal)
{
    return QStringLiteral("Cannot delete the first line in ") + (embedded ? QStringLiteral("an embedded") : QStringLiteral("a"))
           + QStringLiteral(" calculation series if that line is followed by ")
           + (acrossTotal ? QStringLiteral("a total line which, in turn, is followed by ") : QString())
           + MultiplicativeLineText();
}

QString EmbeddedFirstLineMessage(bool acrossTotal)
{
    return QStringLiteral("Cannot delete or cut an embedded series when its external total line is the first normal "
                          "line in its container series and that external total line is followed by ")
           + (acrossTotal ? QStringLiteral("a total line which, in turn, is followed by ") : QString())
           + QStringLiteral("a line containing (1) ") + OperatorList(QStringLiteral("an"), QStringLiteral("arithmetic "));
}

bool RefuseDeletion(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

} // namespace

// --- Shared steps -------------------------------------------------------------------

bool TSeriesBase::DeleteEmbeddedSeries(int row)
{
    if (!Calculator || !IsValid(row) || !Structure->IsInEmbeddedSeries(row))
        return false;
    const TFoundRow start = Structure->FindEmbeddedSeriesStart(row);
    const TFoundRow end = Structure->FindEmbeddedSeriesEnd(row);
    if (!start || !end)
        return false;
    int count = *end - *start + 1;
    if (!Structure->IsLastRow(*end + 1)) {
        // The external total line and the line groups after it go too.
        const TFoundRow after = Structure->FindNextRowOutsideLineGroup(*end + 1);
        count = (after ? *after : Rows->LastRow() + 1) - *start;
    }
    DeleteRowsAndRebound(count, *start);
    return true;
}

void TSeriesBase::DeleteRowsAndRebound(int count, int first)
{
    if (!Calculator)
        return;
    Calculator->DeleteRows(count, first);
    const int at = std::min(first, Rows->LastRow());
    SetSeriesBounds(at);
    if (InEmbedded) {
        SetEmbeddedBounds(at);
        InEmbedded = EmbeddedStart != -1;
    }
}

bool TStandardSeries::NeedsTotalBefore(int row) const
{
    return IsValid(row) && !Structure->IsLineGroupRow(row) && !Structure->IsBoundaryLine(row)
           && EntryBindsPrevious(EntryText(row));
}

int TStandardSeries::RowAfterLineGroups(int row) const
{
    int r = row + 1;
    while (Rows->IsValidRow(r) && Structure->IsLineGroupRow(r))
        ++r;
    return r;
}

void TStandardSeries::DeleteRowSpan(int first, int end)
{
    Calculator->Focus().MoveFocusQuietly(first);
    DeleteRowsAndRebound(end - first, first);
    Calculator->Focus().MoveFocusQuietly(std::min(first, Rows->LastRow()));
}

void TStandardSeries::SelectWithNotifications(int row)
{
    TCalculator &calc = *Calculator;
    SelectLine(row);
    calc.Hooks().NotifyDecimalPlacesChanged();
    calc.Hooks().NotifyTotalTypeChanged();
    calc.Hooks().NotifyTrigUnitsChanged();
}

void TStandardSeries::UnlinkExternalTotal(int external)
{
    TCalculator &calc = *Calculator;
    if (const TFoundRow close = Structure->FindPreviousRowOutsideLineGroup(external))
        if (const TFoundRow last = Structure->FindPreviousRowOutsideLineGroup(*close))
            if (Structure->IsLinkSource(*last))
                calc.Links().Unlink(*last, QLatin1Char('p'));
    if (Structure->IsLinkDestination(external))
        calc.Links().Unlink(external, QLatin1Char('p'));
    Rows->SetCellText(Layout->EntriesColumn(), external, QString(ExternalTotalOperator(external)));
    Rows->SetAnnotationText(QString(), external);
    Rows->SetRunningTotalCellText(QString(), external);
}

// --- Dispatch -------------------------------------------------------------------------

bool TStandardSeries::DeleteLine()
{
    if (!Calculator || !Grid || !IsCurrent())
        return false;
    const int row = FocusRow();
    if (Structure->IsLineGroupRow(row))
        return DeleteLineGroupAt(row);
    switch (GetEditingContext(row)) {
    case TEditingContext::TapeEnd:
        Calculator->EditCommands().ClearLastLine();
        FinishDeletion();
        return true;
    case TEditingContext::TapeLine:
        return !InEmbedded && DeleteTopLevelLine(row);
    case TEditingContext::EmbeddedEnd:
        return DeleteEmbeddedTypingLine(row);
    case TEditingContext::EmbeddedLine:
    case TEditingContext::CompletedEmbedded:
        return DeleteEmbeddedLine(row);
    default:
        return false;
    }
}

// --- Top-level lines ---------------------------------------------------------------------

bool TStandardSeries::DeleteTopLevelLine(int row)
{
    TCalculator &calc = *Calculator;
    if (Structure->IsZeroTotalLine(row)) {
        const TFoundRow next = Structure->IsLastRow(row) ? std::nullopt : TFoundRow(row + 1);
        if (next && Structure->IsGroupTotalRangeStart(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete a zero total line immediately before a group total."));
        if (next && Structure->IsGrandTotalRangeStart(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete a zero total line immediately before a grand total."));
        if (next && Structure->IsLineGroupStart(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete this zero total line. The calculation series before "
                                                 "and after it cannot be combined."));
        if (next && SeriesSettings().SeriesTrigUnits(row) != SeriesSettings().SeriesTrigUnits(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete the zero total line between two calculation series "
                                                 "when one uses radians for angle units and the other uses degrees."));
        QString lines;
        if (!calc.Links().CheckZeroTotalDeletionLinks(row, lines))
            return RefuseDeletion(QStringLiteral("Cannot delete the zero total line at line ")
                                  + QString::number(Rows->LineNumberOfRow(row))
                                  + QStringLiteral(".  Its deletion would create a circular link between the "
                                                   "following lines: ")
                                  + lines);
        return DeleteZeroTotalLine(row);
    }
    if (Structure->IsTotalIndicatorLine(row) || LineTests().IsTotalLine(row))
        return DeleteTopLevelTotalPair(row);
    if (Structure->IsFirstEntryLine(row) && Structure->IsOneEntrySeries(row)) {
        calc.PostMainFormMessage(nullptr, UM_DeleteSeriesWithLine, 0, 0);
        return false;
    }
    return DeleteTopLevelEntryLine(row);
}

bool TStandardSeries::DeleteTopLevelTotalPair(int row)
{
    const int indicator = Structure->IsTotalIndicatorLine(row) ? row : row - 1;
    const int total = indicator + 1;
    if (!Structure->IsTotalIndicatorLine(indicator) || !LineTests().IsTotalLine(total))
        return false;
    const int after = RowAfterLineGroups(total);
    if (Rows->IsValidRow(after) && Structure->IsZeroTotalLine(after))
        return RefuseDeletion(QStringLiteral("Cannot delete a total line that is followed by a zero total line."));
    const TFoundRow before = Structure->FindPreviousEntryRowInSeries(indicator);
    const TFoundRow next = Structure->FindNextEntryRowInSeries(total);
    if (next && NeedsTotalBefore(*next) && !(before && Structure->IsFirstEntryLine(*before)))
        return RefuseDeletion(SubtotalBeforeMessage());
    if (before && NeedsTotalBefore(*before))
        return RefuseDeletion(QStringLiteral("Cannot delete a total line that immediately follows a line containing (1) ")
                              + OperatorList());
    DeleteRowSpan(indicator, after);
    FinishDeletion();
    return true;
}

bool TStandardSeries::DeleteTopLevelEntryLine(int row)
{
    TCalculator &calc = *Calculator;
    const bool multiplicative = NeedsTotalBefore(row);
    const bool first = Structure->IsFirstEntryLine(row);
    const TFoundRow next = Structure->FindNextEntryRowInSeries(row);
    const bool totalFollows = next && Structure->IsTotalIndicatorLine(*next);
    if (!multiplicative && first && next) {
        if (NeedsTotalBefore(*next))
            return RefuseDeletion(FirstLineMessage(false, false));
        const TFoundRow afterPair = totalFollows ? Structure->FindNextEntryRowInSeries(*next + 1) : std::nullopt;
        if (afterPair && NeedsTotalBefore(*afterPair))
            return RefuseDeletion(FirstLineMessage(false, true));
    }
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    const bool betweenPairs = previous && LineTests().IsTotalLine(*previous) && totalFollows;
    // The rows that go: [first, end).
    int from = row;
    int end = row + 1;
    bool zeroTotalCleanUp = !multiplicative;
    int totalRow = -1;
    if (betweenPairs) {
        if (!FindSeriesTotalLine(row, totalRow))
            return false;
    }
    if (Structure->IsEmbeddedSeriesExternalTotalRow(row)) {
        const TFoundRow close = Structure->FindPreviousRowOutsideLineGroup(row);
        const TFoundRow open = close ? Structure->FindEmbeddedSeriesStart(*close) : std::nullopt;
        if (!open)
            return false;
        // One total pair next to the embedded series goes with it.
        if (first && totalFollows) {
            DeleteRowSpan(*next, RowAfterLineGroups(*next + 1));
        } else if (betweenPairs) {
            if (totalRow == *next + 1) {
                if (Structure->IsZeroTotalLine(RowAfterLineGroups(*next + 1)))
                    calc.Recalc().RecordTotalStatusChange(QStringLiteral("C"), *previous);
                DeleteRowSpan(*next, RowAfterLineGroups(*next + 1));
            } else {
                DeleteRowSpan(*previous - 1, *open);
            }
        }
        const TFoundRow opening = Structure->FindPreviousRowWithCode(FocusRow() + 1, u'(');
        if (!opening)
            return false;
        Calculator->Focus().MoveFocusQuietly(*opening);
        DeleteEmbeddedSeries(*opening + 1);
        Calculator->Focus().MoveFocusQuietly(std::min(*opening, Rows->LastRow()));
        if (zeroTotalCleanUp && Structure->IsZeroTotalLine(FocusRow()) && !Structure->IsLastRow(FocusRow())) {
            DeleteRowsAndRebound(1, FocusRow());
            SelectWithNotifications(FocusRow());
        }
        FinishDeletion();
        return true;
    }
    if (first && totalFollows) {
        end = RowAfterLineGroups(*next + 1);
    } else if (betweenPairs) {
        const int after = RowAfterLineGroups(*next + 1);
        if (totalRow == *next + 1) {
            if (Structure->IsZeroTotalLine(after))
                calc.Recalc().RecordTotalStatusChange(QStringLiteral("C"), *previous);
            end = after;
        } else {
            from = *previous - 1;
            end = Structure->HasStatisticsGroupAfter(row) ? row + 1 : RowAfterLineGroups(row);
        }
        zeroTotalCleanUp = false;
    } else {
        end = Structure->HasStatisticsGroupAfter(row) ? row + 1 : RowAfterLineGroups(row);
        zeroTotalCleanUp = false;
    }
    DeleteRowSpan(from, end);
    if (zeroTotalCleanUp && Structure->IsZeroTotalLine(FocusRow()) && !Structure->IsLastRow(FocusRow())) {
        DeleteRowsAndRebound(1, FocusRow());
        SelectWithNotifications(FocusRow());
    }
    FinishDeletion();
    return true;
}

bool TStandardSeries::DeleteZeroTotalLine(int row)
{
    TCalculator &calc = *Calculator;
    if (!Structure->IsLastRow(row + 1) && Structure->HasStatisticsGroupBefore(row)) {
        const TFoundRow start = Structure->FindLineGroupStart(row - 1);
        if (start) {
            DeleteRowSpan(*start, row);
            row = *start;
        }
    }
    if (const TFoundRow total = Structure->FindPreviousEntryRowInSeries(row))
        if (LineTests().IsTotalLine(*total))
            Rows->SetLineCode(QStringLiteral("S"), *total);
    const int decimalsBefore = SeriesSettings().SeriesDecimalPlaces(row);
    const QString typeBefore = SeriesSettings().SeriesTotalType(row);
    const int decimalsAfter = SeriesSettings().SeriesDecimalPlaces(row + 1);
    const QString typeAfter = SeriesSettings().SeriesTotalType(row + 1);
    DeleteRowSpan(row, row + 1);
    const int focus = FocusRow();
    const auto adoptAsDefaults = [&] {
        calc.SetDefaultDecimalPlaces(DecimalPlaces);
        calc.SetDefaultTotalType(TotalType);
        calc.SetDefaultTrigUnits(TrigDegrees ? QLatin1Char('D') : QLatin1Char('R'));
    };
    if (Structure->IsLastRow(focus)) {
        DecimalPlaces = decimalsBefore;
        TotalType = typeBefore;
        adoptAsDefaults();
        calc.Typing().ClearPendingEntry();
    } else {
        const int decimals = decimalsBefore == 99 || decimalsAfter == 99 ? 99 : std::max(decimalsBefore, decimalsAfter);
        if (decimals != decimalsAfter)
            SeriesSettings().WriteSeriesDecimalPlaces(decimals, focus);
        DecimalPlaces = decimals;
        calc.Hooks().NotifyDecimalPlacesChanged();
        TotalType = CombineTotalTypes(typeBefore, typeAfter);
        SeriesSettings().WriteSeriesTotalType(TotalType, focus);
        calc.Hooks().NotifyTotalTypeChanged();
        if (Structure->FindSeriesLastRow(focus) == Rows->LastRow())
            adoptAsDefaults();
    }
    if (const TFoundRow end = Structure->FindSeriesEnd(focus)) {
        if (!Structure->IsLastRow(*end)
            && (Structure->IsGroupTotalRangeStart(*end + 1) || Structure->IsGrandTotalRangeStart(*end + 1)))
            if (const TFoundRow total = Structure->FindTotalSeriesLineFrom(*end + 1))
                calc.Recalc().RecordTotalStatusChange(QStringLiteral("TD"), *total);
    }
    FinishDeletion();
    return true;
}

// --- Lines of embedded series ------------------------------------------------------

bool TStandardSeries::DeleteEmbeddedTypingLine(int row)
{
    TCalculator &calc = *Calculator;
    const TFoundRow open = Structure->FindEmbeddedSeriesStart(row);
    const TFoundRow close = Structure->FindEmbeddedSeriesEnd(row);
    if (!open || !close)
        return false;
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    if (previous && LineTests().IsTotalLine(*previous)) {
        // The total above closes the series.
        DeleteRowsAndRebound(1, row);
        Rows->RewriteLineNumbers(row);
        calc.Hooks().NotifyLinkAnnotationsChanged();
        Rows->SetTotalSymbolText(*previous, QStringLiteral("T"), CountEntryLines(*previous));
        const int external = *close;
        Calculator->Focus().MoveFocusQuietly(external);
        calc.Links().SetAsLinkSource(*previous, QStringLiteral("P"));
        Rows->SetCellText(Layout->EntriesColumn(), external, QString(ExternalTotalOperator(external)));
        calc.Links().SetAsLinkDestination(external, QStringLiteral("P"));
        if (Structure->IsLastRow(external))
            calc.Typing().ClearPendingEntry();
        SelectLine(external);
        if (Structure->IsLastRow(external) && !IsAddingMachineMode()) {
            QChar plus = u'+';
            bool consumed = false;
            KeyAtTapeEnd(plus, Rows->GetEntryText(external), consumed);
        }
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Hooks().NotifyTotalTypeChanged();
        calc.Hooks().NotifyTrigUnitsChanged();
        calc.NotifySeriesResult(FocusRow());
        return true;
    }
    const TFoundRow first = Structure->FindFirstEmbeddedRow(row);
    const bool onlyLine = first && *first == row;
    const TFoundRow before = Structure->FindPreviousRowOutsideLineGroup(*open);
    const bool linkedToTotalAbove = first && before && Structure->IsLinkSource(*before)
                                    && Structure->IsLinkDestination(*first) && Structure->IsPermanentLinkAt(*first)
                                    && qvCalObj::GetLinkCommandId(Rows->GetLinkId(*before))
                                           == qvCalObj::GetLinkCommandId(Rows->GetLinkId(*first));
    if (linkedToTotalAbove || (IsAddingMachineMode() && onlyLine)) {
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    if (onlyLine) {
        const int external = *close + 1;
        if (Structure->IsFirstEntryLine(external) && !Structure->IsLastRow(external)) {
            const TFoundRow next = Structure->FindNextEntryRowInSeries(external);
            if (next && NeedsTotalBefore(*next))
                return RefuseDeletion(EmbeddedFirstLineMessage(false));
        }
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    return RefuseDeletion(QStringLiteral("Cannot delete the last line of an incomplete embedded calculation series.  "
                                         "You can complete the series by pressing the Enter key."));
}

void TStandardSeries::FinishEmbeddedDeletion()
{
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    FinishChangedLine(focus);
    SetEmbeddedBounds(focus);
    InEmbedded = EmbeddedStart != -1;
    const TFoundRow close = Structure->FindEmbeddedSeriesEnd(focus);
    if (close && Structure->FindPreviousRowOutsideLineGroup(*close) == focus && !LineTests().IsTotalLine(focus))
        EditingContext = TEditingContext::EmbeddedEnd;
    else
        EditingContext = GetEditingContext(focus);
    calc.NotifySeriesResult(focus);
}

bool TStandardSeries::DeleteEmbeddedLine(int row)
{
    TCalculator &calc = *Calculator;
    if (Structure->IsEmbeddedSeriesStart(row) || Structure->IsEmbeddedSeriesEnd(row)) {
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    const TFoundRow close = Structure->FindEmbeddedSeriesEnd(row);
    if (!close)
        return false;
    if (Structure->IsTotalIndicatorLine(row) || LineTests().IsTotalLine(row)) {
        const int indicator = Structure->IsTotalIndicatorLine(row) ? row : row - 1;
        const int total = indicator + 1;
        if (!Structure->IsTotalIndicatorLine(indicator) || !LineTests().IsTotalLine(total))
            return false;
        const TFoundRow before = Structure->FindPreviousEntryRowInSeries(indicator);
        if (before && NeedsTotalBefore(*before))
            return RefuseDeletion(QStringLiteral("Cannot delete a total line that immediately follows ")
                                  + MultiplicativeLineText());
        const int after = RowAfterLineGroups(total);
        if (after == *close) {
            // The series is open again: its total line becomes the typing line.
            const int external = *close + 1;
            UnlinkExternalTotal(external);
            Rows->SetAnnotationText(QString(), total);
            if (Structure->HasTableColumnAt(total)) {
                Rows->SetRowParam(RowParam::TableColumnNumber, QString(), total);
                Rows->SetRowParam(RowParam::TableColumnId, QString(), total);
                Rows->ClearTableColumnCell(total);
            }
            Recalculate(external);
            StoreTotalValue(TotalType, RunningTotalBefore(total));
            DeleteRowSpan(indicator, indicator + 1);
            const int typing = indicator;
            Rows->SetCellText(Layout->EntriesColumn(), typing, QString());
            Rows->SetLineCode(QStringLiteral(" "), typing);
            Rows->SetRunningTotalCellText(QString(), typing);
            Calculator->Focus().MoveFocusQuietly(typing);
            SetEmbeddedBounds(typing);
            InEmbedded = true;
            EditingContext = TEditingContext::EmbeddedEnd;
            RememberedEntryText = EntryText(typing);
            calc.Recalc().RefreshTotalsAndLinks();
            calc.NotifySeriesResult(typing);
            return true;
        }
        const TFoundRow next = Structure->FindNextEntryRowInSeries(total);
        if (next && NeedsTotalBefore(*next) && !(before && Structure->IsFirstEntryLine(*before)))
            return RefuseDeletion(SubtotalBeforeMessage());
        DeleteRowSpan(indicator, after);
        FinishEmbeddedDeletion();
        return true;
    }

    // An entry line, or a line that needs a total before it.
    const int last = Structure->FindPreviousRowOutsideLineGroup(*close).value_or(-1);
    if (row == last)
        return false;
    const bool multiplicative = NeedsTotalBefore(row);
    const bool first = Structure->IsFirstEmbeddedEntryLine(row);
    const TFoundRow next = Structure->FindNextEntryRowInSeries(row);
    const bool totalFollows = next && Structure->IsTotalIndicatorLine(*next);
    if (!multiplicative && first && next) {
        if (NeedsTotalBefore(*next))
            return RefuseDeletion(FirstLineMessage(true, false));
        const TFoundRow afterPair = totalFollows ? Structure->FindNextEntryRowInSeries(*next + 1) : std::nullopt;
        if (afterPair && NeedsTotalBefore(*afterPair))
            return RefuseDeletion(FirstLineMessage(true, true));
    }
    if (first && totalFollows && *next + 1 == last) {
        // Nothing would be left of the series.
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    if (multiplicative && first && next && Structure->FindNextEntryRowInSeries(*next) == last) {
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    const bool betweenPairs = previous && LineTests().IsTotalLine(*previous) && totalFollows;
    int from = row;
    int end = RowAfterLineGroups(row);
    bool restart = false;
    if (first && totalFollows) {
        end = RowAfterLineGroups(*next + 1);
    } else if (betweenPairs) {
        const int afterTotal = RowAfterLineGroups(*next + 1);
        if (afterTotal == *close) {
            // The final pair goes; the total before becomes the final one.
            end = afterTotal;
        } else {
            int totalRow = -1;
            if (!FindSeriesTotalLine(row, totalRow))
                return false;
            if (totalRow == *next + 1)
                end = afterTotal;
            else
                from = *previous - 1;
        }
    } else if (first && next && *next == last) {
        restart = true;
    }
    const int external = *close + 1;
    const bool finalPairGoes = betweenPairs && end == *close;
    if (finalPairGoes && Structure->IsLinkDestination(external))
        calc.Links().Unlink(external, QLatin1Char('p'));
    DeleteRowSpan(from, end);
    if (finalPairGoes) {
        const TFoundRow newClose = Structure->FindEmbeddedSeriesEnd(FocusRow());
        if (newClose)
            if (const TFoundRow total = Structure->FindPreviousRowOutsideLineGroup(*newClose)) {
                Rows->SetTotalSymbolText(*total, QStringLiteral("T"), CountEntryLines(*total));
                calc.Links().SetAsLinkSource(*total, QStringLiteral("P"));
                calc.Links().SetAsLinkDestination(*newClose + 1, QStringLiteral("P"));
                Calculator->Focus().MoveFocusQuietly(std::min(FocusRow(), *total));
            }
    }
    if (restart)
        StoreTotalValue(TotalType, 0.0L);
    FinishEmbeddedDeletion();
    return true;
}

// --- Line groups ---------------------------------------------------------------------

bool TStandardSeries::DeleteLineGroupAt(int row)
{
    TCalculator &calc = *Calculator;
    const TFoundRow start = Structure->FindLineGroupStart(row);
    const TFoundRow end = Structure->FindLineGroupEnd(row);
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
        const bool whole = oneFirst - 1 == first && oneLast + 1 == last;
        first = whole ? first : oneFirst;
        last = whole ? last : oneLast;
    }
    DeleteRowSpan(first, last + 1);
    int focus = FocusRow();
    if (Structure->IsInEmbeddedSeries(focus) || Structure->IsEmbeddedSeriesEnd(focus)) {
        if (Structure->IsEmbeddedSeriesEnd(focus))
            Calculator->Focus().MoveFocusQuietly(--focus);
        SelectLine(focus);
        const TFoundRow close = Structure->FindEmbeddedSeriesEnd(focus);
        if (close && Structure->FindPreviousRowOutsideLineGroup(*close) == focus && !LineTests().IsTotalLine(focus))
            EditingContext = TEditingContext::EmbeddedEnd;
    } else {
        SelectLine(focus);
    }
    if (Structure->IsLastRow(focus))
        calc.Typing().ClearPendingEntry();
    if (Structure->IsEmbeddedSeriesStart(focus)) {
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Hooks().NotifyTotalTypeChanged();
        calc.Hooks().NotifyTrigUnitsChanged();
    }
    FinishDeletion();
    return true;
}

// --- After a deletion ------------------------------------------------------------------

void TStandardSeries::FinishDeletion()
{
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    const auto refreshRow = [&] {
        calc.Typing().RefreshColumnsForRow(focus);
        Rows->RewriteLineNumbers(Rows->FirstDataRow());
        calc.Hooks().NotifyLinkAnnotationsChanged();
    };
    if (!Structure->IsStandardSeriesRow(focus) && Structure->GetEffectiveSeriesType(focus) != QString()) {
        Rows->RewriteLineNumbers(Rows->FirstDataRow());
        calc.Hooks().NotifyLinkAnnotationsChanged();
        if (Structure->IsLastRow(focus))
            calc.Typing().ClearPendingEntry();
        calc.PostMainFormMessage(nullptr, UM_SelectDifferentSeries, 0, 0);
        return;
    }
    if (Structure->IsSeriesFirstRow(focus) && Structure->IsLastRow(focus)) {
        calc.Typing().ResetRunningTotal();
        calc.Typing().ClearPendingEntry();
        SelectLine(focus);
        refreshRow();
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Hooks().NotifyTotalTypeChanged();
        calc.Hooks().NotifyTrigUnitsChanged();
        calc.NotifySeriesResult(focus);
        return;
    }
    if (Structure->IsZeroTotalLine(focus)) {
        if (const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(focus))
            Recalculate(*above);
        calc.Recalc().RefreshTotalsAndLinks();
        SelectLine(focus);
        refreshRow();
        calc.NotifySeriesResult(focus);
        return;
    }
    if (Structure->IsLastRow(focus)) {
        Recalculate(focus);
        calc.Recalc().RefreshTotalsAndLinks();
        calc.Typing().ClearPendingEntry();
        SelectLine(focus);
        refreshRow();
        calc.NotifySeriesResult(focus);
        return;
    }
    // A multiplicative line after the focus gets the total pair it needs.
    int base = focus;
    if (Structure->IsEmbeddedSeriesStart(focus))
        base = Structure->FindExternalTotalRow(focus).value_or(focus);
    if (!Structure->IsTotalIndicatorLine(base) && !LineTests().IsTotalLine(base) && !Structure->IsFirstEntryLine(base)) {
        const TFoundRow next = Structure->FindNextEntryRowInSeries(base);
        if (next && NeedsTotalBefore(*next)) {
            int at = *next;
            if (Structure->IsEmbeddedSeriesExternalTotalRow(at))
                at = Structure->FindPreviousRowWithCode(at, u'(').value_or(at);
            InsertSeriesRows(2, at);
            Rows->MakeTotalIndicatorLine(at);
            WriteTotalLine(at + 1, SubtotalChar, 0.0L, QString());
        }
    }
    if (Structure->IsEmbeddedSeriesStart(focus)) {
        const int external = Structure->FindExternalTotalRow(focus).value_or(focus);
        FinishChangedLine(external);
        SelectWithNotifications(focus);
    } else {
        FinishChangedLine(focus);
        SelectLine(focus);
    }
    refreshRow();
    calc.NotifySeriesResult(focus);
}

// --- The embedded series around the focus ------------------------------------------------

bool TStandardSeries::DeleteFocusEmbeddedSeries()
{
    if (!Calculator || !Grid || !IsCurrent() || !InEmbedded)
        return false;
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    if (!Structure->IsInEmbeddedSeries(focus))
        return false;
    const TFoundRow external = Structure->FindExternalTotalRow(focus);
    const TFoundRow open = Structure->FindEmbeddedSeriesStart(focus);
    if (!external || !open)
        return false;
    if (Structure->IsFirstEntryLine(*external) && !Structure->IsLastRow(*external)) {
        const TFoundRow next = Structure->FindNextEntryRowInSeries(*external);
        if (next && NeedsTotalBefore(*next))
            return RefuseDeletion(EmbeddedFirstLineMessage(false));
        if (next && Structure->IsTotalIndicatorLine(*next)) {
            const TFoundRow afterPair = Structure->FindNextEntryRowInSeries(*next + 1);
            if (afterPair && NeedsTotalBefore(*afterPair))
                return RefuseDeletion(EmbeddedFirstLineMessage(true));
        }
    }
    if (Structure->IsLastRow(*external)) {
        Calculator->Focus().MoveFocusQuietly(*open);
        DeleteEmbeddedSeries(*open + 1);
        Calculator->Focus().MoveFocusQuietly(Rows->LastRow());
        LeaveEmbeddedSeriesSettings();
        calc.EditCommands().ClearLastLine();
        FinishDeletion();
        return true;
    }
    Calculator->Focus().MoveFocusQuietly(*external);
    LeaveEmbeddedSeriesSettings();
    SelectWithNotifications(*external);
    return DeleteTopLevelLine(*external);
}

bool TStandardSeries::EmptyEmbeddedSeries()
{
    return EmptyFocusEmbeddedSeries(false);
}

bool TStandardSeries::EmptyEmbeddedSeriesForCut()
{
    return EmptyFocusEmbeddedSeries(true);
}

bool TStandardSeries::EmptyFocusEmbeddedSeries(bool forCut)
{
    if (!Calculator || !Grid || !IsCurrent() || !InEmbedded)
        return false;
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    const TFoundRow open = Structure->FindEmbeddedSeriesStart(focus);
    const TFoundRow close = Structure->FindEmbeddedSeriesEnd(focus);
    if (!open || !close || *close - *open < 2)
        return false;
    const int external = *close + 1;
    const TFoundRow last = Structure->FindPreviousRowOutsideLineGroup(*close);
    if ((last && LineTests().IsTotalLine(*last)) || forCut) {
        UnlinkExternalTotal(external);
        Recalculate(external);
    }
    const int keep = *open + 1;
    Calculator->Focus().MoveFocusQuietly(keep);
    if (*close - keep > 1)
        DeleteRowsAndRebound(*close - keep - 1, keep + 1);
    Rows->SetCellText(Layout->EntriesColumn(), keep, QString());
    Rows->SetLineCode(QStringLiteral(" "), keep);
    Rows->SetSeriesTypeCode(QStringLiteral("e"), keep);
    Rows->SetAnnotationText(QString(), keep);
    Rows->SetRunningTotalCellText(QString(), keep);
    Rows->SetRowParam(RowParam::TableColumnNumber, QString(), keep);
    Rows->SetRowParam(RowParam::TableColumnId, QString(), keep);
    if (forCut) {
        Rows->ClearTableColumnCell(keep);
        Rows->SetLinkId(keep, QString());
        Rows->SetLinksCellText(keep, QString());
    }
    SetEmbeddedBounds(keep);
    SetSeriesBounds(keep);
    InEmbedded = true;
    EditingContext = TEditingContext::EmbeddedEnd;
    StoreTotalValue(TotalType, 0.0L);
    RememberedEntryText = GetEmptyEntryTemplate();
    calc.Typing().RefreshColumnsForRow(keep);
    Rows->RewriteLineNumbers(Rows->FirstDataRow());
    calc.Hooks().NotifyLinkAnnotationsChanged();
    calc.Hooks().NotifyLineCountChanged();
    calc.Recalc().RefreshTotalsAndLinks();
    calc.NotifySeriesResult(keep);
    return true;
}
