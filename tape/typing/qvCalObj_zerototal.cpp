// Zero totals of a standard series: the command that closes the series at
// the focus line with a "Z" line, and the item count of its total.
#include "qvCalObj.h"

#include "SimKeys.h"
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

} // namespace

int TStandardSeries::CountEntryLines(int row) const
{
    if (!Calculator || !IsValid(row) || row < Rows->FirstDataRow())
        return 0;
    // A line-group row belongs to the series of the line after its group.
    const TFoundRow own = Structure->IsLineGroupRow(row) ? Structure->FindNextRowOutsideLineGroup(row) : row;
    if (!own || !IsOwnSeriesRow(*own))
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
    if (GetEditingContext(row) != TEditingContext::TapeEnd)
        return false;
    return InsertZeroTotalAtTapeEnd(row);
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
    const QString text = Rows->GetEntryText(row);
    // A linked line follows what was typed over its value first.
    if (Structure->IsLinkDestination(row) && calc.LastEntryDiffersFromPending())
        UpdateLinkOnEntryChange(row, calc.GetPendingEntryText());
    const QString trimmed = text.trimmed();
    const bool noOperand = trimmed.isEmpty() || TTapeRows::IsOperatorOnlyText(trimmed);
    if (noOperand && Structure->IsFirstEntryLine(row))
        return RefuseZeroTotal(FirstLineMessage);

    // The settings of the series as they are before its zero total line
    // becomes the row that carries them.
    TCompletedEntrySettings settings = SettingsAt(row);
    const TFoundRow prev = Structure->FindPreviousEntryRowInSeries(row);

    if (noOperand) {
        if (prev && IsTotalLine(*prev)) {
            calc.ResetRunningTotal();
            WriteZeroTotalLine(row, settings.Decimals, settings.Degrees ? u'D' : u'R', settings.TotalType);
            Rows->SetTotalSymbolText(*prev, QStringLiteral("T"), CountEntryLines(*prev));
            AppendSeriesLine(u' ');
        } else {
            Rows->SetCellText(Layout->EntriesColumn(), row, QString());
            AppendTotalLines(u'T');
            calc.ResetRunningTotal();
            CloseWithZeroTotal(settings);
        }
    } else {
        QChar key = u'\r';
        bool consumed = false;
        if (RefuseCompletedEntry(key, consumed, text, row, settings, calc.GetRunningTotalValue()))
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
            // The line group is built by the ordinary completion of the
            // entry; its total and the zero total follow from more Enters.
            const int enters = prev && IsTotalLine(*prev) ? 2 : 3;
            for (int i = 0; i < enters; ++i)
                SimKeys::PressKey(VK_RETURN);
            return true;
        }

        // The entry is applied before the tape changes, so that a failure
        // leaves the tape as it was.
        long double total = calc.GetRunningTotalValue();
        QString timeText = calc.GetRunningTimeText();
        AddEntryToRunningTotal(text, settings.Decimals, timeText, total, settings.Degrees, settings.TotalType);
        // The entry may have raised the decimals: the zero total line keeps
        // them, and a subtotal before it shows the total they recalculated.
        settings.Decimals = SeriesDecimalPlaces(row);

        const bool multiplicative = EntryStartsWithMultiplicativeOperator(text) || EntryHasFunctionWithoutArgument(text);
        if (multiplicative && prev && !Structure->IsFirstEntryLine(*prev) && !IsTotalLine(*prev)) {
            InsertSubtotalBefore(row, calc.GetRunningTotalValue(), calc.GetRunningTimeText());
            row += 2;
            Calculator->MoveFocusQuietly(row);
        } else if (prev && Rows->GetLineCodeChar(*prev) == u'T') {
            // More entries follow the old total: it is now a subtotal.
            Rows->SetLineCode(QStringLiteral("S"), *prev);
        }
        calc.SetRunningTotal(total, timeText);
        WriteRunningTotalCell(row, total, timeText, settings.Decimals, settings.TotalType);
        AppendSeriesLine(u' ');
        AppendTotalLines(u'T');
        calc.ResetRunningTotal();
        CloseWithZeroTotal(settings);
    }

    StoreSeriesSettings(FocusRow());
    calc.NotifySeriesResult(FocusRow());
    return true;
}
