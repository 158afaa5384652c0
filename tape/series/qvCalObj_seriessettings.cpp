// The standard series' settings (decimal places, total type, angle units),
// starting a new series, the reports the confirmations ask for before a
// settings change, the current series' total text and small text tests.
#include "qvCalObj.h"

#include "DigitRecord.h"
#include "LocaleInfo.h"
#include "MathLib.h"
#include "NumberScan.h"
#include "qvGloPrc.h"

#include <cmath>
#include <functional>

namespace {

// The decimals a number's value needs: "1.50" 1, "5E-1" 1, "1.5E3" 0.
int ValueDecimals(const QString &number)
{
    // Goes through the value instead of counting characters, so trailing zeros and exponents do
    // not distort the result. Text that cannot be read as a number needs no decimals.
    long double value = 0.0L;
    if (!NumberScan::TextToFloat(number, value))
        return 0;
    const DigitRecord::TDigitRecord rec = DigitRecord::Make(value);
    if (!rec.Finite || rec.IsZero())
        return 0;
    // The digits that do not fit before the decimal point are the decimals. For "1.50" the digits
    // are 15 with exponent 1, so 2 - 1 = 1. For "1.5E3" the exponent is 4, and 2 - 4 is negative,
    // which becomes 0.
    const long places = static_cast<long>(rec.Digits.size()) - rec.Exponent;
    return places < 0 ? 0 : static_cast<int>(places);
}

QString JoinLines(const QList<int> &lines)
{
    QStringList parts;
    for (const int line : lines)
        parts << QString::number(line);
    return parts.join(QStringLiteral(", "));
}

} // namespace

// --- Starting a new series ---------------------------------------------------------------

bool TStandardSeries::StartNewSeries(int row)
{
    // All refusals come before the first write, so a false result means that no row and no setting
    // was changed.
    if (!Calculator || !IsValid(row) || Structure->IsEmbeddedSeriesRow(row))
        return false;
    const TFoundRow first = Structure->FindSeriesStart(row);
    const TFoundRow last = Structure->FindSeriesLastRow(row);
    if (!first || !last)
        return false;
    // One embedded series row or line group row anywhere in the series is enough to refuse,
    // because the conversion below knows only the plain layouts.
    for (int r = *first; r <= *last; ++r)
        if (Structure->IsEmbeddedSeriesRow(r) || Structure->IsLineGroupRow(r))
            return false;

    // With a single row only its codes need resetting. The settings then come straight from the
    // defaults, and nothing is recalculated.
    if (*first == *last) {
        Rows->SetSeriesTypeCode(QString(), row);
        Rows->SetLineCode(QStringLiteral(" "), row);
        TotalType = Settings->DefaultTotalType;
        TrigDegrees = Settings->DefaultTrigUnits != u'R';
        DecimalPlaces = Settings->DefaultDecimalPlaces;
        return true;
    }

    // A one-entry series: entry, "=", total and zero total lines.
    const int f = *first;
    // With the first row at 5, the last must be 8: row 5 coded blank, 6 '=', 7 a total kind and 8
    // Z. The distance is tested first, so the rows after the first are read only when they belong
    // to the series. If row 8 is the last row, its entry must also be blank.
    const bool oneEntry = *last - f == 3 && Rows->GetLineCodeChar(f) == u' ' && Rows->GetLineCodeChar(f + 1) == u'='
                          && Structure->IsTotalKindChar(Rows->GetLineCodeChar(f + 2))
                          && Rows->GetLineCodeChar(f + 3) == u'Z'
                          && (!Structure->IsLastRow(f + 3) || Rows->IsEntryBlank(f + 3));
    if (!oneEntry)
        return false;
    const int settingsRow = *last;
    int decimals = -1;
    // A missing, unreadable or invalid stored value falls back to the startup value. The total
    // type and the angle units below are treated alike, with the first entry of TotalTypes as the
    // fallback for the type.
    if (!MathLib::TextToInteger(Rows->GetRowParam(RowParam::DecimalPlaces, settingsRow), decimals)
        || !SeriesSettings().IsValidDecimalPlaces(decimals))
        decimals = Calculator->StartupDecimalPlaces();
    QString totalType = Rows->GetRowParam(RowParam::TotalType, settingsRow);
    if (!SeriesSettings().IsValidTotalType(totalType))
        totalType = TotalTypes.section(u',', 0, 0);
    QString units = Rows->GetRowParam(RowParam::TrigUnits, settingsRow);
    if (!SeriesSettings().IsValidTrigUnits(units))
        units = QString(Calculator->StartupTrigUnits());

    for (int r = f; r <= *last; ++r)
        Rows->SetSeriesTypeCode(QString(), r);
    // Where the series ends on the last row, its settings become the calculator's defaults;
    // otherwise they are written to the series' own last row, the one they were read from.
    if (Structure->IsLastRow(*last)) {
        Calculator->SetDefaultDecimalPlaces(decimals);
        Calculator->SetDefaultTotalType(totalType);
        Calculator->SetDefaultTrigUnits(units.at(0));
    } else {
        SeriesSettings().WriteSeriesDecimalPlaces(decimals, settingsRow);
        SeriesSettings().WriteSeriesTotalType(totalType, settingsRow);
        SeriesSettings().WriteSeriesTrigUnits(units, settingsRow);
    }
    const QString zero = ZeroTotalText(decimals, *Settings);
    Rows->SetLineCode(QStringLiteral(" "), f);
    QString msg;
    int errorPos = 0;
    // An entry that does not validate as a standard entry is replaced by zero, so the new series
    // starts with a usable line. The message and the error position are dropped, because the
    // replacement is silent.
    if (!Structure->IsLastRow(f) && !ValidateEntry(Rows->GetEntryText(f), units != u"R", msg, errorPos))
        Rows->SetCellText(Layout->EntriesColumn(), f, zero);
    // The row may have carried another total kind; from here on it is a plain total.
    Rows->SetLineCode(QStringLiteral("T"), f + 2);
    Rows->SetLineCode(QStringLiteral("Z"), f + 3);
    Rows->SetCellText(Layout->EntriesColumn(), f + 3, zero);
    // Runs last, when the type codes, settings, line codes and texts of all four rows are in
    // place.
    Recalculate(f);
    return true;
}

