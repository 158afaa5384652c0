// The registry's line-group functions and the tape's line groups: every
// descriptor leads to its group, and groups typed with the program's
// function lists.
#include "FunctionTapeFixture.h"

#include "LineGroupDescriptors.h"
#include "LineGroupManager.h"

#include <string>
#include <vector>

namespace {

using LineGroupTapeTest = TFunctionTapeTest;

// Lines() gives a row as its line code, a bar and its entry text, so this is a row with code "="
// and ten equals signs. The expected lists use it under the total and again inside the group.
const std::string Rule = "=|==========";

TEST(LineGroupDescriptorsAndGroups, EveryDescriptorLeadsToItsGroup)
{
    // The loop runs over the registry's own rows, so a descriptor added there is checked without
    // touching this test.
    for (const TLineGroupDescriptorRow &row : LineGroupDescriptors::Rows()) {
        SCOPED_TRACE(row.Name);
        const TLineGroupBase *group = LineGroupManager().FindById(QString::fromLatin1(row.Id));
        // The pointer is dereferenced below, so a missing group has to end the test here.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->FunctionName(), QString::fromLatin1(row.Name));
        EXPECT_EQ(group->ResultRowCount(), row.LineCount);
        // The group's class tells whether it takes an argument. Comparing two booleans catches a
        // mismatch in either direction between class and row.
        const bool takesArgument = dynamic_cast<const TOneFunctOneIntArgLineGroupBase *>(group) != nullptr;
        EXPECT_EQ(takesArgument, row.Argument == TLineGroupArgument::PositiveWhole);
    }
}

TEST_F(LineGroupTapeTest, TypedUnderATotal)
{
    NewTape(2);
    TypeEntries({QStringLiteral("5.5"), QStringLiteral("FeetAsFeetInches")});
    EXPECT_EQ(Driver->LastMessage(), QString());
    // The group sits between "<" and ">": source, function, rule, result. 5.5 ft is 5 ft and 0.5 *
    // 12 = 6 in.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.50", Rule, "T|5.50", "<|", " |5.50", " |FeetAsFeetInches",
                                                 Rule, " |5 ft  6.000 in", ">|", " |"}));
}

TEST_F(LineGroupTapeTest, TheArgumentIsReadAsItsCheckReadsIt)
{
    NewTape();
    TypeEntries({QStringLiteral("2.375"), QStringLiteral("AsFraction 8.00")});
    EXPECT_EQ(Driver->LastMessage(), QString());
    // "8.00" counts as the whole number 8 and the row keeps it as typed; 2.375 is 2 3/8.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+2.375", Rule, "T|2.375", "<|", " |2.375", " |AsFraction 8.00",
                                                 Rule, " |2 3/8", ">|", " |"}));
}

// A source holding a call keeps the blanks between its arguments: with
// thousandth separators shown, removing them would join 1.5 and 2.
TEST_F(LineGroupTapeTest, ACallAsSourceKeepsItsArguments)
{
    NewTape();
    Tape->Calc->Settings().ThousandthSeparators = true;
    const QString params = QStringLiteral("STYP=lgfafi");
    Tape->Build({{" ", "+Hypotenuse 1.5  2"}, {"<", "", params}, {" ", "", params}, {" ", "FeetAsFeetInches", params},
                 {"=", "==========", params}, {" ", "", params}, {">", "", params}, {" ", ""}});
    (*Tape)->Hooks().MarkLineGroupForRecalc(2);
    // Rows count from 1: row 2 is the marked "<", and rows 3 and 6 were built blank, so their
    // texts come from this call. The square root of 1.5^2 + 2^2 is 2.5, hence 2 ft 6 in.
    LineGroupManager().RecalcMarkedLineGroups(**Tape);
    EXPECT_EQ((*Tape)->Rows().GetEntryText(3), QStringLiteral("Hypotenuse 1.5  2"));
    EXPECT_EQ((*Tape)->Rows().GetEntryText(6), QStringLiteral("2 ft  6.000 in"));
}

} // namespace
