// Checks of a completed entry and of the operation it applies to the running
// total, and the value of an entry.
#include "qvCalObj.h"

#include "Exceptions.h"
#include "LocaleInfo.h"
#include "MathLib.h"
#include "NumberScan.h"
#include "qvExArOp.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qvGloPrc_entry.h"

#include <cfenv>
#include <typeinfo>

namespace {

const QString TimeCapacityMessage = QStringLiteral(
    "The time value entered exceeds the calculator's capacity of 2,147,483,647 seconds, which is "
    "00:35791394:07 or 596523:14:07 in hours:minutes:seconds.");

QString FirstEntryOperatorMessage(QChar op)
{
    return QStringLiteral("Operator \"") + op + QStringLiteral("\" is not valid in the first entry of a calculation series.");
}

QString Quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// These four operators are the ones whose effect rests on an existing total, so they are refused
// on the first entry of a series. Plus and minus are left out because a series may open with them.
bool IsMultiplicative(QChar op)
{
    return op == u'X' || op == qvGloCon::DivideOperChar() || op == u'P' || op == u'R';
}

QString ClassName(const std::exception &e)
{
    // Since e is a reference to a polymorphic type, typeid gives the class actually thrown, not
    // std::exception. The spelling of the name depends on the compiler, so it suits a message but
    // not a comparison.
    return QString::fromLatin1(typeid(e).name());
}

// A number in exponent form too small for the number range that is not
// zero ("1E-5000"); the conversion would give 0.
bool IsBelowNumberRange(const QString &text)
{
    const qsizetype e = text.indexOf(u'E', 0, Qt::CaseInsensitive);
    // The size test must come before the at() call: e + 2 <= size guarantees that index e + 1
    // exists. An E at index 0 is refused because no mantissa would precede it.
    if (e <= 0 || e + 2 > text.size() || text.at(e + 1) != u'-')
        return false;
    const QString exponent = text.mid(e + 2);
    // At most nine digits are let through, so the largest exponent, 999999999, still fits the int
    // that toInt returns below.
    if (!MathLib::IsDigitString(exponent) || exponent.size() > 9)
        return false;
    QString mantissa = text.left(e);
    if (mantissa.startsWith(u'-') || mantissa.startsWith(u'+'))
        mantissa.remove(0, 1);
    // IsNumberText must run first, because the remove calls that follow alter mantissa itself.
    // With zeros and the decimal separator stripped, "0.00" has nothing left and counts as a true
    // zero, while "0.50" leaves "5" and goes on to the exponent test.
    if (!MathLib::IsNumberText(mantissa) || MathLib::HasNoDigits(mantissa.remove(u'0').remove(LocaleInfo::Locale().DecimalSeparator)))
        return false;
    // Only the exponent is compared, so "1E-4933" counts as below the range and "1E-4932" does
    // not. ValidateEntry pairs this test with IsDenormalNumberText.
    return exponent.toInt() > 4932;
}

} // namespace

// Tells whether the operator and sign that Parse split off may stand together. With no operator, a
// lone plus or minus or nothing at all is accepted; after an operator, a sign is accepted only if
// IsSignedOperatorChar allows it for that operator.
bool TStandardSeries::IsOperatorText(QChar op, QChar sign) const
{
    if (op.isNull())
        return sign.isNull() || sign == u'+' || sign == u'-';
    if (!OperatorChars.contains(op))
        return false;
    return sign.isNull() || (IsSignedOperatorChar(op) && (sign == u'+' || sign == u'-'));
}

// True only for a row below the first entry row of its series, so the first entry itself gives
// false. Without a calculator, or when no first row is found, the answer is also false, and
// callers then treat the row as a first entry.
bool TStandardSeries::HasEarlierLineInSeries(int row) const
{
    if (!IsValid(row) || !Calculator)
        return false;
    const TFoundRow first = Structure->FindFirstEntryRowOfSeries(row);
    return first && row > *first;
}

