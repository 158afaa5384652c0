// Links in the main window: a quick link typed with Qt's key events into an
// auxiliary tape's grid view, made when its posted message runs, with the
// key that ended it typed again, also inside an embedded series; a link
// refused because it would close a circle; a quick copy and what it leaves
// on the clipboard; a total that a linked change rewrote, left as it is
// when the focus leaves it.
#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "qvMsgSto.h"

#include <QClipboard>

#include <functional>

namespace {

class LinkWindow : public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }
    static QString LinksText(const TCalculator &tape, int line)
    {
        return tape.Grid().Cells(tape.Layout().LinksColumn(), tape.Rows().RowOfLineNumber(line));
    }
    static QString Entry(const TCalculator &tape, int line)
    {
        return tape.Rows().GetEntryText(tape.Rows().RowOfLineNumber(line));
    }
    // Types the entries on the main tape with its links shown, opens an
    // auxiliary tape and types there a quick link to the main tape's line.
    TCalculator &QuickLinkOnNewAuxTape(const QString &entries, int mainLine)
    {
        TCalculator &main = Tape();
        Enter(entries);
        Document().PageSet().ShowLinks(true);
        main.Focus().FocusColumnOfKind(TTapeColumn::Entries);
        EXPECT_FALSE(Document().PageSet().EnableNewAuxTape().isEmpty());
        RunPosted();
        TCalculator &aux = Tape();
        aux.Focus().FocusColumnOfKind(TTapeColumn::Entries);
        View().setFocus();
        Enter(QStringLiteral("lt%1").arg(mainLine));
        DeliverTypedKeys();
        return aux;
    }
};

TEST_F(LinkWindow, AQuickLinkTypedIntoAnAuxiliaryTapeTakesTheSourcesValue)
{
    TCalculator &main = Tape();
    TCalculator &aux = QuickLinkOnNewAuxTape(QStringLiteral("5"), 3);
    ASSERT_EQ(main.Rows().GetLineCode(main.Rows().RowOfLineNumber(3)), QStringLiteral("T"));
    ASSERT_NE(&aux, &main);
    ASSERT_EQ(aux.TapeLetter(), u'a');

    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_TRUE(Entry(aux, 1).endsWith(QStringLiteral("5.00"))) << Entry(aux, 1).toStdString();
    EXPECT_EQ(LinksText(aux, 1), QStringLiteral("From line  T3"));
    EXPECT_EQ(LinksText(main, 3), QStringLiteral("Used at line  A1"));
    EXPECT_EQ(aux.Rows().GetLineCode(aux.Rows().RowOfLineNumber(3)), QStringLiteral("T")) << "Enter typed again";
    EXPECT_EQ(Entry(aux, 3), QStringLiteral("5.00"));

    // The source's entry changed and completed with Enter: the destination
    // and its total follow.
    Document().PageSet().ShowTapeByName(main.TapeName());
    RunPosted();
    ASSERT_EQ(&Tape(), &main);
    main.Focus().FocusColumnOfKind(TTapeColumn::Entries);
    main.Focus().MoveToLineNumber(1);
    View().setFocus();
    Press(Qt::Key_End);
    for (int i = 0; i < 6; ++i)
        Press(Qt::Key_Backspace);
    Type(QStringLiteral("8"));
    Press(Qt::Key_Return);
    DeliverTypedKeys();
    EXPECT_EQ(Entry(main, 3), QStringLiteral("8.00"));
    EXPECT_TRUE(Entry(aux, 1).endsWith(QStringLiteral("8.00"))) << Entry(aux, 1).toStdString();
    EXPECT_EQ(Entry(aux, 3), QStringLiteral("8.00"));
    EXPECT_EQ(LinksText(aux, 1), QStringLiteral("From line  T3"));
}

