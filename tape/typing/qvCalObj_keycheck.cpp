// What may be typed into an entry cell, key by key: the key test, the test
// of the text as it would be with the key, the warnings after an accepted
// key, the significant-digit limit and the check of Delete and Backspace.
#include "qvCalObj.h"
#include "qvCalObj_series.h"

#include "LocaleInfo.h"
#include "MathLib.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"

namespace {

// Tells whether the text could still grow into a copy or a link command. CheckTypedText asks it so
// that such text is let through before the number and function tests, and KeyExceedsDigitLimit
// asks it so that the digits of a command are not counted as digits of a value.
bool IsPartlyTypedCommand(const QString &text)
{
    return qvGloPrc::IsQuickCopyCommand(text) || qvGloPrc::IsQuickLinkCommand(text);
}

bool IsPartlyTypedCommandArgument(const QString &text)
{
    return qvGloPrc::IsQuickCopyArgument(text) || qvGloPrc::IsQuickLinkArgument(text);
}

// A number whose exponent is still being typed: "1E", "1.5e-".
bool IsNumberWithOpenExponent(const QString &text)
{
    // Works backwards from the end: "1.5e-" loses its sign, then its "e", and "1.5" is left, which
    // must be a number. "5-" fails because no exponent letter stands before the sign, "E" fails
    // because nothing is left, and "1E5E" fails because a second exponent letter remains.
    QString t = text;
    if (t.endsWith(u'-') || t.endsWith(u'+'))
        t.chop(1);
    if (!t.endsWith(u'E') && !t.endsWith(u'e'))
        return false;
    t.chop(1);
    return !t.isEmpty() && !t.contains(u'E') && !t.contains(u'e') && MathLib::IsNumberText(t);
}

bool IsNumberBeingTyped(const QString &text)
{
    return MathLib::IsNumberText(text) || IsNumberWithOpenExponent(text);
}

// "(" first (after an optional sign), and ")" last or a parenthesis still
// open.
bool IsBracketedBeingTyped(const QString &text)
{
    // Balance matters only while the last character is not ")": "(2+3" passes because a
    // parenthesis is open, and "-(2+3)" passes by its last character once the sign is taken off.
    // "2+(3" fails, since the parenthesis does not come first.
    QString t = text;
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t.remove(0, 1);
    if (!t.startsWith(u'('))
        return false;
    return t.endsWith(u')') || qvGloPrc::HasUnbalancedParentheses(t);
}

QString DigitLimitMessage(int limit)
{
    // CheckSignificantDigits passes 15 or 18 only. The shorter limit gets the longer message
    // because the user can still lift it through the decimal places setting.
    if (limit == 15)
        return QStringLiteral("Any more digits in this entry would exceed the calculator's capacity of 15 "
                              "significant digits. You can set decimal places to \"float\" to enter up to 18 "
                              "significant digits.");
    return QStringLiteral("Any more digits in this entry would exceed the calculator's capacity of 18 significant "
                          "digits.");
}

} // namespace

// --- Key test ---------------------------------------------------------------------------------

bool TSeriesBase::IsKeyAllowed(QChar key)
{
    // Judges the key by itself, without looking at the text or the caret. A key accepted here can
    // still make an unacceptable text, which CheckTypedText finds.
    if (key.isNull())
        return false;
    if (IsOperatorKey(key))
        return true;
    if (key == u' ' || key == u'(' || key == u')' || key == u'*' || key == u'E' || key == u'^' || key == u'e'
        || (key >= u'0' && key <= u'9'))
        return true;
    // The separators are read from the locale for each key, so the accepted set follows the locale
    // in force.
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    if (key == locale.DecimalSeparator || key == locale.TimeSeparator)
        return true;
    // "l" and "c" are the first letters of the link and copy commands and pass even without a
    // calculator. Other tape letters need the calculator, because only its links know which
    // letters are in use.
    if (key == u'l' || key == u'c' || (Calculator && Calculator->Links().IsTapeLetterInUse(key)))
        return true;
    if (key == TCalculator::FractionSeparator() || key == u'/')
        return true;
    // A locale may have no thousand separator. The null test keeps that case apart from a real
    // character.
    if ((!locale.ThousandSeparator.isNull() && key == locale.ThousandSeparator) || key == locale.ListSeparator
        || key == u'%')
        return true;
    return IsFunctionNameChar(key);
}

// --- Partial-text test ------------------------------------------------------------------------

