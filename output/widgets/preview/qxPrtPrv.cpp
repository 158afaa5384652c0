/*
 * Renders each page of an IPageRenderer into an off-screen image and copies that image into a
 * scrollable client area. Page turns, resizes and zooms run through ShowCurrentPage, which sizes
 * the image, sets the scroll ranges, has the renderer draw through m_page into m_bitmap, and asks
 * for a repaint. TPreviewClientArea has no logic of its own: it hands its paint, resize and key
 * events to callbacks that the window installs after FormCreate has built the canvas and the page.
 * The destructor removes the paint and resize callbacks before it frees what they use.
 */
#include "qxPrtPrv.h"

#include "PageRenderer.h"
#include "PreviewCanvas.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "TitleBar.h"
#include "qvPrtrPg.h"
#include "qxGloTyp_params.h"
#include "tPrPgPrp.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr quint8 ResultsTablePageKind = 4;
const QString FailureCaption = QStringLiteral("Tallivorne - Information");

// The one conversion from computed lengths to whole pixels here, so that page size and scroll
// steps round the same way as the page properties do.
int Round(long double value)
{
    return TZor_PrinterPageProperties::RoundPixels(value);
}

} // namespace

// ---------------------------------------------------------------------------

TPreviewClientArea::TPreviewClientArea(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Without a focus policy the area would get no key events, and FormKeyDown would not run.
    setFocusPolicy(Qt::StrongFocus);
}

void TPreviewClientArea::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    // In a scroll area the paint event belongs to the viewport, so the painter must be opened on
    // that and not on this widget.
    QPainter painter(viewport());
    OnPaint(painter);
}

void TPreviewClientArea::resizeEvent(QResizeEvent *)
{
    if (OnResize)
        OnResize();
}

void TPreviewClientArea::keyPressEvent(QKeyEvent *event)
{
    // Ignored first, so that a key that OnKeyDown does not accept goes on to the dialog, where
    // Escape closes it. The base class is not called, which leaves scrolling by key wholly to
    // OnKeyDown.
    event->ignore();
    if (OnKeyDown)
        OnKeyDown(event);
}

void TPreviewClientArea::scrollContentsBy(int, int)
{
    // The page's position is worked out from the scroll bar values at each paint, so a scroll
    // needs a repaint and no shifting of pixels.
    viewport()->update();
}

// ---------------------------------------------------------------------------

TfrmPrintPreview::TfrmPrintPreview(QWidget *owner, std::unique_ptr<IPageRenderer> renderer,
                                   TStMediator *applicationMediator)
    : QDialog(owner), m_renderer(std::move(renderer))
{
    setWindowTitle(DesignedCaption);
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    mnuPrintPreview = new QMenuBar(this);
    mniNextPage = mnuPrintPreview->addAction(QStringLiteral("&Next Page"));
    mniPrevPage = mnuPrintPreview->addAction(QStringLiteral("P&rev Page"));
    mniZoom = mnuPrintPreview->addAction(QStringLiteral("&Zoom"));
    mniClose = mnuPrintPreview->addAction(QStringLiteral("&Close"));
    connect(mniNextPage, &QAction::triggered, this, [this] { NextPageClick(); });
    connect(mniPrevPage, &QAction::triggered, this, [this] { PrevPageClick(); });
    connect(mniZoom, &QAction::triggered, this, [this] { ZoomClick(); });
    connect(mniClose, &QAction::triggered, this, [this] { close(); });

    m_client = new TPreviewClientArea(this);
    m_client->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_client->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window may be made smaller than a page, not than its menu bar:
    // every item stays in the bar, none goes behind an extension button.
    m_client->setMinimumSize(mnuPrintPreview->sizeHint().width(), 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mnuPrintPreview);
    layout->addWidget(m_client);
    setFocusProxy(m_client);
    TitleBar::KeepCaptionWhole(*this);

    // A sheet's shape on most of the screen's height.
    QSize size(640, 800);
    // On a screen with 1000 pixels of available height the window becomes 900 high and 720 wide,
    // the width cut to the screen's if that is narrower. Without a screen the 640 by 800 above
    // stays.
    if (const QScreen *screen = owner ? owner->screen() : this->screen()) {
        const QRect available = screen->availableGeometry();
        size.setHeight(std::max(200, available.height() * 9 / 10));
        size.setWidth(std::min(available.width(), std::max(200, size.height() * 4 / 5)));
    }
    resize(size);
    // Applies the layout at once, because FormCreate measures the client area to size the first
    // page.
    layout->activate();

    FormCreate(applicationMediator);

    // Installed only after FormCreate: DrawPage reads m_bitmap without a test, so no paint may
    // reach it before the canvas exists.
    m_client->OnPaint = [this](QPainter &painter) { DrawPage(painter); };
    m_client->OnResize = [this] { FormResize(); };
    m_client->OnKeyDown = [this](QKeyEvent *event) { FormKeyDown(event); };
}

