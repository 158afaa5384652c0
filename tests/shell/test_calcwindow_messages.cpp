// The messages posted to the main window: they run after the event that
// posted them, wait while a tape operation lets messages run, and keep
// the keys the program types waiting with them; the warning sign and the
// Notify window.
#include "WindowFixture.h"

#include "CalcDisplay.h"
#include "SimKeys.h"
#include "qvEntFun.h"
#include "qvGloPrc_probes.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qxGloObj.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>

namespace {

// Each test starts with an opened window, an empty last beep message and no posted message left to
// run, so a warning sign or Notify window it sees comes from its own steps.
class CalcWindowMessages : public WindowFixture {
protected:
    void SetUp() override
    {
        Open();
        // The last beep message is kept outside the window, so a text left by an earlier test
        // would still count here. The sign follows a change of it only through a posted message,
        // hence RunPosted comes after.
        qvMsgSto::SetLastBeepMessage(QString());
        RunPosted();
    }
    bool WarningShown() const { return Window->Display().WarningSignShown(); }
    // Keys as the view hands them to the grid: key down, then its characters.
    void TypeKeys(const QString &text)
    {
        // A character that KeyForChar can express as a key goes through HandleKey with its shift
        // state; one it cannot goes to KeyPress as a bare character.
        for (const QChar c : text) {
            int vk = 0;
            TShiftState shift = 0;
            if (SimKeys::KeyForChar(c, vk, shift)) {
                Grid().HandleKey(vk, shift, QString(c));
            } else {
                QChar key = c;
                Grid().KeyPress(key);
            }
            // Running the posted messages after each character lets the next key meet the state
            // its predecessor left.
            RunPosted();
        }
    }
    void EnterKey()
    {
        Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
        RunPosted();
    }
};

TEST_F(CalcWindowMessages, TheWarningSignFollowsTheLastBeepMessage)
{
    // A text that isn't empty raises the sign and an empty one takes it away, each time only once
    // the posted messages have run.
    qvMsgSto::SetLastBeepMessage(QStringLiteral("Cannot insert a group total into an empty tape."));
    RunPosted();
    EXPECT_TRUE(WarningShown());
    qvMsgSto::SetLastBeepMessage(QString());
    RunPosted();
    EXPECT_FALSE(WarningShown());
}

TEST_F(CalcWindowMessages, AClickOnTheWarningSignExplainsTheLastBeep)
{
    qvMsgSto::SetLastBeepMessage(QStringLiteral("Cannot insert a group total into an empty tape."));
    RunPosted();
    ASSERT_TRUE(WarningShown());
    QTest::mouseClick(Form().imgSound, Qt::LeftButton, {}, QPoint(2, 2));
    RunPosted();
    // Existence is asked first because NotifyWindow() makes a window when there is none, so
    // calling it alone would prove nothing.
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    EXPECT_TRUE(qvMulMsg::NotifyWindow()->MessageText().contains(QStringLiteral("empty tape")));
}

TEST_F(CalcWindowMessages, TapeMessagesArePostedAndRunLater)
{
    Tape().PostMainFormMessage(nullptr, qvMsgSto::UM_ShowWarningIcon, 0, 0);
    EXPECT_FALSE(WarningShown()) << "nothing runs inside the caller";
    RunPosted();
    EXPECT_TRUE(WarningShown());
}

TEST_F(CalcWindowMessages, MessagesDoNotRunWhileTheTapeLetsMessagesRun)
{
    // The message waits in the window's queue. ProcessPendingMessages leaves it there, and only
    // RunPosted, standing for the return to the event loop, carries it out.
    Window->Messages().PostMessage(qvMsgSto::UM_ShowWarningIcon);
    qvCalObj::ProcessPendingMessages(); // a long tape operation lets messages run
    EXPECT_FALSE(WarningShown());
    RunPosted();
    EXPECT_TRUE(WarningShown());
}

TEST_F(CalcWindowMessages, KeysTheProgramTypesWaitWhileTheTapeLetsMessagesRun)
{
    // The typed keys need an active window and a focused view to arrive at.
    Window->activateWindow();
    View().setFocus();
    SimKeys::TypeText(QStringLiteral("7"));
    // TypeText only queues its keys. The count taken here is compared again after
    // ProcessPendingMessages, so even one key delivered too early would show.
    const int queued = SimKeys::QueuedKeyCount();
    ASSERT_GT(queued, 0);
    qvCalObj::ProcessPendingMessages(); // in the middle of a recalculation
    EXPECT_EQ(SimKeys::QueuedKeyCount(), queued) << "no key is delivered meanwhile";
    // The rounds are limited to five, so a key that is never delivered fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 5 && SimKeys::HasQueuedKeys(); ++i)
        RunPosted();
    EXPECT_FALSE(SimKeys::HasQueuedKeys()) << "delivered once the operation is over";
    // Whatever a failed delivery left in the queue is thrown away, so that it can't be typed into
    // the next test.
    SimKeys::FlushKeyboardMessages();
}

TEST_F(CalcWindowMessages, GatheredMessagesGoToTheNotifyWindowBesideTheWindow)
{
    tMultMsg::MultMsgList().Add(QStringLiteral("Operation at line T3 not performed."));
    tMultMsg::MultMsgList().Add(QString());
    Post(TCalcMessages::UM_ShowMultipleMessages);
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    EXPECT_TRUE(qvMulMsg::NotifyWindow()->MessageText().contains(QStringLiteral("line T3")));
    EXPECT_TRUE(qvMulMsg::NotifyWindow()->isVisible());
    // Showing the messages also empties the list, so a later post finds nothing to show again.
    EXPECT_EQ(tMultMsg::MultMsgList().Count(), 0);
}

// Every tape of a long operation posts when it gathered something; the
// first post shows it all, and the others leave the window as it is.
TEST_F(CalcWindowMessages, GatheredMessagesPostedByEveryTapeStayShown)
{
    tMultMsg::MultMsgList().Add(QStringLiteral("Operation at line T3 not performed."));
    tMultMsg::MultMsgList().Add(QString());
    // Both posts are queued before either runs. The first one takes the gathered lines and the
    // second meets an empty list, which must not blank the window.
    Window->Messages().PostMessage(TCalcMessages::UM_ShowMultipleMessages);
    Window->Messages().PostMessage(TCalcMessages::UM_ShowMultipleMessages);
    RunPosted();
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    // The whole text is compared: the two gathered entries, the sentence and an empty one, are
    // joined by a line break, which gives the sentence with one "\n" at its end.
    EXPECT_EQ(qvMulMsg::NotifyWindow()->MessageText(), QStringLiteral("Operation at line T3 not performed.\n"));
}

TEST_F(CalcWindowMessages, TheNotifyWindowIsSizedToItsTextWithinTheScreen)
{
    // The work area is the whole screen here, so that the window's place
    // beside the main window can be checked against it.
    const QRect area = Window->screen()->geometry();
    qvGloPrc::TScopedWorkArea screenArea(area);
    // This size is the lower bound in every case below, and also the size a new window has before
    // any text has been fitted.
    const QSize designed(212, 173);
    // The returned function gathers nothing until the loop calls it. Its count and text are
    // captured by value because the parameters are gone by then; a count of 12 adds the lines T1
    // to T12.
    const auto gathered = [this](int count, const QString &text) {
        return [this, count, text] {
            for (int i = 1; i <= count; ++i)
                tMultMsg::MultMsgList().Add(text.arg(i));
            Post(TCalcMessages::UM_ShowMultipleMessages);
        };
    };
    // This second way to the window goes through the last beep message and its menu item instead
    // of the gathered list, so both ways are held to the same size rules.
    const auto explained = [this](const QString &text) {
        return [this, text] {
            qvMsgSto::SetLastBeepMessage(text);
            Click(Form().mniExplainLastBeep);
        };
    };
    const QString line = QStringLiteral("Operation at line T%1 not performed.");
    const QString sentence = QStringLiteral("The entry at line T1 holds a function whose argument is out of range, "
                                            "so its series was not recalculated. ");
    // Scrolls tells whether the text needs the vertical scroll bar, Wraps whether at least one
    // paragraph takes more than one line.
    struct TCase {
        const char *Name;
        std::function<void()> Show;
        bool Scrolls;
        bool Wraps;
    } cases[] = {
        {"a few gathered messages", gathered(12, line), false, false},
        {"one long message", explained(sentence.repeated(4)), false, true},
        {"more lines than the screen holds", gathered(200, line), true, false},
        {"a short message", explained(QStringLiteral("Cannot insert a group total into an empty tape.")), false,
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Show();
        RunPosted();
        ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
        TfrmMultipleMsg &notify = *qvMulMsg::NotifyWindow();
        ASSERT_TRUE(notify.isVisible());
        const QSize size = notify.size();
        EXPECT_GE(size.width(), designed.width());
        EXPECT_GE(size.height(), designed.height());
        // Half the screen is the widest allowed, unless that is less than the designed width: a
        // screen 1280 wide allows 640, one 400 wide still allows 212.
        EXPECT_LE(size.width(), std::max(area.width() / 2, designed.width()));
        EXPECT_TRUE(area.contains(notify.frameGeometry())) << "on the screen";
        // A scroll bar whose maximum is 0 has nothing to scroll, so the text fits. Sideways this
        // must hold for long messages too, which wrap instead.
        EXPECT_EQ(notify.mmoMessages->verticalScrollBar()->maximum() > 0, c.Scrolls);
        EXPECT_EQ(notify.mmoMessages->horizontalScrollBar()->maximum(), 0);
        bool wrapped = false;
        qreal textHeight = 0;
        QTextDocument &document = *notify.mmoMessages->document();
        // Each block is one paragraph of the text. More than one line in its layout means it was
        // wrapped, and the sum of the block heights is what the text really needs.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            wrapped = wrapped || block.layout()->lineCount() > 1;
            textHeight += document.documentLayout()->blockBoundingRect(block).height();
        }
        EXPECT_EQ(wrapped, c.Wraps);
        if (c.Scrolls) {
            EXPECT_EQ(notify.frameGeometry().height(), area.height()) << "as high as the screen";
        } else if (size.height() > designed.height()) {
            // A window that grew beyond the designed height may show the text, the document's
            // margin above and below it, and less than one more line. At the designed height a
            // short text may leave more room, so it isn't checked.
            EXPECT_LT(notify.mmoMessages->viewport()->height(),
                      textHeight + 2 * document.documentMargin() + notify.fontMetrics().lineSpacing())
                << "no more than a line to spare";
        }
        notify.close();
        RunPosted();
        // Qt holds deferred deletions back from ordinary event processing, so they are sent
        // explicitly. Without this the closed window would still exist, and the next case would
        // reuse it with its old size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(qvMulMsg::NotifyWindowExists());
    }
    // A new window starts at the designed size.
    EXPECT_EQ(qvMulMsg::NotifyWindow()->size(), designed);
}

TEST_F(CalcWindowMessages, TypingASeriesAndEnterShowsItsTotal)
{
    TypeKeys(QStringLiteral("12+7"));
    EnterKey();
    // The plus ends the entry 12 and begins 7. Enter closes the series with a rule and its total,
    // 12 + 7 = 19, and opens an empty entry line below.
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+7.00"),
                                    QStringLiteral("=|=========="), QStringLiteral("T|19.00"), QStringLiteral(" |")}));
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 19.0L);
}

