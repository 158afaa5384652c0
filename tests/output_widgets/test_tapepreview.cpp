// The preview of a tape: the real tape renderer in the window, page for
// page as it draws on its own, the caption of the document, the notice of
// a page too narrow told once.
#include "PreviewFixture.h"
#include "TapePrintFixture.h"
#include "qxGloTyp_params.h"

#include <QPainter>

namespace {

// A number of tape lines, not of pages. That it fills exactly three pages with this font and these
// margins is checked in the test that turns them.
constexpr int ThreePages = 120;

// Joins the preview window's fixture with the set-up for printing a tape. The boxes are named
// TTapePrintSetup::Boxes because both bases have such a member.
class TapePreview : public PreviewFixture, public TTapePrintSetup {
protected:
    TapePreview()
    {
        NewDocumentReport(Report);
        // Turned off together with a fixed font, so the layout of the lines does not vary between
        // the window and the direct drawing.
        Layout.SetAutoCalcColGroups(false);
        Report.Font().setFamily(QStringLiteral("DejaVu Sans"));
        Report.Font().setPointSize(10);
        FileName = QStringLiteral("accounts/budget.tlv");
        Application.AddTyped<TMedParam, TMedFileMgr_PrintPreviewFormInfo>(
            QStringLiteral("FileMgr_GetPrintPreviewFormInfo"),
            [this](const TMedParam *, TMedFileMgr_PrintPreviewFormInfo *out) {
                out->FileName = FileName;
                // Taken from the tape at the moment the window asks, so the caption follows the
                // tape's own name.
                out->VisibleName = Tape->TapeName();
                out->VisiblePageKind = 0;
            });
    }

    // The preview through its opener, its client area that size.
    TfrmPrintPreview &OpenTape(QSize client = QSize(600, 700))
    {
        EXPECT_TRUE(qxPrtPrv::ShowTapePreview(&Owner, Job(Report)));
        // Counts the windows recorded since the last clear, which is why a test opening a second
        // preview empties the record first.
        EXPECT_EQ(Modal.Shown.size(), 1u);
        auto *form = qobject_cast<TfrmPrintPreview *>(Modal.Shown.back().data());
        EXPECT_NE(form, nullptr);
        SetClientSize(*form, client);
        return *form;
    }

    // Page n of the tape drawn on an image of that size by a renderer of
    // its own.
    QImage DrawnDirectly(QSize size, int page, bool *morePages = nullptr)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        // A new renderer for each call, so nothing is left over from pages drawn earlier.
        auto renderer = qxPrtTap::PreviewTape(Job(Report));
        QPainter painter(&image);
        TPainterCanvas canvas(painter, size, false);
        TQv_PrinterPage sheet(canvas);
        bool more = false;
        // The set-up call, needed before any page. Its value for more is overwritten by the page
        // drawn next.
        renderer->RenderPage(0, sheet, more);
        renderer->RenderPage(page, sheet, more);
        // Tells the caller whether further pages follow the one drawn.
        if (morePages)
            *morePages = more;
        return image;
    }

    TModalRecorder Modal;
    QWidget Owner;
    TZor_ReportProperties Report;
};

