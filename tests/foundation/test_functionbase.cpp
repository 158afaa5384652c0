// The function lists, the shared objects of the function road and the
// operations of the function base.
#include "function_fakes.h"

#include "qxGloTyp_functions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts its destructions.
class TCountedFunction : public TFunctionBase {
public:
    TCountedFunction(const QString &name, int *destroyed, quint8 category = 0)
        : TFunctionBase(name), m_destroyed(destroyed)
    {
        Category = category;
    }
    ~TCountedFunction() override { ++*m_destroyed; }

private:
    int *m_destroyed;
};

// Functions by name with a category; the test keeps them.
class FunctionListTest : public ::testing::Test {
protected:
    TFunctionBase *Make(const char *name, quint8 category)
    {
        m_functions.push_back(std::make_unique<TFunctionBase>(QString::fromLatin1(name)));
        m_functions.back()->Category = category;
        return m_functions.back().get();
    }

    TEntryFunctionList List;

private:
    std::vector<std::unique_ptr<TFunctionBase>> m_functions;
};

} // namespace

TEST_F(FunctionListTest, DuplicateNameIsRefusedAndReported)
{
    TFunctionBase *average = Make("Average", 8);
    List.AddFunction(QStringLiteral("Average"), average);
    try {
        List.AddFunction(QStringLiteral("average"), Make("Other", 8));
        FAIL() << "a duplicate name was accepted";
    } catch (const EDuplicateFunctionName &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Dupe function name in function list: average"));
    }
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(List.FindFunction(u"AVERAGE"), average);
    EXPECT_EQ(List.Name(0), QStringLiteral("average"));
}

TEST_F(FunctionListTest, EmptyNameIsIgnored)
{
    List.AddFunction(QString(), Make("x", 0));
    EXPECT_EQ(List.Count(), 0);
    EXPECT_FALSE(List.IsNameStartChar(u'x'));
}

TEST_F(FunctionListTest, NamesAndPrefixes)
{
    EXPECT_FALSE(List.IsNameOrPrefix(u"s"));
    EXPECT_FALSE(List.ContainsName(u"sin"));
    EXPECT_FALSE(List.HasLongerName(u"s", 0));

    TFunctionBase *sin = Make("sin", 11);
    TFunctionBase *sinh = Make("sinh", 5);
    List.AddFunction(QStringLiteral("sinh"), sinh);
    List.AddFunction(QStringLiteral("sin"), sin);
    List.AddFunction(QStringLiteral("sqrt"), Make("sqrt", 12));

    for (const char16_t *text : {u"SI", u"sin", u"sinh", u"s", u"Sq"})
        EXPECT_TRUE(List.IsNameOrPrefix(text)) << QString::fromUtf16(text).toStdString();
    for (const char16_t *text : {u"sinx", u"", u"t", u"sqrtx", u"a"})
        EXPECT_FALSE(List.IsNameOrPrefix(text)) << QString::fromUtf16(text).toStdString();

    EXPECT_TRUE(List.ContainsName(u"SIN"));
    EXPECT_FALSE(List.ContainsName(u"si"));
    EXPECT_FALSE(List.ContainsName(u""));
    EXPECT_EQ(List.FindFunction(u"Sinh"), sinh);
    EXPECT_EQ(List.FindFunction(u"sinx"), nullptr);

    EXPECT_TRUE(List.HasLongerName(u"sin", 0));
    EXPECT_FALSE(List.HasLongerName(u"sinh", 0));
    EXPECT_TRUE(List.HasLongerName(u"SIN", 1u << 5));
    EXPECT_FALSE(List.HasLongerName(u"sin", 1u << 11)); // sinh is hyperbolic
    EXPECT_TRUE(List.HasLongerName(u"s", 1u << 12));    // past sin and sinh to sqrt
    EXPECT_FALSE(List.HasLongerName(u"s", 1u << 3));
    EXPECT_FALSE(List.HasLongerName(u"", 0));
}

