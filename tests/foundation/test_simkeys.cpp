// Synthesised keystrokes and the queue of waiting keys, taken without a
// screen as a headless driver does.
#include "SimKeys.h"
#include "tExtGrid.h"

#include <gtest/gtest.h>

namespace {

// The keyboard state and the queue are shared by the whole process, so each test resets them
// before and after. Otherwise a Caps Lock or a waiting key left by one test would change the next.
class SimKeysTest : public ::testing::Test {
protected:
    void SetUp() override { SimKeys::ResetKeyboard(); }
    void TearDown() override { SimKeys::ResetKeyboard(); }

    // Takes every waiting key and returns the characters they type.
    static QString DrainText()
    {
        QString text;
        SimKeys::TKeyMessage m;
        // Key releases pass through this loop as well. They must carry no text, or "12" would come
        // out longer than it was typed.
        while (SimKeys::TakeNextMessage(m))
            text += m.Text;
        return text;
    }
};

} // namespace

TEST_F(SimKeysTest, TypedTextComesOutInItsOwnCaseWithCapsLockOn)
{
    // With Caps Lock on, a plain letter key gives a capital and a shifted one a small letter.
    // TypeText has to allow for that, and leave the lock on and Shift released once the queue is
    // drained.
    SimKeys::SetCapsLock(true);
    SimKeys::TypeText(QStringLiteral("Ab"));
    EXPECT_EQ(DrainText(), QStringLiteral("Ab"));
    EXPECT_TRUE(SimKeys::CapsLockOn());
    EXPECT_EQ(SimKeys::ShiftState(), 0u);
}

TEST_F(SimKeysTest, CharactersTheLayoutCannotTypeAreSkipped)
{
    // The division sign and the accented letter are dropped without a substitute, while the blank
    // between them stays, so six characters go in and four come out.
    SimKeys::TypeText(QStringLiteral("1\u00F72 \u00E9x\r"));
    EXPECT_EQ(DrainText(), QStringLiteral("12 x\r"));
}

TEST_F(SimKeysTest, EveryPrintableAsciiCharacterTypesItself)
{
    QString all;
    // The loop runs from the blank, 32, to the tilde, 126, and stops short of 127, which is a
    // control character.
    for (char16_t c = 32; c < 127; ++c)
        all += QChar(c);
    SimKeys::TypeText(all);
    EXPECT_EQ(DrainText(), all);
}

TEST_F(SimKeysTest, ACharacterIsTypedExactlyWhateverTheLayoutHolds)
{
    // A character that its key gives without Shift uses that key. The others travel as VK_PACKET
    // with the character in Text, so no Shift press is queued for them.
    const struct {
        QChar Char;
        int Key;
    } cases[] = {
        {u'.', VK_OEM_PERIOD},    // on a key of its own
        {u',', VK_OEM_COMMA},
        {u'>', VK_PACKET},        // its key would need Shift
        {QChar(0x066B), VK_PACKET}, // on no key
    };
    for (const auto &c : cases) {
        SimKeys::TypeCharacter(c.Char);
        SimKeys::TKeyMessage m;
        ASSERT_TRUE(SimKeys::TakeNextMessage(m));
        EXPECT_EQ(m.VirtualKey, c.Key) << int(c.Char.unicode());
        EXPECT_EQ(m.Text, QString(c.Char));
        EXPECT_EQ(m.Shift, 0u);
        // One character makes exactly two messages, a press and a release, and the queue is empty
        // after them.
        ASSERT_TRUE(SimKeys::TakeNextMessage(m));
        EXPECT_TRUE(m.Up);
        EXPECT_FALSE(SimKeys::HasQueuedKeys());
    }
    // TypeText would skip this character, but once TypeCharacter has queued it, collecting returns
    // it like any other.
    SimKeys::TypeCharacter(QChar(0x066B));
    QString collected;
    SimKeys::CollectTypedChars(collected);
    EXPECT_EQ(collected, QString(QChar(0x066B)));
}

