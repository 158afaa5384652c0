// Pasting series, embedded series, tapes and total ranges: round trips
// within a tape, into another tape of the same document and into a tape of
// another document, with the links and table columns that travel checked
// against a link manager per document; and the refusals, which leave tape
// and clipboard as they were.
#include "KeyedTapeFixture.h"
#include "FakeLinkManager.h"
#include "HalfFunction.h"
#include "TapeFixture.h"

#include <gtest/gtest.h>

namespace {

// Repeats one digit sixteen times, the same length as the new ids the link managers hand out, such
// as 5000000000000001. An expectation can then spell an id out by hand: LinkCmd(u'S', Id('1'))
// shows on a tape line as AS+1111111111111111, and the same id with u'D' as AD+1111111111111111.
QString Id(char digit)
{
    return QString(16, QLatin1Char(digit));
}

// A calculator whose deletion commands delete, so that a cut can be pasted
// back: the series of the focus line, or every line; and whose Insert Line
// puts a blank line of the focus line's series above it.
class TDeletingCalculator : public TTestCalculator {
public:
    using TTestCalculator::TTestCalculator;
    bool InsertLine() override
    {
        // The focus row is read before the insertion, which pushes that line down by one. Setting
        // the focus back to the same number therefore lands on the new blank line: with the focus
        // on row 12, row 12 is blank afterwards and the former row 12 is row 13.
        const int focus = FocusRow();
        // The new line takes the effective series type of the focus line, so a blank line put in
        // among lines of one type does not break their run with a line of another.
        InsertRows(1, focus, Structure().GetEffectiveSeriesType(focus));
        Focus().MoveFocusQuietly(focus);
        return true;
    }
    void DeleteSeries() override
    {
        const int focus = FocusRow();
        // Both ends are looked up from the focus row before anything is deleted, since the
        // deletion would make that row number point at another line.
        const TFoundRow first = Structure().FindSeriesStart(focus);
        const TFoundRow last = Structure().FindSeriesLastRow(focus);
        // Either search may find nothing. The tape and the focus then stay as they are.
        if (!first || !last)
            return;
        // Both ends belong to the series, hence the added one. For the first series of
        // BuildSource, rows 1 to 5 including its zero total, this deletes 5 rows from row 1 on.
        DeleteRows(*last - *first + 1, *first);
        // When the deleted series was the last thing on the tape, its first row number can lie
        // past the new end, so the focus is held to the last row. The current series is selected
        // again afterwards, because the selection still described the deleted one.
        Focus().MoveFocusQuietly(std::min(*first, Rows().LastRow()));
        Recalc().ReselectCurrentSeries();
    }
    void ClearTape() override
    {
        // Deletes one row fewer than the tape has, so a single row is left to be blanked by hand
        // below. With data from row 1 to row 10 it deletes nine rows.
        DeleteRows(Rows().LastRow() - Rows().FirstDataRow(), Rows().FirstDataRow());
        const int row = Rows().FirstDataRow();
        // The surviving row is the former last line and may hold anything, so its entry, its line
        // code and its row parameters are reset one by one. The parameters matter as much as the
        // text: they can carry a series type or a link id, which would otherwise stay on a line
        // that looks blank.
        Rows().SetCellText(Layout().EntriesColumn(), row, QString());
        Rows().SetLineCode(QStringLiteral(" "), row);
        Rows().SetRowParams(QString(), row);
        Focus().MoveFocusQuietly(row);
        // The running total and the pending entry are kept by the typing part and not in the rows,
        // so deleting rows does not clear them. Left alone, they would run on into whatever is
        // typed or pasted next.
        Typing().ResetRunningTotal();
        Typing().ClearPendingEntry();
        Recalc().ReselectCurrentSeries();
    }
};

// Every line as code, entry, link and table column.
using Rows_t = std::vector<std::string>;
Rows_t RowsOf(TCalculator &tape)
{
    Rows_t rows;
    const TTapeRows &r = tape.Rows();
    for (int row = 1; row <= r.LastRow(); ++row) {
        QString text = r.GetLineCode(row) + u'|' + r.GetEntryText(row);
        if (!r.GetLinkId(row).isEmpty())
            text += u'|' + r.GetLinkId(row);
        if (!r.GetTableColumnId(row).isEmpty())
            text += QStringLiteral("|col ") + r.GetTableColumnId(row) + u'/' + r.GetTableColumnNumber(row);
        rows.push_back(text.toStdString());
    }
    return rows;
}

// The lines as they are and after every series of the tape is recalculated.
void ExpectFullRecalculationAgrees(TCalculator &tape, const char *name)
{
    // The comparison covers links and table columns as well as entries, so a recalculation that
    // drops a link fails here just as a stale total does. The tape is left recalculated, so a
    // caller that wants to check the pasted state itself must do so before this call.
    const Rows_t before = RowsOf(tape);
    tape.Recalc().RecalculateAllSeries();
    EXPECT_EQ(RowsOf(tape), before) << name << ": a full recalculation changes the tape";
}

// Puts the focus on a line of a tape other than the fixture's own, for which FocusRow serves. The
// series is selected explicitly first; the detach object then lives until the function returns, so
// that both the change of options and the move of the current cell happen while it is in place.
void FocusTapeOn(TTestTape &tape, int row)
{
    tape->SelectCurrentSeries(row);
    TZor_DetachSelectCell detach(tape.Grid);
    tape.Grid.SetOptions(tape.Grid.Options() | goEditing | goAlwaysShowEditor);
    tape.Grid.SetCurrent(tape->Layout().EntriesColumn(), row);
}

// Holds three tapes in two documents. Tape and Aux share a mediator and are pasted into with
// Session; Other has its own mediator and is pasted into with OtherSession. The records name the
// session they come from, and the tests use that to tell a paste within the document, which may
// keep or move links, from one across documents.
class PasteBlockTest : public ClipboardTapeTest {
protected:
    PasteBlockTest()
    {
        // The calculator is replaced before the link manager is built further down, because the
        // manager is given the raw pointer. Replacing Calc after that point would leave the
        // manager with a pointer to a destroyed calculator.
        Tape.Calc = std::make_unique<TDeletingCalculator>(Tape.Grid, &Tape.Mediator);
        // The letter shows up in the link ends the manager reports: "DT1" is a destination on row
        // 1 of this tape and "SA4" a source on row 4 of Aux. Other may use the same letter because
        // its manager reports on that tape alone.
        Tape->SetTapeLetter(QLatin1Char('t'));
        // A second tape of this document shares its mediator; the other
        // document has its own.
        Aux.Calc = std::make_unique<TTestCalculator>(Aux.Grid, &Tape.Mediator);
        Aux->SetTapeLetter(QLatin1Char('a'));
        // Tape's mediator is not asked on behalf of Other, so the request for the function lists
        // has to be answered here as well. The handler is registered before the calculator is
        // built and hands out a pointer to the fixture's own list, which the fixture goes on
        // owning.
        Other.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &Typed; });
        Other.Calc = std::make_unique<TTestCalculator>(Other.Grid, &Other.Mediator);
        Other->SetTapeLetter(QLatin1Char('t'));
        // Both receiving tapes start as a single blank line with the focus on it, so a test can
        // paste into them without further setup.
        for (TTestTape *tape : {&Aux, &Other}) {
            tape->Build({{" "}});
            FocusTapeOn(*tape, 1);
        }
        // This manager is given both tapes of the document, so its lists of broken links and link
        // ends span the two. Both managers start numbering at the same value, which makes the
        // first new id 5000000000000001 in either document and lets the expectations name it.
        Links = std::make_unique<TFakeLinkManager>(Tape.Mediator,
                                                   std::vector<TCalculator *>{Tape.Calc.get(), Aux.Calc.get()},
                                                   5000000000000001LL);
        OtherLinks = std::make_unique<TFakeLinkManager>(Other.Mediator, std::vector<TCalculator *>{Other.Calc.get()},
                                                        5000000000000001LL);
    }

    // Two series: 12 and its copy by a link, the total linked to the first
    // line of the second series; a table column on line 2.
    void BuildSource()
    {
        // The values are chosen so that each linked pair already agrees: 12.00 with 12.00 on rows
        // 1 and 2, and the total 24.00 on row 4 with the entry 24.00 on row 6. A full
        // recalculation then has nothing to change, and a difference found after a paste comes
        // from the paste.
        Start();
        // The second return after the first series closes it with a zero total on row 5. The
        // second series gets one return and so has no zero total; the tape round trip relies on
        // this when it expects a record to add one.
        Keys("12+12\r\r24+6\r");
        // A failed ASSERT returns from this helper but not from the test that called it. The rows
        // are checked before the links are set because the row numbers below hold for exactly this
        // layout.
        ASSERT_EQ(Lines(), (TLines{" |+12.00", " |+12.00", "=|==========", "T|24.00", "Z|0.00", " |+24.00",
                                    " |+6.00", "=|==========", "T|30.00", " |"}));
        Tape->Rows().SetLinkId(1, LinkCmd(u'S', Id('1')));
        Tape->Rows().SetLinkId(2, LinkCmd(u'D', Id('1')));
        Tape->Rows().SetTableColumnId(2, QStringLiteral("C1"));
        Tape->Rows().SetTableColumnNumber(2, QStringLiteral("1"));
        // The second pair crosses the two series. Copying one of them takes along one end of the
        // pair, which is how the tests see what becomes of a source or a destination whose partner
        // stays behind.
        Tape->Rows().SetLinkId(4, LinkCmd(u'S', Id('2')));
        Tape->Rows().SetLinkId(6, LinkCmd(u'D', Id('2')));
    }
    // The series with an embedded series, then a series with an operator
    // line.
    void BuildEmbedded()
    {
        // The shared lines fill rows 1 to 11, with the embedded series opening on row 2, closing
        // on row 7 and its external total on row 8. The lines added here are rows 12 to 17. Row 13
        // holds a bare "+", which adds nothing, so the total is 4.00 + 1.00 = 5.00 until something
        // is pasted there.
        std::vector<TTapeLine> lines = EmbeddedLines();
        for (const TTapeLine &line : {TTapeLine(" ", "+4.00"), TTapeLine(" ", "+"), TTapeLine(" ", "+1.00"),
                                      TTapeLine("=", TapeRule), TTapeLine("T", "5.00"), TTapeLine(" ", "")})
            lines.push_back(line);
        Tape.Build(lines);
    }
    // A clipboard without text and one with empty text count as the same thing here.
    bool ClipboardEmpty() const { return Driver.Clipboard.Text().value_or(QString()).isEmpty(); }
    std::map<QString, QStringList> Ends(const TFakeLinkManager &links) const { return links.Ends(); }

    TTestTape Aux;
    TTestTape Other;
    // Members are destroyed in reverse order, so the link managers go before Other and Aux, and
    // before the base class with Tape. They hold pointers to the calculators of these tapes, so
    // they must stay declared after them.
    std::unique_ptr<TFakeLinkManager> Links;
    std::unique_ptr<TFakeLinkManager> OtherLinks;
};

} // namespace

