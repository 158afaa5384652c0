// Entry text utilities: taking an entry cell apart and putting it together
// again, recognising its kinds, applying a key to it, turning argument texts
// into values and calling the expression evaluator with the program's error
// texts.
//
// An entry is [blanks] [operator] [blanks] [sign] [blanks] [function name]
// [blank] [argument text]; the operator is the divide character, "X", "R" or
// "P", the sign "+" or "-". No routine here throws except EvaluateExpression
// (EExpressionError).
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class TEntryFunctionList;
class TFunctionParams;

// The expression evaluator as the entry routines see it. The functions
// library implements it; the program puts one in place at start-up.
class TEntryExpressionEvaluator {
public:
    struct TOutcome {
        bool Ok = false;
        long double Value = 0.0L;
        int ErrorCode = 0;     // the evaluator's code (150 to 161)
        int ErrorPosition = 0; // 1-based position in the text, 0 for the whole text
        QString Message;
    };

    virtual ~TEntryExpressionEvaluator() = default;
    // Evaluates with trigonometric angles in degrees (angleUnits 1) or
    // radians and the rounding method ("up" or "even") of round().
    // Failures of the evaluator come back in the outcome; anything else it
    // raises passes to the caller.
    virtual TOutcome Evaluate(const QString &text, int angleUnits, const QString &roundingMethod) = 0;
};

namespace qvGloPrc {

// --- Services set at start-up -----------------------------------------------

// The evaluator behind EvaluateExpression; nullptr: none (every expression
// then fails).
TEntryExpressionEvaluator *ExpressionEvaluator();
void SetExpressionEvaluator(TEntryExpressionEvaluator *evaluator);

// The master function list, read by EntryHasFunctionName and
// EntryUsesTrigFunction; nullptr until the functions are built.
const TEntryFunctionList *EntryFunctionMasterList();
void SetEntryFunctionMasterList(const TEntryFunctionList *list);

// While the function pick list is open, typed "c" and "l" belong to the
// name being picked and are no quick copy or link commands.
bool IsFunctionPickListOpen();
void SetFunctionPickListOpen(bool open);

// Puts an evaluator in place for a scope and restores the old one.
class TScopedExpressionEvaluator {
public:
    explicit TScopedExpressionEvaluator(TEntryExpressionEvaluator *evaluator);
    ~TScopedExpressionEvaluator();
    TScopedExpressionEvaluator(const TScopedExpressionEvaluator &) = delete;
    TScopedExpressionEvaluator &operator=(const TScopedExpressionEvaluator &) = delete;

private:
    TEntryExpressionEvaluator *m_previous;
};

// --- Characters -------------------------------------------------------------

// "+", "-", the divide character, "X", "R", "P".
bool IsOperatorChar(QChar c);
// The divide character, "X", "R", "P".
bool IsNonAdditiveOperatorChar(QChar c);
bool IsSignChar(QChar c);
// One of "hlmnorstx": a letter that names no auxiliary tape.
bool IsReservedTapeLetter(QChar c);

// --- Splitting and joining --------------------------------------------------

// The parts of an entry text. op and sign are character 0 when absent. With
// a list, a name or the beginning of a name in it is taken whole ("sq 16"
// gives "sq"); otherwise a name ends at its last letter, an exponent letter
// after a digit not counted ("log2e5" gives "log" and "2e5").
void SplitEntryText(const QString &text, const TEntryFunctionList *list, QChar &op, QChar &sign,
                    QString &functionName, QString &argumentText);
// With a name: [op][sign] + blank, the name, blank + arguments; without:
// op, sign and argument text joined.
QString JoinEntryText(QChar op, QChar sign, const QString &functionName, const QString &argumentText);

// Splits an argument text at blanks, keeping a parenthesised group whole;
// list is cleared first.
void SplitArgumentList(const QString &text, QStringList &list);
// The same with the 1-based position of each argument in the text.
void SplitArgumentList(const QString &text, QStringList &list, std::vector<int> &positions);

bool EntryHasFunctionName(const QString &text);
// The entry has an argument text and one of its runs of letters is a
// trigonometric function name.
bool EntryUsesTrigFunction(const QString &text);
// Case ignored.
bool IsTrigFunctionName(const QString &name);

// Two or more characters beginning with "-", or with "P", "R", "X" or the
// divide character followed by "-".
bool StartsWithMinusOrCodeDash(const QString &text);

// --- Quick copy and link commands -------------------------------------------

// Operator keys or characters, "c" ("l"), an optional tape letter and an
// optional line number: "c", "c12", "ct12", "Xcs3". False while the function
// pick list is open.
bool IsQuickCopyCommand(const QString &text);
bool IsQuickLinkCommand(const QString &text);
// As a function argument: "c" ("l") followed by digits, or by a letter and
// optional digits.
bool IsQuickCopyArgument(const QString &text);
bool IsQuickLinkArgument(const QString &text);

// --- Parentheses ------------------------------------------------------------

// Longer than two characters, "(" (after an optional sign) first and ")"
// last.
bool IsParenthesised(const QString &text);
// Trimmed, begins with "(" or a sign and "("; complete when it ends with ")",
// or still open while "(" and ")" do not pair up in number.
bool IsBracketedExpression(const QString &text);
bool HasUnbalancedParentheses(const QString &text);
// The text without its parenthesised groups; an unmatched "(" and what
// follows it stay.
QString RemoveParenthesisedParts(const QString &text);

// --- Small tests (exact and case-sensitive) ----------------------------------

inline constexpr long double PiConstant = 3.1415926535897932385L;

bool IsPiText(const QString &text);         // "pi", "-pi"
bool IsPiArgumentText(const QString &text); // also "p", "-p"
// The value of "pi" and "-pi"; 0 for any other text.
long double PiValue(const QString &text);
// Begins with an ASCII letter; ASCII letters and digits only.
bool IsIdentifierText(const QString &text);
bool IsLineGroupCode(const QString &text);      // begins with "lg"
bool IsLineGroupTotalCode(const QString &text); // "lgst"

// --- Editing ----------------------------------------------------------------

// Whole cents typed on an adding machine: "1234" becomes "12.34", "5"
// becomes ".05". Texts with "/", the time separator, "(", a letter or a
// decimal separator are returned as given.
QString ApplyAddingMachineCents(const QString &text);
// The text after a key typed at a caret (counted from 0) with a selection
// starting there; the key "\b" is backspace.
QString ApplyKeyToText(const QString &key, int caret, int selectionLength, const QString &text);

// --- Expressions ------------------------------------------------------------

// Evaluates an expression with the angle units (1 degrees) and the rounding
// method. Raises EExpressionError with the evaluator's message, position
// and code; a numeric error gets its possible causes, an invalid expression
// a hint at unbalanced parentheses or a thousands separator.
long double EvaluateExpression(const QString &text, int angleUnits, const QString &roundingMethod);
// With the angle units and method of the parameters: true on success; else
// the message and position of the failure. An overflow of the result is
// reported as such; other errors pass through.
bool EvaluateExpressionSafely(const QString &text, const TFunctionParams &params, QString &message,
                              int &position);
// One value per argument text: 0 for an empty or unusable one, pi, a number,
// a fraction, a time in hours or a parenthesised expression (0 when it
// fails). Nothing happens when the list is empty or values is shorter.
void EvaluateArgumentTexts(const QStringList &arguments, int angleUnits, const QString &roundingMethod,
                           std::vector<long double> &values);

} // namespace qvGloPrc
