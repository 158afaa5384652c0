/*
 * Supplies the keys, search conditions and sort orders that the record lists pass to the templates
 * of TOwningList, and adds two helpers for walking the graph of links. Searches give the first
 * match; an index of -1 for no match becomes nullptr when it goes through Items. Returned pointers
 * stay owned by the list and end when their item is replaced or removed. Indexes hold only until
 * the next sort, removal or insertion at the front. NextParent shares the walk position of First
 * and Next and needs a list sorted by parent.
 */
#include "qxGloTyp_lists.h"

#include <tuple>

namespace {

// Tuples compare from left to right, so tape A row 20 comes before tape B row 3. Letters compare
// by character code, not by locale.
std::tuple<char16_t, int> TapeRow(QChar letter, int row)
{
    return {letter.unicode(), row};
}

} // namespace

// With columns 2 and 4 in the list, adding 2 frees the first item and takes its place, while
// adding 3 gives 2, 4, 3. A second 4 is appended as a duplicate. The item must not be null, since
// its key is read once the list has an entry.
TTableColPrintSelectionList::Item *TTableColPrintSelectionList::Add(std::unique_ptr<Item> item)
{
    return AddByFirstItemKey(std::move(item), [](const Item &i) { return i.GridColumn; });
}

TTapeFieldsList::Item *TTapeFieldsList::Add(std::unique_ptr<Item> item)
{
    return AddByFirstItemKey(std::move(item), [](const Item &i) { return i.GridPosition; });
}

TTapeFieldsList::Item *TTapeFieldsList::FindByKind(quint8 columnKind) const
{
    return Items(IndexWhere([columnKind](const Item &i) { return i.ColumnKind == columnKind; }));
}

TTapeFieldsList::Item *TTapeFieldsList::FindByPosition(int gridPosition) const
{
    return Items(IndexWhere([gridPosition](const Item &i) { return i.GridPosition == gridPosition; }));
}

TPrintFieldsList::Item *TPrintFieldsList::Add(std::unique_ptr<Item> item)
{
    return AddByFirstItemKey(std::move(item), [](const Item &i) { return i.PrintOrder; });
}

// Later items move up but keep their PrintOrder, which leaves a gap until Renumber is called.
void TPrintFieldsList::RemoveKind(quint8 columnKind)
{
    const int index = IndexWhere([columnKind](const Item &i) { return i.ColumnKind == columnKind; });
    if (index >= 0)
        RemoveAt(index);
}

// Keeps the present sequence and does not sort: print orders 0 and 2, left after a removal, become
// 0 and 1.
void TPrintFieldsList::Renumber()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->PrintOrder = i;
}

TPrintColPropList::Item *TPrintColPropList::Add(std::unique_ptr<Item> item)
{
    return AddByFirstItemKey(std::move(item), [](const Item &i) { return i.PrintOrder; });
}

TPageContentsList::Item *TPageContentsList::Add(std::unique_ptr<Item> item)
{
    return AddByFirstItemKey(std::move(item), [](const Item &i) { return i.PageNumber; });
}

TPageContentsList::Item *TPageContentsList::FindPage(int pageNumber) const
{
    return Items(IndexWhere([pageNumber](const Item &i) { return i.PageNumber == pageNumber; }));
}

bool TTapeLinkInfoList::ContainsLinkCommand(const QString &text) const
{
    // QString::contains is true for an empty text, so without this test any item would count as a
    // match.
    if (text.isEmpty())
        return false;
    return IndexWhere([&text](const Item &i) { return i.LinkCommand.contains(text); }) >= 0;
}

TMergedLinkInfoList::Item *TMergedLinkInfoList::Find(QChar letter, int row) const
{
    return Items(IndexWhere([=](const Item &i) { return i.TapeLetter == letter && i.Row == row; }));
}

void TMergedLinkInfoList::DeleteAt(QChar letter, int row)
{
    const int index = IndexWhere([=](const Item &i) { return i.TapeLetter == letter && i.Row == row; });
    // RemoveAt does not check its index, so -1 must not reach it.
    if (index >= 0)
        RemoveAt(index);
}

int TMergedLinkInfoList::FindSourceIndex(const QString &linkId) const
{
    return IndexWhere([&linkId](const Item &i) { return i.Kind == QLatin1Char('S') && i.LinkId == linkId; });
}

// The result holds positions, not items, in list order. Sorting this list or deleting from it
// makes them point to other items.
void TMergedLinkInfoList::GetSourceIndexes(TLongIntList &list) const
{
    list.Clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Kind == QLatin1Char('S'))
            list.Add({i});
}

void TMergedLinkInfoList::GetDestinationIndexes(const QString &linkId, TLongIntList &list) const
{
    list.Clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Kind == QLatin1Char('D') && Items(i)->LinkId == linkId)
            list.Add({i});
}

int TMergedLinkInfoList::FindIndexBySeriesKey(QChar letter, int seriesKey) const
{
    return IndexWhere([=](const Item &i) { return i.TapeLetter == letter && i.SeriesKey == seriesKey; });
}

