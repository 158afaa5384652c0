/*
 * Divides the value taken from the tape by a typed divisor and keeps the rows showing quotient and
 * remainder in step with it. BuildResultRows fills a new group, HandleEntryKey filters typing in
 * the call row, CompleteRowEdit takes over a finished edit and Recalculate redoes the group from
 * its source value. The last three and the first share ComputeDivMod for the result texts, except
 * for the key filter, which only judges the entry. Faults are worded by CheckOperands, while
 * ComputeDivMod tests the operands itself and leaves the results empty. The divisor lives in the
 * call row's text and is parsed from there again when needed.
 */
#include "DivModLineGroup.h"
#include "qvCalObj_keychars.h"

#include "LocaleInfo.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvGloPrc_numbers.h"
#include "tMultMsg.h"

using namespace qvCalObj::KeyChars;

namespace {


// Rows below "<".
constexpr int ValueRow = 1;
// CompleteRowEdit counts from this row: row - 1 is the value, row + 2 the quotient and row + 3 the
// remainder. Whoever moves a row here must change those steps as well.
constexpr int CallRow = 2;
constexpr int RuleRow = 3;
constexpr int QuotientRow = 4;
constexpr int RemainderRow = 5;
// Line codes of the quotient and remainder rows.
const QString QuotientLabel = QStringLiteral("div");
const QString RemainderLabel = QStringLiteral("mod");

QString WithoutSign(const QString &text)
{
    // Takes off one sign at the very start: "-17" becomes "17", and "--5" becomes "-5". A sign
    // behind a leading blank stays.
    return text.startsWith(u'+') || text.startsWith(u'-') ? text.mid(1) : text;
}

// Trimmed and without digit-group separators.
QString PlainText(const QString &text)
{
    // The second trim removes blanks that come to the edge once the separators are gone.
    return qvGloPrc::RemoveDigitSeparators(text.trimmed()).trimmed();
}

// The value of a number text; the decimal separator alone reads as 0.
bool ReadNumber(const QString &text, long double &value)
{
    // Set first, so that a text refused by IsNumberText leaves a defined 0 in value.
    value = 0.0L;
    if (!MathLib::IsNumberText(text))
        return false;
    if (text == QString(LocaleInfo::Locale().DecimalSeparator))
        return true;
    return NumberScan::TextToFloat(text, value);
}

QString TooLargeReason()
{
    return QStringLiteral("Either (1) the absolute value of the dividend is not less than 9")
           + LocaleInfo::Locale().DecimalSeparator
           + QStringLiteral("22337203685477581E18, or (2) the combined values of the divisor and dividend produce "
                            "an intermediate calculated value that has more than 18 significant digits.");
}

bool IsCallRowOf(const TCalculator &calc, int row, int &start)
{
    // The group must reach beyond the call row: with "<" at row 10 only row 12 qualifies, and only
    // if the group ends after it. This tests the position alone, not which line group the rows
    // belong to.
    int end = -1;
    return TLineGroupBase::FindGroupBounds(calc, row, start, end) && row == start + CallRow && row < end;
}

} // namespace

TDivModLineGroup::TDivModLineGroup() : TOneFunctionLineGroupBase(QStringLiteral("DivMod"), QStringLiteral("lgdm"), 5)
{
}

