// The entry parser and the entry routines: any entry text is taken apart,
// checked and evaluated without harm. Taking apart what was put together
// gives the same parts; argument positions point at their arguments; a
// replaced operand is what the entry then holds; every refusal has a message
// and every evaluation failure is the functions' own error.
#include "FuzzSupport.h"

#include "ExprServices.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qxGloTyp_functions.h"

#include <QStringList>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Fuzz;

namespace {

using TFormula = std::function<long double(long double)>;

// A function of a family base that computes a formula.
template <class Base>
class TFormulaFunction : public Base {
public:
    TFormulaFunction(const QString &name, TFormula formula) : Base(name), m_formula(std::move(formula)) {}
    // The override replaces only the computation; what the family base does before and after
    // calling Compute stays under test.
    long double Compute(long double x) const override { return m_formula(x); }

private:
    TFormula m_formula;
};

// One function of every family base, an alias and a line group or two.
class TFunctions {
public:
    TFunctions()
    {
        auto sqrt = std::make_unique<TFormulaFunction<TOneArgFunctionBase>>(
            QStringLiteral("sqrt"), [](long double x) { return std::sqrt(x); });
        sqrt->ArgumentCount = 1;
        sqrt->LastArgMayBeLink = true;
        // The plain pointer is taken before the move, which leaves sqrt empty. The object itself
        // stays where it is, so the pointer remains good for the alias.
        TFunctionBase *root = sqrt.get();
        Add(std::move(sqrt));
        // The qualified call picks the base list's AddFunction, which takes a plain pointer. The
        // alias is thus a second name for the same object, whose ownership has already been handed
        // over under the first name.
        List.TEntryFunctionList::AddFunction(QStringLiteral("root"), root); // an alias
        Add(std::make_unique<TFormulaFunction<TConversionFunctionBase>>(QStringLiteral("inch"),
                                                                        [](long double x) { return x * 2.54L; }));
        Add(std::make_unique<TFormulaFunction<TArcTrigFunctionBase>>(QStringLiteral("arcsin"),
                                                                     [](long double x) { return std::asin(x); }));
        Add(std::make_unique<THyperbolicFunctionBase>(QStringLiteral("sinh")));
        Add(std::make_unique<TFormulaFunction<TLogFunctionBase>>(QStringLiteral("log"),
                                                                 [](long double x) { return std::log10(x); }));
        Add(std::make_unique<TFormulaFunction<TTrigFunctionBase>>(QStringLiteral("sin"),
                                                                  [](long double x) { return std::sin(x); }));
        Add(std::make_unique<TDPOneArgFunctionBase>(QStringLiteral("round")));
        Add(std::make_unique<TDPNoArgFunctionBase>(QStringLiteral("rnd")));
        Add(std::make_unique<TNoArgFunctionBase>(QStringLiteral("neg")));
        Add(std::make_unique<TLimitFunctionBase>(QStringLiteral("max")));
        auto mean = std::make_unique<TFunctionBase>(QStringLiteral("mean"));
        // Fields have to be set before Add, since the move leaves the local pointer null.
        mean->Category = 8;
        Add(std::move(mean));
        auto fraction = std::make_unique<TLineGroupFunctionBase>(QStringLiteral("asfrac"));
        fraction->LineGroupId = QStringLiteral("lgaf");
        Add(std::move(fraction));
        auto spread = std::make_unique<TOneArgLineGroupFunctionBase>(QStringLiteral("spread"));
        spread->LineGroupId = QStringLiteral("lgsp");
        Add(std::move(spread));
    }