bool TStandardSeries::IsOperatorText(const QString &text) const
{
    // A two-character operator passes only as a multiplicative operator followed by a minus, as in
    // "X-" before a negative operand. Empty text fails both tests.
    if (text.size() == 1)
        return IsOperatorChar(text.at(0));
    return text.size() == 2 && IsMultiplicativeOperator(text.at(0)) && text.at(1) == u'-';
}

bool TStandardSeries::AreArgumentTextsValid(const QString &argumentText, const TFunctionBase *function) const
{
    // A known function judges its own argument list. Without one, each argument must look like a
    // number, a command argument, a time, a bracketed expression, a lone minus or a pi argument,
    // and the first that fits none of these fails the whole list.
    if (function)
        return function->ValidateArgumentList(argumentText);
    QStringList arguments;
    qvGloPrc::SplitArgumentList(argumentText, arguments);
    for (const QString &argument : arguments) {
        // Digit separators are removed for the number and command tests only. The time, bracket
        // and pi tests see the argument as it was typed.
        const QString plain = qvGloPrc::RemoveDigitSeparators(argument);
        if (MathLib::IsNumberText(plain) || IsPartlyTypedCommandArgument(plain))
            continue;
        if (MathLib::IsTimeText(argument) || qvGloPrc::IsBracketedExpression(argument) || argument == u"-"
            || qvGloPrc::IsPiArgumentText(argument))
            continue;
        return false;
    }
    return true;
}

bool TStandardSeries::CheckTypedText(const QString &text)
{
    // The text is what the cell would hold with the key in it, so unfinished forms must pass. The
    // tests run from the plain forms to the function list, and the first that recognises the text
    // settles it. Empty text passes because clearing the cell is allowed.
    if (text.isEmpty())
        return true;
    // The leading operator part.
    QString opText;
    if (IsOperatorChar(text.at(0))) {
        opText = text.left(1);
        // Only a minus can be the second operator character. In "X-5" the operator part is "X-"
        // and the remainder "5"; in "X5" it is "X" alone.
        if (text.size() > 1 && IsOperatorChar(text.at(1)) && text.at(1) == u'-')
            opText = text.left(2);
        if (!IsOperatorText(opText))
            return false;
    }
    const QString remainder = text.mid(opText.size());
    if (remainder.isEmpty())
        return true;
    const QString plain = qvGloPrc::RemoveDigitSeparators(remainder);
    if (plain.isEmpty() || IsNumberBeingTyped(plain) || IsPartlyTypedCommand(text) || IsPartlyTypedCommand(plain)
        || MathLib::IsTimeText(plain) || qvGloPrc::IsPartialFractionAfterSeparators(remainder))
        return true;

    // A pi argument.
    QString piText = remainder;
    while (piText.startsWith(u' '))
        piText.remove(0, 1);
    if (qvGloPrc::IsPiArgumentText(piText)) {
        const int focus = FocusRow();
        // While an adding machine is simulated, a pi argument is accepted only inside an embedded
        // series, and at the open end of one only as long as that series is empty.
        if (IsAddingMachineMode()) {
            if (!Calculator || !Structure->IsInEmbeddedSeries(focus))
                return false;
            if (EditingContext == TEditingContext::EmbeddedEnd) {
                const auto *standard = this;
                return standard->IsEmbeddedSeriesEmpty();
            }
            return true;
        }
        // Outside that mode just one case is refused: a lone "p" typed straight after the operator
        // "P".
        return !(piText == u"p" && opText == u"P");
    }

    const QString trimmed = plain.trimmed();
    if (MathLib::IsNumberText(trimmed) || IsBracketedBeingTyped(remainder)
        || qvGloPrc::IsPartialFractionAfterSeparators(remainder.trimmed()))
        return true;

    // With the function list.
    const TEntryContents contents = Parse(text);
    const QString name = contents.FunctionName();
    // With no function name found, the number part may still be the start of a name, so a prefix
    // passes as well as a number.
    if (name.isEmpty()) {
        const QString number = contents.NumberText();
        return IsFunctionNameOrPrefix(number) || MathLib::IsNumberText(qvGloPrc::RemoveDigitSeparators(number));
    }
    TFunctionBase *function = contents.Function();
    if (!function) {
        const QChar last = name.back();
        if (name.size() == 1 && IsOperatorKey(last))
            return false;
        // An operator key typed after a name would be read as one more letter of it. The tests
        // below refuse the text when the name without that key is already complete: a listed
        // function, a command, or a call with valid arguments. A longer listed name that continues
        // with the key lets it past the first of these tests.
        if (name.size() >= 2 && IsOperatorKey(last)) {
            const QString s = name.chopped(1);
            if (ContainsFunctionName(s) && !IsFunctionNameOrPrefix(name))
                return false;
            if (IsPartlyTypedCommand(s))
                return false;
            const auto yieldsCompleteCall = [this](const QString &candidate) {
                const TEntryContents again = Parse(candidate);
                return again.Function() && !again.Arguments().isEmpty()
                       && AreArgumentTextsValid(again.Arguments().join(QLatin1Char(' ')), again.Function());
            };
            // The leading operator may itself belong to the name, so the shortened name is tried
            // again with the operator in front of it.
            const QChar op = contents.Operator();
            if (!op.isNull()) {
                const QString withOp = QString(op) + s;
                if (ContainsFunctionName(withOp) || yieldsCompleteCall(withOp))
                    return false;
            }
            if (yieldsCompleteCall(s))
                return false;
        }
    }
    // The argument text: what follows the name.
    const int at = static_cast<int>(text.indexOf(name, 0, Qt::CaseInsensitive));
    const QString argumentText = at < 0 ? QString() : text.mid(at + name.size()).trimmed();
    if (argumentText.isEmpty())
        return true;
    // A finished command followed by "/" or "-" is refused here, before the argument test could
    // take the sign for part of an argument.
    if ((argumentText.endsWith(u'/') || argumentText.endsWith(u'-'))
        && IsPartlyTypedCommand(name + argumentText.chopped(1)))
        return false;
    return AreArgumentTextsValid(argumentText, function);
}