// --- Series --------------------------------------------------------------------------

TEST_F(PasteBlockTest, ACopiedSeriesPastedBeforeAnotherGetsItsOwnLinkAndNoSecondSource)
{
    BuildSource();
    FocusRow(1);
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    // Row 7 is the second line of the second series. The paste does not split that series but goes
    // in before its first line, row 6, which is also where the focus is expected afterwards.
    FocusRow(7);
    ASSERT_TRUE(Tape->PasteSeries(Session)) << Message();
    // The original source keeps its id. The copy's pair must be renumbered because both ends of it
    // are in the record, and reusing the id would give one link two sources. The copied total
    // loses its link for the same reason: its id already has a source on row 4.
    const std::string pair = ("|" + LinkCmd(u'S', Id('1'))).toStdString();
    EXPECT_EQ(RowsOf(*Tape),
              (Rows_t{" |+12.00" + pair, " |+12.00|AD+1111111111111111|col C1/1", RuleLine,
                      "T|24.00|AS+2222222222222222", "Z|0.00",
                      // the copy: a new link of its own, the total no second
                      // source, no table column
                      " |+12.00|AS+5000000000000001", " |+12.00|AD+5000000000000001", RuleLine, "T|24.00",
                      "Z|0.00",
                      " |+24.00|AD+2222222222222222", " |+6.00", RuleLine, "T|30.00", " |"}));
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    EXPECT_EQ(Tape->FocusRow(), 6);
    EXPECT_FALSE(ClipboardEmpty()) << "a copy can be pasted again";
    // One paste asks the link manager once whether it would close a circle.
    EXPECT_EQ(Links->CircleQuestions, 1);
    ExpectFullRecalculationAgrees(*Tape, "copy");
}

TEST_F(PasteBlockTest, ACutSeriesPastedInItsTapeMovesItsLinksAndTableColumn)
{
    BuildSource();
    // The snapshot includes link ids and the table column, so the comparison after the paste
    // proves that a cut series comes back with the very ids it left with and not with new ones.
    const Rows_t original = RowsOf(*Tape);
    FocusRow(1);
    Tape->CutSeries(Session);
    // After the cut the destination of the second pair has moved from row 6 to row 1, while its
    // source is on the clipboard alone. The paste has to reunite them.
    ASSERT_EQ(Lines(), (TLines{" |+24.00", " |+6.00", RuleLine, "T|30.00", " |"}));
    FocusRow(1);
    ASSERT_TRUE(Tape->PasteSeries(Session)) << Message();
    EXPECT_EQ(RowsOf(*Tape), original);
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    EXPECT_TRUE(ClipboardEmpty()) << "a cut is pasted once";
    // The first paste emptied the clipboard, so a second one finds nothing and reports failure.
    EXPECT_FALSE(Tape->PasteSeries(Session));
    ExpectFullRecalculationAgrees(*Tape, "cut");
}

TEST_F(PasteBlockTest, ASeriesPastedIntoAnotherTapeOfTheDocument)
{
    BuildSource();
    FocusRow(1);
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    // Aux belongs to the same document, so a copy is treated as it is within one tape: the pair
    // gets a new id, and the total and the table column arrive without their links to the
    // original.
    ASSERT_TRUE(Aux->PasteSeries(Session)) << Message();
    EXPECT_EQ(RowsOf(*Aux), (Rows_t{" |+12.00|AS+5000000000000001", " |+12.00|AD+5000000000000001", RuleLine,
                                   "T|24.00", "Z|0.00", " |"}));
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    ExpectFullRecalculationAgrees(*Aux, "aux");

    // A cut moves its links and table column to the other tape.
    FocusRow(1);
    Tape->CutSeries(Session);
    // The focus goes to the first line of the copy pasted before, so the cut series lands above it
    // and the copy keeps its 5000000000000001 pair. Both forms then stand on one tape.
    FocusTapeOn(Aux, 1);
    ASSERT_TRUE(Aux->PasteSeries(Session)) << Message();
    EXPECT_EQ(RowsOf(*Aux), (Rows_t{" |+12.00|AS+1111111111111111", " |+12.00|AD+1111111111111111|col C1/1",
                                   RuleLine, "T|24.00|AS+2222222222222222", "Z|0.00",
                                   " |+12.00|AS+5000000000000001", " |+12.00|AD+5000000000000001", RuleLine,
                                   "T|24.00", "Z|0.00", " |"}));
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    // The second link now spans two tapes. Its destination slid from row 6 to row 1 of Tape when
    // five lines were cut, and its source is the total on row 4 of Aux. The id is unchanged,
    // because a cut moves the end instead of making a second one.
    EXPECT_EQ(Links->Ends().at(Id('2')), (QStringList{"DT1", "SA4"}));
    EXPECT_TRUE(ClipboardEmpty());
    ExpectFullRecalculationAgrees(*Aux, "aux cut");
}

TEST_F(PasteBlockTest, ASeriesFromAnotherDocumentJoinsNoneOfItsLinks)
{
    for (const char *operation : {"copy", "cut"}) {
        // Each round rebuilds the source, because the round that cuts takes the first series off
        // the tape.
        BuildSource();
        FocusRow(1);
        if (std::string(operation) == "cut")
            Tape->CutSeries(Session);
        else
            ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
        // The other document already uses the copied pair's id.
        Other.Build({{" ", "+1.00", "LID=" + LinkCmd(u'S', Id('1'))}, {"=", TapeRule}, {"T", "1.00"}, {"Z", "0.00"},
                     {" ", ""}});
        // Row 5 is the blank line after the zero total, so the pasted series follows the one
        // already there and its first line is row 5.
        FocusTapeOn(Other, 5);
        ASSERT_TRUE(Other->PasteSeries(OtherSession)) << operation << ": " << Message();
        const QStringList ids = OtherLinks->LinkIds();
        // The size is asserted before the new id is read at position 1. Two ids means the id that
        // was there and one for the pasted pair; a third would mean that the total's source had
        // come along without its destination.
        ASSERT_EQ(ids.size(), 2) << operation << ": " << ::testing::PrintToString(RowsOf(*Other));
        EXPECT_EQ(RowsOf(*Other),
                  (Rows_t{" |+1.00|AS+1111111111111111", RuleLine, "T|1.00", "Z|0.00",
                          " |+12.00|AS+" + ids.at(1).toStdString(), " |+12.00|AD+" + ids.at(1).toStdString(),
                          RuleLine, "T|24.00", "Z|0.00", " |"}))
            << operation;
        // The new id is read back from the manager, so the check holds whichever number a round
        // gets. What counts is that the pasted pair did not join the link already using the copied
        // id, which would mix values of two documents.
        EXPECT_NE(ids.at(1), Id('1')) << operation;
        EXPECT_EQ(OtherLinks->BrokenLinks(), QStringList()) << operation;
        EXPECT_FALSE(ClipboardEmpty()) << operation << ": only its own document takes a cut off the clipboard";
        ExpectFullRecalculationAgrees(*Other, operation);
    }
}

