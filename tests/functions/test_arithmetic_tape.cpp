// Entry functions typed into a tape: with an argument a function gives an
// operand, without one it works on the running total; refusals keep the
// entry open.
#include "TapeDriver.h"

#include "ExprServices.h"
#include "qvEntFun.h"

#include <string>
#include <vector>

namespace {

class ArithmeticTapeTest : public ::testing::Test {
protected:
    ArithmeticTapeTest() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
        GlobalEntryCellErrorInfo().SetHasError(false);
    }
    ~ArithmeticTapeTest() override { GlobalEntryCellErrorInfo().SetHasError(false); }

    // A new tape with floating decimals whose document gives it the
    // program's function lists.
    void NewTape()
    {
        Driver.reset();
        Tape = std::make_unique<TTestTape>();
        Tape->Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &m_registry.TypedNames(); });
        Tape->Mediator.AddTyped<TMedParam, TMedInteger>(QStringLiteral("FileObj_GetStartupDecimalPlaces"),
                                                        [](const TMedParam *, TMedInteger *out) { out->Value = 99; });
        Tape->Calc = std::make_unique<TTestCalculator>(Tape->Grid, &Tape->Mediator);
        Driver = std::make_unique<TTapeDriver>(*Tape);
        Driver->FocusEntry(1);
    }
    void TypeEntries(const std::vector<QString> &entries)
    {
        for (const QString &entry : entries) {
            Driver->Type(entry);
            Driver->Enter();
        }
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        TCalculator &tape = **Tape;
        for (int r = 1; r <= tape.Rows().LastRow(); ++r)
            lines.push_back((tape.Rows().GetLineCode(r) + u'|' + tape.Rows().GetEntryText(r)).toStdString());
        return lines;
    }

    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    TExpressionServices m_expressions;
    TFunctionRegistry m_registry{true};
    std::unique_ptr<TTestTape> Tape;
    std::unique_ptr<TTapeDriver> Driver;
};

TEST_F(ArithmeticTapeTest, WithAndWithoutAnArgument)
{
    struct TCase {
        std::vector<QString> entries;
        std::vector<std::string> lines;
    };
    const std::string rule = "=|==========";
    const std::vector<TCase> cases = {
        // An argument gives an operand for the entry's operator.
        {{"2", "Square 5"}, {" |+2", rule, "S|2", " |+ Square 5", rule, "T|27", " |"}},
        {{"1", "log 1000"}, {" |+1", rule, "S|1", " |+ log 1,000", rule, "T|4", " |"}},
        {{"1", "sin 30"}, {" |+1", rule, "S|1", " |+ sin 30", rule, "T|1.5", " |"}},
        // Alone, the function takes the running total.
        {{"9", "sqrt"}, {" |+9", rule, "S|9", " |SquareRoot", rule, "T|3", " |"}},
        {{"1000", "log"}, {" |+1,000", rule, "S|1,000", " |log", rule, "T|3", " |"}},
        {{"30", "sin"}, {" |+30", rule, "S|30", " |sin", rule, "T|0.5", " |"}},
        // Two values: one typed, the running total as the second.
        {{"4", "hyp 3"}, {" |+4", rule, "S|4", " |Hypotenuse 3", rule, "T|5", " |"}},
        // div, mod and the limits always work on the running total.
        {{"100", "div 7"}, {" |+100", rule, "S|100", " |div 7", rule, "T|14", " |"}},
        {{"10", "mod 3"}, {" |+10", rule, "S|10", " |mod 3", rule, "T|1", " |"}},
        {{"120", "aa 100"}, {" |+120", rule, "S|120", " |AmountAbove 100", rule, "T|20", " |"}},
        {{"10.3", "AmountAbove 10.1"}, {" |+10.3", rule, "S|10.3", " |AmountAbove 10.1", rule, "T|0.2", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.entries.back().toStdString());
        NewTape();
        TypeEntries(c.entries);
        EXPECT_EQ(Driver->LastMessage().toStdString(), "");
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(ArithmeticTapeTest, RefusedEntriesStayOpenWithTheMessage)
{
    struct TCase {
        QString first;
        QString typed; // as the editor keeps it
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"2", "Reciprocal 0", "Function \"Reciprocal\" cannot operate on a zero value."},
        {"-4", "SquareRoot", "Function \"SquareRoot\" cannot operate on a negative number."},
        {"2", "Ln 0", "The log of zero is undefined."},
        {"-5", "Log", "The log of a negative number is undefined."},
        {"2", "Tan 90", "Function \"tan\" calculated a result of infinity."},
        {"2700", "Cot", "Function \"cot\" calculated a result of infinity."},
        {"100", "Div 0", "A zero divisor is not valid for the \"div\" operator."},
        {"100", "Div", "An integer is required after the \"div\" operator."},
        {"0", "Mod 3", "A zero operand is not valid for the \"mod\" operator."},
        {"5", "LowerLimit", "Function \"LowerLimit\" requires one argument."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        NewTape();
        TypeEntries({c.first});
        const std::vector<std::string> before = Lines();
        Driver->Beeps = 0;
        Driver->Type(c.typed);
        Driver->Enter();
        EXPECT_EQ(Driver->LastMessage().toStdString(), c.message);
        EXPECT_GE(Driver->Beeps, 1);
        EXPECT_EQ(Driver->EditorText(), c.typed);
        std::vector<std::string> after = Lines();
        ASSERT_FALSE(after.empty());
        after.back() = " |";
        EXPECT_EQ(after, before);
    }
}

} // namespace
