// The entry parser: entry texts split into operator, sign, function name,
// arguments and number, and the operand replaced.
#include "function_fakes.h"
#include "SqrtFake.h"

#include "qvGloCon.h"
#include "qxGloTyp_functions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A default-built QChar is the null character, which the tests take as the answer for an entry
// without operator or without sign.
const QChar None;

// A function of any argument count whose call text lists every argument.
class TListingFunction : public TFunctionBase {
public:
    // The base constructor receives only the name, so the argument count and the permission to
    // link the last argument are assigned afterwards.
    TListingFunction(const QString &name, int argumentCount, bool linkable) : TFunctionBase(name)
    {
        ArgumentCount = argumentCount;
        LastArgMayBeLink = linkable;
    }
    // One blank goes before each argument, an empty one too: Hyp with "3" and "" gives "Hyp 3 ",
    // blank at the end.
    void BuildCallText(const QStringList &arguments, QString &text) const override
    {
        text = FunctionName;
        for (const QString &argument : arguments)
            text += u' ' + argument;
    }
};

// Compute hands its argument back unchanged, because these tests compare entry texts and function
// pointers and never a converted value.
class TCmToIn : public TConversionFunctionBase {
public:
    TCmToIn() : TConversionFunctionBase(QStringLiteral("CmToIn")) {}
    long double Compute(long double x) const override { return x; }
};

// The typed-name list of a few functions: Round (decimal places), sqrt,
// Hyp (two arguments), pi and Zed (no arguments, linkable), CmToIn, and the
// alias "root" for sqrt.
class EntryContentsTest : public EntryFixture {
protected:
    // sqrt has to be in Master before the alias line looks it up there. The alias then points to
    // the same object, which is why "ROOT 9" is expected to report the function found as "sqrt".
    EntryContentsTest()
    {
        Add(std::make_unique<TDPOneArgFunctionBase>(QStringLiteral("Round")));
        Add(std::make_unique<TSqrt>());
        Add(std::make_unique<TListingFunction>(QStringLiteral("Hyp"), 2, true));
        Add(std::make_unique<TListingFunction>(QStringLiteral("pi"), 0, false));
        Add(std::make_unique<TListingFunction>(QStringLiteral("Zed"), 0, true));
        Add(std::make_unique<TCmToIn>());
        Typed.AddFunction(QStringLiteral("root"), Master.FindFunction(u"sqrt"));
        Ops = qvGloCon::OperatorChars();
    }

    // The raw pointer and the name are taken before the move, since the unique_ptr is empty after
    // it. Master receives the ownership, while Typed gets a plain pointer to the same object.
    void Add(std::unique_ptr<TFunctionBase> function)
    {
        TFunctionBase *raw = function.get();
        const QString name = raw->FunctionName;
        Master.AddFunction(name, std::move(function));
        Typed.AddFunction(name, raw);
    }

    // The cases pass lower-case names, such as "round" for the function added as "Round", so they
    // count on a lookup that ignores case.
    TFunctionBase *F(const char16_t *name) { return Typed.FindFunction(name); }

    // Texts are read as UTF-8 because one entry begins with the division sign. With withList false
    // the parser gets a null list and has to split by letters alone.
    TEntryContents Parse(const char *text, bool withList = true)
    {
        return TEntryContents(QString::fromUtf8(text), withList ? &Typed : nullptr, Ops);
    }

    // Declared before Typed, so it is destroyed after it: the functions outlive the list that
    // holds plain pointers to them.
    TEntryFunctionMasterList Master;
    TEntryFunctionList Typed;
    QString Ops;
};

} // namespace

