// Recalculation of a standard series: the walk over its lines that applies
// every entry to the running total, rewrites the entries in the series'
// format and the subtotal and total lines, and gathers the errors it meets.
#include "qvCalObj.h"

#include "Exceptions.h"
#include "LocaleInfo.h"
#include "MathLib.h"
#include "NumberScan.h"
#include "qvExArOp.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qvGloPrc_entry.h"
#include "tMultMsg.h"

#include <cfenv>
#include <cmath>
#include <typeinfo>

namespace {

// Works a standard series out from its first entry line to its end, carrying the total from line
// to line and writing entries, subtotals and the running-total column in the series' format.
// Recalculate finds the range and settings, then hands each entry to ApplyEntryToTotal, which
// updates the total and returns the rewritten text; failures come back as exceptions and end in
// the shared message list while the walk goes on. RecalculateRange does embedded series before the
// outer one. RunningTotalWithDecimals replays entries up to a row without writing to the tape, so
// both walks must step over lines alike.
bool IsTimeTotalType(const QString &totalType)
{
    return totalType == u"T2" || totalType == u"T3";
}

// The precision handed to the operators and to a function's operand text: 18 with floating
// decimals, 15 with a fixed number of places.
int PrecisionFor(int decimals)
{
    return decimals == qvExArOp::FloatingDecimals ? 18 : 15;
}

// Tells exponent form only for a text already known to be a number; a function name with an e in
// it would answer true as well.
bool HasExponentLetter(const QString &text)
{
    return text.contains(u'e') || text.contains(u'E');
}

// The same long double, the sign of a zero included.
bool SameValue(long double a, long double b)
{
    // Comparison alone takes 0.0 and -0.0 as equal, so the sign bit is compared too. A NaN is
    // equal to nothing, itself included.
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

QString TStandardSeries::FormatTotal(long double total, const QString &timeText, int decimals,
                                     const QString &totalType) const
{
    // Settings is read only behind the test of Calculator, so a series without one formats its
    // totals with no separators.
    const bool thousands = Calculator && Settings->ThousandSeparators;
    const bool thousandths = Calculator && Settings->ThousandthSeparators;
    // For the two time types a given time text wins; with an empty one the text is made from the
    // total, taken as seconds. The decimals play no part here, nor in the SC form.
    if (totalType == u"T2")
        return qvGloPrc::FitTimeTextToTotalType(timeText.isEmpty() ? MathLib::SecondsToHMText(total) : timeText,
                                                totalType);
    if (totalType == u"T3")
        return qvGloPrc::FitTimeTextToTotalType(timeText.isEmpty() ? MathLib::SecondsToHMSText(total) : timeText,
                                                totalType);
    if (totalType == u"SC") {
        const QString text = MathLib::FloatToSciText(total);
        return thousandths ? qvGloPrc::InsertThousandthSeparators(text) : text;
    }
    return qvGloPrc::FormatNumber(decimals, thousands, thousandths, total);
}

void TStandardSeries::WriteRunningTotalCell(int row, long double total, const QString &timeText, int decimals,
                                            const QString &totalType)
{
    // Lines of an embedded series are left out of the running-total column, as is everything while
    // the column is hidden.
    if (!Calculator || !Layout->IsRunningTotalShown() || Structure->IsEmbeddedSeriesRow(row))
        return;
    Rows->SetRunningTotalCellText(FormatTotal(total, timeText, decimals, totalType), row);
}

bool TStandardSeries::EntryHasOperand(const QString &text) const
{
    if (text.isEmpty())
        return false;
    // Three or more characters count as an operand without a closer look. Shorter texts go by
    // their last character: with + and - among the operator characters, "+" and "+-" hold no
    // operand, while "5" and "+5" do.
    if (text.size() > 2)
        return true;
    if (text.size() == 1)
        return !OperatorChars.contains(text.at(0));
    return !OperatorChars.contains(text.at(1));
}

void TStandardSeries::NormalizeArgumentTexts(QStringList &arguments) const
{
    const bool thousands = Calculator && Settings->ThousandSeparators;
    const QChar decimal = LocaleInfo::Locale().DecimalSeparator;
    for (QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        QChar sign;
        QString text = argument;
        // The sign is set aside so that the tests below see the bare number. A minus is put back
        // at the end and a plus is dropped, so "+7" becomes "7" and "-7" stays "-7".
        if (text.at(0) == u'+' || text.at(0) == u'-') {
            sign = text.at(0);
            text.remove(0, 1);
        }
        // Parentheses and brackets hold a whole expression, so their contents keep the separators
        // as typed.
        if (!qvGloPrc::IsParenthesised(text) && !qvGloPrc::IsBracketedExpression(text))
            text = qvGloPrc::RemoveDigitSeparators(text);
        if (MathLib::IsTimeText(text)) {
            // The argument keeps its own kind of time whatever the series' total type is: "1:30"
            // has two parts and is fitted to T2, while "1:30:15" has three and is fitted to T3.
            text = qvGloPrc::FitTimeTextToTotalType(text, MathLib::TimePartCount(text) <= 2 ? QStringLiteral("T2")
                                                                                          : QStringLiteral("T3"));
        } else if (MathLib::IsSciNumberText(text)) {
            text = text.toUpper();
        } else if (MathLib::IsNumberText(text)) {
            // One form for every number, so that a second pass keeps it:
            // ".50" is written "0.5" as "0.50" would be.
            if (text.startsWith(decimal))
                text.prepend(u'0');
            long double value = 0.0L;
            // A text that cannot be read as a value is kept, apart from the separators removed and
            // the zero put in front.
            if (NumberScan::TextToFloat(text, value))
                text = qvGloPrc::FormatNumber(qvExArOp::FloatingDecimals, thousands, false, value);
        }
        if (!sign.isNull() && sign != u'+')
            text.prepend(sign);
        argument = text;
    }
}

// Finds the type that can hold both: an unknown type gives DE, equal types stay, then SC wins over
// the rest and DE over times. Only T2 with T3 is left for the last line, and gives T3. The order
// of the tests carries these priorities.
QString TStandardSeries::CombineTotalTypes(const QString &a, const QString &b)
{
    static const QStringList valid{QStringLiteral("DE"), QStringLiteral("T2"), QStringLiteral("T3"),
                                   QStringLiteral("SC")};
    if (!valid.contains(a) || !valid.contains(b))
        return QStringLiteral("DE");
    if (a == b)
        return a;
    if (a == u"SC" || b == u"SC")
        return QStringLiteral("SC");
    if (a == u"DE" || b == u"DE")
        return QStringLiteral("DE");
    return QStringLiteral("T3");
}

void TStandardSeries::ApplyEntryToTotal(const QString &entryText, int decimals, QString &newEntryText,
                                        QString &timeText, long double &total, bool degrees,
                                        const QString &totalType)
{
    // Set first and replaced only after the total has been worked out, so an early return or an
    // exception leaves the caller with the text as typed.
    newEntryText = entryText;
    const TEntryContents contents = Parse(entryText);
    const QString method = Calculator ? Calculator->TapeSettings().GetRoundingMethodName() : QStringLiteral("up");
    const bool thousands = Calculator && Settings->ThousandSeparators;
    const bool thousandths = Calculator && Settings->ThousandthSeparators;
    const int precision = PrecisionFor(decimals);
    const QChar op = contents.Operator();
    const QChar sign = contents.Sign();
    TFunctionBase *function = contents.Function();
    // An unknown function name leaves the total alone without a message. Recalculate reports it
    // before calling; RunningTotalWithDecimals relies on this quiet return.
    if (contents.HasFunctionName() && !function)
        return;

    // The record lives outside this method and is reached by reference, so its fields are filled
    // anew right before Evaluate rather than trusted to hold from an earlier call.
    auto fillParams = [&]() -> TFunctionParams & {
        TFunctionParams &params = GlobalFunctionParams();
        params.TrigUnits = degrees ? 1 : 0;
        params.RoundingMethod = method;
        params.AutoIncreaseDecimalPlaces = Calculator && Settings->AutoIncreaseDecimalPlaces;
        params.TotalType = totalType;
        params.DecimalPlaces = decimals;
        params.ShowThousandSeparators = thousands;
        params.ShowThousandthSeparators = thousandths;
        return params;
    };
    auto sciText = [&](long double v) {
        const QString text = MathLib::FloatToSciText(v);
        return thousandths ? qvGloPrc::InsertThousandthSeparators(text) : text;
    };
    auto callText = [&]() {
        QStringList arguments = contents.Arguments();
        NormalizeArgumentTexts(arguments);
        QString text;
        function->BuildCallText(arguments, text);
        return text;
    };

    // When the function accepts an argument beyond the typed ones, the running total is appended
    // as the last argument and the result replaces the total. With one typed argument, values
    // holds that argument and then the total. No operator is applied, so the rewritten text is the
    // bare call.
    if (function && function->ArgumentAllowed(static_cast<int>(contents.Arguments().size()))) {
        std::vector<long double> values(static_cast<size_t>(contents.Arguments().size()), 0.0L);
        qvGloPrc::EvaluateArgumentTexts(contents.Arguments(), degrees ? 1 : 0, method, values);
        values.push_back(total);
        long double result = 0.0L;
        function->Evaluate(values, &fillParams(), result);
        result = qvExArOp::RoundToDecimals(decimals, method, result);
        total = qvGloPrc::RoundTo15Digits(decimals, method, result);
        newEntryText = callText();
        return;
    }

    // The operator acts if there is one, then the sign, then plus. With operator * and sign -, *
    // acts on "-5"; with the sign - alone, - acts on "5", so the minus is counted once.
    QChar acting = !op.isNull() ? op : (!sign.isNull() ? sign : QChar(u'+'));
    QString operandText;
    long double value = 0.0L;
    const QString number = contents.NumberText();
    const bool parenthesised = !function && (qvGloPrc::IsParenthesised(number) || qvGloPrc::IsBracketedExpression(number));
    if (!function) {
        operandText = !op.isNull() && !sign.isNull() ? sign + number : number;
        value = EntryValue(operandText, decimals, degrees, totalType, method);
        if (!parenthesised)
            operandText = NormalizeEntryText(operandText);
    } else {
        value = EntryValue(entryText, decimals, degrees, totalType, method);
        // The sign is worked into the value only when an operator stands before it. With a sign
        // alone the minus is already the acting operator, and negating here as well would turn a
        // subtraction into an addition.
        if (!op.isNull() && sign == u'-')
            value = -value;
        // The time operator takes its operand as text, so a function's result is written out in
        // fixed form.
        operandText = MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, precision, precision, value);
    }

    auto roundToDecimals = [&](long double v) {
        return Calculator ? Calculator->RoundValue(decimals, v) : qvExArOp::RoundToDecimals(decimals, method, v);
    };
    long double rounded = roundToDecimals(value);
    const QString plain = qvGloPrc::RemoveDigitSeparators(number);
    const bool time = !function && !parenthesised && MathLib::IsTimeText(plain);
    // A time is written fitted to the total type; the fitted one is applied.
    const QString timeOperand = !time ? QString()
                                      : (!op.isNull() && !sign.isNull() ? QString(sign) : QString()) +
                                            qvGloPrc::FitTimeTextToTotalType(plain, totalType);
    // A number is applied as it is written: its written digits are read back.
    const bool numberEntry = !function && !parenthesised && !time && !qvGloPrc::IsFractionEntryText(operandText) &&
                             MathLib::IsNumberText(plain);
    QString written;
    if (numberEntry) {
        // plain is a number text: it is in exponent form when it has an
        // exponent letter.
        if (HasExponentLetter(plain)) {
            written = sciText(value);
        } else {
            // A value with more digits than the fixed form holds is written
            // as an exponent-form entry is.
            const QString text = qvGloPrc::FormatNumber(decimals, thousands, thousandths, rounded);
            written = HasExponentLetter(text) && MathLib::IsSciNumberText(qvGloPrc::RemoveDigitSeparators(text))
                ? sciText(rounded)
                : text;
        }
        // With two decimals and rounding to nearest, 1.239 is written as 1.24; that reads back as
        // another value, so 1.24 is what gets applied. 1234.5 written as "1,234.50" reads back as
        // the typed value, so the amount rounded above stands.
        const QString digits = qvGloPrc::RemoveDigitSeparators(written);
        long double shown = 0.0L;
        if (NumberScan::TextToFloat(digits, shown)) {
            // A line that reads back as the typed value keeps the value
            // rounded above.
            if (!SameValue(shown, value))
                rounded = roundToDecimals(shown);
            operandText = digits;
        }
    }
    // For time types the total is kept in seconds and timeText is made from it after the operator.
    // Other types apply the rounded value and leave timeText as the caller passed it.
    if (IsTimeTotalType(totalType)) {
        qvExArOp::ApplyTimeOperator(total, acting, time ? timeOperand : operandText, totalType, precision, decimals,
                                    degrees ? 1 : 0, method, decimals);
        timeText = totalType == u"T2" ? MathLib::SecondsToHMText(total) : MathLib::SecondsToHMSText(total);
    } else {
        qvExArOp::ApplyOperator(total, acting, decimals, rounded, method, precision);
    }

    if (function) {
        // With operator * and sign - the line becomes "*- " followed by the call; with neither it
        // becomes "+ " followed by the call. The call text itself carries no operator.
        if (!op.isNull())
            newEntryText = op + (sign.isNull() ? QString() : QString(sign)) + u' ' + callText();
        else
            newEntryText = (sign.isNull() ? QChar(u'+') : sign) + QString(u' ') + callText();
        return;
    }
    // An expression is written back with its inner text as typed; just the operator or sign in
    // front is settled.
    if (parenthesised) {
        if (!op.isNull())
            newEntryText = op + (sign.isNull() ? QString() : QString(sign)) + number;
        else
            newEntryText = acting + number;
    } else if (qvGloPrc::IsFractionEntryText(operandText)) {
        newEntryText = acting + qvGloPrc::FormatMixedFraction(operandText, thousands);
    } else if (time) {
        newEntryText = acting + timeOperand;
    } else if (numberEntry) {
        newEntryText = acting + written;
    }
}

void TStandardSeries::Recalculate(int row)
{
    // Clears floating-point flags left by earlier arithmetic, so that flags found set afterwards
    // stem from this recalculation.
    std::feclearexcept(FE_ALL_EXCEPT);
    if (!Calculator || !IsValid(row) || Rows->LastRow() <= 1)
        return;
    TCalculator &calc = *Calculator;
    const TTapeTyping::TRewriteScope rewrite(calc.Typing());
    // A line group row holds no entry of the series, so the walk is placed by the next row outside
    // the group; a group with no row after it has nothing to work out.
    const TFoundRow own = Structure->IsLineGroupRow(row) ? Structure->FindNextRowOutsideLineGroup(row) : row;
    if (!own)
        return;
    const int r0 = *own;
    if (Structure->GetEffectiveSeriesType(r0) != QString())
        return;
    const bool embedded = Structure->GetSeriesTypeOfRow(r0) == u"e";
    const TFoundRow firstEntry = Structure->FindFirstEntryRowOfSeries(r0);
    if (!firstEntry)
        return;
    const int first = *firstEntry;

    // The walk's last line.
    int last = -1;
    if (embedded) {
        const TFoundRow close = Structure->FindEmbeddedSeriesEnd(r0);
        // The closing line stays outside the walk, which ends at the nearest line above it that is
        // not part of a line group.
        const TFoundRow above = close ? Structure->FindPreviousRowOutsideLineGroup(*close) : std::nullopt;
        if (!above)
            return;
        last = *above;
    } else {
        // A Z line belongs to the walk, since its zero total is written there. A ] or } line does
        // not, so the walk ends above it. With none of them the series is still open and runs to
        // the tape's last line.
        for (int r = r0; r <= Rows->LastRow(); ++r) {
            const QChar c = Rows->GetLineCodeChar(r);
            if (c == u'Z') {
                last = r;
                break;
            }
            if (c == u']' || c == u'}') {
                const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(r);
                if (!above)
                    return;
                last = *above;
                break;
            }
        }
        if (last < 0)
            last = Rows->LastRow();
    }
    if (last < first)
        return;

    // All three settings are read at the walk's last line and hold for the whole series, so every
    // line is formatted alike.
    const int decimals = SeriesSettings().SeriesDecimalPlaces(last);
    const QString totalType = SeriesSettings().SeriesTotalType(last);
    const QChar trig = SeriesSettings().SeriesTrigUnits(last);
    const QString lineName = [&](int r) { return QString(calc.TapeLetter().toUpper()) + QString::number(r); }(first);
    TZor_MultMsgList &messages = tMultMsg::MultMsgList();
    // Both settings are tested before anything is written, so a series with a bad setting keeps
    // its old texts and gets one message.
    if (!SeriesSettings().IsValidTotalType(totalType) || (trig != u'R' && trig != u'D')) {
        messages.Add(QStringLiteral("Series at line ") + lineName +
                     QStringLiteral(" not recalculated.  Its total type or angle units setting is not valid."));
        messages.Add(QString());
        return;
    }
    const bool degrees = trig != u'R';
    const bool timeType = IsTimeTotalType(totalType);

    // The first entry line is also the line being typed, so no entry is complete yet and typing
    // starts from zero.
    if (first == Rows->LastRow()) {
        calc.Typing().SetRunningTotal(0.0L, QStringLiteral("00:00:00"));
        return;
    }

    long double total = 0.0L;
    QString timeText = QStringLiteral("00:00:00");
    int count = 0;
    bool changed = false;
    auto name = [&](int r) { return QString(calc.TapeLetter().toUpper()) + QString::number(r); };
    // The subtotal line right above the row, inside the walk.
    auto previousSubtotal = [&](int r) -> TFoundRow {
        const TFoundRow prev = Structure->FindPreviousRowOutsideLineGroup(r);
        if (prev && *prev >= first && Rows->GetLineCodeChar(*prev) == u'S')
            return prev;
        return std::nullopt;
    };
    auto storeForTyping = [&]() {
        if (IsCurrent())
            StoreTotalValue(totalType, total);
    };
    // The subtotal right above the end is the series' total, so it gets the T symbol and the
    // number of entries applied.
    auto closeWithTotal = [&](int r) {
        if (const TFoundRow prev = previousSubtotal(r))
            Rows->SetTotalSymbolText(*prev, QStringLiteral("T"), count);
    };

    int r = first;
    for (;;) {
        const QChar code = Rows->GetLineCodeChar(r);
        if (code == u')') {
            if (IsCurrent() && IsInEmbeddedRange(r))
                storeForTyping();
            closeWithTotal(r);
            return;
        }
        if (code == u'S' || code == u'T') {
            // Total lines are first put down as subtotals, and the T symbol goes back only to the
            // one the series ends with. A former total with entries added below it thus becomes a
            // subtotal.
            Rows->SetLineCode(QStringLiteral("S"), r);
            const QString formatted = FormatTotal(total, timeType ? timeText : QString(), decimals, totalType);
            const QString old = TTapeRows::StripMultiplicativeOperator(Rows->GetEntryText(r));
            // Separators and a multiplicative operator are left out of the comparison, so
            // "1,234.00" against "1234.00" is no change. The flag is overwritten at each total
            // line, so at the Z line it speaks for the last one.
            changed = qvGloPrc::RemoveDigitSeparators(formatted) != qvGloPrc::RemoveDigitSeparators(old);
            int next = r + 1;
            if (Rows->IsValidRow(next) && Rows->GetLineCodeChar(next) == u'<') {
                // The line group right below is marked when the total changed, and also with an
                // unchanged total if one of its rows has the type code lgst. The search stops at
                // the first row outside the group.
                bool mark = changed;
                if (!mark) {
                    for (int g = next; g <= Rows->LastRow() && Structure->IsLineGroupRow(g); ++g)
                        if (Rows->GetSeriesTypeCode(g) == u"lgst") {
                            mark = true;
                            break;
                        }
                }
                if (mark)
                    calc.Hooks().MarkLineGroupForRecalc(next);
            }
            if (changed && Structure->IsLinkSource(r))
                calc.Hooks().QueueLinkSourceChange(r);
            Rows->SetCellText(Layout->EntriesColumn(), r, formatted);
            WriteRunningTotalCell(r, total, timeText, decimals, totalType);
        } else if (code == u'Z') {
            const TFoundRow prev = previousSubtotal(r);
            if (prev)
                Rows->SetTotalSymbolText(*prev, QStringLiteral("T"), count);
            Rows->SetCellText(Layout->EntriesColumn(), r, ZeroTotalText(decimals, *Settings));
            if (changed && prev) {
                // The total manager follows changed totals; a mark it has
                // not yet processed stays.
                if (Rows->GetTotalLineStatus(*prev).isEmpty())
                    Rows->SetTotalLineStatus(QStringLiteral("C"), *prev);
                // The mark was already set above, because this call marks the row only when the
                // total manager listens.
                calc.Recalc().RecordTotalStatusChange(QStringLiteral("C"), *prev);
                calc.Recalc().FollowChangedTotal(*prev);
            }
            if (Layout->IsRunningTotalShown()) {
                QString zero;
                if (totalType == u"T2" || totalType == u"T3")
                    zero = qvGloPrc::FitTimeTextToTotalType(QStringLiteral("00:00:00"), totalType);
                else
                    zero = FormatTotal(0.0L, QString(), decimals, totalType);
                Rows->SetRunningTotalCellText(zero, r);
            }
            return;
        } else if (code != u'=') {
            if (embedded && r == last && !LineTests().IsTotalLine(r)) {
                // The line being typed: the series ends before it, as at ')'.
                storeForTyping();
                closeWithTotal(r);
                return;
            }
            const QString text = Rows->GetEntryText(r);
            if (EntryHasOperand(text)) {
                const TEntryContents contents = Parse(text);
                if (contents.HasFunctionName() && !contents.Function()) {
                    // Nothing is applied; say so rather than leave a stale total.
                    messages.Add(QStringLiteral("Function operation at line ") + name(r) +
                                 QStringLiteral(" not performed. ") + u'"' + contents.FunctionName() +
                                 QStringLiteral("\" is not a valid function name or abbreviation."));
                    messages.Add(QString());
                } else {
                    // The operator rules first; the capacity checks are the
                    // application itself, whose failure gives their message.
                    QString suffix, prefix, detail;
                    const bool refused = CheckOperatorRules(text, r, suffix, prefix, detail, decimals, degrees,
                                                            totalType, total);
                    if (refused) {
                        messages.Add(prefix + name(r) + suffix + detail);
                        messages.Add(QString());
                    }
                    QString newText = text;
                    auto report = [&](const QString &p, const QString &m, const QString &d) {
                        // A refused entry has its message already, so a failure while applying it
                        // adds no second one.
                        if (refused)
                            return;
                        messages.Add(p + name(r) + m + d);
                        messages.Add(QString());
                    };
                    const bool decimalType = !timeType;
                    const QString tooBig = decimalType
                        ? QStringLiteral("Performing this operation would produce a total that exceeds the calculator's capacity.")
                        : QStringLiteral("Performing this operation would produce a total too big for a time value.");
                    bool applied = false;
                    // A failing entry ends in a message and not in the end of the walk: the lines
                    // below are still worked out. Handlers are tried in order, so the one for
                    // std::exception has to stay last or it would catch the more specific errors
                    // derived from it.
                    try {
                        ApplyEntryToTotal(text, decimals, newText, timeText, total, degrees, totalType);
                        applied = true;
                    } catch (const ETimeValueOverflow &) {
                        report(QStringLiteral("Operation at line "), QStringLiteral(" not performed.  "), tooBig);
                    } catch (const EOverflow &) {
                        report(QStringLiteral("Operation at line "), QStringLiteral(" not performed.  "), tooBig);
                    } catch (const EEntryFunctionError &e) {
                        report(QStringLiteral("Function operation at line "), QStringLiteral(" not performed. "),
                               e.Message());
                    } catch (const EExpressionError &e) {
                        report(QStringLiteral("Expression at line "), QStringLiteral(" not valid. "), e.Message());
                    } catch (const EZeroDivide &) {
                        report(QStringLiteral("Operation at line "), QStringLiteral(" not performed.  "),
                               decimalType ? QStringLiteral("Decimal total too big due to internal division by zero.")
                                           : QStringLiteral("Time value too big due to internal division by zero."));
                    } catch (const std::exception &e) {
                        const auto *own = dynamic_cast<const ETallivorneError *>(&e);
                        // Goes past report on purpose of order: an unforeseen error is told even
                        // for an entry that was already refused.
                        messages.Add(QStringLiteral("Arithmetic operation at line ") + name(r) +
                                     QStringLiteral(" not performed due to unanticipated error.  Encountered -- ") +
                                     (own ? own->Message() : QString::fromLocal8Bit(e.what())) +
                                     QStringLiteral(" (") + QString::fromLatin1(typeid(e).name()) +
                                     QStringLiteral(") --- while recalculating series."));
                        messages.Add(QString());
                    }
                    // The count beside the T symbol covers entries that were applied and not
                    // refused, so operator-only lines and failed ones are left out.
                    if (applied && !refused)
                        ++count;
                    if (newText != text)
                        Rows->SetCellText(Layout->EntriesColumn(), r, newText);
                    // Written after a failure too, so the column shows the total as it stands at
                    // that line.
                    WriteRunningTotalCell(r, total, timeText, decimals, totalType);
                }
            }
        }

        // The next line of the walk.
        if (r == last) {
            if (embedded && !LineTests().IsTotalLine(r))
                storeForTyping();
            else if (Rows->GetLineCodeChar(r) == u'S')
                Rows->SetTotalSymbolText(r, QStringLiteral("T"), count);
            return;
        }
        // The walk steps over an embedded series it is not inside.
        const TFoundRow close
            = !embedded && Rows->GetLineCodeChar(r) == u'(' ? Structure->FindEmbeddedSeriesEnd(r) : TFoundRow(r);
        const TFoundRow next = close ? Structure->FindNextRowOutsideLineGroup(*close) : std::nullopt;
        if (!next)
            return;
        // The tape's last line is where typing goes on, so its text is not applied: the total so
        // far is handed to typing and the line above, if a subtotal, becomes the total. A last
        // line that is a Z line is still walked, to get its zero text.
        if (*next == Rows->LastRow() && !embedded && last == Rows->LastRow() && Rows->GetLineCodeChar(*next) != u'Z') {
            calc.Typing().SetRunningTotal(total, timeType ? timeText : QStringLiteral("00:00:00"));
            closeWithTotal(*next);
            return;
        }
        r = *next;
    }
}

void TStandardSeries::RecalculateRange(int row)
{
    if (!Calculator || !IsValid(row))
        return;
    int first = Rows->FirstDataRow();
    // The range reaches from below the nearest Z, ] or } line above the row to the next such line
    // at or below it.
    for (int r = row - 1; r >= Rows->FirstDataRow(); --r) {
        const QChar c = Rows->GetLineCodeChar(r);
        if (c == u'Z' || c == u']' || c == u'}') {
            first = r + 1;
            break;
        }
    }
    int last = Rows->LastRow();
    for (int r = row; r <= Rows->LastRow(); ++r) {
        const QChar c = Rows->GetLineCodeChar(r);
        if (c == u'Z' || c == u']' || c == u'}') {
            last = r;
            break;
        }
    }
    bool hasEmbedded = false;
    // Embedded series come first, because the outer one uses their results. With entries from row
    // 10 and a ( at row 12, row 13 is recalculated first and then the outer series from row 10.
    for (int r = first; r <= last; ++r) {
        if (Rows->GetLineCodeChar(r) == u'(' && r + 1 <= Rows->LastRow()) {
            hasEmbedded = true;
            Recalculate(r + 1);
        }
    }
    if (!hasEmbedded) {
        Recalculate(row);
        return;
    }
    if (const TFoundRow start = Structure->FindFirstEntryRow(first))
        Recalculate(*start);
}

long double TStandardSeries::RunningTotalBefore(int row)
{
    if (!Calculator || !IsValid(row))
        return 0.0L;
    // Asking in the series' own decimals allows the start from a shown subtotal below, instead of
    // a replay from the first line.
    return RunningTotalWithDecimals(row, SeriesSettings().SeriesDecimalPlaces(row));
}

long double TStandardSeries::RunningTotalWithDecimals(int row, int decimals)
{
    if (!Calculator || !IsValid(row))
        return 0.0L;
    TCalculator &calc = *Calculator;
    const TFoundRow firstEntry = Structure->FindFirstEntryRowOfSeries(row);
    // Nothing stands before the first entry line, so the total there is zero.
    if (!firstEntry || *firstEntry == Rows->LastRow() || row <= *firstEntry)
        return 0.0L;
    const int first = *firstEntry;
    // The shown totals are exact only in the series' own decimals.
    const bool shownTotalsExact = decimals == SeriesSettings().SeriesDecimalPlaces(row);
    const QString totalType = SeriesSettings().SeriesTotalType(row);
    const bool degrees = SeriesSettings().SeriesTrigUnits(row) != u'R';
    const bool embedded = Structure->GetSeriesTypeOfRow(row) == u"e";
    const QString method = calc.TapeSettings().GetRoundingMethodName();

    int start = first;
    long double total = 0.0L;
    // Saves replaying the whole series: with 10, 20, a subtotal of 30 and then 5, the row after
    // the 5 starts from 30 and applies one entry to reach 35. Time totals and floating decimals
    // are replayed from the first line.
    if (shownTotalsExact && !IsTimeTotalType(totalType) && decimals != qvExArOp::FloatingDecimals) {
        for (int r = row - 1; r >= first; --r) {
            if (Structure->IsLineGroupRow(r))
                continue;
            const QChar c = Rows->GetLineCodeChar(r);
            if (!embedded && c == u')') {
                // Jumps up to the opening line, so a subtotal inside an embedded series is not
                // taken for one of the outer series.
                r = Structure->FindEmbeddedSeriesStart(r).value_or(r);
                continue;
            }
            if (c == u'S' || c == u'T') {
                try {
                    total = EntryValue(TTapeRows::StripMultiplicativeOperator(Rows->GetEntryText(r)), decimals, degrees,
                                       totalType, method);
                    start = r;
                } catch (const std::exception &) {
                    // An unreadable subtotal leaves start at the first entry line, so the total is
                    // then built up from zero.
                    total = 0.0L;
                }
                break;
            }
        }
    }
    QString timeText;
    int r = start;
    while (r < row) {
        const QChar c = Rows->GetLineCodeChar(r);
        if (c == u'Z')
            break;
        // A subtotal taken as the start is already in the total and must not be applied. When
        // start is still the first line, that line is an entry yet to be counted.
        if (r != start || start == first) {
            if (c != u'S' && c != u'T' && c != u'=' && c != u'(' && c != u')' && !Structure->IsLineGroupRow(r)) {
                const QString text = Rows->GetEntryText(r);
                if (!text.isEmpty()) {
                    QString newText;
                    // Failures are passed over without a message, since Recalculate is the one
                    // that reports them. The rewritten text is dropped, so asking for a total
                    // changes nothing on the tape.
                    try {
                        ApplyEntryToTotal(text, decimals, newText, timeText, total, degrees, totalType);
                    } catch (const std::exception &) {
                    }
                }
            }
        }
        // The walk steps over an embedded series it is not inside.
        const TFoundRow close = !embedded && c == u'(' ? Structure->FindEmbeddedSeriesEnd(r) : TFoundRow(r);
        const TFoundRow next = close ? Structure->FindNextRowOutsideLineGroup(*close) : std::nullopt;
        if (!next)
            break;
        r = *next;
    }
    return total;
}