// --- Settings of the current series ----------------------------------------------------

void TStandardSeries::AfterSettingsChange()
{
    // Calculator is used without a test, so a caller must have checked it, as the three setters
    // below do. They also write the new setting before calling.
    TCalculator &calc = *Calculator;
    const TFoundRow first = Structure->FindFirstEntryRowOfSeries(FocusRow());
    const TFoundRow last = Structure->FindSeriesLastRow(FocusRow());
    if (first && last) {
        // Starts one row below the first entry because the loop looks at the row above each
        // candidate.
        for (int r = *first + 1; r <= *last; ++r) {
            // Only the first row of a line group counts, and only when the group does not follow
            // directly on another line group's row. It must then stand right under an entry or a
            // total line to be marked. The marks are set before the refresh at the end.
            if (!Structure->IsLineGroupStart(r) || Structure->IsLineGroupRow(r - 1))
                continue;
            const QChar above = Rows->GetLineCodeChar(r - 1);
            if (above == u' ' || Structure->IsTotalKindChar(above))
                calc.Hooks().MarkLineGroupForRecalc(r);
        }
    }
    calc.Recalc().RefreshTotalsAndLinks();
}

// Keeps the text that Esc brings back in step with the new setting. On an entry line the
// remembered text itself is reformatted, by decimals or by total type; on another line it is
// simply read again from the row.
void TStandardSeries::RememberFocusEntryAfterChange(bool reformat)
{
    const int focus = FocusRow();
    if (LineTests().IsEntryLine(focus))
        RememberedEntryText = reformat ? FormatEntryForDecimals(RememberedEntryText)
                                       : FormatEntryForTotalType(RememberedEntryText);
    else
        RememberedEntryText = EntryText(focus);
}

