// Linked values placed into an entry from the window, and quick copies of
// linked lines. Side > End Side Calc With Link, Side > Recall Side Total
// With Link on an auxiliary tape, Memory > Recall Mem Total With Link and
// Ctrl+K on a line holding "+": Esc keeps the value with its link, which
// "=" then counts; Backspace or Delete that take the number away leave the
// line, once "=" completes it, without the value and without the link on
// either end. A quick copy of a link destination takes the value without
// the link, while Edit > Paste > Line of the same line keeps it. A save and
// an open give back what the window showed.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "CalcMemoryMenu.h"
#include "CalcSideMenu.h"
#include "qvMsgSto.h"

#include <QMenu>

#include <ostream>
#include <string>
#include <tuple>

namespace {

std::string Text(const QStringList &lines)
{
    return lines.join(QStringLiteral(" / ")).toStdString();
}

class PlacedLinkWindow : private TRegistryInForce, public WindowFixture {
public:
    void SetUp() override { OpenForTyping(); }

    // The roads that place 9 as a linked value after "5+".
    void EndSideCalcWithLink()
    {
        Window->SideMenu().EnableSideTape(true);
        RunPosted();
        View().setFocus();
        Type(QStringLiteral("5+"));
        Press(Qt::Key_B, Qt::ControlModifier);
        Type(QStringLiteral("4+5="));
        ClickMenuItem(Form().mnuSide, Form().mniSideEndWithLink);
    }
    void RecallSideTotalWithLinkOnAuxA()
    {
        Window->SideMenu().EnableSideTape(true);
        RunPosted();
        Click(Form().mniViewSideTape);
        View().setFocus();
        Type(QStringLiteral("4+5="));
        Click(Form().mniOptionsEnableNewAuxiliaryTape);
        ASSERT_EQ(Tape().TapeLetter(), u'a');
        View().setFocus();
        Type(QStringLiteral("5+"));
        ClickMenuItem(Form().mnuSide, Form().mniSideRecallTotalWithLink);
    }
    void RecallMemTotalWithLink()
    {
        Window->MemoryMenu().EnableMemory(true);
        RunPosted();
        View().setFocus();
        Type(QStringLiteral("9"));
        ClickMenuItem(Form().mnuMemory, Form().mniMemoryMemPlusEntry);
        View().setFocus();
        Press(Qt::Key_Escape);
        Type(QStringLiteral("5+"));
        ClickMenuItem(Form().mnuMemory, Form().mniMemoryMemTotalToEntryWithLink);
    }
    void PasteAsLinkDestination()
    {
        Click(Form().mniOptionsEnableNewAuxiliaryTape);
        View().setFocus();
        Type(QStringLiteral("4+5="));
        Press(Qt::Key_Up);
        Press(Qt::Key_L, Qt::ControlModifier);
        Click(Form().mniViewTape);
        View().setFocus();
        Type(QStringLiteral("5+"));
        Press(Qt::Key_K, Qt::ControlModifier);
    }
    // The keys on the line that holds the value.
    void Escape() { Press(Qt::Key_Escape); }
    void BackspaceToEmpty()
    {
        Press(Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            Press(Qt::Key_Backspace);
    }
    void DeleteSelection() { Press(Qt::Key_Delete); }

protected:

    void ClickMenuItem(QMenu *menu, QAction *item)
    {
        emit menu->aboutToShow();
        RunPosted();
        Click(item);
    }
    static QString LinksText(const TCalculator &tape, int line)
    {
        return tape.Grid().Cells(tape.Layout().LinksColumn(), tape.Rows().RowOfLineNumber(line));
    }
    // Every line of every tape of the document as its code, entry and
    // link command.
    QStringList DocumentLines() const
    {
        QStringList lines;
        for (const TCalculator *tape : Document().Tapes()) {
            if (!tape)
                continue;
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
                lines << tape->TapeName() + u'|' + tape->Rows().GetLineCode(row) + u'|'
                             + tape->Rows().GetEntryText(row) + u'|' + tape->Rows().GetLinkId(row);
        }
        return lines;
    }
    int LinkedLines() const
    {
        int linked = 0;
        for (const TCalculator *tape : Document().Tapes())
            if (tape)
                for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
                    linked += tape->Rows().GetLinkId(row).isEmpty() ? 0 : 1;
        return linked;
    }
};

// The road in AutoStart: "1+2=", Ctrl+B, "4+5=" and End Side Calc
// With Link give line 5 a zero total and line 6 +9.00 from the side
// total; Esc leaves it so, a save and an open too, and "=" totals it.
TEST_F(PlacedLinkWindow, EscOnTheLineEndSideCalcWithLinkFilledKeepsTheValueAndItsLink)
{
    Tape().SetDataEntryOption(TDataEntryOption::AutoStart);
    Click(Form().mniOptionsEnableSideTape);
    Click(Form().mniConfigTapeLinks);
    View().setFocus();
    Type(QStringLiteral("1+2="));
    Press(Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(Document().IsSideCalculationActive());
    Type(QStringLiteral("4+5="));
    ClickMenuItem(Form().mnuSide, Form().mniSideEndWithLink);
    ASSERT_EQ(&Tape(), &Document().MainTape());
    ASSERT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList placed{" |+1.00", " |+2.00", "=|==========", "T|3.00", "Z|0.00", " |+9.00"};
    ASSERT_EQ(Lines(), placed);
    ASSERT_EQ(LinksText(Tape(), 6), QStringLiteral("From line  S4"));

    View().setFocus();
    Press(Qt::Key_Escape);
    EXPECT_EQ(Lines(), placed);
    EXPECT_EQ(LinksText(Tape(), 6), QStringLiteral("From line  S4"));
    EXPECT_EQ(LinksText(*Document().SideTape(), 4), QStringLiteral("Used at line  T6"));
    const QStringList shown = DocumentLines();

    SaveCloseAndReopen(QStringLiteral("escaped.tlv"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(DocumentLines(), shown);
    EXPECT_EQ(LinksText(Tape(), 6), QStringLiteral("From line  S4"));
    Tape().Focus().FocusColumnOfKind(TTapeColumn::Entries);
    View().setFocus();
    Press(Qt::Key_End, Qt::ControlModifier);
    Type(QStringLiteral("="));
    EXPECT_EQ(Lines().mid(5), (QStringList{" |+9.00", "=|==========", "T|9.00", " |"}));
    EXPECT_EQ(LinksText(Tape(), 6), QStringLiteral("From line  S4"));
    EXPECT_EQ(LinksText(*Document().SideTape(), 4), QStringLiteral("Used at line  T6"));
}

// "5+" typed, the value 9 linked onto the "+" line by each road, then a
// key: Esc keeps +9.00 and "=" totals 14.00; Backspace to empty or Delete
// on the number, then "=", total 5.00 with no link left anywhere. A save
// and an open keep each outcome.
struct TPlacingRoad {
    const char *Name;
    // Ends on the receiving tape with the value placed after "5+".
    void (PlacedLinkWindow::*Place)();
};

struct TKeyAfter {
    const char *Name;
    void (PlacedLinkWindow::*Keys)();
    const char *Left; // the line as the keys leave it
};

class PlacedLinkRoads : public PlacedLinkWindow,
                        public ::testing::WithParamInterface<std::tuple<TPlacingRoad, TKeyAfter>> {};

void PrintTo(const std::tuple<TPlacingRoad, TKeyAfter> &c, std::ostream *out)
{
    *out << std::get<0>(c).Name << ", " << std::get<1>(c).Name;
}

TEST_P(PlacedLinkRoads, EscKeepsALinkedValueAndEmptyingItTakesTheLinkAway)
{
    const auto &[road, key] = GetParam();
    (this->*road.Place)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(qvMsgSto::LastBeepMessage(), QString());
    ASSERT_EQ(Text(Lines()), " |+5.00 / " " |+9.00");
    ASSERT_EQ(LinkedLines(), 2);

    View().setFocus();
    (this->*key.Keys)();
    const bool keeps = QLatin1String(key.Left).contains(u'9');
    EXPECT_EQ(Lines().last(), QLatin1String(key.Left));
    Type(QStringLiteral("="));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    if (keeps) {
        EXPECT_EQ(Text(Lines()), " |+5.00 /  |+9.00 / =|========== / T|14.00 /  |");
        EXPECT_EQ(LinkedLines(), 2);
        EXPECT_TRUE(Tape().Structure().IsLinkDestination(Tape().Rows().RowOfLineNumber(2)));
    } else {
        EXPECT_EQ(Text(Lines()), " |+5.00 / =|========== / T|5.00 /  |");
        EXPECT_EQ(LinkedLines(), 0);
    }
    const QStringList shown = DocumentLines();
    SaveCloseAndReopen(QStringLiteral("placed.tlv"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Text(DocumentLines()), Text(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PlacedLinkRoads,
    ::testing::Combine(
        ::testing::Values(TPlacingRoad{"End Side Calc With Link", &PlacedLinkWindow::EndSideCalcWithLink},
                          TPlacingRoad{"Recall Side Total With Link on Aux A",
                                       &PlacedLinkWindow::RecallSideTotalWithLinkOnAuxA},
                          TPlacingRoad{"Recall Mem Total With Link", &PlacedLinkWindow::RecallMemTotalWithLink},
                          TPlacingRoad{"Ctrl+K", &PlacedLinkWindow::PasteAsLinkDestination}),
        ::testing::Values(TKeyAfter{"Esc", &PlacedLinkWindow::Escape, " |+9.00"},
                          TKeyAfter{"Backspace to empty", &PlacedLinkWindow::BackspaceToEmpty, " |"},
                          // The command leaves the number selected.
                          TKeyAfter{"Delete on the number", &PlacedLinkWindow::DeleteSelection, " |+"})));

// The road in AutoStart with the line numbers and links shown:
// "7+3=", "l1+2=" (line 6 from line 1), "c6+1=" (line 11, a quick copy
// of line 6): line 11 has no link, and Edit > Paste > Line of the same
// copied line on the last line has its link. Line 1 changed to 50: line 6
// and the pasted line follow, line 11 and its total 8.00 stay, also after
// a save and an open.
TEST_F(PlacedLinkWindow, AQuickCopyOfALinkDestinationTakesTheValueWithoutTheLink)
{
    Tape().SetDataEntryOption(TDataEntryOption::AutoStart);
    Click(Form().mniConfigTapeLineNumbers);
    Click(Form().mniConfigTapeLinks);
    View().setFocus();
    TCalculator &main = Tape();
    Type(QStringLiteral("7+3="));
    Type(QStringLiteral("l1+"));
    DeliverTypedKeys();
    Type(QStringLiteral("2="));
    Type(QStringLiteral("c6+"));
    DeliverTypedKeys();
    Type(QStringLiteral("1="));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    ASSERT_EQ(Lines().mid(9), (QStringList{"Z|0.00", " |+7.00", " |+1.00", "=|==========", "T|8.00", " |"}));
    EXPECT_EQ(LinksText(main, 6), QStringLiteral("From line  1"));
    EXPECT_EQ(LinksText(main, 11), QString());
    EXPECT_EQ(main.Rows().GetLinkId(main.Rows().RowOfLineNumber(11)), QString());
    EXPECT_EQ(LinksText(main, 1), QStringLiteral("Used at line  6"));

    // The clipboard holds the copied line 6, which Paste > Line pastes with
    // its link.
    ClickMenuItem(Form().mnuEdit, Form().mniEditPasteLine);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    View().setFocus();
    Type(QStringLiteral("="));
    EXPECT_EQ(Lines().mid(14), (QStringList{"Z|0.00", " |+7.00", "=|==========", "T|7.00", " |"}));
    EXPECT_EQ(LinksText(main, 16), QStringLiteral("From line  1"));
    EXPECT_EQ(LinksText(main, 1), QStringLiteral("Used at line  6, 16"));

    QTest::mouseClick(View().viewport(), Qt::LeftButton, {},
                      Grid().CellRect(main.Layout().EntriesColumn(), main.Rows().RowOfLineNumber(1)).center());
    RunPosted();
    ASSERT_EQ(main.CurrentLineNumber(), 1);
    Type(QStringLiteral("50"));
    Press(Qt::Key_Return);
    DeliverTypedKeys();
    const QStringList changed{" |+50.00", " |+3.00",      "=|==========", "T|53.00",      "Z|0.00",
                              " |+50.00", " |+2.00",      "=|==========", "T|52.00",      "Z|0.00",
                              " |+7.00",  " |+1.00",      "=|==========", "T|8.00",       "Z|0.00",
                              " |+50.00", "=|==========", "T|50.00",      " |"};
    EXPECT_EQ(Lines(), changed);
    EXPECT_EQ(LinksText(main, 11), QString());

    SaveCloseAndReopen(QStringLiteral("copied.tlv"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Lines(), changed);
    EXPECT_EQ(Tape().Rows().GetLinkId(Tape().Rows().RowOfLineNumber(11)), QString());
    EXPECT_EQ(Tape().Rows().GetLinkId(Tape().Rows().RowOfLineNumber(16)).mid(1, 1), QStringLiteral("D"));
}

} // namespace
