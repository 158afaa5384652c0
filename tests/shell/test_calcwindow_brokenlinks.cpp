// Links broken by the user's edits in the main window: every command that
// removes or replaces a linked line, taken from the menus and the keyboard,
// leaves the line's partner unlinked: no link command, an empty Links cell
// and the value it had. A link end that was cut waits on the clipboard
// only until the clipboard holds something else.
#include "WindowFixture.h"

#include "MessageBoxRecorder.h"
#include "qvCalObj_linkcmd.h"

#include <QMenu>

#include <functional>

namespace {

class BrokenLinkWindow : public WindowFixture {
protected:
    struct TLine {
        TCalculator *Tape;
        int Line;
    };

    // The main tape, an auxiliary tape in the same data entry mode and the
    // Links column shown; the keyboard on the main tape.
    void OpenDocument()
    {
        OpenForTyping();
        Document().PageSet().ShowLinks(true);
        Main = &Tape();
        ASSERT_FALSE(Document().PageSet().EnableNewAuxTape().isEmpty());
        RunPosted();
        Aux = &Tape();
        Aux->SetDataEntryOption(TDataEntryOption::ManualStart);
        Show(*Main);
    }

    void Show(TCalculator &tape)
    {
        Document().PageSet().ShowTapeByName(tape.TapeName());
        RunPosted();
        tape.Focus().FocusColumnOfKind(TTapeColumn::Entries);
        View().setFocus();
    }
    void GoTo(TCalculator &tape, int line)
    {
        Show(tape);
        tape.Focus().MoveToLineNumber(line);
    }
    // The entry typed on the tape's last line and ended with Enter.
    void EnterOn(TCalculator &tape, const QString &text)
    {
        GoTo(tape, tape.Rows().LineCount());
        Enter(text);
        DeliverTypedKeys();
    }
    // The menu command on that line, the menu opened first as the user
    // opens it.
    void ClickOn(TCalculator &tape, int line, QMenu *menu, QAction *item)
    {
        GoTo(tape, line);
        emit menu->aboutToShow();
        Click(item);
        DeliverTypedKeys();
    }
    void EditOn(TCalculator &tape, int line, QAction *item) { ClickOn(tape, line, Form().mnuEdit, item); }
    // A total typed after a zero total: Ctrl+O, then Enter for a group
    // total and once more for a grand total over it.
    void TypeTotals(int enters)
    {
        Show(*Main);
        Press(Qt::Key_O, Qt::ControlModifier);
        for (int i = 0; i < enters; ++i)
            Press(Qt::Key_Return);
        DeliverTypedKeys();
    }

    static int RowOf(const TLine &line) { return line.Tape->Rows().RowOfLineNumber(line.Line); }
    static QString LinkOf(const TLine &line) { return line.Tape->Rows().GetLinkId(RowOf(line)); }
    static QString IdOf(const TLine &line) { return qvCalObj::GetLinkCommandId(LinkOf(line)); }
    static QString LinksCell(const TLine &line)
    {
        return line.Tape->Grid().Cells(line.Tape->Layout().LinksColumn(), RowOf(line));
    }
    static QString EntryOf(const TLine &line) { return line.Tape->Rows().GetEntryText(RowOf(line)); }

    // The last line of the tape linked by a typed quick link ("lt4", "l3");
    // the link's id.
    QString QuickLink(TCalculator &destination, const QString &command)
    {
        const int line = destination.Rows().LineCount();
        EnterOn(destination, command);
        const QString id = IdOf({&destination, line});
        EXPECT_FALSE(id.isEmpty()) << qvMsgSto::LastBeepMessage().toStdString();
        return id;
    }

    // The auxiliary tape's total A3 feeds A4, which is cut: A3 keeps its
    // link while the cut line waits on the clipboard. The link's id.
    QString SourceOfACutLine()
    {
        EnterOn(*Aux, QStringLiteral("7"));
        const QString id = QuickLink(*Aux, QStringLiteral("l3"));
        EditOn(*Aux, 4, Form().mniEditCutLine);
        EXPECT_EQ(IdOf({Aux, 3}).toStdString(), id.toStdString()) << "the cut line waits on the clipboard";
        Show(*Main);
        return id;
    }

    // No line of the document carries a link with the id.
    void ExpectNoLineCarries(const QString &id) const
    {
        for (const TCalculator *tape : Document().Tapes())
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
                EXPECT_NE(qvCalObj::GetLinkCommandId(tape->Rows().GetLinkId(row)).toStdString(), id.toStdString())
                    << tape->TapeName().toStdString() << " line " << tape->Rows().LineNumberOfRow(row);
    }

