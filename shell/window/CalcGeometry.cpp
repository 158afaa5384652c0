/*
 * Sets the main window's size and place so that the tape area, the space the panels leave to the
 * documents, gets the height and width wanted. Facts about the documents come from mediator
 * questions, panel sizes and hide flags from the window's form and state. The resize calls here
 * run under TOwnChange, so that WindowResized can tell them from the user's. The user's resizes
 * form a burst between EnterSizeMove and ExitSizeMove, ended by a timer, and the width found at
 * its end becomes a lower limit in FitWidthToDocuments. RestoreWindowGeometry and
 * StoreWindowGeometry carry the client area's geometry between runs.
 */
#include "CalcGeometry.h"

#include "CalcDisplay.h"
#include "CalcForm.h"
#include "CalcMessages.h"
#include "CalcRefresh.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvFilMgr.h"
#include "qvGloPrc_probes.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QRegion>
#include <QStyle>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>

namespace {

// A stored size a window can have on one of the screens.
bool CanBeWindowSize(qint32 size, int largest)
{
    // Turns down 0 and the -1 that StoreWindowGeometry writes when there is no valid geometry.
    return size > 0 && size <= largest;
}

// The whole rectangle lies in the screens' areas taken together.
bool LiesOnScreens(const QRect &rect, const QList<QRect> &areas)
{
    // Each area is cut out of the rectangle, and nothing may remain. A bar from 1800 to 2200 thus
    // passes on two screens side by side, each 1920 wide, though neither holds it alone.
    QRegion outside(rect);
    for (const QRect &area : areas)
        outside -= area;
    return outside.isEmpty();
}

// The area holding the point; the first one when none does.
QRect AreaHolding(const QPoint &point, const QList<QRect> &areas)
{
    for (const QRect &area : areas)
        if (area.contains(point))
            return area;
    // With an empty list this is a null rectangle, not an error.
    return areas.value(0);
}

} // namespace

TCalcGeometry::TCalcGeometry(TfrmCalc &window) : m_window(window)
{
    // WindowResized starts the timer again at each event, so it fires once, after the last one.
    m_resizeBurst.setSingleShot(true);
    m_resizeBurst.setInterval(ResizeBurstEndMs);
    connect(&m_resizeBurst, &QTimer::timeout, this, [this] { ExitSizeMove(); });
}

TCalcGeometry::~TCalcGeometry()
{
    // The application object may already be gone when the window is destroyed late, hence the test
    // of qApp.
    if (m_hooked && qApp)
        qApp->removeEventFilter(this);
}

// --- Sizes ----------------------------------------------------------------------------------------

int TCalcGeometry::ClientHeight() const
{
    return m_window.centralWidget() ? m_window.centralWidget()->height() : m_window.height();
}

int TCalcGeometry::ClientWidth() const
{
    return m_window.centralWidget() ? m_window.centralWidget()->width() : m_window.width();
}

int TCalcGeometry::NonClientHeight() const
{
    // What the window holds besides its central widget; the window manager's frame is not in it,
    // as height() leaves that out. It is 0 without a central widget.
    return m_window.height() - ClientHeight();
}

int TCalcGeometry::NonClientWidth() const
{
    return m_window.width() - ClientWidth();
}

int TCalcGeometry::PanelsAroundTapeAreaHeight() const
{
    const TCalcForm &form = m_window.Form();
    // These are the current heights, so a hidden panel counts with the little it keeps. A sum
    // taken before a panel changes is out of date afterwards.
    return form.pnlBottomPanel->height() + form.pnlUpperTopFiller->height() + form.pnlLowerTopFiller->height() +
           form.pnlTopControlBarContainer->height();
}

int TCalcGeometry::PanelsBesideTapeAreaWidth() const
{
    const TCalcForm &form = m_window.Form();
    // The scroll bar's extent is counted whether or not one shows. With 17 for it, a filler of 5
    // and a hidden keypad of 7, the sum is 17 + 5 + 7 + 8 = 37.
    return m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_window) +
           form.pnlLeftFiller->width() + form.pnlKeypad->width() + 8;
}

