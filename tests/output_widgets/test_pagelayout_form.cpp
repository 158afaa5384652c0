// The Page Layout window on a real document, offscreen, through mouse and
// key events: tabs and texts, margins, pages and their checks, Apply and
// Cancel, the default buttons, help, "What's this?" and the font chooser.
#include "PageLayoutFormFixture.h"

#include "PageLayoutColors.h"
#include "PageLayoutColumnGroups.h"
#include "PageLayoutTableColumns.h"
#include "PageLayoutTapeColumns.h"
#include "WhatsThisMenu.h"
#include "zorspin.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Indexes of the outer tabs of pgePageLayout, used both to click a tab and to compare with
// currentIndex, so they must follow the tab order of the window. A hidden tab keeps its index in a
// QTabWidget, so the table pages stay at 2 to 4 even while no table exists.
enum { PageTapeText = 0, PageTapeLayout = 1, PageTableText = 2, PageTableLayout = 3, PageTableColumns = 4 };
// Indexes of the tabs inside the tape layout page. ClickPage takes one as its second argument; its
// default of -1 leaves the inner tabs alone, as the other outer pages need.
enum { InnerMisc = 0, InnerTapeColumns = 1, InnerColors = 2 };

// AddTapes labels only Aux A, so Aux C gets a tab of its own but no entry in the list of labelled
// tapes. It also leaves the main tape as the visible page, which is why the window is expected on
// tab 0 with the title box focused.
TEST_F(PageLayoutFormTest, ShowsOneTabPerEnabledTapeAndTheLabelledAuxiliaryTapes)
{
    AddTapes();
    TfrmPageLayout &form = Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallivorne - Printed Page Layout - Budget.tvd"));
    EXPECT_EQ(TabCaptions(form.tabEnabledTapes),
              (QStringList{QStringLiteral("Tape"), QStringLiteral("Memory"), QStringLiteral("Aux A"),
                           QStringLiteral("Aux C")}));
    ASSERT_TRUE(form.lstLabeledAuxTapes->isVisible());
    ASSERT_EQ(form.lstLabeledAuxTapes->count(), 1);
    EXPECT_EQ(form.lstLabeledAuxTapes->item(0)->text(), QStringLiteral("  Aux A - Rent"));
    EXPECT_EQ(form.tabEnabledTapes->currentIndex(), 0);
    EXPECT_EQ(form.pgePageLayout->currentIndex(), PageTapeText);
    EXPECT_EQ(QApplication::focusWidget(), form.edtTitle);
    EXPECT_TRUE(form.btnSaveTapeTextAsDefault->isVisible());
    // No results table was enabled in this document, so its three pages must stay hidden.
    for (int page : {PageTableText, PageTableLayout, PageTableColumns})
        EXPECT_FALSE(form.pgePageLayout->isTabVisible(page)) << page;

    // Clicking the labelled entry shows that tape's tab and texts.
    Doc->PageSet().FindTapeByName(QStringLiteral("Aux A"))->SetDefaultTitle(QStringLiteral("unchanged"));
    // The click goes to the list's viewport because visualItemRect gives viewport coordinates and
    // QTest sends the event straight to the widget it is handed.
    QTest::mouseClick(form.lstLabeledAuxTapes->viewport(), Qt::LeftButton, {},
                      form.lstLabeledAuxTapes->visualItemRect(form.lstLabeledAuxTapes->item(0)).center());
    EXPECT_EQ(form.tabEnabledTapes->tabText(form.tabEnabledTapes->currentIndex()), QStringLiteral("Aux A"));
    EXPECT_EQ(form.CurrentTapeText()->TapeCaption, QStringLiteral("Aux A"));
}

TEST_F(PageLayoutFormTest, OnlyAMainTapeShowsOneTabAndNoTablePages)
{
    TfrmPageLayout &form = Open();
    EXPECT_EQ(TabCaptions(form.tabEnabledTapes), QStringList{QStringLiteral("Tape")});
    EXPECT_FALSE(form.lstLabeledAuxTapes->isVisible());
    for (int page : {PageTableText, PageTableLayout, PageTableColumns})
        EXPECT_FALSE(form.pgePageLayout->isTabVisible(page)) << page;
}

