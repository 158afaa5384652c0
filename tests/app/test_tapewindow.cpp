// The interim program window: deferred messages, the warning sign and the
// Notify window.
#include "TapeWindow.h"

#include "qvEntFun.h"
#include "qxGloObj.h"
#include "qvAplCtl.h"
#include "TemporaryUserFolders.h"

#include "qvCalObj.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "tMultMsg.h"
#include "LocaleInfo.h"
#include "SimKeys.h"
#include "qvGloCon.h"
#include "tExtGrid_keys.h"
#include "tExtGridView.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Drives a whole program window inside the test process and checks its tape lines, warning sign,
// Notify window and settings file. The window posts much of its work instead of doing it in the
// caller, so the tests act through keys, the tape or the message store and then call RunPosted; a
// check placed before that call sees the old state. Tests that type keys fix the locale and entry
// characters first, declared before the window so that they outlive it. The beep message, the
// gathered messages and the global objects live outside the window object.
constexpr int UM_ShowMultipleMessages = qvMsgSto::WM_USER + 108;

// The first call delivers events already posted, the second also serves pending timers and window
// system events. It does not wait for anything that is due later.
void RunPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// The window is not shown here, so the two decimals and the unit D are the built-in defaults;
// stored settings are read only when a window shows.
TEST(TapeWindow, StartsWithOneEmptyTapeLine)
{
    TTapeWindow window{QString()};
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tallivorne - Untitled(1)"));
    EXPECT_EQ(window.Tape().Rows().LineCount(), 1);
    EXPECT_EQ(window.Tape().Rows().GetLineCode(1), QStringLiteral(" "));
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
    // The window is never shown in this test, so WarningShown reports the sign's state and not
    // whether it is visible on screen.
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
    // The message was already queued when the tape let messages run. It must be held back and not
    // lost, which the check after RunPosted proves.
    EXPECT_FALSE(window.WarningShown());
    RunPosted();
    EXPECT_TRUE(window.WarningShown());
}

TEST(TapeWindow, KeysTheProgramTypesWaitWhileTheTapeLetsMessagesRun)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    TTapeWindow window{QString()};
    window.show();
    window.activateWindow();
    window.View().setFocus();
    SimKeys::TypeText(QStringLiteral("7"));
    const int queued = SimKeys::QueuedKeyCount();
    // With an empty queue the comparison below would hold without proving anything, so the test
    // stops here.
    ASSERT_GT(queued, 0);
    qvCalObj::ProcessPendingMessages(); // in the middle of a recalculation
    EXPECT_EQ(SimKeys::QueuedKeyCount(), queued) << "no key is delivered meanwhile";
    // One round need not drain the queue. The limit of five ends the test with a failure instead
    // of a hang when keys are never delivered.
    for (int i = 0; i < 5 && SimKeys::HasQueuedKeys(); ++i)
        RunPosted();
    EXPECT_FALSE(SimKeys::HasQueuedKeys()) << "delivered once the operation is over";
    SimKeys::FlushKeyboardMessages();
}

TEST(TapeWindow, GatheredMessagesGoToTheNotifyWindow)
{
    TTapeWindow window{QString()};
    window.show();
    tMultMsg::MultMsgList().Add(QStringLiteral("Operation at line T3 not performed."));
    tMultMsg::MultMsgList().Add(QString());
    window.PostMessage(UM_ShowMultipleMessages, 0, 0);
    RunPosted();
    // The next check dereferences the Notify window, so a missing one must end the test here.
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    EXPECT_TRUE(qvMulMsg::NotifyWindow()->MessageText().contains(QStringLiteral("line T3")));
    // Showing the messages also empties the list, the blank entry included, so a later message
    // does not bring the old ones back.
    EXPECT_EQ(tMultMsg::MultMsgList().Count(), 0);
}

