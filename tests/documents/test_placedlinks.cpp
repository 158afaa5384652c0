// A linked value the program places on a line (End Side Calc With Link,
// the side and memory totals recalled with a link, Paste Line As Link
// Destination): on the last line of the main or an auxiliary tape, on the
// open end of an embedded series and on a line inserted inside the tape.
// Esc keeps the value and its link, which the completion keeps too; a
// number taken away by Backspace or Delete leaves the line without the
// value and, once it is completed, without the link on either end; a line
// deleted takes its link with it.
#include "FocusLineFixture.h"

#include "qvMemObj.h"

#include <functional>

namespace {

class PlacedLinkTest : public TFocusLineTest {
protected:
    // The tapes that end with the link's id, and how often.
    int LinkEnds(const QString &id) const
    {
        int ends = 0;
        for (const TCalculator *tape : {Main, Side, Aux, static_cast<TCalculator *>(Memory)})
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
                if (qvCalObj::GetLinkCommandId(tape->Rows().GetLinkId(row)) == id)
                    ++ends;
        return ends;
    }
};

struct TReceivingLine {
    const char *Name;
    bool OnAux;
    // Typed on the receiving tape before the value comes.
    const char *Typed;
    bool Embedded = false;
    // A blank line inserted at line 1, which the value completes at once.
    bool Inserted = false;
};

struct TPlacingRoad {
    const char *Name;
    // Places the value on the receiving tape's focus line.
    std::function<void(TCalculator &)> Place;
};

struct TKeyAfter {
    const char *Name;
    bool KeepsValue;
    // Types the key or keys on the line that holds the placed value.
    std::function<void(TCalculator &, const QString &placed)> Type;
    // Only on a line being typed at an end / only on a completed line
    // (the last lines cannot be deleted).
    bool TypedLinesOnly = false;
    bool DeletableLinesOnly = false;
};

} // namespace