// The page visible in the document when the window opens decides its first page, so the table is
// enabled and made visible before Open. The same window then shows that the tape's default button
// belongs to the tape text page alone: it is hidden on the table text, back on the tape text and
// gone again on the table layout.
TEST_F(PageLayoutFormTest, TheVisibleResultsTableOpensOnTheTableText)
{
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->PageSet().SetVisiblePageKind(TVisiblePage::Table);
    TfrmPageLayout &form = Open();
    for (int page : {PageTableText, PageTableLayout, PageTableColumns})
        EXPECT_TRUE(form.pgePageLayout->isTabVisible(page)) << page;
    EXPECT_EQ(form.pgePageLayout->currentIndex(), PageTableText);
    EXPECT_EQ(QApplication::focusWidget(), form.edtTableTitle);
    EXPECT_FALSE(form.btnSaveTapeTextAsDefault->isVisible());
    ClickPage(PageTapeText);
    EXPECT_TRUE(form.btnSaveTapeTextAsDefault->isVisible());
    ClickPage(PageTableLayout);
    EXPECT_FALSE(form.btnSaveTapeTextAsDefault->isVisible());

    // The table's texts apply; the tapes' stay.
    ClickPage(PageTableText);
    // The Return between the two words has to split the note, so that Apply stores two entries in
    // NoteLines and not one text with a line break in it.
    Retype(form.edtTableTitle, QStringLiteral("Quarter"));
    QTest::keyClicks(form.mmoTableNoteText, QStringLiteral("first"));
    QTest::keyClick(form.mmoTableNoteText, Qt::Key_Return);
    QTest::keyClicks(form.mmoTableNoteText, QStringLiteral("second"));
    Click(form.btnApply);
    TResultsTable *table = Doc->TableManager().CurrentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Title, QStringLiteral("Quarter"));
    EXPECT_EQ(table->NoteLines, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(Applied, 1);
}

// The same edit runs twice, ended once by Apply and once by Cancel. Each pass builds a new
// document, which also deletes the last window and sets Applied back to 0, so the count of 1 or 0
// belongs to that pass alone.
TEST_F(PageLayoutFormTest, AnAuxiliaryTapesTitleIsWrittenOnApplyOnly)
{
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "Apply" : "Cancel");
        MakeDocument();
        AddTapes();
        const auto before = DocumentLines(*Doc);
        TfrmPageLayout &form = Open();
        // Tabs run Tape, Memory, Aux A, Aux C, so index 3 is Aux C; the caption check guards
        // against that order changing.
        ClickTab(form.tabEnabledTapes, 3);
        ASSERT_EQ(form.CurrentTapeText()->TapeCaption, QStringLiteral("Aux C"));
        Retype(form.edtTitle, QStringLiteral("Groceries"));
        // Going back to the main tape swaps the texts in the shared boxes. The title typed for Aux
        // C must be kept by the window meanwhile, and must not show up as the main tape's.
        ClickTab(form.tabEnabledTapes, 0);
        EXPECT_EQ(form.edtTitle->text(), Doc->MainTape().DefaultTitle());
        Click(apply ? form.btnApply : form.btnCancel);
        // Form is a QPointer and becomes null if closing deletes the window. The reference from
        // Open may dangle from here on, so the later checks read only the document.
        EXPECT_TRUE(Form.isNull() || !Form->isVisible());
        TCalculator *c = Doc->PageSet().FindTapeByName(QStringLiteral("Aux C"));
        EXPECT_EQ(c->DefaultTitle(), apply ? QStringLiteral("Groceries") : QString());
        EXPECT_EQ(Applied, apply ? 1 : 0);
        EXPECT_EQ(Doc->MainTape().DefaultTitle(), QString());
        if (!apply) {
            EXPECT_EQ(DocumentLines(*Doc), before);
        }
    }
}

// One text for the left margin box and what Apply should make of it. Pixels is compared only when
// Passes is true: 1.50 inches times 600 gives 900. The refused rows carry 0 as a filler.
struct TMarginCase {
    const char *Text;
    bool Passes;
    qint32 Pixels; // of the left margin at 600 pixels an inch
};