bool TDivModLineGroup::CheckOperands(const QString &dividend, const QString &divisor, QString &reason)
{
    // Cleared first, so that an empty reason afterwards means that the operands passed;
    // Recalculate relies on this and ignores the returned value.
    reason.clear();
    if (dividend.isEmpty()) {
        reason = QStringLiteral("Dividend missing.");
        return false;
    }
    long double a = 0.0L;
    // The dividend is checked without its sign, so "-17" is tested as 17, the same amount that
    // ComputeDivMod divides.
    if (!ReadNumber(PlainText(WithoutSign(dividend)), a)) {
        reason = QStringLiteral("Dividend must be an integer or decimal number.");
        return false;
    }
    if (divisor.isEmpty()) {
        reason = QStringLiteral("Divisor missing.");
        return false;
    }
    // Tested ahead of the number check so that a signed divisor gets its own message.
    if (divisor.startsWith(u'+') || divisor.startsWith(u'-')) {
        reason = QStringLiteral("Divisor must be an unsigned integer or decimal number.");
        return false;
    }
    long double b = 0.0L;
    if (!ReadNumber(PlainText(divisor), b)) {
        reason = QStringLiteral("Divisor must be an integer or decimal number.");
        return false;
    }
    if (!MathLib::CanDivideExactly(a, b)) {
        reason = TooLargeReason();
        return false;
    }
    return true;
}

QString TDivModLineGroup::OperandFault(const QString &valueText, const QStringList &arguments)
{
    // Only the first argument is used as the divisor; the list must be tested before first() is
    // called on it.
    if (arguments.isEmpty())
        return QStringLiteral("Divisor missing for function \"DivMod\".");
    QString reason;
    if (!CheckOperands(valueText, arguments.first(), reason))
        return QStringLiteral("Function \"DivMod\" operand error.  ") + reason;
    return QString();
}

void TDivModLineGroup::ComputeDivMod(const TCalculator &calc, const QStringList &arguments,
                                     const QString &valueText, QString &shown, QString &quotient,
                                     QString &remainder) const
{
    quotient.clear();
    remainder.clear();
    // Until the divisor has proved usable the value row keeps its text as it is, sign included.
    shown = valueText;
    if (valueText.isEmpty() || arguments.isEmpty())
        return;
    // A signed divisor is an operand fault too: the results stay empty.
    const QString &divisorText = arguments.first();
    long double divisor = 0.0L;
    // A zero divisor ends here too, before any division is tried.
    if (divisorText.trimmed().startsWith(u'+') || divisorText.trimmed().startsWith(u'-')
        || !ReadNumber(PlainText(divisorText), divisor) || divisor == 0.0L)
        return;
    // From here on the sign is gone from the value row, even if the division below gives no
    // result. A value of "-17" with divisor "5" shows "17", quotient 3 and remainder 2; with no
    // divisor it stays "-17".
    shown = WithoutSign(valueText);
    long double dividend = 0.0L;
    if (!ReadNumber(PlainText(shown), dividend))
        return;
    try {
        long double q = 0.0L;
        long double r = 0.0L;
        // The divisor is passed first and the dividend second. A false result leaves quotient and
        // remainder empty.
        if (!MathLib::ExactDivMod(divisor, dividend, q, r))
            return;
        const TTapeSettings &settings = calc.TapeSettings();
        quotient = qvGloPrc::FormatNumber(99, settings.ThousandSeparators, settings.ThousandthSeparators, q);
        remainder = qvGloPrc::FormatNumber(99, settings.ThousandSeparators, settings.ThousandthSeparators, r);
    } catch (...) {
        // The quotient may already be set when formatting the remainder throws; clearing both
        // avoids showing half a result.
        quotient.clear();
        remainder.clear();
    }
}

void TDivModLineGroup::WriteResults(TCalculator &calc, int start, const QStringList &arguments,
                                    const QString &value) const
{
    QString shown;
    QString quotient;
    QString remainder;
    ComputeDivMod(calc, arguments, value, shown, quotient, remainder);
    // All three rows are written even when the results are empty, so that figures of an earlier
    // divisor do not remain beside a faulty one.
    WriteEntry(calc, start + ValueRow, shown);
    WriteEntry(calc, start + QuotientRow, quotient);
    WriteEntry(calc, start + RemainderRow, remainder);
}

