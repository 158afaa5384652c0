// Standard series: the focus-line rules of typing, and the writers of
// total, zero total and running-total texts.
#include "qvCalObj.h"
#include "qvCalObj_series.h"

#include "LocaleInfo.h"
#include "MathLib.h"
#include "NumberScan.h"
#include "qvGloPrc.h"

#include <algorithm>

// Decides whether the focused cell takes typing or has changed, and shapes entry texts and the
// series settings that follow from them. The two formatters rewrite an entry for the decimals or
// for the total type and return a text of another kind unchanged. DecimalPlacesOfEntry measures
// the decimals an entry needs; DecimalsForEntry only calculates with that count, while
// IncreaseDecimalsForEntry stores it and sends the notices. DecimalPlaces and TotalType are shared
// state, so a change to them alters what the formatters give next.
bool TSeriesBase::FocusedCellTakesTyping()
{
    if (!Calculator)
        return false;
    const int row = FocusRow();
    if (Structure->IsLineGroupRow(row))
        return Calculator->IsEditableLineGroupRow(row);
    // Embedded series exist only in standard series.
    const QString type = Structure->GetSeriesTypeOfRow(row);
    return (type.isEmpty() || type == u"e") && Rows->GetLineCodeChar(row) == u' ';
}

bool TSeriesBase::IsFocusedEntryChanged()
{
    if (!Calculator || !IsCurrent())
        return false;
    const int row = FocusRow();
    // The last row of the tape never counts as changed. On other rows IsFocusLineOpened is enough
    // by itself, even while the text still equals RememberedEntryText.
    return !Structure->IsLastRow(row) && (Rows->GetEntryText(row) != RememberedEntryText || IsFocusLineOpened());
}

// --- Formatting totals and entries ------------------------------------------------------------

QString TStandardSeries::FormatEntryForDecimals(const QString &entryText) const
{
    if (entryText.isEmpty() || !Calculator)
        return entryText;
    // An entry without an operator gains a "+": with two decimals, "5" becomes "+5.00". An entry
    // that is only an operator is formatted as that operator and a zero.
    QChar op = u'+';
    QString rest = entryText;
    if (IsOperatorChar(rest.at(0))) {
        op = rest.at(0);
        rest.remove(0, 1);
    }
    QString plain = qvGloPrc::RemoveDigitSeparators(rest);
    if (plain.isEmpty())
        plain = QStringLiteral("0");
    const bool thousands = Settings->ThousandSeparators;
    const bool thousandths = Settings->ThousandthSeparators;
    long double scanned = 0.0L;
    // A scientific text stays scientific after rounding to DecimalPlaces; the setting for thousand
    // separators has no part in it.
    if (MathLib::IsSciNumberText(plain) && NumberScan::TextToFloat(plain, scanned)) {
        const long double value = Calculator->RoundValue(DecimalPlaces, scanned);
        const QString text = MathLib::FloatToSciText(value);
        return QString(op) + (thousandths ? qvGloPrc::InsertThousandthSeparators(text) : text);
    }
    if (MathLib::IsNumberText(plain) && NumberScan::TextToFloat(plain, scanned)) {
        const long double value = Calculator->RoundValue(DecimalPlaces, scanned);
        return QString(op) + qvGloPrc::FormatNumber(DecimalPlaces, thousands, thousandths, value);
    }
    // The fraction test and its formatter get the text with its separators still in place, and
    // DecimalPlaces is not applied.
    if (qvGloPrc::IsFractionEntryText(rest))
        return QString(op) + qvGloPrc::FormatMixedFraction(rest, thousands);
    return entryText;
}