TfrmPrintPreview::~TfrmPrintPreview()
{
    // A resize while the window goes draws nothing.
    m_client->OnResize = nullptr;
    m_client->OnPaint = nullptr;
    // The page was built on a reference to the canvas, so it goes before m_bitmap does.
    m_page.reset();
    m_pageProps.reset();
    m_bitmap.reset();
}

void TfrmPrintPreview::FormCreate(TStMediator *applicationMediator)
{
    // The canvas comes before m_page, which is constructed on it, and the units are set to inches
    // before SizeBitmap multiplies page lengths by dots per inch.
    m_bitmap = std::make_unique<TPreviewCanvas>();
    m_actualSize = false;
    m_drawTop = m_drawLeft = Border;
    m_pageProps = std::make_unique<TZor_PrinterPageProperties>();
    m_pageProps->SetUnits(TPrintUnits::Inches);
    m_page = std::make_unique<TQv_PrinterPage>(*m_bitmap);
    m_pageNumber = 1;
    m_morePages = false;
    mniNextPage->setEnabled(false);
    mniPrevPage->setEnabled(false);

    SizeBitmap();
    if (m_renderer) {
        try {
            bool more = false;
            // Page 0 lets the renderer set up the page before page 1 is drawn; its answer about
            // more pages is dropped. A failure here is reported, and page 1 is still tried.
            m_renderer->RenderPage(0, *m_page, more);
        } catch (const std::exception &error) {
            RenderFailed(QString::fromLocal8Bit(error.what()));
        }
    }
    ShowCurrentPage();
    SetCaptionFrom(applicationMediator);
}

void TfrmPrintPreview::SetCaptionFrom(TStMediator *applicationMediator)
{
    if (!applicationMediator)
        return;
    // When the request is not handled, the designed caption set by the constructor stays.
    TMedFileMgr_PrintPreviewFormInfo info;
    if (!applicationMediator->Handle(QStringLiteral("FileMgr_GetPrintPreviewFormInfo"), nullptr, &info))
        return;
    QString caption = info.VisiblePageKind == ResultsTablePageKind
                          ? QStringLiteral("Tallivorne Table - ") + DesignedCaption
                          : QStringLiteral("Tallivorne ") + info.VisibleName + QStringLiteral(" - ") + DesignedCaption;
    // Only the name without its folder is shown: "C:/data/run.txt" adds " - run.txt". An empty
    // file name adds nothing, not even the dash.
    const QString fileName = QFileInfo(info.FileName).fileName();
    if (!fileName.isEmpty())
        caption += QStringLiteral(" - ") + fileName;
    setWindowTitle(caption);
}

const QImage &TfrmPrintPreview::PageImage() const
{
    return m_bitmap->Image();
}

QSize TfrmPrintPreview::ClientSize() const
{
    return m_client->viewport()->size();
}

QPoint TfrmPrintPreview::DrawPosition() const
{
    // At actual size the page starts one border in and moves against the scroll bars: with the
    // vertical bar at 276 the top lies at 10 - 276 = -266. Fitted, the page is centred, so a 603
    // by 780 image in a 640 by 800 area goes to (18, 10).
    if (m_actualSize)
        return {Border - m_client->horizontalScrollBar()->value(), Border - m_client->verticalScrollBar()->value()};
    const QSize client = ClientSize();
    const QSize page = PageImage().size();
    return {(client.width() - page.width()) / 2, (client.height() - page.height()) / 2};
}