// Checks an entry by its text alone, without its place in the series; ValidateEntryAtRow adds the
// checks that need a row. On failure msg holds the reason. Positions count from 1, and errorPos
// stays 0 for failures that give no position.
bool TStandardSeries::ValidateEntry(const QString &text, bool trigDegrees, QString &msg, int &errorPos)
{
    msg.clear();
    errorPos = 0;
    if (text.isEmpty()) {
        msg = QStringLiteral("Entry is empty.");
        return false;
    }
    const TEntryContents contents = Parse(text);
    QChar op = contents.Operator();
    const QChar sign = contents.Sign();
    if (!IsOperatorText(op, sign)) {
        msg = QStringLiteral("Invalid arithmetic operator in entry.");
        errorPos = 1;
        return false;
    }
    if (contents.HasFunctionName()) {
        const QString name = contents.FunctionName();
        const int namePos = text.indexOf(name, 0, Qt::CaseInsensitive) + 1;
        TFunctionBase *function = contents.Function();
        if (!function) {
            // Parse may have taken the first letter of a function name for an operator. The two
            // are joined again only when an operator was found and no sign stands between it and
            // the name.
            if (op.isNull() || !sign.isNull()) {
                msg = Quoted(name) + QStringLiteral(" is not a valid function name or abbreviation.");
                return false;
            }
            // For example, operator "P" and name "MT" are looked up together as "PMT".
            const QString joined = op + name;
            function = FunctionList ? FunctionList->FindFunction(joined) : nullptr;
            if (!function) {
                msg = Quoted(joined) + QStringLiteral(" is not a valid function name or abbreviation.");
                // The joined name begins one character before the part that Parse called the name,
                // hence the step back, held at 1 or more.
                errorPos = std::max(1, namePos - 1);
                return false;
            }
            // The letter has turned out to belong to the name, so it must no longer count as an
            // operator in the multiplicative test below.
            op = QChar();
        }
        QStringList arguments;
        qvGloPrc::SplitArgumentList(contents.NumberText(), arguments);
        // ArgumentAllowed is asked with the number of arguments typed, so the same function may be
        // refused after a multiplicative operator with one count and accepted with another.
        // EntryValue uses the same test to return 0 for such a form.
        if (IsMultiplicative(op) && function->ArgumentAllowed(static_cast<int>(arguments.size()))) {
            msg = QStringLiteral("Function ") + Quoted(function->FunctionName) +
                  QStringLiteral(" creates total lines and cannot be preceded by an operator that also creates total lines.");
            errorPos = namePos;
            return false;
        }
        // This is a reference to shared parameters that EntryValue writes too. Fields not assigned
        // here keep what an earlier use left in them, so each user must set the ones it relies on
        // before calling the function.
        TFunctionParams &params = GlobalFunctionParams();
        params.TrigUnits = trigDegrees ? 1 : 0;
        if (Calculator) {
            params.RoundingMethod = Calculator->TapeSettings().GetRoundingMethodName();
            params.AutoIncreaseDecimalPlaces = Settings->AutoIncreaseDecimalPlaces;
        }
        int functionPos = 0;
        if (!function->ValidateArgumentText(contents.NumberText(), &params, msg, functionPos)) {
            // Turns a position within the argument text into one within the whole entry. Arguments
            // that start at column 5 with an error at their third character give 5 + 3 - 1 = 7.
            // With no arguments the count starts just past the end of the text.
            const int argPos = contents.NumberText().isEmpty()
                                   ? text.size() + 1
                                   : text.lastIndexOf(contents.NumberText()) + 1;
            errorPos = std::max(1, argPos + functionPos - 1);
            return false;
        }
        return true;
    }
    const QString raw = contents.NumberText();
    // Parse has already taken one sign here, so a second one at the head of the number text is an
    // error. Without a parsed sign, the text goes on to the number tests as it is.
    if (!sign.isNull() && !raw.isEmpty() && (raw.at(0) == u'+' || raw.at(0) == u'-')) {
        msg = QStringLiteral("Extra sign character in entry.");
        return false;
    }
    const QString number = qvGloPrc::RemoveDigitSeparators(raw);
    // Where the number begins, for a message only.
    const auto numberPos = [&] { return raw.isEmpty() ? 1 : static_cast<int>(text.lastIndexOf(raw)) + 1; };
    // A number below the range is let into this branch even if IsNumberText refuses it, so that it
    // gets the message about the minimum value and not the general one at the end.
    if (MathLib::IsNumberText(number) || IsBelowNumberRange(number)) {
        if (qvGloPrc::IsDenormalNumberText(number) || IsBelowNumberRange(number)) {
            msg = QStringLiteral("The entered number is smaller than the calculator's minimum absolute value of 3.4E-4932");
            errorPos = numberPos();
            return false;
        }
        return true;
    }
    if (qvGloPrc::IsFractionEntryText(number))
        return true;
    if (MathLib::IsTimeText(number)) {
        if (MathLib::TimeTextOverflows(number)) {
            msg = TimeCapacityMessage;
            return false;
        }
        return true;
    }
    if (qvGloPrc::IsBracketedExpression(number)) {
        // Local parameters are used here, so checking an expression leaves the shared ones
        // untouched. The expression is really evaluated, which means that errors of calculation
        // are reported as well as errors of syntax.
        TFunctionParams params;
        params.TrigUnits = trigDegrees ? 1 : 0;
        if (Calculator)
            params.RoundingMethod = Calculator->TapeSettings().GetRoundingMethodName();
        QString message;
        int position = 0;
        if (!qvGloPrc::EvaluateExpressionSafely(number, params, message, position)) {
            msg = QStringLiteral("Expression error - ") + message;
            // Both positions count from 1, so one is taken off their sum: a number starting at
            // column 2 with an error at its position 4 gives column 5.
            errorPos = std::max(1, numberPos() + position - 1);
            return false;
        }
        return true;
    }
    msg = QStringLiteral("The entry with the focus highlight does not contain a valid number.  The largest possible number is \"1") +
          LocaleInfo::Locale().DecimalSeparator + QStringLiteral("1E4932\".");
    return false;
}

