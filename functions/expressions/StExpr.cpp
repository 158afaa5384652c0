/*
 * Evaluates arithmetic text by recursive descent. NextToken scans one token ahead, ParseSum,
 * ParseProduct, ParsePower and ParsePrimary call each other from the loosest to the tightest
 * binding, and operands and results pass between them on a value stack. Names are looked up in a
 * lower-case table that holds the standard functions, the caller's additions and constants defined
 * inside the expression, which last for one evaluation. Text, position, token and stack live in
 * the object, so one evaluation must finish before another starts on it. Failures leave as
 * EStExprError, which Evaluate turns into an outcome.
 */
#include "StExpr.h"

#include "LocaleInfo.h"
#include "MathLib_arith.h"
#include "NumberScan.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace StExpr {

QString ExprErrorMessage(int code)
{
    switch (code) {
    case ErrEmptyExpression: return QStringLiteral("Empty expression");
    case ErrBadNumber: return QStringLiteral("Error in floating point number");
    case ErrUnknownCharacter: return QStringLiteral("Unknown character");
    case ErrPrimaryExpected: return QStringLiteral("Expected function, number, sign, or (");
    case ErrNumeric: return QStringLiteral("Numeric error");
    case ErrInvalidExpression: return QStringLiteral("Invalid expression");
    case ErrStackOverflow: return QStringLiteral("Operand stack overflow");
    case ErrUnknownIdentifier: return QStringLiteral("Unknown function identifier");
    case ErrLeftParenExpected: return QStringLiteral("Left parenthesis expected");
    case ErrRightParenExpected: return QStringLiteral("Right parenthesis expected");
    case ErrListSeparatorExpected: return QStringLiteral("List separator expected");
    case ErrDuplicateIdentifier: return QStringLiteral("Duplicate identifier");
    default: return QString();
    }
}

} // namespace StExpr

using namespace StExpr;

// Positions count from 1; the code raises 0 where the error has no place in the text, as for an
// empty expression or a duplicate name.
EStExprError::EStExprError(int code, int position)
    : ETallivorneError(ExprErrorMessage(code)), m_code(code), m_position(position)
{
}

