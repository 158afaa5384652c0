// The shell folders behind their seam, and the message box owned by the
// active window behind its seam.
#include "MessageBoxRecorder.h"
#include "ModalAnswer.h"
#include "ShellLib.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using ShellLib::TSpecialFolder;

// Folder lookups are overridden for the life of one scoped object, so the inner braces matter: the
// checks after them must see the platform's own folders again.
TEST(ShellFolders, PinnedFoldersLoseTheirTrailingSlash)
{
    {
        // A trailing slash is cut from the pinned path, but the root keeps its own. "/tmp/config/"
        // comes back as "/tmp/config", while "/" stays "/", since cutting it would leave the empty
        // string that marks a folder as missing.
        ShellLib::TScopedSpecialFolders pinned([](TSpecialFolder folder) {
            switch (folder) {
            case TSpecialFolder::AppData: return QStringLiteral("/tmp/config/");
            case TSpecialFolder::Personal: return QStringLiteral("/tmp/docs");
            case TSpecialFolder::CommonAppData: return QStringLiteral("/");
            default: return QString();
            }
        });
        EXPECT_EQ(ShellLib::GetSpecialFolderPath(TSpecialFolder::AppData), QStringLiteral("/tmp/config"));
        EXPECT_EQ(ShellLib::GetSpecialFolderPath(TSpecialFolder::Personal), QStringLiteral("/tmp/docs"));
        EXPECT_EQ(ShellLib::GetSpecialFolderPath(TSpecialFolder::CommonAppData), QStringLiteral("/"));
        EXPECT_EQ(ShellLib::GetSpecialFolderPath(TSpecialFolder::CommonDocuments), QString());
    }
    // The platform's again: a folder it does not have is empty.
    EXPECT_EQ(ShellLib::GetSpecialFolderPath(TSpecialFolder::CommonDocuments), QString());
    // The real path differs between machines, so only its form is checked: not empty, no trailing
    // slash and no longer the pinned value.
    const QString config = ShellLib::GetSpecialFolderPath(TSpecialFolder::AppData);
    EXPECT_FALSE(config.isEmpty());
    EXPECT_FALSE(config.endsWith(u'/'));
    EXPECT_NE(config, QStringLiteral("/tmp/config"));
}

TEST(MessageBox, RecordedWithTheTextAsWrittenAndAnswered)
{
    // While the recorder lives, ShowMessageBox returns at once and the call is kept in Shown. The
    // first box gets the queued No, and the second, with nothing queued for it, returns Ok.
    TMessageBoxRecorder boxes;
    boxes.Answers.push_back(TMsgResult::No);
    // The carriage return and line feed must reach the recorder unchanged. Turning them into a
    // bare line feed is left to the platform box, which the next test covers.
    const QString text = QStringLiteral("Confirm delete of table column that contains \r\ndata.");
    EXPECT_EQ(ShowMessageBox(text, QStringLiteral("Tallivorne - Confirm"), TMsgButtons::YesNo, TMsgIcon::Question, 2),
              TMsgResult::No);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Saved."), QStringLiteral("Tallivorne")), TMsgResult::Ok);
    MessageBeep();
    // ASSERT stops the test here if a box is missing, because the lines below index Shown
    // directly.
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Text, text);
    EXPECT_EQ(boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Confirm"));
    EXPECT_EQ(boxes.Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(boxes.Shown[0].Icon, TMsgIcon::Question);
    EXPECT_EQ(boxes.Shown[0].DefaultButton, 2);
    EXPECT_EQ(boxes.Shown[1].Buttons, TMsgButtons::Ok);
    EXPECT_EQ(boxes.Beeps, 1);
}

TEST(MessageBox, ThePlatformBoxShowsLineFeedsOverTheActiveWindow)
{
    QWidget owner;
    owner.show();
    QApplication::setActiveWindow(&owner);
    QString shownText;
    QWidget *shownOwner = nullptr;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    TMsgResult result = TMsgResult::Cancel;
    // ShowMessageBox blocks until the box is answered, so the second callback works on the box
    // while the first is still waiting. It copies what the checks need into locals while the box
    // is open.
    const bool answered = ModalAnswer::Answer<QMessageBox>(
        [&] {
            result = ShowMessageBox(QStringLiteral("first line\r\nsecond line"), QStringLiteral("Tallivorne"),
                                    TMsgButtons::YesNoCancel, TMsgIcon::Question, 2);
        },
        [&](QMessageBox &box) {
            shownText = box.text();
            shownOwner = box.parentWidget();
            // The default button is counted from 1 in the order Yes, No, Cancel, so the 2 passed
            // above means No.
            defaultButton = box.standardButton(box.defaultButton());
            box.button(QMessageBox::No)->click();
        });
    EXPECT_TRUE(answered);
    EXPECT_EQ(result, TMsgResult::No);
    EXPECT_EQ(shownText, QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(shownOwner, &owner);
    EXPECT_EQ(defaultButton, QMessageBox::No);
}

// A button's letter, alone or with Alt, answers the box before the next
// key is read: nothing is left waiting that would keep the box open for
// the keys typed after it.
TEST(MessageBox, AButtonsLetterAnswersAtOnce)
{
    const struct {
        Qt::KeyboardModifiers Modifiers;
        Qt::Key Key;
        TMsgResult Result;
    } cases[] = {
        {Qt::NoModifier, Qt::Key_N, TMsgResult::No},
        {Qt::AltModifier, Qt::Key_N, TMsgResult::No},
        {Qt::NoModifier, Qt::Key_Y, TMsgResult::Yes},
        {Qt::AltModifier, Qt::Key_Y, TMsgResult::Yes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.Modifiers | c.Key).toString().toStdString());
        // Cancel is not expected in any case, so a result that was not set by the key shows up as
        // a failure.
        TMsgResult result = TMsgResult::Cancel;
        bool open = false;
        const bool answered = ModalAnswer::Answer<QMessageBox>(
            [&] {
                result = ShowMessageBox(QStringLiteral("Save changes?"), QStringLiteral("Tallivorne"),
                                        TMsgButtons::YesNoCancel, TMsgIcon::Question, 1);
            },
            [&](QMessageBox &box) {
                // The key goes to the widget that has the focus, as a real keystroke would, and to
                // the box itself when none has it.
                QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, c.Key, c.Modifiers);
                // Visibility is read straight after the key and inside the callback. Read later, a
                // box that closed late would look the same as one that closed at once.
                open = box.isVisible();
            });
        EXPECT_TRUE(answered);
        EXPECT_FALSE(open) << "still open right after the key";
        EXPECT_EQ(result, c.Result);
    }
}