TEST_F(PasteBlockTest, ASeriesFillsAnEmptyEmbeddedSeriesWithoutItsZeroTotal)
{
    Start();
    // Gives a series of five lines: 12.00, 7.00, the rule, the total 19.00 and the zero total. It
    // is copied first, and the clipboard keeps it while the tape is rebuilt as the target.
    Keys("12+7\r\r");
    FocusRow(1);
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    Tape.Build({{" ", "+5.00"},
                {"(", "+", "STYP=e"},
                {" ", "", "STYP=e"},
                {")", "", "STYP=e,SDP=0,TT=DE,TU=R"},
                {" ", "+"},
                {"=", TapeRule},
                {"T", "5.00"},
                {"Z", "0.00", "SDP=2"},
                {" ", ""}});
    // Completing the embedded series links its total to the external total
    // line permanently.
    QStringList linkEnds;
    // Both requests are written down as end, row and suffix. The first 17 characters of the event
    // name, "LinkMgr_SetAsLink", are cut off, which leaves "Source" or "Dest", so a request for
    // row 6 reads "Source 6 P". The handler answers true, so the caller sees the request as
    // granted.
    for (const char *event : {"LinkMgr_SetAsLinkSource", "LinkMgr_SetAsLinkDest"})
        Tape.Mediator.AddTyped<TMedLnkMgr_SetLinkData_In, TMedBoolean>(
            QString::fromLatin1(event), [&linkEnds, event](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
                linkEnds << QString::fromLatin1(event).mid(17) + u' ' + QString::number(in->Row) + u' ' + in->Suffix;
                out->Value = true;
            });
    FocusRow(3);
    // The blank line on row 3 is replaced by four lines, without the zero total: 9 - 1 + 4 = 12
    // rows. The inner total stands on row 6, the ")" line moves to row 7 and the external total to
    // row 8, where the bare "+" becomes +19.00. The outer total follows: 5.00 + 19.00 = 24.00.
    ASSERT_TRUE(Tape->PasteSeries(Session)) << Message();
    EXPECT_EQ(linkEnds, QStringList({QStringLiteral("Source 6 P"), QStringLiteral("Dest 8 P")}));
    EXPECT_EQ(Lines(), (TLines{" |+5.00", "(|+", " |+12.00", " |+7.00", RuleLine, "T|19.00", ")|", " |+19.00",
                                RuleLine, "T|24.00", "Z|0.00", " |"}));
    // The ")" line had SDP=0 and TU=R while the embedded series was empty. Filling it rewrites
    // both, to SDP=2 and TU=D, and leaves the other parameters alone.
    EXPECT_EQ(Tape->Rows().GetRowParams(7), QStringLiteral("STYP=e,SDP=2,TT=DE,TU=D"));
    // The lines were copied from an ordinary series and named no type of their own, so the paste
    // has to give each of them the type of the place they land in.
    for (int row = 3; row <= 6; ++row)
        EXPECT_EQ(Tape->Rows().StypAt(row), QStringLiteral("e")) << row;
    ExpectFullRecalculationAgrees(*Tape, "embedded");
}

// --- Embedded series -----------------------------------------------------------------

TEST_F(PasteBlockTest, AnEmbeddedSeriesPastedOnAnOperatorLine)
{
    BuildEmbedded();
    ShowAnnotations();
    FocusRow(3);
    ASSERT_TRUE(Tape->CopyEmbeddedSeries(Session));
    // Row 13 is the bare "+". The paste turns that one line into seven, rows 13 to 19: its
    // operator moves to the "(" line, and the external total +5.00 ends the block. The total below
    // grows from 5.00 to 4.00 + 5.00 + 1.00 = 10.00.
    FocusRow(13);
    ASSERT_TRUE(Tape->PasteEmbeddedSeries(Session)) << Message();
    EXPECT_EQ(RowsOf(*Tape),
              (Rows_t{" |+5.00", "(|+", " |+2.00", " |+3.00", RuleLine, "T|5.00|AS+1111111111111111", ")|",
                      " |+5.00|AD+1111111111111111", RuleLine, "T|10.00", "Z|0.00", " |+4.00",
                      // the pasted embedded series, its own link
                      "(|+", " |+2.00", " |+3.00", RuleLine, "T|5.00|AS+5000000000000001", ")|",
                      " |+5.00|AD+5000000000000001", " |+1.00", RuleLine, "T|10.00", " |"}));
    // The focus ends on the external total line, the last of the pasted lines, unlike a pasted
    // series, which leaves it on the first.
    EXPECT_EQ(Tape->FocusRow(), 19);
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    ExpectFullRecalculationAgrees(*Tape, "embedded");
}

TEST_F(PasteBlockTest, ACutEmbeddedSeriesKeepsItsLinkIdsAndTableColumns)
{
    BuildEmbedded();
    Tape->Rows().SetTableColumnId(3, QStringLiteral("C4"));
    Tape->Rows().SetTableColumnNumber(3, QStringLiteral("2"));
    FocusRow(3);
    // The cut writes its record and then deletes the embedded series.
    Tape->CutEmbeddedSeries(Session);
    ASSERT_TRUE(Tape->Clipboard().ClipboardHoldsEmbeddedSeries());
    // The cut removes rows 2 to 8, from the "(" line through the external total, and leaves ten
    // rows. The first series falls back to 5.00, and the operator line that was row 13 is now row
    // 6.
    ASSERT_EQ(Lines(), (TLines{" |+5.00", RuleLine, "T|5.00", "Z|0.00", " |+4.00", " |+", " |+1.00", RuleLine,
                                "T|5.00", " |"}));
    FocusRow(6);
    ASSERT_TRUE(Tape->PasteEmbeddedSeries(Session)) << Message();
    // Within its own document a cut keeps the link id 1111111111111111 and the column C4/2, where
    // a copy in the same place would have got a new id and no column.
    EXPECT_EQ(RowsOf(*Tape),
              (Rows_t{" |+5.00", RuleLine, "T|5.00", "Z|0.00", " |+4.00", "(|+", " |+2.00|col C4/2", " |+3.00",
                      RuleLine, "T|5.00|AS+1111111111111111", ")|", " |+5.00|AD+1111111111111111", " |+1.00",
                      RuleLine, "T|10.00", " |"}));
    EXPECT_TRUE(ClipboardEmpty());
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    // The first series lost its embedded series and was recalculated.
    Tape->Recalc().RecalculateAllSeries();
    ExpectFullRecalculationAgrees(*Tape, "cut embedded");
}

TEST_F(PasteBlockTest, AnEmbeddedSeriesIntoTheLastLineOfAnotherDocumentsTape)
{
    BuildEmbedded();
    Tape->Rows().SetTableColumnId(3, QStringLiteral("C4"));
    Tape->Rows().SetTableColumnNumber(3, QStringLiteral("2"));
    FocusRow(3);
    ASSERT_TRUE(Tape->CopyEmbeddedSeries(Session));
    // The receiving series is unfinished: it ends on a bare "X" with no rule or total line after
    // it. The pasted external total joins that operator and reads X5.00.
    Other.Build({{" ", "+1.00"}, {" ", "X"}});
    FocusTapeOn(Other, 2);
    ASSERT_TRUE(Other->PasteEmbeddedSeries(OtherSession)) << Message();
    EXPECT_EQ(RowsOf(*Other), (Rows_t{" |+1.00", "(|+", " |+2.00", " |+3.00", RuleLine, "T|5.00|AS+5000000000000001",
                                     ")|", " |X5.00|AD+5000000000000001"}));
    EXPECT_EQ(OtherLinks->BrokenLinks(), QStringList());
    EXPECT_EQ(Other->FocusRow(), 8);
    // The external total stands on the last line, where an entry is still being typed. The typing
    // part therefore has to hold the same text as pending, or the next key would start from an
    // empty entry.
    EXPECT_EQ(Other->Typing().GetPendingEntryText(), QStringLiteral("X5.00"));
}

// An embedded series whose total disagrees with its entries is recalculated
// wherever it lands, the last line of an empty tape too, and its external
// total line takes the new total with its sign.
TEST_F(PasteBlockTest, APastedEmbeddedSeriesIsRecalculatedWhereverItLands)
{
    // The record states a total of 5.00 for 2.00 and 2.00, so a paste that trusts the record shows
    // 5.00 and one that recalculates shows 4.00. In "Entry===========" the first equals sign ends
    // the key and the others are the rule line itself; "Symbol==" likewise gives the line code
    // "=".
    const QString record = QStringLiteral("[Embedded Series]\r\nSessionId=") + Session
                           + QStringLiteral("\r\nOperation=copy\r\nLineCount=7\r\nSeriesType=\r\n"
                                            "Entry=+\r\nSymbol=(\r\nCalcParams=STYP=e\r\n"
                                            "Entry=+2.00\r\nSymbol= \r\nCalcParams=STYP=e\r\n"
                                            "Entry=+2.00\r\nSymbol= \r\nCalcParams=STYP=e\r\n"
                                            "Entry===========\r\nSymbol==\r\nCalcParams=STYP=e\r\n"
                                            "Entry=5.00\r\nSymbol=T\r\nCalcParams=STYP=e\r\n"
                                            "Entry=\r\nSymbol=)\r\nCalcParams=STYP=e,SDP=2,TT=DE,TU=D\r\n"
                                            "Entry=+5.00\r\nSymbol= \r\n");
    struct TCase {
        const char *name;
        std::vector<TTapeLine> lines;
        int focus;
        Rows_t pasted;
    };
    // In the first case nothing follows the external total, so +4.00 on the last line is the end
    // of it. In the second the new total must also reach the series around it: 1.00 + 4.00 + 1.00
    // = 6.00, where the record's own total would have given 7.00.
    const std::vector<TCase> cases = {
        {"the last line of an empty tape", {{" ", ""}}, 1,
         {"(|+", " |+2.00", " |+2.00", RuleLine, "T|4.00", ")|", " |+4.00"}},
        {"an operator line inside the tape",
         {{" ", "+1.00"}, {" ", "+"}, {" ", "+1.00"}, {"=", TapeRule}, {"T", "2.00"}, {" ", ""}}, 2,
         {" |+1.00", "(|+", " |+2.00", " |+2.00", RuleLine, "T|4.00", ")|", " |+4.00", " |+1.00", RuleLine,
          "T|6.00", " |"}},
    };
    for (const TCase &c : cases) {
        Tape.Build(c.lines);
        FocusRow(c.focus);
        Driver.Clipboard.SetText(record);
        ASSERT_TRUE(Tape->PasteEmbeddedSeries(Session)) << c.name << ": " << Message();
        Rows_t rows;
        // A link part starts with "|A", as in "|AS+" and "|AD+", so cutting there leaves code and
        // entry. A row without a link has no such text, and the whole string is kept.
        for (const std::string &row : RowsOf(*Tape))
            rows.push_back(row.substr(0, row.find("|A"))); // the new link ids aside
        EXPECT_EQ(rows, c.pasted) << c.name;
        // With the external total on the last line the entry is still pending. The return enters
        // it, so that the recalculation works on a finished line.
        if (Tape->FocusRow() == Tape->Rows().LastRow())
            Keys("\r");
        ExpectFullRecalculationAgrees(*Tape, c.name);
    }
}