// Thousands of names, added in no order: each is found in any letter case,
// and texts that differ by a character, a prefix or a suffix are not.
TEST_F(FunctionListTest, ManyNamesAreFoundInAnyCase)
{
    std::vector<QString> names;
    for (int i = 0; i < 5000; ++i)
        names.push_back(QStringLiteral("Fn%1x%2z").arg((i * 7919) % 5000).arg(i % 13));
    for (const QString &name : names)
        List.AddFunction(name, Make(qPrintable(name), 2));
    const QString accented = QStringLiteral("Gr\u00F6\u00DFe");
    List.AddFunction(accented, Make("accented", 2));
    ASSERT_EQ(List.Count(), 5001);
    for (const QString &name : names) {
        for (const QString &typed : {name, name.toUpper(), name.toLower()}) {
            const TFunctionBase *found = List.FindFunction(typed);
            ASSERT_NE(found, nullptr) << typed.toStdString();
            EXPECT_EQ(found->FunctionName, name);
        }
        EXPECT_EQ(List.FindFunction(name + u'x'), nullptr);
        EXPECT_EQ(List.FindFunction(name.chopped(1)), nullptr) << name.toStdString();
    }
    EXPECT_EQ(List.FindFunction(QStringLiteral("GR\u00D6\u00DFE"))->FunctionName, QStringLiteral("accented"));
    EXPECT_EQ(List.FindFunction(u"grosse"), nullptr);
}

TEST_F(FunctionListTest, NameCharacters)
{
    List.AddFunction(QStringLiteral("Sinh"), Make("Sinh", 5));
    List.AddFunction(QStringLiteral("log10"), Make("log10", 6));
    EXPECT_TRUE(List.IsNameStartChar(u'S'));
    EXPECT_TRUE(List.IsNameStartChar(u'l'));
    EXPECT_FALSE(List.IsNameStartChar(u'i'));
    EXPECT_TRUE(List.IsNameChar(u'H'));
    EXPECT_TRUE(List.IsNameChar(u'1'));
    EXPECT_FALSE(List.IsNameChar(u'z'));
    EXPECT_FALSE(List.IsNameChar(QChar(0x3A3)));
}

TEST_F(FunctionListTest, ListNamesByCategorySkipsAliases)
{
    TFunctionBase *sin = Make("Sin", 11);
    TFunctionBase *cos = Make("Cos", 11);
    TFunctionBase *sinh = Make("Sinh", 5);
    TFunctionBase *odd = Make("Odd", 40);
    List.AddFunction(QStringLiteral("Sin"), sin);
    List.AddFunction(QStringLiteral("sine"), sin);
    List.AddFunction(QStringLiteral("Cos"), cos);
    List.AddFunction(QStringLiteral("Sinh"), sinh);
    List.AddFunction(QStringLiteral("Odd"), odd);
    List.AddFunction(QStringLiteral("nothing"), nullptr);

    QStringList names{"old"};
    List.ListNamesByCategory(1u << 11, names);
    EXPECT_EQ(names, (QStringList{"Cos", "Sin"}));
    List.ListNamesByCategory((1u << 11) | (1u << 5), names);
    EXPECT_EQ(names, (QStringList{"Cos", "Sin", "Sinh"}));
    List.ListNamesByCategory(0, names);
    EXPECT_EQ(names, (QStringList{"Cos", "Odd", "Sin", "Sinh"}));
    List.ListNamesByCategory(0xFFFFFFFFu, names);
    EXPECT_EQ(names, (QStringList{"Cos", "Sin", "Sinh"})); // category 40 is in no set
}