// Main tape 1 + 2 and 7 + 8; Aux A 1 + 1, its total copied as link source
// and pasted as link destination on a line inserted at main line 2. Aux
// line 1 changed with the keys and Enter rewrites the main total at line
// 5 under the focus: Up, Ctrl+End or a click on another line leave it as
// it is.
TEST_F(LinkWindow, ATotalALinkedChangeRewroteIsLeftAsItIsWhenTheFocusLeaves)
{
    TCalculator &main = Tape();
    Enter(QStringLiteral("1+2"));
    Press(Qt::Key_Return);
    Enter(QStringLiteral("7+8"));
    Click(Form().mniOptionsEnableNewAuxiliaryTape);
    TCalculator &aux = Tape();
    ASSERT_EQ(aux.TapeLetter(), u'a');
    View().setFocus();
    Enter(QStringLiteral("1+1"));
    Press(Qt::Key_Up);
    ASSERT_EQ(aux.CurrentLineNumber(), 4);
    Click(Form().mniCopyLineAsLinkSource);
    Click(Form().mniViewTape);
    ASSERT_EQ(&Tape(), &main);
    View().setFocus();
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    Press(Qt::Key_Down);
    ASSERT_EQ(main.CurrentLineNumber(), 2);
    Click(Form().mniInsertLine);
    Click(Form().mniPasteLineAsLinkDest);
    ASSERT_EQ(Entry(main, 2), QStringLiteral("+2.00")) << qvMsgSto::LastBeepMessage().toStdString();
    ASSERT_EQ(Entry(main, 5), QStringLiteral("5.00"));
    View().setFocus();
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Down);
    ASSERT_EQ(main.CurrentLineNumber(), 5);

    // Aux line 1 typed over with the value, as the user does it, and Enter;
    // back on the main tape, its focus still on line 5.
    const auto changeAuxLine1 = [&](const QString &value) {
        Click(TCalcAuxTapes::FindAuxTapeMenuItem(*Form().mnuView, QStringLiteral("Aux A")));
        ASSERT_EQ(&Tape(), &aux);
        View().setFocus();
        Press(Qt::Key_PageUp, Qt::ControlModifier);
        ASSERT_EQ(aux.CurrentLineNumber(), 1);
        Press(Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            Press(Qt::Key_Backspace);
        Type(value);
        Press(Qt::Key_Return);
        Click(Form().mniViewTape);
        ASSERT_EQ(&Tape(), &main);
        View().setFocus();
    };
    const int entries = main.Layout().EntriesColumn();
    struct TLeave {
        const char *how;
        const char *value; // aux line 1
        const char *total; // main line 5 then
        std::function<void()> leave;
        int line; // the focus line afterwards
    };
    const std::vector<TLeave> leaves = {
        {"Up", "3", "7.00", [&] { Press(Qt::Key_Up); }, 4},
        {"Ctrl+End", "4", "8.00", [&] { Press(Qt::Key_End, Qt::ControlModifier); }, 11},
        {"a click on line 1", "5", "9.00",
         [&] {
             QTest::mouseClick(View().viewport(), Qt::LeftButton, {},
                               Grid().CellRect(entries, main.Rows().RowOfLineNumber(1)).center());
             RunPosted();
         },
         1},
    };
    for (const TLeave &leave : leaves) {
        SCOPED_TRACE(leave.how);
        Press(Qt::Key_PageUp, Qt::ControlModifier);
        for (int i = 0; i < 4; ++i)
            Press(Qt::Key_Down);
        changeAuxLine1(QString::fromLatin1(leave.value));
        ASSERT_EQ(main.CurrentLineNumber(), 5);
        ASSERT_EQ(Entry(main, 5), QString::fromLatin1(leave.total));
        ASSERT_EQ(main.Rows().GetLineCode(main.Rows().RowOfLineNumber(5)), QStringLiteral("T"));
        const std::string before = Lines().join(u'\n').toStdString();
        qvMsgSto::SetLastBeepMessage(QString());

        leave.leave();
        EXPECT_EQ(Lines().join(u'\n').toStdString(), before);
        EXPECT_EQ(main.CurrentLineNumber(), leave.line);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    }
}