    TEntryFunctionMasterList List;

private:
    void Add(std::unique_ptr<TFunctionBase> function)
    {
        // The name is copied out first. The order in which a call's arguments are evaluated is not
        // fixed, so reading function->FunctionName in the same call as the move could read through
        // an emptied pointer.
        const QString name = function->FunctionName;
        List.AddFunction(name, std::move(function));
    }
};

// What the checks of one input share. List is borrowed from g_functions and not owned; Params is
// filled anew from the input's flags.
struct TRun {
    const TEntryFunctionList *List = nullptr;
    TFunctionParams Params;
};

// A null QChar stands for "no sign given", as it stands for "no operator" in the checks on
// operators.
bool IsSignOrNone(QChar c)
{
    return c.isNull() || c == u'+' || c == u'-';
}

// Taken apart, put together and taken apart again: the same parts.
void CheckSplitJoin(const QString &text, const TEntryFunctionList *list)
{
    QChar op, sign;
    QString name, arguments;
    qvGloPrc::SplitEntryText(text, list, op, sign, name, arguments);
    Check(op.isNull() || qvGloPrc::IsNonAdditiveOperatorChar(op), "the operator is an operator", text);
    Check(IsSignOrNone(sign), "the sign is a sign", text);
    Check(name.isEmpty() || name.at(0).isLetter(), "a function name begins with a letter", text);
    // The joined text may differ from the input; only the four parts have to survive. Both splits
    // must use the same list, as the list is part of what decides how a text is taken apart.
    const QString joined = qvGloPrc::JoinEntryText(op, sign, name, arguments);
    QChar op2, sign2;
    QString name2, arguments2;
    qvGloPrc::SplitEntryText(joined, list, op2, sign2, name2, arguments2);
    Check(op2 == op && sign2 == sign && name2 == name && arguments2 == arguments,
          "an entry put together takes apart as before",
          text + QStringLiteral(" -> [") + QString(op) + u'|' + QString(sign) + u'|' + name + u'|' + arguments
              + QStringLiteral("] joined \"") + joined + QStringLiteral("\" -> [") + QString(op2) + u'|'
              + QString(sign2) + u'|' + name2 + u'|' + arguments2 + u']');
}

void CheckArgumentPositions(const QString &text)
{
    QStringList list;
    std::vector<int> positions;
    qvGloPrc::SplitArgumentList(text, list, positions);
    Check(positions.size() == static_cast<size_t>(list.size()), "a position for every argument", text);
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Positions count from 1, so an argument at position 3 is compared with the text from
        // index 2. The test at >= 1 comes first and keeps a negative start away from mid. An empty
        // argument has no characters to compare and matches at any such position.
        const int at = positions[static_cast<size_t>(i)];
        Check(at >= 1 && QStringView(text).mid(at - 1, list.at(i).size()) == list.at(i),
              "an argument stands at its position", text + QStringLiteral(" argument ") + list.at(i));
    }
    // The overload without positions must give the same list, so a change to the splitting has to
    // hold for both.
    QStringList plain;
    qvGloPrc::SplitArgumentList(text, plain);
    Check(plain == list, "both argument splits agree", text);
}

// A plain entry with a number put in as its operand holds that number.
void CheckReplacedOperand(const TRun &run, const QString &text, const QString &operand)
{
    TEntryContents entry(text, run.List, qvGloCon::OperatorChars());
    // Entries with a function are passed over: their number text holds arguments and not a single
    // operand.
    if (entry.HasFunctionName())
        return;
    long double want = 0.0L;
    // An operand that is no number, or that the scanner refuses, says nothing about the
    // replacement. Otherwise want holds the value to find again.
    if (!MathLib::IsNumberText(operand) || !NumberScan::TextToFloat(operand, want))
        return;
    // The operator is read before the replacement, so it is that of the entry as typed.
    const QChar op = entry.Operator();
    QString replaced;
    entry.ReplaceOperand(operand, replaced);
    const TEntryContents after(replaced, run.List, qvGloCon::OperatorChars());
    QString number;
    after.GetNumberText(number);
    long double got = 0.0L;
    const QString detail = text + QStringLiteral(" with ") + operand + QStringLiteral(" is ") + replaced;
    Check(!after.HasFunctionName() && after.Operator() == op, "a replaced operand keeps the operator", detail);
    // Compared exactly, without a tolerance, because both values come from the same scanner:
    // putting the operand in must not cost a digit.
    Check(NumberScan::TextToFloat(number, got) && got == want, "a replaced operand is the entry's number", detail);
}