// An embedded series keeps its settings on its closing row, so a change made inside it does not
// land on the focus row. A negative EmbeddedEnd means there is no such row to use.
int TStandardSeries::SettingsRowOfFocus() const
{
    return InEmbedded && EmbeddedEnd >= 0 ? EmbeddedEnd : FocusRow();
}

bool TStandardSeries::SetDecimalPlaces(int decimals)
{
    if (!Calculator || !IsCurrent())
        return false;
    // The current value is accepted before the range test and costs no recalculation.
    if (decimals == DecimalPlaces)
        return true;
    if (!SeriesSettings().IsValidDecimalPlaces(decimals))
        return false;
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    DecimalPlaces = decimals;
    SeriesSettings().WriteSeriesDecimalPlaces(decimals, SettingsRowOfFocus());
    Recalculate(focus);
    // Kept from before the reformatting: it shows below whether the remembered text changed, and
    // it is the source for restoring the entry of an external total line.
    const QString before = RememberedEntryText;
    RememberFocusEntryAfterChange(true);
    if (calc.Links().SeriesHasLinkDestination(focus)) {
        // Refreshing the links can change entries that the first recalculation already used, so
        // the series is recalculated a second time.
        if (const TFoundRow first = Structure->FindFirstEntryRowOfSeries(focus))
            calc.Hooks().RefreshLinkDestinationsOfSeries(*first);
        Recalculate(focus);
        // If the reformatting left the remembered text as it was, it is rebuilt from its old
        // operator and the operand now on the row. An operator '+' and an operand "2.50" give
        // "+2.50"; without an operator the operand stands alone.
        if (Structure->IsLinkDestination(focus) && RememberedEntryText == before) {
            QChar op;
            QChar sign;
            QString rest;
            SplitEntry(before, op, sign, rest);
            RememberedEntryText = (op.isNull() ? QString() : QString(op)) + EntryOperandTextAt(focus);
        }
    }
    AfterSettingsChange();
    // Keys typed on a fed external total line stay uncompleted: Esc still
    // brings back the entry its link gave it.
    if (Structure->IsEmbeddedSeriesExternalTotalRow(focus) && Structure->IsLinkDestination(focus))
        RememberedEntryText = FormatEntryForDecimals(before);
    return true;
}

bool TStandardSeries::SetTotalType(const QString &totalType)
{
    if (!Calculator || !IsCurrent() || !SeriesSettings().IsValidTotalType(totalType))
        return false;
    if (totalType == TotalType)
        return true;
    const int focus = FocusRow();
    const TFoundRow first = Structure->FindFirstEntryRowOfSeries(focus);
    // Checked before the first write, so a failed search leaves the total type as it was.
    if (!first)
        return false;
    TotalType = totalType;
    SeriesSettings().WriteSeriesTotalType(totalType, SettingsRowOfFocus());
    // Link destinations are refreshed before the recalculation, so that it works on the entries as
    // they are after the change.
    Calculator->Links().RefreshLinkDestinationsInSeries(*first);
    Recalculate(focus);
    AfterSettingsChange();
    RememberFocusEntryAfterChange(false);
    return true;
}

bool TStandardSeries::SetTrigUnits(QChar code)
{
    if (!Calculator || !IsCurrent() || !SeriesSettings().IsValidTrigUnits(QString(code)))
        return false;
    // Any valid code other than R means degrees, so the comparison is made on that yes or no and
    // not on the character.
    if ((code != u'R') == TrigDegrees)
        return true;
    TrigDegrees = code != u'R';
    SeriesSettings().WriteSeriesTrigUnits(QString(code), SettingsRowOfFocus());
    Recalculate(FocusRow());
    AfterSettingsChange();
    RememberFocusEntryAfterChange(true);
    return true;
}

// --- The total text --------------------------------------------------------------------

