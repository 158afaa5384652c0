// The interim program window: deferred messages, the warning sign and the
// Notify window.
#include "TapeWindow.h"

#include "qvCalObj.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "tMultMsg.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

constexpr int UM_ShowMultipleMessages = qvMsgSto::WM_USER + 108;

void RunPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(TapeWindow, StartsWithOneEmptyTapeLine)
{
    TTapeWindow window(QStringLiteral("budget.tlv"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - budget.tlv"));
    EXPECT_EQ(window.Tape().LineCount(), 1);
    EXPECT_EQ(window.Tape().GetLineCode(1), QStringLiteral(" "));
    EXPECT_EQ(window.Tape().StartupDecimalPlaces(), 2);
    EXPECT_EQ(window.Tape().StartupTrigUnits(), QChar(u'D'));
}

TEST(TapeWindow, WarningSignFollowsTheLastBeepMessage)
{
    TTapeWindow window{QString()};
    window.show();
    qvMsgSto::SetLastBeepMessage(QStringLiteral("Cannot insert a group total into an empty tape."));
    RunPosted();
    EXPECT_TRUE(window.WarningShown());
    qvMsgSto::SetLastBeepMessage(QString());
    RunPosted();
    EXPECT_FALSE(window.WarningShown());
}

TEST(TapeWindow, TapeMessagesArePostedAndRunLater)
{
    TTapeWindow window{QString()};
    window.Tape().PostMainFormMessage(nullptr, qvMsgSto::UM_ShowWarningIcon, 0, 0);
    EXPECT_FALSE(window.WarningShown()); // nothing runs inside the caller
    RunPosted();
    EXPECT_TRUE(window.WarningShown());
}

TEST(TapeWindow, MessagesDoNotRunWhileTheTapeLetsMessagesRun)
{
    TTapeWindow window{QString()};
    window.PostMessage(qvMsgSto::UM_ShowWarningIcon, 0, 0);
    qvCalObj::ProcessPendingMessages(); // a long tape operation lets messages run
    EXPECT_FALSE(window.WarningShown());
    RunPosted();
    EXPECT_TRUE(window.WarningShown());
}

TEST(TapeWindow, GatheredMessagesGoToTheNotifyWindow)
{
    TTapeWindow window{QString()};
    window.show();
    tMultMsg::MultMsgList().Add(QStringLiteral("Operation at line T3 not performed."));
    tMultMsg::MultMsgList().Add(QString());
    window.PostMessage(UM_ShowMultipleMessages, 0, 0);
    RunPosted();
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    EXPECT_TRUE(qvMulMsg::NotifyWindow()->MessageText().contains(QStringLiteral("line T3")));
    EXPECT_EQ(tMultMsg::MultMsgList().Count(), 0);
}