// The lines of a record must name the series type of their place: "e" from
// the "(" line to the ")" line, the record's type elsewhere. A line that
// names none gets the one of its place; one that names another is refused,
// as is an opening line that holds more than its operator.
TEST_F(PasteBlockTest, RecordLinesOfTheWrongSeriesTypeAreRefused)
{
    // The embedded series of 2 and 2; %1 the rule line's properties, %2 the
    // external total line's.
    const QString embedded = QStringLiteral("[Embedded Series]\r\nSessionId=") + Session
                             + QStringLiteral("\r\nOperation=copy\r\nLineCount=7\r\nSeriesType=\r\n"
                                              "Entry=+\r\nSymbol=(\r\nCalcParams=STYP=e\r\n"
                                              "Entry=+2.00\r\nSymbol= \r\nCalcParams=STYP=e\r\n"
                                              "Entry=+2.00\r\nSymbol= \r\nCalcParams=STYP=e\r\n"
                                              "Entry===========\r\nSymbol==\r\n%1"
                                              "Entry=4.00\r\nSymbol=T\r\nCalcParams=STYP=e\r\n"
                                              "Entry=\r\nSymbol=)\r\nCalcParams=STYP=e,SDP=2,TT=DE,TU=D\r\n"
                                              "Entry=+4.00\r\nSymbol= \r\n%2");
    // A series of 5; %1 the properties of its entry line.
    const QString series = QStringLiteral("[Calc Series]\r\nSessionId=") + Session
                           + QStringLiteral("\r\nOperation=copy\r\nLineCount=4\r\nSeriesType=\r\n"
                                            "Entry=+5\r\nSymbol= \r\n%1Entry===========\r\nSymbol==\r\n"
                                            "Entry=5\r\nSymbol=T\r\nEntry=0\r\nSymbol=Z\r\n");
    // The tape record is made from the series record by changing the header and dropping the
    // SeriesType line. It still holds the %1 placeholder, which the cases fill with the properties
    // of the entry line.
    QString tape = series;
    tape.replace(QStringLiteral("[Calc Series]"), QStringLiteral("[Entire Tape]"))
        .remove(QStringLiteral("SeriesType=\r\n"));
    const auto pasteEmbedded = [this] { return Tape->PasteEmbeddedSeries(Session); };
    const auto pasteSeries = [this] { return Tape->PasteSeries(Session); };
    const auto pasteTape = [this] { return Tape->PasteTape(Session); };
    const auto wrongType = [](int line, const char *type) {
        return std::string("The clipboard does not hold a valid ") + "%1: its tape line " + std::to_string(line)
               + " names the series type \"" + type + "\", which does not fit its place. Nothing was pasted.";
    };
    struct TCase {
        const char *name;
        QString clip;
        std::function<bool()> paste;
        std::string refusal; // empty: the record is pasted
        const char *what;
    };
    const std::vector<TCase> cases = {
        {"a rule line without properties", embedded.arg("", ""), pasteEmbedded, "", ""},
        {"a rule line whose properties name no type", embedded.arg("CalcParams=STYP6e\r\n", ""), pasteEmbedded, "",
         ""},
        {"a rule line with another key", embedded.arg("CalcParams=CTYP=e\r\n", ""), pasteEmbedded, "", ""},
        {"a rule line of a group total", embedded.arg("CalcParams=STYP=gro\r\n", ""), pasteEmbedded,
         wrongType(4, "gro"), "embedded series"},
        {"a rule line of a time series", embedded.arg("CalcParams=STYP=h\r\n", ""), pasteEmbedded,
         wrongType(4, "h"), "embedded series"},
        {"an external total line inside the embedded series", embedded.arg("CalcParams=STYP=e\r\n",
                                                                            "CalcParams=STYP=e\r\n"),
         pasteEmbedded, wrongType(7, "e"), "embedded series"},
        {"an external total line of another series type", embedded.arg("CalcParams=STYP=e\r\n",
                                                                        "CalcParams=STYP=h\r\n"),
         pasteEmbedded, wrongType(7, "h"), "embedded series"},
        {"a series line of another series type", series.arg("CalcParams=STYP=gra\r\n"), pasteSeries,
         wrongType(1, "gra"), "calculation series"},
        {"a series line of an embedded series", series.arg("CalcParams=STYP=e\r\n"), pasteSeries,
         wrongType(1, "e"), "calculation series"},
        {"a tape line of an embedded series", tape.arg("CalcParams=STYP=e\r\n"), pasteTape, wrongType(1, "e"),
         "tape"},
        {"a tape line of an unknown type", tape.arg("CalcParams=STYP=x\r\n"), pasteTape, wrongType(1, "x"), "tape"},
        {"a tape line of a time series", tape.arg("CalcParams=STYP=h\r\n"), pasteTape, "", ""},
        {"an opening line that holds more than an operator",
         QString(embedded).replace("Entry=+\r\nSymbol=(", "Entry=XcP\r\nSymbol=(").arg("", ""), pasteEmbedded,
         "The clipboard does not hold a valid %1: line 6 opens an embedded series with \"XcP\", which is no "
         "operator. Nothing was pasted.",
         "embedded series"},
    };
    for (const TCase &c : cases) {
        // Row 5, the blank line after a closed series, is where each case pastes. The tape is
        // rebuilt for each because the accepted records change it.
        Tape.Build({{" ", "+1.00"}, {"=", TapeRule}, {"T", "1.00"}, {"Z", "0.00"}, {" ", ""}});
        // Rebuilding the rows does not stand in for resetting the running total, so it is done
        // here, lest a sum from the case before run into this one.
        Tape->Typing().ResetRunningTotal();
        FocusRow(5);
        Driver.Clipboard.SetText(c.clip);
        Driver.Beeps = 0;
        const Rows_t before = RowsOf(*Tape);
        // A refusal has to say why, beep once and leave rows, focus and clipboard text alone, so
        // that the user can try the same record elsewhere.
        if (!c.refusal.empty()) {
            EXPECT_FALSE(c.paste()) << c.name;
            EXPECT_EQ(Message(), QString::fromStdString(c.refusal).arg(QLatin1String(c.what)).toStdString()) << c.name;
            EXPECT_EQ(Driver.Beeps, 1) << c.name;
            EXPECT_EQ(RowsOf(*Tape), before) << c.name;
            EXPECT_EQ(Tape->FocusRow(), 5) << c.name;
            EXPECT_EQ(Driver.Clipboard.Text().value_or(QString()), c.clip) << c.name;
            continue;
        }
        ASSERT_TRUE(c.paste()) << c.name << ": " << Message();
        // Every line of an embedded series is of its type.
        for (int row = 1; row <= Tape->Rows().LastRow(); ++row) {
            // The "(" and ")" lines are counted in explicitly, since they carry the type too. The
            // comparison works in both directions: a line inside without the type fails, and so
            // does a line outside that has been given it, such as the external total.
            const bool inside = Tape->Structure().IsInEmbeddedSeries(row)
                                || Tape->Structure().IsEmbeddedSeriesStart(row)
                                || Tape->Rows().GetLineCodeChar(row) == u')';
            EXPECT_EQ(Tape->Rows().StypAt(row) == u"e", inside) << c.name << " " << row;
        }
        // An embedded series pasted on the last line leaves its external total as a pending entry,
        // which a return enters. The series and tape records leave a blank last line, and a return
        // there would add to the tape.
        if (Tape->FocusRow() == Tape->Rows().LastRow() && !Tape->Rows().IsEntryBlank(Tape->FocusRow()))
            Keys("\r");
        ExpectFullRecalculationAgrees(*Tape, c.name);
    }
}

// --- Tapes and total ranges ----------------------------------------------------------

TEST_F(PasteBlockTest, ATapeRoundTrip)
{
    BuildSource();
    const Rows_t original = RowsOf(*Tape);
    ASSERT_TRUE(Tape->CopyTape(Session));

    // Another document: its ids do not clash, so they stay; no table column.
    ASSERT_TRUE(Other->PasteTape(OtherSession)) << Message();
    // The record closes the last series with a zero total.
    Rows_t closed = original;
    // The zero total goes in before the blank last line, which makes eleven rows out of ten. The
    // blank line is not part of the record, so the link manager is told of ten pasted lines.
    closed.insert(closed.end() - 1, "Z|0.00");
    Rows_t expected = closed;
    // Row 2 is the one that carries the table column. It loses the column in the other document
    // but keeps its link, because both ends of the pair travel with the tape.
    expected[1] = " |+12.00|AD+1111111111111111";
    EXPECT_EQ(RowsOf(*Other), expected);
    EXPECT_EQ(OtherLinks->BrokenLinks(), QStringList());
    EXPECT_EQ(OtherLinks->LastPastedLineCount, 10);
    ExpectFullRecalculationAgrees(*Other, "other document");

    // Pasted again there, the clashing ids are renumbered.
    FocusTapeOn(Other, 1);
    ASSERT_TRUE(Other->PasteTape(OtherSession)) << Message();
    EXPECT_EQ(OtherLinks->BrokenLinks(), QStringList());
    // The first paste brought two ids. The second brings the same two, which now clash and are
    // renumbered, so the document holds four links with one source each.
    EXPECT_EQ(OtherLinks->LinkIds().size(), 4);
    ExpectFullRecalculationAgrees(*Other, "other document again");

    // The same document: every pair renewed.
    FocusTapeOn(Aux, 1);
    ASSERT_TRUE(Aux->PasteTape(Session)) << Message();
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    // Aux and Tape are counted together: the two pairs still on Tape and the two renewed ones on
    // Aux.
    EXPECT_EQ(Links->LinkIds().size(), 4);
    ExpectFullRecalculationAgrees(*Aux, "same document");

    // A cut clears the tape; pasted back it is what it was.
    Tape->CutTape(Session);
    ASSERT_EQ(Lines(), TLines{" |"});
    ASSERT_TRUE(Tape->PasteTape(Session)) << Message();
    // Ids and table column are back as they were. The result is compared with the closed form
    // because the record has added the zero total the last series lacked.
    EXPECT_EQ(RowsOf(*Tape), closed);
    EXPECT_EQ(Links->BrokenLinks(), QStringList());
    EXPECT_TRUE(ClipboardEmpty());
    ExpectFullRecalculationAgrees(*Tape, "cut");
}