QString TStandardSeries::GetTotalText()
{
    if (!Calculator || !IsCurrent())
        return QString();
    const TFoundRow result = Structure->FindSeriesResultRowOfRow(FocusRow());
    if (!result)
        return QString();
    // The total stands on the row above a zero total line, the same order StartNewSeries requires:
    // total, then Z.
    if (Structure->IsZeroTotalLine(*result))
        return Rows->GetEntryText(*result - 1);
    if (LineTests().IsTotalLine(*result))
        return Rows->GetEntryText(*result);
    // When the result row is the last row and no total line, the total is still being built, so
    // the running values of the typing are formatted. On any other row the stored totals of the
    // series are used.
    if (Structure->IsLastRow(*result))
        return FormatTotal(Calculator->Typing().GetRunningTotalValue(), Calculator->Typing().GetRunningTimeText(), DecimalPlaces,
                           TotalType);
    return FormatTotal(TotalValue, TotalTimeText, DecimalPlaces, TotalType);
}

// --- Reports ----------------------------------------------------------------------------

int TStandardSeries::MaxDecimalPlacesNeeded(int row)
{
    // Only rows of standard series are measured; an empty effective type identifies them, and
    // other rows give 0.
    if (!Calculator || !IsValid(row) || Structure->GetEffectiveSeriesType(row) != QString())
        return 0;
    int most = 0;
    ForEachEntryLine(row, [&](int r) {
        QString text = qvGloPrc::RemoveDigitSeparators(EntryText(r));
        const TEntryContents contents = Parse(text);
        text = contents.FunctionName().isEmpty() ? EntryTextWithoutOperator(TTapeRows::StripMultiplicativeOperator(text))
                                                 : FunctionCallText(text);
        QString unsignedText = text;
        if (!unsignedText.isEmpty() && (unsignedText.at(0) == u'+' || unsignedText.at(0) == u'-'))
            unsignedText.remove(0, 1);
        int count = 0;
        // Times count as fixed amounts: 6 decimals with three parts, otherwise 4. Entries of 1.25
        // and a two-part time therefore need the larger of 2 and 4, which is 4. The sign is
        // removed for the time tests only; the number test sees the signed text.
        if (MathLib::IsTimeText(unsignedText))
            count = MathLib::TimePartCount(unsignedText) == 3 ? 6 : 4;
        else if (MathLib::IsNumberText(text))
            count = MathLib::DecimalPlacesOfText(text);
        most = std::max(most, count);
    });
    return most;
}

void TStandardSeries::ForEachEntryLine(int row, const std::function<void(int)> &visit) const
{
    TFoundRow r = Structure->FindFirstEntryRowOfSeries(row);
    // The walk must end even if the row search misbehaves: the guard allows no more steps than
    // there are rows, and a next row that does not lie further down stops it.
    int guard = Rows->LastRow() + 1;
    while (r && guard-- > 0) {
        // The last row is passed over even when it is an entry line. ForEachTotalLine has no such
        // exception.
        if (LineTests().IsEntryLine(*r) && !Structure->IsLastRow(*r))
            visit(*r);
        const TFoundRow next = Structure->FindNextEntryRowInSeries(*r);
        if (next && *next <= *r)
            break;
        r = next;
    }
}

void TStandardSeries::ForEachTotalLine(int row, const std::function<void(int)> &visit) const
{
    TFoundRow r = Structure->FindFirstEntryRowOfSeries(row);
    int guard = Rows->LastRow() + 1;
    while (r && guard-- > 0) {
        if (LineTests().IsTotalLine(*r))
            visit(*r);
        const TFoundRow next = Structure->FindNextEntryRowInSeries(*r);
        if (next && *next <= *r)
            break;
        r = next;
    }
}

QString TStandardSeries::PlainNumberOfEntry(int row) const
{
    const QString text = TTapeRows::StripMultiplicativeOperator(qvGloPrc::RemoveDigitSeparators(EntryText(row)));
    // The leading operator goes only when a sign, digit or decimal separator follows, so "+-5"
    // becomes "-5" and "-5" becomes "5". Losing the sign does no harm, because the callers only
    // count digits. Text that is not a plain number gives an empty string, which they skip.
    QString number = text;
    if (!number.isEmpty() && IsOperatorChar(number.at(0)) && number.size() > 1
        && (number.at(1) == u'+' || number.at(1) == u'-' || number.at(1).isDigit()
            || number.at(1) == LocaleInfo::Locale().DecimalSeparator))
        number.remove(0, 1);
    return MathLib::IsNumberText(number) ? number : QString();
}