namespace {

// Keys as the view hands them to the grid: key down, then its characters.
void TypeKeys(TTapeWindow &window, const QString &text)
{
    for (const QChar c : text) {
        int vk = 0;
        TShiftState shift = 0;
        // KeyForChar fills in the key code and shift state. A character that no key produces skips
        // the key down step and goes straight to KeyPress.
        if (SimKeys::KeyForChar(c, vk, shift)) {
            window.Grid().HandleKey(vk, shift, QString(c));
        } else {
            QChar key = c;
            window.Grid().KeyPress(key);
        }
        // Work posted by one key is finished before the next key arrives, so each character meets
        // an up-to-date tape.
        RunPosted();
    }
}

// Gives each tape line as its code, a bar and its entry text, so a total of 19 reads "T|19.00" and
// the empty input line " |". Line numbers count from 1 and are not grid rows, hence the
// translation.
QStringList Lines(TTapeWindow &window)
{
    QStringList lines;
    TCalculator &tape = window.Tape();
    for (int line = 1; line <= tape.Rows().LineCount(); ++line) {
        const int row = tape.Rows().RowOfLineNumber(line);
        lines << tape.Rows().GetLineCode(row) + QStringLiteral("|") + tape.Rows().GetEntryText(row);
    }
    return lines;
}

} // namespace

TEST(TapeWindow, TypingASeriesAndEnterShowsItsTotal)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    TTapeWindow window{QString()};
    window.show();
    TypeKeys(window, QStringLiteral("12+7"));
    window.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    RunPosted();
    // The plus sign closes 12 as an entry and Enter closes 7, then adds the rule, the total 12 + 7
    // = 19.00 and a fresh input line.
    EXPECT_EQ(Lines(window), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+7.00"),
                                          QStringLiteral("=|=========="), QStringLiteral("T|19.00"),
                                          QStringLiteral(" |")}));
    EXPECT_EQ(window.Tape().Typing().GetRunningTotalValue(), 19.0L);
}

TEST(TapeWindow, ARefusedKeyShowsTheWarningSign)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    TTapeWindow window{QString()};
    window.show();
    TypeKeys(window, QStringLiteral("5#"));
    EXPECT_TRUE(window.WarningShown());
    EXPECT_TRUE(qvMsgSto::LastBeepMessage().startsWith(QStringLiteral("Keypress \"#\" not valid")));
}

TEST(TapeWindow, EnterAfterATotalEndsTheSeriesWithAZeroTotal)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    TTapeWindow window{QString()};
    window.show();
    TypeKeys(window, QStringLiteral("5"));
    window.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    RunPosted();
    // This Enter falls on the empty fourth line, below the entry, the rule and the total. The
    // count stays at 4 until the posted message runs.
    window.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    // The zero total is the posted message's work.
    EXPECT_EQ(window.Tape().Rows().LineCount(), 4);
    RunPosted();
    // The empty fourth line has become the zero total and a new input line follows it, five lines
    // in all.
    EXPECT_EQ(Lines(window), QStringList({QStringLiteral(" |+5.00"), QStringLiteral("=|=========="),
                                          QStringLiteral("T|5.00"), QStringLiteral("Z|0.00"), QStringLiteral(" |")}));
    TCalculator &tape = window.Tape();
    EXPECT_EQ(window.Grid().Row(), tape.Rows().LastRow());
    EXPECT_EQ(tape.Typing().GetRunningTotalValue(), 0.0L);
    // The next series starts from nothing.
    TypeKeys(window, QStringLiteral("3"));
    window.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    RunPosted();
    // Skips the four lines of the first series and its zero total. A total of 8.00 here would mean
    // the earlier 5 had been carried over.
    EXPECT_EQ(Lines(window).mid(4), QStringList({QStringLiteral(" |+3.00"), QStringLiteral("=|=========="),
                                                 QStringLiteral("T|3.00"), QStringLiteral(" |")}));
    EXPECT_EQ(tape.Typing().GetRunningTotalValue(), 3.0L);
}