TEST_F(PasteBlockTest, TotalRangesRoundTrip)
{
    struct TCase {
        const char *name;
        int focus;
        bool grand;
        int first;
        int last;
    };
    // For each range the focus row lies on a line of the total block, while first and last give
    // the rows the range is expected to cover, counted from 1 and both included.
    for (const TCase &c : {TCase{"group total range", 10, false, 1, 11}, TCase{"grand total range", 17, true, 1, 21}}) {
        BuildTotalsTape(Tape);
        Tape->Rows().SetLinkId(20, QString());
        // The built tape is recalculated once before the snapshot, so later comparisons start from
        // settled totals.
        Tape->Recalc().RecalculateAllSeries();
        const Rows_t original = RowsOf(*Tape);
        // The lone link source stays behind in another document.
        Rows_t block(original.begin() + c.first - 1, original.begin() + c.last);
        // Row 3 is element 2. The assertion makes sure that there is a link to lose; without it
        // the next line would hide a change in the built tape.
        ASSERT_EQ(block.at(2), "T|5|AS+1111111111111111") << c.name;
        block[2] = "T|5";
        FocusRow(c.focus);
        ASSERT_TRUE(c.grand ? Tape->CopyGrandTotalRange(Session) : Tape->CopyGroupTotalRange(Session)) << c.name;
        Other.Build({{" ", ""}});
        FocusTapeOn(Other, 1);
        ASSERT_TRUE(c.grand ? Other->PasteGrandTotalRange(OtherSession) : Other->PasteGroupTotalRange(OtherSession))
            << c.name << ": " << Message();
        Rows_t pasted = RowsOf(*Other);
        // The receiving tape keeps its own blank line after the pasted range. It is checked and
        // taken off so that the rest can be compared with the block line by line.
        ASSERT_EQ(pasted.back(), " |") << c.name;
        pasted.pop_back();
        EXPECT_EQ(pasted, block) << c.name;
        ExpectFullRecalculationAgrees(*Other, c.name);

        // Cut and pasted back before the series after it.
        FocusRow(c.focus);
        ASSERT_TRUE(c.grand ? Tape->CutGrandTotalRange(Session) : Tape->CutGroupTotalRange(Session)) << c.name;
        FocusRow(1);
        // A record of either range is also accepted by the tape paste, which is used here in place
        // of the range's own method.
        ASSERT_TRUE(Tape->PasteTape(Session)) << c.name << ": " << Message();
        // The snapshot rows may carry link and column parts, which Lines() does not show. The
        // search for the next "|" starts at position 2, past the one after the line code, so
        // "T|5|AS+1111111111111111" becomes "T|5", and a row with no further part is kept whole.
        EXPECT_EQ(Lines(), [&] {
            TLines lines;
            for (const std::string &row : original)
                lines.push_back(row.substr(0, row.find('|', 2)));
            return lines;
        }()) << c.name;
        EXPECT_TRUE(ClipboardEmpty()) << c.name;
        EXPECT_EQ(Links->BrokenLinks(), QStringList()) << c.name;
        ExpectFullRecalculationAgrees(*Tape, c.name);
    }
}

// --- Refusals ------------------------------------------------------------------------