TEST_F(CalcWindowMessages, ARefusedKeyShowsTheWarningSign)
{
    TypeKeys(QStringLiteral("5#"));
    EXPECT_TRUE(WarningShown());
    EXPECT_TRUE(qvMsgSto::LastBeepMessage().startsWith(QStringLiteral("Keypress \"#\" not valid")));
}

TEST_F(CalcWindowMessages, EnterAfterATotalEndsTheSeriesWithAZeroTotal)
{
    TypeKeys(QStringLiteral("5"));
    EnterKey();
    // EnterKey is not used here, because it would run the posted message before the line count is
    // checked. The four lines are the entry, the rule, the total and the empty entry line.
    Grid().HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    EXPECT_EQ(Tape().Rows().LineCount(), 4) << "the zero total is the posted message's work";
    RunPosted();
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+5.00"), QStringLiteral("=|=========="), QStringLiteral("T|5.00"),
                                    QStringLiteral("Z|0.00"), QStringLiteral(" |")}));
    EXPECT_EQ(Grid().Row(), Tape().Rows().LastRow());
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 0.0L);
    // The next series starts from nothing.
    TypeKeys(QStringLiteral("3"));
    EnterKey();
    EXPECT_EQ(Lines().mid(4), QStringList({QStringLiteral(" |+3.00"), QStringLiteral("=|=========="),
                                           QStringLiteral("T|3.00"), QStringLiteral(" |")}));
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 3.0L);
}

