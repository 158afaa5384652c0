// qxPrtPrv: the Print Preview window. Shows the pages of a printed tape or
// results table one at a time, fitted to the window or at actual size,
// drawn by the same page renderer that draws them on paper. It does not
// know what it shows.
#pragma once

#include "PageLayoutDefaultsStore.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class IPageRenderer;
class QAction;
class QMenuBar;
class TPreviewCanvas;
class TQv_PrinterPage;
class TStMediator;
class TZor_PrinterPageProperties;
struct TTablePrintJob;
struct TTapePrintJob;

// The client area of the preview: the window paints the page into it
// itself and keeps its scroll bars.
class TPreviewClientArea : public QAbstractScrollArea {
public:
    explicit TPreviewClientArea(QWidget *parent);

    std::function<void(QPainter &)> OnPaint;
    std::function<void()> OnResize;
    // Unhandled keys are ignored and go on to the window.
    std::function<void(QKeyEvent *)> OnKeyDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
};

class TfrmPrintPreview : public QDialog {
    Q_OBJECT

public:
    inline static const QString DesignedCaption = QStringLiteral("Print Preview");
    // Between the page and the edges of the client area.
    static constexpr int Border = 10;

    // Sets up the page (the renderer's page 0) and draws page 1. The
    // caption comes from "FileMgr_GetPrintPreviewFormInfo" on the mediator
    // when it is answered. Not shown: the opener runs it modally.
    TfrmPrintPreview(QWidget *owner, std::unique_ptr<IPageRenderer> renderer, TStMediator *applicationMediator);
    ~TfrmPrintPreview() override;

    QMenuBar *mnuPrintPreview = nullptr;
    QAction *mniNextPage = nullptr;
    QAction *mniPrevPage = nullptr;
    QAction *mniZoom = nullptr;
    QAction *mniClose = nullptr;

    int PageNumber() const { return m_pageNumber; }
    bool MorePages() const { return m_morePages; }
    bool ActualSize() const { return m_actualSize; }
    // The page as drawn last; null while the client area is too small.
    const QImage &PageImage() const;
    // Where the page's top-left corner goes in the client area.
    QPoint DrawPosition() const;
    TPreviewClientArea *ClientArea() const { return m_client; }
    QSize ClientSize() const;

    // Sizes the page image, draws the current page, enables the page
    // commands.
    void ShowCurrentPage();

private:
    void FormCreate(TStMediator *applicationMediator);
    void SetCaptionFrom(TStMediator *applicationMediator);
    void DrawCurrentPage();
    void SizeBitmap();
    void SetScrollRanges(QSize page);
    void UpdateDrawPosition();
    void DrawPage(QPainter &painter);
    void FormResize();
    void FormKeyDown(QKeyEvent *event);
    void NextPageClick();
    void PrevPageClick();
    void ZoomClick();
    // A renderer's failure is told once and leaves a blank page.
    void RenderFailed(const QString &reason);

    TPreviewClientArea *m_client = nullptr;
    std::unique_ptr<TPreviewCanvas> m_bitmap;
    std::unique_ptr<TQv_PrinterPage> m_page;
    std::unique_ptr<TZor_PrinterPageProperties> m_pageProps;
    std::unique_ptr<IPageRenderer> m_renderer;
    int m_pageNumber = 1;
    bool m_morePages = false;
    int m_drawTop = Border;
    int m_drawLeft = Border;
    bool m_actualSize = false;
    int m_horzRange = 0;
    int m_vertRange = 0;
    int m_horzIncrement = 0;
    int m_vertIncrement = 0;
    bool m_showing = false;
    bool m_showAgain = false;
    bool m_failureTold = false;
};

namespace qxPrtPrv {

// Passes each notice (text and caption) on once for the life of the
// function returned, so that drawing a page anew (a resize, a zoom) does
// not tell the user again. Empty when show is empty.
TShowMessageBox EachNoticeOnce(TShowMessageBox show);

// Opens the preview of the renderer's pages owned by the owner window and
// runs it modally; returns when it is closed. A renderer whose notices go
// through EachNoticeOnce tells each of them once.
void ShowPrintPreview(QWidget *owner, std::unique_ptr<IPageRenderer> renderer, TStMediator *applicationMediator);

// The preview of a tape: turns the printer to the report's orientation and
// opens the window; its caption is asked of the job's application
// mediator. False, and nothing opens, when the job has no tape, page
// layout or report.
bool ShowTapePreview(QWidget *owner, const TTapePrintJob &job);

// The preview of the results table, the same way; a job without a table
// shows an empty page 1. False, and nothing opens, without a page layout
// or report.
bool ShowTablePreview(QWidget *owner, const TTablePrintJob &job);

} // namespace qxPrtPrv