// Adds to ValidateEntry the rules that depend on the row: its trigonometric units, and whether an
// earlier line of the series supplies a total to work on.
bool TStandardSeries::ValidateEntryAtRow(const QString &text, int row, QString &msg, int &errorPos)
{
    errorPos = 1;
    // Degrees are the default; only a row marked 'R' switches them off.
    const bool degrees = !Calculator || Calculator->GetTrigUnitsForRow(row) != u'R';
    if (!ValidateEntry(text, degrees, msg, errorPos))
        return false;
    const TEntryContents contents = Parse(text);
    const QString number = qvGloPrc::RemoveDigitSeparators(contents.NumberText());
    if (!contents.HasFunctionName() && MathLib::IsTimeText(number)) {
        QString signedTime = number;
        if (!contents.Sign().isNull())
            signedTime.prepend(contents.Sign());
        // The time must fit both with its sign and without it. ValidateEntry saw the number text
        // without the sign that Parse had split off.
        if (MathLib::TimeTextOverflows(signedTime) || MathLib::TimeTextOverflows(number)) {
            msg = TimeCapacityMessage;
            return false;
        }
    }
    const QChar op = contents.Operator();
    if (IsMultiplicative(op) && !HasEarlierLineInSeries(row)) {
        msg = FirstEntryOperatorMessage(op);
        return false;
    }
    const TFunctionBase *function = contents.Function();
    // A function form that works on the total has nothing to work on in the first line. The same
    // function may be valid there with another number of arguments, which is why the count is
    // tested.
    if (function && !HasEarlierLineInSeries(row)) {
        const int count = static_cast<int>(contents.Arguments().size());
        if (function->ArgumentAllowed(count)) {
            // For a function of this kind the message names one argument more than was typed: with
            // one argument given, it asks for 2.
            if (function->IsArgumentFormTwo())
                msg = QStringLiteral("Function ") + Quoted(function->FunctionName) + QStringLiteral(" without ") +
                      QString::number(count + 1) +
                      QStringLiteral(" argument(s) after it is not valid in the first line of a calculation series.");
            else
                msg = QStringLiteral("Function ") + Quoted(function->FunctionName) +
                      QStringLiteral(" is not valid in the first line of a calculation series.  You can clear this "
                                     "entry cell and enter a number followed by the function name, or insert a line "
                                     "before this line and enter a number there.");
            return false;
        }
    }
    return true;
}