// One bad margin must hold back everything, including good changes made earlier on other pages.
// Each pass therefore edits a title and two switches first, then the margin, and compares the
// document with snapshots taken before the window opened.
TEST_F(PageLayoutFormTest, MarginBoxesApplyOnlyWhenEveryValuePasses)
{
    // A number may be followed by blanks and its unit, but a leading blank is refused. 8.6 is well
    // formed yet wider than the 8.5-inch sheet. The comma in 1,5 fails here because the decimal
    // separator is a point; a later test has it pass under another locale.
    const TMarginCase cases[] = {
        {"1.50  in.", true, 900}, {"0.5", true, 300}, {" 1.5", false, 0}, {"", false, 0},
        {"1,5", false, 0},        {"1.2.3", false, 0}, {".", false, 0},    {"99999", false, 0},
        {"8.6", false, 0},        {"abc", false, 0},
    };
    for (const TMarginCase &c : cases) {
        SCOPED_TRACE(c.Text);
        MakeDocument();
        AddTapes();
        const auto tapesBefore = DocumentLines(*Doc);
        const auto settingsBefore = PrintSettingsLines(*Doc);
        TfrmPageLayout &form = Open();

        // Changes on other pages first: a title and a switch.
        Retype(form.edtTitle, QStringLiteral("Budget"));
        ClickPage(PageTapeLayout, InnerMisc);
        Click(form.chkLinesBetweenRows);
        Click(form.chkPTEBoldFont);
        // Margins holds the boxes in the order left, right, top, bottom; the tests below depend on
        // these indexes.
        QLineEdit *left = form.TapeReport.Margins[0];
        Retype(left, QString::fromLatin1(c.Text));
        ClickPage(PageTapeText);
        if (!c.Passes) {
            // Leaving the page is refused at once.
            EXPECT_EQ(Boxes.Beeps, 1);
            EXPECT_EQ(form.pgePageLayout->currentIndex(), PageTapeLayout);
            // Trying to leave the page has already beeped once. The count starts again so that the
            // single beep expected further down is the one from Apply.
            Boxes.Beeps = 0;
        }
        Click(form.btnApply);
        if (c.Passes) {
            EXPECT_EQ(Boxes.Beeps, 0);
            EXPECT_EQ(Doc->TapeReport().LeftMarginPixels(), c.Pixels);
            EXPECT_EQ(Doc->MainTape().DefaultTitle(), QStringLiteral("Budget"));
            EXPECT_TRUE(Doc->PageLayout().ShowHorzLines());
            EXPECT_EQ(Doc->PageLayout().GetTapePrintFontTLAdj(), TFontStyles(fsBold));
            EXPECT_EQ(Applied, 1);
        } else {
            // This has to be an ASSERT: the checks after it use the form reference, which would
            // dangle if Apply had closed and deleted the window.
            ASSERT_FALSE(Form.isNull());
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(Boxes.Beeps, 1);
            EXPECT_EQ(form.pgePageLayout->currentIndex(), PageTapeLayout);
            EXPECT_EQ(form.pgeTapePageLayout->currentIndex(), InnerMisc);
            EXPECT_EQ(QApplication::focusWidget(), left);
            EXPECT_EQ(Applied, 0);
            // The title, the line switch and the bold style were valid and entered first, so equal
            // snapshots show that Apply checks the margins before it writes anything.
            EXPECT_EQ(DocumentLines(*Doc), tapesBefore);
            EXPECT_EQ(PrintSettingsLines(*Doc), settingsBefore);
        }
    }
}

TEST_F(PageLayoutFormTest, ACommaMarginPassesWhereTheCommaIsTheDecimalSeparator)
{
    // The locale is switched before the window opens, because the margin texts are already
    // formatted when it appears, here as 1,00 with a comma. The scope object keeps it in force
    // until the test ends, so Apply reads 1,5 by the same rule: 1.5 times 600 is 900 pixels.
    LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    TfrmPageLayout &form = Open();
    EXPECT_EQ(form.TapeReport.Margins[0]->text(), QStringLiteral("1,00  in."));
    ClickPage(PageTapeLayout, InnerMisc);
    Retype(form.TapeReport.Margins[2], QStringLiteral("1,5"));
    Click(form.btnApply);
    EXPECT_EQ(Doc->TapeReport().TopMarginPixels(), 900);
    EXPECT_EQ(Applied, 1);
}

// The check on leaving a box runs from the event queue, after the focus has moved, so Settle must
// come before the focus and the beeps are looked at. The count isn't reset in between: still 1 at
// the end means that the good value added no beep.
TEST_F(PageLayoutFormTest, LeavingABadMarginBoxBeepsOnceAndTakesTheFocusBack)
{
    TfrmPageLayout &form = Open();
    ClickPage(PageTapeLayout, InnerMisc);
    QLineEdit *right = form.TapeReport.Margins[1];
    Retype(right, QStringLiteral("1..5"));
    QTest::keyClick(right, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Boxes.Beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), right);

    // A good value leaves quietly.
    Retype(right, QStringLiteral("2"));
    QTest::keyClick(right, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Boxes.Beeps, 1);
    EXPECT_NE(QApplication::focusWidget(), right);
}

// Ten inches is too much for the 8.5-inch width of the upright sheet but fits the 11 inches of the
// turned one. The margin goes in while portrait is still selected, and no beep at all is allowed,
// neither on leaving the box nor on Apply. The stored margin is 10 times 600, or 6000 pixels.
TEST_F(PageLayoutFormTest, ALandscapeSheetChecksMarginsOnItsTurnedAxes)
{
    TfrmPageLayout &form = Open();
    ClickPage(PageTapeLayout, InnerMisc);
    Retype(form.TapeReport.Margins[0], QStringLiteral("10")); // wider than a portrait letter sheet
    Click(form.TapeReport.Orientation->Button(1));
    Click(form.btnApply);
    EXPECT_EQ(Boxes.Beeps, 0);
    EXPECT_EQ(Doc->TapeReport().Orientation(), QStringLiteral("Landscape"));
    EXPECT_EQ(Doc->TapeReport().LeftMarginPixels(), 6000);
}

