/*
 * Opens, fills and closes a list of function names beside a tape cell and hands the chosen name to
 * the documents through mediator events. ShowFunctionPickList asks for the cell and its entry,
 * keeps the entry's text and selection, then creates and places the list or refills the open one.
 * The list reports its end through OnClosed to FunctionPickListClosed, which first notifies the
 * close observer and then sends the kept entry with the name. The placing arithmetic stands apart
 * in PickListPlace, which touches no widget.
 */
#include "CalcFunctionPickList.h"

#include "CalcMessages.h"
#include "Calculat.h"
#include "PICKLIST.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvGloPrc.h"
#include "qvGloPrc_probes.h"
#include "qvMsgSto.h"
#include "qxGloObj.h"
#include "tExtGridView.h"

#include <QApplication>

namespace Calculat {

TPickListPlace PickListPlace(const TEdgeRect &cell, int horizontalOffset, const QSize &list, bool tallList,
                             const QRect &mainWindow, const QRect &workArea)
{
    const int width = list.width();
    const int height = list.height();
    const int areaRight = workArea.left() + workArea.width();
    const int areaBottom = workArea.top() + workArea.height();
    TPickListPlace place;
    place.Height = height;
    if (tallList && height < mainWindow.height()) {
        place.Top = mainWindow.top();
        place.Height = mainWindow.height();
    } else {
        // Cell edges 100 and 120 with a list 200 high give 100 + 10 - 100 = 10. The two tests
        // below then push the list down from the work area's top or up from its bottom.
        place.Top = cell.Top + (cell.Bottom - cell.Top) / 2 - height / 2;
        if (place.Top < workArea.top())
            place.Top = workArea.top() + 1;
        if (place.Top + height - 1 > areaBottom)
            place.Top = areaBottom - height;
    }
    place.Left = cell.Right + horizontalOffset;
    // With the cell ending at 900, an offset of 20, a width of 200 and a work area ending at 1000,
    // 920 + 199 passes the edge, so the list goes left of the main window. The left edge is tested
    // last and has the final word.
    if (place.Left + width - 1 > areaRight)
        place.Left = mainWindow.left() - width - 1;
    if (place.Left < workArea.left())
        place.Left = workArea.left() + 1;
    return place;
}

void PositionPickList(const TEdgeRect &cell, int horizontalOffset, TfrmPickList &list, bool tallList,
                      const QWidget &mainWindow)
{
    const QSize size(list.frameGeometry().width(), list.GetHeight());
    const TPickListPlace place = PickListPlace(cell, horizontalOffset, size, tallList, mainWindow.frameGeometry(),
                                               qvGloPrc::WorkAreaOf(mainWindow.screen()));
    list.SetPosition(place.Left, place.Top, place.Height);
}

} // namespace Calculat

namespace {

// Opening needs a handler for the first two events; the third is looked up only once a name has
// been chosen.
const QString GetInfoEvent = QStringLiteral("FileMgr_GetFunctionPickListInfo");
const QString NoteStateEvent = QStringLiteral("FileMgr_NotePickListWindowState");
const QString InsertEvent = QStringLiteral("FileMgr_InsertFunctionNameIntoCurrentEntry");

} // namespace

TCalcFunctionPickList::TCalcFunctionPickList(TfrmCalc &window) : m_window(window) {}

TCalcFunctionPickList::~TCalcFunctionPickList()
{
    // The window closes an open list while its documents live; one left now
    // goes without a notice, to nobody.
    if (m_pickList) {
        // OnClosed captures this object, so it is cleared before the delete could make the list
        // call it.
        m_pickList->OnClosed = nullptr;
        delete m_pickList.data();
    }
}

