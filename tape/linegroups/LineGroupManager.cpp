/*
 * Keeps one object for each line group id and passes calls on to the right one. Calls about
 * existing rows find it through the row's STYP, while calls made before a group is filled find it
 * by the function's group id; without a match the questions are answered with false. Row changes
 * lead to a mark on the top group of a chain, and RecalcMarkedLineGroups later clears the marks
 * and recomputes from there downwards. One manager, held at the end, serves the program.
 */
#include "LineGroupManager.h"

#include "DivModLineGroup.h"
#include "OneFunctionLineGroups.h"
#include "ProgramObject.h"
#include "StatisticsLineGroups.h"
#include "qvCalObj.h"

TLineGroupManager::TLineGroupManager()
{
    AddLineGroup(std::make_unique<TTestLineGroup>());
    for (std::unique_ptr<TLineGroupBase> &group : OneFunctionLineGroups::Make())
        AddLineGroup(std::move(group));
    AddLineGroup(std::make_unique<TDivModLineGroup>());
    AddLineGroup(std::make_unique<TStatisticsLineGroup>());
}

TLineGroupManager::~TLineGroupManager() = default;

// Takes ownership in every case: a rejected duplicate is destroyed when the call returns, and the
// group registered first keeps the id.
bool TLineGroupManager::AddLineGroup(std::unique_ptr<TLineGroupBase> group)
{
    if (!group)
        return false;
    // A copy, because the move into the map below gives the group away while its id is still
    // needed as the key.
    const QString id = group->LineGroupId();
    if (m_groups.contains(id)) {
        if (OnDuplicate)
            OnDuplicate(QStringLiteral("Duplicate line group series type of \"") + id
                        + QStringLiteral("\" not added to line group manager's list."));
        return false;
    }
    m_groups.emplace(id, std::move(group));
    return true;
}

TLineGroupBase *TLineGroupManager::FindById(const QString &id) const
{
    const auto it = m_groups.find(id);
    return it == m_groups.end() ? nullptr : it->second.get();
}

void TLineGroupManager::ForEach(const std::function<void(const TLineGroupBase &)> &visit) const
{
    for (const auto &[id, group] : m_groups)
        visit(*group);
}

// A group is returned only if calc is not null, which is why the methods below test just the group
// before they dereference calc.
const TLineGroupBase *TLineGroupManager::GroupOfRow(const TCalculator *calc, int row) const
{
    if (!calc || !calc->Rows().IsValidRow(row) || !calc->Structure().IsLineGroupRow(row))
        return nullptr;
    return FindById(calc->Rows().StypAt(row));
}

bool TLineGroupManager::HandleEntryKey(TCalculator *calc, TSeriesBase &series, QChar &key, int selStart,
                                       int selLength, const QString &text, int row, bool &consumed) const
{
    const TLineGroupBase *group = GroupOfRow(calc, row);
    return group && group->HandleEntryKey(*calc, series, key, selStart, selLength, text, row, consumed);
}

bool TLineGroupManager::DeletesOneFunctionOnly(const TCalculator *calc, int row) const
{
    const TLineGroupBase *group = GroupOfRow(calc, row);
    return group && group->DeletesOneFunctionOnly(*calc, row);
}

bool TLineGroupManager::CanInsertLineAt(const TCalculator *calc, int row) const
{
    const TLineGroupBase *group = GroupOfRow(calc, row);
    return group && group->CanInsertLineAt(*calc, row);
}

// Chooses the object by the function and not by the row's STYP; a one-function group then checks
// for itself that the row carries its id.
void TLineGroupManager::BuildResultRows(TCalculator *calc, TSeriesBase &series, int row,
                                        const QStringList &arguments, const TFunctionBase *function) const
{
    if (!calc || !function)
        return;
    if (const TLineGroupBase *group = FindById(function->LineGroupId))
        group->BuildResultRows(*calc, series, row, arguments, function);
}

bool TLineGroupManager::ComputeFunctionRows(TCalculator *calc, TSeriesBase &series, int row,
                                            const QStringList &arguments, const TFunctionBase *function) const
{
    const TLineGroupBase *group = GroupOfRow(calc, row);
    return group && group->ComputeFunctionRows(*calc, series, row, arguments, function);
}

bool TLineGroupManager::IsEditableRow(const TCalculator *calc, int row) const
{
    const TLineGroupBase *group = GroupOfRow(calc, row);
    return group && group->IsEditableRow(*calc, row);
}

bool TLineGroupManager::CanInsertFunction(TCalculator *calc, TSeriesBase &series, const QString &id, int row,
                                          QString &msg) const
{
    msg.clear();
    const TLineGroupBase *group = FindById(id);
    return calc && group && group->CanInsertFunction(*calc, series, id, row, msg);
}

bool TLineGroupManager::CheckSourceValue(TCalculator *calc, TSeriesBase &series, const QString &id, int row,
                                         const QStringList &arguments, QString &msg) const
{
    msg.clear();
    const TLineGroupBase *group = FindById(id);
    return calc && group && group->CheckSourceValue(*calc, series, row, arguments, msg);
}

bool TLineGroupManager::CompleteRowEdit(TCalculator *calc, TSeriesBase &series, int row, int &newRow,
                                        const TEntryFunctionList *functionList) const
{
    // Set first, so that newRow is valid even when the row has no group and false is returned.
    newRow = row;
    const TLineGroupBase *group = GroupOfRow(calc, row);
    return group && group->CompleteRowEdit(*calc, series, row, newRow, functionList);
}

