// Itemised group and grand totals in the window while series inside their
// ranges are joined or split through the menus and keys: each block lists
// the totals its range holds, once, and sums them, before and after a save
// and an open.
#include "WindowFixture.h"

#include "qvFilObj_pages.h"

namespace {

const QString Rule = QStringLiteral("=|==========");

class ItemisedTotalsWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        OpenForTyping();
        Document().PageSet().ShowLinks(true);
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        View().setFocus();
    }
    void Focus(int line)
    {
        Tape().Focus().MoveToLineNumber(line);
        RunPosted();
        ASSERT_EQ(Tape().CurrentLineNumber(), line) << qvMsgSto::LastBeepMessage().toStdString();
        View().setFocus();
    }
    QString LinksText(int line) const
    {
        return Grid().Cells(Tape().Layout().LinksColumn(), Tape().Rows().RowOfLineNumber(line));
    }
};

// Three series and a grand total itemised by group totals before the fourth
// series; the zero total between the second and third series deleted by
// Ctrl+D or Edit > Delete > Line: the joined series is listed once, with its
// new total, and its earlier total line is used nowhere.
TEST_F(ItemisedTotalsWindow, AZeroTotalDeletedInsideAnItemisedGrandTotal)
{
    const struct {
        const char *Name;
        std::function<void()> Delete;
    } ways[] = {
        {"Ctrl+D", [this] { Press(Qt::Key_D, Qt::ControlModifier); }},
        {"Edit > Delete > Line", [this] { Click(Form().mniEditDeleteLine); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Name);
        Type(QStringLiteral("9-3+7\r\r1+2\r\r10+20\r\r100\r\r"));
        ASSERT_EQ(Lines().mid(14, 6), (QStringList{"T|30.00", "Z|0.00", " |+100.00", Rule, "T|100.00", "Z|0.00"}));
        Focus(17);
        Click(Form().mniInsertGrandTotal);
        Click(Form().mniGrandTotalItemizedGroupTotals);
        ASSERT_EQ(Lines().mid(16, 7),
                  (QStringList{"{|", "T|+13.00", "T|+3.00", "T|+30.00", Rule, "G|46.00", "}|"}));
        EXPECT_EQ(LinksText(10), QStringLiteral("Used at line  19"));

        Focus(11);
        ASSERT_EQ(Lines()[10], "Z|0.00");
        way.Delete();
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        const QStringList joined = {" |+1.00",  " |+2.00", Rule,   "S|3.00",   " |+10.00", " |+20.00",
                                    Rule,       "T|33.00", "Z|0.00", "{|",     "T|+13.00", "T|+33.00",
                                    Rule,       "G|46.00", "}|",     " |+100.00"};
        EXPECT_EQ(Lines().mid(6, 16), joined);
        EXPECT_EQ(LinksText(10), QString()) << "line 10 is no series total any more";
        EXPECT_EQ(LinksText(14), QStringLiteral("Used at line  18"));
        EXPECT_EQ(LinksText(5), QStringLiteral("Used at line  17"));

        SaveCloseAndReopen(QStringLiteral("joined.tlv"));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Lines().mid(6, 16), joined) << "reopened";
        CloseAndDestroy();
        SetUp();
    }
}

// Three series under a group total itemised by series and a grand total
// itemised by group totals; Insert > Group Total on the third series splits
// the group: the lower group lists and sums only the third series, and the
// grand total lists both groups once.
TEST_F(ItemisedTotalsWindow, AGroupTotalInsertedInsideAnItemisedGroupTotal)
{
    Type(QStringLiteral("1+2\r\r10\r\r100\r\r\r\r"));
    ASSERT_EQ(Lines().mid(13, 6), (QStringList{"[|", "g|113.00", "]|", "{|", "G|113.00", "}|"}));
    Focus(15);
    Click(Form().mniGroupTotalItemizedSeriesTotals);
    ASSERT_EQ(Lines().mid(13, 7), (QStringList{"[|", "T|+3.00", "T|+10.00", "T|+100.00", Rule, "g|113.00", "]|"}));
    Focus(22);
    ASSERT_EQ(Lines()[21], "G|113.00");
    Click(Form().mniGrandTotalItemizedGroupTotals);
    ASSERT_EQ(Lines().mid(20, 5), (QStringList{"{|", "g|+113.00", Rule, "G|113.00", "}|"}));

    Focus(10);
    ASSERT_EQ(Lines()[9], " |+100.00");
    Click(Form().mniInsertGroupTotal);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList split = {"[|",       "g|13.00",   "]|", " |+100.00", Rule, "T|100.00", "Z|0.00",
                               "[|",       "T|+100.00", Rule, "g|100.00",  "]|", "{|",       "g|+13.00",
                               "g|+100.00", Rule,       "G|113.00", "}|", " |"};
    EXPECT_EQ(Lines().mid(9), split);

    SaveCloseAndReopen(QStringLiteral("split.tlv"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Lines().mid(9), split) << "reopened";
}

} // namespace