    TMessageBoxRecorder Boxes;
    TCalculator *Main = nullptr;
    TCalculator *Aux = nullptr;
};

// Each road: what the user builds and links, the command that removes or
// replaces a linked line, and the partner line left behind with its entry.
TEST_F(BrokenLinkWindow, EveryRoadThatRemovesALinkedLineUnlinksItsPartner)
{
    struct TRoad {
        const char *Name;
        std::function<QString()> Build; // the link's id
        std::function<void()> Run;
        std::function<TLine()> Partner;
        const char *Entry;
    };
    const auto a1 = [this] { return TLine{Aux, 1}; };
    const auto a3 = [this] { return TLine{Aux, 3}; };
    const auto t1 = [this] { return TLine{Main, 1}; };
    // Main: +5, +4, "=", T 9; A1 linked to T1.
    const auto fivePlusFourLinked = [this] {
        EnterOn(*Main, QStringLiteral("5+4"));
        return QuickLink(*Aux, QStringLiteral("lt1"));
    };
    const std::vector<TRoad> roads = {
        {"Delete > Line", fivePlusFourLinked, [this] { EditOn(*Main, 1, Form().mniEditDeleteLine); }, a1, "+5.00"},
        {"Delete > Series", fivePlusFourLinked, [this] { EditOn(*Main, 1, Form().mniEditDeleteSeries); }, a1,
         "+5.00"},
        {"Erase Tape", fivePlusFourLinked, [this] { EditOn(*Main, 1, Form().mniEditEraseTape); }, a1, "+5.00"},
        // The only entry of its series takes the series, total and all.
        {"Cut > Line of a lone entry",
         [this] {
             EnterOn(*Main, QStringLiteral("5"));
             return QuickLink(*Aux, QStringLiteral("lt3"));
         },
         [this] { EditOn(*Main, 1, Form().mniEditCutLine); }, a1, "+5.00"},
        // The only series before a group total takes the group total along.
        {"Cut > Series before a group total",
         [this] {
             EnterOn(*Main, QStringLiteral("5"));
             TypeTotals(1);
             return QuickLink(*Aux, QStringLiteral("lt6"));
         },
         [this] { EditOn(*Main, 1, Form().mniEditCutSeries); }, a1, "+5.00"},
        // A group total range whose grand total sums it alone takes the
        // grand total along.
        {"Cut > Group Total range",
         [this] {
             EnterOn(*Main, QStringLiteral("5"));
             TypeTotals(2);
             return QuickLink(*Aux, QStringLiteral("lt9"));
         },
         [this] { EditOn(*Main, 6, Form().mniGroupTotalCut); }, a1, "+5.00"},
        // A cut replaces the clipboard's earlier cut.
        {"Cut > Grand Total range",
         [this] {
             const QString id = SourceOfACutLine();
             EnterOn(*Main, QStringLiteral("5"));
             TypeTotals(2);
             return id;
         },
         [this] { EditOn(*Main, 9, Form().mniGrandTotalCut); }, a3, "7.00"},
        {"Cut > Tape",
         [this] {
             const QString id = SourceOfACutLine();
             EnterOn(*Main, QStringLiteral("5+4"));
             return id;
         },
         [this] { EditOn(*Main, 1, Form().mniEditCutTape); }, a3, "7.00"},
        // A quick copy leaves its line on the clipboard.
        {"Quick copy typed into an entry",
         [this] {
             const QString id = SourceOfACutLine();
             EnterOn(*Main, QStringLiteral("5+4"));
             return id;
         },
         [this] { EnterOn(*Main, QStringLiteral("c4")); }, a3, "7.00"},
        // A cut source pasted back after its destination went.
        {"Paste > Line",
         [this, fivePlusFourLinked] {
             const QString id = fivePlusFourLinked();
             EditOn(*Main, 1, Form().mniEditCutLine);
             EditOn(*Aux, 1, Form().mniEditDeleteLine);
             return id;
         },
         [this] {
             EditOn(*Main, Main->Rows().LineCount(), Form().mniEditPasteLine);
             Press(Qt::Key_Return);
         },
         [this] { return TLine{Main, 4}; }, "+5.00"},
        {"Paste > Tape",
         [this, fivePlusFourLinked] {
             const QString id = fivePlusFourLinked();
             EditOn(*Main, 1, Form().mniEditCutTape);
             EditOn(*Aux, 1, Form().mniEditDeleteLine);
             return id;
         },
         [this] { EditOn(*Main, 1, Form().mniEditPasteTape); }, t1, "+5.00"},
        {"Paste > Group Total range",
         [this] {
             EnterOn(*Main, QStringLiteral("5+4"));
             TypeTotals(1);
             const QString id = QuickLink(*Aux, QStringLiteral("lt1"));
             EditOn(*Main, 7, Form().mniGroupTotalCut);
             EditOn(*Aux, 1, Form().mniEditDeleteLine);
             return id;
         },
         [this] { EditOn(*Main, 1, Form().mniGroupTotalPaste); }, t1, "+5.00"},
        {"Paste > Grand Total range",
         [this] {
             EnterOn(*Main, QStringLiteral("5+4"));
             TypeTotals(2);
             const QString id = QuickLink(*Aux, QStringLiteral("lt1"));
             EditOn(*Main, 10, Form().mniGrandTotalCut);
             EditOn(*Aux, 1, Form().mniEditDeleteLine);
             return id;
         },
         [this] { EditOn(*Main, 1, Form().mniGrandTotalPaste); }, t1, "+5.00"},
        // A new embedded series takes the subtotal above it into its first
        // line through a link.
        {"Embedded Series > Delete",
         [this] {
             EnterOn(*Main, QStringLiteral("5"));
             EditOn(*Main, 4, Form().mniEmbeddedInsertNew);
             return IdOf({Main, 3});
         },
         [this] { EditOn(*Main, 5, Form().mniEmbeddedDelete); }, [this] { return TLine{Main, 3}; }, "5.00"},
        // Emptying keeps the first line and takes the others: line 6,
        // linked to A3 by Copy Line As Link Source and Paste Line As Link
        // Destination.
        {"Embedded Series > Empty",
         [this] {
             EnterOn(*Aux, QStringLiteral("7"));
             EnterOn(*Main, QStringLiteral("5"));
             EditOn(*Main, 4, Form().mniEmbeddedInsertNew);
             Enter(QStringLiteral("+4+1"));
             GoTo(*Aux, 3);
             Press(Qt::Key_L, Qt::ControlModifier);
             GoTo(*Main, 6);
             Press(Qt::Key_K, Qt::ControlModifier);
             DeliverTypedKeys();
             return IdOf({Main, 6});
         },
         [this] { EditOn(*Main, 5, Form().mniEmbeddedEmpty); }, a3, "7.00"},
        {"Group Total > Delete",
         [this] {
             EnterOn(*Main, QStringLiteral("5"));
             TypeTotals(1);
             return QuickLink(*Aux, QStringLiteral("lt6"));
         },
         [this] { EditOn(*Main, 6, Form().mniGroupTotalDelete); }, a1, "+5.00"},
        {"Grand Total > Delete",
         [this] {
             EnterOn(*Main, QStringLiteral("5"));
             TypeTotals(2);
             return QuickLink(*Aux, QStringLiteral("lt9"));
         },
         [this] { EditOn(*Main, 9, Form().mniGrandTotalDelete); }, a1, "+5.00"},
        {"Memory > Clear",
         [this] {
             Document().PageSet().EnableMemory(true);
             RunPosted();
             EnterOn(*Main, QStringLiteral("5+4"));
             ClickOn(*Main, 1, Form().mnuMemory, Form().mniMemoryMemPlusEntryWithLink);
             return IdOf({Main, 1});
         },
         [this] { ClickOn(*Main, 1, Form().mnuMemory, Form().mniMemoryClearMem); }, t1, "+5.00"},
    };
    for (const TRoad &road : roads) {
        SCOPED_TRACE(road.Name);
        if (Window) {
            for (const auto &document : Files().Documents())
                ExpectRecalculationKeepsTapes(*document, road.Name);
            Window.reset();
        }
        OpenDocument();
        const QString id = road.Build();
        ASSERT_TRUE(qvCalObj::IsValidLinkId(id)) << id.toStdString();
        road.Run();
        const TLine partner = road.Partner();
        EXPECT_EQ(LinkOf(partner).toStdString(), "");
        EXPECT_EQ(LinksCell(partner).toStdString(), "");
        EXPECT_EQ(EntryOf(partner).toStdString(), road.Entry);
        ExpectNoLineCarries(id);
    }
}

} // namespace
