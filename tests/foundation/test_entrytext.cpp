// Entry texts taken apart and put together, their small tests, the editing
// helpers and the expression wrappers over a scripted evaluator.
#include "function_fakes.h"

#include "Exceptions.h"
#include "NumberScan.h"
#include "qvGloPrc_entry.h"
#include "qxGloTyp_functions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace qvGloPrc;

namespace {

const QChar None;
// The cast makes the value a 16-bit code unit, the division sign U+00F7, which the entry texts
// below spell as an escape in UTF-8 literals.
const QChar Divide(char16_t(0x00F7));

// Reads an expected constant with the program's own number scanner. A text that cannot be read is
// recorded as a failure, but the function still returns, so the test goes on with whatever v
// holds.
long double Ld(const char *text)
{
    long double v = 0.0L;
    EXPECT_TRUE(NumberScan::AsciiToFloat(text, v)) << text;
    return v;
}

// A list holding sqrt, sin, sinh, round and log.
class EntryTextTest : public EntryFixture {
protected:
    // The vector owns each function and the list gets a plain pointer to it. When the vector grows
    // it moves only the unique_ptrs, so the pointers already given to the list stay valid.
    EntryTextTest()
    {
        for (const char *name : {"sqrt", "sin", "sinh", "round", "log"}) {
            m_functions.push_back(std::make_unique<TFunctionBase>(QString::fromLatin1(name)));
            List.AddFunction(m_functions.back()->FunctionName, m_functions.back().get());
        }
    }

    TEntryFunctionList List;

private:
    std::vector<std::unique_ptr<TFunctionBase>> m_functions;
};

// One entry text with the four parts it must split into; a null character stands for a missing
// operator or sign.
struct TSplitCase {
    const char *text;
    bool withList;
    QChar op;
    QChar sign;
    const char *name;
    const char *args;
};

} // namespace

// The split goes from left to right: one operator, one sign, a name, and the rest as arguments. In
// "X+-5" the plus uses up the sign, so the minus stays with "-5". An e between digits counts as an
// exponent, so "log2e5" gives "log" and "2e5", while "a1b2" gives "a1b" and "2".
TEST_F(EntryTextTest, SplitEntryText)
{
    // Blanks at the end are not treated alike: "12 " keeps its blank, but "(2+3) " and "lt5 " lose
    // theirs. Blanks at the start of the whole entry are dropped, yet "X 1/2" keeps the one in
    // front of its fraction.
    const TSplitCase cases[] = {
        {"X -5", true, u'X', u'-', "", "5"},
        {"X-5", true, u'X', u'-', "", "5"},
        {"  X  -  5  ", true, u'X', u'-', "", "5"},
        {"-X5", false, None, u'-', "X", "5"},           // the sign ends the prefix
        {"+X5", false, None, u'+', "X", "5"},
        {"X+-5", true, u'X', u'+', "", "-5"},           // a second sign is the argument's
        {"XX5", false, u'X', None, "X", "5"},
        {"sqrt(16)", true, None, None, "sqrt", "(16)"},
        {"sq 16", true, None, None, "sq", "16"},        // the beginning of a name
        {"sqrt 16", false, None, None, "sqrt", "16"},
        {"X sqrt  16 ", true, u'X', None, "sqrt", "16 "},
        {"-sqrt 16", true, None, u'-', "sqrt", "16"},
        {"log2e5", false, None, None, "log", "2e5"},   // exponent after a digit
        {"a1e2e3", false, None, None, "a", "1e2e3"},   // every such exponent
        {"v:E+:E1", false, None, None, "v", ":E+:E1"},
        {"logx2e5", true, None, None, "logx", "2e5"},
        {"sin30", true, None, None, "sin", "30"},
        {"abc def", false, None, None, "abc", "def"},
        {"a1b2", false, None, None, "a1b", "2"},
        {"Round", false, u'R', None, "ound", ""},
        {"Round", true, u'R', None, "ound", ""},        // the parser puts the R back
        {"2e5", true, None, None, "", "2e5"},
        {"2.5e3", true, None, None, "", "2.5e3"},
        {"+", true, None, u'+', "", ""},
        {"R", true, u'R', None, "", ""},
        {"\u00F72", true, Divide, None, "", "2"},
        {"X 1/2", true, u'X', None, "", " 1/2"},        // the fraction keeps its leader
        {"3 1/2", true, None, None, "", "3 1/2"},
        {"- 3 1/2", true, None, u'-', "", "3 1/2"},
        {"12 ", true, None, None, "", "12 "},           // a fraction being typed
        {"  12  3 ", true, None, None, "", "12  3"},
        {"Xc12", true, u'X', None, "", "c12"},
        {"c", true, None, None, "", "c"},
        {"lt5 ", true, None, None, "", "lt5"},
        {"X (2+3)", true, u'X', None, "", "(2+3)"},
        {"(2+3) ", true, None, None, "", "(2+3)"},
        {"", true, None, None, "", ""},
        {"   ", true, None, None, "", ""},
    };
    for (const TSplitCase &c : cases) {
        SCOPED_TRACE(c.text);
        // None of these presets is an expected result, so an output that the function forgets to
        // set shows up. A default QChar would look the same as a correctly missing operator.
        QChar op = u'?';
        QChar sign = u'?';
        QString name = QStringLiteral("old");
        QString args = QStringLiteral("old");
        SplitEntryText(QString::fromUtf8(c.text), c.withList ? &List : nullptr, op, sign, name, args);
        EXPECT_EQ(op, c.op);
        EXPECT_EQ(sign, c.sign);
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(args, QString::fromUtf8(c.args));
    }
}