namespace {

constexpr long double Pi = 3.1415926535897932385L;


long double Divide(long double a, long double b)
{
    // Tested before dividing so that a zero divisor raises its own exception instead of yielding
    // an infinity or NaN; negative zero is caught too.
    if (b == 0.0L)
        throw EZeroDivide();
    return MathLib::CheckedResult(a / b);
}

bool IsWhole(long double v)
{
    return std::trunc(v) == v;
}

// The value of a whole number that must pass through an integer of `bits` bits.
long double ThroughInteger(long double whole, int bits)
{
    // For 32 bits the accepted range is -2147483648 to 2147483647. The comparison is written in
    // the negated form so that a NaN, which fails both tests, is refused as well.
    const long double limit = std::ldexp(1.0L, bits - 1);
    if (!(whole >= -limit && whole < limit))
        throw EIntOverflow();
    return whole;
}

// base ^ exponent. A zero exponent gives 1, a zero base with a positive
// exponent 0; a whole exponent within the 32-bit range takes any base, any
// other exponent needs a positive base. The power 1 / n or -1 / n takes the
// exact n-th root.
long double Power(long double base, long double exponent)
{
    // Comes before the zero-base test, so 0 ^ 0 is 1.
    if (exponent == 0.0L)
        return 1.0L;
    if (base == 0.0L && exponent > 0.0L)
        return 0.0L;
    // IsWhole is also true for an infinity, so the size test is what keeps infinite exponents out
    // of the whole-number case.
    const bool wholeExponent = IsWhole(exponent) && std::fabs(exponent) <= static_cast<long double>(INT_MAX);
    if (!wholeExponent && base <= 0.0L)
        throw EInvalidOp();
    // Reached only after the sign check, so a negative base with a fractional exponent such as 1/3
    // has already been refused.
    if (const int n = MathLib::RootDegreeOf(std::fabs(exponent)); n != 0) {
        const long double root = MathLib::Root(base, n);
        return MathLib::CheckedResult(exponent > 0.0L ? root : 1.0L / root);
    }
    const long double r = std::pow(base, exponent);
    // An infinite power of a zero base is a division by zero, as in 0 ^ -2, and is told apart here
    // from a plain overflow.
    if (std::isinf(r) && base == 0.0L)
        throw EZeroDivide();
    return MathLib::CheckedResult(r);
}

// The standard functions of the evaluator, all in radians.
long double StdAbs(long double x) { return std::fabs(x); }
long double StdArcTan(long double x) { return std::atan(x); }
long double StdCos(long double x) { return std::cos(x); }
long double StdExp(long double x) { return MathLib::CheckedResult(std::exp(x)); }
// The fraction keeps the sign of x because trunc cuts toward zero: -2.75 gives -0.75.
long double StdFrac(long double x) { return x - std::trunc(x); }
long double StdInt(long double x) { return std::trunc(x); }
// Unlike StdInt, which cuts the same way, this refuses results outside the signed 64-bit range.
long double StdTrunc(long double x) { return ThroughInteger(std::trunc(x), 64); }
long double StdLn(long double x) { return MathLib::CheckedResult(std::log(x)); }
long double StdPi() { return Pi; }
// Follows the current floating-point rounding mode; in the default mode ties go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
long double StdRound(long double x) { return ThroughInteger(std::nearbyint(x), 64); }
long double StdSin(long double x) { return std::sin(x); }
long double StdSqr(long double x) { return MathLib::CheckedResult(x * x); }
long double StdSqrt(long double x) { return MathLib::CheckedResult(std::sqrt(x)); }
long double StdArcCos(long double x) { return MathLib::CheckedResult(std::acos(x)); }
long double StdArcSin(long double x) { return MathLib::CheckedResult(std::asin(x)); }
long double StdArcTan2(long double y, long double x) { return std::atan2(y, x); }
long double StdTan(long double x) { return MathLib::CheckedResult(std::tan(x)); }
long double StdCotan(long double x) { return Divide(1.0L, std::tan(x)); }
long double StdHypot(long double x, long double y) { return MathLib::CheckedResult(std::hypot(x, y)); }
long double StdCosh(long double x) { return MathLib::CheckedResult(std::cosh(x)); }
long double StdSinh(long double x) { return MathLib::CheckedResult(std::sinh(x)); }
long double StdTanh(long double x) { return std::tanh(x); }
long double StdArcCosh(long double x) { return MathLib::CheckedResult(std::acosh(x)); }
long double StdArcSinh(long double x) { return std::asinh(x); }
long double StdArcTanh(long double x) { return MathLib::CheckedResult(std::atanh(x)); }
long double StdLnXP1(long double x) { return MathLib::CheckedResult(std::log1p(x)); }
long double StdLog10(long double x) { return MathLib::CheckedResult(std::log10(x)); }
long double StdLog2(long double x) { return MathLib::CheckedResult(std::log2(x)); }
// The base is the first argument: base 2 and x 8 give 3. Base 1 has logarithm 0 and ends in
// Divide's zero-divisor exception.
long double StdLogN(long double base, long double x) { return Divide(MathLib::CheckedResult(std::log(x)), MathLib::CheckedResult(std::log(base))); }
// Ceiling and floor must fit a signed 32-bit integer, a much tighter limit than the 64 bits
// allowed to trunc and round.
long double StdCeil(long double x) { return ThroughInteger(std::ceil(x), 32); }
long double StdFloor(long double x) { return ThroughInteger(std::floor(x), 32); }

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Ends every evaluation with the definitions it made removed.
class TDefinitionScope {
public:
    explicit TDefinitionScope(std::function<void()> cleanup) : m_cleanup(std::move(cleanup)) {}
    // Runs on normal return and while an exception unwinds. Destructors are noexcept by default,
    // so an exception leaving the cleanup would end the program.
    ~TDefinitionScope() { m_cleanup(); }
    TDefinitionScope(const TDefinitionScope &) = delete;
    TDefinitionScope &operator=(const TDefinitionScope &) = delete;

private:
    std::function<void()> m_cleanup;
};

} // namespace

TStExpression::TStExpression()
{
    AddStandardFunctions();
}

TStExpression::~TStExpression() = default;