void TCalcFunctionPickList::ShowFunctionPickList(quint32 group, int tallList)
{
    const TStMediator &mediator = m_window.Mediator();
    if (!mediator.IsHandled(GetInfoEvent) || !mediator.IsHandled(NoteStateEvent))
        return;
    TEntryFunctionPickListInfo info;
    if (!m_window.Messages().Send(GetInfoEvent, nullptr, &info))
        return;
    if (!info.CanReceiveFunction) {
        qvMsgSto::SetLastBeepMessage(
            QStringLiteral("The tape cell containing the focus highlight cannot receive a function name."));
        MessageBeep();
        return;
    }
    const QStringList names = GroupNames(group, info.FunctionList);
    // Stored on a refill too, so a name goes with the entry of the latest call, not of the first.
    m_group = group;
    m_entryText = info.EntryText;
    m_selStart = info.SelStart;
    m_selLength = info.SelLength;
    if (m_pickList) {
        // A refill keeps the list's place, its observer and the showing flags.
        m_pickList->Fill(names, info.SearchText, info.AliasedName);
        return;
    }

    auto *list = new TfrmPickList(&m_window, names);
    m_pickList = list;
    list->SetCaption(QStringLiteral("Choose Function"));
    list->OnClosed = [this](TfrmPickList &, const QString &chosenName) { FunctionPickListClosed(chosenName); };
    list->ShowNoActivate();
    Calculat::PositionPickList(ScreenRect(info.CellRect), info.PickListWidth, *list, tallList == 1, m_window);
    list->SelectMatching(info.SearchText, info.AliasedName);
    SetPickListShowing(true);
    m_closeObserver = std::make_unique<TPickListCloseObserver>();
    TFunctionPickListWindowStateInfo state;
    state.PickListForm = list;
    // A bare pointer: this object owns the observer and releases it in FunctionPickListClosed.
    state.Observer = m_closeObserver.get();
    m_window.Messages().Send(NoteStateEvent, &state);
}

void TCalcFunctionPickList::FunctionPickListClosed(const QString &chosenName)
{
    if (m_closeObserver) {
        TFunctionPickListWindowStateInfo state;
        state.Observer = m_closeObserver.get();
        // Notify must come before the reset, while the observer handed out at opening still
        // exists.
        m_closeObserver->Notify(state);
        m_closeObserver.reset();
    }
    // Cleared before the insert message below, so code run by that message finds no open list.
    m_pickList = nullptr;
    SetPickListShowing(false);
    if (chosenName.isEmpty() || !m_window.Mediator().IsHandled(InsertEvent))
        return;
    if (m_group != OftenUsedGroup)
        qxGloObj::ApplControlData()->AddRecentlySelectedFunction(chosenName);
    // The selection's length goes before its start here; both are integers, so a swap would
    // compile unnoticed.
    const TEntryFunctionInsertInfo insert(chosenName, m_selLength, m_selStart, m_entryText);
    m_window.Messages().Send(InsertEvent, &insert);
}

TfrmPickList *TCalcFunctionPickList::PickList() const
{
    return m_pickList;
}

bool TCalcFunctionPickList::CloseFunctionPickList()
{
    if (!m_pickList)
        return false;
    // The clean-up is left to FunctionPickListClosed, which the list calls through OnClosed.
    m_pickList->close();
    return true;
}

QStringList TCalcFunctionPickList::GroupNames(quint32 group, const TEntryFunctionList *functions)
{
    QStringList names;
    if (!functions)
        return names;
    if (group == OftenUsedGroup || group == RecentlySelectedGroup) {
        const TApplControlData *settings = qxGloObj::ApplControlData();
        if (!settings)
            return names;
        for (const QString &name :
             group == OftenUsedGroup ? settings->OftenUsedFunctions() : settings->RecentlySelectedFunctions())
            if (functions->ContainsName(name))
                names.append(name);
        return names;
    }
    functions->ListNamesByCategory(group, names);
    return names;
}

TEdgeRect TCalcFunctionPickList::ScreenRect(const TEdgeRect &cell) const
{
    // The grid the user types in, else the one in view.
    TZor_ExtStringGridView *view = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && !view; w = w->parentWidget())
        view = qobject_cast<TZor_ExtStringGridView *>(w);
    // The focus may be in a grid of another window, whose offset would be wrong for this cell; the
    // first visible grid of this window serves instead.
    if (!view || view->window() != &m_window) {
        view = nullptr;
        for (TZor_ExtStringGridView *candidate : m_window.findChildren<TZor_ExtStringGridView *>())
            if (candidate->isVisible()) {
                view = candidate;
                break;
            }
    }
    const QWidget *client = view ? view->viewport() : static_cast<const QWidget *>(&m_window);
    // With the viewport's corner at 300, 200 on the screen, a cell corner at 10, 40 becomes 310,
    // 240.
    const QPoint offset = client->mapToGlobal(QPoint(0, 0));
    return TEdgeRect{cell.Left + offset.x(), cell.Top + offset.y(), cell.Right + offset.x(),
                     cell.Bottom + offset.y()};
}

void TCalcFunctionPickList::SetPickListShowing(bool showing)
{
    if (TApplControlData *settings = qxGloObj::ApplControlData())
        settings->SetPickListShowing(showing);
    qvGloPrc::SetFunctionPickListOpen(showing);
}
