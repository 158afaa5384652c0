// Links in the main window: a quick link typed with Qt's key events into an
// auxiliary tape's grid view, made when its posted message runs, with the
// key that ended it typed again.
#include "WindowFixture.h"

#include "qvMsgSto.h"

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
};

TEST_F(LinkWindow, AQuickLinkTypedIntoAnAuxiliaryTapeTakesTheSourcesValue)
{
    TCalculator &main = Tape();
    Enter(QStringLiteral("5"));
    Document().ShowLinks(true);
    main.Focus().FocusColumnOfKind(TTapeColumn::Entries);
    ASSERT_EQ(main.Rows().GetLineCode(main.Rows().RowOfLineNumber(3)), QStringLiteral("T"));

    ASSERT_FALSE(Document().EnableNewAuxTape().isEmpty());
    RunPosted();
    TCalculator &aux = Tape();
    ASSERT_EQ(aux.TapeLetter(), u'a');
    aux.Focus().FocusColumnOfKind(TTapeColumn::Entries);
    View().setFocus();
    Enter(QStringLiteral("lt3"));
    DeliverTypedKeys();

    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_TRUE(Entry(aux, 1).endsWith(QStringLiteral("5.00"))) << Entry(aux, 1).toStdString();
    EXPECT_EQ(LinksText(aux, 1), QStringLiteral("From line  T3"));
    EXPECT_EQ(LinksText(main, 3), QStringLiteral("Used at line  A1"));
    EXPECT_EQ(aux.Rows().GetLineCode(aux.Rows().RowOfLineNumber(3)), QStringLiteral("T")) << "Enter typed again";
    EXPECT_EQ(Entry(aux, 3), QStringLiteral("5.00"));

    // The source's entry changed and completed with Enter: the destination
    // and its total follow.
    Document().ShowTapeByName(main.TapeName());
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

} // namespace
