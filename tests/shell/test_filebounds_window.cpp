// Documents the user builds in the main window open again as saved: the
// tape typed up to its bound takes no further line, with the full tape's
// message, and is saved and reopened whole; the Page Layout window's note
// box takes no note line longer than a file holds, and the note it took is
// saved and reopened whole.
#include "FilesWindowFixture.h"

#include "CommonDialogs.h"
#include "DocumentFileKeys.h"
#include "Pglayout.h"
#include "TapeLimits.h"
#include "qvMsgSto.h"

#include <QClipboard>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class FileBoundsWindow : public FilesWindowFixture {
protected:
    // Saves the current document under the name through File > Save As,
    // closes it and opens the file again.
    void SaveCloseAndReopen(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        ScriptDialogs({path});
        Click(Window->Form().mniFileSaveTapeAs);
        ASSERT_EQ(CurrentName(), path) << "saved";
        EXPECT_FALSE(Document().IsModified());
        Click(Window->Form().mniFileClose);
        ASSERT_NE(CurrentName(), path);
        WindowFiles().OpenFile(path);
        RunPosted();
        ASSERT_EQ(CurrentName(), path) << "opened again";
    }
};

} // namespace

TEST_F(FileBoundsWindow, TypingStopsAtTheFullTapeWithItsMessageAndTheTapeSavedThereReopensWhole)
{
    const TapeLimits::TScopedLineBound bound(100);
    OpenForTyping();
    // As the tester typed: "1+" again and again, then Enter.
    bool full = false;
    for (int i = 0; i < 120 && !full; ++i) {
        Type(QStringLiteral("1+"));
        full = qvMsgSto::LastBeepMessage() == TapeLimits::FullTapeMessage();
        ASSERT_LE(Tape().Rows().LineCount(), 100);
    }
    ASSERT_TRUE(full) << "typing never stopped";
    const int lines = Tape().Rows().LineCount();
    EXPECT_EQ(lines, 100 - TapeLimits::ReservedLines + 1);
    EXPECT_EQ(Form().lblTapeLineCount->text(), QString::number(lines));
    Press(Qt::Key_Return);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(),
              QStringLiteral("The tape is full.  A tape holds at most 100 lines; delete lines to make room for new "
                             "ones."));
    EXPECT_EQ(Tape().Rows().LineCount(), lines);
    const QStringList typed = Lines();

    SaveCloseAndReopen(Doc(QStringLiteral("full.tlv")));
    EXPECT_TRUE(Boxes.Shown.empty()) << "no message on saving or opening";
    EXPECT_EQ(Lines(), typed);
}

TEST_F(FileBoundsWindow, TheNoteBoxTakesNoLineLongerThanAFileHoldsAndTheNoteItTookReopensWhole)
{
    Open();
    const QString longest(DocumentFile::MaxNoteLineLength, u'n');
    QString refused;
    int beeps = -1;
    const CommonDialogs::TModalHandler previous = CommonDialogs::SetModalHandler([&](QDialog &dialog) {
        auto *form = qobject_cast<TfrmPageLayout *>(&dialog);
        if (!form)
            return int(QDialog::Rejected);
        dialog.show();
        RunPosted();
        QPlainTextEdit *box = form->mmoNoteText;
        box->setFocus();
        // Each key as the user types it: the work it posts runs before the
        // next.
        const auto key = [box](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(box, k, modifiers);
            RunPosted();
        };
        Boxes.Beeps = 0;
        // One character too many, pasted: nothing of it is taken.
        QApplication::clipboard()->setText(longest + u'n');
        key(Qt::Key_V, Qt::ControlModifier);
        refused = box->toPlainText();
        beeps = Boxes.Beeps;
        QApplication::clipboard()->setText(longest);
        key(Qt::Key_V, Qt::ControlModifier);
        // The line is full: a typed character is refused too.
        key(Qt::Key_Z);
        key(Qt::Key_Return);
        for (const Qt::Key k : {Qt::Key_S, Qt::Key_E, Qt::Key_C, Qt::Key_O, Qt::Key_N, Qt::Key_D})
            key(k);
        QTest::mouseClick(form->btnApply, Qt::LeftButton);
        return dialog.result();
    });
    Click(Window->Form().mniFilePageLayout);
    CommonDialogs::SetModalHandler(previous);
    EXPECT_EQ(refused, QString());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Boxes.Beeps, 2) << "the character typed on the full line";
    const QStringList note = {longest, QStringLiteral("second")};
    EXPECT_TRUE(Document().MainTape().NoteLines() == note) << "the note as the box took it";

    SaveCloseAndReopen(Doc(QStringLiteral("note.tlv")));
    EXPECT_TRUE(Boxes.Shown.empty()) << "no message on saving or opening";
    EXPECT_TRUE(Document().MainTape().NoteLines() == note);
}