void TDivModLineGroup::BuildResultRows(TCalculator &calc, TSeriesBase &series, int row,
                                       const QStringList &arguments, const TFunctionBase *function) const
{
    int start = -1;
    int end = -1;
    // The fixed row offsets below hold only in a complete group of this kind; for any other row
    // nothing is written.
    if (!IsOwnFullGroup(calc, row, start, end))
        return;
    const QString value = SourceValueOrNoNumber(calc, series, start);
    // The method goes on after the refusal: the call and the labels are still written, so that the
    // user can correct the divisor in place.
    if (const QString fault = OperandFault(value, arguments); !fault.isEmpty())
        Refuse(fault);
    QString call = FunctionName();
    // Without a function object the call row gets the bare function name.
    if (function)
        function->BuildCallText(arguments, call);
    TTapeRows &rows = calc.Rows();
    WriteEntry(calc, start + CallRow, call);
    rows.MakeTotalIndicatorLine(start + RuleRow);
    rows.SetLineCode(QuotientLabel, start + QuotientRow);
    rows.SetLineCode(RemainderLabel, start + RemainderRow);
    WriteResults(calc, start, arguments, value);
}

bool TDivModLineGroup::WritesLabel(const QString &code) const
{
    // Compared with regard to case, against the same constants that BuildResultRows writes as line
    // codes.
    return code == QuotientLabel || code == RemainderLabel;
}

bool TDivModLineGroup::IsEditableRow(const TCalculator &calc, int row) const
{
    int start = -1;
    return IsCallRowOf(calc, row, start);
}

bool TDivModLineGroup::HandleEntryKey(TCalculator &calc, TSeriesBase &series, QChar &key, int selStart,
                                      int selLength, const QString &text, int row, bool &consumed) const
{
    // The base class judges the key first; what it has settled is not looked at again here.
    if (TOneFunctionLineGroupBase::HandleEntryKey(calc, series, key, selStart, selLength, text, row, consumed))
        return true;
    // Refuses a key: the message is given, the key is cleared so that it types nothing, and
    // waiting keyboard input is thrown away. With restore the entry is also put back to its former
    // text. It returns true so that callers can return its result directly.
    auto drop = [&](const QString &msg, bool restore) {
        Refuse(msg);
        if (restore)
            series.RestoreEntryCell();
        key = QChar(0);
        SimKeys::FlushKeyboardMessages();
        consumed = true;
        return true;
    };
    if (key == KeyEnter || key == u'=') {
        int start = -1;
        // Enter and "=" are held back only when the call row has lost its function name; otherwise
        // the series completes the entry.
        if (IsCallRowOf(calc, row, start) && !series.Parse(text).HasFunctionName())
            return drop(QStringLiteral("The function name ") + QuotedName()
                            + QStringLiteral(" cannot be removed from this entry."),
                        true);
        return false;
    }
    if (key == KeyEsc) {
        series.RestoreEntryCell();
        return false;
    }
    // Other control keys (Tab) type nothing: the series deals with them.
    if (key.unicode() < 32 && key != KeyBackspace)
        return false;
    // The text is judged as it would read after the key, so a change that damages the name is
    // stopped before it reaches the cell.
    const TEntryContents contents = series.Parse(TTapeTyping::BuildNewEntryText(key, selStart, selLength, text));
    const TFunctionBase *function = contents.Function();
    if (!function || function->FunctionName.compare(FunctionName(), Qt::CaseInsensitive) != 0)
        return drop(QStringLiteral("The function name ") + QuotedName() + QStringLiteral(" cannot be changed."),
                    true);
    // The entry is not restored here or below: the dropped key never got into the text, and what
    // the user typed before it can stay.
    if (!contents.Operator().isNull() || !contents.Sign().isNull())
        return drop(QStringLiteral("Function ") + QuotedName()
                        + QStringLiteral(" cannot be preceded by a sign character."),
                    false);
    const QString divisor = PlainText(contents.NumberText());
    // An empty divisor is let through while typing, so that the old one can be deleted before a
    // new one is entered. OperandFault reports it if it is still missing at the end.
    if (!divisor.isEmpty() && !MathLib::IsNumberText(divisor))
        return drop(QStringLiteral("The divisor for function ") + QuotedName()
                        + QStringLiteral(" must be an unsigned integer or decimal number."),
                    false);
    return true;
}

