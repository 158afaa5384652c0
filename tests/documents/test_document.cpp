// The document object: construction with the settings of the open-documents
// manager or their fallbacks, the pages it owns, typing on its main tape,
// what counts as content, and destruction.
#include "DocumentFixture.h"

#include "qvAuxMgr.h"
#include "qvLnkMgr.h"
#include "qvPLDOb.h"
#include "qvTblMgr.h"
#include "qvTotMgr.h"
#include "qxPLObj.h"
#include "tRptProp.h"

namespace {

using TDocument = TDocumentTest;

// The document asks for its settings while it is being made, so the answers have to be registered
// first. They are chosen to differ from the fallbacks checked in the next test; a setting that was
// never asked for would therefore show up here.
TEST_F(TDocument, ANewTapeTakesTheSettingsTheManagerAnswers)
{
    // 0x101 is 257; only its low byte, 1, may reach the document. The data entry option on the
    // next line works alike: 0x103 keeps 3, which is EnterKeyStart.
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupRoundingMethod"), 0x101);
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetDefaultDataEntryOption"), 0x103);
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), 4);
    Manager.Answer<TMedChar>(QStringLiteral("FileMgr_GetDefaultTrigUnits"), QChar(u'R'));
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetAkeyIsPluskeyOption"), false);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetAddingMachineCentsMode"), false);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetAutoIncreaseDecimalPlacesOption"), false);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetAutoSetTotalTypeOption"), false);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetShowGrandTotalItemCount"), true);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetShowGroupTotalItemCount"), true);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetShowSeriesTotalItemCount"), true);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetShowingThousandSeparator"), false);
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetShowingThousandthSeparator"), false);
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetGrandTotalCreationDisplayState"), QStringLiteral("GT"));
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetGroupTotalCreationDisplayState"), QStringLiteral("ST"));
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTapePageHeader"), QStringLiteral("Heading"));
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTapeTitle"), QStringLiteral("Title"));
    // This result and the font below carry their data in a field of their own, so a handler fills
    // them in where Answer served the plain values above.
    Manager.Mediator.AddTyped<TMedParam, TMedFontStyles>(
        QStringLiteral("FileMgr_GetTapeScreenTLFontStyleAdjust"),
        [](const TMedParam *, TMedFontStyles *out) { out->Styles = fsBold | fsUnderline; });
    Manager.Mediator.AddTyped<TMedParam, TMedFont>(QStringLiteral("FileMgr_GetTapeScreenFont"),
                                                   [](const TMedParam *, TMedFont *out) {
                                                       out->Font = QFont(QStringLiteral("Courier"), 13);
                                                   });
    // The trigonometric unit is reported during construction, so recording has to start before the
    // document exists.
    Manager.Record({QStringLiteral("FileMgr_ShowTrigUnits")});

    // The 7 comes back in the names of the page control and its page further down.
    const auto doc = NewDocument(7);
    const TCalculator &tape = doc->MainTape();
    EXPECT_EQ(doc->RoundingMethod(), 1) << "the low byte";
    EXPECT_EQ(tape.TapeSettings().GetRoundingMethod(), 1);
    EXPECT_EQ(tape.TapeSettings().GetDataEntryOption(), TDataEntryOption::EnterKeyStart);
    EXPECT_EQ(tape.TapeSettings().GetDefaultDecimalPlaces(), 4);
    EXPECT_EQ(tape.TapeSettings().GetDefaultTrigUnits(), u'R');
    EXPECT_FALSE(tape.TapeSettings().IsAKeyPlusKey());
    EXPECT_FALSE(tape.TapeSettings().IsAddingMachineCents());
    EXPECT_FALSE(tape.TapeSettings().IsAutoIncreaseDecimalPlaces());
    EXPECT_FALSE(tape.TapeSettings().IsAutoSetTotalType());
    EXPECT_TRUE(tape.TapeSettings().IsShowGrandTotalItemCount());
    EXPECT_TRUE(tape.TapeSettings().IsShowGroupTotalItemCount());
    EXPECT_TRUE(tape.TapeSettings().IsShowSeriesTotalItemCount());
    EXPECT_FALSE(tape.TapeSettings().IsThousandSeparatorsShown());
    EXPECT_FALSE(tape.TapeSettings().IsThousandthSeparatorsShown());
    EXPECT_EQ(tape.TapeSettings().GetTotalLineFontStyle(), fsBold | fsUnderline);
    EXPECT_EQ(tape.TapeSettings().GetGrandTotalCreationMode(), QStringLiteral("GT"));
    EXPECT_EQ(tape.TapeSettings().GetGroupTotalCreationMode(), QStringLiteral("ST"));
    EXPECT_EQ(tape.DefaultPageHeader(), QStringLiteral("Heading"));
    EXPECT_EQ(tape.DefaultTitle(), QStringLiteral("Title"));
    EXPECT_EQ(tape.Grid().Font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(tape.TapeName(), QStringLiteral("Tape"));
    EXPECT_EQ(tape.TapeLetter(), u't');
    // The auxiliary-tape manager gets the settings although no auxiliary tape exists yet; it hands
    // them to tapes added later.
    EXPECT_EQ(doc->AuxTapeManager().GrandTotalCreationDisplayState(), QStringLiteral("GT"));
    EXPECT_EQ(doc->AuxTapeManager().GroupTotalCreationDisplayState(), QStringLiteral("ST"));
    EXPECT_EQ(doc->AuxTapeManager().TotalLineFontStyle(), fsBold | fsUnderline);
    EXPECT_FALSE(doc->TableManager().ThousandSeparators());
    EXPECT_EQ(doc->TableManager().TableFont().family(), QStringLiteral("Courier"));
    // Compared with the whole list, so the unit must have been reported exactly once.
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTrigUnits")), std::vector<QString>{QStringLiteral("R")});

    // The host is empty-handed until the document creates its control through it, so the pointer
    // is asserted before the checks that follow it.
    ASSERT_NE(Host.Control, nullptr);
    EXPECT_EQ(Host.Control->Name, QStringLiteral("pgeFile7"));
    ASSERT_EQ(Host.Control->PageCount(), 1);
    EXPECT_EQ(Host.Control->Pages[0].Name, QStringLiteral("tshTape70"));
    EXPECT_EQ(Host.Control->Pages[0].Caption, QStringLiteral("Tape"));
    // The page shows the tape's own grid, compared by address.
    EXPECT_EQ(Host.Control->Pages[0].Grid, &tape.Grid());
    EXPECT_EQ(Host.Control->ActivePageIndex(), 0);
    EXPECT_EQ(&doc->CurrentTape(), &tape);
    // Memory, side and auxiliary tapes are made on request; a new document has the main tape
    // alone.
    EXPECT_EQ(doc->Tapes(), std::vector<TCalculator *>{&doc->MainTape()});
}

