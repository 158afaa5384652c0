// The key injector on the offscreen platform: queued keys reach the focused
// grid one by one, in order, after the work posted before them.
#include "SimKeysInjector.h"
#include "tExtGridView.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class KeyInjectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SimKeys::ResetKeyboard();
        view.resize(300, 200);
        view.Grid().SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor);
        view.Grid().OnKeyPress = [this](TZor_ExtStringGrid &, QChar &k) {
            log.push_back(std::string("press ") + static_cast<char>(k.unicode()));
            if (onPress)
                onPress(k);
        };
        view.show();
        view.activateWindow();
        view.setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { SimKeys::ResetKeyboard(); }

    // Runs the event loop until no key has waited for a few rounds, so that
    // deferred work and the keys it types again are done too.
    static void Pump()
    {
        for (int i = 0, idle = 0; i < 10000 && idle < 5; ++i) {
            QApplication::processEvents();
            idle = SimKeys::HasQueuedKeys() ? 0 : idle + 1;
        }
    }

    TKeyInjector injector;
    TZor_ExtStringGridView view;
    std::vector<std::string> log;
    std::function<void(QChar &)> onPress;
};

} // namespace

TEST_F(KeyInjectorTest, ABurstOfTypedKeysArrivesInOrder)
{
    SimKeys::TypeText(QStringLiteral("12.5"));
    SimKeys::TypeText(QStringLiteral("+3"));
    EXPECT_TRUE(log.empty()); // nothing arrives while the current event runs
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 1", "press 2", "press .", "press 5", "press +",
                                             "press 3"}));
    EXPECT_EQ(view.Grid().Cells(1, 1), QStringLiteral("12.5+3"));
}

TEST_F(KeyInjectorTest, CollectedKeysAreReplayedAfterADeferredAction)
{
    // "+" ends the line: the keys typed after it are taken out, a deferred
    // action moves to the next line, and the keys are typed again there.
    onPress = [this](QChar &k) {
        if (k != u'+')
            return;
        QString rest;
        SimKeys::CollectTypedChars(rest);
        log.push_back("collected " + rest.toStdString());
        QMetaObject::invokeMethod(
            &view,
            [this, rest] {
                log.push_back("deferred");
                view.Grid().SetRow(2);
                SimKeys::TypeText(rest);
            },
            Qt::QueuedConnection);
    };
    SimKeys::TypeText(QStringLiteral("5+78"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 5", "press +", "collected 78", "deferred",
                                             "press 7", "press 8"}));
    EXPECT_EQ(view.Grid().Cells(1, 1), QStringLiteral("5+"));
    EXPECT_EQ(view.Grid().Cells(1, 2), QStringLiteral("78"));
}

TEST_F(KeyInjectorTest, WorkPostedByAKeyRunsBeforeTheNextKey)
{
    onPress = [this](QChar &k) {
        if (k == u'a')
            QMetaObject::invokeMethod(&view, [this] { log.push_back("posted"); }, Qt::QueuedConnection);
    };
    SimKeys::TypeText(QStringLiteral("ab"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press a", "posted", "press b"}));
}

TEST_F(KeyInjectorTest, ShortcutKeysTriggerTheWindowsAction)
{
    QAction zeroTotal(&view);
    zeroTotal.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    view.addAction(&zeroTotal);
    int triggered = 0;
    QObject::connect(&zeroTotal, &QAction::triggered, [&] { ++triggered; });
    SimKeys::KeyDown(VK_CONTROL);
    SimKeys::PressKey('O');
    SimKeys::KeyUp(VK_CONTROL);
    SimKeys::TypeText(QStringLiteral("4"));
    Pump();
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"press 4"}));
}

TEST_F(KeyInjectorTest, FlushedKeysNeverArrive)
{
    SimKeys::TypeText(QStringLiteral("99"));
    SimKeys::FlushKeyboardMessages();
    Pump();
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyInjectorTest, ACommandRunsAfterTheKeysQueuedBeforeIt)
{
    const auto command = [this](const char *name) {
        return [this, name] { log.push_back(std::string("command ") + name); };
    };
    injector.QueueCommand(command("alone"));
    EXPECT_EQ(log, (std::vector<std::string>{"command alone"})) << "nothing waits: at once";
    log.clear();

    SimKeys::TypeText(QStringLiteral("12"));
    injector.QueueCommand(command("first"));
    SimKeys::TypeText(QStringLiteral("3"));
    injector.QueueCommand(command("second"));
    injector.QueueCommand(command("third"));
    EXPECT_TRUE(log.empty());
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 1", "press 2", "command first", "press 3", "command second",
                                             "command third"}));
    EXPECT_FALSE(injector.HasQueuedCommands());
}

TEST_F(KeyInjectorTest, ACommandBehindKeysTakenOutByTheProgramStillRuns)
{
    // "+" ends the line: the tape takes the keys after it out of the queue.
    onPress = [](QChar &k) {
        if (k == u'+') {
            QString rest;
            SimKeys::CollectTypedChars(rest);
        }
    };
    SimKeys::TypeText(QStringLiteral("5+7"));
    injector.QueueCommand([this] { log.push_back("command"); });
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 5", "press +", "command"}));

    log.clear();
    SimKeys::TypeText(QStringLiteral("99"));
    injector.QueueCommand([this] { log.push_back("after the flush"); });
    SimKeys::FlushKeyboardMessages();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"after the flush"}));
}

TEST_F(KeyInjectorTest, AHeldInjectorRunsNoCommand)
{
    injector.Hold();
    injector.QueueCommand([this] { log.push_back("command"); });
    SimKeys::TypeText(QStringLiteral("4"));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(log.empty());
    injector.Release();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"command", "press 4"}));
}