void TfrmPrintPreview::ShowCurrentPage()
{
    if (!m_pageProps)
        return;
    // Scroll bars that come or go resize the client area while a page is
    // drawn: that size is drawn once more afterwards, not inside.
    if (m_showing) {
        m_showAgain = true;
        return;
    }
    m_showing = true;
    // Each pass that was interrupted by a resize is drawn again at the new size. The limit of
    // three ends the loop even if the scroll bars keep changing the client area.
    for (int pass = 0; pass < 3; ++pass) {
        m_showAgain = false;
        DrawCurrentPage();
        if (!m_showAgain)
            break;
    }
    m_showing = false;
    m_client->viewport()->update();
}

void TfrmPrintPreview::DrawCurrentPage()
{
    SizeBitmap();
    if (PageImage().isNull() || !m_renderer) {
        // No page is shown, none to turn.
        m_morePages = false;
        mniPrevPage->setEnabled(false);
        mniNextPage->setEnabled(false);
        return;
    }
    bool more = false;
    bool failed = false;
    m_bitmap->BeginDraw();
    try {
        // The handler below does not rethrow, so EndDraw still follows BeginDraw when the renderer
        // throws a standard exception.
        m_renderer->RenderPage(m_pageNumber, *m_page, more);
    } catch (const std::exception &error) {
        more = false;
        failed = true;
        RenderFailed(QString::fromLocal8Bit(error.what()));
    }
    m_bitmap->EndDraw();
    if (failed) // no half-drawn page
        m_bitmap->Resize(PageImage().size());
    // NextPageClick relies on this flag, so it must come from the page just drawn; after a failure
    // it is false and no further page can be reached.
    m_morePages = more;
    mniPrevPage->setEnabled(m_pageNumber != 1);
    mniNextPage->setEnabled(m_morePages);
}

void TfrmPrintPreview::RenderFailed(const QString &reason)
{
    if (m_failureTold)
        return;
    // Set before the box opens, so that a failure raised while it is open does not open another.
    m_failureTold = true;
    ShowMessageBox(QStringLiteral("The page could not be drawn: %1").arg(reason), FailureCaption, TMsgButtons::Ok,
                   TMsgIcon::Information);
}

void TfrmPrintPreview::SizeBitmap()
{
    const QSize client = ClientSize();
    const long double pageWidth = m_pageProps->PageWidth();
    const long double pageHeight = m_pageProps->PageHeight();
    // A client area this small shows no page.
    const bool room = client.width() > 2 * Border && client.height() > 2 * Border;
    QSize size;
    if (pageWidth > 0 && pageHeight > 0) {
        if (m_actualSize) {
            // Inches times dots per inch: 8.5 by 11 inches at 96 dots per inch make 816 by 1056
            // pixels, whatever the window's size.
            size = QSize(Round(pageWidth * m_client->logicalDpiX()), Round(pageHeight * m_client->logicalDpiY()));
        } else if (room) {
            // The side that fills up first decides. For 8.5 by 11 in a 640 by 800 area the page's
            // ratio 1.29 is not below the area's 1.25, so the height becomes 780 and the width
            // about 603. The same sheet turned, ratio 0.77, gets width 620 and height about 479.
            const long double ratio = pageHeight / pageWidth;
            if (ratio < static_cast<long double>(client.height()) / client.width()) {
                const int width = client.width() - 2 * Border;
                size = QSize(width, Round(ratio * width));
            } else {
                const int height = client.height() - 2 * Border;
                size = QSize(Round(height / ratio), height);
            }
        }
    }
    m_bitmap->Resize(room ? size : QSize());
    // At actual size the ranges stay those of the page even while it is
    // not shown, so that scroll bars coming and going cannot make the
    // client area alternate between too small and large enough.
    SetScrollRanges(size);
    // Must follow Resize, since m_page draws on the bitmap that has just changed size.
    m_page->Refresh();
}

