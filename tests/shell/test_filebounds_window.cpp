// Documents the user builds in the main window open again as saved: the
// tape typed up to its bound takes no further entry, with the full tape's
// message, while the keys and commands that close the series being typed
// still total it and no key or paste begins a new series that could not
// be closed, and is saved and reopened whole; the Page Layout window's note
// box takes no note line longer than a file holds, and the note it took is
// saved and reopened whole.
#include "FilesWindowFixture.h"

#include "CommonDialogs.h"
#include "QtLocaleScope.h"
#include "DocumentFileKeys.h"
#include "Pglayout.h"
#include "TapeLimits.h"
#include "qvMsgSto.h"

#include <QClipboard>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>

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
    // The next entry typed below the total is refused at its first key, a
    // digit or an operator, with the full tape's message: no key could
    // complete it. Nothing changes.
    void ExpectTheNextEntryRefused()
    {
        const QStringList totalled = Lines();
        for (const char *key : {"5", "+"}) {
            qvMsgSto::SetLastBeepMessage(QString());
            Type(QString::fromLatin1(key));
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage()) << key;
            EXPECT_EQ(Lines(), totalled);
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

// Below the zero total that closes the series typed up to the full tape
// (Enter below its total in Auto start, or Edit > Zero Total by Ctrl+O),
// on the tape's last line and one line higher, no entry begins that no
// key could complete: a digit typed in each data entry mode, an operator,
// a keypad key and a number pasted by Ctrl+V are refused with the full
// tape's message and change nothing. The tape saved there reopens whole,
// with no entry of a series that has no total. With the lines an entry
// keeps free the digit begins the series, which Enter totals.
TEST_F(FileBoundsWindow, BelowAZeroTotalAtTheFullTapeNoEntryBeginsThatNoKeyCouldComplete)
{
    const TapeLimits::TScopedLineBound bound(100);
    const struct {
        const char *Locale;
        bool CtrlO;    // the zero total by Ctrl+O, else by Enter
        int LinesLeft; // after the open line below the zero total
    } cases[] = {{"en_US", false, 0}, {"en_US", false, 1}, {"de_DE", true, 0}, {"de_DE", true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + (c.CtrlO ? ", Ctrl+O" : ", Enter") + ", "
                     + std::to_string(c.LinesLeft) + " lines left");
        Window.reset();
        std::optional<TScopedQtLocale> locale;
        locale.emplace(c.Locale);
        OpenForTyping();
        const QChar point = LocaleInfo::Locale().DecimalSeparator;
        const auto number = [point](const char *text) { return QString::fromLatin1(text).replace(u'.', point); };
        // As the tester built the tape: "1+" until typing stops,
        // Backspace, Enter.
        TypeUntilFull();
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Return);
        ASSERT_EQ(Lines().last(), QStringLiteral(" |"));
        // The zero total's line, then the open line below it.
        const TapeLimits::TScopedLineBound full(Tape().Rows().LineCount() + 1 + c.LinesLeft);
        Click(Form().mniDataEntryAutoStart);
        View().setFocus();
        // A digit below the total would start a series: refused.
        const QStringList totalled = Lines();
        qvMsgSto::SetLastBeepMessage(QString());
        Type(QStringLiteral("5"));
        DeliverTypedKeys();
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
        EXPECT_EQ(Lines(), totalled);
        // The zero total closes the series from the lines kept free.
        qvMsgSto::SetLastBeepMessage(QString());
        if (c.CtrlO)
            Press(Qt::Key_O, Qt::ControlModifier);
        else
            Press(Qt::Key_Return);
        DeliverTypedKeys();
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        const QStringList zeroed = Lines();
        ASSERT_EQ(zeroed.mid(zeroed.size() - 3),
                  QStringList({QStringLiteral("T|") + number("84.00"), QStringLiteral("Z|") + number("0.00"),
                               QStringLiteral(" |")}));
        EXPECT_EQ(Tape().Rows().LineCount(), TapeLimits::LineBound() - c.LinesLeft);

        // Every road that would begin an entry below it is refused.
        const auto expectRefused = [&](const std::string &road, const std::function<void()> &begin) {
            SCOPED_TRACE(road);
            View().setFocus();
            qvMsgSto::SetLastBeepMessage(QString());
            begin();
            DeliverTypedKeys();
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), TapeLimits::FullTapeMessage());
            EXPECT_EQ(Lines(), zeroed);
        };
        for (QAction *mode : {Form().mniDataEntryAutoStart, Form().mniDataEntryEnterKeyStarts,
                              Form().mniDataEntryAutoEmbed, Form().mniDataEntryAddingMachine,
                              Form().mniDataEntryManualStart}) {
            Click(mode);
            expectRefused("\"5\" in " + mode->text().toStdString(), [this] { Type(QStringLiteral("5")); });
        }
        expectRefused("\"+\"", [this] { Type(QStringLiteral("+")); });
        expectRefused("the keypad's 5", [this] {
            auto *five = Form().pnlKeypad->findChild<QToolButton *>(QStringLiteral("btnFive"));
            ASSERT_NE(five, nullptr);
            QTest::mouseClick(five, Qt::LeftButton);
        });
        expectRefused("Ctrl+V", [this] {
            QApplication::clipboard()->setText(QStringLiteral("5"));
            Press(Qt::Key_V, Qt::ControlModifier);
        });

        SaveCloseAndReopen(Doc(QStringLiteral("bound.tlv")));
        EXPECT_TRUE(Boxes.Shown.empty()) << "no message on saving or opening";
        EXPECT_EQ(Lines(), zeroed);
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        expectRefused("\"5\" after reopening", [this] { Type(QStringLiteral("5")); });
        {
            // With the lines an entry keeps free.
            const TapeLimits::TScopedLineBound room(Tape().Rows().LineCount() + TapeLimits::ReservedLines);
            qvMsgSto::SetLastBeepMessage(QString());
            Type(QStringLiteral("5"));
            Press(Qt::Key_Return);
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
            EXPECT_EQ(Lines().mid(zeroed.size() - 2),
                      QStringList({QStringLiteral("Z|") + number("0.00"), QStringLiteral(" |+") + number("5.00"),
                                   QStringLiteral("=|=========="), QStringLiteral("T|") + number("5.00"),
                                   QStringLiteral(" |")}));
        }
        Window.reset();
    }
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