TEST(FunctionMasterList, OwnsItsFunctions)
{
    int destroyed = 0;
    {
        TEntryFunctionMasterList master;
        master.AddFunction(QStringLiteral("One"), std::make_unique<TCountedFunction>("One", &destroyed));
        master.AddFunction(QStringLiteral("Two"), std::make_unique<TCountedFunction>("Two", &destroyed));
        EXPECT_THROW(master.AddFunction(QStringLiteral("ONE"), std::make_unique<TCountedFunction>("X", &destroyed)),
                     EDuplicateFunctionName);
        EXPECT_EQ(destroyed, 1); // the refused object is freed at once
        master.AddFunction(QString(), std::make_unique<TCountedFunction>("Y", &destroyed));
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(master.Count(), 2);
        EXPECT_EQ(master.FindFunction(u"one")->FunctionName, QStringLiteral("One"));
    }
    EXPECT_EQ(destroyed, 4);
}

TEST(FunctionParams, Defaults)
{
    const TFunctionParams p;
    EXPECT_EQ(p.TrigUnits, 1);
    EXPECT_TRUE(p.AutoIncreaseDecimalPlaces);
    EXPECT_FALSE(p.ShowThousandthSeparators);
    EXPECT_FALSE(p.ShowThousandSeparators);
    EXPECT_EQ(p.DecimalPlaces, 99);
    EXPECT_EQ(p.StatisticsDecimalPlaces, 99);
    EXPECT_EQ(p.RoundingMethod, QStringLiteral("up"));
    EXPECT_EQ(p.TotalType, QStringLiteral("DE"));
}

TEST(EntryCellErrorInfo, ClearingTheFlagForgetsThePlace)
{
    TEntryCellErrorInfo info;
    info.SetErrorStart(5);
    info.SetErrorLength(3);
    EXPECT_EQ(info.GetErrorStart(), 0); // no error yet
    EXPECT_EQ(info.GetErrorLength(), 0);
    info.SetHasError(true);
    EXPECT_EQ(info.GetErrorStart(), 5);
    EXPECT_EQ(info.GetErrorLength(), 3);
    info.SetHasError(false);
    EXPECT_FALSE(info.HasError());
    info.SetHasError(true);
    EXPECT_EQ(info.GetErrorStart(), 0);
    EXPECT_EQ(info.GetErrorLength(), 0);
}