// Gives the value of the operand, with its operator left unapplied. Empty text, an unknown
// function, a form that works on the total and unrecognised text all give 0, so a caller that must
// tell these from a real zero has to validate the entry first. Errors in functions and expressions
// can leave as exceptions, which CheckOperatorRules catches.
long double TSeriesBase::EntryValue(const QString &text, int decimals, bool degrees, const QString &totalType,
                                    const QString &roundingMethod)
{
    // Clears floating-point flags left by earlier arithmetic, so that flags raised from here on
    // belong to this evaluation.
    std::feclearexcept(FE_ALL_EXCEPT);
    if (text.isEmpty())
        return 0.0L;
    const TEntryContents contents = Parse(text);
    if (contents.HasFunctionName()) {
        const TFunctionBase *function = contents.Function();
        if (!function)
            return 0.0L;
        const QStringList &arguments = contents.Arguments();
        if (function->ArgumentAllowed(static_cast<int>(arguments.size())))
            return 0.0L;
        // The vector is given its full size beforehand, one element for each argument text.
        std::vector<long double> values(static_cast<size_t>(arguments.size()), 0.0L);
        qvGloPrc::EvaluateArgumentTexts(arguments, degrees ? 1 : 0, roundingMethod, values);
        TFunctionParams &params = GlobalFunctionParams();
        params.TrigUnits = degrees ? 1 : 0;
        params.RoundingMethod = roundingMethod;
        params.TotalType = totalType;
        params.DecimalPlaces = decimals;
        if (Calculator) {
            params.AutoIncreaseDecimalPlaces = Settings->AutoIncreaseDecimalPlaces;
            params.ShowThousandSeparators = Settings->ThousandSeparators;
            params.ShowThousandthSeparators = Settings->ThousandthSeparators;
        }
        long double result = 0.0L;
        function->Evaluate(TExtendedArray(values.begin(), values.end()), &params, result);
        // FloatingDecimals is a marker, not a count of places, and must not reach the rounding
        // routine.
        return decimals == qvExArOp::FloatingDecimals ? result
                                                      : qvGloPrc::RoundTo15Digits(decimals, roundingMethod, result);
    }
    QString number = qvGloPrc::RemoveDigitSeparators(contents.NumberText());
    const QChar sign = contents.Sign();
    // Applied to expressions, fractions and times. A plain number is returned as typed, and
    // CheckOperatorRules rounds it afterwards.
    auto rounded = [&](long double v) {
        return decimals == qvExArOp::FloatingDecimals ? v : qvGloPrc::RoundTo15Digits(decimals, roundingMethod, v);
    };
    if (qvGloPrc::IsBracketedExpression(number) || qvGloPrc::IsParenthesised(number)) {
        QString expression = number;
        bool negate = sign == u'-';
        if (!expression.isEmpty() && (expression.at(0) == u'+' || expression.at(0) == u'-')) {
            // Two minus signs cancel: sign '-' with "-(2+3)" makes negate false and gives 5, while
            // sign '+' with the same text gives -5. The leading sign is then removed so that it is
            // not counted twice.
            negate = negate != (expression.at(0) == u'-');
            expression.remove(0, 1);
        }
        const long double v = qvGloPrc::EvaluateExpression(expression, degrees ? 1 : 0, roundingMethod);
        return rounded(negate ? -v : v);
    }
    // This must stay below the expression branch, which handles the sign by itself. The
    // conversions from here on read it as part of the text.
    if (!sign.isNull())
        number.prepend(sign);
    long double value = 0.0L;
    if (MathLib::NumberTextValue(number, value))
        return value;
    if (qvGloPrc::IsFractionEntryText(number))
        return rounded(MathLib::FractionTextToFloat(number));
    if (MathLib::IsTimeText(number))
        return rounded(MathLib::TimeTextToHours(number));
    return 0.0L;
}