// --- Warnings after an accepted key -------------------------------------------------------------

void TSeriesBase::CheckEntryPrecision(const QString &newText)
{
    if (!Calculator)
        return;
    // Both checks only warn: they leave a message and beep, and the accepted key stays. With 2
    // decimal places set, "1.234" has 3 and brings the first warning. Times, fractions, bracketed
    // entries and function entries are left out of it.
    const TEntryContents contents = Parse(newText);
    if (!Settings->AutoIncreaseDecimalPlaces && !contents.HasFunctionName()
        && !IsBracketedBeingTyped(EntryTextWithoutOperator(newText)) && DecimalPlaces != 99) {
        const QString number = qvGloPrc::RemoveThousandthSeparators(contents.NumberText());
        if (!MathLib::IsTimeText(number) && !number.contains(TCalculator::FractionSeparator())
            && MathLib::DecimalPlacesOfText(number) > DecimalPlaces) {
            qvMsgSto::SetLastBeepMessage(QStringLiteral(
                "Entering more decimal places than specified.  The number will be rounded unless the decimal "
                "places setting is increased."));
            qvCalObj::Beep();
        }
    }
    // On the first entry line at an open end the total type may still be set from the entry
    // itself, so a warning about the present type would come too early.
    if ((EditingContext == TEditingContext::TapeEnd || EditingContext == TEditingContext::EmbeddedEnd)
        && Settings->AutoSetTotalType && Structure->IsFirstEntryLine(FocusRow()))
        return;
    // Two separators mean hours, minutes and seconds, as in "1:30:15" where the separator is a
    // colon. One separator fits the T2 total type and brings no warning.
    if (TotalType == u"T2" && newText.count(LocaleInfo::Locale().TimeSeparator) >= 2) {
        qvMsgSto::SetLastBeepMessage(QStringLiteral(
            "Entering hours:minutes:seconds time value, but totals are hours:minutes time values. The time value "
            "will be rounded to hours:minutes unless the total type is changed to hours:minutes:seconds time "
            "value, or to decimal, total type."));
        qvCalObj::Beep();
    }
}

// --- Significant digits -------------------------------------------------------------------------

bool TStandardSeries::TextExceedsDigitLimit(const QString &text, int limit) const
{
    // Times are not limited. A fraction is judged by the position of its separator in the trimmed
    // text, other text by the digits before an exponent, so "1.5E10" counts only "1.5".
    if (text.contains(LocaleInfo::Locale().TimeSeparator))
        return false;
    const QChar leader = TCalculator::FractionSeparator();
    const QString trimmed = text.trimmed();
    if (const qsizetype pos = trimmed.indexOf(leader); pos >= 0)
        return pos + 1 > limit;
    qsizetype e = trimmed.indexOf(u'E');
    if (e < 0)
        e = trimmed.indexOf(u'e');
    const QString mantissa = e < 0 ? trimmed : trimmed.left(e);
    return MathLib::SignificantDigitsOfText(mantissa) > limit;
}