// Takes a function entry through the steps of a calculation: argument text, argument values, value
// check, evaluation. Each step runs only if the one before accepted, and a refusal ends the check
// once its message is found.
void CheckFunctionEntry(TRun &run, const TEntryContents &entry)
{
    const TFunctionBase *function = entry.Function();
    if (!function)
        return;
    const QString &argumentText = entry.NumberText();
    QString message;
    int position = 0;
    const bool valid = function->ValidateArgumentText(argumentText, &run.Params, message, position);
    Check(valid || !message.isEmpty(), "a refused argument text has a message",
          entry.EntryText() + QStringLiteral(" / ") + argumentText);
    // These calls come before the return for refused texts, so they have to cope with malformed
    // arguments too. Their results are not used; running through is the test.
    function->ValidateArgumentList(argumentText);
    function->ArgumentsHaveLinkCommand(argumentText);
    function->ArgumentsHaveCopyCommand(argumentText);
    QString call;
    function->BuildCallText(entry.Arguments(), call);
    if (!valid)
        return;
    // One slot per argument, filled by EvaluateArgumentTexts. An entry without arguments leaves
    // the array empty and gets one value below, so that there is something to calculate with.
    TExtendedArray values(static_cast<size_t>(entry.Arguments().size()));
    qvGloPrc::EvaluateArgumentTexts(entry.Arguments(), run.Params.TrigUnits, run.Params.RoundingMethod, values);
    if (values.empty())
        values.push_back(1.5L); // the running value
    // Cleared because message was already passed to ValidateArgumentText; text left over from
    // there would hide a refusal that brings no message of its own.
    message.clear();
    if (!function->CheckArguments(values, &run.Params, message)) {
        Check(!message.isEmpty(), "refused arguments have a message", entry.EntryText());
        return;
    }
    long double result = 0.0L;
    // Only EEntryFunctionError counts as an orderly failure. Any other exception passes through
    // uncaught and ends the run.
    try {
        function->Evaluate(values, &run.Params, result);
    } catch (const EEntryFunctionError &error) {
        Check(!error.Message().isEmpty(), "a failed evaluation has a message", entry.EntryText());
        return;
    }
    // Infinity and NaN both fail here, so a function that cannot give a finite result has to raise
    // its error instead.
    Check(std::isfinite(result), "an evaluated function is finite", entry.EntryText());
}

void CheckEntry(TRun &run, const QString &text)
{
    // Each text is parsed with the function list and once more without one, as a null list is a
    // permitted argument. The cast gives both elements of the braced list the same type, which the
    // loop needs.
    for (const TEntryFunctionList *list : {run.List, static_cast<const TEntryFunctionList *>(nullptr)}) {
        CheckSplitJoin(text, list);
        const TEntryContents entry(text, list, qvGloCon::OperatorChars());
        Check(entry.Operator().isNull() || qvGloPrc::IsNonAdditiveOperatorChar(entry.Operator()),
              "the entry's operator is an operator", text);
        Check(IsSignOrNone(entry.Sign()), "the entry's sign is a sign", text);
        QString number, operand;
        // Neither text is compared here; the calls only have to get through any entry, with and
        // without a list.
        entry.GetNumberText(number);
        entry.GetOperandText(operand);
        if (list)
            CheckFunctionEntry(run, entry);
    }
    CheckArgumentPositions(text);
    // From here to RemoveDigitSeparators the results are dropped: each routine is simply run on
    // the raw text, whether or not it is a sensible entry.
    qvGloPrc::EntryHasFunctionName(text);
    qvGloPrc::EntryUsesTrigFunction(text);
    qvGloPrc::IsQuickCopyCommand(text);
    qvGloPrc::IsQuickLinkCommand(text);
    qvGloPrc::IsQuickCopyArgument(text);
    qvGloPrc::IsQuickLinkArgument(text);
    qvGloPrc::IsBracketedExpression(text);
    qvGloPrc::RemoveParenthesisedParts(text);
    qvGloPrc::StartsWithMinusOrCodeDash(text);
    qvGloPrc::IsIdentifierText(text);
    qvGloPrc::RemoveDigitSeparators(text);
    const QString cents = qvGloPrc::ApplyAddingMachineCents(text);
    // Up to 18 digits are exact, and so is their hundredth part correctly
    // rounded.
    if (MathLib::IsDigitString(text) && text.size() <= 18) {
        // For "1250" whole is 1250 and the text with cents has to scan as exactly 12.5. Longer
        // digit strings are left out because whole itself might then be rounded, and the exact
        // comparison would no longer hold.
        long double whole = 0.0L, scaled = 0.0L;
        NumberScan::TextToFloat(text, whole);
        Check(NumberScan::TextToFloat(cents, scaled) && scaled == whole / 100.0L, "whole cents are the hundredth part",
              text + QStringLiteral(" -> ") + cents);
    }
}