// Only time texts are fitted to TotalType. Any other entry comes back as it was, without the "+"
// that a time gains when it had no operator.
QString TStandardSeries::FormatEntryForTotalType(const QString &entryText) const
{
    if (entryText.isEmpty())
        return entryText;
    QChar op = u'+';
    QString rest = entryText;
    if (IsOperatorChar(rest.at(0))) {
        op = rest.at(0);
        rest.remove(0, 1);
    }
    if (!MathLib::IsTimeText(rest))
        return entryText;
    return QString(op) + qvGloPrc::FitTimeTextToTotalType(rest, TotalType);
}

// --- Writers ----------------------------------------------------------------------------------

QString TStandardSeries::ZeroTotalText(int decimals, const TTapeSettings &settings)
{
    return qvGloPrc::FormatNumber(decimals, false, settings.ThousandthSeparators, 0.0L);
}

void TStandardSeries::WriteZeroTotalLine(int row, int decimals, QChar anglesChar, const QString &totalType)
{
    if (!Calculator || !IsValid(row))
        return;
    // Text, closing code and settings all go to one row, because a series keeps its settings on
    // its closing line.
    Rows->SetCellText(Layout->EntriesColumn(), row, ZeroTotalText(decimals, *Settings));
    Rows->SetLineCode(QString(CloserChar), row);
    SeriesSettings().WriteSeriesTotalType(totalType, row);
    SeriesSettings().WriteSeriesDecimalPlaces(decimals, row);
    SeriesSettings().WriteSeriesTrigUnits(QString(anglesChar), row);
    WriteRunningTotalCell(row, 0.0L, QString(), decimals, totalType);
}

// --- Settings that follow the entries ---------------------------------------------------------

int TStandardSeries::DecimalPlacesOfEntry(const QString &entryText)
{
    // A plain number is counted from its text, so "1.25" gives 2; a function or a parenthesised
    // entry is evaluated first and its value counted. A result of -1 means that there is no count.
    const TEntryContents contents = Parse(entryText);
    QString text;
    const auto valueText = [&](long double value) {
        QString t = MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, 18, 18, value);
        // The fixed format pads to 18 decimals, so 2.5 arrives with 17 extra zeros. Zeros are cut
        // only when there is a decimal separator, or 100 would shrink to 1, and not from an
        // exponent form, where 1.5E10 would turn into 1.5E1.
        if (t.contains(LocaleInfo::Locale().DecimalSeparator) && !t.contains(u'E')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(LocaleInfo::Locale().DecimalSeparator))
                t.chop(1);
        }
        return t;
    };
    const QString method = Calculator ? Calculator->TapeSettings().GetRoundingMethodName() : QStringLiteral("up");
    if (contents.HasFunctionName()) {
        const TFunctionBase *function = contents.Function();
        if (!function || function->ArgumentAllowed(static_cast<int>(contents.Arguments().size()))
            || function->Category == 10)
            return -1;
        text = valueText(EntryValue(entryText, 99, TrigDegrees, TotalType, method));
    } else if (qvGloPrc::IsParenthesised(EntryTextWithoutOperator(entryText))) {
        text = valueText(EntryValue(entryText, 99, TrigDegrees, TotalType, method));
    } else {
        text = contents.NumberText();
    }
    const QString plain = qvGloPrc::RemoveDigitSeparators(text);
    const int count = MathLib::DecimalPlacesOfText(plain);
    // A value of 1/8 is 0.125 and gives 3, while 1/3 fills all 18 decimals and gives 99.
    if (MathLib::SignificantDigitsOfText(plain) > 15 || count > 15)
        return 99;
    return count;
}

// Calculates without storing anything. An entry whose evaluation throws leaves the decimals alone,
// and so does a count of -1, through the maximum: with 2 in force, -1 gives 2 and 3 gives 3.
int TStandardSeries::DecimalsForEntry(const QString &entryText, int row, int decimals)
{
    if (!Calculator || !Settings->AutoIncreaseDecimalPlaces || decimals == 99 || Structure->IsLinkDestination(row))
        return decimals;
    int count = -1;
    try {
        count = DecimalPlacesOfEntry(entryText);
    } catch (const std::exception &) {
        return decimals;
    }
    return std::max(count, decimals);
}

