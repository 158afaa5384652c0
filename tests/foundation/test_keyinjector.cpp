// The key injector on the offscreen platform: queued keys reach the focused
// grid one by one, in order, after the work posted before them; the keys
// the user types join them in their turn.
#include "SimKeysInjector.h"
#include "TypedAhead.h"
#include "tExtGridView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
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

// --- The keys the user types ----------------------------------------------------------------

TEST_F(KeyInjectorTest, KeysTypedWhileTheProgramsKeysWaitFollowThem)
{
    SimKeys::TypeText(QStringLiteral("12"));
    QTest::keyClicks(&view, QStringLiteral("34"));
    EXPECT_TRUE(log.empty()) << "they wait behind the program's";
    EXPECT_EQ(SimKeys::QueuedKeyCount(), 8);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 1", "press 2", "press 3", "press 4"}));
    EXPECT_EQ(view.Grid().Cells(1, 1), QStringLiteral("1234"));
    // Nothing waits: a typed key arrives at once.
    QTest::keyClick(&view, '5');
    EXPECT_EQ(log.back(), "press 5");
}

TEST_F(KeyInjectorTest, KeysTheProgramTypesGoBeforeTheUsersWaitingKeys)
{
    // "+" ends the line and types what the line after it starts with; the
    // user's keys typed meanwhile come after.
    onPress = [](QChar &k) {
        if (k == u'+')
            SimKeys::TypeText(QStringLiteral("="));
    };
    SimKeys::TypeText(QStringLiteral("5+"));
    TTypedAhead keys;
    keys.Type(QStringLiteral("78"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 5", "press +", "press =", "press 7", "press 8"}));
}

TEST_F(KeyInjectorTest, CollectingTakesTheUsersCharactersUpToAKeyThatTypesNone)
{
    onPress = [this](QChar &k) {
        if (k != u'+')
            return;
        QString rest;
        SimKeys::CollectTypedChars(rest);
        log.push_back("collected " + rest.toStdString());
    };
    SimKeys::TypeText(QStringLiteral("5+6"));
    QTest::keyClicks(&view, QStringLiteral("7A"));
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, '8');
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 5", "press +", "collected 67A", "press 8"}))
        << "Left and the key after it stay";

    // Flushing throws every one away.
    log.clear();
    onPress = [](QChar &k) {
        if (k == u'x')
            SimKeys::FlushKeyboardMessages();
    };
    SimKeys::TypeText(QStringLiteral("x"));
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClicks(&view, QStringLiteral("99"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press x"}));
    EXPECT_FALSE(SimKeys::HasQueuedKeys());
}

TEST_F(KeyInjectorTest, ATypedKeyWaitsForWorkPostedBeforeIt)
{
    bool workWaits = false;
    injector.SetWorkWaiting([&workWaits] { return workWaits; });
    workWaits = true;
    QMetaObject::invokeMethod(
        &view,
        [this, &workWaits] {
            log.push_back("posted");
            workWaits = false;
        },
        Qt::QueuedConnection);
    QTest::keyClicks(&view, QStringLiteral("12"));
    EXPECT_TRUE(log.empty());
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "press 1", "press 2"}));
}

TEST_F(KeyInjectorTest, ATypedShortcutActsInItsTurn)
{
    QAction zeroTotal(&view);
    zeroTotal.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    view.addAction(&zeroTotal);
    QObject::connect(&zeroTotal, &QAction::triggered, [this] { log.push_back("zero total"); });
    for (const bool platformPath : {false, true}) {
        SCOPED_TRACE(platformPath ? "typed on the keyboard" : "sent to the grid");
        log.clear();
        SimKeys::TypeText(QStringLiteral("4"));
        TTypedAhead keys;
        if (platformPath)
            keys.Press(Qt::Key_O, Qt::ControlModifier);
        else
            QTest::keyClick(&view, Qt::Key_O, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(log, (std::vector<std::string>{"press 4", "zero total"}));
    }
}

TEST_F(KeyInjectorTest, WhileHeldTypedKeysWaitButAModalWindowsKeysArriveAtOnce)
{
    injector.Hold();
    QTest::keyClick(&view, '4');
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(log.empty());

    // A progress window of the operation takes its keys.
    QDialog progress;
    progress.setModal(true);
    auto *box = new QLineEdit(&progress);
    progress.show();
    box->setFocus();
    QTest::keyClick(box, 'c');
    EXPECT_EQ(box->text(), QStringLiteral("c"));
    progress.hide();

    injector.Release();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 4"}));
}

TEST_F(KeyInjectorTest, AKeyGoesToTheModalWindowThatOpenedBeforeIt)
{
    // "?" opens a modal window; the keys after it belong to that window,
    // also before the platform has made it the active one.
    QDialog question;
    question.setModal(true);
    auto *answer = new QLineEdit(&question);
    onPress = [&](QChar &k) {
        if (k != u'?')
            return;
        question.show();
        answer->setFocus();
    };
    SimKeys::TypeText(QStringLiteral("?yes"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press ?"}));
    EXPECT_EQ(answer->text(), QStringLiteral("yes"));
}

TEST_F(KeyInjectorTest, BetweenAWindowClosingAndTheNextActivatingKeysGoToTheWindowThatHadThemBefore)
{
    // A second window takes the keyboard and closes; until the platform
    // activates the next window, the program's keys and the user's go to the
    // one that had the keyboard before it.
    QWidget other;
    auto *box = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    box->setFocus();
    for (int i = 0; i < 50 && QApplication::activeWindow() != &other; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    other.close();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    SimKeys::TypeText(QStringLiteral("7"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 7"}));
    EXPECT_EQ(box->text(), QString());

    // A window that has gone takes nothing: the one before it does.
    other.show();
    other.activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != &other; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    view.hide();
    other.close();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    SimKeys::TypeText(QStringLiteral("8"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"press 7"}));
}
