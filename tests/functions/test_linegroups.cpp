// The line-group function descriptors: what each declares to the tape, and
// the checks of the text typed after its name.
#include "LineGroupDescriptors.h"
#include "qvEntFun.h"

#include "LocaleInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The id by its rule: "lg", then the first letter of each capitalised word
// in lower case, "UK" and "US" whole, "As" as "a".
std::string IdByRule(const std::string &name)
{
    // DivMod gives "lgdm" and YardsAsFeetInches gives "lgyafi". Small letters add nothing, so two
    // names with the same capitals would get the same id.
    std::string id = "lg";
    for (size_t i = 0; i < name.size(); ++i) {
        // The cast is needed because isupper is undefined for negative values, which a plain char
        // may hold.
        if (!std::isupper(static_cast<unsigned char>(name[i])))
            continue;
        if (name.compare(i, 2, "UK") == 0 || name.compare(i, 2, "US") == 0) {
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i + 1])));
            // Both letters have just been added, so the second is passed over; otherwise "UK"
            // would end up as "ukk".
            ++i;
        } else {
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        }
    }
    return id;
}

class LineGroupTest : public ::testing::Test {
protected:
    LineGroupTest() : m_locale(TLocaleSnapshot::Standard()) {}

    // The name must be spelled as it is typed on the tape and be known to the registry, because
    // the result is a reference and cannot stand for a function that was not found.
    const TFunctionBase &F(const char *name)
    {
        const TFunctionBase *function = m_registry.TypedNames().FindFunction(QString::fromLatin1(name));
        EXPECT_NE(function, nullptr) << name;
        return *function;
    }
    // The message of the typed-text check, empty when it passes, and the
    // caret position.
    std::pair<std::string, int> Check(const char *name, const char *typed)
    {
        // The message and the position start with recognisable values, so a position of -5 in the
        // result means that the check did not set one.
        QString msg = QStringLiteral("old");
        int position = -5;
        const bool ok = F(name).ValidateArgumentText(QString::fromLatin1(typed), nullptr, msg, position);
        EXPECT_FALSE(!ok && msg.isEmpty()) << name << " [" << typed << "]";
        // On success the message is replaced by an empty one, so the starting text "old" never
        // reaches a comparison.
        return {ok ? std::string() : msg.toStdString(), position};
    }

    // The locale is declared before the registry, so the functions are created while the standard
    // locale is in effect.
    LocaleInfo::TScopedLocale m_locale;
    TFunctionRegistry m_registry{false};
};

TEST_F(LineGroupTest, EveryDescriptorDeclaresItsGroup)
{
    // These names drive several checks in the loop: the argument count, the call text and whether
    // an argument list is accepted.
    const std::set<std::string> withArgument = {"AsFraction", "DivMod", "FeetAsFeetInches", "InchesAsFeetInches",
                                                "YardsAsFeetInches"};
    const std::set<std::string> ownCategory = {"AsFraction", "AsRatio", "DivMod"};
    std::set<std::string> ids;
    // The count is pinned, so a descriptor added or dropped must be matched here and in the count
    // of distinct ids at the end.
    ASSERT_EQ(LineGroupDescriptors::Rows().size(), 83u);
    for (const TLineGroupDescriptorRow &row : LineGroupDescriptors::Rows()) {
        const std::string name = row.Name;
        SCOPED_TRACE(name);
        const TFunctionBase &f = F(row.Name);
        EXPECT_EQ(f.FunctionName.toStdString(), name);
        // By the rule this one name would give "lgoukagouk"; its descriptor holds a different id,
        // which is compared literally.
        EXPECT_EQ(f.LineGroupId.toStdString(), name == "OuncesUKAsGallonsOuncesUK" ? "lgousagouk" : IdByRule(name));
        ids.insert(f.LineGroupId.toStdString());
        EXPECT_EQ(f.Category, ownCategory.contains(name) ? 13 : 3);
        // DivMod needs one line more because it has two results. On the tape these are the value,
        // the call, the rule, the quotient and the remainder between the markers.
        EXPECT_EQ(f.LineCount, name == "DivMod" ? 5 : 4);
        EXPECT_EQ(f.ArgumentCount, withArgument.contains(name) ? 1 : 0);
        EXPECT_EQ(f.ArgumentForm, 1);
        EXPECT_FALSE(f.LastArgMayBeLink);
        EXPECT_FALSE(f.LastArgMayBeCopy);
        EXPECT_EQ(f.ShortLabel, QStringLiteral(" "));
        EXPECT_TRUE(f.Title.isEmpty());
        // A descriptor computes nothing and never takes the running value.
        for (int count : {0, 1, 2})
            EXPECT_FALSE(f.ArgumentAllowed(count));
        // The result starts at 5, so the 0 expected below shows that Evaluate writes it and does
        // not merely leave it alone.
        long double result = 5.0L;
        f.Evaluate({7.0L}, nullptr, result);
        EXPECT_EQ(result, 0.0L);
        QString msg;
        EXPECT_TRUE(f.CheckArguments({}, nullptr, msg));
        QString text;
        f.BuildCallText({QStringLiteral("8")}, text);
        // A function without an argument drops the 8 and yields its bare name, while the others
        // append it after a blank.
        EXPECT_EQ(text.toStdString(), withArgument.contains(name) ? name + " 8" : name);
        EXPECT_EQ(f.ValidateArgumentList(QStringLiteral("8")), withArgument.contains(name));
    }
    // A set keeps each id once, so a size equal to the number of descriptors proves that no two
    // groups share an id.
    EXPECT_EQ(ids.size(), 83u);
}