bool TDivModLineGroup::CompleteRowEdit(TCalculator &calc, TSeriesBase &series, int row, int &newRow,
                                       const TEntryFunctionList *) const
{
    newRow = row;
    int start = -1;
    int end = -1;
    // Outside the call row of a complete group there is nothing to compute, and the edit counts as
    // done.
    if (!IsCallRowOf(calc, row, start) || !HasGroupRows(calc, row, start, end)) {
        calc.Typing().RememberFocusedEntry();
        return true;
    }
    const TEntryContents contents = series.Parse(calc.Rows().GetEntryText(row));
    const TFunctionBase *function = contents.Function();
    // The call must still belong to this line group, not merely contain some function name. On
    // failure the old entry returns and the edit is not completed.
    if (!contents.HasFunctionName() || !function
        || function->LineGroupId.compare(LineGroupId(), Qt::CaseInsensitive) != 0) {
        series.RestoreEntryCell();
        Refuse(QStringLiteral("The function name must remain unchanged in this entry."));
        return false;
    }
    // The parameters are set for this row before ValidateArgumentText is given them through
    // GlobalFunctionParams.
    SetFunctionParams(calc, series, row);
    QString msg;
    int errorPos = 0;
    // Unlike an operand fault below, an argument text that fails here stops the edit before any
    // row is written.
    if (!function->ValidateArgumentText(contents.NumberText(), &GlobalFunctionParams(), msg, errorPos)) {
        Refuse(msg);
        return false;
    }
    const QStringList &arguments = contents.Arguments();
    const QString dividend = calc.Rows().GetEntryText(row - 1);
    // Reported only; the edit still completes, and ComputeDivMod supplies empty results for
    // operands it cannot use.
    if (const QString fault = OperandFault(dividend, arguments); !fault.isEmpty())
        Refuse(fault);
    QString shown;
    QString quotient;
    QString remainder;
    ComputeDivMod(calc, arguments, dividend, shown, quotient, remainder);
    QString call;
    function->BuildCallText(arguments, call);
    // The call is written back as BuildCallText forms it from the parsed arguments, not as it was
    // typed.
    WriteEntry(calc, row, call);
    WriteEntry(calc, row + 2, quotient);
    WriteEntry(calc, row + 3, remainder);
    calc.Typing().RememberFocusedEntry();
    return true;
}

bool TDivModLineGroup::Recalculate(int row, TCalculator &calc, TSeriesBase &series) const
{
    int start = -1;
    int end = -1;
    if (!HasGroupRows(calc, row, start, end))
        return false;
    // The dividend is fetched anew from the source, whereas CompleteRowEdit reads it from the
    // value row.
    const QString value = SourceValueOrNoNumber(calc, series, start);
    const int callRow = start + CallRow;
    const TEntryContents contents = series.Parse(calc.Rows().GetEntryText(callRow));
    const QStringList &arguments = contents.Arguments();
    QString reason;
    if (arguments.isEmpty())
        reason = QStringLiteral("Divisor missing.");
    else
        CheckOperands(value, arguments.first(), reason);
    if (!reason.isEmpty()) {
        // While recomputing, faults are collected in a message list instead of being refused one
        // by one. The empty entry after each message sets it apart from the next.
        TZor_MultMsgList &messages = tMultMsg::MultMsgList();
        messages.Add(QStringLiteral("DivMod function operation at line ") + LineReference(calc, callRow)
                     + QStringLiteral(" not performed.  ") + reason);
        messages.Add(QString());
    }
    // Runs after a fault as well, so that outdated results are replaced by empty ones.
    WriteResults(calc, start, arguments, value);
    // If no function can be parsed from the call row, its text is left as it stands.
    if (const TFunctionBase *function = contents.Function()) {
        QString call;
        function->BuildCallText(arguments, call);
        WriteEntry(calc, callRow, call);
    }
    return true;
}