// Keys typed into the text: a character goes in at the caret in place of
// the selection; backspace takes the selection or the character before.
void CheckKey(const QString &text, const QString &key, int caret, int selection)
{
    // Caret and selection come straight from the input, from -1 to 64 and unrelated to the length
    // of the text, so ApplyKeyToText has to deal with places outside it.
    const QString after = qvGloPrc::ApplyKeyToText(key, caret, selection, text);
    if (key == QStringLiteral("\b"))
        Check(after.size() <= text.size(), "backspace makes the text no longer", text);
    else
        Check(after.contains(key), "a typed key is in the text", text);
}

// Set once in LLVMFuzzerInitialize, before the first input, and only read from then on.
TFunctions *g_functions = nullptr;

} // namespace

// The function list and the program's evaluator, for the whole run.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Static, because g_functions and the master list setting keep using the list after this
    // function has returned.
    static TFunctions functions;
    static TExpressionServices expressions;
    g_functions = &functions;
    qvGloPrc::SetEntryFunctionMasterList(&functions.List);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TInput input(data, size, 40);
    FuzzedDataProvider &in = input.Head();
    // The locale and the settings below belong to the whole program and outlast an input. Each
    // input sets them all again, in either direction, so that a failure can be repeated from its
    // input alone.
    PickLocale(in.ConsumeIntegral<std::uint8_t>());
    // Each bit picks one setting. With flags 0x28, which is 8 + 32, TrigUnits is 1 and
    // DecimalPlaces is 99, while the others take their second choice.
    const std::uint8_t flags = in.ConsumeIntegral<std::uint8_t>();
    qvGloCon::SetEntryCharacters((flags & 1) ? qvGloCon::AlternativeDivideChar : qvGloCon::StandardDivideChar);
    qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor((flags & 2) != 0));
    qvGloPrc::SetFunctionPickListOpen((flags & 4) != 0);
    TRun run;
    run.List = &g_functions->List;
    run.Params.TrigUnits = (flags & 8) ? 1 : 0;
    run.Params.RoundingMethod = (flags & 16) ? QStringLiteral("even") : QStringLiteral("up");
    // The range is read only when bit 32 is clear, so this flag also shifts which bytes the later
    // values come from.
    run.Params.DecimalPlaces = (flags & 32) ? 99 : in.ConsumeIntegralInRange(0, 15);
    run.Params.TotalType = (flags & 64) ? QStringLiteral("SC") : QStringLiteral("DE");
    // An operand as typed, or a number as the tape writes one.
    const QString operand =
        (flags & 128) ? MathLib::FloatToFullText(false, ConsumeDecimalValue(in)) : ConsumeText(in, 24);
    const QString key = ConsumeText(in, 2);
    const int caret = in.ConsumeIntegralInRange(-1, 64);
    const int selection = in.ConsumeIntegralInRange(-1, 64);
    const QString text = input.TextUtf8();
    CheckEntry(run, text);
    CheckReplacedOperand(run, text, operand);
    // An empty key is turned into a backspace. As a typed key it would test nothing, since every
    // text contains the empty text.
    CheckKey(text, key.isEmpty() ? QStringLiteral("\b") : key, caret, selection);
    return 0;
}
