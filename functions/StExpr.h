// The expression evaluator: computes an arithmetic expression typed inside
// one entry ("(1+2)*sqrt(16)") in one recursive-descent pass over a stack of
// long double values, resolving names through a table of constants and
// routines.
//
// Grammar, loosest binding first:
//   sum     = product { ("+" | "-") product }
//   product = power { ("*" | "/") power }
//   power   = primary [ "^" power ]          ("^" groups to the right)
//   primary = number | name [ "=" sum ] | name "(" args ")" | "(" sum ")"
//           | ("+" | "-") power               (-2^2 is -4)
// Arguments are separated by the list separator; a name defined by "=" is a
// constant for the rest of that one evaluation.
#pragma once

#include "Exceptions.h"

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TStExpression;

namespace StExpr {

constexpr int ErrEmptyExpression = 150;
constexpr int ErrBadNumber = 151;
constexpr int ErrUnknownCharacter = 152;
constexpr int ErrPrimaryExpected = 153;
constexpr int ErrNumeric = 154;
constexpr int ErrInvalidExpression = 155;
constexpr int ErrStackOverflow = 156; // never raised: the stack grows as needed
constexpr int ErrUnknownIdentifier = 157;
constexpr int ErrLeftParenExpected = 158;
constexpr int ErrRightParenExpected = 159;
constexpr int ErrListSeparatorExpected = 160;
constexpr int ErrDuplicateIdentifier = 161;

// The message of an error code; empty for a code outside 150..161.
QString ExprErrorMessage(int code);

} // namespace StExpr

// An error of the evaluator: its code, the code's message and the 1-based
// position in the expression (0 when it concerns the text as a whole).
class EStExprError : public ETallivorneError {
public:
    EStExprError(int code, int position);
    int ErrorCode() const noexcept { return m_code; }
    int ErrorPosition() const noexcept { return m_position; }

private:
    int m_code;
    int m_position;
};

enum class TStIdentKind : unsigned char { Constant = 0, Function = 2, Method = 3 };

using TStNoArgFunction = long double (*)();
using TStOneArgFunction = long double (*)(long double);
using TStTwoArgFunction = long double (*)(long double, long double);
using TStOneArgMethod = std::function<long double(long double)>;
using TStTwoArgMethod = std::function<long double(long double, long double)>;

// One name of the identifier table.
struct TStIdentRec {
    QString Name; // lower case
    TStIdentKind Kind = TStIdentKind::Constant;
    long double Value = 0.0L; // a constant's value
    int ArgCount = 0;         // a routine's argument count, 0..2
    std::function<long double(const long double *args)> Routine;
};

using TStAddIdentifierEvent = std::function<void(TStExpression &sender)>;
using TStGetIdentValueEvent =
    std::function<void(TStExpression &sender, const QString &identifier, long double &value)>;
using TStxAfterAdditionSubtractionEvent =
    std::function<void(TStExpression &sender, long double operand1, long double operand2,
                       long double operationResult, long double &adjustedOperationResult)>;

// What one evaluation gave: the value, or the error with its code, message
// and position.
struct TStExprOutcome {
    bool Ok = false;
    long double Value = 0.0L;
    int ErrorCode = 0;
    int ErrorPosition = 0;
    QString Message;
};

class TStExpression {
public:
    // Deeper nesting of parentheses, signs, powers or argument lists is
    // refused as an invalid expression where it is reached.
    static constexpr int MaxNestingDepth = 256;

    TStExpression();
    ~TStExpression();
    TStExpression(const TStExpression &) = delete;
    TStExpression &operator=(const TStExpression &) = delete;

    // A name followed by "=" defines a constant for the rest of the evaluation.
    bool AllowEqual = true;
    // The text that EvaluateExpression evaluates.
    QString Expression;
    // Fired after a name is added to the table (not for the standard functions).
    TStAddIdentifierEvent OnAddIdentifier;
    // Asked for the value of a name that is not in the table.
    TStGetIdentValueEvent OnGetIdentValue;
    // Offered every sum and difference, which the handler may replace.
    TStxAfterAdditionSubtractionEvent OnAfterAdditionSubtraction;

    int LastErrorCode() const noexcept { return m_lastErrorCode; }
    // 1-based position of the first character of the current token.
    int ErrorMark() const noexcept { return m_errorMark; }

    // Evaluates Expression. Raises EStExprError and nothing else.
    long double EvaluateExpression();
    // Evaluates a text; never raises.
    TStExprOutcome Evaluate(const QString &text) noexcept;

    // Each raises error 161 (position 0) when the name is already in the table.
    void AddConstant(const QString &name, long double value);
    void AddNoArgFunction(const QString &name, TStNoArgFunction routine);
    void AddOneArgFunction(const QString &name, TStOneArgFunction routine);
    void AddTwoArgFunction(const QString &name, TStTwoArgFunction routine);
    void AddOneArgMethod(const QString &name, TStOneArgMethod method);
    void AddTwoArgMethod(const QString &name, TStTwoArgMethod method);
    // Removes a name; an absent name is no error.
    void DeleteIdentifier(const QString &name);
    // The index of a lower-case name, or -1.
    int FindIdentifier(const QString &name) const;
    int IdentifierCount() const;
    const TStIdentRec &Identifier(int index) const;
    void ClearIdentifiers();

    void PushOperand(long double value);
    long double PopOperand();  // error 155 on an empty stack
    long double PeekOperand(); // error 155 on an empty stack
    int StackCount() const;
    void ClearStack();

    // Empties the stack, records the code and raises the error.
    [[noreturn]] void RaiseExprError(int code, int position);

private:
    enum class TToken : unsigned char {
        Start, InIdentifier, InNumber, AfterExponentMark, InExponent,
        EndOfText, Number, Identifier, LeftParen, RightParen, ListSeparator,
        Plus, Minus, Times, Divide, Equals, Power
    };

    void AddIdentifier(TStIdentRec rec);
    void AddStandardFunctions();
    void DoAddIdentifier();

    QChar CurrentChar() const;
    bool AtEnd() const;
    bool IsNumberChar(QChar c) const;
    void NextToken();
    long double ConvertNumberText();

    void ParseSum();
    void ParseProduct();
    void ParsePower();
    void ParsePrimary();
    void ParseIdentifier();
    void ParseArguments(int count);
    void RemoveDefinitions();

    std::vector<std::shared_ptr<const TStIdentRec>> m_identifiers;
    // Unseeded: the process-wide seeded hash of QHash costs more than a
    // scan of a short table.
    struct TNameHash {
        size_t operator()(const QString &name) const noexcept { return qHash(name, 0); }
    };
    // Name -> index into m_identifiers, kept in step with it.
    std::unordered_map<QString, int, TNameHash> m_identifierIndex;
    std::vector<long double> m_stack;
    bool m_addingStandardFunctions = false;
    int m_lastErrorCode = 0;
    int m_errorMark = 0;

    // Parse state of the evaluation under way.
    QString m_text;
    int m_position = 1; // 1-based index of the current character
    TToken m_token = TToken::Start;
    QString m_tokenText;
    int m_depth = 0;
    QChar m_decimalSeparator = u'.';
    QChar m_listSeparator = u',';
    std::vector<QString> m_definedNames;
};