TEST_F(PasteBlockTest, RefusedPastesLeaveTapeAndClipboardAsTheyWere)
{
    const QString series = QStringLiteral("[Calc Series]\r\nSessionId=") + Session
                           + QStringLiteral("\r\nOperation=copy\r\nLineCount=4\r\nSeriesType=%1\r\n");
    // The records differ from this one by a single trait each, so a refusal can be put down to
    // that trait: a link on the entry line, the series type h, an embedded series or a statistics
    // block.
    const QString plainSeries = series.arg(QString()) + QStringLiteral(
        "Entry=+5\r\nSymbol= \r\nEntry===========\r\nSymbol==\r\nEntry=5\r\nSymbol=T\r\nEntry=0\r\nSymbol=Z\r\n");
    const QString linkedSeries = series.arg(QString()) + QStringLiteral(
        "Entry=+5\r\nSymbol= \r\nCalcParams=LID=AD+1111111111111111\r\nEntry===========\r\nSymbol==\r\n"
        "Entry=5\r\nSymbol=T\r\nEntry=0\r\nSymbol=Z\r\n");
    const QString timeSeries = series.arg(QStringLiteral("h")) + QStringLiteral(
        "Entry=+5\r\nSymbol= \r\nEntry===========\r\nSymbol==\r\nEntry=5\r\nSymbol=T\r\nEntry=0\r\nSymbol=Z\r\n");
    const QString withEmbedded = QStringLiteral("[Calc Series]\r\nSessionId=") + Session
                                 + QStringLiteral("\r\nOperation=copy\r\nLineCount=7\r\nSeriesType=\r\n"
                                                  "Entry=+\r\nSymbol=(\r\nCalcParams=STYP=e\r\nEntry=+2\r\nSymbol= \r\n"
                                                  "CalcParams=STYP=e\r\nEntry=\r\nSymbol=)\r\nCalcParams=STYP=e\r\n"
                                                  "Entry=+2\r\nSymbol= \r\nEntry===========\r\nSymbol==\r\n"
                                                  "Entry=2\r\nSymbol=T\r\nEntry=0\r\nSymbol=Z\r\n");
    const QString withStatistics = QStringLiteral("[Calc Series]\r\nSessionId=") + Session
                                   + QStringLiteral("\r\nOperation=copy\r\nLineCount=7\r\nSeriesType=\r\n"
                                                    "Entry=+2\r\nSymbol= \r\nEntry===========\r\nSymbol==\r\n"
                                                    "Entry=2\r\nSymbol=T\r\n"
                                                    "Entry=\r\nSymbol=<\r\nCalcParams=STYP=lgst\r\nEntry=mean 2\r\nSymbol= \r\n"
                                                    "CalcParams=STYP=lgst\r\nEntry=\r\nSymbol=>\r\nCalcParams=STYP=lgst\r\n"
                                                    "Entry=0\r\nSymbol=Z\r\n");
    // %1 is the series type of the record and %2 is appended to the properties of the inner entry
    // line. That line and the external total both read "+2", but only the inner one is followed by
    // CalcParams, which lets the cases below replace it without touching the other.
    const QString embedded = QStringLiteral("[Embedded Series]\r\nSessionId=") + Session
                             + QStringLiteral("\r\nOperation=copy\r\nLineCount=4\r\nSeriesType=%1\r\n"
                                              "Entry=+\r\nSymbol=(\r\nCalcParams=STYP=e\r\nEntry=+2\r\nSymbol= \r\n"
                                              "CalcParams=STYP=e%2\r\nEntry=\r\nSymbol=)\r\nCalcParams=STYP=e\r\n"
                                              "Entry=+2\r\nSymbol= \r\n");
    // Makes a record of six lines: a series of 5 without a zero total and its group total block.
    // The extra parameters are appended to those of the "g" line, so a link can be hung on the
    // total itself.
    const auto block = [this](const char *header, const QString &params) {
        return QString::fromLatin1(header) + QStringLiteral("\r\nSessionId=") + Session
               + QStringLiteral("\r\nOperation=copy\r\nLineCount=6\r\nEntry=+5\r\nSymbol= \r\n"
                                "Entry===========\r\nSymbol==\r\nEntry=5\r\nSymbol=T\r\n"
                                "Entry=\r\nSymbol=[\r\nCalcParams=STYP=gro\r\nEntry=5\r\nSymbol=g\r\nCalcParams=STYP=gro")
               + params + QStringLiteral("\r\nEntry=\r\nSymbol=]\r\nCalcParams=STYP=gro\r\n");
    };
    const QString grandTape = QStringLiteral("[Entire Tape]\r\nSessionId=") + Session
                              + QStringLiteral("\r\nOperation=copy\r\nLineCount=2\r\nEntry=5\r\nSymbol=G\r\n"
                                               "CalcParams=STYP=gra\r\nEntry=\r\nSymbol=}\r\nCalcParams=STYP=gra\r\n");
    // The two records share their lines and differ in the header, which is enough to change both
    // the rule applied and the wording of the refusal.
    QString grandRange = grandTape;
    grandRange.replace(QStringLiteral("[Entire Tape]"), QStringLiteral("[Grand Total Range]"));
    QString groupRange = block("[Group Total Range]", QString());
    // Row 3 is the empty line inside the embedded series, the place where a series may go in. The
    // cases that use this tape put the focus there.
    const auto emptyEmbedded = [this] {
        Tape.Build({{" ", "+5.00"}, {"(", "+", "STYP=e"}, {" ", "", "STYP=e"}, {")", "", "STYP=e,SDP=2"},
                    {" ", "+"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}});
    };
    // The block takes rows 5 to 7 of eight. The cases focus on each of the three in turn, since
    // the whole block counts as one place: pasting on its last line is still pasting before a
    // group total.
    const auto groupBlock = [this] {
        Tape.Build({{" ", "+5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {"[", "", "STYP=gro"},
                    {"g", "5", "STYP=gro"}, {"]", "", "STYP=gro,TSD=SL"}, {" ", ""}});
    };
    const auto grandBlock = [this] {
        Tape.Build({{" ", "+5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {"{", "", "STYP=gra"},
                    {"G", "5", "STYP=gra"}, {"}", "", "STYP=gra,TSD=SL"}, {" ", ""}});
    };
    const auto plainTape = [this] { Tape.Build({{" ", "+5"}, {"=", TapeRule}, {"T", "5"}, {" ", ""}}); };

    struct TCase {
        const char *name;
        std::function<void()> build;
        int focus;
        QString clip;
        std::function<bool()> paste;
        // Sets what the fake link manager answers when asked about a circle. The refusal then
        // depends on the answer alone, and no real circle of links has to be built.
        bool circle;
        std::string message;
    };
    const auto pasteSeries = [this] { return Tape->PasteSeries(Session); };
    const auto pasteEmbedded = [this] { return Tape->PasteEmbeddedSeries(Session); };
    const auto pasteTape = [this] { return Tape->PasteTape(Session); };
    const std::vector<TCase> cases = {
        {"series with an embedded series into one", emptyEmbedded, 3, withEmbedded, pasteSeries, false,
         "Cannot paste a calculation series containing an embedded series into another embedded series."},
        {"series with statistics into an embedded series", emptyEmbedded, 3, withStatistics, pasteSeries, false,
         "Cannot paste a calculation series containing a statistical function group into an embedded series."},
        {"time series into an embedded series", emptyEmbedded, 3, timeSeries, pasteSeries, false,
         "The total type of the calculation series on the clipboard is incompatible with the total type of the "
         "calculation series that contains the target embedded series."},
        {"series into an embedded series, circle", emptyEmbedded, 3, linkedSeries, pasteSeries, true,
         "Pasting the cut or copied calculation series into the specified empty embedded calculation series would "
         "create a circular link."},
        {"series, circle", plainTape, 1, linkedSeries, pasteSeries, true,
         "Pasting the cut or copied calculation series into the specified place on the tape would create a circular "
         "link."},
        {"series, damaged", plainTape, 1, plainSeries.left(plainSeries.size() - 20), pasteSeries, false,
         "The clipboard does not hold a valid calculation series: it holds 3 lines, not the 4 its line count "
         "announces. Nothing was pasted."},
        {"series, damaged link", plainTape, 1, QString(linkedSeries).replace("AD+1111", "AD+11"), pasteSeries, false,
         "The clipboard does not hold a valid calculation series: line 8 holds the link id \"AD+11111111111111\", "
         "which is no link. Nothing was pasted."},
        {"embedded holding a grand total's end", plainTape, 4,
         QString(embedded.arg(QString(), QString()))
             .replace("Entry=+2\r\nSymbol= \r\nCalcParams=STYP=e\r\n",
                      "Entry===========\r\nSymbol=}\r\nCalcParams=STYP=e\r\n"),
         pasteEmbedded, false,
         "The clipboard does not hold a valid embedded series: its tape line 2 holds the line code \"}\" inside an "
         "embedded series. Nothing was pasted."},
        {"embedded holding a group total's start", plainTape, 4,
         QString(embedded.arg(QString(), QString()))
             .replace("Entry=+2\r\nSymbol= \r\nCalcParams=STYP=e\r\n", "Entry=\r\nSymbol=[\r\nCalcParams=STYP=e\r\n"),
         pasteEmbedded, false,
         "The clipboard does not hold a valid embedded series: its tape line 2 holds the line code \"[\" inside an "
         "embedded series. Nothing was pasted."},
        {"embedded into an embedded series", emptyEmbedded, 3, embedded.arg(QString(), QString()), pasteEmbedded,
         false, "Cannot paste an embedded calculation series into another embedded calculation series."},
        {"embedded before a group total", groupBlock, 5, embedded.arg(QString(), QString()), pasteEmbedded, false,
         "Cannot paste an embedded calculation series into, or before, a group total."},
        {"embedded before a grand total", grandBlock, 6, embedded.arg(QString(), QString()), pasteEmbedded, false,
         "Cannot paste an embedded calculation series into, or before, a grand total."},
        {"embedded, time series", plainTape, 4, embedded.arg(QStringLiteral("h"), QString()), pasteEmbedded, false,
         "The total type of the embedded calculation series on the clipboard is incompatible with the total type of "
         "the receiving calculation series."},
        {"embedded, circle", plainTape, 4, embedded.arg(QString(), ",LID=AD+1111111111111111"), pasteEmbedded, true,
         "Pasting the cut or copied embedded calculation series into the specified calculation series would create "
         "a Circular Link."},
        {"tape ending with a grand total before a group total", groupBlock, 6, grandTape, pasteTape, false,
         "Cannot paste a tape that ends with a grand total immediately before a group total or another grand total."},
        {"grand total range before a grand total", grandBlock, 5, grandRange, pasteTape, false,
         "Cannot paste a grand total with all series in its range immediately before a group total or another grand "
         "total."},
        {"tape ending with a group total before a group total", groupBlock, 7,
         QString(groupRange).replace("[Group Total Range]", "[Entire Tape]"), pasteTape, false,
         "Cannot paste a tape that ends with a group total immediately before another group total."},
        {"group total range before a group total", groupBlock, 5, groupRange, pasteTape, false,
         "Cannot paste a group total with all series in its range immediately before another group total."},
        {"group total range, circle", plainTape, 1, block("[Group Total Range]", ",LID=AD+1111111111111111"),
         pasteTape, true,
         "Pasting the cut or copied group total with all series in its range into the specified place on the "
         "receiving tape would create a circular link."},
        {"grand total range, circle", plainTape, 1,
         QString(grandRange).replace("CalcParams=STYP=gra\r\nEntry=\r\n",
                                     "CalcParams=STYP=gra,LID=AD+1111111111111111\r\nEntry=\r\n"),
         pasteTape, true,
         "Pasting the cut or copied grand total with all series in its range into the specified place on the "
         "receiving tape would create a circular link."},
        {"tape, circle with a link", plainTape, 1,
         QString(grandTape).replace("CalcParams=STYP=gra\r\nEntry=\r\n",
                                    "CalcParams=STYP=gra,LID=AD+1111111111111111\r\nEntry=\r\n"),
         pasteTape, true,
         "Pasting the cut or copied tape into the specified place on the receiving tape would create a circular "
         "link."},
    };
    for (const TCase &c : cases) {
        c.build();
        FocusRow(c.focus);
        // Set afresh for each case, so that the answer of the case before does not decide this
        // one.
        Links->Circle = c.circle;
        Driver.Clipboard.SetText(c.clip);
        Driver.Beeps = 0;
        // Another text is stored first, so a refusal that sets no message cannot pass on one left
        // by an earlier case.
        qvMsgSto::SetLastBeepMessage(QStringLiteral("stale"));
        const Rows_t before = RowsOf(*Tape);
        std::vector<QString> params;
        // RowsOf shows the link and the column but not the rest of the parameters, such as the
        // series type, so these are kept separately. A paste refused halfway could otherwise leave
        // lines retyped unnoticed.
        for (int row = 1; row <= Tape->Rows().LastRow(); ++row)
            params.push_back(Tape->Rows().GetRowParams(row));
        EXPECT_FALSE(c.paste()) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
        EXPECT_EQ(Driver.Beeps, 1) << c.name;
        EXPECT_EQ(RowsOf(*Tape), before) << c.name;
        // The second bound keeps the index within the saved parameters if the tape has grown. The
        // row comparison above has then already reported the difference.
        for (int row = 1; row <= Tape->Rows().LastRow() && row <= static_cast<int>(params.size()); ++row)
            EXPECT_EQ(Tape->Rows().GetRowParams(row), params[static_cast<size_t>(row - 1)]) << c.name << " " << row;
        EXPECT_EQ(Tape->FocusRow(), c.focus) << c.name;
        EXPECT_EQ(Driver.Clipboard.Text().value_or(QString()), c.clip) << c.name;
    }
    Links->Circle = false;
}

// Without a link manager a paste that carries links is refused; one
// without links cannot close a circle and goes in.
TEST_F(PasteBlockTest, WithoutALinkManagerOnlyPastesWithoutLinksGoIn)
{
    // The record is split after the symbol of its first line, because properties follow the entry
    // and symbol they belong to. Text put in between head and tail thus becomes the link of the
    // entry +5.
    const QString head = QStringLiteral("[Calc Series]\r\nSessionId=") + Session
                         + QStringLiteral("\r\nOperation=copy\r\nLineCount=4\r\nSeriesType=\r\nEntry=+5\r\nSymbol= \r\n");
    const QString tail = QStringLiteral("Entry===========\r\nSymbol==\r\nEntry=5\r\nSymbol=T\r\nEntry=0\r\nSymbol=Z\r\n");
    // This tape gets a mediator of its own to which no link manager is attached. The function
    // lists still have to be answered, so that handler is registered before the calculator is
    // built.
    TTestTape lone;
    lone.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
        QStringLiteral("FileObj_GetFunctionLists"),
        [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &Typed; });
    lone.Calc = std::make_unique<TTestCalculator>(lone.Grid, &lone.Mediator);
    lone.Build({{" ", ""}});
    FocusTapeOn(lone, 1);
    Driver.Clipboard.SetText(head + QStringLiteral("CalcParams=LID=AD+1111111111111111\r\n") + tail);
    // With nobody to answer the question about a circle, the paste assumes the worst for a record
    // with links and refuses it with the same message as a real circle.
    EXPECT_FALSE(lone->PasteSeries(Session));
    EXPECT_EQ(Message(), "Pasting the cut or copied calculation series into the specified place on the tape would "
                         "create a circular link.");
    EXPECT_EQ(RowsOf(*lone), Rows_t{" |"});
    Driver.Clipboard.SetText(head + tail);
    EXPECT_TRUE(lone->PasteSeries(Session)) << Message();
    EXPECT_EQ(RowsOf(*lone), (Rows_t{" |+5", RuleLine, "T|5", "Z|0", " |"}));
}

TEST_F(PasteBlockTest, AnEmptyAnnotationFromAnotherDocumentShowsTheAnnotations)
{
    Start();
    // Annotations are shown on the source tape so that the copied series carries its text, while
    // Other has them hidden, which the assertion before the paste confirms.
    ShowAnnotations();
    Keys("5\r\r");
    Tape->Rows().SetAnnotationText(QStringLiteral("rent"), 1);
    FocusRow(1);
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    bool synced = false;
    // Listens on the other document's mediator for the announcement that the visibility of the
    // annotation column has changed. The flag takes the announced value, so it turns true only if
    // the column is announced as shown.
    Other.Mediator.AddTyped<TMedBoolean, TMedParam>(QStringLiteral("FileObj_SyncAnnotColVisibilityStates"),
                                                    [&synced](const TMedBoolean *in, TMedParam *) { synced = in->Value; });
    ASSERT_FALSE(Other->Layout().IsAnnotationsShown());
    ASSERT_TRUE(Other->PasteSeries(OtherSession)) << Message();
    EXPECT_TRUE(Other->Layout().IsAnnotationsShown());
    EXPECT_TRUE(synced);
    EXPECT_EQ(Other->Rows().GetAnnotationText(1), QStringLiteral("rent"));
}

TEST_F(PasteBlockTest, LinkIdsInCommaText)
{
    // The link comes with its prefix, AS+, while the list holds bare ids separated by commas, so
    // the search has to be made with the id part. The match is found in second place too.
    EXPECT_TRUE(TTapeInfoLists::LinkIdInText(LinkCmd(u'S', Id('1')), Id('2') + u',' + Id('1')));
    EXPECT_FALSE(TTapeInfoLists::LinkIdInText(LinkCmd(u'S', Id('1')), Id('2')));
    EXPECT_FALSE(TTapeInfoLists::LinkIdInText(QString(), QString()));
    // The text does hold the digits after the prefix, yet the answer is no: "AS+12" is too short
    // to be a link. Empty text for both is no match either.
    EXPECT_FALSE(TTapeInfoLists::LinkIdInText(QStringLiteral("AS+12"), QStringLiteral("12")));
}

// A group total range goes in before a grand total block: the grand total
// then takes it into its range.
TEST_F(PasteBlockTest, AGroupTotalRangeBeforeAGrandTotal)
{
    BuildTotalsTape(Tape);
    // Both links are taken off and the totals settled first, so that this test is about the place
    // of the range and its sums, without any renumbering.
    Tape->Rows().SetLinkId(3, QString());
    Tape->Rows().SetLinkId(20, QString());
    Tape->Recalc().RecalculateAllSeries();
    FocusRow(10);
    ASSERT_TRUE(Tape->CopyGroupTotalRange(Session));
    const TLines before = Lines();
    // Row 16 is the "{" line that opens the grand total block. The eleven lines of the range go in
    // there and take rows 16 to 26, elements 15 to 25, which pushes the "{" line to row 27,
    // element 26. The focus stays on row 16, now the first pasted line.
    FocusRow(16);
    ASSERT_TRUE(Tape->PasteGroupTotalRange(Session)) << Message();
    const TLines after = Lines();
    ASSERT_EQ(after.size(), before.size() + 11);
    EXPECT_EQ(TLines(after.begin() + 15, after.begin() + 26), TLines(before.begin(), before.begin() + 11));
    EXPECT_EQ(after.at(26), "{|");
    EXPECT_EQ(Tape->FocusRow(), 16);
    ExpectFullRecalculationAgrees(*Tape, "before a grand total");
}

// On a line that holds an entry, or on the "(" line of an embedded series,
// the pasted embedded series gets a line of its own above it.
TEST_F(PasteBlockTest, AnEmbeddedSeriesPastedOnAnEntryGetsALineOfItsOwn)
{
    // Row 12 holds the entry +4.00 and row 2 is the "(" line of the embedded series. Neither is a
    // bare operator that could be taken over, so the block starts at the focus row and the old
    // line moves below it.
    for (const int focus : {12, 2}) {
        BuildEmbedded();
        FocusRow(3);
        ASSERT_TRUE(Tape->CopyEmbeddedSeries(Session));
        const TLines before = Lines();
        FocusRow(focus);
        ASSERT_TRUE(Tape->PasteEmbeddedSeries(Session)) << focus << ": " << Message();
        const TLines after = Lines();
        // Seven lines are the least the tape must grow by, as no existing line is used up.
        // Checking this first also keeps the slice below within the tape.
        ASSERT_GE(after.size(), before.size() + 7) << focus;
        EXPECT_EQ(TLines(after.begin() + focus - 1, after.begin() + focus + 6),
                  (TLines{"(|+", " |+2.00", " |+3.00", RuleLine, "T|5.00", ")|", " |+5.00"}))
            << focus;
        EXPECT_EQ(Links->BrokenLinks(), QStringList()) << focus;
        ExpectFullRecalculationAgrees(*Tape, "on an entry");
    }
}

// A copied destination keeps its source within the document and loses it in
// another.
TEST_F(PasteBlockTest, ACopiedLoneDestinationKeepsItsSourceOnlyInItsDocument)
{
    BuildSource();
    // The second series holds the destination of the link whose source is the total on row 4. The
    // record therefore has one end of that link and not the other.
    FocusRow(7);
    ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), Session));
    FocusRow(1);
    ASSERT_TRUE(Tape->PasteSeries(Session)) << Message();
    const TLines lines = Lines();
    EXPECT_EQ(TLines(lines.begin(), lines.begin() + 5),
              (TLines{" |+24.00", " |+6.00", RuleLine, "T|30.00", "Z|0.00"}));
    EXPECT_EQ(Tape->Rows().GetLinkId(1), LinkCmd(u'D', Id('2')));
    // One source may feed several destinations, so the copy can keep the id without a conflict.
    // The five pasted lines push the source from row 4 to row 9 and the old destination from row 6
    // to row 11; the new destination is on row 1.
    EXPECT_EQ(Links->Ends().at(Id('2')), (QStringList{"DT1", "ST9", "DT11"}));
    ExpectFullRecalculationAgrees(*Tape, "same document");

    // The copy is still on the clipboard. In the other document there is no source for its id, so
    // the entry keeps its value of 24.00 and drops the link.
    ASSERT_TRUE(Other->PasteSeries(OtherSession)) << Message();
    EXPECT_EQ(RowsOf(*Other), (Rows_t{" |+24.00", " |+6.00", RuleLine, "T|30.00", "Z|0.00", " |"}));
    EXPECT_TRUE(OtherLinks->LinkIds().isEmpty());
}