// Like the other Check methods here, returns true when the operation must be refused, the opposite
// of the Validate methods. The caller supplies the wording before and after the line number; only
// the reason is set here.
bool TStandardSeries::CheckDivision(QChar op, int row, long double value, long double rounded, QString &detail)
{
    if (op != qvGloCon::DivideOperChar())
        return false;
    // The rounded value is tested because that is the divisor in use. With two decimals an entry
    // of 0.004 rounds to 0 and is refused, and the differing value adds the note that rounding
    // caused it.
    if (rounded == 0.0L) {
        detail = QStringLiteral("Cannot divide by zero.");
        if (value != rounded)
            detail.prepend(QStringLiteral("Entry value rounded to zero.  "));
        return true;
    }
    if (!HasEarlierLineInSeries(row)) {
        detail = FirstEntryOperatorMessage(op);
        return true;
    }
    return false;
}

bool TStandardSeries::CheckMultiplication(QChar op, int row, QString &detail)
{
    if (op != u'X' || HasEarlierLineInSeries(row))
        return false;
    detail = FirstEntryOperatorMessage(op);
    return true;
}

bool TStandardSeries::CheckPower(QChar op, int row, long double runningTotal, long double rounded, QString &detail)
{
    if (op != u'P')
        return false;
    if (!HasEarlierLineInSeries(row)) {
        detail = FirstEntryOperatorMessage(op);
        return true;
    }
    // A total of -8 may be raised to 2 or 3 but not to 0.5, which has no real result. The power is
    // judged after rounding, so 1.999 at two decimals counts as the whole number 2.
    if (runningTotal < 0.0L && !MathLib::IsWholeNumber(rounded)) {
        detail = QStringLiteral("Cannot raise a negative total to a non-integer power.  The calculation series total "
                                "is negative at the point of the power operation.");
        return true;
    }
    // Written as "not greater than zero" so that a NaN power is refused too, since every ordered
    // comparison with NaN is false.
    if (runningTotal == 0.0L && !(rounded > 0.0L)) {
        detail = QStringLiteral("Cannot raise a zero total to the zero power or to a negative power.  The calculation "
                                "series' total is zero at the point of the power operation.");
        return true;
    }
    return false;
}

bool TStandardSeries::CheckRoot(QChar op, int row, long double runningTotal, long double rounded, QString &detail)
{
    if (op != u'R')
        return false;
    if (rounded == 0.0L) {
        detail = QStringLiteral("Cannot calculate the zero root of a number.");
        return true;
    }
    if (!HasEarlierLineInSeries(row)) {
        detail = FirstEntryOperatorMessage(op);
        return true;
    }
    // Refused for every root, odd ones included: a total of -8 with root 3 is turned down like one
    // with root 2.
    if (runningTotal < 0.0L) {
        detail = QStringLiteral("Cannot calculate the root of a negative number.");
        return true;
    }
    return false;
}