bool TStandardSeries::IncreaseDecimalsForEntry(const QString &entryText, int row)
{
    if (!Calculator || !Settings->AutoIncreaseDecimalPlaces)
        return false;
    const int count = DecimalPlacesOfEntry(entryText);
    // Decimals only grow here; a count equal to or below the current one changes nothing and
    // returns false.
    if (count < 0 || DecimalPlaces == 99 || DecimalPlaces >= count || Structure->IsLinkDestination(row))
        return false;
    DecimalPlaces = count;
    // The top row of the last series sets the calculator's default. Any other row writes to a
    // closing line: that of the embedded series when the row lies inside it, otherwise that of the
    // whole series.
    if (Structure->IsTopRowInLastSeries(row))
        Calculator->SetDefaultDecimalPlaces(count);
    else
        SeriesSettings().WriteSeriesDecimalPlaces(count,
                                                  InEmbedded && IsInEmbeddedRange(row) ? EmbeddedEnd : SeriesEnd);
    Calculator->Hooks().NotifyDecimalPlacesChanged();
    // The refresh is given the first entry row of the series, not r, so one call is enough and the
    // walk stops at the first link destination.
    for (int r = SeriesStart; r >= 0 && r <= SeriesEnd; ++r) {
        if (Structure->IsLinkDestination(r)) {
            Calculator->Hooks().RefreshLinkDestinationsOfSeries(Structure->FindFirstEntryRowOfSeries(row).value_or(-1));
            break;
        }
    }
    return true;
}

// A function name decides for DE, whatever the number text is. Otherwise "1:30" has two parts and
// gives T2, "1:30:15" gives T3, and a time with another part count leaves TotalType as it is,
// without a notice.
void TStandardSeries::SetTotalTypeFromFirstEntry(const QString &numberText, const QString &functionName)
{
    if (!Calculator || !Settings->AutoSetTotalType)
        return;
    QString type;
    if (!functionName.isEmpty()) {
        type = QStringLiteral("DE");
    } else {
        const QString plain = qvGloPrc::RemoveDigitSeparators(numberText);
        if (MathLib::IsTimeText(plain)) {
            const int parts = MathLib::TimePartCount(plain);
            if (parts == 2)
                type = QStringLiteral("T2");
            else if (parts == 3)
                type = QStringLiteral("T3");
            else
                return;
        } else if (MathLib::IsSciNumberText(plain)) {
            type = QStringLiteral("SC");
        } else {
            type = QStringLiteral("DE");
        }
    }
    // The notice is sent even when the type is the one already set.
    TotalType = type;
    Calculator->Hooks().NotifyTotalTypeChanged();
}

// --- Predicates -------------------------------------------------------------------------------

bool TStandardSeries::HasOperatorOrSign(const QString &text) const
{
    const TEntryContents contents = Parse(text);
    return !contents.Operator().isNull() || !contents.Sign().isNull();
}

bool TStandardSeries::HasLongerFunctionName(const QString &text) const
{
    return FunctionList && !text.isEmpty() && FunctionList->HasLongerName(QStringView(text).left(256), 0);
}

// A line-group row fails whatever code letter it carries; the tests for S and Z below keep the
// same rule.
bool TStandardSeries::IsTotalCodeLine(int row) const
{
    return IsValid(row) && !Structure->IsLineGroupRow(row) && Rows->GetLineCodeChar(row) == u'T';
}

bool TStandardSeries::IsSubtotalCodeLine(int row) const
{
    return IsValid(row) && !Structure->IsLineGroupRow(row) && Rows->GetLineCodeChar(row) == u'S';
}

bool TStandardSeries::IsZeroTotalCodeLine(int row) const
{
    return IsValid(row) && !Structure->IsLineGroupRow(row) && Rows->GetLineCodeChar(row) == u'Z';
}