// Inside an embedded series of a series or tape record, a line code that
// ends or sums whole series (a zero total, a group or grand total block's
// line) is refused as damage; the tape stays as it was. The rule line's
// own code pastes, and the pasted tape agrees with its recalculation.
TEST_F(PasteBlockTest, ALineCodeThatEndsOrSumsSeriesIsRefusedInsideAnEmbeddedSeries)
{
    for (const bool tape : {false, true}) {
        for (const char *code : {"=", "Z", "[", "]", "{", "}", "g", "G"}) {
            SCOPED_TRACE(std::string(tape ? "tape, " : "series, ") + code);
            Start();
            Keys("12+7\r");
            QStringList record{tape ? "[Entire Tape]" : "[Calc Series]", "SessionId=" + Session, "Operation=copy",
                               "LineCount=10"};
            if (!tape)
                record << "SeriesType=";
            record << "Entry=+1" << "Symbol= " << "Entry=X" << "Symbol=(" << "CalcParams=STYP=e" << "Entry=+3"
                   << "Symbol= " << "CalcParams=STYP=e" << "Entry===========" << QString("Symbol=") + code
                   << "CalcParams=STYP=e" << "Entry=3" << "Symbol=T" << "CalcParams=STYP=e" << "Entry="
                   << "Symbol=)" << "CalcParams=STYP=e" << "Entry=X3" << "Symbol= " << "Entry===========" << "Symbol=="
                   << "Entry=3" << "Symbol=T" << "Entry=0" << "Symbol=Z";
            Driver.Clipboard.SetText(record.join("\r\n") + "\r\n");
            // The tape record is pasted on the blank last line, row 5, and the series record on
            // the first line of the typed series.
            FocusRow(tape ? 5 : 1);
            const Rows_t before = RowsOf(*Tape);
            const bool pasted = tape ? Tape->PasteTape(Session) : Tape->PasteSeries(Session);
            if (QLatin1StringView(code) == QLatin1StringView("=")) {
                EXPECT_TRUE(pasted) << Message();
                ExpectFullRecalculationAgrees(*Tape, code);
            } else {
                EXPECT_FALSE(pasted);
                EXPECT_EQ(Message(), std::string("The clipboard does not hold a valid ")
                                         + (tape ? "tape" : "calculation series")
                                         + ": its tape line 4 holds the line code \"" + code
                                         + "\" inside an embedded series. Nothing was pasted.");
                EXPECT_EQ(RowsOf(*Tape), before);
            }
            // The accepted record has changed the tape, so it is emptied before the next code is
            // tried.
            Tape->ClearTape();
        }
    }
}