void TStExpression::AddStandardFunctions()
{
    // While this is set, DoAddIdentifier does not call OnAddIdentifier, so handlers hear only of
    // names added later. It is reset on the failure path too, or notifications would stay off.
    m_addingStandardFunctions = true;
    try {
        AddOneArgFunction(QStringLiteral("abs"), StdAbs);
        AddOneArgFunction(QStringLiteral("arctan"), StdArcTan);
        AddOneArgFunction(QStringLiteral("cos"), StdCos);
        AddOneArgFunction(QStringLiteral("exp"), StdExp);
        AddOneArgFunction(QStringLiteral("frac"), StdFrac);
        AddOneArgFunction(QStringLiteral("int"), StdInt);
        AddOneArgFunction(QStringLiteral("trunc"), StdTrunc);
        AddOneArgFunction(QStringLiteral("ln"), StdLn);
        AddNoArgFunction(QStringLiteral("pi"), StdPi);
        AddOneArgFunction(QStringLiteral("round"), StdRound);
        AddOneArgFunction(QStringLiteral("sin"), StdSin);
        AddOneArgFunction(QStringLiteral("sqr"), StdSqr);
        AddOneArgFunction(QStringLiteral("sqrt"), StdSqrt);
        AddOneArgFunction(QStringLiteral("arccos"), StdArcCos);
        AddOneArgFunction(QStringLiteral("arcsin"), StdArcSin);
        AddTwoArgFunction(QStringLiteral("arctan2"), StdArcTan2);
        AddOneArgFunction(QStringLiteral("tan"), StdTan);
        AddOneArgFunction(QStringLiteral("cotan"), StdCotan);
        AddTwoArgFunction(QStringLiteral("hypot"), StdHypot);
        AddOneArgFunction(QStringLiteral("cosh"), StdCosh);
        AddOneArgFunction(QStringLiteral("sinh"), StdSinh);
        AddOneArgFunction(QStringLiteral("tanh"), StdTanh);
        AddOneArgFunction(QStringLiteral("arccosh"), StdArcCosh);
        AddOneArgFunction(QStringLiteral("arcsinh"), StdArcSinh);
        AddOneArgFunction(QStringLiteral("arctanh"), StdArcTanh);
        AddOneArgFunction(QStringLiteral("lnxp1"), StdLnXP1);
        AddOneArgFunction(QStringLiteral("log10"), StdLog10);
        AddOneArgFunction(QStringLiteral("log2"), StdLog2);
        AddTwoArgFunction(QStringLiteral("logn"), StdLogN);
        AddOneArgFunction(QStringLiteral("ceil"), StdCeil);
        AddOneArgFunction(QStringLiteral("floor"), StdFloor);
    } catch (...) {
        m_addingStandardFunctions = false;
        throw;
    }
    m_addingStandardFunctions = false;
}

// ---- identifier table -------------------------------------------------

void TStExpression::AddIdentifier(TStIdentRec rec)
{
    // Names are stored in lower case because NextToken lowers identifiers as it scans and
    // FindIdentifier compares exactly.
    rec.Name = rec.Name.toLower();
    if (FindIdentifier(rec.Name) >= 0)
        RaiseExprError(ErrDuplicateIdentifier, 0);
    // Copied first, since the record is moved into the table on the next line and the index still
    // needs the name.
    const QString name = rec.Name;
    // Records are shared and constant so that ParseIdentifier can keep one alive while the table
    // changes under it.
    m_identifiers.push_back(std::make_shared<const TStIdentRec>(std::move(rec)));
    m_identifierIndex.emplace(name, static_cast<int>(m_identifiers.size() - 1));
    DoAddIdentifier();
}

void TStExpression::DoAddIdentifier()
{
    if (!m_addingStandardFunctions && OnAddIdentifier)
        OnAddIdentifier(*this);
}

void TStExpression::AddConstant(const QString &name, long double value)
{
    TStIdentRec rec;
    rec.Name = name;
    rec.Kind = TStIdentKind::Constant;
    rec.Value = value;
    AddIdentifier(std::move(rec));
}