TEST_F(SimKeysTest, KeysLeavingTheQueueAreCountedHoweverTheyLeave)
{
    // The counters may already stand above zero from earlier keys, so the checks work with
    // differences from this start.
    const quint64 start = SimKeys::KeysQueuedSoFar();
    EXPECT_EQ(SimKeys::KeysTakenSoFar(), start);
    SimKeys::TypeText(QStringLiteral("12"));
    // Presses and releases both count: two characters make four messages.
    EXPECT_EQ(SimKeys::KeysQueuedSoFar(), start + 4);
    SimKeys::TKeyMessage m;
    SimKeys::TakeNextMessage(m);
    EXPECT_EQ(SimKeys::KeysTakenSoFar(), start + 1);
    QString rest;
    SimKeys::CollectTypedChars(rest);
    // Collecting takes the three that are left, the release of "1" and both messages of "2", which
    // brings the count from 1 to 4.
    EXPECT_EQ(SimKeys::KeysTakenSoFar(), start + 4);
    SimKeys::PressKey(VK_RETURN);
    SimKeys::FlushKeyboardMessages();
    // Flushed keys count as taken too: the press and release of Return raise the count from 4 to
    // 6.
    EXPECT_EQ(SimKeys::KeysTakenSoFar(), start + 6);
    SimKeys::PressKey(VK_RETURN);
    SimKeys::ResetKeyboard();
    EXPECT_EQ(SimKeys::KeysTakenSoFar(), SimKeys::KeysQueuedSoFar());
}

TEST_F(SimKeysTest, CollectOnAnEmptyQueueGivesNothingAndReplaysNothing)
{
    // The old content shows that collecting replaces the string and does not append to it.
    QString text = QStringLiteral("stale");
    SimKeys::CollectTypedChars(text);
    EXPECT_EQ(text, QString());
    SimKeys::ReplayTypedChars(text);
    EXPECT_EQ(text, QString());
    EXPECT_FALSE(SimKeys::HasQueuedKeys());
}

TEST_F(SimKeysTest, CollectTakesTheKeysNotYetDelivered)
{
    SimKeys::TypeText(QStringLiteral("xY+"));
    SimKeys::TKeyMessage m;
    ASSERT_TRUE(SimKeys::TakeNextMessage(m)); // "x" went down already
    EXPECT_EQ(m.Text, QStringLiteral("x"));
    QString rest;
    // The release of "x" is still waiting but adds no text. The presses and releases of Shift
    // needed for "Y" and "+" are worked through as well, so Shift does not stay held.
    SimKeys::CollectTypedChars(rest);
    EXPECT_EQ(rest, QStringLiteral("Y+"));
    EXPECT_FALSE(SimKeys::HasQueuedKeys());
    EXPECT_EQ(SimKeys::ShiftState(), 0u); // Shift was let go on the way
}

TEST_F(SimKeysTest, ReplayTypesTheCollectedKeysAgainAfterNewOnes)
{
    SimKeys::TypeText(QStringLiteral("12"));
    QString replayed;
    // Collecting empties the queue, so the "(" typed next goes ahead of the digits. Left in the
    // queue, they would have come out first, as "12(".
    SimKeys::CollectTypedChars(replayed);
    SimKeys::TypeText(QStringLiteral("(")); // the deferred action's own key
    SimKeys::TypeText(replayed);
    EXPECT_EQ(DrainText(), QStringLiteral("(12"));

    SimKeys::TypeText(QStringLiteral("34"));
    // ReplayTypedChars collects and types again in one call: its argument, still "12", is
    // overwritten with the waiting "34", and the same keys are queued once more.
    SimKeys::ReplayTypedChars(replayed);
    EXPECT_EQ(replayed, QStringLiteral("34"));
    EXPECT_EQ(DrainText(), QStringLiteral("34"));
}

TEST_F(SimKeysTest, FlushThrowsAwayWaitingKeys)
{
    SimKeys::TypeText(QStringLiteral("99"));
    SimKeys::FlushKeyboardMessages();
    EXPECT_FALSE(SimKeys::HasQueuedKeys());
    EXPECT_EQ(DrainText(), QString());
}