// --- Records the tape cannot read ------------------------------------------------------

// Each record kind, copied from a tape that holds them all, with one entry
// line changed: an entry that typing refuses makes the record damaged, and
// its paste is refused with the tape and the clipboard as they were; an
// entry the tape reads pastes.
TEST_F(PasteBlockTest, ARecordHoldingAnEntryTheTapeCannotReadIsRefused)
{
    // Registers the function that the entry "+ half 4" calls. Without it that entry would be as
    // unreadable as "+ nosuch 4", which names a function that is not there.
    AddHalfFunction(Master, Typed);
    // The series of 5 and an embedded series of 2 and 3, its group total
    // and its grand total.
    const auto build = [this] {
        // The shared lines take rows 1 to 11, the group total block rows 12 to 14, the grand total
        // block rows 15 to 17 and the blank line row 18. The copy rows in the table follow from
        // this: 13 is the group total line and 16 the grand total line.
        std::vector<TTapeLine> lines = EmbeddedLines();
        for (const TTapeLine &line : {TTapeLine("[", "", "STYP=gro"), TTapeLine("g", "10.00", "STYP=gro"),
                                      TTapeLine("]", "", "STYP=gro,TSD=SL"), TTapeLine("{", "", "STYP=gra"),
                                      TTapeLine("G", "10.00", "STYP=gra"), TTapeLine("}", "", "STYP=gra,TSD=SL"),
                                      TTapeLine(" ", "")})
            lines.push_back(line);
        Tape.Build(lines);
        Tape->Recalc().RecalculateAllSeries();
    };
    struct TKind {
        const char *Name;
        int CopyRow;
        std::function<bool()> Copy;
        const char *Entry; // the entry changed in the record
        int RecordLine;    // its tape line in the record; 0: a line record
        std::vector<std::function<bool()>> Pastes;
    };
    // The two range records have two ways in, their own paste and the tape paste. Both must refuse
    // with a message that names the range and not a tape.
    const std::vector<TKind> kinds = {
        {"tape line", 1, [this] { return Tape->CopyLine(Session); }, "+5.00", 0,
         {[this] { return Tape->PasteTapeLine(Session); }}},
        {"calculation series", 1, [this] { return Tape->CopySeries(QStringLiteral("copy"), Session); }, "+5.00", 1,
         {[this] { return Tape->PasteSeries(Session); }}},
        {"embedded series", 3, [this] { return Tape->CopyEmbeddedSeries(Session); }, "+2.00", 2,
         {[this] { return Tape->PasteEmbeddedSeries(Session); }}},
        {"tape", 1, [this] { return Tape->CopyTape(Session); }, "+5.00", 1,
         {[this] { return Tape->PasteTape(Session); }}},
        {"group total range", 13, [this] { return Tape->CopyGroupTotalRange(Session); }, "+5.00", 1,
         {[this] { return Tape->PasteGroupTotalRange(Session); }, [this] { return Tape->PasteTape(Session); }}},
        {"grand total range", 16, [this] { return Tape->CopyGrandTotalRange(Session); }, "+5.00", 1,
         {[this] { return Tape->PasteGrandTotalRange(Session); }, [this] { return Tape->PasteTape(Session); }}},
    };
    // The unreadable entries fail in different ways: plain words, a broken number, an exponent too
    // large, an unknown function, an open bracket. Among the readable ones is a bare "-", since an
    // operator line is a valid line of a tape.
    const struct {
        const char *Text;
        bool Reads;
    } entries[] = {
        {"abc", false},   {"+2.0x0", false}, {"+1e999999", false}, {"+ nosuch 4", false}, {"+(1+2", false},
        {"xyz", false},   {"+ half 4", true}, {"+1 1/2", true},     {"+1.5E+3", true},     {"-", true},
    };
    for (const TKind &kind : kinds) {
        for (const auto &entry : entries) {
            for (size_t p = 0; p < kind.Pastes.size(); ++p) {
                const std::string name = std::string(kind.Name) + ", " + entry.Text + ", paste " + std::to_string(p);
                SCOPED_TRACE(name);
                build();
                FocusRow(kind.CopyRow);
                ASSERT_TRUE(kind.Copy());
                QStringList record = Clip();
                const qsizetype at = record.indexOf(QStringLiteral("Entry=") + QLatin1StringView(kind.Entry));
                ASSERT_GE(at, 0);
                record[at] = QStringLiteral("Entry=") + QString::fromLatin1(entry.Text);
                const QString clip = record.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
                Driver.Clipboard.SetText(clip);
                const int last = Tape->Rows().LastRow();
                // The paste goes to the blank last line, behind the blocks, so the rules about
                // pasting before a group or grand total do not come into play and the entry alone
                // decides.
                FocusRow(last);
                Driver.Beeps = 0;
                qvMsgSto::SetLastBeepMessage(QStringLiteral("stale"));
                const Rows_t before = RowsOf(*Tape);
                std::vector<QString> params;
                for (int row = 1; row <= last; ++row)
                    params.push_back(Tape->Rows().GetRowParams(row));

                const bool pasted = kind.Pastes[p]();
                if (entry.Reads) {
                    EXPECT_TRUE(pasted) << Message();
                    ExpectFullRecalculationAgrees(*Tape, name.c_str());
                    continue;
                }
                EXPECT_FALSE(pasted);
                const std::string quoted = std::string("\"") + entry.Text + "\"";
                // A line record holds a single entry, so its message gives no line number. The
                // others name the tape line, counted within the record and not on the tape.
                EXPECT_EQ(Message(), std::string("The clipboard does not hold a valid ") + kind.Name + ": "
                                         + (kind.RecordLine == 0
                                                ? "its entry " + quoted + " is one the tape cannot read"
                                                : "its tape line " + std::to_string(kind.RecordLine)
                                                      + " holds the entry " + quoted + ", which the tape cannot read")
                                         + ". Nothing was pasted.");
                EXPECT_EQ(Driver.Beeps, 1);
                EXPECT_EQ(RowsOf(*Tape), before);
                for (int row = 1; row <= last && row <= Tape->Rows().LastRow(); ++row)
                    EXPECT_EQ(Tape->Rows().GetRowParams(row), params[static_cast<size_t>(row - 1)]) << row;
                EXPECT_EQ(Tape->FocusRow(), last);
                EXPECT_EQ(Driver.Clipboard.Text().value_or(QString()), clip);
            }
        }
    }
}

// A series record written under a decimal comma, with a zero total
// holding a value as its fourth line, pasted from another document onto
// the rule line of a typed series: the pasted series showed 1,244.13 T,
// which a recalculation made 0.00. As a series record, and as a tape
// record, it is refused with the tape as it was.
TEST_F(PasteBlockTest, ARecordWithAZeroTotalInsideItsSeriesIsRefused)
{
    // Each entry and symbol pair is one tape line, eight in all, and the misplaced zero total is
    // the fourth. The separators are stated at the end of the record and apply to all of it:
    // "1.244,13" is 1244.13. The CalcParams line belongs to the last zero total, whose pair it
    // follows.
    const QStringList lines = {"Entry=+7 3/4",
                               "Symbol= ",
                               "Entry=+2,06",
                               "Symbol= ",
                               "Entry=- 1/8",
                               "Symbol= ",
                               "Entry=+1.234,50",
                               "Symbol=Z",
                               "Entry=+ Hypotenuse 1.500,5  2.000,25",
                               "Symbol= ",
                               "Entry===========",
                               "Symbol==",
                               "Entry=1.244,13",
                               "Symbol=T",
                               "Entry=0,00",
                               "Symbol=Z",
                               "CalcParams=TT=DE,TU=D,SDP=2",
                               "DecimalSeparator=,",
                               "ThousandSeparator=."};
    const QStringList head = {"SessionId=" + OtherSession, "Operation=copy", "LineCount=8"};
    // The two records share their lines; the tape record has no SeriesType line. The name is also
    // the wording the refusal uses for the record.
    const struct {
        const char *Name;
        QStringList Record;
        std::function<bool()> Paste;
    } cases[] = {
        {"calculation series", QStringList{"[Calc Series]"} + head + QStringList{"SeriesType="} + lines,
         [this] { return Tape->PasteSeries(Session); }},
        {"tape", QStringList{"[Entire Tape]"} + head + lines, [this] { return Tape->PasteTape(Session); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        Keys("12+7\r");
        ASSERT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", "=|==========", "T|19.00", " |"}));
        // The focus is on the rule line of the typed series, in the middle of its rows, so a
        // record that slipped through would meet a series with its total already drawn.
        FocusRow(3);
        const QString clip = c.Record.join(QStringLiteral("\r\n"));
        Driver.Clipboard.SetText(clip);
        Driver.Beeps = 0;
        const TLines before = Lines();
        EXPECT_FALSE(c.Paste());
        // The fourth line is damage because a zero total closes a series, and here no total line
        // has come before it. The refusal names the place, so the rest of the record, which would
        // read well, is not pasted in part.
        ExpectRefused(std::string("The clipboard does not hold a valid ") + c.Name
                          + ": its tape line 4 holds the line code \"Z\" without a total line before it. Nothing "
                            "was pasted.",
                      before);
        EXPECT_EQ(Focus(), 3);
        EXPECT_EQ(Driver.Clipboard.Text().value_or(QString()), clip);
    }
}
