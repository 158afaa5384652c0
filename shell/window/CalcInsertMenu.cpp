/*
 * Connects the Insert menu's items and the function items of Edit > Insert to their actions, and
 * decides which can be chosen. One table pairs the function items of both menus with the group
 * they open, and a second maps the remaining Insert items to the Edit items they run. A click on a
 * function item goes through a replaceable opener, while the enabling is worked out afresh from a
 * record requested by message each time the opening rules run. The same group number serves both
 * as the opener's argument and as the key to the enabling rule.
 */
#include "CalcInsertMenu.h"

#include "CalcEditMenu.h"
#include "CalcForm.h"
#include "CalcFunctionPickList.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QMenu>

namespace {

using F = TCalcForm;

// Pointers to members let one constant table describe the items without a form at hand; they are
// applied to the window's form with form.*.
struct TFunctionItem {
    QAction *F::*EditItem;
    QAction *F::*InsertItem;
    quint32 Group;
    int TallList;
};

// A row's group also picks its rule in ApplyFunctionItemRules: the often used, recently selected
// and data set groups have their own, and other values take the default. The miscellaneous row
// passes 4096 + 8192 = 12288 as one group value.
const TFunctionItem FunctionItems[] = {
    {&F::mniEditInsertOftenUsedFunction, &F::mniInsertOftenUsedFunction, TCalcFunctionPickList::OftenUsedGroup, 0},
    {&F::mniEditInsertRecentlySelectedFunction, &F::mniInsertRecentlySelectedFunction,
     TCalcFunctionPickList::RecentlySelectedGroup, 0},
    {&F::mniEditInsertAnyTypeFunction, &F::mniInsertAnyTypeFunction, 0, 1},
    {&F::mniEditInsertLimitFunction, &F::mniInsertLimitFunction, 16384, 0},
    {&F::mniEditInsertMiscFunction, &F::mniInsertMiscellaneousFunction, 4096 + 8192, 0},
    {&F::mniEditInsertRoundTruncFunction, &F::mniInsertRoundTruncateFunction, 16, 0},
    {&F::mniEditInsertStatisticsDataSetFunction, &F::mniInsertStatisticsDataSetFunction,
     TCalcInsertMenu::StatisticsDataSetGroup, 1},
    {&F::mniEditInsertStatisticsNonDataSetFunction, &F::mniInsertStatisticsNonDataSetFunction, 512, 0},
    {&F::mniEditInsertUnitConversionFunction, &F::mniInsertUnitConversionFunction, 4, 1},
    {&F::mniEditInsertMultiUnitConvFunction, &F::mniInsertMultiUnitConvFunction, 8, 1},
};

// The Insert items that run an Edit > Insert item.
const std::pair<QAction *F::*, QAction *F::*> InsertTwins[] = {
    {&F::mniInsertLine, &F::mniEditInsertLine},
    {&F::mniInsertNewSeries, &F::mniEditInsertSeries},
    {&F::mniInsertEmbeddedSeries, &F::mniEditInsertEmbeddedSeries},
    {&F::mniInsertGroupTotal, &F::mniEditInsertGroupTotal},
    {&F::mniInsertGrandTotal, &F::mniEditInsertGrandTotal},
};

} // namespace

TCalcInsertMenu::TCalcInsertMenu(TfrmCalc &window) : m_window(window)
{
    // This comes first so that the opener is filled before an item can be clicked; calling an
    // empty std::function throws.
    SetPickListOpener(nullptr);
    Connect();
    window.MenuShortcuts().AddMenu(*window.Form().mnuInsert, [this] { ApplyOpeningRules(); });
}

TCalcInsertMenu::~TCalcInsertMenu() = default;

TCalcInsertMenu::TPickListOpener TCalcInsertMenu::SetPickListOpener(TPickListOpener opener)
{
    // The old opener is moved out before the member is assigned again, so a caller can keep it and
    // put it back later. The constructor's call gets an empty one, which it drops.
    TPickListOpener replaced = std::move(m_openPickList);
    // By default the window's function pick list opens.
    m_openPickList = opener ? std::move(opener) : [this](quint32 group, int tallList) {
        m_window.FunctionPickList().ShowFunctionPickList(group, tallList);
    };
    return replaced;
}

