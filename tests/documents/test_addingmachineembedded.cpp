// In adding-machine mode a multiplicative key typed after a number or a
// quick command on a line inside the tape turns that line into the first
// line of a new embedded series: the series around it counts only the
// external total line's operator until the embedded series closes, and its
// totals say so at once.
#include "DocumentFixture.h"

#include "qvSidObj.h"

namespace {

class AddingMachineEmbeddedTest : public TEveryTapeTest {};

// The command harness's road, step by step as the harness takes it (keys
// typed again and posted messages are dropped): "2+7" totalled on the main
// tape and copied to the side tape, whose series "P" ends before +7.00 and
// whose +7.00 becomes "+ls"; "r" makes it an embedded series. After every
// step a recalculation keeps every tape, as the fixture checks at its end.
TEST_F(AddingMachineEmbeddedTest, TheSideTapeOfTheCommandHarnessRoadTotalsItsLines)
{
    Keys.Type(*Main, QStringLiteral("2+7"), true);
    Doc->Side().CopyToSide();
    Host.Control->ClickTab(2);
    ASSERT_EQ(&Doc->CurrentTape(), Side);
    Doc->Commands().SetCurrentTapeDataEntryOption(5);
    for (const char *key : {"}", "P", "l", "s", "r"}) {
        Keys.Type(*Side, QString::fromLatin1(key));
        SimKeys::FlushKeyboardMessages();
        ExpectRecalculationKeepsTapes(*Doc, std::string("after ") + key);
    }
    EXPECT_EQ(Lines(*Side), (std::vector<std::string>{" |+2.00", "=|==========", "S|2.00", "(|", " |ls", ")|",
                                                      " |+", "=|==========", "T|2.00", "Z|0.00", " |"}));
}

} // namespace