// Changing the unit converts the stored margins, not the text in the boxes. The typed 2 is
// dropped: the box shows 25.4 mm, the stored inch, where the typed value would have given 50.8. A
// value typed after the change does count: 50.8 mm is 2 inches, or 1200 pixels, while the
// untouched right margin stays at 600.
TEST_F(PageLayoutFormTest, AnotherUnitShowsTheStoredMarginsInIt)
{
    TfrmPageLayout &form = Open();
    ClickPage(PageTapeLayout, InnerMisc);
    EXPECT_EQ(form.TapeReport.Margins[0]->text(), QStringLiteral("1.00  in."));
    Retype(form.TapeReport.Margins[0], QStringLiteral("2"));
    Click(form.TapeReport.Units->Button(1));
    EXPECT_EQ(form.TapeReport.Margins[0]->text(), QStringLiteral("25.4  mm"));
    EXPECT_EQ(form.TapeReport.Margins[3]->text(), QStringLiteral("25.4  mm"));
    Click(form.TapeReport.Units->Button(0));
    EXPECT_EQ(form.TapeReport.Margins[0]->text(), QStringLiteral("1.00  in."));
    Click(form.TapeReport.Units->Button(1));
    Retype(form.TapeReport.Margins[0], QStringLiteral("50.8  mm"));
    Click(form.btnApply);
    EXPECT_EQ(Doc->TapeReport().Units(), TPrintUnits::Millimetres);
    EXPECT_EQ(Doc->TapeReport().LeftMarginPixels(), 1200);
    EXPECT_EQ(Doc->TapeReport().RightMarginPixels(), 600);
}

TEST_F(PageLayoutFormTest, AMarginLeftAsShownKeepsItsExactSize)
{
    for (const bool toMillimetres : {false, true}) {
        SCOPED_TRACE(toMillimetres ? "mm" : "inches");
        MakeDocument();
        Doc->TapeReport().SetLeftMargin(1.0L / 3.0L); // 200 pixels, shown as 0.33 in.
        TfrmPageLayout &form = Open();
        ClickPage(PageTapeLayout, InnerMisc);
        EXPECT_EQ(form.TapeReport.Margins[0]->text(), QStringLiteral("0.33  in."));
        if (toMillimetres)
            Click(form.TapeReport.Units->Button(1));
        // Another margin is edited so that Apply has a real change to write beside the untouched
        // one. Both texts mean half an inch, hence 300 pixels in either pass.
        Retype(form.TapeReport.Margins[1], toMillimetres ? QStringLiteral("12.7") : QStringLiteral("0.5"));
        Click(form.btnApply);
        ASSERT_EQ(Applied, 1);
        EXPECT_EQ(Doc->TapeReport().LeftMarginPixels(), 200);
        EXPECT_EQ(Doc->TapeReport().RightMarginPixels(), 300);
        EXPECT_EQ(Doc->TapeReport().Units(), toMillimetres ? TPrintUnits::Millimetres : TPrintUnits::Inches);
    }
}

// Guards the window's layout against clipped text. The table is enabled so that its tabs crowd the
// bar as well and the table layout page can be opened.
TEST_F(PageLayoutFormTest, EveryMarginAndFontShowsInFull)
{
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    TfrmPageLayout &form = Open();
    const QTabBar *pages = form.pgePageLayout->tabBar();
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_TRUE(pages->rect().contains(pages->tabRect(i))) << i;
    for (const int page : {PageTapeLayout, PageTableLayout}) {
        ClickPage(page, page == PageTapeLayout ? InnerMisc : -1);
        TReportControls &report = page == PageTapeLayout ? form.TapeReport : form.TableReport;
        Click(report.Units->Button(1));
        // 215.9 mm is 8.5 inches, the full width of the sheet, which makes a long text for a
        // margin box. It is only measured here and never applied.
        Retype(report.Margins[0], QStringLiteral("215.9  mm"));
        const QImage shot = form.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        for (QLineEdit *box : report.Margins) {
            EXPECT_TRUE(box->isVisible());
            const int room = box->contentsRect().width() - 8; // the frame's and text margins
            // The text must be strictly narrower than the room left in the box, whereas the font
            // labels below may fill their width exactly.
            EXPECT_LT(box->fontMetrics().horizontalAdvance(box->text()), room) << box->text().toStdString();
        }
        for (QLabel *label : {report.FontName, report.FontSize}) {
            EXPECT_TRUE(label->isVisible());
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
        }
    }
}

