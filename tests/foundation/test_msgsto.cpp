// The last beep message and the list of gathered messages, without a screen.
#include "qvMsgSto.h"
#include "tMultMsg.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the store asks of its host. Each post also captures the message stored at that
// moment, which makes the order of posting and storing visible.
struct TFakeHost : qvMsgSto::IMessageStoreHost {
    struct TPost {
        int msg;
        int wParam;
        int lParam;
        QString storedAtPost;
    };
    std::vector<TPost> posts;
    bool notifyOpen = false;
    // A marker text, so that a test can tell no update from an update with an empty text.
    QString notifyText = QStringLiteral("untouched");
    int shows = 0;

    void PostMainWindowMessage(int msg, int wParam, int lParam) override
    {
        posts.push_back({msg, wParam, lParam, qvMsgSto::LastBeepMessage()});
    }
    bool NotifyWindowExists() const override { return notifyOpen; }
    void SetNotifyWindowText(const QString &text) override { notifyText = text; }
    void ShowNotifyWindow(const QString &text) override
    {
        ++shows;
        notifyOpen = true;
        notifyText = text;
    }
};

// The store keeps its host and last message globally, so both are reset around each test.
class MessageStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvMsgSto::SetHost(&host);
        qvMsgSto::SetLastBeepMessage(QString());
        // Setting the empty message above posts to the host as well. Clearing the records
        // afterwards lets each test count from zero.
        host.posts.clear();
    }
    void TearDown() override
    {
        // The host is a member of the fixture and is about to be destroyed, so the store must let
        // go of it. Doing this first also keeps the reset below from reaching the host.
        qvMsgSto::SetHost(nullptr);
        qvMsgSto::SetLastBeepMessage(QString());
    }
    TFakeHost host;
};

} // namespace

TEST_F(MessageStoreTest, AMessageShowsTheWarningSignBeforeItIsStored)
{
    const QString text = QStringLiteral("Cannot insert a group total into an empty tape.");
    qvMsgSto::SetLastBeepMessage(text);
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].msg, 0x400 + 138);
    EXPECT_EQ(host.posts[0].wParam, 0);
    EXPECT_EQ(host.posts[0].lParam, 0);
    // The message was still the old, empty one when the post arrived, so the store posts first and
    // saves afterwards.
    EXPECT_EQ(host.posts[0].storedAtPost, QString());
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), text);
    EXPECT_EQ(host.notifyText, QStringLiteral("untouched")); // no Notify window open
}

TEST_F(MessageStoreTest, AnEmptyMessageHidesTheSignAndEmptiesAnOpenNotifyWindow)
{
    qvMsgSto::SetLastBeepMessage(QStringLiteral("first"));
    // The window counts as open only from here on, so "second" is the first message passed on to
    // it.
    host.notifyOpen = true;
    qvMsgSto::SetLastBeepMessage(QStringLiteral("second"));
    EXPECT_EQ(host.notifyText, QStringLiteral("second"));
    qvMsgSto::SetLastBeepMessage(QString());
    // An empty message posts 139 where a text posts 138.
    EXPECT_EQ(host.posts.back().msg, 0x400 + 139);
    EXPECT_EQ(host.notifyText, QString());
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

TEST_F(MessageStoreTest, ShowLastBeepMessageOpensTheNotifyWindowWithIt)
{
    qvMsgSto::SetLastBeepMessage(QStringLiteral("Keypress \"q\" not valid."));
    qvMsgSto::ShowLastBeepMessage();
    // Setting the message did not open the window; the explicit call did, once.
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.notifyText, QStringLiteral("Keypress \"q\" not valid."));
}

// A null host is allowed: nothing is posted or shown, yet the message is still stored. The last
// line empties it again because the store outlives the test.
TEST(MessageStore, WorksWithoutAHost)
{
    qvMsgSto::SetHost(nullptr);
    qvMsgSto::SetLastBeepMessage(QStringLiteral("kept"));
    qvMsgSto::ShowLastBeepMessage();
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("kept"));
    qvMsgSto::SetLastBeepMessage(QString());
}

TEST(MultipleMessages, OneListGathersUntilCleared)
{
    TZor_MultMsgList &list = tMultMsg::MultMsgList();
    list.Clear();
    list.Add(QStringLiteral("Line T4: overflow"));
    // Empty strings are kept and counted, since they serve as separator lines between messages.
    list.Add(QString());
    EXPECT_EQ(&tMultMsg::MultMsgList(), &list);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Messages(), (QStringList{"Line T4: overflow", ""}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add(QStringLiteral("x"));
    tMultMsg::FreeMultMsgList();
    // The list is fetched anew here rather than through the reference taken before
    // FreeMultMsgList, and it starts out empty.
    EXPECT_EQ(tMultMsg::MultMsgList().Count(), 0);
}

TEST(MultipleMessages, RepeatsFromAnIndexOnAreDroppedWithTheirEmptyLine)
{
    const struct {
        const char *Name;
        QStringList Gathered;
        int From;
        QStringList Kept;
    } cases[] = {
        {"none", {"a", "", "b", ""}, 0, {"a", "", "b", ""}},
        {"a repeat", {"a", "", "b", "", "a", "", "c", ""}, 0, {"a", "", "b", "", "c", ""}},
        {"every message twice", {"a", "", "b", "", "a", "", "b", ""}, 0, {"a", "", "b", ""}},
        {"a repeat of a message before the index stays", {"a", "", "a", "", "a", ""}, 2, {"a", "", "a", ""}},
        {"a last repeat without its empty line", {"a", "", "a"}, 0, {"a", ""}},
    };
    TZor_MultMsgList &list = tMultMsg::MultMsgList();
    for (const auto &c : cases) {
        list.Clear();
        for (const QString &message : c.Gathered)
            list.Add(message);
        list.RemoveRepeats(c.From);
        EXPECT_EQ(list.Messages(), c.Kept) << c.Name;
    }
    // The list is shared by the whole program, so it is left empty for other tests.
    list.Clear();
}
