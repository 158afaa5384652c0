// The expression evaluator with the program's functions: any text gives a
// finite value or one of the evaluator's errors with its message and a
// position inside the text. An evaluation leaves no names behind and gives
// the same outcome again; a number reads as the scanner reads it;
// parentheses and a minus in front change nothing but the sign.
#include "FuzzSupport.h"

#include "ExprServices.h"
#include "NumberScan.h"
#include "StExpr.h"
#include "qvGloPrc_entry.h"

#include <cmath>

using namespace Fuzz;

namespace {

// Points to the static in LLVMFuzzerInitialize. One evaluator serves all inputs, which is why each
// evaluation is checked for names or stack entries left behind.
TExpressionServices *g_services = nullptr;

bool SameOutcome(const TStExprOutcome &a, const TStExprOutcome &b)
{
    if (a.Ok != b.Ok)
        return false;
    // The sign bit is compared as well, because 0 and -0 are equal to ==. NaN needs no case here,
    // as Evaluate has already insisted on a finite value.
    if (a.Ok)
        return a.Value == b.Value && std::signbit(a.Value) == std::signbit(b.Value);
    return a.ErrorCode == b.ErrorCode && a.ErrorPosition == b.ErrorPosition && a.Message == b.Message;
}

QString Describe(const QString &text, const TStExprOutcome &outcome)
{
    QString out = u'"' + text + QStringLiteral("\" gives ");
    if (outcome.Ok)
        return out + QString::fromStdString(Show(outcome.Value));
    return out + QString::number(outcome.ErrorCode) + QStringLiteral(" at ") + QString::number(outcome.ErrorPosition)
        + QStringLiteral(": ") + outcome.Message;
}

TStExprOutcome Evaluate(TStExpression &evaluator, const QString &text)
{
    // Counted before the call, so names the evaluator held already do not matter, only a change
    // does.
    const int names = evaluator.IdentifierCount();
    const TStExprOutcome outcome = evaluator.Evaluate(text);
    const QString detail = Describe(text, outcome);
    Check(evaluator.IdentifierCount() == names, "an evaluation leaves no names behind", detail);
    Check(evaluator.StackCount() == 0, "an evaluation leaves the stack empty", detail);
    if (outcome.Ok) {
        Check(std::isfinite(outcome.Value), "a result is finite", detail);
        Check(outcome.Value != 0.0L || !std::signbit(outcome.Value), "a result is no negative zero", detail);
    } else {
        // The range rests on these two being the lowest and highest codes; a code added outside
        // them must move the bounds.
        Check(outcome.ErrorCode >= StExpr::ErrEmptyExpression && outcome.ErrorCode <= StExpr::ErrDuplicateIdentifier,
              "an error has the evaluator's code", detail);
        Check(outcome.Message == StExpr::ExprErrorMessage(outcome.ErrorCode), "an error has its code's message",
              detail);
        // One place past the end is allowed for: in "1+", with two characters, any position from 0
        // to 3 passes.
        Check(outcome.ErrorPosition >= 0 && outcome.ErrorPosition <= text.size() + 1,
              "an error is placed inside the text", detail);
    }
    return outcome;
}

void CheckText(TStExpression &evaluator, const QString &text)
{
    const TStExprOutcome first = Evaluate(evaluator, text);
    // The same evaluator is used again on purpose: a state left by the first call would show as a
    // different second outcome.
    const TStExprOutcome again = Evaluate(evaluator, text);
    // mid(text.size() + 3) cuts the quoted text and the blank after it, so the second part starts
    // at "gives" and does not repeat the text.
    Check(SameOutcome(first, again), "an evaluation gives the same outcome again",
          Describe(text, first) + QStringLiteral(" then ") + Describe(text, again).mid(text.size() + 3));

    long double scanned = 0.0L;
    if (first.Ok && NumberScan::TextToFloat(text, scanned))
        Check(first.Value == scanned, "a number evaluates as it scans",
              Describe(text, first) + QStringLiteral(", scanned ") + QString::fromStdString(Show(scanned)));

    if (!first.Ok)
        return;
    // A refusal of the wrapped text is let pass; only a value that differs is a failure.
    const TStExprOutcome grouped = Evaluate(evaluator, u'(' + text + u')');
    if (grouped.Ok)
        Check(grouped.Value == first.Value, "parentheses keep the value", Describe(u'(' + text + u')', grouped));
    // The parentheses make the minus apply to the whole text: -(2+3) is -5, while -2+3 is 1. For a
    // first value of 0 the comparison still holds, since -0 == 0.
    const TStExprOutcome negated = Evaluate(evaluator, QStringLiteral("-(") + text + u')');
    if (negated.Ok)
        Check(negated.Value == -first.Value, "a minus in front negates",
              Describe(QStringLiteral("-(") + text + u')', negated) + QStringLiteral(" after ")
                  + QString::fromStdString(Show(first.Value)));
}

// Through the entry routines, which raise the evaluator's errors with their
// hints.
void CheckEntryEvaluation(const QString &text, int angleUnits, const QString &method)
{
    // EExpressionError is the one accepted way to refuse a text; any other exception stays
    // uncaught.
    try {
        const long double value = qvGloPrc::EvaluateExpression(text, angleUnits, method);
        Check(std::isfinite(value), "an entry expression is finite", text);
    } catch (const EExpressionError &error) {
        Check(!error.Message().isEmpty(), "a refused entry expression has a message", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static TExpressionServices services;
    g_services = &services;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TInput input(data, size, 2);
    FuzzedDataProvider &in = input.Head();
    PickLocale(in.ConsumeIntegral<std::uint8_t>());
    const std::uint8_t flags = in.ConsumeIntegral<std::uint8_t>();
    // Angle units and rounding method are handed only to the entry routine; CheckText calls the
    // evaluator without them.
    const int angleUnits = (flags & 1) ? 1 : 0;
    const QString method = (flags & 2) ? QStringLiteral("even") : QStringLiteral("up");
    const QString text = input.TextUtf8();
    CheckEntryEvaluation(text, angleUnits, method);
    CheckText(g_services->Evaluator(), text);
    return 0;
}