// Tries the operation on a copy of the total and throws the result away; only whether an exception
// occurs matters. Returns true when the total fits, the reverse of CheckDecimalTotalCapacity.
bool TStandardSeries::TimeTotalFits(const QString &text, int decimals, bool degrees, const QString &totalType,
                                    long double runningTotal, QString &suffix, QString &prefix, QString &detail)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    long double total = runningTotal;
    QString newText;
    QString timeText;
    // Handlers are tried from top to bottom, so the specific ones must stay above those for
    // ETallivorneError and std::exception. The first three set only the reason and fall through to
    // the shared wording at the end; the others set their own wording and return.
    try {
        ApplyEntryToTotal(text, decimals, newText, timeText, total, degrees, totalType);
        return true;
    } catch (const ETimeValueOverflow &) {
        detail = QStringLiteral("Performing this operation would produce a total too big for a time value.");
    } catch (const EOverflow &) {
        detail = QStringLiteral("Performing this operation would produce a total too big for a time value.");
    } catch (const EZeroDivide &) {
        detail = QStringLiteral("Time value too big due to internal division by zero.");
    } catch (const EEntryFunctionError &e) {
        prefix = QStringLiteral("Function operation at line ");
        suffix = QStringLiteral(" not performed. ");
        detail = e.Message();
        return false;
    } catch (const ETallivorneError &e) {
        prefix = QStringLiteral("Arithmetic operation at line ");
        suffix = QStringLiteral(" not performed due to unanticipated error.  ");
        detail = QStringLiteral("Encountered unanticipated error -- ") + e.Message() + QStringLiteral(" (") +
                 ClassName(e) +
                 QStringLiteral(") --- while checking if calculated time value total exceeds calculator capacity.");
        return false;
    } catch (const std::exception &e) {
        prefix = QStringLiteral("Arithmetic operation at line ");
        suffix = QStringLiteral(" not performed due to unanticipated error.  ");
        detail = QStringLiteral("Encountered unanticipated error -- ") + QString::fromLocal8Bit(e.what()) +
                 QStringLiteral(" (") + ClassName(e) +
                 QStringLiteral(") --- while checking if calculated time value total exceeds calculator capacity.");
        return false;
    }
    prefix = QStringLiteral("Operation at line ");
    suffix = QStringLiteral(" not performed.  ");
    return false;
}

// Makes the same kind of trial for decimal totals and returns true when it fails. What this method
// calls middle is the suffix of CheckOperation: the text that follows the line number.
bool TStandardSeries::CheckDecimalTotalCapacity(const QString &text, const QString &totalType, QString &middle,
                                                QString &prefix, QString &detail, int decimals, bool degrees,
                                                long double total)
{
    middle.clear();
    prefix.clear();
    detail.clear();
    // The strings are cleared before this exit, so other total types leave no old message behind.
    if (totalType != u"DE" && totalType != u"SC")
        return false;
    int used = decimals;
    if (Calculator && Settings->AutoIncreaseDecimalPlaces) {
        const TEntryContents contents = Parse(text);
        const QString number = qvGloPrc::RemoveThousandthSeparators(contents.NumberText());
        if (MathLib::IsNumberText(number)) {
            const int typed = MathLib::DecimalPlacesOfText(number);
            // The trial uses as many places as the entry has: with 2 places set, "1.2345" raises
            // them to 4, and an entry with 18 places switches to floating decimals. The setting is
            // never lowered, and floating decimals stay as they are.
            if (typed > used && used != qvExArOp::FloatingDecimals)
                used = typed > 15 ? qvExArOp::FloatingDecimals : typed;
        }
    }
    long double copy = total;
    QString newText;
    QString timeText;
    try {
        ApplyEntryToTotal(text, used, newText, timeText, copy, degrees, totalType);
        return false;
    } catch (const EOverflow &) {
        prefix = QStringLiteral("Operation at line ");
        middle = QStringLiteral(" not performed.  ");
        detail = QStringLiteral("Performing this operation would produce a total that exceeds the calculator's capacity.");
    } catch (const EEntryFunctionError &e) {
        prefix = QStringLiteral("Function operation at line ");
        middle = QStringLiteral(" not performed. ");
        detail = e.Message();
    } catch (const EZeroDivide &) {
        prefix = QStringLiteral("Operation at line ");
        middle = QStringLiteral(" not performed.  ");
        detail = QStringLiteral("Decimal total too big due to internal division by zero.");
    } catch (const std::exception &e) {
        // The program's own exceptions carry their text in Message(); for the rest, what() is
        // used.
        const auto *own = dynamic_cast<const ETallivorneError *>(&e);
        prefix = QStringLiteral("Arithmetic operation at line ");
        middle = QStringLiteral(" not performed due to unanticipated error.  ");
        detail = QStringLiteral("Encountered unanticipated error -- ") +
                 (own ? own->Message() : QString::fromLocal8Bit(e.what())) + QStringLiteral(" (") + ClassName(e) +
                 QStringLiteral(") --- while checking if calculated total exceeds calculator capacity.");
    }
    return true;
}

