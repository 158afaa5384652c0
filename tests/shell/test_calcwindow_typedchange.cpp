// A number typed over a line inside the tape and not completed, then a
// command from the window that recalculates the tape: the totals keep
// counting the line as last completed, Esc gives that line back beside
// them, and Enter completes the typed change.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "zorspin.h"

#include <QTimer>

#include <functional>
#include <ostream>

namespace {

class TypedChangeWindow;

struct TWindowRoad {
    const char *Name;
    std::function<void(TypedChangeWindow &)> Command;
    QStringList AfterEsc;
    QStringList AfterEnter;
};

void PrintTo(const TWindowRoad &road, std::ostream *out)
{
    *out << road.Name;
}

class TypedChangeWindow : private TRegistryInForce,
                          public WindowFixture,
                          public ::testing::WithParamInterface<TWindowRoad> {
public:
    using WindowFixture::Click;
    using WindowFixture::Form;
    using WindowFixture::RunPosted;

protected:
    void SetUp() override { OpenForTyping(); }
};

TEST_P(TypedChangeWindow, EscGivesTheLineBackBesideItsTotalsAndEnterCompletesIt)
{
    const TWindowRoad &road = GetParam();
    Enter(QStringLiteral("1+7"));
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Up);
    Type(QStringLiteral("5"));
    ASSERT_EQ(Lines().at(1), QStringLiteral(" |+5"));

    road.Command(*this);
    EXPECT_EQ(Lines().at(1), QStringLiteral(" |+5")) << "the typed text stays";
    Press(Qt::Key_Escape);
    EXPECT_EQ(Lines(), road.AfterEsc);

    // Back onto the line, its number selected, and typed over again.
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    Type(QStringLiteral("5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(), road.AfterEnter);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, TypedChangeWindow,
    ::testing::Values(
        TWindowRoad{"RoundEven", [](TypedChangeWindow &t) { t.Click(t.Form().mniOptionsRoundEven); },
                    {" |+1.00", " |+7.00", "=|==========", "T|8.00", " |"},
                    {" |+1.00", " |+5.00", "=|==========", "T|6.00", " |"}},
        // One click on the decimals box's up arrow, applied when its timer
        // runs out.
        TWindowRoad{"DecimalPlacesArrow",
                    [](TypedChangeWindow &t) {
                        t.Form().spnDecimals->stepUp();
                        t.RunPosted();
                        ASSERT_TRUE(t.Form().tmrDecimalExit->isActive());
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Form().tmrDecimalExit->isActive(); }, 5000));
                        t.RunPosted();
                    },
                    {" |+1.000", " |+7.000", "=|==========", "T|8.000", " |"},
                    {" |+1.000", " |+5.000", "=|==========", "T|6.000", " |"}}),
    [](const ::testing::TestParamInfo<TWindowRoad> &info) { return std::string(info.param.Name); });

} // namespace