TEST_F(CalcWindowMessages, TheTapeFindsFunctionsOfTheProgramsLists)
{
    // These are pointers, so the comparison asks for the very same list object and not for equal
    // contents.
    EXPECT_EQ(Tape().FunctionList(), qxGloObj::TypedNameList());
    EXPECT_EQ(qvEntFun::TypedNameList(), qxGloObj::TypedNameList());
    // The function typed after the total works on it: 2.50 becomes the subtotal marked S, and
    // Round makes 3.00 of it.
    TypeKeys(QStringLiteral("2.5"));
    EnterKey();
    TypeKeys(QStringLiteral("rou"));
    EnterKey();
    // The alias is written as the canonical name.
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+2.50"), QStringLiteral("=|=========="), QStringLiteral("S|2.50"),
                                    QStringLiteral(" |Round"), QStringLiteral("=|=========="), QStringLiteral("T|3.00"),
                                    QStringLiteral(" |")}));
}

} // namespace

// The window's global objects put their function lists in place for its
// life only.
TEST(CalcWindowLists, TheWindowsFunctionListsAreInPlaceForItsLife)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    qvGloCon::TScopedEntryCharacters characters;
    TTemporaryUserFolders folders;
    TFunctionRegistry registry(false);
    TScopedFunctionLists lists(registry);
    {
        // The window has a block of its own, so that it is destroyed while the registry and the
        // lists put in place before it still live.
        TfrmCalc window;
        ASSERT_NE(qxGloObj::TypedNameList(), nullptr);
        EXPECT_EQ(qvEntFun::TypedNameList(), qxGloObj::TypedNameList());
    }
    // Destroying the window brings back the list that was in place before it was made.
    EXPECT_EQ(qvEntFun::TypedNameList(), &registry.TypedNames());
}

TEST(CalcWindowLists, AWindowNeverShownLeavesTheSettingsFileAlone)
{
    TTemporaryUserFolders folders;
    folders.WriteIni("[Miscellaneous Options]\nStartupDecimals=4\n");
    {
        TfrmCalc window;
        EXPECT_EQ(window.Files(), nullptr) << "no documents before the first show";
    }
    // Comparing bytes also catches a file that was written anew with the same settings in another
    // form.
    EXPECT_EQ(folders.IniBytes(), QByteArray("[Miscellaneous Options]\nStartupDecimals=4\n"));
}
