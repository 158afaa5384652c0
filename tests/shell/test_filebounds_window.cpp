// Documents the user builds in the main window open again as saved: the
// tape typed up to its bound takes no further entry, with the full tape's
// message, while the keys and commands that close the series being typed
// still total it and a key starts no new series that could not be closed,
// and is saved and reopened whole; the Page Layout window's note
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

#include <functional>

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
    // "1+" typed again and again until the full tape stops it; the last
    // entry stays open on the last line.
    void TypeUntilFull()
    {
        bool full = false;
        for (int i = 0; i < 200 && !full; ++i) {
            Type(QStringLiteral("1+"));
            full = qvMsgSto::LastBeepMessage() == TapeLimits::FullTapeMessage();
            ASSERT_LE(Tape().Rows().LineCount(), TapeLimits::LineBound());
        }
        ASSERT_TRUE(full) << "typing never stopped";
        EXPECT_EQ(Tape().Rows().LineCount(), TapeLimits::LineBound() - TapeLimits::ReservedLines + 1);
    }
    // The next entry typed is refused by its operator and by Enter, with
    // the full tape's message, and changes nothing.
    void ExpectTheNextEntryRefused()
    {
        Type(QStringLiteral("5"));
        const QStringList typed = Lines();
        for (const bool enter : {false, true}) {
            qvMsgSto::SetLastBeepMessage(QString());
            if (enter)
                Press(Qt::Key_Return);
            else
                Type(QStringLiteral("+"));
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage()) << (enter ? "Enter" : "+");
            EXPECT_EQ(Lines(), typed);
        }
    }
};

} // namespace

TEST_F(FileBoundsWindow, TypingStopsAtTheFullTapeEnterStillTotalsAndTheTapeSavedThereReopensWhole)
{
    const TapeLimits::TScopedLineBound bound(100);
    OpenForTyping();
    // As the tester typed: "1+" again and again, then Enter.
    TypeUntilFull();
    const int lines = Tape().Rows().LineCount();
    EXPECT_EQ(Form().lblTapeLineCount->text(), QString::number(lines));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(),
              QStringLiteral("The tape is full.  A tape holds at most 100 lines; delete lines to make room for new "
                             "ones."));
    qvMsgSto::SetLastBeepMessage(QString());
    Press(Qt::Key_Return);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Lines().mid(lines - 1), QStringList({QStringLiteral(" |+1.00"), QStringLiteral("=|=========="),
                                                   QStringLiteral("T|85.00"), QStringLiteral(" |")}));
    ExpectTheNextEntryRefused();
    const QStringList typed = Lines();

    SaveCloseAndReopen(Doc(QStringLiteral("full.tlv")));
    EXPECT_TRUE(Boxes.Shown.empty()) << "no message on saving or opening";
    EXPECT_EQ(Lines(), typed);
}

// Each key and command that closes a series totals the series typed up to
// the full tape, and the next entry is refused.
TEST_F(FileBoundsWindow, AtTheFullTapeEachKeyAndCommandThatClosesTheSeriesBeingTypedTotalsIt)
{
    const TapeLimits::TScopedLineBound bound(32);
    OpenForTyping();
    struct TRoad {
        const char *Name;
        std::function<void()> Close;
        QStringList End; // the tape's last lines after it
    };
    const auto lines = [](std::initializer_list<const char *> texts) {
        QStringList list;
        for (const char *text : texts)
            list << QString::fromLatin1(text);
        return list;
    };
    const TRoad roads[] = {
        {"Enter", [this] { Press(Qt::Key_Return); }, lines({"=|==========", "T|17.00", " |"})},
        {"\"=\"", [this] { Type(QStringLiteral("=")); }, lines({"=|==========", "T|17.00", " |"})},
        {"Edit > Zero Total", [this] { Click(Form().mniEditZeroTotal); },
         lines({"=|==========", "T|17.00", "Z|0.00", " |"})},
        {"Enter four times: the total, its zero total, a group and a grand total",
         [this] {
             for (int i = 0; i < 4; ++i)
                 Press(Qt::Key_Return);
         },
         lines({"T|17.00", "Z|0.00", "[|", "g|17.00", "]|", "{|", "G|17.00", "}|", " |"})},
    };
    for (const TRoad &road : roads) {
        SCOPED_TRACE(road.Name);
        Click(Form().mniFileNewTape);
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
        TypeUntilFull();
        qvMsgSto::SetLastBeepMessage(QString());
        road.Close();
        DeliverTypedKeys();
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(Lines().mid(Lines().size() - road.End.size()), road.End);
        EXPECT_LE(Tape().Rows().LineCount(), 32);
        ExpectTheNextEntryRefused();
    }
}

// After Enter totalled the series typed up to the full tape, a digit that
// would start a new series whose first entry no key could complete is
// refused before it changes the tape, in Auto start as in Auto embed; with
// room it starts the series, which Enter totals. The tape saved there
// reopens whole.
TEST_F(FileBoundsWindow, AtTheFullTapeAKeyStartsNoSeriesThatCouldNotBeClosed)
{
    const TapeLimits::TScopedLineBound bound(100);
    OpenForTyping();
    // As the tester typed: "1+" until typing stops, Backspace, Enter.
    TypeUntilFull();
    Press(Qt::Key_Backspace);
    qvMsgSto::SetLastBeepMessage(QString());
    Press(Qt::Key_Return);
    ASSERT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList totalled = Lines();
    ASSERT_EQ(totalled.mid(totalled.size() - 3),
              QStringList({QStringLiteral("=|=========="), QStringLiteral("T|84.00"), QStringLiteral(" |")}));
    for (QAction *mode : {Form().mniDataEntryAutoStart, Form().mniDataEntryAutoEmbed}) {
        SCOPED_TRACE(mode->text().toStdString());
        Click(mode);
        View().setFocus();
        qvMsgSto::SetLastBeepMessage(QString());
        Type(QStringLiteral("5"));
        DeliverTypedKeys();
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
        EXPECT_EQ(Lines(), totalled);
    }
    {
        // The zero total's line more, and the lines an entry keeps free.
        const TapeLimits::TScopedLineBound room(Tape().Rows().LineCount() + 1 + TapeLimits::ReservedLines);
        Click(Form().mniDataEntryAutoStart);
        View().setFocus();
        qvMsgSto::SetLastBeepMessage(QString());
        Type(QStringLiteral("5"));
        DeliverTypedKeys();
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(Lines().mid(totalled.size() - 2),
                  QStringList({QStringLiteral("T|84.00"), QStringLiteral("Z|0.00"), QStringLiteral(" |5")}));
        Press(Qt::Key_Return);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(Lines().mid(totalled.size()), QStringList({QStringLiteral(" |+5.00"), QStringLiteral("=|=========="),
                                                              QStringLiteral("T|5.00"), QStringLiteral(" |")}));
    }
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