TEST_F(PlacedLinkTest, EscKeepsAPlacedLinkedValueAndEmptyingItTakesItsLinkAway)
{
    const TReceivingLine lines[] = {
        {"the empty last line", false, "1+2+\b"},
        {"the last line holding +", false, "1+2+"},
        {"an auxiliary tape's last line holding +", true, "1+2+"},
        {"an embedded series' open end holding +", false, "1+2+", true},
        {"a line inserted inside the tape", false, "1+2+", false, true},
    };
    const TPlacingRoad roads[] = {
        {"End Side Calc With Link",
         [this](TCalculator &) {
             Doc->Side().BeginSide();
             ASSERT_TRUE(Doc->IsSideCalculationActive()) << Message();
             Keys.Type(*Side, QStringLiteral("4+5"), true);
             Doc->Side().EndSideLink();
         }},
        {"Recall Side Total With Link",
         [this](TCalculator &) {
             Keys.Type(*Side, QStringLiteral("4+5"), true);
             Doc->Side().SideToEntryLink();
         }},
        {"Recall Mem Total With Link",
         [this](TCalculator &) {
             ASSERT_TRUE(
                 Memory->MemoryPlus(QStringLiteral("9"), 2, u'D', QStringLiteral("DE"), QString(), QString()));
             Memory->Focus().MoveToLastLine();
             Doc->Side().MemTotalToEntryLink();
         }},
        {"Paste Line As Link Destination",
         [this](TCalculator &tape) {
             const int row = tape.FocusRow();
             TCalculator &source = &tape == Main ? *Side : *Main;
             Keys.Type(source, QStringLiteral("4+5"), true);
             Focus(source, source.Rows().LineCount() - 1);
             ASSERT_TRUE(Doc->Commands().CopyAsLinkSource()) << Message();
             Focus(tape, tape.Rows().LineNumberOfRow(row));
             Doc->Commands().PasteAsLinkDest();
         }},
    };
    // The caret at the end of the entry, as End puts it.
    const auto toTheEnd = [](TCalculator &tape) {
        TExtInplaceEdit *editor = tape.Grid().InplaceEditor();
        ASSERT_NE(editor, nullptr);
        editor->SetSelStart(static_cast<int>(editor->Text().size()));
        editor->SetSelLength(0);
    };
    const TKeyAfter keys[] = {
        {"Esc", true, [this](TCalculator &tape, const QString &) { Keys.Type(tape, QStringLiteral("\x1b")); }},
        {"Backspace to empty", false,
         [this, toTheEnd](TCalculator &tape, const QString &placed) {
             toTheEnd(tape);
             Keys.Type(tape, QString(placed.size(), u'\b'));
         },
         true},
        {"Delete on the number", false,
         [](TCalculator &tape, const QString &placed) {
             TExtInplaceEdit *editor = tape.Grid().InplaceEditor();
             ASSERT_NE(editor, nullptr);
             editor->SetSelStart(placed.startsWith(u'+') ? 1 : 0);
             editor->SetSelLength(static_cast<int>(placed.size()));
             tape.Grid().HandleKey(VK_DELETE, 0, QString());
         },
         true},
        {"Edit > Delete > Line", false, [this](TCalculator &tape, const QString &) { Command(tape, "DeleteLine"); },
         false, true},
    };

    for (const TReceivingLine &line : lines) {
        for (const TPlacingRoad &road : roads) {
            for (const TKeyAfter &key : keys) {
                if (key.TypedLinesOnly ? line.Inserted : key.DeletableLinesOnly && !line.Inserted)
                    continue;
                SCOPED_TRACE(::testing::Message() << line.Name << ", " << road.Name << ", " << key.Name);
                SetUp();
                TCalculator &tape = line.OnAux ? *Aux : *Main;
                Focus(tape, tape.Rows().LineCount());
                Keys.Type(tape, QString::fromLatin1(line.Typed));
                if (line.Embedded) {
                    Command(tape, "InsertNewEmbeddedSeries");
                    Keys.Type(tape, QStringLiteral("3+"));
                }
                if (line.Inserted) {
                    Focus(tape, 1);
                    Command(tape, "InsertLine");
                }
                const int row = tape.FocusRow();
                ClearMessage();
                road.Place(tape);
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_EQ(Message(), "");
                ASSERT_EQ(&Doc->CurrentTape(), &tape);
                ASSERT_EQ(tape.FocusRow(), row);
                const QString placed = tape.Rows().GetEntryText(row);
                ASSERT_TRUE(placed.endsWith(QStringLiteral("9.00"))) << placed.toStdString();
                const QString id = qvCalObj::GetLinkCommandId(tape.Rows().GetLinkId(row));
                ASSERT_FALSE(id.isEmpty());
                ASSERT_EQ(LinkEnds(id), 2);

                key.Type(tape, placed);
                ASSERT_FALSE(HasFatalFailure());
                if (key.KeepsValue) {
                    EXPECT_EQ(tape.Rows().GetEntryText(row), placed);
                    EXPECT_EQ(LinkEnds(id), 2);
                } else if (!key.DeletableLinesOnly) {
                    EXPECT_FALSE(tape.Rows().GetEntryText(row).contains(u'9'));
                }
                // The line being typed completed as the user completes it.
                if (!line.Inserted && !key.DeletableLinesOnly)
                    Keys.Type(tape, QStringLiteral("="));
                EXPECT_EQ(Message(), "");
                if (key.KeepsValue) {
                    EXPECT_EQ(tape.Rows().GetEntryText(row), placed);
                    EXPECT_TRUE(tape.Structure().IsLinkDestination(row));
                    EXPECT_EQ(LinkEnds(id), 2);
                } else {
                    EXPECT_EQ(LinkEnds(id), 0) << ::testing::PrintToString(Lines(tape));
                }
                ExpectRecalculationKeepsTapes(*Doc, "after the completion");
            }
        }
    }
}