TEST(OperatorLineEntriesList, OwnsItsItems)
{
    TOperatorLineEntriesList list;
    EXPECT_EQ(list.AddEntry(QStringLiteral("X5"), u't', false, 3), 0);
    EXPECT_EQ(list.AddEntry(QStringLiteral("7"), u'm', true, 9), 1);
    EXPECT_EQ(list.Strings(1), QStringLiteral("7"));
    EXPECT_EQ(list.Objects(1)->TapeLetter, u'm');
    EXPECT_TRUE(list.Objects(1)->IsFocusRow);
    EXPECT_EQ(list.Objects(1)->Row, 9);

    try {
        list.AddObject(QStringLiteral("bad"), nullptr);
        FAIL() << "a missing item was accepted";
    } catch (const ETallivorneError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List item object must be a TOperatorLineEntriesListItem."));
    }
    EXPECT_EQ(list.Count(), 2);

    list.Delete(5);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 2);
    list.Delete(0);
    EXPECT_EQ(list.Strings(0), QStringLiteral("7"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(TOperatorLineEntriesList::UnsuccessfulAddItemSignal, -1);
}

// --- The base's own operations ----------------------------------------------

namespace {

class FunctionBaseTest : public EntryFixture {
protected:
    FunctionBaseTest() : Foo(QStringLiteral("Foo")) {}
    TFunctionBase Foo;
};

} // namespace

TEST_F(FunctionBaseTest, Defaults)
{
    EXPECT_FALSE(Foo.LastArgMayBeLink);
    EXPECT_FALSE(Foo.LastArgMayBeCopy);
    EXPECT_FALSE(Foo.OperatesOnLines);
    EXPECT_EQ(Foo.LineCount, 1);
    EXPECT_EQ(Foo.ArgumentCount, 0);
    EXPECT_EQ(Foo.FunctionName, QStringLiteral("Foo"));
    EXPECT_EQ(Foo.Title, QString());
    EXPECT_EQ(Foo.LineGroupId, QString());
    EXPECT_EQ(Foo.ShortLabel, QStringLiteral(" "));
    EXPECT_EQ(Foo.ArgumentForm, 0);
    EXPECT_EQ(Foo.Category, 0);
    EXPECT_FALSE(Foo.HasLineGroupId());
    EXPECT_FALSE(Foo.IsStatisticalDataSetFunction());
    Foo.ArgumentForm = 2;
    Foo.Category = 8;
    Foo.LineGroupId = QStringLiteral("lgst");
    EXPECT_TRUE(Foo.IsArgumentFormTwo());
    EXPECT_FALSE(Foo.IsArgumentFormOne());
    EXPECT_TRUE(Foo.IsStatisticalDataSetFunction());
    EXPECT_TRUE(Foo.HasLineGroupId());
}

TEST_F(FunctionBaseTest, BaseOperations)
{
    long double result = 5.0L;
    Foo.Evaluate({1.0L}, nullptr, result);
    EXPECT_EQ(result, 0.0L);
    QString text = QStringLiteral("old");
    Foo.EvaluateWithResultText({1.0, 2.0}, {}, nullptr, result, text);
    EXPECT_EQ(text, QString());
    Foo.BuildCallText({"1", "2"}, text);
    EXPECT_EQ(text, QStringLiteral("Foo"));
    EXPECT_FALSE(Foo.ArgumentAllowed(0));
    QString msg;
    int pos = 0;
    EXPECT_FALSE(Foo.ValidateArgumentText(QStringLiteral("1"), nullptr, msg, pos));
    EXPECT_EQ(msg, QStringLiteral("Function operation not defined."));
    msg.clear();
    EXPECT_FALSE(Foo.CheckArguments({1.0L}, nullptr, msg));
    EXPECT_EQ(msg, QStringLiteral("Function operation not defined."));
    EXPECT_FALSE(Foo.CheckDataCount({1.0, 2.0}, nullptr, msg));
}

TEST_F(FunctionBaseTest, CheckNumericArgument)
{
    Evaluator.Succeed(QStringLiteral("(2+3)"), 5.0L);
    Evaluator.Succeed(QStringLiteral("-(1,5)"), -1.0L);
    Evaluator.Fail(QStringLiteral("(2+"), 153, 4, QStringLiteral("Expected function, number, sign, or ("));
    const QString digits = QStringLiteral(
        "The argument for function \"Foo\" exceeds the number of allowable significant digits of 18 for the "
        "current decimal place setting.");
    const QString tiny =
        QStringLiteral("The argument for function \"Foo\" is smaller than the calculator's minimum absolute value "
                       "of 3.4E-4932");
    const QString invalid = QStringLiteral("The argument for the \"Foo\" function is not valid.");
    struct Case {
        const char *text;
        bool ok;
        QString msg;
        int pos;
    } cases[] = {
        {"1234567890.123456789", false, digits, 0},
        {"123456789012345678", true, "", 0},
        {"1,234,567,890.12345678", true, "", 0},
        {"1.234567890123456789E9", true, "", 0}, // exponent form: no digit limit
        {"1E-4933", false, tiny, 0},
        {"0", true, "", 0},
        {"-0.0", true, "", 0},
        {"pi", true, "", 0},
        {"-pi", true, "", 0},
        {"1:30", true, "", 0},
        {"3 1/2", true, "", 0},
        {"1/2", false, invalid, 0},
        {"p", false, invalid, 0},
        {"abc", false, invalid, 0},
        {"(2+3)", true, "", 0},
        {"-(1,5)", true, "", 0},
        {"(2+", false,
         "The argument for the \"Foo\" function has an expression error - Expected function, number, sign, or (", 4},
        {"", false, "", 0},
        {",", false, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString msg = QStringLiteral("old");
        int pos = 99;
        EXPECT_EQ(Foo.CheckNumericArgument(QString::fromLatin1(c.text), nullptr, msg, pos), c.ok);
        EXPECT_EQ(msg, c.msg);
        EXPECT_EQ(pos, c.pos);
    }
}

TEST_F(FunctionBaseTest, ExpressionArgumentsUseTheSeriesSettings)
{
    Evaluator.Succeed(QStringLiteral("(1)"), 1.0L);
    TFunctionParams params;
    params.TrigUnits = 0;
    params.RoundingMethod = QStringLiteral("even");
    QString msg;
    int pos = 0;
    EXPECT_TRUE(Foo.CheckNumericArgument(QStringLiteral("(1)"), &params, msg, pos));
    EXPECT_EQ(Evaluator.LastAngleUnits, 0);
    EXPECT_EQ(Evaluator.LastMethod, QStringLiteral("even"));
    EXPECT_TRUE(Foo.CheckNumericArgument(QStringLiteral("(1)"), nullptr, msg, pos));
    EXPECT_EQ(Evaluator.LastAngleUnits, 1);
    EXPECT_EQ(Evaluator.LastMethod, QStringLiteral("up"));
}

TEST_F(FunctionBaseTest, ArgumentTextWhileTyping)
{
    for (const char *text : {"", "-", "(1+", "(", "p", "-p", "pi", "c12", "c", "lt3", "1:3", "12 ", "12 3/",
                             "123456789012345678", "1.5E300", "1,234", "1.234 567", "-(2"})
        EXPECT_TRUE(TFunctionBase::IsValidArgumentText(QString::fromLatin1(text))) << text;
    for (const char *text : {"abc", "xyz", "1234567890123456789", "1/2", "--", "12 /4", "pie"})
        EXPECT_FALSE(TFunctionBase::IsValidArgumentText(QString::fromLatin1(text))) << text;
    qvGloPrc::SetFunctionPickListOpen(true);
    EXPECT_FALSE(TFunctionBase::IsValidArgumentText(QStringLiteral("c12")));
}

TEST_F(FunctionBaseTest, ArgumentListWhileTyping)
{
    EXPECT_TRUE(Foo.ValidateArgumentList(QString()));
    EXPECT_TRUE(Foo.ValidateArgumentList(QStringLiteral("1 (2+")));
    EXPECT_TRUE(Foo.ValidateArgumentList(QStringLiteral("1 2 pi")));
    EXPECT_FALSE(Foo.ValidateArgumentList(QStringLiteral("1 2 abc")));
}

TEST_F(FunctionBaseTest, CopyAndLinkArgumentsOnlyWhereAllowed)
{
    Foo.ArgumentCount = 2;
    Foo.LastArgMayBeCopy = true;
    EXPECT_FALSE(Foo.ArgumentsHaveCopyCommand(QStringLiteral("5 c12")));
    EXPECT_TRUE(Foo.ArgumentsHaveCopyCommand(QStringLiteral("c12 5")));
    EXPECT_TRUE(Foo.ArgumentsHaveCopyCommand(QStringLiteral("c12 c13")));
    EXPECT_TRUE(Foo.ArgumentsHaveCopyCommand(QStringLiteral("5 c12 c1")));
    EXPECT_FALSE(Foo.ArgumentsHaveCopyCommand(QStringLiteral("5 6")));
    EXPECT_FALSE(Foo.ArgumentsHaveCopyCommand(QString()));
    EXPECT_TRUE(Foo.ArgumentsHaveLinkCommand(QStringLiteral("5 l12"))); // links not allowed
    Foo.LastArgMayBeCopy = false;
    EXPECT_TRUE(Foo.ArgumentsHaveCopyCommand(QStringLiteral("5 c12")));
    Foo.LastArgMayBeLink = true;
    EXPECT_FALSE(Foo.ArgumentsHaveLinkCommand(QStringLiteral("5 lt12")));
    EXPECT_TRUE(Foo.ArgumentsHaveLinkCommand(QStringLiteral("lt12 5")));
    EXPECT_FALSE(Foo.ArgumentsHaveLinkCommand(QStringLiteral("5 c12")));
}
