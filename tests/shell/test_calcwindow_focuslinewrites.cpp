// Commands that write the focus line leave its cell editor as a move onto
// the line does: with the start selection of its text, so that the next
// key replaces the number and does not stand in front of it.
#include "WindowFixture.h"

#include "CalcForm.h"
#include "CalcMemoryMenu.h"
#include "CalcSideMenu.h"
#include "qvMsgSto.h"

#include <QClipboard>
#include <QMenu>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The rule line in the form the expected tapes use: line code, a bar, then the entry, as in
// "T|18.00". A line without a code has a space before the bar.
const char *const Rule = "=|==========";

// Declared ahead because the case struct points at this class's methods while the class takes the
// struct as its test parameter.
class FocusLineWrites;

struct TWriteCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only.
    const char *Name;
    // The table and the test reach the commands through this pointer from outside the class, so
    // they have to stay public there.
    void (FocusLineWrites::*Command)();
    // The number without its sign: "6.00" where the tape lists "+6.00".
    const char *Selected; // what the command leaves selected on the focus line
    const char *Typed;    // typed next; "\r" is Enter
    std::vector<std::string> Lines;
};

// GoogleTest finds this by the argument's namespace and then prints the case by name instead of as
// raw bytes, so keep it beside the struct.
void PrintTo(const TWriteCase &c, std::ostream *out)
{
    *out << c.Name;
}

// Bases are constructed in the order listed, so TRegistryInForce exists before the window fixture
// is built and is destroyed after it.
class FocusLineWrites : private TRegistryInForce,
                        public WindowFixture,
                        public ::testing::WithParamInterface<TWriteCase> {
public:
    // Each command starts on "5+6" typed and totalled: +5.00, +6.00, the
    // rule, T 11.00 and the blank line with the focus.
    void PasteLine()
    {
        // Row 2 holds +6.00, so the copy carries 6.00 to the blank last line.
        UpTo(2);
        Click(Form().mniEditCopyLine);
        ToTheEnd();
        Click(Form().mniEditPasteLine);
    }
    void PasteLineAsLinkDestination()
    {
        UpTo(2);
        Click(Form().mniCopyLineAsLinkSource);
        ToTheEnd();
        Click(Form().mniPasteLineAsLinkDest);
    }
    // The series' total put in memory, then recalled on the last line.
    void RecallMemoryTotalBy(QAction *recall)
    {
        EnableMemory();
        // Row 4 is the total, below the rule on row 3; memory therefore gets 11.00.
        UpTo(4);
        Choose(Form().mnuMemory, Form().mniMemoryMemPlusTotal);
        ToTheEnd();
        Choose(Form().mnuMemory, recall);
    }
    void RecallMemoryTotal() { RecallMemoryTotalBy(Form().mniMemoryMemTotalToEntry); }
    void RecallMemoryTotalWithLink() { RecallMemoryTotalBy(Form().mniMemoryMemTotalToEntryWithLink); }
    void RecallMemoryEntry()
    {
        EnableMemory();
        UpTo(2);
        Choose(Form().mnuMemory, Form().mniMemoryMemPlusEntry);
        ToTheEnd();
        Choose(Form().mnuMemory, Form().mniMemoryMemEntryToEntry);
        // This command asks for a memory line number first. The entry stored above is recalled as
        // number 1, and nothing is written to the tape until Enter in the box.
        QLineEdit &box = *Form().edtMemLineNum;
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("1"));
        QTest::keyClick(&box, Qt::Key_Return);
        RunPosted();
    }
    void EndSideCalc() { SideCalcEndedBy(Form().mniSideEnd); }
    void EndSideCalcWithLink() { SideCalcEndedBy(Form().mniSideEndWithLink); }
    void InsertNewSeries()
    {
        // Started from inside the series, the command still opens the new one above its first
        // entry, as the expected lines show.
        UpTo(2);
        Click(Form().mniEditInsertSeries);
    }
    void PasteSeries()
    {
        UpTo(2);
        Click(Form().mniEditCopySeries);
        ToTheEnd();
        Click(Form().mniEditPasteSeries);
    }
    void PasteTape()
    {
        Click(Form().mniEditCopyTape);
        Click(Form().mniEditPasteTape);
    }
    void PasteDataAsNewSeries()
    {
        // The tab separates two values, which become the entries 4 and 6 of one series, without
        // decimals.
        QGuiApplication::clipboard()->setText(QStringLiteral("4\t6"));
        Click(Form().mniEditPasteDataAsSeries);
    }

protected:
    void SetUp() override { OpenForTyping(); }

    // "2+3" totalled on the side tape, the side calculation begun on the
    // main tape's last line.
    void SideCalcEndedBy(QAction *item)
    {
        Window->SideMenu().EnableSideTape(true);
        RunPosted();
        View().setFocus();
        Choose(Form().mnuSide, Form().mniSideBegin);
        Type(QStringLiteral("2+3"));
        Press(Qt::Key_Return);
        // Ending the calculation brings its total, 2 + 3 = 5.00, back to the main tape's last
        // line.
        Choose(Form().mnuSide, item);
    }
    void EnableMemory()
    {
        Window->MemoryMenu().EnableMemory(true);
        RunPosted();
        View().setFocus();
    }
    // A menu item as the user chooses it: the menu opens, then the click.
    void Choose(QMenu *menu, QAction *item)
    {
        // The menu is never really opened, so its signal is sent by hand to let connected handlers
        // bring the items up to date before the enabled check.
        emit menu->aboutToShow();
        RunPosted();
        ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        Click(item);
    }
    void UpTo(int row)
    {
        // Only moves upwards; a focus that starts above the row, or steps past it, fails the check
        // below.
        while (Grid().Row() > row)
            Press(Qt::Key_Up);
        ASSERT_EQ(Grid().Row(), row);
    }
    void ToTheEnd() { Press(Qt::Key_End, Qt::ControlModifier); }

    // The selection the focus cell's editor starts with when the focus
    // arrives on the line.
    std::pair<int, int> StartSelection() const
    {
        // Dereferenced unchecked, here and in Selection(), so call both only once the editor is
        // known to exist, as the test does.
        const TExtInplaceEdit &editor = *Grid().InplaceEditor();
        int start = 0;
        int length = 0;
        Tape().Editor().GetEditorStartSelection(Grid().Col(), Grid().Row(), editor.Text(), start, length);
        return {start, length};
    }
    std::pair<int, int> Selection() const
    {
        const TExtInplaceEdit &editor = *Grid().InplaceEditor();
        return {editor.SelStart(), editor.SelLength()};
    }
};

} // namespace

