// The normal-distribution functions and Chebyshev typed into a tape: on the
// running total when typed alone, as an operand with their number.
#include "TapeDriver.h"

#include "qvEntFun.h"

#include <string>
#include <vector>

namespace {

class NormalFunctionsTapeTest : public ::testing::Test {
protected:
    NormalFunctionsTapeTest() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
        GlobalEntryCellErrorInfo().SetHasError(false);
    }
    ~NormalFunctionsTapeTest() override { GlobalEntryCellErrorInfo().SetHasError(false); }

    // A new tape whose document gives it the program's function lists,
    // with the decimals and rounding method ("even" or "up") of its series.
    void NewTape(int decimals, const char *method)
    {
        Driver.reset();
        Tape = std::make_unique<TTestTape>();
        Tape->Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &m_registry.TypedNames(); });
        Tape->Mediator.AddTyped<TMedParam, TMedInteger>(QStringLiteral("FileObj_GetStartupDecimalPlaces"),
                                                        [decimals](const TMedParam *, TMedInteger *out) {
                                                            out->Value = decimals;
                                                        });
        Tape->Calc = std::make_unique<TTestCalculator>(Tape->Grid, &Tape->Mediator);
        Tape->Calc->Settings().RoundingMethod = std::string(method) == "even" ? 1 : 0;
        Driver = std::make_unique<TTapeDriver>(*Tape);
        Driver->FocusEntry(1);
    }
    // Each entry typed and completed with Enter.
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
    TFunctionRegistry m_registry{true};
    std::unique_ptr<TTestTape> Tape;
    std::unique_ptr<TTapeDriver> Driver;
};

TEST_F(NormalFunctionsTapeTest, RunningTotalAndOperand)
{
    struct TCase {
        std::vector<QString> entries;
        std::vector<std::string> lines;
    };
    const std::string rule = "=|==========";
    const std::vector<TCase> cases = {
        {{"1.96", "afz"}, {" |+1.96", rule, "S|1.96", " |AreaForZscore", rule, "T|0.975002", " |"}},
        {{"0.975", "ZscoreForArea"}, {" |+0.975", rule, "S|0.975", " |ZscoreForArea", rule, "T|1.959964", " |"}},
        {{"3", "che"}, {" |+3", rule, "S|3", " |Chebyshev", rule, "T|0.8889", " |"}},
        {{"1", "+zfa 0.000001"}, {" |+1", rule, "S|1", " |+ ZscoreForArea 0.000001", rule, "T|-3.753424", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.entries.back().toStdString());
        NewTape(99, "up");
        TypeEntries(c.entries);
        EXPECT_EQ(Driver->LastMessage().toStdString(), "");
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(NormalFunctionsTapeTest, RefusalsKeepTheEntryOpen)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {"ZscoreForArea 1", "The argument for function \"ZscoreForArea\" must be greater than zero and less than one."},
        {"Chebyshev 1", "The argument for function \"Chebyshev\" must be greater than 1."},
        {"AreaForZscore 0.1234567",
         "The zscore following function \"AreaForZscore\" cannot have more than 6 decimal places."},
    };
    for (const auto &[typed, message] : cases) {
        SCOPED_TRACE(typed.toStdString());
        NewTape(99, "up");
        TypeEntries({"2"});
        Driver->Type(typed);
        Driver->Enter();
        EXPECT_EQ(Driver->LastMessage().toStdString(), message);
        EXPECT_EQ(Driver->EditorText(), typed);
    }
}

} // namespace