TEST_F(SimKeysTest, ControlKeysTypeControlCharacters)
{
    SimKeys::KeyDown(VK_CONTROL);
    SimKeys::PressKey('O');
    SimKeys::KeyUp(VK_CONTROL);
    SimKeys::TKeyMessage m;
    ASSERT_TRUE(SimKeys::TakeNextMessage(m));
    EXPECT_EQ(m.VirtualKey, VK_CONTROL);
    ASSERT_TRUE(SimKeys::TakeNextMessage(m));
    EXPECT_EQ(m.VirtualKey, 'O');
    EXPECT_EQ(m.Shift, static_cast<TShiftState>(ssCtrl));
    // Ctrl with a letter gives the letter's place in the alphabet: O is 79, and 79 - 64 = 15.
    EXPECT_EQ(m.Text, QString(QChar(15)));
    // Only the releases of O and Ctrl are left, and they type nothing.
    EXPECT_EQ(DrainText(), QString());
}

TEST_F(SimKeysTest, VirtualKeyToTextFollowsTheKeyboardState)
{
    QString text;
    SimKeys::VirtualKeyToText('A', text);
    EXPECT_EQ(text, QStringLiteral("a"));
    SimKeys::VirtualKeyToText(VK_DIVIDE, text);
    EXPECT_EQ(text, QStringLiteral("/"));
    SimKeys::VirtualKeyToText(VK_OEM_PERIOD, text);
    EXPECT_EQ(text, QStringLiteral("."));
    // A key that types nothing clears the string, which still held "." from the call before.
    SimKeys::VirtualKeyToText(VK_F1, text);
    EXPECT_EQ(text, QString());
    SimKeys::KeyDown(VK_SHIFT);
    SimKeys::TKeyMessage m;
    // The Shift press is taken from the queue before the lookups, which then give the shifted
    // characters: "A" for the letter key and "!" for the digit 1.
    SimKeys::TakeNextMessage(m);
    SimKeys::VirtualKeyToText('A', text);
    EXPECT_EQ(text, QStringLiteral("A"));
    SimKeys::VirtualKeyToText('1', text);
    EXPECT_EQ(text, QStringLiteral("!"));
}

TEST_F(SimKeysTest, TheDeliveryIsToldWhenKeysWait)
{
    struct TCount : SimKeys::IKeyDelivery {
        int calls = 0;
        void KeysQueued() override { ++calls; }
    } delivery;
    SimKeys::SetDelivery(&delivery);
    SimKeys::TypeText(QStringLiteral("7"));
    SimKeys::PressKey(VK_RETURN);
    SimKeys::TypeText(QStringLiteral("\u00F7")); // nothing typable: nothing queued
    EXPECT_EQ(delivery.calls, 3); // the queue was not empty the third time either
    // The delivery is a local object, so its registration must end before the test returns.
    // TearDown still resets the keyboard after the object is gone.
    SimKeys::SetDelivery(nullptr);
}

TEST_F(SimKeysTest, AHeadlessDriverFeedsQueuedKeysToTheGridInOrder)
{
    TZor_ExtStringGrid grid(std::make_shared<TFixedTextMetrics>());
    // With the editor always shown, the first key goes straight into the cell and no key is spent
    // on opening it.
    grid.SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor);
    QString seen;
    grid.OnKeyPress = [&](TZor_ExtStringGrid &, QChar &k) { seen += k; };
    SimKeys::TypeText(QStringLiteral("12.5+8\r"));
    SimKeys::TKeyMessage m;
    while (SimKeys::TakeNextMessage(m)) {
        // Releases are left out, since they type nothing. The Shift press for "+" does go to the
        // grid, but must not raise OnKeyPress.
        if (!m.Up)
            grid.HandleKey(m.VirtualKey, m.Shift, m.Text);
    }
    EXPECT_EQ(seen, QStringLiteral("12.5+8\r"));
    // Return reaches OnKeyPress as a character but does not become part of the cell's text.
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("12.5+8"));
}