TEST_F(LineGroupTest, TextAfterTheName)
{
    struct TCase {
        const char *name;
        const char *typed;
        std::string message; // empty: passes
        int position;        // checked when refused
    };
    // This message is long and used by two cases that differ only in the caret position.
    const std::string tooMany = "Too many arguments for function \"DivMod\".  Or an argument cannot contain thousandth "
                                "separators. Or a fraction cannot be a function argument.";
    // Positions count from 1. FeetAsFeetInches may do without its argument, DivMod may not. An
    // integer is judged by value, so 16.00 passes and 2.5 does not. For DivMod a lone point reads
    // as zero. The limit of 18 digits also counts decimal places: the tiny divisor that is refused
    // has just one zero more than the one accepted at the end of the table.
    const TCase cases[] = {
        {"FeetAsYardsFeet", "", "", 0},
        {"FeetAsYardsFeet", " 2", "Function \"FeetAsYardsFeet\" does not accept an argument.", 1},
        {"AsRatio", "x", "Function \"AsRatio\" does not accept an argument.", 1},
        {"FeetAsFeetInches", "16", "", 0},
        {"FeetAsFeetInches", "16.00", "", 0},
        {"FeetAsFeetInches", " 8 ", "", 0},
        {"FeetAsFeetInches", "", "", 0},
        {"FeetAsFeetInches", "0", "The argument for function \"FeetAsFeetInches\" must be greater than zero.", 1},
        {"FeetAsFeetInches", "-4", "The argument for function \"FeetAsFeetInches\" must be greater than zero.", 1},
        {"FeetAsFeetInches", "2.5", "The argument for function \"FeetAsFeetInches\" must be an integer.", 1},
        {"AsFraction", "abc", "The argument for function \"AsFraction\" must be an integer.", 1},
        {"DivMod", "", "An unsigned integer or decimal number is required after the \"DivMod\" function.", 1},
        {"DivMod", "  ", "An unsigned integer or decimal number is required after the \"DivMod\" function.", 1},
        {"DivMod", "7 8", tooMany, 3},
        // The caret goes to the second argument even where its text also
        // occurs earlier.
        {"DivMod", "7  7", tooMany, 4},
        {"DivMod", "-7", "Sign characters are not permitted after the \"DivMod\" function.", 1},
        {"DivMod", "+7", "Sign characters are not permitted after the \"DivMod\" function.", 1},
        {"DivMod", "7x", "Only integers or decimal numbers are permitted after the \"DivMod\" function.", 1},
        {"DivMod", "0", "A zero divisor is not valid for the \"DivMod\" function.", 1},
        {"DivMod", "0.000", "A zero divisor is not valid for the \"DivMod\" function.", 1},
        {"DivMod", ".", "A zero divisor is not valid for the \"DivMod\" function.", 1},
        {"DivMod", "1234567890123456789",
         "The divisor for the \"DivMod\" function cannot have more than 18 significant digits.", 1},
        {"DivMod", "0.0000000000000000001",
         "The divisor for the \"DivMod\" function cannot have more than 18 significant digits.", 1},
        {"DivMod", "7", "", 0},
        {"DivMod", "2.5", "", 0},
        {"DivMod", "1,000", "", 0},
        {"DivMod", "123456789012345678", "", 0},
        {"DivMod", "0.000000000000000001", "", 0},
    };
    for (const TCase &c : cases) {
        const auto [message, position] = Check(c.name, c.typed);
        EXPECT_EQ(message, c.message) << c.name << " [" << c.typed << "]";
        // On success the position is whatever Check started with, so it is compared only when a
        // message is expected.
        if (!c.message.empty()) {
            EXPECT_EQ(position, c.position) << c.name << " [" << c.typed << "]";
        }
    }
    // A divisor that passes leaves the caret position as it was.
    QString msg;
    // Any value that the check would not choose by itself will do here; if 9 is still there
    // afterwards, the position was not touched.
    int position = 9;
    EXPECT_TRUE(F("DivMod").ValidateArgumentText(QStringLiteral("7"), nullptr, msg, position));
    EXPECT_EQ(position, 9);
}

} // namespace