void TStExpression::AddNoArgFunction(const QString &name, TStNoArgFunction routine)
{
    TStIdentRec rec;
    rec.Name = name;
    rec.Kind = TStIdentKind::Function;
    rec.ArgCount = 0;
    rec.Routine = [routine](const long double *) { return routine(); };
    AddIdentifier(std::move(rec));
}

void TStExpression::AddOneArgFunction(const QString &name, TStOneArgFunction routine)
{
    TStIdentRec rec;
    rec.Name = name;
    rec.Kind = TStIdentKind::Function;
    rec.ArgCount = 1;
    rec.Routine = [routine](const long double *a) { return routine(a[0]); };
    AddIdentifier(std::move(rec));
}

void TStExpression::AddTwoArgFunction(const QString &name, TStTwoArgFunction routine)
{
    TStIdentRec rec;
    rec.Name = name;
    rec.Kind = TStIdentKind::Function;
    rec.ArgCount = 2;
    // Routines receive their arguments in written order; ParseIdentifier fills the array to match.
    rec.Routine = [routine](const long double *a) { return routine(a[0], a[1]); };
    AddIdentifier(std::move(rec));
}

void TStExpression::AddOneArgMethod(const QString &name, TStOneArgMethod method)
{
    TStIdentRec rec;
    rec.Name = name;
    rec.Kind = TStIdentKind::Method;
    rec.ArgCount = 1;
    rec.Routine = [m = std::move(method)](const long double *a) { return m(a[0]); };
    AddIdentifier(std::move(rec));
}

void TStExpression::AddTwoArgMethod(const QString &name, TStTwoArgMethod method)
{
    TStIdentRec rec;
    rec.Name = name;
    rec.Kind = TStIdentKind::Method;
    rec.ArgCount = 2;
    rec.Routine = [m = std::move(method)](const long double *a) { return m(a[0], a[1]); };
    AddIdentifier(std::move(rec));
}

void TStExpression::DeleteIdentifier(const QString &name)
{
    // FindIdentifier does not fold case, so the name is lowered here. Deleting an unknown name
    // does nothing, which RemoveDefinitions relies on for a name whose adding failed.
    const QString lower = name.toLower();
    const int i = FindIdentifier(lower);
    if (i < 0)
        return;
    m_identifiers.erase(m_identifiers.begin() + i);
    m_identifierIndex.erase(lower);
    // The names after it move up one place.
    for (size_t k = static_cast<size_t>(i); k < m_identifiers.size(); ++k)
        m_identifierIndex[m_identifiers[k]->Name] = static_cast<int>(k);
}

int TStExpression::FindIdentifier(const QString &name) const
{
    // Expects a lower-case name. The result is a position in m_identifiers and goes stale once an
    // earlier entry is deleted.
    const auto it = m_identifierIndex.find(name);
    return it == m_identifierIndex.end() ? -1 : it->second;
}

int TStExpression::IdentifierCount() const
{
    return static_cast<int>(m_identifiers.size());
}

const TStIdentRec &TStExpression::Identifier(int index) const
{
    return *m_identifiers.at(static_cast<size_t>(index));
}

void TStExpression::ClearIdentifiers()
{
    // The vector and its name index must be emptied together. The standard functions go as well
    // and are not put back here.
    m_identifiers.clear();
    m_identifierIndex.clear();
}

// ---- value stack -------------------------------------------------------

void TStExpression::PushOperand(long double value)
{
    m_stack.push_back(value);
}

long double TStExpression::PopOperand()
{
    // An operator or function that finds too few operands is reported as an invalid expression, at
    // the start of the token scanned last.
    if (m_stack.empty())
        RaiseExprError(ErrInvalidExpression, m_errorMark);
    const long double v = m_stack.back();
    m_stack.pop_back();
    return v;
}

long double TStExpression::PeekOperand()
{
    if (m_stack.empty())
        RaiseExprError(ErrInvalidExpression, m_errorMark);
    return m_stack.back();
}

int TStExpression::StackCount() const
{
    return static_cast<int>(m_stack.size());
}

void TStExpression::ClearStack()
{
    m_stack.clear();
}

void TStExpression::RaiseExprError(int code, int position)
{
    // Clears the stack before throwing so that a failed evaluation leaves no operands behind, and
    // records the code so that it can be read after the exception is gone.
    ClearStack();
    m_lastErrorCode = code;
    throw EStExprError(code, position);
}

