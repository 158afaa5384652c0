// The Notify window and the message store's host in the program.
#include "qvMulMsg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Qt does not run deferred deletions from a plain processEvents call at this level, so they are
// sent explicitly. Without this a closed window would still seem to exist.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace

// Horizontally the window goes to the right if it ends short of the screen width, else to the
// left, else flush with the right edge. Vertically its middle is aligned with the other window's
// and then kept on the screen: 50 + 600 / 2 - 200 / 2 = 250, whereas a result of 900 becomes 768 -
// 200 = 568.
TEST(NotifyPlacement, BesideTheOtherWindowWhereThereIsRoom)
{
    const QSize screen(1024, 768);
    struct TCase {
        int left, width, height, top, ownHeight;
        QPoint expected;
    };
    const std::vector<TCase> cases = {
        {100, 400, 600, 50, 200, {500, 250}},  // room on the right
        {611, 200, 100, 200, 200, {811, 150}}, // 611 + 200 + 212 = 1023 still fits
        {612, 200, 100, 200, 200, {400, 150}}, // no room on the right: on the left
        {700, 324, 600, 50, 200, {488, 250}},
        {100, 900, 600, 50, 200, {812, 250}},  // no room either side: flush right
        {100, 400, 2000, 0, 200, {500, 568}},  // would run off the bottom
        {100, 400, 100, -300, 200, {500, 0}},  // would start above the screen
        {100, 400, 101, 200, 201, {500, 150}}, // halves round toward zero: 50 + 200 - 100
    };
    for (const auto &c : cases) {
        const QPoint p = TfrmMultipleMsg::PlaceBesidePosition(c.left, c.width, c.height, c.top,
                                                              QSize(212, c.ownHeight), screen);
        EXPECT_EQ(p, c.expected) << c.left << "," << c.width << "," << c.height << "," << c.top;
    }
}

TEST(NotifyWindow, OneWindowCreatedOnUseAndFreedWhenClosed)
{
    QWidget owner;
    qvMulMsg::SetOwnerWindow(&owner);
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
    TfrmMultipleMsg *w = qvMulMsg::NotifyWindow();
    EXPECT_TRUE(qvMulMsg::NotifyWindowExists());
    EXPECT_EQ(qvMulMsg::NotifyWindow(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tallivorne - Notify"));
    EXPECT_EQ(w->size(), QSize(212, 173));
    EXPECT_EQ(w->parentWidget(), &owner);
    EXPECT_TRUE(w->mmoMessages->isReadOnly());
    EXPECT_EQ(w->btnOk->text(), QStringLiteral("Ok"));
    w->SetMessages({QStringLiteral("first"), QString(), QStringLiteral("second")});
    EXPECT_EQ(w->MessageText(), QStringLiteral("first\n\nsecond"));
    w->show();
    w->btnOk->click();
    // Closing only schedules the deletion, so it has to be carried out before the window counts as
    // gone.
    RunDeferredDeletes();
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());

    // Esc in the text box closes it too; the next use makes a new one.
    TfrmMultipleMsg *again = qvMulMsg::NotifyWindow();
    again->resize(400, 400);
    again->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the text box, not the window, because that is where the focus can be when
    // Esc is pressed.
    QCoreApplication::sendEvent(again->mmoMessages, &esc);
    RunDeferredDeletes();
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
    // The new window has the standard size, so the resize to 400 by 400 was not remembered.
    EXPECT_EQ(qvMulMsg::NotifyWindow()->size(), QSize(212, 173));
    delete qvMulMsg::NotifyWindow();
    // The owner is a local widget, so the global pointer to it is dropped before it is destroyed.
    qvMulMsg::SetOwnerWindow(nullptr);
}

TEST(NotifyWindow, TheStoreShowsAndEmptiesTheWindowThroughItsHost)
{
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 300, 400);
    std::vector<int> posted;
    // Creating the host is enough to make mainWindow the parent of the Notify window; the test
    // does not set an owner itself.
    TNotifyWindowHost host(&mainWindow, [&](int msg, int, int) { posted.push_back(msg); });
    qvMsgSto::SetHost(&host);

    qvMsgSto::SetLastBeepMessage(QStringLiteral("The tape is empty.\r\nNothing to copy."));
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
    qvMsgSto::ShowLastBeepMessage();
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    TfrmMultipleMsg *w = qvMulMsg::NotifyWindow();
    EXPECT_TRUE(w->isVisible());
    // The text box turns the CR LF pair into a single line feed.
    EXPECT_EQ(w->MessageText(), QStringLiteral("The tape is empty.\nNothing to copy."));
    EXPECT_EQ(w->parentWidget(), &mainWindow);

    qvMsgSto::SetLastBeepMessage(QString());
    EXPECT_EQ(w->MessageText(), QString());
    // Showing the message posted nothing; the two entries come from setting and then emptying it.
    EXPECT_EQ(posted, (std::vector<int>{0x400 + 138, 0x400 + 139}));

    w->close();
    RunDeferredDeletes();
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
    // Both the host and the main window are locals, so the global pointers are cleared before they
    // go out of scope.
    qvMsgSto::SetHost(nullptr);
    qvMulMsg::SetOwnerWindow(nullptr);
}