// Two views of the document are checked: the layout and report values must change, while the lines
// of DocumentLines must come out the same as before the window opened.
TEST_F(PageLayoutFormTest, ApplyChangesOnlyThePrintSettings)
{
    AddTapes();
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    const auto linesBefore = DocumentLines(*Doc);
    TfrmPageLayout &form = Open();
    ClickPage(PageTapeLayout, InnerMisc);
    // Each click only toggles, so the expected values below rest on a new document's settings:
    // page numbers and column lines start on and go off, the dashed line and the underline start
    // off and come on.
    for (QCheckBox *box : {form.chkShowPageNumbers, form.chkLinesBetweenCols, form.chkEmbedPrintDashedLine,
                           form.chkPTEUnderlineFont})
        Click(box);
    Retype(form.TapeReport.Margins[2], QStringLiteral("0.75"));
    ClickPage(PageTableLayout);
    Click(form.chkTableShowBlankLines);
    form.spnLinesPerLineGroup->setValue(3);
    Retype(form.TableReport.Margins[1], QStringLiteral("2"));
    Click(form.btnApply);
    ASSERT_EQ(Applied, 1);
    EXPECT_TRUE(Doc->IsModified());

    const TTapePageLayout &layout = Doc->PageLayout();
    EXPECT_FALSE(layout.ShowPageNumbers());
    EXPECT_FALSE(layout.ShowVertLines());
    EXPECT_TRUE(layout.PrintEmbedDashedLine);
    EXPECT_EQ(layout.GetTapePrintFontTLAdj(), TFontStyles(fsUnderline));
    EXPECT_TRUE(layout.ShowTableBlankLines());
    EXPECT_EQ(layout.TableLinesPerGroup(), 3);
    // 0.75 inches is 450 pixels for the tape's top margin and 2 inches is 1200 for the table's
    // right one. Editing a different side in each report shows a mix-up between the two.
    EXPECT_EQ(Doc->TapeReport().TopMarginPixels(), 450);
    EXPECT_EQ(Doc->TableReport().RightMarginPixels(), 1200);
    EXPECT_EQ(DocumentLines(*Doc), linesBefore);
}

TEST_F(PageLayoutFormTest, TheTextDefaultButtonsStoreTheTrimmedTitleAndHeading)
{
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    TfrmPageLayout &form = Open();
    // The tape and table text pages have the same set of controls but separate store keys, so one
    // loop serves both; each row ties a page's boxes to the keys its button must write.
    const struct {
        int Page;
        QLineEdit *Title;
        QLineEdit *Heading;
        QPlainTextEdit *Note;
        QPushButton *Button;
        const char *TitleKey;
        const char *HeadingKey;
    } cases[] = {
        {PageTapeText, form.edtTitle, form.edtPageHeading, form.mmoNoteText, form.btnSaveTapeTextAsDefault, "Title",
         "PageHeader"},
        {PageTableText, form.edtTableTitle, form.edtTablePageHeading, form.mmoTableNoteText,
         form.btnSaveTableTextAsDefault, "TableTitle", "TablePageHeader"},
    };
    for (const auto &c : cases) {
        ClickPage(c.Page);
        // The blanks around both texts are there to be trimmed: the store must receive Budget and
        // Q1.
        Retype(c.Title, QStringLiteral("  Budget  "));
        Retype(c.Heading, QStringLiteral(" Q1"));
        QTest::keyClicks(c.Note, QStringLiteral("a note"));
        // The store lives through both rows, so the save count is compared with its value just
        // before the click and not with a fixed number.
        const int saves = Store.Saves;
        Click(c.Button);
        EXPECT_EQ(Store.Saves, saves + 1) << c.TitleKey;
        EXPECT_EQ(Store.Get(QString::fromLatin1(c.TitleKey)), QStringLiteral("Budget"));
        EXPECT_EQ(Store.Get(QString::fromLatin1(c.HeadingKey)), QStringLiteral("Q1"));
        // The note has no default, so its text must not turn up under any key, whatever the key is
        // called.
        for (const QString &value : Store.Values)
            EXPECT_FALSE(value.contains(QStringLiteral("a note")));
    }
    // The document itself is untouched until Apply.
    EXPECT_EQ(Doc->MainTape().DefaultTitle(), QString());
    EXPECT_NE(Doc->TableManager().CurrentTable()->Title, QStringLiteral("  Budget  "));
}