TEST_P(FocusLineWrites, TheNextKeyReplacesTheNumberTheCommandWrote)
{
    const TWriteCase &c = GetParam();
    Type(QStringLiteral("5+6"));
    Press(Qt::Key_Return);
    (this->*c.Command)();
    // An empty message shows that the command was not refused.
    ASSERT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
    ASSERT_EQ(&Tape(), &Document().MainTape());
    const TExtInplaceEdit *editor = Grid().InplaceEditor();
    ASSERT_TRUE(editor && editor->Visible());
    // Two separate checks: the selected text against the table, then its position and length
    // against what the tape's own editor would choose on arrival.
    EXPECT_EQ(editor->SelText().toStdString(), c.Selected) << "in " << editor->Text().toStdString();
    EXPECT_EQ(Selection(), StartSelection());

    // The first key meets the selection: "9" over "5.00" must give 9.00, where a caret in front
    // would give 95.00. "+" instead keeps the number and opens the next line.
    for (const QChar k : QString::fromUtf8(c.Typed)) {
        if (k == u'\r')
            Press(Qt::Key_Return);
        else
            Type(QString(k));
    }
    EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
    std::vector<std::string> lines;
    for (const QString &line : Lines())
        lines.push_back(line.toStdString());
    EXPECT_EQ(lines, c.Lines);
}

// With "+1" the series continues, so its T 11.00 turns into S and the new total adds to it: 11 + 6
// + 1 = 18.00 after a pasted line. With a digit first, the upper series is changed and the
// original stays below: 9 + 6 = 15.00 over 11.00.
INSTANTIATE_TEST_SUITE_P(
    Commands, FocusLineWrites,
    ::testing::Values(
        TWriteCase{"PasteLine", &FocusLineWrites::PasteLine, "6.00", "+1\r",
                   {" |+5.00", " |+6.00", Rule, "S|11.00", " |+6.00", " |+1.00", Rule, "T|18.00", " |"}},
        TWriteCase{"PasteLineAsLinkDestination", &FocusLineWrites::PasteLineAsLinkDestination, "6.00", "+1\r",
                   {" |+5.00", " |+6.00", Rule, "S|11.00", " |+6.00", " |+1.00", Rule, "T|18.00", " |"}},
        TWriteCase{"RecallMemoryTotal", &FocusLineWrites::RecallMemoryTotal, "11.00", "+1\r",
                   {" |+5.00", " |+6.00", Rule, "S|11.00", " |+11.00", " |+1.00", Rule, "T|23.00", " |"}},
        TWriteCase{"RecallMemoryTotalWithLink", &FocusLineWrites::RecallMemoryTotalWithLink, "11.00", "+1\r",
                   {" |+5.00", " |+6.00", Rule, "S|11.00", " |+11.00", " |+1.00", Rule, "T|23.00", " |"}},
        TWriteCase{"RecallMemoryEntry", &FocusLineWrites::RecallMemoryEntry, "6.00", "+1\r",
                   {" |+5.00", " |+6.00", Rule, "S|11.00", " |+6.00", " |+1.00", Rule, "T|18.00", " |"}},
        TWriteCase{"EndSideCalc", &FocusLineWrites::EndSideCalc, "5.00", "+1\r",
                   {" |+5.00", " |+6.00", Rule, "S|11.00", " |+5.00", " |+1.00", Rule, "T|17.00", " |"}},
        TWriteCase{"EndSideCalcWithLink", &FocusLineWrites::EndSideCalcWithLink, "5.00", "+1\r",
                   {" |+5.00", " |+6.00", Rule, "S|11.00", " |+5.00", " |+1.00", Rule, "T|17.00", " |"}},
        TWriteCase{"InsertNewSeries", &FocusLineWrites::InsertNewSeries, "0.00", "7\r",
                   {" |+7.00", Rule, "T|7.00", "Z|0.00", " |+5.00", " |+6.00", Rule, "T|11.00", " |"}},
        TWriteCase{"PasteSeries", &FocusLineWrites::PasteSeries, "5.00", "9\r",
                   {" |+9.00", " |+6.00", Rule, "T|15.00", "Z|0.00", " |+5.00", " |+6.00", Rule, "T|11.00", " |"}},
        TWriteCase{"PasteTape", &FocusLineWrites::PasteTape, "5.00", "9\r",
                   {" |+9.00", " |+6.00", Rule, "T|15.00", "Z|0.00", " |+5.00", " |+6.00", Rule, "T|11.00", " |"}},
        TWriteCase{"PasteDataAsNewSeries", &FocusLineWrites::PasteDataAsNewSeries, "4", "9\r",
                   {" |+9", " |+6", Rule, "T|15", "Z|0", " |+5.00", " |+6.00", Rule, "T|11.00", " |"}}),
    [](const ::testing::TestParamInfo<TWriteCase> &info) { return std::string(info.param.Name); });