// Five lines fit on one page, so both page commands must be disabled from the start.
TEST_F(TapePreview, AOnePageTapeOffersNoOtherPage)
{
    Lines(5);
    TfrmPrintPreview &form = OpenTape();
    EXPECT_EQ(form.parentWidget(), &Owner);
    EXPECT_EQ(form.PageNumber(), 1);
    EXPECT_FALSE(form.mniNextPage->isEnabled());
    EXPECT_FALSE(form.mniPrevPage->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallivorne Tape - Print Preview - budget.tlv"));
    EXPECT_EQ(form.PageImage(), DrawnDirectly(form.PageImage().size(), 1));
    EXPECT_TRUE(ShowsThePage(form));
    // An ordinary page must not bring up the notice about a page too narrow.
    EXPECT_TRUE(TTapePrintSetup::Boxes.Shown.empty());
}

// Compares a page reached by going forward and back with one drawn straight away by a new
// renderer, so traces of the pages turned in between would show.
TEST_F(TapePreview, PagesTurnedBackAndForthAreThePagesDrawnDirectly)
{
    Lines(ThreePages);
    bool more = false;
    // 745 less the borders is 725, and 725 * 8.5 / 11 = 560, which is within the 580 available.
    const QSize size(560, 725); // fitted in 600 x 745
    DrawnDirectly(size, 2, &more);
    // More after page 2 and none after page 3 means exactly three pages at this size.
    ASSERT_TRUE(more);
    DrawnDirectly(size, 3, &more);
    ASSERT_FALSE(more);

    TfrmPrintPreview &form = OpenTape({600, 745});
    // The pages drawn directly are only comparable at the same size, so the test stops if the
    // window chose another.
    ASSERT_EQ(form.PageImage().size(), size);
    Click(form, form.mniNextPage);
    Click(form, form.mniNextPage);
    EXPECT_EQ(form.PageNumber(), 3);
    EXPECT_FALSE(form.mniNextPage->isEnabled());
    Click(form, form.mniPrevPage);
    EXPECT_EQ(form.PageNumber(), 2);
    EXPECT_TRUE(form.mniNextPage->isEnabled());
    EXPECT_TRUE(form.mniPrevPage->isEnabled());
    const QImage page2 = DrawnDirectly(size, 2);
    EXPECT_EQ(form.PageImage(), page2);
    // Pages 1 and 2 must look different, or the match above would not tell which page is shown.
    EXPECT_NE(page2, DrawnDirectly(size, 1));
    EXPECT_TRUE(ShowsThePage(form));
}

TEST_F(TapePreview, AResizeDrawsTheTextAnewAtTheNewSize)
{
    Lines(ThreePages);
    TfrmPrintPreview &form = OpenTape({500, 500});
    Click(form, form.mniNextPage);
    for (const QSize client : {QSize(700, 900), QSize(500, 300)}) {
        SetClientSize(form, client);
        // The smaller of what the height allows and what the width allows. For 700 x 900 both give
        // 880; for 500 x 300 the height gives 280 and the width 621, so 280 holds.
        EXPECT_EQ(form.PageImage().height(), std::min(client.height() - 20,
                                                      int(std::lround((client.width() - 20) * 11 / 8.5))));
        // Page 2 again: the resize has to keep the page that was turned to.
        EXPECT_EQ(form.PageImage(), DrawnDirectly(form.PageImage().size(), 2));
        EXPECT_TRUE(ShowsThePage(form));
    }
    // At actual size too.
    Click(form, form.mniZoom);
    EXPECT_EQ(form.PageImage(), DrawnDirectly(ActualSize(form), 2));
    EXPECT_TRUE(ShowsThePage(form));
}

TEST_F(TapePreview, APageTooNarrowIsToldOnceWhileTheWindowChanges)
{
    Lines(5);
    // Leaves only 0.05 inch between the margins on a page 8.5 inches wide.
    Report.SetLeftMargin(4.25L);
    Report.SetRightMargin(4.2L);
    TfrmPrintPreview &form = OpenTape({600, 700});
    for (const QSize client : {QSize(500, 600), QSize(700, 400), QSize(650, 650)})
        SetClientSize(form, client);
    // To actual size and back to fitted, two more drawings that must not repeat the notice.
    Click(form, form.mniZoom);
    Click(form, form.mniZoom);
    ASSERT_EQ(TTapePrintSetup::Boxes.Shown.size(), 1u);
    EXPECT_EQ(TTapePrintSetup::Boxes.Shown[0].Text, qxPrtTap::TooNarrowText);
    EXPECT_EQ(TTapePrintSetup::Boxes.Shown[0].Caption, qxPrtTap::Caption);
    EXPECT_FALSE(form.mniNextPage->isEnabled());

    // A second preview tells it again.
    Modal.Shown.clear();
    // What has been told is remembered for each preview, not for the program, so the count goes
    // from 1 to 2.
    OpenTape();
    EXPECT_EQ(TTapePrintSetup::Boxes.Shown.size(), 2u);
}

// Drives the window through a page turn, a zoom and a resize, then compares the tape's entries and
// the report settings with their values from before.
TEST_F(TapePreview, PreviewingChangesNothingInTheDocument)
{
    Lines(ThreePages);
    // A copy of the entries column's texts, taken before the preview opens.
    const QStringList before = Tape.Grid.Cols(Tape->Layout().EntriesColumn());
    TfrmPrintPreview &form = OpenTape();
    Click(form, form.mniNextPage);
    Click(form, form.mniZoom);
    SetClientSize(form, {500, 300});
    EXPECT_EQ(Tape.Grid.Cols(Tape->Layout().EntriesColumn()), before);
    EXPECT_EQ(Report.Units(), TPrintUnits::Inches);
    EXPECT_EQ(Report.LeftMargin(), 1.0L);
    EXPECT_EQ(Report.TopMargin(), 1.0L);
    EXPECT_EQ(Report.Font().pointSize(), 10);
}

TEST_F(TapePreview, AJobWithoutATapeOpensNothing)
{
    // Only the tape is taken out of an otherwise complete job, so the refusal can come from
    // nothing else.
    TTapePrintJob job = Job(Report);
    job.Tape = nullptr;
    EXPECT_FALSE(qxPrtPrv::ShowTapePreview(&Owner, job));
    EXPECT_TRUE(Modal.Shown.empty());
}

} // namespace
