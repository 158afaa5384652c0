// The preview of the results table: the table renderer in the window, the
// caption of a visible table, a document without a table, the notice of a
// page too narrow told once.
#include "PreviewFixture.h"
#include "TapePrintFixture.h"
#include "qxGloTyp_params.h"

#include <QPainter>

namespace {

// Joins the preview window's fixture with the set-up for printing a table. Both bases have a
// member Boxes, so the tests name TTablePrintSetup::Boxes in full.
class TablePreview : public PreviewFixture, public TTablePrintSetup {
protected:
    TablePreview()
    {
        // Margins, font and column groups are set to fixed values, so the window and the direct
        // drawing work from the same settings.
        NewDocumentReport(Report);
        Report.Font().setFamily(QStringLiteral("DejaVu Sans"));
        Report.Font().setPointSize(10);
        Layout.SetAutoCalcTableColGroups(false);
        FileName = QStringLiteral("accounts/budget.tlv");
        Application.AddTyped<TMedParam, TMedFileMgr_PrintPreviewFormInfo>(
            QStringLiteral("FileMgr_GetPrintPreviewFormInfo"),
            [this](const TMedParam *, TMedFileMgr_PrintPreviewFormInfo *out) {
                // The file name is read when the window asks, not when the handler is registered.
                out->FileName = FileName;
                out->VisibleName = QStringLiteral("Table");
                out->VisiblePageKind = 4;
            });
    }

    static void NewDocumentReport(TZor_ReportProperties &report)
    {
        report.SetUnits(TPrintUnits::Inches);
        report.SetLeftMargin(1.0L);
        report.SetRightMargin(1.0L);
        report.SetTopMargin(1.0L);
        report.SetBottomMargin(1.0L);
    }

    // Opens the preview through its opener and gives it the client size wanted. Exactly one
    // recorded window is expected, so a test that opens another must clear the record first.
    TfrmPrintPreview &OpenTable(bool withTable = true, QSize client = QSize(600, 700))
    {
        EXPECT_TRUE(qxPrtPrv::ShowTablePreview(&Owner, Job(Report, withTable)));
        EXPECT_EQ(Modal.Shown.size(), 1u);
        auto *form = qobject_cast<TfrmPrintPreview *>(Modal.Shown.back().data());
        EXPECT_NE(form, nullptr);
        SetClientSize(*form, client);
        return *form;
    }

    // Gives the picture to compare the window's page with, drawn by a separate renderer on a white
    // image of the same size.
    QImage DrawnDirectly(QSize size, int page, bool withTable = true)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        auto renderer = qvTblPrt::PreviewTable(Job(Report, withTable));
        QPainter painter(&image);
        TPainterCanvas canvas(painter, size, false);
        TQv_PrinterPage sheet(canvas);
        bool more = false;
        // Page 0 is the renderer's set-up call and has to come before a real page is asked for.
        renderer->RenderPage(0, sheet, more);
        renderer->RenderPage(page, sheet, more);
        return image;
    }

    TModalRecorder Modal;
    // Parent of the windows opened, so those still there at the end are deleted with it.
    QWidget Owner;
    TZor_ReportProperties Report;
};

TEST_F(TablePreview, TheTableIsShownAsItPrintsUnderTheTablesCaption)
{
    Rows(12);
    TfrmPrintPreview &form = OpenTable();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallivorne Table - Print Preview - budget.tlv"));
    EXPECT_EQ(form.parentWidget(), &Owner);
    EXPECT_FALSE(form.mniNextPage->isEnabled());
    EXPECT_EQ(form.PageImage(), DrawnDirectly(form.PageImage().size(), 1));
    // Drawn without the table the page must differ; otherwise the match above might be one of two
    // empty pages.
    EXPECT_NE(form.PageImage(), DrawnDirectly(form.PageImage().size(), 1, false));
    EXPECT_TRUE(ShowsThePage(form));
}

// Runs the two cases in one test, removing the first window before the second is opened.
TEST_F(TablePreview, NothingToPrintShowsAnEmptyFirstPage)
{
    // A new table has no column to print, only its empty first row.
    struct TCase {
        const char *name;
        bool withTable;
    };
    for (const TCase &c : {TCase{"a document without a table", false}, TCase{"a new table", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Table.GetDataColumnCount(), 0);
        TfrmPrintPreview &form = OpenTable(c.withTable);
        EXPECT_FALSE(form.mniNextPage->isEnabled());
        EXPECT_FALSE(form.mniPrevPage->isEnabled());
        const QImage &page = form.PageImage();
        ASSERT_FALSE(page.isNull());
        // Same size and format as the page, so the comparison is about the pixels alone.
        QImage white(page.size(), page.format());
        white.fill(Qt::white);
        EXPECT_EQ(page, white);
        EXPECT_TRUE(TTablePrintSetup::Boxes.Shown.empty());
        // Deleted by hand and struck from the record, because OpenTable expects to find exactly
        // one window there.
        delete &form;
        Modal.Shown.clear();
    }
}

TEST_F(TablePreview, APageTooNarrowIsToldOnceWhileTheWindowChanges)
{
    Rows(3);
    // 4.25 and 4.2 inches of margin leave 8.5 - 8.45 = 0.05 inch of a Letter page for the table.
    Report.SetLeftMargin(4.25L);
    Report.SetRightMargin(4.2L);
    TfrmPrintPreview &form = OpenTable();
    // Each new size draws the page again and meets the same narrow width, as does the zoom below;
    // the notice must not be repeated.
    for (const QSize client : {QSize(500, 600), QSize(700, 400), QSize(650, 650)})
        SetClientSize(form, client);
    Click(form, form.mniZoom);
    ASSERT_EQ(TTablePrintSetup::Boxes.Shown.size(), 1u);
    EXPECT_EQ(TTablePrintSetup::Boxes.Shown[0].Text, qvTblPrt::TooNarrowText);
    EXPECT_EQ(TTablePrintSetup::Boxes.Shown[0].Caption, qvTblPrt::Caption);
}

// The opener tells by false that it did not start, and no window may have been run.
TEST_F(TablePreview, AJobWithoutAPageLayoutOpensNothing)
{
    TTablePrintJob job = Job(Report);
    job.Layout = nullptr;
    EXPECT_FALSE(qxPrtPrv::ShowTablePreview(&Owner, job));
    EXPECT_TRUE(Modal.Shown.empty());
}

} // namespace
