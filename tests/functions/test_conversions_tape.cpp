// Conversions typed into a tape: a value followed by a conversion's name or
// alias converts the running total, and the entry shows the canonical name
// of the user's locale.
#include "TapeDriver.h"

#include "qvEntFun.h"

#include <string>
#include <vector>

namespace {

class ConversionTapeTest : public ::testing::Test {
protected:
    ConversionTapeTest() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        qvGloPrc::SetFunctionPickListOpen(false);
        GlobalEntryCellErrorInfo().SetHasError(false);
    }
    ~ConversionTapeTest() override { GlobalEntryCellErrorInfo().SetHasError(false); }

    // A new floating-decimals tape with the function lists of a measurement
    // system.
    void NewTape(bool usMeasurement)
    {
        Driver.reset();
        TFunctionRegistry &registry = usMeasurement ? m_us : m_other;
        Tape = std::make_unique<TTestTape>();
        Tape->Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [&registry](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &registry.TypedNames(); });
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
    TFunctionRegistry m_us{true};
    TFunctionRegistry m_other{false};
    std::unique_ptr<TTestTape> Tape;
    std::unique_ptr<TTapeDriver> Driver;
};

TEST_F(ConversionTapeTest, ValueAndNameGiveTheConvertedValue)
{
    struct TCase {
        bool us;
        const char *value;
        const char *typed;
        const char *shown; // the entry as the tape rewrites it
        const char *total;
    };
    const TCase cases[] = {
        {true, "1", "SqMilesToAcres", "SqMilesToAcres", "639.99744000256"},
        {true, "10", "fttm", "FeetToMeters", "3.048"},
        {false, "10", "fttm", "FeetToMetres", "3.048"},
        {false, "10", "feettometers", "FeetToMetres", "3.048"},
        {true, "1", "galtq", "GallonsUSToQuartsUS", "4"},
        {false, "1", "gtq", "GallonsUKToQuartsUK", "4"},
        {true, "1", "aftguk", "AcreFeetToGallonsUK", "271,329.700570852963"},
        {true, "36.6", "cetfa", "CelsiusToFahrenheit", "97.88"},
        {false, "-40", "dctdf", "CelsiusToFahrenheit", "-40"},
        {true, "180", "dtr", "DegreesToRadians", "3.14159265358979324"},
        {true, "3", "gbtmb", "GigabytesToMegabytes", "3,072"},
    };
    const std::string rule = "=|==========";
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.us ? " US" : " other"));
        NewTape(c.us);
        TypeEntries({QString::fromLatin1(c.value), QString::fromLatin1(c.typed)});
        EXPECT_EQ(Driver->LastMessage().toStdString(), "");
        const std::string value = c.value[0] == '-' ? c.value : std::string("+") + c.value;
        const std::vector<std::string> expected = {" |" + value,           rule, std::string("S|") + c.value,
                                                   std::string(" |") + c.shown, rule, std::string("T|") + c.total,
                                                   " |"};
        EXPECT_EQ(Lines(), expected);
    }
}

TEST_F(ConversionTapeTest, RefusedEntriesStayOpenWithTheMessage)
{
    struct TCase {
        QString first;
        QString typed;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"2.5", "FeetToMeters 3", "No number is permitted after the function name \"FeetToMeters\"."},
        {"1:30", "HoursToMinutes",
         "Function \"HoursToMinutes\" can only operate when the series' total type is set to decimal or scientific "
         "format."},
        // Only the favoured member's short forms exist: none of this one in
        // a US-measurement locale.
        {"1", "gtq", "\"gtq\" is not a valid function name or abbreviation."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        NewTape(true);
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