// The first half saves good settings; the second shows that one bad margin makes the button store
// nothing, not even the good values beside it.
TEST_F(PageLayoutFormTest, TheMiscDefaultButtonStoresItsKeysOrNothingOnABadMargin)
{
    TfrmPageLayout &form = Open();
    ClickPage(PageTapeLayout, InnerMisc);
    Click(form.chkLinesBetweenRows);
    Click(form.TapeReport.Orientation->Button(1));
    Click(form.TapeReport.Units->Button(1));
    Retype(form.TapeReport.Margins[0], QStringLiteral("12.5  mm"));
    Click(form.btnSaveTapePageLayoutAsDefault);
    EXPECT_EQ(Store.Saves, 1);
    EXPECT_EQ(Store.Get(QStringLiteral("LeftMargin")), QStringLiteral("12.5"));
    // The stored text has 17 significant digits, enough to bring a double back exactly. 25.4 has
    // no exact binary form and would come out as 25.399999999999999, so the expected text is built
    // with the same formatting. 12.5 is exact and can be written plainly.
    EXPECT_EQ(Store.Get(QStringLiteral("RightMargin")), QString::number(static_cast<double>(25.4L), 'g', 17));
    EXPECT_EQ(Store.Get(QStringLiteral("MarginUnits")), QStringLiteral("mm"));
    EXPECT_EQ(Store.Get(QStringLiteral("PageOrientation")), QStringLiteral("Landscape"));
    EXPECT_EQ(Store.Get(QStringLiteral("ShowHorzLines")), QStringLiteral("1"));
    EXPECT_EQ(Boxes.Beeps, 0);

    const long double bottom = Defaults.BottomMargin();
    Retype(form.TapeReport.Margins[3], QStringLiteral("1.2.3"));
    // The left margin of 3 is valid and differs from the saved 12.5. That Defaults still answers
    // 12.5 at the end shows that the good box was held back together with the bad one.
    Retype(form.TapeReport.Margins[0], QStringLiteral("3"));
    // Cleared so that the check after the click sees only what the second press wrote; Saves keeps
    // counting and must stay at 1.
    Store.Written.clear();
    Click(form.btnSaveTapePageLayoutAsDefault);
    EXPECT_EQ(Store.Saves, 1);
    EXPECT_TRUE(Store.Written.isEmpty());
    EXPECT_EQ(Boxes.Beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.TapeReport.Margins[3]);
    EXPECT_EQ(Defaults.BottomMargin(), bottom);
    EXPECT_EQ(Defaults.LeftMargin(), 12.5L);
}

TEST_F(PageLayoutFormTest, HelpOpensTheActivePagesContext)
{
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    TfrmPageLayout &form = Open();
    const struct {
        int Outer;
        int Inner;
        int Context;
    } cases[] = {
        {PageTapeText, -1, 13010},       {PageTapeLayout, InnerMisc, 13020}, {PageTapeLayout, InnerTapeColumns, 13030},
        {PageTapeLayout, InnerColors, 13035}, {PageTableText, -1, 13040},    {PageTableLayout, -1, 13050},
        {PageTableColumns, -1, 13060},
    };
    for (const auto &c : cases) {
        ClickPage(c.Outer, c.Inner);
        // Cleared after the page change, so the list must then hold exactly one context, the one
        // from the Help button.
        HelpContexts.clear();
        Click(form.btnHelp);
        EXPECT_EQ(HelpContexts, std::vector<int>{c.Context}) << c.Outer << " " << c.Inner;
    }
}

TEST_F(PageLayoutFormTest, WhatsThisShowsTheControlsLongHint)
{
    TfrmPageLayout &form = Open();
    for (QWidget *control : std::initializer_list<QWidget *>{form.edtTitle, form.btnApply})
        ASSERT_FALSE(control->whatsThis().isEmpty());
    // The menu is told which control it stands for and its item is triggered directly, without the
    // menu being popped up.
    form.pmnuLayoutWhatIsThis->SetPopupComponent(form.edtTitle);
    form.pmnuLayoutWhatIsThis->WhatsThisItem()->trigger();
    EXPECT_TRUE(HintWindow.HintWindowShowing());
    EXPECT_EQ(HintWindow.text(), QStringLiteral("Enter a title to be printed at the top of each page of a printed "
                                                "tape.  Separate lines in a multi-line title with a semi-colon (;)."));
    HintWindow.HideHint();
}

// The chooser is replaced by a handler that returns a set font, so the test covers what the window
// does with the answer: sizes are brought into 8 to 14 points, and an unknown family is refused
// with a beep.
TEST_F(PageLayoutFormTest, TheFontChooserKeepsScalableFontsOfEightToFourteenPoints)
{
    // Installed fonts differ between machines, so the first scalable family found is used, and the
    // test is skipped where there is none.
    QString scalable;
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family)) {
            scalable = family;
            break;
        }
    if (scalable.isEmpty())
        GTEST_SKIP() << "no scalable font on this machine";
    // 20 points becomes 14, 4 becomes 8 and 11 stays. Empty expected texts mean that the labels
    // must keep what they showed before the click.
    const struct {
        QString Family;
        int Size;
        QString ShownFamily;
        QString ShownSize;
        int Beeps;
    } cases[] = {
        {scalable, 20, scalable, QStringLiteral("14"), 0},
        {scalable, 4, scalable, QStringLiteral("8"), 0},
        {scalable, 11, scalable, QStringLiteral("11"), 0},
        {QStringLiteral("No Such Font Family"), 10, QString(), QString(), 1},
    };
    TfrmPageLayout &form = Open();
    ClickPage(PageTapeLayout, InnerMisc);
    for (const auto &c : cases) {
        const QString familyBefore = form.TapeReport.FontName->text();
        const QString sizeBefore = form.TapeReport.FontSize->text();
        Boxes.Beeps = 0;
        // The handler captures the loop's row by reference and returns true as if the user had
        // pressed OK. The earlier handler is put back in the same pass, before that row goes out
        // of scope.
        auto previous = CommonDialogs::SetFontDialogHandler([&c](TFontDialogRequest &request) {
            request.Font = QFont(c.Family);
            request.Font.setFamily(c.Family);
            request.Font.setPointSize(c.Size);
            return true;
        });
        Click(form.TapeReport.ChooseFont);
        CommonDialogs::SetFontDialogHandler(std::move(previous));
        EXPECT_EQ(form.TapeReport.FontName->text(), c.ShownFamily.isEmpty() ? familyBefore : c.ShownFamily);
        EXPECT_EQ(form.TapeReport.FontSize->text(), c.ShownSize.isEmpty() ? sizeBefore : c.ShownSize);
        EXPECT_EQ(Boxes.Beeps, c.Beeps);
    }
    // The last choice was refused, so Apply must store the one before it, the scalable family at
    // 11 points.
    Click(form.btnApply);
    EXPECT_EQ(Doc->TapeReport().Font().family(), scalable);
    EXPECT_EQ(Doc->TapeReport().Font().pointSize(), 11);
}

} // namespace