// ---- scanner -----------------------------------------------------------

bool TStExpression::AtEnd() const
{
    // m_position counts from 1, so the text is used up only when it exceeds the length;
    // CurrentChar subtracts 1 to index.
    return m_position > m_text.size();
}

QChar TStExpression::CurrentChar() const
{
    return AtEnd() ? QChar() : m_text.at(m_position - 1);
}

bool TStExpression::IsNumberChar(QChar c) const
{
    return IsAsciiDigit(c) || c == m_decimalSeparator;
}

// Reads the next token with a small state machine: Start picks the kind from the first character,
// and the other states collect the rest. On return m_position stands just past the token, and
// m_errorMark stays on its first character, which is where errors are reported.
void TStExpression::NextToken()
{
    m_tokenText.clear();
    TToken state = TToken::Start;
    for (;;) {
        const bool end = AtEnd();
        const QChar c = CurrentChar();
        switch (state) {
        case TToken::Start:
            // Set again after each skipped blank, so the mark ends on the token and not on the
            // space before it.
            m_errorMark = m_position;
            if (end) {
                m_token = TToken::EndOfText;
                return;
            }
            if (c == u' ' || c == u'\t') {
                ++m_position;
                continue;
            }
            if (IsAsciiLetter(c) || c == u'_') {
                state = TToken::InIdentifier;
                m_tokenText += c.toLower();
            } else if (IsNumberChar(c)) {
                // Tested before the list separator, so a character serving as both would be read
                // as part of a number; EvaluateExpression keeps the two different.
                state = TToken::InNumber;
                m_tokenText += c;
            } else {
                // Single-character tokens, in this order: the list separator
                // is tried before the operators.
                TToken kind;
                if (c == u'(')
                    kind = TToken::LeftParen;
                else if (c == u')')
                    kind = TToken::RightParen;
                else if (c == m_listSeparator)
                    kind = TToken::ListSeparator;
                else if (c == u'+')
                    kind = TToken::Plus;
                else if (c == u'-')
                    kind = TToken::Minus;
                else if (c == u'*')
                    kind = TToken::Times;
                else if (c == u'/')
                    kind = TToken::Divide;
                else if (c == u'=')
                    kind = TToken::Equals;
                else if (c == u'^')
                    kind = TToken::Power;
                else
                    RaiseExprError(ErrUnknownCharacter, m_errorMark);
                m_token = kind;
                m_tokenText += c;
                ++m_position;
                return;
            }
            ++m_position;
            break;
        case TToken::InIdentifier:
            if (!end && (IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_')) {
                m_tokenText += c.toLower();
                ++m_position;
                break;
            }
            m_token = TToken::Identifier;
            return;
        case TToken::InNumber:
            // Separators are collected without counting them, so "1.2.3" with a point as separator
            // is one token that ConvertNumberText then refuses.
            if (!end && IsNumberChar(c)) {
                m_tokenText += c;
            } else if (!end && (c == u'e' || c == u'E')) {
                // An "e" straight after a number starts an exponent, never a name: "2exp(1)" fails
                // at the "x" as a bad number.
                m_tokenText += u'e';
                state = TToken::AfterExponentMark;
            } else {
                m_token = TToken::Number;
                return;
            }
            ++m_position;
            break;
        case TToken::AfterExponentMark:
            // A sign is accepted only here, directly after the "e". In "1e5-2" the minus therefore
            // ends the number and becomes an operator.
            if (end || !(c == u'+' || c == u'-' || IsNumberChar(c)))
                RaiseExprError(ErrBadNumber, m_errorMark);
            m_tokenText += c;
            state = TToken::InExponent;
            ++m_position;
            break;
        case TToken::InExponent:
            if (!end && IsNumberChar(c)) {
                m_tokenText += c;
                ++m_position;
                break;
            }
            m_token = TToken::Number;
            return;
        default:
            RaiseExprError(ErrInvalidExpression, m_errorMark);
        }
    }
}

// The value of the current number token: digits, optionally the decimal
// separator and digits, optionally "e", a sign and digits. A leading
// separator stands for "0" and the separator alone is 0. Anything else, an
// exponent beyond the 32-bit range or a value beyond the long double range
// is error 151; a value below it quietly becomes zero or subnormal.
long double TStExpression::ConvertNumberText()
{
    const QString &t = m_tokenText;
    const qsizetype n = t.size();
    qsizetype i = 0;
    std::string digits;
    while (i < n && IsAsciiDigit(t.at(i)))
        digits += static_cast<char>(t.at(i++).unicode());
    if (digits.empty())
        digits.push_back('0'); // the token starts with the separator
    // Where the decimal separator belongs in the digit string. For "12.5e3" the digits become
    // "125" with 2 integer digits.
    const qsizetype integerDigits = static_cast<qsizetype>(digits.size());
    if (i < n && t.at(i) == m_decimalSeparator) {
        ++i;
        while (i < n && IsAsciiDigit(t.at(i)))
            digits += static_cast<char>(t.at(i++).unicode());
    }
    std::int64_t exponent = 0;
    if (i < n && t.at(i) == u'e') {
        ++i;
        bool negative = false;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-')) {
            negative = t.at(i) == u'-';
            ++i;
        }
        const qsizetype firstDigit = i;
        while (i < n && IsAsciiDigit(t.at(i))) {
            exponent = exponent * 10 + (t.at(i++).unicode() - u'0');
            // Checked after each digit, so the 64-bit sum cannot overflow however long the
            // exponent is.
            if (exponent > INT_MAX)
                RaiseExprError(ErrBadNumber, m_errorMark);
        }
        // Catches an exponent without digits, such as "1e+".
        if (i == firstDigit)
            RaiseExprError(ErrBadNumber, m_errorMark);
        if (negative)
            exponent = -exponent;
    }
    // Something is left over, such as a second separator or a separator inside the exponent.
    if (i != n)
        RaiseExprError(ErrBadNumber, m_errorMark);

    // Zeros are settled before the scale is looked at, so "0e9999" is 0 and no range error.
    const size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return 0.0L;
    // value = 0.<significant digits> * 10^scale
    const std::int64_t scale = exponent + integerDigits - static_cast<std::int64_t>(lead);
    // "12.5e3" has scale 3 + 2 - 0 = 5, that is 0.125e5. ".005" is held as "0005" with scale 0 + 1
    // - 3 = -2, that is 0.5e-2. A scale of 4933 can still fit a long double because the digits
    // stand after the point, so only larger ones are refused here and the conversion decides the
    // rest.
    if (scale > 4933)
        RaiseExprError(ErrBadNumber, m_errorMark);
    if (scale < -4970)
        return 0.0L;
    std::string ascii = "0.";
    ascii.append(digits, lead, std::string::npos);
    ascii += 'e';
    ascii += std::to_string(scale);
    long double value = 0.0L;
    if (!NumberScan::AsciiToFloat(ascii.c_str(), value))
        RaiseExprError(ErrBadNumber, m_errorMark);
    return value;
}

