// Zero totals of a standard series: the command that closes the series at
// the focus line with a "Z" line, and the item count of its total.
#include "qvCalObj.h"

#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "tExtGrid_keys.h"

namespace {

const QString FirstLineMessage = QStringLiteral("The first line in a calculation series cannot be a zero total line.");

// A refusal of the command: the message as the last beep message and a beep.
bool RefuseZeroTotal(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

// The total right above a zero total line becomes the series total; one
// with an embedded series between them stays a subtotal, as a
// recalculation leaves it.
bool IsRightAbove(const TTapeStructure &structure, int total, int row)
{
    return structure.FindPreviousRowOutsideLineGroup(row) == TFoundRow(total);
}

} // namespace

int TStandardSeries::CountEntryLines(int row) const
{
    if (!Calculator || !IsValid(row) || row < Rows->FirstDataRow())
        return 0;
    // A line-group row belongs to the series of the line after its group.
    const TFoundRow own = Structure->IsLineGroupRow(row) ? Structure->FindNextRowOutsideLineGroup(row) : row;
    if (!own || !LineTests().IsOwnSeriesRow(*own))
        return 0;
    TFoundRow r = Structure->FindFirstEntryRowOfSeries(*own);
    if (!r)
        return 0;
    int count = 0;
    for (;;) {
        if (!Structure->IsLineGroupRow(*r) && Rows->GetLineCodeChar(*r) == u' ')
            ++count;
        // Each step goes down the tape, so the walk ends.
        const TFoundRow next = Structure->FindNextEntryRowInSeries(*r);
        if (!next || *next <= *r)
            return count;
        r = next;
    }
}

bool TStandardSeries::InsertZeroTotalLine()
{
    if (!Calculator || !Grid || !IsCurrent())
        return false;
    const int row = FocusRow();
    switch (GetEditingContext(row)) {
    case TEditingContext::TapeEnd:
        return InsertZeroTotalAtTapeEnd(row);
    case TEditingContext::TapeLine:
        return !InEmbedded && InsertZeroTotalInTape(row);
    default:
        return false;
    }
}

bool TStandardSeries::InsertZeroTotalInTape(int row)
{
    TCalculator &calc = *Calculator;
    const bool noOperand = Rows->IsEntryBlank(row) || Rows->IsOperatorOnlyAt(row);
    if (noOperand && Structure->IsFirstEntryLine(row))
        return RefuseZeroTotal(FirstLineMessage);
    if (Structure->IsLineGroupRow(row))
        return RefuseZeroTotal(QStringLiteral("A zero total line is not valid in this tape line."));
    if (!noOperand)
        return RefuseZeroTotal(QStringLiteral("The entry with the focus highlight must be empty to insert a zero "
                                              "total line."));
    if (const TFoundRow next = Structure->FindNextEntryRowInSeries(row)) {
        if (Structure->IsTotalIndicatorLine(*next))
            return RefuseZeroTotal(QStringLiteral("A zero total line cannot immediately precede a subtotal line or "
                                                  "total line."));
        if (Structure->IsZeroTotalLine(*next))
            return RefuseZeroTotal(QStringLiteral("A zero total line cannot immediately precede another zero total "
                                                  "line."));
        if (EntryBindsPrevious(EntryText(*next)))
            return RefuseZeroTotal(QStringLiteral("A zero total line cannot immediately precede (1) a line containing "
                                                  "a X, ")
                                   + qvGloCon::DivideOperChar()
                                   + QStringLiteral(", P, or R operator; or (2) a function that creates total lines."));
    }
    const TFoundRow prev = Structure->FindPreviousEntryRowInSeries(row);
    const bool afterTotal = prev && LineTests().IsTotalLine(*prev);
    if (afterTotal && Structure->HasStatisticsGroupAfter(row))
        return RefuseZeroTotal(QStringLiteral("A zero total line cannot be placed between a statistical function "
                                              "group and the total line that precedes the function group."));
    const QChar units = TrigDegrees ? QLatin1Char('D') : QLatin1Char('R');
    if (Structure->IsLinkSource(row) || Structure->IsLinkDestination(row))
        calc.Links().Unlink(row, QLatin1Char('u'));
    int focus = row;
    if (afterTotal) {
        calc.Recalc().RecordTotalStatusChange(QStringLiteral("I"), *prev);
        WriteZeroTotalLine(row, DecimalPlaces, units, TotalType);
        if (IsRightAbove(*Structure, *prev, row))
            Rows->SetTotalSymbolText(*prev, QStringLiteral("T"), CountEntryLines(*prev));
        Grid->Invalidate();
    } else {
        InsertSeriesRows(2, row);
        Rows->MakeTotalIndicatorLine(row);
        WriteTotalLine(row + 1, TotalChar, 0.0L, QString());
        focus = row + 2;
        WriteZeroTotalLine(focus, DecimalPlaces, units, TotalType);
        Recalculate(row);
    }
    if (!Structure->IsLastRow(focus))
        if (const TFoundRow first = Structure->FindFirstEntryRowOfSeries(focus + 1))
            Recalculate(*first);
    Calculator->Focus().MoveFocusQuietly(focus);
    calc.Recalc().RefreshTotalsAndLinks();
    SelectLine(focus);
    calc.Typing().RefreshColumnsForRow(focus);
    StoreSeriesSettings(focus);
    calc.NotifySeriesResult(focus);
    calc.SetModified(true);
    return true;
}

void TStandardSeries::CloseWithZeroTotal(const TCompletedEntrySettings &settings)
{
    AppendSeriesLine(u' ');
    WriteZeroTotalLine(FocusRow(), settings.Decimals, settings.Degrees ? u'D' : u'R', settings.TotalType);
    AppendSeriesLine(u' ');
}

bool TStandardSeries::InsertZeroTotalAtTapeEnd(int row)
{
    TCalculator &calc = *Calculator;
    // A number typed in cents and waiting goes in with its cents, as "="
    // counts it.
    const QString text = EntryTextAsCounted(row);
    // A linked line follows what was typed over its value first.
    if (Structure->IsLinkDestination(row) && calc.Typing().LastEntryDiffersFromPending())
        UpdateLinkOnEntryChange(row, calc.Typing().GetPendingEntryText());
    const QString trimmed = text.trimmed();
    const bool noOperand = trimmed.isEmpty() || TTapeRows::IsOperatorOnlyText(trimmed);
    if (noOperand && Structure->IsFirstEntryLine(row))
        return RefuseZeroTotal(FirstLineMessage);

    // The settings of the series as they are before its zero total line
    // becomes the row that carries them.
    TCompletedEntrySettings settings = SettingsAt(row);
    const TFoundRow prev = Structure->FindPreviousEntryRowInSeries(row);

    if (noOperand) {
        if (prev && LineTests().IsTotalLine(*prev)) {
            calc.Typing().ResetRunningTotal();
            WriteZeroTotalLine(row, settings.Decimals, settings.Degrees ? u'D' : u'R', settings.TotalType);
            if (IsRightAbove(*Structure, *prev, row))
                Rows->SetTotalSymbolText(*prev, QStringLiteral("T"), CountEntryLines(*prev));
            AppendSeriesLine(u' ');
        } else {
            Rows->SetCellText(Layout->EntriesColumn(), row, QString());
            AppendTotalLines(u'T');
            calc.Typing().ResetRunningTotal();
            CloseWithZeroTotal(settings);
        }
    } else {
        QChar key = u'\r';
        bool consumed = false;
        if (RefuseCompletedEntry(key, consumed, text, row, settings, calc.Typing().GetRunningTotalValue()))
            return false;
        if (EntryHasLineGroupFunction(text)) {
            if (Structure->IsFirstEntryLine(row)) {
                QString name;
                EntryFunctionName(text, name);
                TFunctionBase *function = nullptr;
                if (FindFunction(name, function) && function)
                    name = function->FunctionName;
                return RefuseZeroTotal(QStringLiteral("Function \"") + name
                                       + QStringLiteral("\" is not permitted in the first line of a calculation series."));
            }
            // The line group is built at the line, then the series is closed
            // below it, whatever the data entry mode makes of Enter keys.
            TFunctionBase *function = Parse(text).Function();
            if (!function || !ApplyLineGroupFunction(function, row, true))
                return false;
            if (!Rows->IsEntryBlank(Rows->LastRow()))
                AppendSeriesLine(u' ');
            else
                Calculator->Focus().MoveFocusQuietly(Rows->LastRow());
            return InsertZeroTotalAtTapeEnd(Rows->LastRow());
        }

        // The entry is applied before the tape changes, so that a failure
        // leaves the tape as it was.
        long double total = calc.Typing().GetRunningTotalValue();
        QString timeText = calc.Typing().GetRunningTimeText();
        AddEntryToRunningTotal(text, settings.Decimals, timeText, total, settings.Degrees, settings.TotalType);
        // The entry may have raised the decimals: the zero total line keeps
        // them, and a subtotal before it shows the total they recalculated.
        settings.Decimals = SeriesSettings().SeriesDecimalPlaces(row);

        const bool multiplicative = EntryStartsWithMultiplicativeOperator(text) || EntryHasFunctionWithoutArgument(text);
        if (multiplicative && prev && !Structure->IsFirstEntryLine(*prev) && !LineTests().IsTotalLine(*prev)) {
            InsertSubtotalBefore(row, calc.Typing().GetRunningTotalValue(), calc.Typing().GetRunningTimeText());
            row += 2;
            Calculator->Focus().MoveFocusQuietly(row);
        } else if (prev && Rows->GetLineCodeChar(*prev) == u'T') {
            // More entries follow the old total: it is now a subtotal.
            Rows->SetLineCode(QStringLiteral("S"), *prev);
        }
        calc.Typing().SetRunningTotal(total, timeText);
        WriteRunningTotalCell(row, total, timeText, settings.Decimals, settings.TotalType);
        AppendSeriesLine(u' ');
        AppendTotalLines(u'T');
        calc.Typing().ResetRunningTotal();
        CloseWithZeroTotal(settings);
    }

    StoreSeriesSettings(FocusRow());
    calc.NotifySeriesResult(FocusRow());
    return true;
}