// Returns true when the operation must be refused, with the message split into parts that go
// around the line number. A trial may first raise the decimals; then come the operator rules, the
// decimal trial and, for T2 and T3, the time trial.
bool TStandardSeries::CheckOperation(const QString &text, int row, QString &suffix, QString &prefix,
                                     QString &detail, bool trial, int decimals, bool degrees,
                                     const QString &totalType, long double runningTotal)
{
    // While typing, an entry that raises the decimals is applied after the
    // series is recalculated with them: it is judged the same way.
    const int used = trial ? DecimalsForEntry(text, row, decimals) : decimals;
    if (used != decimals) {
        // The total and the decimals must change together, or the entry would be judged at one
        // precision against a total computed at another.
        runningTotal = RunningTotalWithDecimals(row, used);
        decimals = used;
    }
    // The operator rules go first so that a case such as division by zero gets its own precise
    // message before the trial calculations meet it.
    if (CheckOperatorRules(text, row, suffix, prefix, detail, decimals, degrees, totalType, runningTotal))
        return true;
    if (CheckDecimalTotalCapacity(text, totalType, suffix, prefix, detail, decimals, degrees, runningTotal))
        return true;
    // The result is negated because TimeTotalFits returns true for success. It does not clear the
    // strings itself; the two checks above have done so.
    if (totalType == u"T2" || totalType == u"T3")
        return !TimeTotalFits(text, decimals, degrees, totalType, runningTotal, suffix, prefix, detail);
    return false;
}