// ---- parser ------------------------------------------------------------

long double TStExpression::EvaluateExpression()
{
    // Clears what the previous evaluation left, before any check can raise an error.
    m_lastErrorCode = 0;
    ClearStack();
    m_definedNames.clear();
    if (Expression.isEmpty())
        RaiseExprError(ErrEmptyExpression, 0);
    // Positions are reported as int, and the end of the text is marked one past its length.
    if (Expression.size() > INT_MAX - 2)
        RaiseExprError(ErrInvalidExpression, 1);

    // Read on every evaluation, so a changed locale takes effect with the next expression. If both
    // separators are a comma, the list separator becomes a semicolon, since "1,2" could otherwise
    // not be told from a number.
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    m_decimalSeparator = locale.DecimalSeparator;
    m_listSeparator = locale.ListSeparator == locale.DecimalSeparator ? QChar(u';') : locale.ListSeparator;
    m_text = Expression;
    m_position = 1;
    m_depth = 0;
    m_errorMark = 0;

    // Created before parsing starts, so definitions are removed on success and on every kind of
    // failure.
    TDefinitionScope scope([this] { RemoveDefinitions(); });
    try {
        NextToken();
        ParseSum();
        // ParseSum stops at the first token it cannot use. In "2 3" the second number is left over
        // and makes the expression invalid.
        if (m_token != TToken::EndOfText || m_stack.size() != 1)
            RaiseExprError(ErrInvalidExpression, m_errorMark);
        long double value = PopOperand();
        // Negative zero compares equal to zero, so this replaces it, as for the input "-0".
        if (value == 0.0L)
            value = 0.0L; // no negative zero
        return value;
    } catch (const EStExprError &) {
        // An error that a handler throws itself has not passed through RaiseExprError, so the
        // stack is cleared here too.
        ClearStack();
        throw;
    } catch (...) {
        // Exceptions not converted closer to their source, such as one from OnGetIdentValue,
        // become a numeric error at the last token.
        RaiseExprError(ErrNumeric, m_errorMark);
    }
}