bool TStandardSeries::KeyExceedsDigitLimit(QChar key, int selStart, int selLength, const QString &text,
                                           int limit) const
{
    // Only a digit can add a significant digit, so every other key passes without the text being
    // built. The tests below look at the text as it would be after the key, with the selection
    // replaced.
    if (key < u'0' || key > u'9')
        return false;
    const QString newText = qvGloPrc::RemoveDigitSeparators(NewEntryText(key, selStart, selLength, text));
    const QString operand = EntryTextWithoutOperator(newText);
    if (IsPartlyTypedCommand(newText) || IsBracketedBeingTyped(operand) || qvGloPrc::IsIdentifierText(operand))
        return false;
    const TEntryContents contents = Parse(newText);
    // In a function entry the limit holds for each argument separately and not for their sum.
    if (contents.HasFunctionName()) {
        for (const QString &argument : contents.Arguments())
            if (TextExceedsDigitLimit(argument, limit))
                return true;
        return false;
    }
    return TextExceedsDigitLimit(contents.NumberText(), limit);
}

void TSeriesBase::CheckSignificantDigits(QChar &key, int selStart, int selLength, const QString &text,
                                         bool &consumed)
{
    const auto *standard = dynamic_cast<const TStandardSeries *>(this);
    if (!standard || !Calculator)
        return;
    // The limit is 18 when decimal places grow by themselves or the setting is 99, otherwise 15.
    // At 15, the key that would make a sixteenth significant digit is dropped with a message and a
    // beep.
    const int limit = Settings->AutoIncreaseDecimalPlaces || DecimalPlaces == 99 ? 18 : 15;
    if (!standard->KeyExceedsDigitLimit(key, selStart, selLength, text, limit))
        return;
    qvMsgSto::SetLastBeepMessage(DigitLimitMessage(limit));
    qvCalObj::Beep();
    key = QChar();
    consumed = true;
}

// --- Delete and Backspace -----------------------------------------------------------------------

bool TSeriesBase::CanDeleteEntryChars(QString &msg)
{
    msg.clear();
    // Without a calculator the answer is no and the message stays empty. The other refusals below
    // fill in the message that GridKeyDown shows.
    if (!Calculator)
        return false;
    const int row = FocusRow();
    const QString divide(qvGloCon::DivideOperChar());
    const QString type = Structure->GetSeriesTypeOfRow(row);
    // Ordinary entry lines are settled completely inside this block; what follows deals with total
    // lines, line groups and the rest. The empty-text test must come before the first character is
    // read.
    if (Structure->IsOrdinaryEntryLine(row) && (type.isEmpty() || type == u"e")) {
        const QString text = Rows->GetEntryText(row);
        if (text.isEmpty() || !IsAddingMachineMode() || Structure->IsInEmbeddedSeries(row))
            return true;
        if (IsMultiplicativeOperator(text.at(0))) {
            msg = QStringLiteral("An entry that contains an X, ") + divide
                  + QStringLiteral(", P, or R operator, and is outside of an embedded calculation series, cannot "
                                   "be changed while the \"Simulate Adding Machine\" data entry option is "
                                   "selected.");
            return false;
        }
        QString name;
        if (EntryFunctionName(text, name) || IsParenthesisedNumber(text)) {
            msg = QStringLiteral("An entry that contains a function name or expression, and is outside of an "
                                 "embedded calculation series, cannot be changed while the \"Simulate Adding "
                                 "Machine\" data entry option is selected.");
            return false;
        }
        return true;
    }
    // A line group row gets a null code, so that it passes the total-line tests and reaches its
    // own rule further down.
    const QChar code = Structure->IsLineGroupRow(row) ? QChar() : Rows->GetLineCodeChar(row);
    if (code == u'S' || code == u'T' || code == u'=') {
        msg = QStringLiteral("Cannot delete characters in the entry cell of a total line.");
        return false;
    }
    if (code == u'Z') {
        msg = QStringLiteral("Cannot delete characters in the entry cell of a zero total line.");
        return false;
    }
    if (Structure->IsLineGroupRow(row) && Calculator->IsEditableLineGroupRow(row)) {
        if (!IsAddingMachineMode())
            return true;
        msg = QStringLiteral("Cannot delete characters in this entry cell while the \"Simulate Adding Machine\" "
                             "data entry option is selected.");
        return false;
    }
    msg = QStringLiteral("Cannot delete characters in this entry cell.");
    return false;
}