void TMergedLinkInfoList::SortByLinkId()
{
    SortBy([](const Item &a, const Item &b) {
        const int byId = QString::compare(a.LinkId, b.LinkId, Qt::CaseSensitive);
        if (byId != 0)
            return byId < 0;
        // The comparison is reversed on purpose: 'S' has a higher code than 'D', so descending
        // order puts a link's source ahead of its destinations.
        return a.Kind.unicode() > b.Kind.unicode();
    });
}

void TMergedLinkInfoList::SortByTapeAndRow()
{
    SortBy([](const Item &a, const Item &b) { return TapeRow(a.TapeLetter, a.Row) < TapeRow(b.TapeLetter, b.Row); });
}

// The series key outranks the row: on one tape, series 1 row 9 comes before series 2 row 3.
void TMergedLinkInfoList::SortByTapeSeriesRow()
{
    SortBy([](const Item &a, const Item &b) {
        return std::tuple(a.TapeLetter.unicode(), a.SeriesKey, a.Row)
               < std::tuple(b.TapeLetter.unicode(), b.SeriesKey, b.Row);
    });
}

void TTapeTotalInfoList::Sort()
{
    SortBy([](const Item &a, const Item &b) { return TapeRow(a.TapeLetter, a.Row) < TapeRow(b.TapeLetter, b.Row); });
}

// The parent is passed letter first, the child row first.
TLinkParentChildList::Item *TLinkParentChildList::AddPair(QChar parentLetter, int parentRow, int childRow,
                                                          QChar childLetter)
{
    auto item = std::make_unique<Item>();
    item->ChildLetter = childLetter;
    item->ChildRow = childRow;
    item->ParentLetter = parentLetter;
    item->ParentRow = parentRow;
    return Append(std::move(item));
}

void TLinkParentChildList::GetChild(int index, QChar &letter, int &row) const
{
    const Item *item = Items(index);
    letter = item ? item->ChildLetter : QChar();
    row = item ? item->ChildRow : -1;
}

void TLinkParentChildList::GetParent(int index, QChar &letter, int &row) const
{
    const Item *item = Items(index);
    letter = item ? item->ParentLetter : QChar();
    row = item ? item->ParentRow : -1;
}

// Gives the first pair of that parent. After SortByParent its other children follow directly
// behind.
int TLinkParentChildList::FindParent(QChar letter, int row) const
{
    return IndexWhere([=](const Item &i) { return i.ParentLetter == letter && i.ParentRow == row; });
}

void TLinkParentChildList::SortByParent()
{
    SortBy([](const Item &a, const Item &b) {
        return TapeRow(a.ParentLetter, a.ParentRow) < TapeRow(b.ParentLetter, b.ParentRow);
    });
}

TLinkParentChildList::Item *TLinkParentChildList::NextParent()
{
    if (!m_running)
        return nullptr;
    // The walk is marked as ended first and resumed only when a new parent is found, so each exit
    // without a result leaves it stopped.
    m_running = false;
    if (m_current >= Count() - 1)
        return nullptr;
    const Item *current = Items(m_current);
    for (int i = m_current + 1; i < Count(); ++i) {
        const Item *candidate = Items(i);
        // Only the current parent is compared. Sorted parents A1, A1, A3, B2 give A1 from First,
        // then A3, B2 and nullptr; in an unsorted list a parent could come up again.
        if (candidate->ParentLetter != current->ParentLetter || candidate->ParentRow != current->ParentRow) {
            m_current = i;
            m_running = true;
            return Items(i);
        }
    }
    return nullptr;
}

TExplodedLinkList::TExplodedLinkList()
{
    // Count therefore tells how many nodes are allocated, not how long the path is; the caller
    // keeps track of the last node it set.
    Grow(10);
}

void TExplodedLinkList::Grow(int count)
{
    for (int i = 0; i < count; ++i)
        Append(std::make_unique<Item>());
}

void TExplodedLinkList::SetNode(int index, QChar letter, int pairIndex, int row)
{
    if (index < 0 || index > Count())
        return;
    // Growing comes before the lookup, so Items cannot return nullptr below. An index further past
    // the end was already ignored, which keeps the path free of skipped nodes beyond the allocated
    // ones.
    if (index == Count())
        Grow(5);
    Item *item = Items(index);
    item->TapeLetter = letter;
    item->Row = row;
    item->PairIndex = pairIndex;
}

int TExplodedLinkList::GetPairIndex(int index) const
{
    const Item *item = Items(index);
    return item ? item->PairIndex : -1;
}

void TExplodedLinkList::SetPairIndex(int index, int value)
{
    if (Item *item = Items(index))
        item->PairIndex = value;
}

// The index must be that of the last node set, because blank nodes equal each other: on a new
// list, index 9 reports nodes 8 and 9 as a repeat.
bool TExplodedLinkList::FindRepeat(int index, int &first, int &second) const
{
    first = -1;
    second = -1;
    if (index >= Count())
        return false;
    // For the path A1, B2, C3, B2 and index 3, the last node matches node 1, giving first 1 and
    // second 3. An index of 0 or below skips the loop and gives false, with both results at -1.
    for (int later = index; later >= 1; --later) {
        const Item *node = Items(later);
        for (int earlier = later - 1; earlier >= 0; --earlier) {
            const Item *other = Items(earlier);
            if (other->TapeLetter == node->TapeLetter && other->Row == node->Row) {
                first = earlier;
                second = later;
                return true;
            }
        }
    }
    return false;
}