// A link from the auxiliary tape's total back into the main line that
// feeds it: the refusal names the two lines by their numbers, the circle
// by tape letters, and nothing changes.
TEST_F(LinkWindow, ACircularLinkIsRefusedWithTheLinesNamedByNumber)
{
    TCalculator &main = Tape();
    TCalculator &aux = QuickLinkOnNewAuxTape(QStringLiteral("1+2"), 4);
    ASSERT_EQ(main.Rows().GetLineCode(main.Rows().RowOfLineNumber(4)), QStringLiteral("T"));
    ASSERT_NE(&aux, &main);
    ASSERT_EQ(LinksText(aux, 1), QStringLiteral("From line  T4"));
    ASSERT_EQ(aux.Rows().GetLineCode(aux.Rows().RowOfLineNumber(3)), QStringLiteral("T"));

    // Aux line 3 copied as link source, pasted on main line 1.
    Press(Qt::Key_Up);
    ASSERT_EQ(aux.CurrentLineNumber(), 3);
    Press(Qt::Key_L, Qt::ControlModifier);
    Document().PageSet().ShowTapeByName(main.TapeName());
    RunPosted();
    ASSERT_EQ(&Tape(), &main);
    main.Focus().FocusColumnOfKind(TTapeColumn::Entries);
    main.Focus().MoveToLineNumber(1);
    View().setFocus();
    qvMsgSto::SetLastBeepMessage(QString());
    const QStringList before = Lines();
    Press(Qt::Key_K, Qt::ControlModifier);

    const QString message = qvMsgSto::LastBeepMessage();
    const QString sentence = QStringLiteral("Cannot use line 1 as a Link Destination for line 3.  It would create a "
                                            "Circular Link between the following lines: ");
    EXPECT_TRUE(message.startsWith(sentence)) << message.toStdString();
    const QStringList path = message.mid(sentence.size()).split(QStringLiteral(" to "));
    EXPECT_EQ(path.size(), 5) << message.toStdString();
    for (const QString &line : {QStringLiteral("T1"), QStringLiteral("T4"), QStringLiteral("A1"), QStringLiteral("A3")})
        EXPECT_TRUE(path.contains(line)) << message.toStdString();
    EXPECT_EQ(path.front(), path.back()) << message.toStdString();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(main.Rows().GetLinkId(main.Rows().RowOfLineNumber(1)), QString());
}

// A quick copy typed as an entry takes the line's value and leaves the
// line on the clipboard, as Edit > Copy > Line does; a refused one leaves
// the clipboard alone.
TEST_F(LinkWindow, AQuickCopyLeavesTheCopiedLineOnTheClipboard)
{
    TCalculator &main = Tape();
    Enter(QStringLiteral("5+4"));
    main.Focus().FocusColumnOfKind(TTapeColumn::Entries);
    View().setFocus();
    QClipboard &clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QStringLiteral("user text"));

    Enter(QStringLiteral("c9"));
    DeliverTypedKeys();
    EXPECT_NE(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(clipboard.text(), QStringLiteral("user text"));
    // Taken back as the user does.
    Press(Qt::Key_Escape);
    qvMsgSto::SetLastBeepMessage(QString());

    Enter(QStringLiteral("c4"));
    DeliverTypedKeys();
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Entry(main, 5), QStringLiteral("+9.00"));
    const QString text = clipboard.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Tape Line]\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nEntry=9.00\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nOperation=copy\r\n"))) << text.toStdString();

    // What the clipboard holds pastes as Edit > Paste > Line pastes it.
    main.Focus().MoveToLineNumber(main.Rows().LineCount());
    View().setFocus();
    Click(Form().mniEditPasteLine);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_TRUE(Entry(main, main.Rows().LineCount()).endsWith(QStringLiteral("9.00")))
        << Entry(main, main.Rows().LineCount()).toStdString();
    Press(Qt::Key_Return);
}

// A quick link typed on the line being typed in an embedded series keeps
// its link when the key that ended it is typed again: "+" goes on to the
// next line, Enter completes the embedded series.
TEST_F(LinkWindow, AQuickLinkInsideAnEmbeddedSeriesKeepsItsLink)
{
    TCalculator &main = Tape();
    Document().PageSet().ShowLinks(true);
    main.Focus().FocusColumnOfKind(TTapeColumn::Entries);
    View().setFocus();
    Enter(QStringLiteral("7"));
    Enter(QStringLiteral("5"));
    ASSERT_EQ(main.Rows().GetLineCode(main.Rows().RowOfLineNumber(6)), QStringLiteral("T"));
    // The embedded series opens on the blank line and takes the total above
    // into its first line; the next lines are typed into it.
    Click(Form().mniEmbeddedInsertNew);
    ASSERT_EQ(main.Rows().GetLineCode(main.Rows().RowOfLineNumber(7)), QStringLiteral("("));
    Type(QStringLiteral("+l3+"));
    DeliverTypedKeys();
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Entry(main, 9), QStringLiteral("+7.00"));
    EXPECT_EQ(LinksText(main, 9), QStringLiteral("From line  3"));
    Type(QStringLiteral("l3"));
    Press(Qt::Key_Return);
    DeliverTypedKeys();
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Entry(main, 10), QStringLiteral("+7.00"));
    EXPECT_EQ(LinksText(main, 10), QStringLiteral("From line  3"));
    EXPECT_EQ(LinksText(main, 3), QStringLiteral("Used at line  9, 10"));
    ASSERT_EQ(main.Rows().GetLineCode(main.Rows().RowOfLineNumber(12)), QStringLiteral("T")) << "the embedded total";
    EXPECT_EQ(Entry(main, 12), QStringLiteral("26.00"));
}

} // namespace
