// The main window: start-up, shut-down and what it shows.
#include "WindowFixture.h"

#include "CalcDisplay.h"

namespace {

class CalcWindow : public WindowFixture {};

TEST_F(CalcWindow, StartsWithOneDocumentOnHiddenTabs)
{
    Open();
    ASSERT_NE(Window->Files(), nullptr);
    EXPECT_EQ(Files().GetDocumentTabCount(), 1);
    EXPECT_TRUE(Window->Form().pgeFilesPageControl->tabBar()->isHidden());
    EXPECT_EQ(Tape().Rows().LineCount(), 1);
}

} // namespace