TStExprOutcome TStExpression::Evaluate(const QString &text) noexcept
{
    TStExprOutcome out;
    try {
        Expression = text;
        // Ok is set only after this returns, so a failed evaluation leaves it at its initial
        // value.
        out.Value = EvaluateExpression();
        out.Ok = true;
    } catch (const EStExprError &e) {
        out.ErrorCode = e.ErrorCode();
        out.ErrorPosition = e.ErrorPosition();
        out.Message = e.Message();
    } catch (...) {
        out.ErrorCode = ErrNumeric;
        out.ErrorPosition = m_errorMark;
        out.Message = ExprErrorMessage(ErrNumeric);
    }
    return out;
}

void TStExpression::RemoveDefinitions()
{
    // Last first: the definitions stand at the end of the table, so no name
    // after them moves.
    for (auto it = m_definedNames.rbegin(); it != m_definedNames.rend(); ++it)
        DeleteIdentifier(*it);
    m_definedNames.clear();
}

// Handles + and - from left to right: 10-3-2 is taken as (10-3)-2 = 5. Like the other parse
// methods it starts on the current token, leaves one net value on the stack and stops on the first
// token that is not its own.
void TStExpression::ParseSum()
{
    ParseProduct();
    while (m_token == TToken::Plus || m_token == TToken::Minus) {
        const bool add = m_token == TToken::Plus;
        NextToken();
        ParseProduct();
        // The right operand was pushed last, so it comes off first; swapping the two lines would
        // reverse subtractions.
        const long double right = PopOperand();
        const long double left = PopOperand();
        try {
            const long double result = MathLib::CheckedResult(add ? left + right : left - right);
            // The handler may replace the result through adjusted. Without a handler the computed
            // value stands, and either way the value is checked again before it is pushed.
            long double adjusted = result;
            if (OnAfterAdditionSubtraction)
                OnAfterAdditionSubtraction(*this, left, right, result, adjusted);
            PushOperand(MathLib::CheckedResult(adjusted));
        } catch (...) {
            RaiseExprError(ErrNumeric, m_errorMark);
        }
    }
}

void TStExpression::ParseProduct()
{
    ParsePower();
    while (m_token == TToken::Times || m_token == TToken::Divide) {
        const bool multiply = m_token == TToken::Times;
        NextToken();
        ParsePower();
        const long double right = PopOperand();
        const long double left = PopOperand();
        try {
            PushOperand(multiply ? MathLib::CheckedResult(left * right) : Divide(left, right));
        } catch (...) {
            // By now the token after the right operand has been scanned, so "1/0+2" reports
            // position 4, the plus sign.
            RaiseExprError(ErrNumeric, m_errorMark);
        }
    }
}

void TStExpression::ParsePower()
{
    // Every level of nesting passes here: parentheses, signs, powers and
    // argument lists.
    if (++m_depth > MaxNestingDepth)
        RaiseExprError(ErrInvalidExpression, m_errorMark);
    ParsePrimary();
    if (m_token == TToken::Power) {
        NextToken();
        // Calling itself makes powers group from the right: 2^3^2 is 2^(3^2) = 512. It also lets a
        // sign follow the operator, as in 2^-1.
        ParsePower();
        const long double exponent = PopOperand();
        const long double base = PopOperand();
        try {
            PushOperand(Power(base, exponent));
        } catch (...) {
            RaiseExprError(ErrNumeric, m_errorMark);
        }
    }
    --m_depth;
}