QString TStandardSeries::GetLinesWithDecimalAccuracyReduced(int row, int newDecimals)
{
    QList<int> lines;
    if (!Calculator || !IsValid(row))
        return QString();
    // A negative count is treated as 0. With one decimal kept, "1.25" is reported because it needs
    // two, while "1.50" is not, since its value needs only one.
    const int kept = std::max(newDecimals, 0);
    ForEachEntryLine(row, [&](int r) {
        // Link destinations are left out of the report, here and in the two similar reports below.
        if (Structure->IsLinkDestination(r))
            return;
        const QString number = PlainNumberOfEntry(r);
        if (!number.isEmpty() && ValueDecimals(number) > kept)
            lines << Rows->LineNumberOfRow(r);
    });
    return JoinLines(lines);
}

QString TStandardSeries::GetLinesWithDecimalTotalTooBig(int row)
{
    QList<int> lines;
    if (!Calculator || !IsValid(row))
        return QString();
    ForEachTotalLine(row, [&](int r) {
        const QString text = TTapeRows::StripMultiplicativeOperator(qvGloPrc::RemoveDigitSeparators(EntryText(r)));
        long double hours = 0.0L;
        // The number is read as hours and compared in seconds: 2.5 hours are 9000 seconds. The
        // absolute value makes large negative totals count too, and totals that are not plain
        // numbers are passed over.
        if (MathLib::IsNumberText(text) && NumberScan::TextToFloat(text, hours)
            && std::fabs(hours) * 3600.0L > MathLib::MaxTimeSeconds)
            lines << Rows->LineNumberOfRow(r);
    });
    return JoinLines(lines);
}

QString TStandardSeries::GetLinesWithTimeAccuracyReduced(int row, int newPartCount)
{
    QList<int> lines;
    if (!Calculator || !IsValid(row))
        return QString();
    ForEachEntryLine(row, [&](int r) {
        if (Structure->IsLinkDestination(r))
            return;
        QString text = EntryTextWithoutOperator(EntryText(r));
        if (!text.isEmpty() && (text.at(0) == u'+' || text.at(0) == u'-'))
            text.remove(0, 1);
        // Only a time with more parts than will be kept can lose anything.
        if (!MathLib::IsTimeText(text) || MathLib::TimePartCount(text) <= newPartCount)
            return;
        QString hours;
        QString minutes;
        QString seconds;
        MathLib::SplitTimeText(text, hours, minutes, seconds);
        int value = 0;
        // Seconds of zero are no loss: going to two parts, a time of 1:30:00 is not reported but
        // 1:30:15 is.
        if (MathLib::TextToInteger(seconds, value) && value != 0)
            lines << Rows->LineNumberOfRow(r);
    });
    return JoinLines(lines);
}

QString TStandardSeries::GetLinesWithWholeNumberDigitsReduced(int row, int maxIntegerDigits)
{
    QList<int> lines;
    if (!Calculator || !IsValid(row))
        return QString();
    ForEachEntryLine(row, [&](int r) {
        if (Structure->IsLinkDestination(r))
            return;
        const QString number = PlainNumberOfEntry(r);
        // With a limit of 3, "1234" is reported and "999.99" is not, as decimals do not count.
        if (!number.isEmpty() && MathLib::IntegerDigitsOfText(number) > maxIntegerDigits)
            lines << Rows->LineNumberOfRow(r);
    });
    return JoinLines(lines);
}

// --- Small text tests ---------------------------------------------------------------------