void TfrmPrintPreview::SetScrollRanges(QSize page)
{
    const QSize client = ClientSize();
    // The range holds the page and a border on both sides. A page 1056 high gives 1076; in an area
    // 800 high the bar then ends at 276, which puts the page's lower edge 10 pixels above the
    // area's.
    m_horzRange = std::max(page.width(), 0) + 2 * Border;
    m_vertRange = std::max(page.height(), 0) + 2 * Border;
    m_horzIncrement = Round(m_horzRange / 10.0L);
    m_vertIncrement = Round(m_vertRange / 10.0L);
    QScrollBar *horz = m_client->horizontalScrollBar();
    horz->setRange(0, std::max(0, m_horzRange - client.width()));
    horz->setPageStep(std::max(1, client.width()));
    horz->setSingleStep(std::max(1, m_horzIncrement));
    QScrollBar *vert = m_client->verticalScrollBar();
    vert->setRange(0, std::max(0, m_vertRange - client.height()));
    vert->setPageStep(std::max(1, client.height()));
    vert->setSingleStep(std::max(1, m_vertIncrement));
}

void TfrmPrintPreview::UpdateDrawPosition()
{
    const QPoint at = DrawPosition();
    m_drawLeft = at.x();
    m_drawTop = at.y();
}

void TfrmPrintPreview::DrawPage(QPainter &painter)
{
    if (PageImage().isNull())
        return;
    UpdateDrawPosition();
    painter.drawImage(QPoint(m_drawLeft, m_drawTop), PageImage());
}

void TfrmPrintPreview::FormResize()
{
    if (m_pageProps)
        ShowCurrentPage();
}

void TfrmPrintPreview::FormKeyDown(QKeyEvent *event)
{
    QScrollBar *horz = m_client->horizontalScrollBar();
    QScrollBar *vert = m_client->verticalScrollBar();
    // Arrow and page keys on the keypad carry an extra modifier; masking it makes them act like
    // the others.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QSize client = ClientSize();
    // The test compares with the full range, which is larger than the bar's maximum, so at the
    // lower end it may still allow a step; setValue then holds the value within the bar's limits.
    const auto step = [](QScrollBar *bar, bool allowed, int by) {
        if (allowed)
            bar->setValue(bar->value() + by);
    };
    switch (event->key()) {
    case Qt::Key_Up: step(vert, vert->value() > 0, -m_vertIncrement); break;
    case Qt::Key_Down: step(vert, vert->value() < m_vertRange, m_vertIncrement); break;
    case Qt::Key_Left: step(horz, horz->value() > 0, -m_horzIncrement); break;
    case Qt::Key_Right: step(horz, horz->value() < m_horzRange, m_horzIncrement); break;
    case Qt::Key_PageDown:
        // Plain Page Down scrolls by one client height, with Ctrl by one client width. With
        // another modifier the event stays ignored and goes on to the window. The arrow keys do
        // not look at modifiers.
        if (modifiers == Qt::NoModifier)
            step(vert, vert->value() < m_vertRange, client.height());
        else if (modifiers == Qt::ControlModifier)
            step(horz, horz->value() < m_horzRange, client.width());
        else
            return;
        break;
    case Qt::Key_PageUp:
        if (modifiers == Qt::NoModifier)
            step(vert, vert->value() > 0, -client.height());
        else if (modifiers == Qt::ControlModifier)
            step(horz, horz->value() > 0, -client.width());
        else
            return;
        break;
    default: return;
    }
    event->accept();
    m_client->viewport()->update();
}

void TfrmPrintPreview::NextPageClick()
{
    if (!m_morePages)
        return;
    ++m_pageNumber;
    ShowCurrentPage();
}

void TfrmPrintPreview::PrevPageClick()
{
    if (m_pageNumber < 2)
        return;
    --m_pageNumber;
    ShowCurrentPage();
}

void TfrmPrintPreview::ZoomClick()
{
    // Switched before the policies change, because a scroll bar that appears or goes can resize
    // the client area and draw the page at once, which must already use the new size.
    m_actualSize = !m_actualSize;
    const Qt::ScrollBarPolicy policy = m_actualSize ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_client->setHorizontalScrollBarPolicy(policy);
    m_client->setVerticalScrollBarPolicy(policy);
    ShowCurrentPage();
    if (m_actualSize) {
        // Reset only after ShowCurrentPage has set the new ranges, so that actual size starts at
        // the page's top-left corner.
        m_client->horizontalScrollBar()->setValue(0);
        m_client->verticalScrollBar()->setValue(0);
        m_drawLeft = m_drawTop = Border;
    }
    m_client->viewport()->update();
}