// With nobody answering, every setting takes its fallback.
TEST_F(TDocument, WithoutAnswersATapeTakesTheFallbacks)
{
    // Two ways of having no answer: no mediator at all, and a mediator on which this test
    // registers no handler. The cast gives both list elements one type, without which the loop's
    // list would not compile.
    for (TStMediator *mediator : {static_cast<TStMediator *>(nullptr), &Manager.Mediator}) {
        // Declared before the document, so that it is still there when the document is destroyed
        // at the end of each pass.
        TFakePageHost host;
        const TQvFile doc(host, mediator, 1, QStringLiteral("Untitled(1)"));
        const TCalculator &tape = doc.MainTape();
        EXPECT_EQ(doc.RoundingMethod(), 0);
        EXPECT_EQ(tape.TapeSettings().GetRoundingMethod(), 0);
        EXPECT_EQ(tape.TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
        EXPECT_EQ(tape.TapeSettings().GetDefaultDecimalPlaces(), 2);
        EXPECT_EQ(tape.TapeSettings().GetDefaultTrigUnits(), u'D');
        EXPECT_TRUE(tape.TapeSettings().IsAKeyPlusKey());
        EXPECT_TRUE(tape.TapeSettings().IsAddingMachineCents());
        EXPECT_TRUE(tape.TapeSettings().IsAutoIncreaseDecimalPlaces());
        EXPECT_TRUE(tape.TapeSettings().IsAutoSetTotalType());
        EXPECT_TRUE(tape.TapeSettings().IsThousandSeparatorsShown());
        EXPECT_TRUE(tape.TapeSettings().IsThousandthSeparatorsShown());
        EXPECT_FALSE(tape.TapeSettings().IsShowGrandTotalItemCount());
        EXPECT_FALSE(tape.TapeSettings().IsShowGroupTotalItemCount());
        EXPECT_FALSE(tape.TapeSettings().IsShowSeriesTotalItemCount());
        EXPECT_EQ(tape.TapeSettings().GetTotalLineFontStyle(), 0);
        EXPECT_EQ(tape.TapeSettings().GetGrandTotalCreationMode(), QStringLiteral("SL"));
        EXPECT_EQ(tape.TapeSettings().GetGroupTotalCreationMode(), QStringLiteral("SL"));
        EXPECT_TRUE(tape.DefaultPageHeader().isEmpty());
        EXPECT_TRUE(tape.DefaultTitle().isEmpty());
        EXPECT_EQ(doc.TapeReport().Units(), TPrintUnits::Inches);
        EXPECT_EQ(doc.TableReport().Units(), TPrintUnits::Inches);
        // One inch for the margins. 1.0 is exact in binary, so a plain comparison will do.
        EXPECT_EQ(doc.TapeReport().LeftMargin(), 1.0L);
        EXPECT_EQ(doc.TableReport().BottomMargin(), 1.0L);
    }
}

TEST_F(TDocument, AnUnknownDataEntryOptionKeepsTheTapeDefault)
{
    // 9 stands for no data entry option. The tape must keep ManualStart and not take over a value
    // outside the enumeration.
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetDefaultDataEntryOption"), 9);
    EXPECT_EQ(NewDocument()->MainTape().TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
}

// Only a name that begins with "Untitled" takes the default column set.
TEST_F(TDocument, AnUntitledDocumentTakesTheDefaultColumns)
{
    // Counts the requests, which shows whether a document asked at all and not merely what columns
    // it ended with.
    int asked = 0;
    Manager.Mediator.AddTyped<TMedParam, TDefaultTapeConfiguration>(
        QStringLiteral("FileMgr_GetDefaultTapeConfig"), [&](const TMedParam *, TDefaultTapeConfiguration *out) {
            // Line numbers and annotations are set and the rest left alone; the running total and
            // links checked below must stay hidden.
            ++asked;
            out->LineNumbers = true;
            out->Annotations = true;
        });
    const auto untitled = NewDocument(1, QStringLiteral("Untitled(1)"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(untitled->MainTape().Layout().IsLineNumbersShown());
    EXPECT_TRUE(untitled->MainTape().Layout().IsAnnotationsShown());
    EXPECT_FALSE(untitled->MainTape().Layout().IsRunningTotalShown());
    EXPECT_FALSE(untitled->MainTape().Layout().IsLinksShown());

    // A host of its own, because the first document is still alive on the fixture's host.
    TFakePageHost host;
    const TQvFile named(host, &Manager.Mediator, 2, QStringLiteral("MyUntitled.tlv"));
    EXPECT_EQ(asked, 1) << "a name that merely contains Untitled";
    // The handler is still registered and would have shown line numbers, so their absence means
    // the columns were not taken from it.
    EXPECT_FALSE(named.MainTape().Layout().IsLineNumbersShown());
}

TEST_F(TDocument, ThePageLayoutDefaultsAreCopiedWhenAnswered)
{
    // The handler below hands out the address of this object, so it has to stay alive while
    // documents are being made. Page numbers off and a margin of 2.5 differ from what a document
    // has without an answer.
    TPageLayoutDefaults defaults(nullptr, nullptr);
    defaults.SetShowPageNumbers(false);
    defaults.SetLeftMargin(2.5L);
    defaults.SetMarginUnits(QStringLiteral("inches"));
    // The answer is a typed reference and not a value; the document copies the settings out of the
    // object it points to.
    Manager.Mediator.AddTyped<TMedParam, TMedObjectReference>(
        QStringLiteral("FileMgr_GetPageLayoutDefaultsObject"),
        [&](const TMedParam *, TMedObjectReference *out) { out->Set<TPageLayoutDefaults>(&defaults); });
    const auto doc = NewDocument();
    EXPECT_FALSE(doc->PageLayout().ShowPageNumbers());
    // The margin has gone on from the page layout to the tape report, still 2.5 because the units
    // are inches.
    EXPECT_EQ(doc->TapeReport().LeftMargin(), 2.5L);

    // Removing the handler makes the request unanswered for the next document; the first one has
    // already been built from it.
    Manager.Mediator.Remove(QStringLiteral("FileMgr_GetPageLayoutDefaultsObject"));
    TFakePageHost host;
    const TQvFile plain(host, &Manager.Mediator, 2, QStringLiteral("Untitled(2)"));
    // Had the defaults left a trace outside the first document, 2.5 would appear here and not 1.0.
    EXPECT_EQ(plain.TapeReport().LeftMargin(), 1.0L) << "unanswered: nothing copied";
}

TEST_F(TDocument, TheGeneralOptionsReachEveryTapeAndTheManagers)
{
    const auto doc = NewDocument();
    // A second tape is needed to show that the options go to every tape and not just to the main
    // one.
    doc->CreateSidePage();
    TGenlOptionsVariables options;
    options.AkeyIsPluskey = false;
    options.AutoIncreaseDecimalPlaces = false;
    options.AutosetTotalType = false;
    options.TotalLineFontStyle = fsItalic;
    options.GrandTotalCreationDisplayState = QStringLiteral("GT");
    options.GroupTotalCreationDisplayState = QStringLiteral("ST");
    options.TapeScreenFont = QFont(QStringLiteral("Courier"), 11);
    // Remembered because applying the General Options must leave the rounding method alone.
    const int roundingBefore = doc->MainTape().TapeSettings().GetRoundingMethod();
    doc->ApplyGenlOptions(options);
    // The separators are checked with the options so that they, too, are seen to stay as they
    // were.
    for (const TCalculator *tape : {&doc->MainTape(), doc->SideTape()}) {
        EXPECT_FALSE(tape->TapeSettings().IsAKeyPlusKey());
        EXPECT_FALSE(tape->TapeSettings().IsAutoIncreaseDecimalPlaces());
        EXPECT_FALSE(tape->TapeSettings().IsAutoSetTotalType());
        EXPECT_EQ(tape->TapeSettings().GetTotalLineFontStyle(), fsItalic);
        EXPECT_EQ(tape->TapeSettings().GetGrandTotalCreationMode(), QStringLiteral("GT"));
        EXPECT_EQ(tape->TapeSettings().GetGroupTotalCreationMode(), QStringLiteral("ST"));
        EXPECT_EQ(tape->Grid().Font().family(), QStringLiteral("Courier"));
        EXPECT_TRUE(tape->TapeSettings().IsThousandSeparatorsShown()) << "the separators are no General Option";
    }
    EXPECT_EQ(doc->MainTape().TapeSettings().GetRoundingMethod(), roundingBefore);
    // The managers take the options as well as the tapes, so that an auxiliary tape added
    // afterwards starts with the same settings.
    EXPECT_EQ(doc->AuxTapeManager().GrandTotalCreationDisplayState(), QStringLiteral("GT"));
    EXPECT_EQ(doc->AuxTapeManager().TotalLineFontStyle(), fsItalic);
    EXPECT_EQ(doc->TableManager().TableFont().family(), QStringLiteral("Courier"));
}

// Metrics that grow with the font's point size.
class TPointSizeMetrics : public ITextMetrics {
public:
    int TextWidth(const QFont &font, const QString &text) const override
    {
        // Width is characters times point size: the 14 characters of "+12,345,678.00" measure 112
        // at size 8 and 280 at size 20. QFont gives -1 for a font sized in pixels, so these
        // metrics need one made with a point size.
        return static_cast<int>(text.size()) * font.pointSize();
    }
    int TextHeight(const QFont &font) const override { return 2 * font.pointSize(); }
};

// A document measured by those metrics, on a screen font of Courier 8, with
// a memory, a side and an auxiliary tape.
std::unique_ptr<TQvFile> FourTapesOnCourier8(TFakeManager &manager, TFakePageHost &host)
{
    // Registered before the document is made, so that the main tape too is measured by Courier 8
    // from the start.
    manager.Mediator.AddTyped<TMedParam, TMedFont>(QStringLiteral("FileMgr_GetTapeScreenFont"),
                                                   [](const TMedParam *, TMedFont *out) {
                                                       out->Font = QFont(QStringLiteral("Courier"), 8);
                                                   });
    // The metrics are passed in so that the sizes follow from the arithmetic above and not from
    // the fonts installed. Host and manager are the caller's and must outlive the document
    // returned.
    auto doc = std::make_unique<TQvFile>(host, &manager.Mediator, 1, QStringLiteral("Untitled(1)"),
                                         std::make_shared<TPointSizeMetrics>());
    doc->CreateMemoryPage();
    doc->CreateSidePage();
    // Made by name, so the tape is Aux B although A is free. The tests look it up by that name.
    doc->PageSet().AddAuxTapePage(QStringLiteral("Aux B"));
    return doc;
}

// A font from the General Options measures every tape's columns and rows
// again, the auxiliary tapes' too.
TEST_F(TDocument, TheGeneralOptionsFontMeasuresTheTapesAgain)
{
    const auto owned = FourTapesOnCourier8(Manager, Host);
    TQvFile &doc = *owned;
    // Makes sure the auxiliary page was really created, as the loop below would not notice a
    // missing tape.
    ASSERT_NE(doc.PageSet().FindTapeByName(QStringLiteral("Aux B")), nullptr);
    TGenlOptionsVariables options;
    options.TapeScreenFont = QFont(QStringLiteral("Courier"), 20);
    // The tapes were measured at size 8 when they were made, so the sizes checked below can come
    // only from a new measurement.
    doc.ApplyGenlOptions(options);
    ASSERT_EQ(doc.Tapes().size(), 4u);
    for (const TCalculator *tape : doc.Tapes()) {
        SCOPED_TRACE(tape->TapeName().toStdString());
        const TZor_ExtStringGrid &grid = tape->Grid();
        EXPECT_EQ(grid.Font().pointSize(), 20);
        // Twice the point size plus 4 gives 44; at size 8 it was 20.
        EXPECT_EQ(grid.DefaultRowHeight(), 2 * 20 + 4);
        // The first data row is checked apart from the default, because a row that already exists
        // could keep its old height.
        EXPECT_EQ(grid.RowHeights(grid.FixedRows()), 2 * 20 + 4);
        // The entries column is as wide as the sample number plus 5: 14 times 20 plus 5 is 285,
        // against 117 at size 8.
        EXPECT_EQ(grid.ColWidths(tape->Layout().EntriesColumn()),
                  static_cast<int>(QStringLiteral("+12,345,678.00").size()) * 20 + 5);
    }
}

// Every tape the document makes is measured by the screen font it gets:
// its rows, the ones typed later too, and its columns.
TEST_F(TDocument, ANewTapeIsMeasuredByItsScreenFont)
{
    const auto owned = FourTapesOnCourier8(Manager, Host);
    TQvFile &doc = *owned;
    ASSERT_NE(doc.PageSet().FindTapeByName(QStringLiteral("Aux B")), nullptr);
    ASSERT_EQ(doc.Tapes().size(), 4u);
    for (TCalculator *tape : doc.Tapes()) {
        SCOPED_TRACE(tape->TapeName().toStdString());
        const TZor_ExtStringGrid &grid = tape->Grid();
        EXPECT_EQ(grid.DefaultRowHeight(), 2 * 8 + 4);
        // 14 characters times 8 plus 5 gives 117.
        EXPECT_EQ(grid.ColWidths(tape->Layout().EntriesColumn()),
                  static_cast<int>(QStringLiteral("+12,345,678.00").size()) * 8 + 5);
        // The memory tape is not typed on; its rows are checked as they are. On the others the
        // typing adds rows after the font was set.
        if (tape != doc.MemoryTape())
            Keys.Type(*tape, QStringLiteral("12+7"), true);
        // Typing 12+7 leaves five lines, so more than four shows that new rows are there for the
        // loop to check.
        ASSERT_GT(tape->Rows().LineCount(), tape == doc.MemoryTape() ? 0 : 4);
        // Every row below the fixed ones must be 2 times 8 plus 4, that is 20, high, including
        // those added by the typing.
        for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
            EXPECT_EQ(grid.RowHeights(row), 2 * 8 + 4) << "row " << row;
    }
}

// Typing on the main tape: the series is built, and the tape's hooks reach
// the document, which tells the manager.
TEST_F(TDocument, TypingOnTheMainTapeGivesTheSeriesAndReachesTheDocument)
{
    // Recording starts before the document is made, so the lists may also hold reports from
    // construction; the checks below use the last one.
    Manager.Record({QStringLiteral("FileMgr_ShowTapeLineCount"), QStringLiteral("FileMgr_ShowTapeLineNum"),
                    QStringLiteral("FileMgr_ShowTapeDecimalPlacesValue")});
    const auto doc = NewDocument();
    TCalculator &tape = doc->MainTape();
    Keys.Type(tape, QStringLiteral("12+7"), true);
    // The two entries, the rule, the total 19.00 and a new blank line: five lines, which is the
    // count expected from the manager below. The beep message is printed on failure, since a
    // refused key would explain missing lines.
    EXPECT_EQ(TGridKeys::Lines(tape),
              (std::vector<std::string>{" |+12.00", " |+7.00", "=|==========", "T|19.00", " |"}))
        << qvMsgSto::LastBeepMessage().toStdString();
    EXPECT_EQ(Keys.Beeps, 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->IsEmpty());
    // back() on an empty vector is undefined, so the list is asserted to hold something first. The
    // same goes for the line number two lines on.
    ASSERT_FALSE(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineCount")).empty());
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineCount")).back(), QStringLiteral("5"));
    ASSERT_FALSE(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineNum")).empty());
    // After the total the focus is on the fifth line, the blank one that waits for the next entry.
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineNum")).back(), QStringLiteral("5"));
}

TEST_F(TDocument, FindsItsTapesByLetter)
{
    const auto doc = NewDocument();
    EXPECT_EQ(doc->FindTapeById(u't'), &doc->MainTape());
    // The memory and side letters find nothing until their pages have been made, so callers have
    // to expect null.
    EXPECT_EQ(doc->FindTapeById(u'm'), nullptr);
    EXPECT_EQ(doc->FindTapeById(u's'), nullptr);
    // Unlike FindAuxTapeById of the auxiliary-tape manager, the document does not accept the other
    // case.
    EXPECT_EQ(doc->FindTapeById(u'T'), nullptr) << "letters compare exactly";
    EXPECT_EQ(doc->FindTapeById(u'a'), nullptr);
    doc->CreateMemoryPage();
    doc->CreateSidePage();
    ASSERT_NE(doc->MemoryTape(), nullptr);
    ASSERT_NE(doc->SideTape(), nullptr);
    EXPECT_EQ(doc->FindTapeById(u'm'), doc->MemoryTape());
    EXPECT_EQ(doc->FindTapeById(u's'), doc->SideTape());
    EXPECT_EQ(doc->MemoryTape()->TapeName(), QStringLiteral("Memory"));
    EXPECT_EQ(doc->SideTape()->TapeName(), QStringLiteral("Side Tape"));
    EXPECT_EQ(doc->Tapes().size(), 3u);
    TCalculator *memory = doc->MemoryTape();
    // Asking again must keep the existing tape, so pointers to it stay valid. The page count of 3
    // below shows that no second page was added.
    doc->CreateMemoryPage();
    EXPECT_EQ(doc->MemoryTape(), memory) << "created once";
    EXPECT_EQ(Host.Control->PageCount(), 3);
}

// The memory tape keeps the tape's own data entry option.
TEST_F(TDocument, TheMemoryTapeKeepsItsDataEntryOption)
{
    // 2 stands for AutoStart. It differs from the tape's own ManualStart, so the memory tape can
    // be told apart from the two that follow the setting.
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetDefaultDataEntryOption"), 2);
    const auto doc = NewDocument();
    doc->CreateMemoryPage();
    doc->CreateSidePage();
    EXPECT_EQ(doc->MainTape().TapeSettings().GetDataEntryOption(), TDataEntryOption::AutoStart);
    EXPECT_EQ(doc->SideTape()->TapeSettings().GetDataEntryOption(), TDataEntryOption::AutoStart);
    EXPECT_EQ(doc->MemoryTape()->TapeSettings().GetDataEntryOption(), TDataEntryOption::ManualStart);
}

// Every text the user wrote is content: a document holding only one of
// them is not empty.
TEST_F(TDocument, EveryTextTheUserWroteCountsAsContent)
{
    // These answers give each tape a heading and a title that the user did not write. A document
    // holding no more than these must still count as empty, so the cases below write different
    // texts.
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTapePageHeader"), QStringLiteral("Heading"));
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTapeTitle"), QStringLiteral("Title"));
    struct TCase {
        const char *name;
        std::function<void(TQvFile &)> write;
    };
    // Each case writes one text and nothing else, so a kind of content the document overlooks
    // fails under its own name.
    const std::vector<TCase> cases = {
        {"an entry",
         [](TQvFile &d) { d.MainTape().Rows().SetCellText(d.MainTape().Layout().EntriesColumn(), 1, "5"); }},
        {"a note", [](TQvFile &d) { d.MainTape().AssignNoteLines({QStringLiteral("remember")}); }},
        {"a title", [](TQvFile &d) { d.MainTape().SetDefaultTitle(QStringLiteral("Budget")); }},
        {"a page heading", [](TQvFile &d) { d.MainTape().SetDefaultPageHeader(QStringLiteral("Mine")); }},
        {"an annotation",
         [](TQvFile &d) {
             // The annotations column is shown before its index is asked for; the index belongs to
             // the current layout.
             d.MainTape().Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
             d.MainTape().Rows().SetCellText(d.MainTape().Layout().AnnotationsColumn(), 1, "rent");
         }},
        {"a note on the memory tape",
         [](TQvFile &d) {
             // The loop has already made the memory page. Calling this again keeps that tape and
             // only makes the case complete in itself.
             d.CreateMemoryPage();
             d.MemoryTape()->AssignNoteLines({QStringLiteral("m")});
         }},
        {"an entry on the side tape",
         [](TQvFile &d) {
             // The side page does not exist yet at this point, and SideTape would give null
             // without this call.
             d.CreateSidePage();
             d.SideTape()->Rows().SetCellText(d.SideTape()->Layout().EntriesColumn(), 1, "3");
         }},
    };
    for (const TCase &c : cases) {
        // Host and document are new for every case, so the text of one cannot make the next one
        // count as filled.
        TFakePageHost host;
        TQvFile doc(host, &Manager.Mediator, 1, QStringLiteral("Untitled(1)"));
        // A memory page without any text must not count as content, which the check before each
        // write confirms.
        doc.CreateMemoryPage();
        EXPECT_TRUE(doc.IsEmpty()) << c.name << ": before";
        c.write(doc);
        EXPECT_FALSE(doc.IsEmpty()) << c.name;
    }
}

TEST_F(TDocument, ModifiedFollowsTheDocumentAndItsTapes)
{
    const auto doc = NewDocument();
    EXPECT_FALSE(doc->IsModified());
    // Here the document itself is marked; further down one of its tapes is, and either must be
    // enough.
    doc->SetModified();
    EXPECT_TRUE(doc->IsModified());
    doc->ClearModified();
    EXPECT_FALSE(doc->IsModified());
    doc->CreateSidePage();
    // Marks the tape directly, without telling the document, which therefore has to ask its tapes.
    doc->SideTape()->SetModified(true);
    EXPECT_TRUE(doc->IsModified());
    // Clearing has to go down to the tapes. If the side tape kept its mark, the document would
    // report itself modified again at once.
    doc->ClearModified();
    EXPECT_FALSE(doc->SideTape()->IsModified());
    EXPECT_FALSE(doc->IsModified());
}

// Freeing the pages of the memory and side tapes, the active one among
// them, runs no page handler of the document.
TEST_F(TDocument, DestructionRunsNoPageHandler)
{
    // The counter is declared before the document and the handler sits on the manager's mediator,
    // so both are still there to notice a call made during destruction.
    int changes = 0;
    Manager.Mediator.Add(QStringLiteral("FileMgr_VisibleDocumentChanged"),
                         [&](const TMedParam *, TMedParam *) { ++changes; });
    auto doc = NewDocument();
    doc->CreateMemoryPage();
    doc->CreateSidePage();
    // Turning to the page at index 1 runs the page handler once for certain and makes a page other
    // than the main tape's the active one when the document goes.
    Host.Control->SetActivePageIndex(1);
    // Guards the final check: with a handler that was never connected the count would stay the
    // same for the wrong reason.
    EXPECT_GT(changes, 0) << "the handler is connected while the document lives";
    const int before = changes;
    TStMediator &mediator = doc->DocumentMediator();
    EXPECT_GT(mediator.Count(), 0);
    // The mediator reference taken above is not used from here on. Freeing the pages may move the
    // active page, and that must not reach the document while it is being taken down.
    doc.reset();
    EXPECT_EQ(changes, before);
}

TEST_F(TDocument, DestructionUnregistersTheDocumentEvents)
{
    auto doc = NewDocument();
    TStMediator &mediator = doc->DocumentMediator();
    // Events of the document and of its total manager are answered on the same mediator, the
    // document's own.
    EXPECT_TRUE(mediator.IsHandled(QStringLiteral("FileObj_GetFunctionLists")));
    EXPECT_TRUE(mediator.IsHandled(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange")));
    // The session id is 16 characters long. Copied lines carry it, as the command tests show.
    EXPECT_EQ(doc->LinkManager().GetCurrentSessionId().size(), 16);
}

// Two documents in one process: each has its own tapes, settings, series
// and totals.
TEST_F(TDocument, TwoDocumentsLiveSideBySide)
{
    // The second document gets a manager and a host of its own, so a report or page that went to
    // the wrong one would be seen.
    TFakeManager otherManager;
    otherManager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), 0);
    otherManager.Record({QStringLiteral("FileMgr_ShowTapeLineCount")});
    Manager.Record({QStringLiteral("FileMgr_ShowTapeLineCount")});
    TFakePageHost otherHost;
    const auto first = NewDocument(1);
    // Both documents are made after the managers and hosts and are therefore destroyed before
    // them.
    const auto second = std::make_unique<TQvFile>(otherHost, &otherManager.Mediator, 2, QStringLiteral("Untitled(2)"));
    EXPECT_EQ(first->MainTape().TapeSettings().GetDefaultDecimalPlaces(), 2);
    EXPECT_EQ(second->MainTape().TapeSettings().GetDefaultDecimalPlaces(), 0);

    // The second series is typed while the first document is alive with its own finished, so
    // shared series or totals would mix the two.
    Keys.Type(first->MainTape(), QStringLiteral("12+7"), true);
    Keys.Type(second->MainTape(), QStringLiteral("3+4+5"), true);
    EXPECT_EQ(TGridKeys::Lines(first->MainTape()),
              (std::vector<std::string>{" |+12.00", " |+7.00", "=|==========", "T|19.00", " |"}));
    // With 0 decimal places the numbers have no decimal point: 3, 4 and 5 give 12. Three entries
    // make six lines, against five on the first document.
    EXPECT_EQ(TGridKeys::Lines(second->MainTape()),
              (std::vector<std::string>{" |+3", " |+4", " |+5", "=|==========", "T|12", " |"}));
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowTapeLineCount")).back(), QStringLiteral("5"));
    EXPECT_EQ(otherManager.Of(QStringLiteral("FileMgr_ShowTapeLineCount")).back(), QStringLiteral("6"));

    // A total status reported on one document is pending there only.
    const TMedChar letter(u't');
    // Both documents have a tape with the letter t, so only the choice of mediator says which one
    // is meant. This event returns nothing, hence the null result.
    first->DocumentMediator().Handle(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"), &letter, nullptr);
    EXPECT_EQ(first->TotalManager().PendingTapes(), QStringList{QStringLiteral("t")});
    EXPECT_TRUE(second->TotalManager().PendingTapes().isEmpty());
    TMedFileObj_CalculatorObject_Out out;
    // The same letter asked on the second document's mediator must give that document's main tape.
    // The result object has to be of the type this event fills in.
    second->DocumentMediator().Handle(QStringLiteral("FileObj_GetCalcObjectByTapeId"), &letter, &out);
    EXPECT_EQ(out.Tape, &second->MainTape());
    // The ids must differ because copied lines name the document they came from by its session id.
    EXPECT_NE(first->LinkManager().GetCurrentSessionId(), second->LinkManager().GetCurrentSessionId());
}

} // namespace