int TCalcGeometry::TapeAreaHeightFor(const QSize &windowSize) const
{
    // A window 600 high with 25 outside the client area and panels of 75 leaves 500. The size is a
    // parameter so that EnterSizeMove can measure the one before the burst.
    return windowSize.height() - NonClientHeight() - PanelsAroundTapeAreaHeight();
}

int TCalcGeometry::TapeAreaWidthFor(const QSize &windowSize) const
{
    return windowSize.width() - NonClientWidth() - PanelsBesideTapeAreaWidth();
}

int TCalcGeometry::GetTapeAreaHeight() const
{
    return TapeAreaHeightFor(m_window.size());
}

int TCalcGeometry::GetTapeAreaWidth() const
{
    return TapeAreaWidthFor(m_window.size());
}

QRect TCalcGeometry::WorkArea() const
{
    return qvGloPrc::WorkAreaOf(m_window.screen());
}

bool TCalcGeometry::MaximizedOrMinimized() const
{
    // Full screen counts too: in all three states the size belongs to the state and must not be
    // set from here.
    return m_window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

void TCalcGeometry::SetClientHeight(int height)
{
    // The guard is a counter, not a flag, so this can run inside SetTapeAreaHeight's own guard
    // without ending it early.
    const TOwnChange own(*this);
    m_window.resize(m_window.width(), height + NonClientHeight());
}

void TCalcGeometry::SetClientWidth(int width)
{
    const TOwnChange own(*this);
    m_window.resize(width + NonClientWidth(), m_window.height());
}

// The height with the window's frame.
void TCalcGeometry::SetFrameHeight(int height)
{
    const TOwnChange own(*this);
    // resize() takes the size without the frame. For a frame height of 1000 and a frame that adds
    // 40, the window gets 960.
    m_window.resize(m_window.width(), height - (m_window.frameGeometry().height() - m_window.height()));
}

void TCalcGeometry::MakeOnePixelLower()
{
    const TOwnChange own(*this);
    m_window.resize(m_window.width(), m_window.height() - 1);
}

// Panels that changed their size take their places now, not when the
// posted layout request arrives.
void TCalcGeometry::ActivateLayouts()
{
    const TOwnChange own(*this);
    if (QWidget *client = m_window.centralWidget(); client && client->layout())
        client->layout()->activate();
    if (m_window.layout())
        m_window.layout()->activate();
}

void TCalcGeometry::SetTapeAreaHeight(int height)
{
    if (MaximizedOrMinimized())
        return;
    const TOwnChange own(*this);
    const int clientHeight = height + PanelsAroundTapeAreaHeight();
    if (clientHeight != ClientHeight())
        SetClientHeight(clientHeight);
    const QRect area = WorkArea();
    // The work area wins over the height asked for; the tape area is then lower than the caller
    // wanted.
    if (m_window.frameGeometry().height() > area.height())
        SetFrameHeight(area.height());
    CheckGridIPEBugHeight();
    // Read only now, since the check above may have taken a pixel off the height.
    const QRect frame = m_window.frameGeometry();
    // QRect's bottom is the last row inside, hence the + 1: in an area of rows 0 to 1039 a frame
    // 800 high moves to 240 and ends at 1039.
    if (frame.bottom() > area.bottom())
        m_window.move(m_window.x(), area.bottom() + 1 - frame.height());
}

void TCalcGeometry::FitWidthToDocuments()
{
    TCalcWindowState &state = m_window.State();
    if (state.Destroying || MaximizedOrMinimized())
        return;
    const auto required = m_window.Mediator().Ask<TMedInteger>(QStringLiteral("FileMgr_GetRequiredFileDisplayWidth"));
    if (!required)
        return;
    int width = required->Value;
    // -1 means that no user width is set. With one tab of one page and the tool bar hidden, the
    // user's width is forgotten and the documents alone decide.
    if (const TFileManager *files = m_window.Files();
        files && files->GetDocumentTabCount() == 1 && files->GetCurrentDocumentPageCount(0) == 1 && state.HideToolbar)
        state.UserTapeAreaWidth = -1;
    // The user's width only widens: 400 required and 520 from the user give 520, and with 37
    // beside the tape area the client becomes 557 wide.
    if (state.UserTapeAreaWidth != -1)
        width = std::max(width, state.UserTapeAreaWidth);
    width += PanelsBesideTapeAreaWidth();

    const QRect area = WorkArea();
    // The window already spans the work area and still needs more, so there is nothing to gain;
    // the editor reset below is left out as well.
    if (m_window.frameGeometry().width() == area.width() && ClientWidth() < width)
        return;
    const TOwnChange own(*this);
    SetClientWidth(width);
    const int frameExtra = m_window.frameGeometry().width() - m_window.width();
    if (m_window.frameGeometry().width() > area.width())
        m_window.resize(area.width() - frameExtra, m_window.height());
    const QRect frame = m_window.frameGeometry();
    if (frame.right() > area.right())
        m_window.move(area.right() + 1 - frame.width(), m_window.y());
    // Sent after the last width change and move, so the editor is reset against the window's new
    // width.
    m_window.Messages().Send(QStringLiteral("FileMgr_ResetCurrCalcInplaceEditor"));
    CheckGridIPEBugHeight();
}

// --- Panels and hide switches -------------------------------------------------------------------------

void TCalcGeometry::LayoutPanel(const std::function<void()> &shape)
{
    // Row and height are read before shape changes the panel. If the panels shrink from 100 to 41
    // around a tape area of 500, the client goes from 600 to 541 and the tape area stays at 500.
    const auto topRow = m_window.Mediator().Ask<TMedLongint>(QStringLiteral("FileMgr_GetCurrentTapeTopRowNum"));
    const TMedLongint row(topRow ? topRow->Value : 1);
    const int height = GetTapeAreaHeight();
    shape();
    ActivateLayouts();
    m_window.Messages().Send(QStringLiteral("FileMgr_SetCurrentTapeTopRowNum"), &row);
    // Has no effect while the window is maximized; the tape area then takes up the panel's
    // difference itself.
    SetTapeAreaHeight(height);
}

void TCalcGeometry::LayoutBottomPanel()
{
    const bool hidden = m_window.State().HideBottomPanel;
    LayoutPanel([this, hidden] {
        TCalcForm &form = m_window.Form();
        form.pnlBottomPanel->setFixedHeight(hidden ? HiddenPanelHeight : m_window.State().DesignBottomPanelHeight);
        form.pnlStatus->setFrameShape(hidden ? QFrame::NoFrame : QFrame::Panel);
        form.pnlStatus->setFrameShadow(QFrame::Raised);
    });
}

void TCalcGeometry::LayoutToolbar()
{
    const bool hidden = m_window.State().HideToolbar;
    LayoutPanel([this, hidden] {
        m_window.Form().pnlTopControlBarContainer->setFixedHeight(
            hidden ? HiddenPanelHeight : m_window.State().DesignTopControlBarHeight);
    });
}

void TCalcGeometry::SetHideKeypad(bool hide)
{
    TCalcForm &form = m_window.Form();
    TCalcWindowState &state = m_window.State();
    form.mniOptionsHideKeypad->setChecked(hide);
    state.HideKeypad = hide;
    // The keys do not show in the narrow strip; those that showed come
    // back with it, the lower pages as their own option says.
    const char *const shownBefore = "shownBeforeKeypadHidden";
    for (QWidget *child : form.pnlKeypad->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (hide) {
            // Only the first hide records the state. A second one would find the children hidden
            // already and record that, and they would not come back.
            if (!child->property(shownBefore).isValid())
                child->setProperty(shownBefore, !child->isHidden());
            child->setVisible(false);
        } else if (child == form.pgeKeypad) {
            // The pages follow their own option rather than the record, since
            // SetHideLowerKeypadButtons may have changed it while the keypad was hidden.
            child->setVisible(!state.HideLowerKeypadBtns);
            // An invalid QVariant removes the property, so the next hide records afresh.
            child->setProperty(shownBefore, QVariant());
        } else if (const QVariant shown = child->property(shownBefore); shown.isValid()) {
            child->setVisible(shown.toBool());
            child->setProperty(shownBefore, QVariant());
        }
    }
    if (hide) {
        form.pnlKeypad->setFixedWidth(HiddenKeypadWidth);
        m_window.Messages().PostMessage(TCalcMessages::UM_EnsureSelectionVisible);
    } else {
        form.pnlKeypad->setFixedWidth(state.DesignKeypadWidth);
    }
    // Puts the new keypad width in place before the refresh below runs.
    ActivateLayouts();
    m_window.Refresh().RefreshForCurrentFile();
}

void TCalcGeometry::SetHideLowerKeypadButtons(bool hide)
{
    TCalcForm &form = m_window.Form();
    form.mniOptionsHideLowerKeypadBtns->setChecked(hide);
    m_window.State().HideLowerKeypadBtns = hide;
    // Both switches must be off for the pages to show. While the keypad is hidden only the flag
    // changes, and SetHideKeypad reads it later.
    form.pgeKeypad->setVisible(!hide && !m_window.State().HideKeypad);
}

void TCalcGeometry::SetHideBottomPanel(bool hide)
{
    m_window.Form().mniOptionsHideBottomPanel->setChecked(hide);
    // Stored before the refresh; the panel's height itself is set in LayoutBottomPanel, which
    // reads this flag.
    m_window.State().HideBottomPanel = hide;
    m_window.Refresh().RefreshForCurrentFile();
}

void TCalcGeometry::SetHideToolbar(bool hide)
{
    m_window.Form().mniOptionsHideToolbar->setChecked(hide);
    m_window.State().HideToolbar = hide;
    m_window.Refresh().RefreshForCurrentFile();
}

void TCalcGeometry::SetHideNonessentialMenus(bool hide)
{
    m_window.Form().mniOptionsHideNonessentialMenus->setChecked(hide);
    m_window.State().HideNonessentialMenus = hide;
    m_window.Refresh().RefreshForCurrentFile();
}

bool TCalcGeometry::IsGridIPEBugHeight() const
{
    const auto answer = m_window.Mediator().Ask<TMedBoolean>(QStringLiteral("FileMgr_IsGridIPEBugHeight"));
    return answer && answer->Value;
}

void TCalcGeometry::CheckGridIPEBugHeight()
{
    if (IsGridIPEBugHeight())
        MakeOnePixelLower();
}

// --- The window's geometry between runs ----------------------------------------------------------------------

void TCalcGeometry::CentreInWorkArea(const QRect &area)
{
    const TOwnChange own(*this);
    const QRect frame = m_window.frameGeometry();
    QPoint place = frame.topLeft();
    // Each direction is centred only if the frame is smaller than the area there, otherwise it
    // keeps its place. A frame 800 high in an area of 1040 starts 120 below the area's top.
    if (frame.height() < area.height())
        place.setY(area.top() + (area.height() - frame.height()) / 2);
    if (frame.width() < area.width())
        place.setX(area.left() + (area.width() - frame.width()) / 2);
    m_window.move(place);
}

void TCalcGeometry::RestoreWindowGeometry()
{
    const TOwnChange own(*this);
    const TApplControlData &settings = *qxGloObj::ApplControlData();
    const QList<QRect> areas = qvGloPrc::WorkAreas();
    const QRect primary = qvGloPrc::PrimaryWorkArea();
    int largestWidth = 0;
    int largestHeight = 0;
    for (const QRect &area : areas) {
        largestWidth = std::max(largestWidth, area.width());
        largestHeight = std::max(largestHeight, area.height());
    }

    // The stored place is the client area's (see StoreWindowGeometry). It
    // counts when the title bar above it lies on the screens there are now.
    const bool leftStored = settings.FormLeft() != -1;
    const bool topStored = settings.FormTop() != -1;
    const QRect client = m_window.geometry();
    // A coordinate stored as -1 is replaced by the window's current one, so one stored alone still
    // counts.
    const QPoint place(leftStored ? settings.FormLeft() : client.left(), topStored ? settings.FormTop() : client.top());
    const int titleBarHeight = std::max(client.top() - m_window.frameGeometry().top(), MinTitleBarHeight);
    const int frameHeightExtra = m_window.frameGeometry().height() - m_window.height();
    // The stored width serves only to test the title bar; the resize below keeps the window's
    // current width.
    const int width = CanBeWindowSize(settings.FormWidth(), largestWidth) ? settings.FormWidth()
                                                                          : m_window.frameGeometry().width();
    // The strip just above the client area: for a place at 100, 50 and a bar 30 high it covers
    // rows 20 to 49.
    const QRect titleBar(place - QPoint(0, titleBarHeight), QSize(width, titleBarHeight));
    bool placeKept = true;
    if (leftStored || topStored) {
        placeKept = LiesOnScreens(titleBar, areas);
        // move() places the frame while the stored place is the client's, so the window is shifted
        // by the difference. From frame 0, 0 and client 4, 30, a stored 104, 130 gives a move to
        // 100, 100.
        if (placeKept)
            m_window.move(m_window.pos() + place - client.topLeft());
    }

    if (CanBeWindowSize(settings.FormHeight(), largestHeight)) {
        const QRect area = placeKept ? AreaHolding(titleBar.topLeft(), areas) : primary;
        // The stored height is the client's, so the frame's share comes off the limit: an area of
        // 1040 and a frame of 30 allow 1010.
        m_window.resize(m_window.width(), std::min(settings.FormHeight(), area.height() - frameHeightExtra));
        if (!placeKept) {
            CentreInWorkArea(primary);
        } else if (const QRect frame = m_window.frameGeometry(); frame.bottom() > area.bottom()) {
            m_window.move(m_window.x(), area.bottom() + 1 - frame.height());
        }
        return;
    }
    const QTabWidget *pages = m_window.Form().pgeKeypad;
    // Without a usable stored height the tape area gets the distance down to the middle of the
    // keypad's pages, as with y 200 and height 300, which give 350.
    SetTapeAreaHeight(pages->y() + pages->height() / 2);
    CentreInWorkArea(primary);
}

void TCalcGeometry::StoreWindowGeometry()
{
    TApplControlData &settings = *qxGloObj::ApplControlData();
    const QRect normal = m_window.normalGeometry();
    // The -1 values read back as nothing stored: RestoreWindowGeometry tests the place for them,
    // and CanBeWindowSize turns them down as sizes.
    if (!normal.isValid()) {
        settings.SetFormLeft(-1);
        settings.SetFormTop(-1);
        settings.SetFormHeight(-1);
        settings.SetFormWidth(-1);
        return;
    }
    // The place and the size are the client area's. The frame is the
    // window manager's: it is not known yet when the place is restored at
    // the first show, and what the window heard of it last may be out of
    // date, so a place measured on it would move the window by the frame at
    // each run.
    settings.SetFormLeft(normal.left());
    settings.SetFormTop(normal.top());
    settings.SetFormHeight(normal.height());
    settings.SetFormWidth(normal.width());
}

// --- The user's resize ------------------------------------------------------------------------------------

void TCalcGeometry::WindowResized(const QSize &oldSize, const QSize &newSize)
{
    // Resizes made under TOwnChange, before the first show is over, while closing or while hidden
    // must not start a burst, or their width would be kept as the user's.
    if (m_ownChanges > 0 || m_window.State().FirstShow || m_window.State().Destroying || !m_window.isVisible() ||
        !oldSize.isValid() || oldSize == newSize)
        return;
    // A window grown to its least size grows with its contents.
    if (oldSize.width() < m_window.minimumWidth() || oldSize.height() < m_window.minimumHeight())
        return;
    if (MaximizedOrMinimized()) {
        // Remembered so that the step back can be told: after 1920 by 1040 maximized, the next
        // event has that as its old size.
        m_stateSize = newSize;
        return;
    }
    // Back from maximized: the window's state, not the user's size.
    if (oldSize == m_stateSize) {
        // Forgotten after one use, so a later resize by the user that starts from the same size
        // counts.
        m_stateSize = QSize();
        return;
    }
    // Only the first event of a burst knows the size before it; later ones carry sizes from the
    // middle of the drag.
    if (!m_resizeBurst.isActive())
        EnterSizeMove(oldSize);
    m_resizeBurst.start();
}

void TCalcGeometry::EnterSizeMove(const QSize &sizeBefore)
{
    TCalcWindowState &state = m_window.State();
    m_sizeBeforeBurst = sizeBefore;
    // The baseline for ExitSizeMove, which compares it with the tape area at the end of the burst.
    state.SizeMoveTapeAreaWidth = TapeAreaWidthFor(sizeBefore);
    state.SizeMoveTapeAreaHeight = TapeAreaHeightFor(sizeBefore);
    const auto visible =
        m_window.Mediator().Ask<TMedBoolean>(QStringLiteral("gstrFileMgr_IsVisibleDocSelectedCellVisible"));
    // Asked at the start, because the resize itself may push the cell out of view. No answer
    // counts as not visible.
    state.SizeMoveSelectedCellVisible = visible && visible->Value;
}

void TCalcGeometry::ExitSizeMove()
{
    // Needed when the end does not come from the timer, which would otherwise fire and end the
    // burst again.
    m_resizeBurst.stop();
    TCalcWindowState &state = m_window.State();
    if (state.Destroying)
        return;
    const TOwnChange own(*this);
    if (IsGridIPEBugHeight()) {
        MakeOnePixelLower();
        // One pixel less was not enough, so the height is now worked out from the grids
        // themselves.
        if (IsGridIPEBugHeight()) {
            const auto grids =
                m_window.Mediator().Ask<TMedInteger>(QStringLiteral("FileMgr_GetCurrCalcGridsClientHeight"));
            if (!grids)
                return;
            // With panels of 100 and grids of 395 the least client height is 100 + 395 + 5 = 500.
            // The window is only raised to it, never lowered.
            const int least = PanelsAroundTapeAreaHeight() + grids->Value + 5;
            if (ClientHeight() < least)
                SetClientHeight(least);
        }
    }
    // A drag that changes only the height leaves the user's width as it was, so
    // FitWidthToDocuments gets no new lower limit from it.
    if (GetTapeAreaWidth() != state.SizeMoveTapeAreaWidth)
        state.UserTapeAreaWidth = GetTapeAreaWidth();
    // Compared after the corrections above, so the documents hear only of a height that really
    // differs from the one before the burst.
    if (GetTapeAreaHeight() != state.SizeMoveTapeAreaHeight)
        m_window.Messages().Send(QStringLiteral("FileMgr_OnVisibleClientAreaHeightChanged"));
    // A cell that was out of view before the burst stays there; only one the user could see is
    // brought back.
    if (m_window.size() != m_sizeBeforeBurst && state.SizeMoveSelectedCellVisible) {
        m_window.Display().EnsureSelectedTapeCellVisible();
        m_window.Display().EnsureSelectedTableCellVisible();
    }
}
