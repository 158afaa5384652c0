// Simulate Adding Machine in the main window: a number, a quick copy or a
// quick link typed over a line inside the tape and a multiplicative key
// make that line the first line of a new embedded series. The series
// around it totals without it until the embedded series closes, then with
// its total, and a save and an open keep it so.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "CalcSideMenu.h"
#include "TabPageControl.h"

namespace {

class AddingMachineEmbeddedWindow : private TRegistryInForce, public WindowFixture {
protected:
    void ClickPage(int index)
    {
        TVetoTabBar &bar = Form().pgeFilesPageControl->currentWidget()->findChild<TTabPageControl *>()->TabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
        RunPosted();
    }
    void ClickLine(int line)
    {
        const QRect cell = Grid().CellRect(Tape().Layout().EntriesColumn(), Tape().Rows().RowOfLineNumber(line));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
        RunPosted();
        ASSERT_EQ(Tape().CurrentLineNumber(), line);
    }
    // Keys as typed, "\r" as Enter and "\b" as Backspace; the keys the
    // tape types again and the posted work run after each.
    void TypeKeys(const char *keys)
    {
        for (const char *k = keys; *k; ++k) {
            if (*k == '\r')
                Press(Qt::Key_Return);
            else if (*k == '\b')
                Press(Qt::Key_Backspace);
            else
                Type(QString(QChar(*k)));
            DeliverTypedKeys();
        }
    }
    std::string Shown() const { return Lines().join(QStringLiteral(" / ")).toStdString(); }
    std::string Message() const { return qvMsgSto::LastBeepMessage().toStdString(); }
};

// "2+7+=" on the main tape, or "2+7" totalled there and copied to the side
// tape by Side > Copy Series To Side (with its zero total); Options > Data
// Entry > Simulate Adding Machine on that tape; line 2 (+7.00) clicked, its
// number typed over (or the line emptied and "3" typed), "*", then "3" (or
// "2") and Enter.
TEST_F(AddingMachineEmbeddedWindow, ALineMadeAnEmbeddedSeriesLeavesTheSeriesAroundItTotallingItsLines)
{
    const struct {
        const char *Name;
        const char *Over;
        const char *Closing;
        const char *Open;
        const char *Closed;
    } roads[] = {
        {"a number", "\b\b3*", "2\r", " |+2.00 / (| /  |+3.00 /  |X / )| /  |+ / =|========== / T|2.00",
         " |+2.00 / (| /  |+3.00 /  |X2.00 / =|========== / T|6.00 / )| /  |+6.00 / =|========== / T|8.00"},
        {"a quick copy", "c1*", "3\r", " |+2.00 / (| /  |+2.00 /  |X / )| /  |+ / =|========== / T|2.00",
         " |+2.00 / (| /  |+2.00 /  |X3.00 / =|========== / T|6.00 / )| /  |+6.00 / =|========== / T|8.00"},
        {"a quick link", "l1*", "3\r", " |+2.00 / (| /  |+2.00 /  |X / )| /  |+ / =|========== / T|2.00",
         " |+2.00 / (| /  |+2.00 /  |X3.00 / =|========== / T|6.00 / )| /  |+6.00 / =|========== / T|8.00"},
    };
    for (const bool side : {false, true}) {
        for (const auto &road : roads) {
            SCOPED_TRACE(std::string(road.Name) + (side ? " on the side tape" : " on the main tape"));
            Window.reset();
            OpenForTyping();
            const std::string end = side ? " / Z|0.00 /  |" : " /  |";
            if (side) {
                Window->SideMenu().EnableSideTape(true);
                RunPosted();
                View().setFocus();
                TypeKeys("2+7\r");
                emit Form().mnuSide->aboutToShow();
                RunPosted();
                Click(Form().mniSideCopyTo);
                ClickPage(2);
                ASSERT_EQ(&Tape(), Document().SideTape());
                Click(Form().mniDataEntryAddingMachine);
            } else {
                Click(Form().mniDataEntryAddingMachine);
                View().setFocus();
                TypeKeys("2+7+=");
            }
            ASSERT_EQ(Shown(), " |+2.00 /  |+7.00 / =|========== / T|9.00" + end);
            ClickLine(2);
            TypeKeys(road.Over);
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Shown(), road.Open + end) << "the embedded series open";
            ExpectRecalculationKeepsTapes(Document(), "the embedded series open");
            TypeKeys(road.Closing);
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(Shown(), road.Closed + end) << "the embedded series closed";
            ExpectRecalculationKeepsTapes(Document(), "the embedded series closed");

            SaveCloseAndReopen(QStringLiteral("embedded.tlv"));
            if (side)
                ClickPage(2);
            EXPECT_EQ(Shown(), road.Closed + end) << "after a save and an open";
        }
    }
}

} // namespace
