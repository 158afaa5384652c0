// Opening the preview of a tape, of the results table or of any page
// renderer.
#include "qxPrtPrv.h"

#include "CommonDialogs.h"
#include "PageRenderer.h"
#include "qvTblPrt.h"
#include "qxPrtTap.h"

#include <set>
#include <utility>

namespace qxPrtPrv {

TShowMessageBox EachNoticeOnce(TShowMessageBox show)
{
    if (!show)
        return {};
    // Shared by pointer, so that copies of the returned function keep one common record. Text and
    // caption form the key together: the same text under another caption is passed on.
    auto told = std::make_shared<std::set<std::pair<QString, QString>>>();
    return [show = std::move(show), told](const QString &text, const QString &caption) {
        if (told->insert({text, caption}).second)
            show(text, caption);
    };
}

void ShowPrintPreview(QWidget *owner, std::unique_ptr<IPageRenderer> renderer, TStMediator *applicationMediator)
{
    auto *form = new TfrmPrintPreview(owner, std::move(renderer), applicationMediator);
    // The window deletes itself on closing, so form must not be used after ExecuteModal.
    form->setAttribute(Qt::WA_DeleteOnClose);
    CommonDialogs::ExecuteModal(*form);
}

bool ShowTapePreview(QWidget *owner, const TTapePrintJob &job)
{
    if (!job.Tape || !job.Layout || !job.Report)
        return false;
    // The wrapper goes into a copy, which leaves the caller's job with its own ShowMessage.
    TTapePrintJob preview = job;
    preview.ShowMessage = EachNoticeOnce(job.ShowMessage);
    ShowPrintPreview(owner, qxPrtTap::PreviewTape(preview), job.ApplicationMediator);
    return true;
}

bool ShowTablePreview(QWidget *owner, const TTablePrintJob &job)
{
    // The table is not tested here, unlike the tape above, since a job without one still opens.
    if (!job.Layout || !job.Report)
        return false;
    TTablePrintJob preview = job;
    preview.ShowMessage = EachNoticeOnce(job.ShowMessage);
    ShowPrintPreview(owner, qvTblPrt::PreviewTable(preview), job.ApplicationMediator);
    return true;
}

} // namespace qxPrtPrv