// The table above expects "Xc12" to have no name and the arguments "c12". With the pick list open
// the same text splits into the name "c" and the argument "12".
TEST_F(EntryTextTest, QuickCommandsAreNoNamesWhileThePickListIsClosed)
{
    QChar op;
    QChar sign;
    QString name;
    QString args;
    // The open state reaches SplitEntryText through this separate call, not through a parameter,
    // so it has to be set before splitting.
    SetFunctionPickListOpen(true);
    SplitEntryText(QStringLiteral("Xc12"), &List, op, sign, name, args);
    EXPECT_EQ(name, "c");
    EXPECT_EQ(args, "12");
}

// The sign follows the operator directly, and a number without a name follows both without a
// blank, as in "X-5". A name is set off by a blank from what precedes it and from its arguments:
// R, plus, "round" and "2" give "R+ round 2".
TEST_F(EntryTextTest, JoinEntryText)
{
    struct Case {
        QChar op;
        QChar sign;
        const char *name;
        const char *args;
        const char *want;
    } cases[] = {
        {u'X', None, "sqrt", "16", "X sqrt 16"},
        {None, u'-', "", "5", "-5"},
        {u'X', u'-', "", "5", "X-5"},
        {None, None, "sqrt", "", "sqrt"},
        {u'R', u'+', "round", "2", "R+ round 2"},
        {None, None, "", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(JoinEntryText(c.op, c.sign, QString::fromUtf8(c.name), QString::fromUtf8(c.args)),
                  QString::fromUtf8(c.want));
    }
}

// Blanks separate arguments only outside parentheses, and an unclosed parenthesis holds the rest
// together, as in "(1 2". A group directly after another starts a new argument, but "(4+5)6" stays
// one. Positions count from 1 in the untrimmed text: in "3 (4+5) 6" the group covers characters 3
// to 7, so the last argument begins at 9.
TEST_F(EntryTextTest, SplitArgumentListKeepsGroupsWhole)
{
    struct Case {
        const char *text;
        QStringList want;
        std::vector<int> positions;
    } cases[] = {
        {"3 (4+5) 6", {"3", "(4+5)", "6"}, {1, 3, 9}},
        {"(4+5)6", {"(4+5)6"}, {1}},
        {"  1   2 ", {"1", "2"}, {3, 7}},
        {"(1+2)(3+4)", {"(1+2)", "(3+4)"}, {1, 6}},
        {"2 (3", {"2", "(3"}, {1, 3}},
        {"a(b c) d", {"a(b c)", "d"}, {1, 8}},
        {"(1 2", {"(1 2"}, {1}},
        {" (2) ", {"(2)"}, {2}},
        {"((1) 2) 3", {"((1) 2)", "3"}, {1, 9}},
        {"", {}, {}},
        {"   ", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Both outputs start filled to show that they are replaced and not appended to, also for
        // an empty text.
        QStringList list{"old"};
        std::vector<int> positions{99};
        SplitArgumentList(QString::fromUtf8(c.text), list, positions);
        EXPECT_EQ(list, c.want);
        EXPECT_EQ(positions, c.positions);
        // The overload without positions must split in the same way.
        QStringList plain;
        SplitArgumentList(QString::fromUtf8(c.text), plain);
        EXPECT_EQ(plain, c.want);
    }
}

TEST_F(EntryTextTest, FunctionNamesInEntries)
{
    // The functions tested here take only the text, so the list they search has to be installed
    // beforehand.
    SetEntryFunctionMasterList(&List);
    EXPECT_TRUE(EntryHasFunctionName(QStringLiteral("X sqrt 4")));
    EXPECT_TRUE(EntryHasFunctionName(QStringLiteral("sq")));
    // The e follows a digit and belongs to an exponent, so this is a number and not a name.
    EXPECT_FALSE(EntryHasFunctionName(QStringLiteral("2e5")));
    EXPECT_FALSE(EntryHasFunctionName(QStringLiteral("-12.5")));
    EXPECT_TRUE(EntryUsesTrigFunction(QStringLiteral("sin 30")));
    // The list has no cos, and the name stands inside parentheses, yet it must be found: this test
    // goes by the known trig names and not by the list.
    EXPECT_TRUE(EntryUsesTrigFunction(QStringLiteral("X (2*cos(1))")));
    EXPECT_FALSE(EntryUsesTrigFunction(QStringLiteral("sin")));     // no argument
    EXPECT_FALSE(EntryUsesTrigFunction(QStringLiteral("sinh 1")));
    EXPECT_FALSE(EntryUsesTrigFunction(QStringLiteral("sqrt 4")));
    // Clearing the pointer keeps it from outliving the fixture's list, and it also sets up the
    // next check, where letters alone must be enough.
    SetEntryFunctionMasterList(nullptr);
    EXPECT_TRUE(EntryHasFunctionName(QStringLiteral("sqrt 4"))); // a run of letters
}

// Case does not matter, and an inverse may begin with "arc" or just "a". The whole name has to
// match, so "sinh" and "sine" fail although they begin with "sin".
TEST(EntryTextNames, TrigFunctionNames)
{
    for (const char *name : {"sin", "ARCSIN", "Cot", "acsc", "arcsec", "atan"})
        EXPECT_TRUE(IsTrigFunctionName(QString::fromLatin1(name))) << name;
    for (const char *name : {"in", "sinh", "arc", "", "sine"})
        EXPECT_FALSE(IsTrigFunctionName(QString::fromLatin1(name))) << name;
}

TEST_F(EntryTextTest, CharacterClasses)
{
    for (QChar c : {QChar(u'+'), QChar(u'-'), QChar(u'X'), QChar(u'R'), QChar(u'P'), Divide})
        EXPECT_TRUE(IsOperatorChar(c)) << int(c.unicode());
    // Operators are case-sensitive, and a slash is not the division sign. The null character must
    // fail too, because it is what stands for a missing operator.
    for (QChar c : {QChar(u'x'), QChar(u'*'), QChar(u'/'), QChar(u'p'), QChar()})
        EXPECT_FALSE(IsOperatorChar(c)) << int(c.unicode());
    EXPECT_TRUE(IsNonAdditiveOperatorChar(Divide));
    EXPECT_FALSE(IsNonAdditiveOperatorChar(u'+'));
    EXPECT_TRUE(IsSignChar(u'-'));
    EXPECT_FALSE(IsSignChar(u'X'));
    // Only these small letters are reserved; the capitals H and T are refused below.
    for (QChar c : QStringLiteral("hlmnorstx"))
        EXPECT_TRUE(IsReservedTapeLetter(c)) << c.toLatin1();
    for (QChar c : QStringLiteral("abHTz1"))
        EXPECT_FALSE(IsReservedTapeLetter(c)) << c.toLatin1();
}

// Two shapes count: a minus with something after it, or an operator other than plus and minus
// followed by a dash. So "P-" passes without a number, while "-" alone and "+-5" do not.
TEST_F(EntryTextTest, StartsWithMinusOrCodeDash)
{
    for (const char *text : {"-5", "X-5", "\u00F7-2", "P-", "R-1", "--"})
        EXPECT_TRUE(StartsWithMinusOrCodeDash(QString::fromUtf8(text))) << text;
    for (const char *text : {"-", "", "R5", "+-5", "x-5", "5-"})
        EXPECT_FALSE(StartsWithMinusOrCodeDash(QString::fromUtf8(text))) << text;
}

TEST_F(EntryTextTest, QuickCopyAndLinkCommands)
{
    // The form is an optional operator or sign, a small c, at most one more letter, and digits up
    // to the end. Number and second letter may both be missing, a small x serves as operator here,
    // and blanks around the command are ignored.
    for (const char *text : {"c", "c12", "ct12", "Xcs3", "cm", "cs", "ca7", " c5 ", "xc5", "+c", "\u00F7cq"})
        EXPECT_TRUE(IsQuickCopyCommand(QString::fromUtf8(text))) << text;
    // The letters h, x and l are not accepted after the c. "c1a" fails because a letter follows
    // the digits, and "cab" because it has two letters after the c.
    for (const char *text : {"ch3", "cx", "cl", "c1a", "2c", "abc", "c-1", "", "cab", "Cc"})
        EXPECT_FALSE(IsQuickCopyCommand(QString::fromUtf8(text))) << text;
    for (const char *text : {"l", "l12", "lt3", "Xls3", "lm"})
        EXPECT_TRUE(IsQuickLinkCommand(QString::fromUtf8(text))) << text;
    for (const char *text : {"lh3", "lx", "c12"})
        EXPECT_FALSE(IsQuickLinkCommand(QString::fromUtf8(text))) << text;

    // An open pick list switches both kinds of command off: "c12" and "l12" passed above while it
    // was closed.
    SetFunctionPickListOpen(true);
    EXPECT_FALSE(IsQuickCopyCommand(QStringLiteral("c12")));
    EXPECT_FALSE(IsQuickLinkCommand(QStringLiteral("l12")));
}

// As an argument the command needs something after its first letter, so a lone "c" fails here
// although it is a complete command above. "cos" and "csc" fail because two letters follow the c,
// which leaves them to be function names. The second letter is less restricted: "lx" is a link
// argument but not a link command.
TEST_F(EntryTextTest, QuickCopyAndLinkArguments)
{
    for (const char *text : {"c12", "ct", "ct12", " c5 ", "ch"})
        EXPECT_TRUE(IsQuickCopyArgument(QString::fromLatin1(text))) << text;
    for (const char *text : {"c", "cos", "c1t", "csc", "x12", ""})
        EXPECT_FALSE(IsQuickCopyArgument(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(IsQuickLinkArgument(QStringLiteral("l5")));
    EXPECT_TRUE(IsQuickLinkArgument(QStringLiteral("lx")));
    EXPECT_FALSE(IsQuickLinkArgument(QStringLiteral("lab")));
    EXPECT_FALSE(IsQuickLinkArgument(QStringLiteral("c5")));
}

TEST(EntryTextParentheses, Recognition)
{
    // Only the ends count, after an optional sign: "(1+2)*(3)" passes although its first and last
    // parentheses do not belong together. Empty parentheses are refused without a sign but
    // accepted as "-()".
    for (const char *text : {"(1)", "-(1)", "+(2)", "(1+2)*(3)", "-()"})
        EXPECT_TRUE(IsParenthesised(QString::fromLatin1(text))) << text;
    for (const char *text : {"()", "(1", "1)", "a(1)", "+(", ""})
        EXPECT_FALSE(IsParenthesised(QString::fromLatin1(text))) << text;

    // This form also accepts an expression that is still being typed, such as "(1+" or "-(1". Once
    // the parentheses are balanced the text has to end with one, so "(1)+2" is refused while
    // "(1)+(2)" passes.
    for (const char *text : {"(1+2)", " (1+2) ", "(1+", "-(1", "(", "((1)", "(1)+(2)"})
        EXPECT_TRUE(IsBracketedExpression(QString::fromLatin1(text))) << text;
    for (const char *text : {"(1)+2", "1+(2)", "", "  ", "-", "x(1)"})
        EXPECT_FALSE(IsBracketedExpression(QString::fromLatin1(text))) << text;

    // Only the numbers of opening and closing parentheses are compared, not their order, so ")("
    // counts as balanced.
    EXPECT_TRUE(HasUnbalancedParentheses(QStringLiteral("(()")));
    EXPECT_TRUE(HasUnbalancedParentheses(QStringLiteral(")")));
    EXPECT_FALSE(HasUnbalancedParentheses(QStringLiteral(")(")));
    EXPECT_FALSE(HasUnbalancedParentheses(QString()));
}

// A nested group goes as a whole, so "a(b(c))d" leaves "ad". A parenthesis that never closes stays
// with all that follows it: "x(1)y(2" loses "(1)" but keeps "(2".
TEST(EntryTextParentheses, RemoveParenthesisedParts)
{
    struct Case {
        const char *text;
        const char *want;
    } cases[] = {
        {"a(b)c(d)e", "ace"}, {"a(b(c))d", "ad"}, {"a(b", "a(b"},
        {"x(1)y(2", "xy(2"}, {"a)b", "a)b"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RemoveParenthesisedParts(QString::fromLatin1(c.text)), QString::fromLatin1(c.want)) << c.text;
}

TEST(EntryTextSmallTests, PiAndCodes)
{
    // The match is exact and in small letters, with at most a minus in front. The short form "p"
    // belongs to the argument test only, and PiValue gives 0 for it as for other texts that are
    // not pi.
    EXPECT_TRUE(IsPiText(QStringLiteral("pi")));
    EXPECT_TRUE(IsPiText(QStringLiteral("-pi")));
    EXPECT_FALSE(IsPiText(QStringLiteral("Pi")));
    EXPECT_FALSE(IsPiText(QStringLiteral("p")));
    EXPECT_TRUE(IsPiArgumentText(QStringLiteral("p")));
    EXPECT_TRUE(IsPiArgumentText(QStringLiteral("-p")));
    EXPECT_FALSE(IsPiArgumentText(QStringLiteral("P")));
    // Compared without tolerance: the function's constant and the one scanned from this text must
    // be the same long double.
    EXPECT_EQ(PiValue(QStringLiteral("pi")), Ld("3.14159265358979323846264"));
    EXPECT_EQ(PiValue(QStringLiteral("-pi")), -Ld("3.14159265358979323846264"));
    EXPECT_EQ(PiValue(QStringLiteral("p")), 0.0L);
    EXPECT_EQ(PiValue(QStringLiteral("PI")), 0.0L);

    // An identifier begins with a letter and goes on with letters or digits. Accented letters and
    // the underscore do not count.
    EXPECT_TRUE(IsIdentifierText(QStringLiteral("abc1")));
    EXPECT_FALSE(IsIdentifierText(QStringLiteral("1abc")));
    EXPECT_FALSE(IsIdentifierText(QStringLiteral("a_b")));
    EXPECT_FALSE(IsIdentifierText(QString()));
    EXPECT_FALSE(IsIdentifierText(QStringLiteral("\u00E9t\u00E9")));
    // The prefix "lg" in small letters is enough for a group code, whereas the total code must be
    // "lgst" and nothing more.
    EXPECT_TRUE(IsLineGroupCode(QStringLiteral("lgst")));
    EXPECT_TRUE(IsLineGroupCode(QStringLiteral("lg")));
    EXPECT_FALSE(IsLineGroupCode(QStringLiteral("LG")));
    EXPECT_FALSE(IsLineGroupCode(QStringLiteral("xlg")));
    EXPECT_TRUE(IsLineGroupTotalCode(QStringLiteral("lgst")));
    EXPECT_FALSE(IsLineGroupTotalCode(QStringLiteral("lgst2")));
    EXPECT_FALSE(IsLineGroupTotalCode(QStringLiteral("lgdm")));
}

// A whole number is taken as cents: thousand separators go, and the last two digits become
// decimals, so "1,234" gives "12.34". Short numbers are filled up with zeros, "5" becoming ".05".
// Texts with a decimal point, a fraction, a time, an operator or no digits come back unchanged.
TEST_F(EntryTextTest, AddingMachineCents)
{
    struct Case {
        const char *text;
        const char *want;
    } cases[] = {
        {"1,234", "12.34"}, {"1234", "12.34"}, {"12", ".12"}, {"5", ".05"}, {"100", "1.00"},
        {"-5", "-.05"}, {"X123", "X123"}, {"+7", "+.07"},
        {"1.5", "1.5"}, {"1:30", "1:30"}, {"1/2", "1/2"}, {"(5)", "(5)"}, {"abc", "abc"},
        {"-", "-"}, {"", ""}, {"5-", "5-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplyAddingMachineCents(QString::fromLatin1(c.text)), QString::fromLatin1(c.want)) << c.text;
}

// Point and comma change places here. The point in "1.234" is a thousand separator and disappears,
// while "1,5" already has decimals and stays as it is.
TEST(EntryTextEditing, AddingMachineCentsUnderACommaDecimalLocale)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::CommaDecimal());
    EXPECT_EQ(ApplyAddingMachineCents(QStringLiteral("1.234")), QStringLiteral("12,34"));
    EXPECT_EQ(ApplyAddingMachineCents(QStringLiteral("7")), QStringLiteral(",07"));
    EXPECT_EQ(ApplyAddingMachineCents(QStringLiteral("1,5")), QStringLiteral("1,5"));
}

// The caret counts the characters before it and is brought into the text's range: 9 in "12" acts
// as 2, and -3 as 0. The key replaces the selection, which is cut at the end of the text, so 7
// characters selected from caret 1 in "123" leave "15".
TEST(EntryTextEditing, ApplyKeyToText)
{
    // Character 8 is the backspace. Without a selection it removes the character before the caret,
    // and at caret 0 nothing; with a selection it removes only the selection, so "123" with the 2
    // selected becomes "13".
    const QString backspace(QChar(8));
    struct Case {
        QString key;
        int caret;
        int selection;
        const char *text;
        const char *want;
    } cases[] = {
        {"5", 0, 0, "", "5"},
        {"5", 2, 0, "12", "125"},
        {"5", 1, 0, "12", "152"},
        {"5", 0, 2, "12", "5"},
        {"ab", 1, 1, "xyz", "xabz"},
        {"5", 9, 0, "12", "125"},
        {"5", -3, 0, "12", "512"},
        {"5", 1, 7, "123", "15"},
        {backspace, 2, 0, "12", "1"},
        {backspace, 0, 0, "12", "12"},
        {backspace, 0, 1, "12", "2"},
        {backspace, 1, 1, "123", "13"},
        {backspace, 0, 0, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ApplyKeyToText(c.key, c.caret, c.selection, QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.want))
            << c.text << " key " << c.key.toStdString() << " at " << c.caret;
    }
}

// --- Expression wrappers ----------------------------------------------------

namespace {

// The whole tail is compared character by character, line breaks and numbering included, so a
// change of wording in the program needs the same change here.
QString PossibleCausesTail()
{
    return QStringLiteral(
        " - Possible causes:"
        "\r\n\r\n(1) division by zero within the expression."
        "\r\n\r\n(2) a trig function may have calculated a result of infinity."
        "\r\n\r\n(3) a trig function may have an argument greater than 1E18 radians."
        "\r\n\r\n(4) a log function may have an argument less than or equal to 0."
        "\r\n\r\n(5) a root function may have an argument less than 0."
        "\r\n\r\n(6) an inverse trig function may have an argument that is out of its range."
        "\r\n\r\n(7) a hyperbolic function may have an argument that is out of its range."
        "\r\n\r\n(8) an inverse hyperbolic function may have an argument that is out of its range."
        "\r\n\r\n(9) a factorial function may have an argument that is, or evaluates to, a negative or "
        "non-integer number."
        "\r\n\r\n(10) a hypotenuse function may have an argument that is, or evaluates to, zero or a "
        "negative number."
        "\r\n\r\n(11) the calculated result of the expression exceeds the calculator's capacity.");
}

// The error EvaluateExpression raises for a text, or none.
std::optional<EExpressionError> ErrorOf(const QString &text)
{
    try {
        // The value is thrown away, since only the error matters. Exceptions of other types are
        // not caught and reach the test.
        EvaluateExpression(text, 1, QStringLiteral("up"));
    } catch (const EExpressionError &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

using ExpressionWrapperTest = EntryFixture;

TEST_F(ExpressionWrapperTest, ValueAndSettingsReachTheEvaluator)
{
    Evaluator.Succeed(QStringLiteral("(1+2)"), 3.0L);
    // Angle unit 0 and "even" differ from the 1 and "up" that ErrorOf passes, so both settings are
    // shown to travel through the wrapper.
    EXPECT_EQ(EvaluateExpression(QStringLiteral("(1+2)"), 0, QStringLiteral("even")), 3.0L);
    EXPECT_EQ(Evaluator.LastAngleUnits, 0);
    EXPECT_EQ(Evaluator.LastMethod, "even");
}

// Code 154 gets the list of causes, code 155 a reason found in the text, and code 157 nothing. The
// second text has both a thousand separator and unbalanced parentheses, and the message names the
// parentheses, so that check has to win. Position and code are passed on as the evaluator gave
// them.
TEST_F(ExpressionWrapperTest, ErrorTexts)
{
    Evaluator.Fail(QStringLiteral("1/0"), 154, 2, QStringLiteral("Numeric error"));
    Evaluator.Fail(QStringLiteral("1,000+((2)"), 155, 11, QStringLiteral("Invalid expression"));
    Evaluator.Fail(QStringLiteral("1,000+2"), 155, 2, QStringLiteral("Invalid expression"));
    Evaluator.Fail(QStringLiteral("1+*2"), 155, 3, QStringLiteral("Invalid expression"));
    Evaluator.Fail(QStringLiteral("foo(1)"), 157, 1, QStringLiteral("Unknown function identifier"));
    struct Case {
        const char *text;
        QString message;
        int position;
        int code;
    } cases[] = {
        {"1/0", "Numeric error" + PossibleCausesTail(), 2, 154},
        {"1,000+((2)", "Invalid expression - unbalanced parentheses", 11, 155},
        {"1,000+2", "Invalid expression - thousand separator present", 2, 155},
        {"1+*2", "Invalid expression", 3, 155},
        {"foo(1)", "Unknown function identifier", 1, 157},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto error = ErrorOf(QString::fromLatin1(c.text));
        // ASSERT stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Message(), c.message);
        EXPECT_EQ(error->Position(), c.position);
        EXPECT_EQ(error->ErrorCode(), c.code);
    }
}

TEST_F(ExpressionWrapperTest, WithoutAnEvaluatorEveryExpressionFails)
{
    // With no evaluator installed, callers must still get the error type they already handle for a
    // faulty expression.
    TScopedExpressionEvaluator none(nullptr);
    EXPECT_THROW(EvaluateExpression(QStringLiteral("1"), 1, QStringLiteral("up")), EExpressionError);
}

// An integer overflow is not an expression error, and even the version that reports failures by
// its return value lets it through. Compare EOverflow in the next test, which becomes a message.
TEST_F(ExpressionWrapperTest, OtherErrorsPassThrough)
{
    Evaluator.Raise = [] { throw EIntOverflow(); };
    EXPECT_THROW(EvaluateExpression(QStringLiteral("1"), 1, QStringLiteral("up")), EIntOverflow);
    QString message;
    int position = 0;
    EXPECT_THROW(EvaluateExpressionSafely(QStringLiteral("1"), TFunctionParams(), message, position), EIntOverflow);
}

TEST_F(ExpressionWrapperTest, SafeEvaluation)
{
    Evaluator.Succeed(QStringLiteral("(2)"), 2.0L);
    Evaluator.Fail(QStringLiteral("(2"), 159, 3, QStringLiteral("Right parenthesis expected"));
    TFunctionParams params;
    params.TrigUnits = 0;
    params.RoundingMethod = QStringLiteral("even");
    // Both outputs start with leftovers to show that a success clears them to an empty message and
    // position 0.
    QString message = QStringLiteral("old");
    int position = 9;
    EXPECT_TRUE(EvaluateExpressionSafely(QStringLiteral("(2)"), params, message, position));
    EXPECT_EQ(message, QString());
    EXPECT_EQ(position, 0);
    EXPECT_EQ(Evaluator.LastAngleUnits, 0);
    EXPECT_EQ(Evaluator.LastMethod, "even");

    EXPECT_FALSE(EvaluateExpressionSafely(QStringLiteral("(2"), params, message, position));
    EXPECT_EQ(message, "Right parenthesis expected");
    EXPECT_EQ(position, 3);

    // "(2)" was scripted to succeed above, so this failure can come only from Raise. The overflow
    // is turned into a fixed message at position 1.
    Evaluator.Raise = [] { throw EOverflow(); };
    EXPECT_FALSE(EvaluateExpressionSafely(QStringLiteral("(2)"), params, message, position));
    EXPECT_EQ(message, "Expression result exceeds calculator capacity.");
    EXPECT_EQ(position, 1);
}

// Plain numbers, mixed fractions and times are converted, "1:30" giving 1.5, and bracketed texts
// go to the evaluator. What cannot be read becomes 0 without an exception, and so does a fraction
// without a whole part, such as "1/2".
TEST_F(ExpressionWrapperTest, ArgumentTextsBecomeValues)
{
    // The script answers 7 and not 2, so a 7 in the results proves that the evaluator was asked.
    Evaluator.Succeed(QStringLiteral("(2)"), 7.0L);
    Evaluator.Succeed(QStringLiteral("-(3)"), -3.0L);
    const QStringList arguments = {"", "pi", "-pi", "1,234.5", "3 1/2", "-1/4", "1:30", "(2)", "-(3)",
                                   "(bad)", "abc", "p", "1/2"};
    // One slot more than there are arguments; its 99 must survive, which shows that nothing is
    // written past the last argument.
    std::vector<long double> values(arguments.size() + 1, 99.0L);
    EvaluateArgumentTexts(arguments, 1, QStringLiteral("up"), values);
    const long double pi = Ld("3.14159265358979323846264");
    const std::vector<long double> want = {0.0L, pi, -pi, 1234.5L, 3.5L, 0.0L, 1.5L, 7.0L, -3.0L,
                                           0.0L, 0.0L, 0.0L, 0.0L, 99.0L};
    EXPECT_EQ(values, want);
}

// Two arguments do not fit into one slot, and then nothing is written, not even the first value.
// An empty argument list leaves the values alone as well.
TEST_F(ExpressionWrapperTest, ArgumentTextsNeedRoomForEveryValue)
{
    std::vector<long double> values(1, 99.0L);
    EvaluateArgumentTexts({"1", "2"}, 1, QStringLiteral("up"), values);
    EXPECT_EQ(values, std::vector<long double>{99.0L});
    EvaluateArgumentTexts({}, 1, QStringLiteral("up"), values);
    EXPECT_EQ(values, std::vector<long double>{99.0L});
}