bool TStandardSeries::IsNonNumericEntry(const QString &text) const
{
    if (text.isEmpty())
        return false;
    const TEntryContents contents = Parse(text);
    if (!contents.FunctionName().isEmpty())
        return true;
    QString number = qvGloPrc::RemoveDigitSeparators(EntryTextWithoutOperator(text));
    if (!number.isEmpty() && (number.at(0) == u'+' || number.at(0) == u'-'))
        number.remove(0, 1);
    // Nothing left after the operator and sign means the entry is merely unfinished, not
    // non-numeric.
    if (number.isEmpty())
        return false;
    return !MathLib::IsNumberText(number) && !qvGloPrc::IsFractionEntryText(number);
}

bool TStandardSeries::IsTimeTooPreciseForTotalType(const QString &text) const
{
    // Two separators mean three parts, as in 1:30:15, one more than the total type T2 shows.
    return TotalType == u"T2" && text.count(LocaleInfo::Locale().TimeSeparator) == 2;
}

QString TStandardSeries::LeadingOperators(const QString &text) const
{
    qsizetype n = 0;
    while (n < text.size() && IsOperatorChar(text.at(n)))
        ++n;
    QString run = text.left(n);
    // Two operators in a row are kept only when the second is a minus, which can be a sign: "+-5"
    // gives "+-", while "XX5" gives "X". Only the second character is removed, so a run of three
    // still leaves two.
    if (run.size() > 1 && run.at(1) != u'-')
        run.remove(1, 1);
    return run;
}

// --- Functions at a line -----------------------------------------------------------------------

bool TStandardSeries::CanTakeStatisticsFunction(int row)
{
    if (!Calculator || !IsValid(row))
        return false;
    if (Structure->IsStatisticsGroupRow(row))
        return true;
    const bool last = Structure->IsLastRow(row);
    // Has to come before the refusal below: the last row may continue the statistics group above
    // it, while other rows next to a group are refused.
    if (last && Structure->HasStatisticsGroupBefore(row))
        return true;
    if (Structure->HasStatisticsGroupAfter(row) || Structure->HasStatisticsGroupBefore(row))
        return false;
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    if (!previous)
        return false;
    // Away from a group, the row must follow a total line. Unless it is the last row, a zero total
    // line must also come next, so the function falls between a total and its Z line.
    if (last)
        return LineTests().IsTotalLine(*previous);
    const TFoundRow next = Structure->FindNextEntryRowInSeries(row);
    return next && Structure->IsZeroTotalLine(*next) && LineTests().IsTotalLine(*previous);
}

bool TStandardSeries::CanTakeFunction(int row)
{
    if (!Calculator || !IsValid(row))
        return false;
    // Tested first because the general line group test below would otherwise be able to refuse
    // these rows.
    if (Structure->IsStatisticsGroupRow(row))
        return true;
    return !Structure->IsLineGroupRow(row) && Structure->GetEffectiveSeriesType(row).isEmpty();
}

void TStandardSeries::ReformatEntryForThousandths()
{
    // Both kinds of separator are served by the one reformatting of the remembered entry.
    ReformatEntryForThousands();
}

void TStandardSeries::ReformatEntryForThousands()
{
    if (!Calculator)
        return;
    const int focus = FocusRow();
    RememberedEntryText =
        LineTests().IsEntryLine(focus) ? FormatEntryForDecimals(RememberedEntryText) : EntryText(focus);
}

// --- Completing an embedded series ---------------------------------------------------

void TStandardSeries::CompleteEmbeddedSeries()
{
    if (!Calculator || !InEmbedded)
        return;
    const TFoundRow close = Structure->FindEmbeddedSeriesEnd(FocusRow());
    if (!close)
        return;
    // Line group rows may stand between the total and the closing row, so the search steps over
    // them instead of taking the row directly above.
    const TFoundRow total = Structure->FindPreviousRowOutsideLineGroup(*close);
    if (!total || !LineTests().IsTotalLine(*total))
        return;
    // The total line gets its symbol and item count before the closing row is linked to the
    // external line.
    Rows->SetTotalSymbolText(*total, QStringLiteral("T"), TotalItemCount(*total));
    LinkEmbeddedTotalToExternalLine(*close);
}