void TStExpression::ParsePrimary()
{
    switch (m_token) {
    case TToken::Number:
        PushOperand(ConvertNumberText());
        NextToken();
        break;
    case TToken::Identifier:
        // No NextToken follows, because ParseIdentifier has already moved past everything it used.
        ParseIdentifier();
        break;
    case TToken::LeftParen:
        NextToken();
        ParseSum();
        if (m_token != TToken::RightParen)
            RaiseExprError(ErrInvalidExpression, m_errorMark);
        NextToken();
        break;
    case TToken::Plus:
    case TToken::Minus: {
        const bool negate = m_token == TToken::Minus;
        NextToken();
        // The sign applies to a whole power, so -2^2 is -(2^2) = -4, while -2*3 negates the 2
        // before multiplying.
        ParsePower();
        if (negate)
            PushOperand(-PopOperand());
        break;
    }
    default:
        // Text made only of blanks ends here, since it is not empty but holds no token.
        RaiseExprError(ErrPrimaryExpected, m_errorMark);
    }
}

void TStExpression::ParseIdentifier()
{
    // Copied because NextToken clears the token text.
    const QString name = m_tokenText;
    NextToken();
    if (AllowEqual && m_token == TToken::Equals) {
        NextToken();
        ParseSum();
        // Only peeked at, so the definition leaves its value as an operand: (a=2)*a gives 4. The
        // right side is a full sum, so a=2+3 defines 5.
        const long double value = PeekOperand();
        // Must come before the name is recorded, or the clean-up after "pi=3" would delete the
        // standard function. Checking after the right side is parsed also catches a name defined
        // within it, as in a=(a=1).
        if (FindIdentifier(name) >= 0)
            RaiseExprError(ErrDuplicateIdentifier, 0);
        m_definedNames.push_back(name); // removed again when the evaluation ends
        AddConstant(name, value);
        return;
    }
    const int index = FindIdentifier(name);
    if (index < 0) {
        if (!OnGetIdentValue)
            RaiseExprError(ErrUnknownIdentifier, m_errorMark);
        long double value = 0.0L;
        // A handler that leaves value alone yields 0; it has no return value to say that the name
        // is unknown.
        OnGetIdentValue(*this, name, value);
        PushOperand(MathLib::CheckedResult(value));
        return;
    }
    // Held while the arguments are parsed, which may add names to the table.
    const std::shared_ptr<const TStIdentRec> rec = m_identifiers[static_cast<size_t>(index)];
    if (rec->Kind == TStIdentKind::Constant) {
        PushOperand(rec->Value);
        return;
    }
    ParseArguments(rec->ArgCount);
    try {
        long double args[3] = {0.0L, 0.0L, 0.0L};
        if (rec->ArgCount > 3)
            throw EInvalidOp();
        // Filled from the back because the last argument is on top: hypot of 3 and 4 pops 4 into
        // args[1], then 3 into args[0].
        for (int i = rec->ArgCount - 1; i >= 0; --i)
            args[i] = PopOperand();
        PushOperand(MathLib::CheckedResult(rec->Routine(args)));
    } catch (...) {
        RaiseExprError(ErrNumeric, m_errorMark);
    }
}

void TStExpression::ParseArguments(int count)
{
    // Functions without arguments are written without parentheses; in "pi()" the parenthesis is
    // left over and makes the expression invalid.
    if (count == 0)
        return;
    if (m_token != TToken::LeftParen)
        RaiseExprError(ErrLeftParenExpected, m_errorMark);
    for (int i = 0; i < count; ++i) {
        // Steps over the opening parenthesis the first time and over a list separator after that.
        NextToken();
        ParseSum();
        if (i < count - 1 && m_token != TToken::ListSeparator)
            RaiseExprError(ErrListSeparatorExpected, m_errorMark);
    }
    // One argument too many shows up here, as a list separator where the closing parenthesis is
    // due.
    if (m_token != TToken::RightParen)
        RaiseExprError(ErrRightParenExpected, m_errorMark);
    NextToken();
}