namespace {

// The column group box is checked on its own page, but a bad value there must also hold back the
// title, margin and column changed before it. Each text is tried on a new document and compared
// with snapshots taken before the window opened.
TEST_F(PageLayoutFormTest, ABadColumnGroupBoxStopsApplyBeforeAnyChange)
{
    const struct {
        // 99999999999 consists of digits only but is beyond a 32-bit integer, whose limit is
        // 2147483647. 0 is accepted and stored as 1. Stored isn't looked at in the refused rows.
        const char *Text;
        bool Passes;
        qint32 Stored;
    } cases[] = {
        {"abc", false, 0}, {"99999999999", false, 0}, {"7", true, 7}, {"0", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        MakeDocument();
        AddTapes();
        const auto tapesBefore = DocumentLines(*Doc);
        const auto settingsBefore = PrintSettingsLines(*Doc);
        TfrmPageLayout &form = Open();
        auto *columns = dynamic_cast<TPageLayoutTapeColumns *>(form.TapeColumnsPage());
        ASSERT_NE(columns, nullptr);

        // Changes that Apply would make first: a title, a margin, a column.
        Retype(form.edtTitle, QStringLiteral("Budget"));
        ClickPage(PageTapeLayout, InnerMisc);
        Retype(form.TapeReport.Margins[0], QStringLiteral("2"));
        ClickPage(PageTapeLayout, InnerTapeColumns);
        Click(columns->chkEntries);
        Click(columns->grpColumnGroups->rbtnSetManually);
        QLineEdit *box = columns->ColumnGroupBox();
        EXPECT_EQ(QApplication::focusWidget(), box);
        box->selectAll();
        // Pasting brings the whole text in at once, letters included, and the ASSERT after it
        // makes sure that the box really holds it before the checks are tried.
        QApplication::clipboard()->setText(QString::fromLatin1(c.Text));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(box->text(), QString::fromLatin1(c.Text));
        ClickPage(PageTapeText);
        // A bad value has already been refused by the tab click above; from here only the beeps of
        // Apply count.
        Boxes.Beeps = 0;
        Click(form.btnApply);
        if (c.Passes) {
            EXPECT_EQ(Boxes.Beeps, 0);
            EXPECT_EQ(Applied, 1);
            EXPECT_FALSE(Doc->PageLayout().AutoCalcColGroups());
            EXPECT_EQ(Doc->PageLayout().NumberOfColGroups(), c.Stored);
            EXPECT_EQ(Doc->PageLayout().PrintFields().Count(), 1);
            EXPECT_EQ(Doc->TapeReport().LeftMarginPixels(), 1200);
        } else {
            // Leaving the inner page was refused too.
            EXPECT_EQ(form.pgePageLayout->currentIndex(), PageTapeLayout);
            EXPECT_EQ(form.pgeTapePageLayout->currentIndex(), InnerTapeColumns);
            EXPECT_EQ(Boxes.Beeps, 1);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(Applied, 0);
            EXPECT_EQ(DocumentLines(*Doc), tapesBefore);
            EXPECT_EQ(PrintSettingsLines(*Doc), settingsBefore);
        }
    }
}

TEST_F(PageLayoutFormTest, LeavingABadColumnGroupBoxBeepsOnce)
{
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    TfrmPageLayout &form = Open();
    auto *tape = dynamic_cast<TPageLayoutTapeColumns *>(form.TapeColumnsPage());
    auto *table = dynamic_cast<TPageLayoutTableColumns *>(form.TableColumnsPage());
    ASSERT_NE(tape, nullptr);
    ASSERT_NE(table, nullptr);
    const struct {
        int Outer;
        int Inner;
        QRadioButton *Manual;
        QLineEdit *Box;
    } cases[] = {
        {PageTapeLayout, InnerTapeColumns, tape->grpColumnGroups->rbtnSetManually, tape->ColumnGroupBox()},
        {PageTableColumns, -1, table->grpColumnGroups->rbtnSetManually, table->ColumnGroupBox()},
    };
    for (const auto &c : cases) {
        ClickPage(c.Outer, c.Inner);
        Click(c.Manual);
        // Backspace leaves the box without a usable number. The beeps are cleared after it so that
        // the count covers only leaving the box with Tab.
        QTest::keyClick(c.Box, Qt::Key_Backspace);
        Boxes.Beeps = 0;
        QTest::keyClick(c.Box, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(Boxes.Beeps, 1) << c.Outer;
        EXPECT_EQ(QApplication::focusWidget(), c.Box) << c.Outer;
        QTest::keyClicks(c.Box, QStringLiteral("3"));
        QTest::keyClick(c.Box, Qt::Key_Tab);
        Settle();
        // Still 1, since leaving with the valid 3 must add no beep. That 3 in both boxes is also
        // what Apply stores at the end.
        EXPECT_EQ(Boxes.Beeps, 1) << c.Outer;
    }
    Click(form.btnApply);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(Doc->PageLayout().NumberOfColGroups(), 3);
    EXPECT_EQ(Doc->PageLayout().TableNumberOfColGroups(), 3);
}

TEST_F(PageLayoutFormTest, ApplyWritesTheListPagesToo)
{
    // Turned on before the window opens, so that finding it off after Apply can only come from the
    // transparent background chosen on the colors page.
    Doc->PageLayout().PrintGroupTotalHiliteColor = true;
    TfrmPageLayout &form = Open();
    auto *columns = dynamic_cast<TPageLayoutTapeColumns *>(form.TapeColumnsPage());
    auto *colors = dynamic_cast<TPageLayoutColors *>(form.ColorsPage());
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(colors, nullptr);
    ClickPage(PageTapeLayout, InnerTapeColumns);
    // Two columns the main tape shows, the second checked first.
    std::vector<int> shown;
    // Which boxes are enabled depends on the columns the tape shows, so the kinds are gathered at
    // run time and two are required before going on.
    for (int kind : {0, 1, 2, 3, 4, 5, 7})
        if (columns->BoxOfKind(kind)->isEnabled())
            shown.push_back(kind);
    ASSERT_GE(shown.size(), 2u);
    // Checked in reverse order on purpose: the print fields must follow the order in which the
    // boxes were checked, not the order of the kinds.
    Click(columns->BoxOfKind(shown[1]));
    Click(columns->BoxOfKind(shown[0]));
    ClickPage(PageTapeLayout, InnerColors);
    colors->SelectRow(4); // group total lines
    Click(colors->rbtnBGTransparentColor);
    Click(form.btnApply);
    ASSERT_EQ(Applied, 1);
    const TPrintFieldsList &fields = Doc->PageLayout().PrintFields();
    ASSERT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields.Items(0)->ColumnKind, shown[1]);
    EXPECT_EQ(fields.Items(1)->ColumnKind, shown[0]);
    EXPECT_FALSE(Doc->PageLayout().PrintGroupTotalHiliteColor);
}

} // namespace

namespace {

// The table's default button follows the same rule as the tape's: a bad margin stores nothing and
// takes the focus, even though a good left margin was typed after it.
TEST_F(PageLayoutFormTest, TheTablePageLayoutDefaultButtonChecksItsMarginsFirst)
{
    ASSERT_FALSE(Doc->Table().EnableNewTable().isEmpty());
    Doc->PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    TfrmPageLayout &form = Open();
    ClickPage(PageTableLayout);
    Retype(form.TableReport.Margins[2], QStringLiteral("."));
    Retype(form.TableReport.Margins[0], QStringLiteral("0.25"));
    Boxes.Beeps = 0;
    Click(form.btnSaveTablePageLayoutAsDefault);
    EXPECT_EQ(Store.Saves, 0);
    EXPECT_EQ(Boxes.Beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.TableReport.Margins[2]);

    Retype(form.TableReport.Margins[2], QStringLiteral("0.5  in."));
    Click(form.chkTableShowBlankLines);
    Click(form.btnSaveTablePageLayoutAsDefault);
    EXPECT_EQ(Store.Saves, 1);
    EXPECT_EQ(Store.Get(QStringLiteral("TableLeftMargin")), QStringLiteral("0.25"));
    // The unit in the typed text is not stored with the number: 0.5 goes under the margin's key
    // and the unit under a key of its own, spelled inches rather than the in. of the boxes.
    EXPECT_EQ(Store.Get(QStringLiteral("TableTopMargin")), QStringLiteral("0.5"));
    EXPECT_EQ(Store.Get(QStringLiteral("ShowTableBlankLines")), QStringLiteral("1"));
    EXPECT_EQ(Store.Get(QStringLiteral("TableMarginUnits")), QStringLiteral("inches"));
    // The document keeps its own until Apply.
    EXPECT_EQ(Doc->TableReport().LeftMarginPixels(), 600);
}

} // namespace
