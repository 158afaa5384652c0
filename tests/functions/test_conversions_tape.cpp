// Conversions typed into a tape: a value followed by a conversion's name or
// alias converts the running total, and the entry shows the canonical name
// of the user's locale.
#include "FunctionTapeFixture.h"

#include <string>
#include <vector>

namespace {

// The tape of a measurement system's function lists.
class ConversionTapeTest : public TFunctionTapeTest {
protected:
    void NewTape(bool usMeasurement) { TFunctionTapeTest::NewTape(usMeasurement ? m_registry : m_other); }

    TFunctionRegistry m_other{false};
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
    for (const TCase &c : cases)
        ExpectRefused(c.first, c.typed, c.message);
}

} // namespace