void TCalcInsertMenu::ShowFunctionPickList(quint32 group, int tallList)
{
    // The opener is looked up at each call, so one replaced after Connect also serves the items
    // already connected.
    m_openPickList(group, tallList);
}

void TCalcInsertMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    // Group and list height are copied into each handler. Either of the two limit items, for
    // example, calls ShowFunctionPickList(16384, 0).
    for (const TFunctionItem &item : FunctionItems) {
        // The Insert item runs the same handler as its Edit > Insert twin.
        for (QAction *action : {form.*item.EditItem, form.*item.InsertItem})
            connect(action, &QAction::triggered, this,
                    [this, group = item.Group, tall = item.TallList] { ShowFunctionPickList(group, tall); });
    }
    for (const auto &[insertItem, editItem] : InsertTwins)
        connect(form.*insertItem, &QAction::triggered, this,
                [this, twin = form.*editItem] { m_window.EditMenu().Run(twin); });
}

const TEntryFunctionList *TCalcInsertMenu::SeriesFunctions() const
{
    TEntryFunctionPickListInfo info;
    // An unhandled message gives nullptr, which ApplyFunctionItemRules passes on to GroupNames as
    // it is.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetFunctionPickListInfo"), nullptr, &info))
        return nullptr;
    return info.FunctionList;
}

void TCalcInsertMenu::ApplyFunctionItemRules(TFunctionItems items, bool canReceiveFunction, bool canInsertStatistics)
{
    // Both stay false when the entry cannot take a function, and the series is then not asked for
    // its list.
    bool oftenUsed = false;
    bool recentlySelected = false;
    if (canReceiveFunction) {
        using TList = TCalcFunctionPickList;
        const TEntryFunctionList *functions = SeriesFunctions();
        oftenUsed = !TList::GroupNames(TList::OftenUsedGroup, functions).isEmpty();
        recentlySelected = !TList::GroupNames(TList::RecentlySelectedGroup, functions).isEmpty();
    }
    TCalcForm &form = m_window.Form();
    for (const TFunctionItem &item : FunctionItems) {
        QAction *action = form.*(items == TFunctionItems::EditInsert ? item.EditItem : item.InsertItem);
        // With canReceiveFunction true, canInsertStatistics false and no recently selected names
        // known to the series, the limit item (16384) is enabled, while the data set item (256)
        // and the recently selected item are disabled.
        switch (item.Group) {
        case TCalcFunctionPickList::OftenUsedGroup: action->setEnabled(oftenUsed); break;
        case TCalcFunctionPickList::RecentlySelectedGroup: action->setEnabled(recentlySelected); break;
        case StatisticsDataSetGroup: action->setEnabled(canInsertStatistics); break;
        default: action->setEnabled(canReceiveFunction); break;
        }
    }
}

void TCalcInsertMenu::ApplyOpeningRules()
{
    TMedFileMgr_InsertMenuDecisionInfo record;
    // The record's fields mean something only once the message is handled, so the early return
    // leaves the items as they were.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetInsertMenuDecisionInfo"), nullptr, &record))
        return;
    TCalcForm &form = m_window.Form();
    // A line needs both conditions: a visible memory tape rules it out even where the record
    // allows an insertion.
    form.mniInsertLine->setEnabled(!record.MemoryTapeVisible && record.CanInsertLine);
    form.mniInsertNewSeries->setEnabled(record.CanInsertNewSeries);
    form.mniInsertEmbeddedSeries->setEnabled(record.CanInsertEmbeddedSeries);
    form.mniInsertGroupTotal->setEnabled(record.CanInsertGroupTotal);
    form.mniInsertGrandTotal->setEnabled(record.CanInsertGrandTotal);
    // The statistics answer travels separately because the data set item does not depend on
    // whether the entry can receive a function.
    ApplyFunctionItemRules(TFunctionItems::Insert, record.CurrentEntryCanReceiveFunction,
                           record.CanInsertStatisticsFunction);
}