bool TStandardSeries::CheckOperatorRules(const QString &text, int row, QString &suffix, QString &prefix,
                                         QString &detail, int decimals, bool degrees, const QString &totalType,
                                         long double runningTotal)
{
    suffix.clear();
    prefix.clear();
    detail.clear();
    // Blanks before the operator are passed over, as when the entry is applied.
    QString rest = text;
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    QChar op;
    if (!rest.isEmpty() && (OperatorChars.contains(rest.at(0)) || IsSignChar(rest.at(0)) || rest.at(0) == u'+')) {
        // A letter operator that begins a function name stays with the name.
        const TEntryContents contents = Parse(text);
        if (!contents.Operator().isNull() || !contents.Sign().isNull()) {
            // From here rest is the operand alone: "X-5" gives operator X and "-5". A leading plus
            // or minus is taken off in the same way.
            op = rest.at(0);
            rest.remove(0, 1);
        }
    }
    // Only the four multiplicative operators have rules; a plain number
    // cannot fail to evaluate.
    if (!IsMultiplicative(op)) {
        const TEntryContents contents = Parse(rest);
        if (!contents.HasFunctionName() && !qvGloPrc::IsBracketedExpression(contents.NumberText()) &&
            !qvGloPrc::IsParenthesised(contents.NumberText()))
            return false;
    }
    const QString method = Calculator ? Calculator->TapeSettings().GetRoundingMethodName() : QStringLiteral("up");
    // For operators without rules of their own, the evaluation serves only to bring out errors in
    // a function or expression, since the four checks below ignore them.
    long double value = 0.0L;
    // Only function and expression errors become messages here; any other exception passes on to
    // the caller.
    try {
        value = EntryValue(rest, decimals, degrees, totalType, method);
    } catch (const EEntryFunctionError &e) {
        prefix = QStringLiteral("Function operation at line ");
        suffix = QStringLiteral(" not performed. ");
        detail = e.Message();
        return true;
    } catch (const EExpressionError &e) {
        prefix = QStringLiteral("Expression at line ");
        suffix = QStringLiteral(" not valid. ");
        detail = e.Message();
        return true;
    }
    // A time in a time series is applied fitted to the total type.
    long double applied = value;
    // The operand is parsed without its operator, so Sign() here is the sign of the operand
    // itself. It is put back in front of the fitted time, because the fitting works on the bare
    // time text.
    const TEntryContents operand = Parse(rest);
    const QString time = qvGloPrc::RemoveDigitSeparators(operand.NumberText());
    if ((totalType == u"T2" || totalType == u"T3") && !operand.HasFunctionName() && MathLib::IsTimeText(time)) {
        const QString sign = operand.Sign().isNull() ? QString() : QString(operand.Sign());
        applied = EntryValue(sign + qvGloPrc::FitTimeTextToTotalType(time, totalType), decimals, degrees, totalType,
                             method);
    }
    // This is the value the rules judge. The unfitted, unrounded one goes along to CheckDivision
    // only to explain a zero.
    const long double rounded = Calculator ? Calculator->RoundValue(decimals, applied)
                                           : qvExArOp::RoundToDecimals(decimals, method, applied);
    // Each check looks for its own operator and returns false for others, so at most one of them
    // can fill in detail.
    if (CheckDivision(op, row, value, rounded, detail)) {
        prefix = QStringLiteral("Attempting invalid division operation at line ");
        suffix = QStringLiteral(".  Division operation not performed. ");
        return true;
    }
    if (CheckMultiplication(op, row, detail)) {
        prefix = QStringLiteral("Attempting invalid multiplication operation at line ");
        suffix = QStringLiteral(".  Multiplication operation not performed. ");
        return true;
    }
    if (CheckPower(op, row, runningTotal, rounded, detail)) {
        prefix = QStringLiteral("Attempting invalid power operation at line ");
        suffix = QStringLiteral(".  Power operation not performed. ");
        return true;
    }
    if (CheckRoot(op, row, runningTotal, rounded, detail)) {
        prefix = QStringLiteral("Attempting invalid root operation at line ");
        suffix = QStringLiteral(".  Root operation not performed. ");
        return true;
    }
    return false;
}

// Checks a whole series, given any row in it, and stops at the first bad entry. It also returns
// false when there is no calculator, the row is not valid or the limits of the series cannot be
// found, so false does not always mean a bad entry.
bool TStandardSeries::AreAllEntriesValid(int row)
{
    if (!Calculator || !IsValid(row) || Structure->GetEffectiveSeriesType(row) != QString())
        return false;
    const TFoundRow first = Structure->FindFirstEntryRowOfSeries(row);
    const TFoundRow last = first ? Structure->FindSeriesLastRow(*first) : std::nullopt;
    if (!last)
        return false;
    // The units are read once, from the row passed in, and used for the whole series.
    const bool degrees = Calculator->GetTrigUnitsForRow(row) != u'R';
    for (int r = *first; r <= *last; ++r) {
        if (Structure->IsLineGroupRow(r) || !LineTests().IsEntryLine(r))
            continue;
        const QString text = EntryText(r);
        // An empty last row of the table is passed over. Empty entry lines elsewhere still go
        // through the check below.
        if (r == Rows->LastRow() && text.isEmpty())
            continue;
        if (!Calculator->Recalc().IsEntryTextValid(*this, r, text, degrees))
            return false;
        // A multiplicative entry has its subtotal before it where one is
        // needed: not right after the series' first entry.
        if (EntryBindsPrevious(text) && LineTests().IsBoundToFixedPreviousEntry(r))
            return false;
    }
    return true;
}