// A statistical function takes three rows: a blank code, "=", and a result row with a code of its
// own. For rows 11 to 13, any of the three gives first = 11 and last = 13. A row that fits none of
// these cases gives itself alone.
void TLineGroupManager::StatisticalFunctionRows(const TCalculator &calc, int row, int &first, int &last)
{
    first = row;
    last = row;
    const TTapeRows &rows = calc.Rows();
    if (!rows.IsValidRow(row) || rows.StypAt(row) != u"lgst")
        return;
    const QChar code = rows.GetLineCodeChar(row);
    if (code == u'=') {
        first = row - 1;
        last = row + 1;
    } else if (code == u' ' && rows.GetLineCodeChar(row + 1) == u'=') {
        last = row + 2;
    } else if (code != u' ' && rows.GetLineCodeChar(row - 1) == u'=') {
        first = row - 2;
    }
}

// --- Recomputing --------------------------------------------------------------------------

int TLineGroupManager::RecalcChain(TCalculator &calc, TSeriesBase &series, int start) const
{
    // Walks down groups that follow each other without a gap and returns the last ">" reached.
    // Groups at 10 to 15 and 16 to 21 give 21, as row 22 starts no group. If start is not a "<"
    // row, it is returned unchanged.
    const TTapeStructure &structure = calc.Structure();
    int at = start;
    int end = start;
    while (structure.IsLineGroupStart(at)) {
        const TLineGroupBase *group = FindById(calc.Rows().StypAt(at));
        if (!group)
            break;
        group->Recalculate(at, calc, series);
        // Looked up after the recalculation, so the walk goes on from where the group ends now. A
        // false from Recalculate does not stop the chain.
        const TFoundRow close = structure.FindLineGroupEnd(at);
        if (!close)
            break;
        end = *close;
        at = end + 1;
    }
    return end;
}

void TLineGroupManager::RecalcMarkedLineGroups(TCalculator &calc) const
{
    // Lives until the method returns, so the whole pass runs inside one rewrite scope.
    const TTapeTyping::TRewriteScope rewrite(calc.Typing());
    const TTapeStructure &structure = calc.Structure();
    TTapeRows &rows = calc.Rows();
    for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row) {
        if (!structure.IsLineGroupStart(row) || rows.GetLineGroupStatus(row) != u"R")
            continue;
        // The mark is cleared before the lookups, so a group without a known object or series is
        // not tried again on the next pass.
        rows.SetLineGroupStatus(QString(), row);
        if (!FindById(rows.StypAt(row)))
            continue;
        // The loop does not jump past the chain: a lower group with a mark of its own is still
        // visited, cleared and recomputed.
        if (TSeriesBase *series = calc.FindSeriesObject(structure.GetEffectiveSeriesType(row)))
            RecalcChain(calc, *series, row);
    }
}

void TLineGroupManager::RecalcMarkedLineGroups(QStringList &tapeLetters, const TCalcObjList &calculators) const
{
    for (const QString &letter : tapeLetters) {
        if (letter.isEmpty())
            continue;
        if (TCalculator *calc = calculators.FindByLetter(letter.at(0)))
            RecalcMarkedLineGroups(*calc);
    }
    // Letters without a calculator are dropped too, which leaves the list empty for the next
    // round.
    tapeLetters.clear();
}

// --- Rows deleted, inserted or moved ----------------------------------------------------

bool TLineGroupManager::DeleteLineGroupAt(TCalculator &calc, int row) const
{
    int start = -1;
    int end = -1;
    if (!TLineGroupBase::FindGroupBounds(calc, row, start, end))
        return false;
    int first = start;
    int last = end;
    if (DeletesOneFunctionOnly(&calc, row)) {
        StatisticalFunctionRows(calc, row, first, last);
        // The only function of its group takes the group with it.
        if (first <= start + 1 && last >= end - 1) {
            // With "<" at 10, ">" at 14 and the function at 11 to 13, both tests hold and 10 to 14
            // are deleted. With a second function and ">" at 17, 13 is less than 16, so only 11 to
            // 13 go.
            first = start;
            last = end;
        }
    }
    // Comparing the line counts shows whether anything was deleted; if not, nothing is marked and
    // false is returned.
    const int before = calc.Rows().LineCount();
    calc.DeleteRows(last - first + 1, first);
    if (calc.Rows().LineCount() == before)
        return false;
    MarkGroupsAfterRowChange(calc, first);
    return true;
}

// Call this after the change, with the row now standing at that place. It acts on a row inside a
// group or directly above a "<"; elsewhere there is nothing to mark.
void TLineGroupManager::MarkGroupsAfterRowChange(TCalculator &calc, int row)
{
    const TTapeStructure &structure = calc.Structure();
    if (!calc.Rows().IsValidRow(row) || structure.IsHeadingRow(row))
        return;
    int start = -1;
    if (structure.IsLineGroupRow(row)) {
        start = structure.FindLineGroupStart(row).value_or(-1);
    } else if (structure.IsLineGroupStart(row + 1)) {
        start = row + 1;
    }
    if (start < 0)
        return;
    // A chain of groups under one source line is recomputed from its first.
    while (structure.IsLineGroupEnd(start - 1)) {
        const TFoundRow above = structure.FindLineGroupStart(start - 1);
        if (!above)
            break;
        // For groups at 10 to 15 and 16 to 21, a change in the second moves start from 16 to 10.
        // One mark at the top is enough, because RecalcChain works down from it.
        start = *above;
    }
    calc.Hooks().MarkLineGroupForRecalc(start);
}

namespace {

// Both functions below go through this one holder, so they deal with the same program-wide
// manager.
TProgramObject<TLineGroupManager> g_lineGroupManager;

} // namespace

TLineGroupManager &LineGroupManager()
{
    return g_lineGroupManager.Get();
}

TLineGroupManager *SetLineGroupManager(TLineGroupManager *manager)
{
    return g_lineGroupManager.Install(manager);
}