TEST_F(EntryContentsTest, EntriesSplit)
{
    // The list decides doubtful letters. "Round" with the list is a whole function name, but
    // without it the R becomes the operator and "ound" the name. The number column is the
    // arguments joined by blanks, so "Hyp 3 (4)" gives "3 (4)"; without a name the argument list
    // stays empty, even when there is a number.
    struct Case {
        const char *text;
        bool withList;
        QChar op;
        QChar sign;
        const char *name;
        const char16_t *function; // looked up in the list, nullptr: none
        QStringList arguments;
        const char *number;
    } cases[] = {
        {"X-5", true, u'X', u'-', "", nullptr, {}, "5"},
        {"+X5", true, None, u'+', "X", nullptr, {"5"}, "5"},
        {"Round", true, None, None, "Round", u"round", {}, ""},
        {"Round", false, u'R', None, "ound", nullptr, {}, ""},
        {"round 2", true, None, None, "round", u"round", {"2"}, "2"},
        {"XRound 2", true, u'X', None, "Round", u"round", {"2"}, "2"},
        {"R Round 2", true, u'R', None, "Round", u"round", {"2"}, "2"},
        {"-Round 2", true, None, u'-', "Round", u"round", {"2"}, "2"},
        {"Rsqrt 4", true, u'R', None, "sqrt", u"sqrt", {"4"}, "4"},
        {"2.5e3", true, None, None, "", nullptr, {}, "2.5e3"},
        {"X sqrt 16", true, u'X', None, "sqrt", u"sqrt", {"16"}, "16"},
        {"-sqrt(16)", true, None, u'-', "sqrt", u"sqrt", {"(16)"}, "(16)"},
        {"ROOT 9", true, None, None, "ROOT", u"sqrt", {"9"}, "9"},
        {"Hyp 3 (4)", true, None, None, "Hyp", u"hyp", {"3", "(4)"}, "3 (4)"},
        {"Pi", true, None, None, "Pi", u"pi", {}, ""},
        {"Pi", false, u'P', None, "i", nullptr, {}, ""},
        {"P2", true, u'P', None, "", nullptr, {}, "2"},
        {"sq", true, None, None, "sq", nullptr, {}, ""},     // a name being typed
        {"foo 5", true, None, None, "foo", nullptr, {"5"}, "5"},
        {"1 000", true, None, None, "", nullptr, {}, "1000"}, // blanks inside a number go
        {"X 1/2", true, u'X', None, "", nullptr, {}, " 1/2"},
        {"- 3 1/2", true, None, u'-', "", nullptr, {}, "3 1/2"},
        {"Xc12", true, u'X', None, "", nullptr, {}, "c12"},
        {"-", true, None, u'-', "", nullptr, {}, ""},
        {"", true, None, None, "", nullptr, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TEntryContents entry = Parse(c.text, c.withList);
        EXPECT_EQ(entry.Operator(), c.op);
        EXPECT_EQ(entry.Sign(), c.sign);
        EXPECT_EQ(entry.FunctionName(), QString::fromUtf8(c.name));
        EXPECT_EQ(entry.Function(), c.function ? F(c.function) : nullptr);
        EXPECT_EQ(entry.Arguments(), c.arguments);
        EXPECT_EQ(entry.NumberText(), QString::fromUtf8(c.number));
        // The entry text has to come back exactly as typed, even where the number was tidied: "1
        // 000" has the number "1000" but keeps its blank here.
        EXPECT_EQ(entry.EntryText(), QString::fromUtf8(c.text));
        EXPECT_EQ(entry.FunctionList(), c.withList ? &Typed : nullptr);
    }
}

// The two getters differ when arguments are missing. For "Hyp 3" the number text is the name "Hyp"
// and the operand is empty; once the count is right, as in "Hyp 3 4", both give the last argument.
// One argument too many leaves both empty. Unlike NumberText, they include the sign: "X-5" gives
// "-5".
TEST_F(EntryContentsTest, NumberAndOperandTexts)
{
    struct Case {
        const char *text;
        const char *number;
        const char *operand;
    } cases[] = {
        {"-5", "-5", "-5"},
        {"X-5", "-5", "-5"},
        {"X5", "5", "5"},
        {"sqrt 16", "16", "16"},
        {"sqrt", "sqrt", ""},          // one argument missing: the name
        {"Hyp 3", "Hyp", ""},
        {"Hyp 3 4", "4", "4"},
        {"Hyp 3 4 5", "", ""},
        {"pi", "pi", ""},
        {"CmToIn", "CmToIn", ""},
        {"CmToIn 5", "", ""},
        {"Round 2", "2", ""},          // not linkable
        {"foo 5", "", ""},             // unknown name
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TEntryContents entry = Parse(c.text);
        // The preset shows that the getter overwrites its output even when the answer is empty, as
        // for "foo 5".
        QString text = QStringLiteral("old");
        entry.GetNumberText(text);
        EXPECT_EQ(text, QString::fromUtf8(c.number));
        text = QStringLiteral("old");
        entry.GetOperandText(text);
        EXPECT_EQ(text, QString::fromUtf8(c.operand));
    }
}

// The new operand brings its own sign. A plus is dropped behind an operator, so "X-5" with "+7"
// becomes "X7", but it stays when no operator is there: "5" with "+3" becomes "+3". An empty
// operand removes only the digits and leaves "X-".
TEST_F(EntryContentsTest, ReplacePlainOperand)
{
    struct Case {
        const char *text;
        const char *operand;
        const char *want;
        QChar op;
        QChar sign;
        const char *number;
    } cases[] = {
        {"X-5", "+7", "X7", u'X', None, "7"},
        {"X-5", "-7", "X-7", u'X', u'-', "7"},
        {"-5", "7", "7", None, None, "7"},
        {"5", "+3", "+3", None, u'+', "3"},
        {"R2", "-3", "R-3", u'R', u'-', "3"},
        {"X-5", "", "X-", u'X', u'-', ""},
        {"X5", "", "X", u'X', None, ""},
        {"-5", "", "-", None, u'-', ""},
        {"5", "", "", None, None, ""},
        {"\u00F72", "1,5", "\u00F71,5", QChar(0x00F7), None, "1,5"},
        {"X5", "q", "Xq", u'X', None, "q"},
        {"5", "P", "P", u'P', None, ""},
        {"5", "7", "7", None, None, "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TEntryContents entry = Parse(c.text);
        QString result;
        entry.ReplaceOperand(QString::fromUtf8(c.operand), result);
        EXPECT_EQ(result, QString::fromUtf8(c.want));
        // The entry itself must now describe the new text, not the one it was built from.
        // Replacing "5" by "P" therefore yields an operator P and no number.
        EXPECT_EQ(entry.EntryText(), result);
        EXPECT_EQ(entry.Operator(), c.op);
        EXPECT_EQ(entry.Sign(), c.sign);
        EXPECT_EQ(entry.NumberText(), QString::fromUtf8(c.number));

        // A fresh entry is needed because the first one has already been changed. Without a
        // function name, linking and plain replacing must agree.
        TEntryContents linked = Parse(c.text);
        linked.ReplaceLinkOperand(QString::fromUtf8(c.operand), result);
        EXPECT_EQ(result, QString::fromUtf8(c.want));
    }
}

// With all arguments present the last one is replaced, with exactly one missing the operand is
// appended, and with two missing or one too many the text stays as it was. A rebuilt text gets a
// blank before the name, so "-sqrt 3" turns into "- sqrt 4".
TEST_F(EntryContentsTest, ReplaceFunctionOperand)
{
    struct Case {
        const char *text;
        const char *operand;
        const char *replaced;
        const char *linked;
    } cases[] = {
        {"sqrt 3", "+9", "sqrt 9", "sqrt 9"},
        {"X sqrt 3", "9", "X sqrt 9", "X sqrt 9"},
        {"-sqrt 3", "4", "- sqrt 4", "- sqrt 4"},
        {"X-sqrt 3", "4", "X- sqrt 4", "X- sqrt 4"},
        {"sqrt -3", "", "sqrt -", "sqrt -"},   // a cleared negative keeps its sign
        {"sqrt 3", "", "sqrt ", "sqrt "},
        {"sqrt", "5", "sqrt 5", "sqrt 5"},     // the missing argument appended
        {"Hyp 3", "4", "Hyp 3 4", "Hyp 3 4"},
        {"Hyp 3 4", "-7", "Hyp 3 -7", "Hyp 3 -7"},
        {"Hyp", "4", "Hyp", "Hyp"},            // two missing: nothing changes
        {"Hyp 1 2 3", "4", "Hyp 1 2 3", "Hyp 1 2 3"},
        {"Round 2", "7", "Round 7", "Round 2"}, // a link may not replace it
        {"CmToIn 5", "", "CmToIn", "CmToIn 5"},
        {"CmToIn", "5", "CmToIn", "CmToIn"},
        {"Zed 5", "", "Zed ", "Zed 5"},       // only a plain replacement clears
        {"foo 5", "7", "foo 5", "foo 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TEntryContents entry = Parse(c.text);
        QString result;
        entry.ReplaceOperand(QString::fromUtf8(c.operand), result);
        EXPECT_EQ(result, QString::fromUtf8(c.replaced));
        EXPECT_EQ(entry.EntryText(), result);

        TEntryContents linked = Parse(c.text);
        linked.ReplaceLinkOperand(QString::fromUtf8(c.operand), result);
        // A refused link still has to write the unchanged text: for "Round 2", result holds "Round
        // 7" from the call above and must go back to "Round 2".
        EXPECT_EQ(result, QString::fromUtf8(c.linked));
        EXPECT_EQ(linked.EntryText(), result);
    }
}

// Appending the missing argument has to refresh the split parts too. Before the call "Hyp 3" would
// answer GetNumberText with the name; afterwards both arguments are there and the last one is the
// number.
TEST_F(EntryContentsTest, ReplacedArgumentsStayReadable)
{
    TEntryContents entry = Parse("Hyp 3");
    QString result;
    entry.ReplaceOperand(QStringLiteral("4"), result);
    EXPECT_EQ(entry.Arguments(), (QStringList{"3", "4"}));
    QString number;
    entry.GetNumberText(number);
    EXPECT_EQ(number, QStringLiteral("4"));
}