TEST(TapeWindow, TheTapeFindsFunctionsOfTheProgramsLists)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    TFunctionRegistry registry(false);
    TScopedFunctionLists lists(registry);
    {
        // The window's global objects put their lists in place for its life.
        TTapeWindow window{QString()};
        // Without this check, two null lists would pass the comparisons that follow.
        ASSERT_NE(qxGloObj::TypedNameList(), nullptr);
        EXPECT_EQ(window.Tape().FunctionList(), qxGloObj::TypedNameList());
        EXPECT_EQ(qvEntFun::TypedNameList(), qxGloObj::TypedNameList());
    }
    // Once the window is gone, the lists set up before it are in force again.
    EXPECT_EQ(qvEntFun::TypedNameList(), &registry.TypedNames());
    TTapeWindow window{QString()};
    window.show();
    EXPECT_EQ(window.Tape().FunctionList(), qxGloObj::TypedNameList());
    TypeKeys(window, QStringLiteral("2.5"));
    window.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    RunPosted();
    TypeKeys(window, QStringLiteral("rou"));
    window.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    RunPosted();
    // The alias is written as the canonical name.
    EXPECT_EQ(Lines(window), QStringList({QStringLiteral(" |+2.50"), QStringLiteral("=|=========="),
                                          QStringLiteral("S|2.50"), QStringLiteral(" |Round"),
                                          QStringLiteral("=|=========="), QStringLiteral("T|3.00"),
                                          QStringLiteral(" |")}));
}

TEST(TapeWindow, TheTapeStartsFromTheStoredSettingsAndClosingWritesThem)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    // Declared outside the inner block because the window writes its settings while it is being
    // destroyed, when the folders must still exist.
    TTemporaryUserFolders folders;
    folders.WriteIni("[Miscellaneous Options]\nStartupDecimals=4\nDefaultTrigUnits=R\n");
    {
        TTapeWindow window{QString()};
        // Nothing is read before the window shows.
        EXPECT_EQ(qxGloObj::ApplControlData()->StartupDecimals(), 2);
        window.show();
        EXPECT_EQ(qxGloObj::ApplControlData()->StartupDecimals(), 4);
        TCalculator &tape = window.Tape();
        EXPECT_EQ(tape.StartupDecimalPlaces(), 4);
        EXPECT_EQ(tape.StartupTrigUnits(), QChar(u'R'));
        EXPECT_EQ(tape.TapeSettings().GetDefaultTrigUnits(), QChar(u'R'));
        TypeKeys(window, QStringLiteral("2"));
        window.Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
        RunPosted();
        EXPECT_EQ(Lines(window).first(), QStringLiteral(" |+2.0000"));

        qxGloObj::ApplControlData()->SetStartupDecimals(6);
        // Closing only hides the window as far as the file is concerned; the write comes at the
        // end of the block, when the window is destroyed.
        window.close();
        // Written when the window goes.
        EXPECT_FALSE(folders.IniBytes().contains("StartupDecimals=6"));
    }
    const QByteArray written = folders.IniBytes();
    // The changed value 6 replaces the stored 4, the untouched R survives, and a section the file
    // did not have is added. The line breaks in the searched texts pin whole lines.
    EXPECT_TRUE(written.contains("\nStartupDecimals=6\n"));
    EXPECT_TRUE(written.contains("\nDefaultTrigUnits=R\n"));
    EXPECT_TRUE(written.contains("\n[Confirmation Options]\n"));
    EXPECT_FALSE(qxGloObj::GlobalObjectsExist());
}

TEST(TapeWindow, AWindowNeverShownLeavesTheSettingsFileAlone)
{
    TTemporaryUserFolders folders;
    folders.WriteIni("[Miscellaneous Options]\nStartupDecimals=4\n");
    {
        TTapeWindow window{QString()};
        EXPECT_EQ(window.Tape().StartupDecimalPlaces(), 2);
    }
    // A window that was never shown still holds the default 2. Writing that on destruction would
    // overwrite the user's 4, so the file must stay the same byte for byte.
    EXPECT_EQ(folders.IniBytes(), QByteArray("[Miscellaneous Options]\nStartupDecimals=4\n"));
}
