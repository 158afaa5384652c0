/*
 * Exercises list containers that manage their items internally: how Add places an item by key, how
 * the built-in cursor walks, and what the searches, sorts and removals of the individual lists
 * produce. The order checks fill a list, run an operation and flatten one field into a vector, so
 * the whole sequence is compared at once. Searches report a miss as a null pointer when they
 * return an item and as -1 when they return an index. The cursor is state inside the list, so a
 * walk has to begin with First or Last before Next or Prior gives anything.
 */
#include "qxGloTyp_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies one member of each item in list order. The pointer to member selects the field, so a list
// type must expose its element type as Item to be usable here.
template <class List, class Field>
std::vector<Field> Column(const List &list, Field List::Item::*field)
{
    std::vector<Field> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Items(i)->*field);
    return out;
}

TPageContentsListItem Page(int number, int firstRow)
{
    return {number, firstRow};
}

// A kind of 'S' is what the source searches match and 'D' what the destination searches match.
TMergedLinkInfoListItem Link(char letter, int row, const char *id, char kind, int seriesKey = 0)
{
    TMergedLinkInfoListItem item;
    item.TapeLetter = QLatin1Char(letter);
    item.Row = row;
    item.LinkId = QString::fromLatin1(id);
    item.Kind = QLatin1Char(kind);
    item.SeriesKey = seriesKey;
    return item;
}

std::vector<int> Values(const TLongIntList &list)
{
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Items(i)->Value);
    return out;
}

} // namespace

// Add compares the new key with the first item only: equal replaces that item, smaller goes in
// front, and the rest is appended. A list can therefore be unsorted and hold duplicates. Here 1
// replaces, 0 goes first and the second 2 lands at the end, giving 0, 1, 2, 3, 2.
TEST(OwningLists, FirstItemRuleForKeyedAdd)
{
    TPageContentsList pages;
    pages.Add(Page(1, 10));
    pages.Add(Page(2, 20));
    pages.Add(Page(3, 30));
    EXPECT_EQ(Column(pages, &TPageContentsListItem::PageNumber), (std::vector<int>{1, 2, 3}));

    pages.Add(Page(1, 11)); // same key as the first item: replaces it
    EXPECT_EQ(Column(pages, &TPageContentsListItem::PageNumber), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pages.Items(0)->FirstRow, 11);

    pages.Add(Page(0, 1)); // smaller than the first: goes first
    pages.Add(Page(2, 21)); // equal to a later item only: appended
    EXPECT_EQ(Column(pages, &TPageContentsListItem::PageNumber), (std::vector<int>{0, 1, 2, 3, 2}));
    // The search returns the earliest match, so row 20 comes from the original page 2; the
    // appended duplicate with row 21 is seen through Last.
    EXPECT_EQ(pages.FindPage(2)->FirstRow, 20);
    EXPECT_EQ(pages.FindPage(7), nullptr);
    EXPECT_EQ(pages.Last()->FirstRow, 21);

    pages.Clear();
    EXPECT_TRUE(pages.IsEmpty());
    EXPECT_EQ(pages.Last(), nullptr);
    EXPECT_EQ(pages.FindPage(0), nullptr);
}

TEST(OwningLists, EveryKeyedListUsesItsOwnKey)
{
    TTableColPrintSelectionList cols;
    // The second 3 replaces the first one, then 1 goes in front, which leaves "a" and "c2".
    cols.Add({3, "c", true});
    cols.Add({3, "c2", false});
    cols.Add({1, "a", true});
    EXPECT_EQ(Column(cols, &TTableColPrintSelectionListItem::Heading), (std::vector<QString>{"a", "c2"}));

    TTapeFieldsList fields;
    // The key is the second value, the grid position. Position 1 goes before 2, while both 4s are
    // appended in order of arrival, so a search for position 4 finds "Links" and not "Line".
    fields.Add({0, 2, "Entries", 1, 0, 0});
    fields.Add({3, 1, "Annot", 0, 1, 0});
    fields.Add({5, 4, "Links", 0, 0, 1});
    fields.Add({4, 4, "Line", 1, 0, 0});
    EXPECT_EQ(Column(fields, &TTapeFieldsListItem::GridPosition), (std::vector<int>{1, 2, 4, 4}));
    EXPECT_EQ(fields.FindByKind(5)->Heading, "Links");
    EXPECT_EQ(fields.FindByPosition(4)->Heading, "Links");
    EXPECT_EQ(fields.FindByKind(7), nullptr);
    EXPECT_EQ(fields.FindByPosition(9), nullptr);

    TPrintColPropList props;
    // The first value is the key, not GridColumn. The 2 goes before the 5, and the later 5 is
    // appended because it is compared with the 2 now in front.
    props.Add({5, 1, "x"});
    props.Add({2, 7, "y"});
    props.Add({5, 8, "z"});
    EXPECT_EQ(Column(props, &TPrintColPropListItem::GridColumn), (std::vector<int>{7, 1, 8}));
    // Neither value was passed to Add, so both come from the item's defaults.
    EXPECT_EQ(props.Items(0)->Width, 1);
    EXPECT_EQ(props.Items(0)->Offset, 1);
}

// First, Last, Next and Prior share one cursor in the list, so nested walks over the same list
// would disturb each other.
TEST(OwningLists, ForwardAndBackwardIteration)
{
    TIntegerList list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    for (int v : {10, 20, 30})
        list.Add({v});

    std::vector<int> seen;
    for (auto *i = list.First(); i; i = list.Next())
        seen.push_back(i->Value);
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(list.Next(), nullptr); // stays ended until First again
    EXPECT_EQ(list.First()->Value, 10);

    seen.clear();
    for (auto *i = list.Last(); i; i = list.Prior())
        seen.push_back(i->Value);
    EXPECT_EQ(seen, (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(list.Prior(), nullptr);
    // Once Prior has run off the front, Next does not step back onto the 10; the walk is over in
    // both directions.
    EXPECT_EQ(list.Next(), nullptr);

    TLongIntList one;
    one.Add({5});
    EXPECT_EQ(one.First()->Value, 5);
    EXPECT_EQ(one.Next(), nullptr);
    EXPECT_EQ(one.Next(), nullptr);
}

// RemoveKind deletes just the first item of the given kind, so "A2" outlives "A1", and a kind that
// is not present changes nothing. Renumber then writes each item's index into PrintOrder, turning
// the remaining 0, 2, 3 into 0, 1, 2.
TEST(OwningLists, PrintFieldsRemoveKindAndRenumber)
{
    TPrintFieldsList list;
    list.Add({0, 1, "E", 0});
    list.Add({3, 2, "A1", 1});
    list.Add({1, 3, "S", 2});
    list.Add({3, 4, "A2", 3});
    list.RemoveKind(3);
    EXPECT_EQ(Column(list, &TPrintFieldsListItem::Heading), (std::vector<QString>{"E", "S", "A2"}));
    list.RemoveKind(9);
    EXPECT_EQ(list.Count(), 3);
    list.Renumber();
    EXPECT_EQ(Column(list, &TPrintFieldsListItem::PrintOrder), (std::vector<int>{0, 1, 2}));

    TPrintFieldsListItem copy;
    copy.Assign(*list.Items(2));
    EXPECT_EQ(copy.Heading, "A2");
    EXPECT_EQ(copy.GridPosition, 4);
    EXPECT_EQ(copy.PrintOrder, 2);
    EXPECT_EQ(copy.ColumnKind, 3);
}

// The given text is looked for inside the stored command, not the other way round. The digits
// alone match, while a text longer than the command does not.
TEST(OwningLists, ContainsLinkCommandLooksInsideTheCommands)
{
    TTapeLinkInfoList list;
    EXPECT_FALSE(list.ContainsLinkCommand("1234"));
    TTapeLinkInfoListItem item;
    item.LinkCommand = "LID=4711471147114711S";
    list.Add(item);
    struct Case {
        const char *text;
        bool found;
    } cases[] = {
        {"4711471147114711", true},
        {"LID=4711471147114711S", true},
        {"S", true},
        {"", false},
        {"LID=4711471147114711S,extra", false},
        {"9999", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list.ContainsLinkCommand(c.text), c.found) << c.text;

    const TTapeLinkInfoListItem fresh;
    EXPECT_EQ(fresh.PastedRow, -1);
    EXPECT_EQ(fresh.RangeStart, 0);
    // The default is one space, so a check for an empty string does not recognise an unset total
    // link.
    EXPECT_EQ(fresh.TotalLink, " ");
}

TEST(OwningLists, MergedLinkSearches)
{
    TMergedLinkInfoList list;
    list.Add(Link('t', 5, "B", 'S'));
    list.Add(Link('a', 3, "B", 'D', 7));
    list.Add(Link('t', 5, "C", 'D'));
    list.Add(Link('t', 9, "B", 'D', 7));
    list.Add(Link('s', 1, "C", 'S'));

    EXPECT_EQ(list.Find('t', 5)->LinkId, "B");
    EXPECT_EQ(list.Find('t', 6), nullptr);
    // Index 2 also has the id "C" but is a destination, so the search goes on to index 4.
    EXPECT_EQ(list.FindSourceIndex("C"), 4);
    EXPECT_EQ(list.FindSourceIndex("X"), -1);
    // Letter and key must both match: index 1 has key 7 too, but under letter 'a'.
    EXPECT_EQ(list.FindIndexBySeriesKey('t', 7), 3);
    EXPECT_EQ(list.FindIndexBySeriesKey('s', 7), -1);

    TLongIntList indexes;
    // This leftover value shows that the output list is emptied before it is filled.
    indexes.Add({99});
    list.GetSourceIndexes(indexes);
    EXPECT_EQ(Values(indexes), (std::vector<int>{0, 4}));
    list.GetDestinationIndexes("B", indexes);
    EXPECT_EQ(Values(indexes), (std::vector<int>{1, 3}));
    list.GetDestinationIndexes("none", indexes);
    EXPECT_TRUE(indexes.IsEmpty());

    list.DeleteAt('t', 5); // only the first of the two t5 items
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Find('t', 5)->LinkId, "C");
    list.DeleteAt('q', 1);
    EXPECT_EQ(list.Count(), 4);
}

// Each row number occurs once, so the rows identify the items. In the last case letter 'a' yields
// series 1 with rows 1 and 5 before series 2 with row 3, which plain row order would have put in
// the middle.
TEST(OwningLists, MergedLinkSorts)
{
    struct Case {
        const char *name;
        void (TMergedLinkInfoList::*sort)();
        std::vector<int> rows;
    } cases[] = {
        // Id ascending by character code ("B" < "a"), sources first;
        // items with equal keys keep their order (rows 6 then 4).
        {"link id", &TMergedLinkInfoList::SortByLinkId, {2, 6, 4, 5, 3, 1}},
        // Letters by character code: "T" < "a" < "t".
        {"tape and row", &TMergedLinkInfoList::SortByTapeAndRow, {2, 1, 3, 5, 4, 6}},
        {"tape, series, row", &TMergedLinkInfoList::SortByTapeSeriesRow, {2, 1, 5, 3, 4, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMergedLinkInfoList list;
        list.Add(Link('a', 3, "a", 'D', 2));
        list.Add(Link('T', 2, "B", 'S', 9));
        list.Add(Link('a', 5, "a", 'S', 1));
        list.Add(Link('t', 6, "B", 'D', 8));
        list.Add(Link('a', 1, "a", 'D', 1));
        list.Add(Link('t', 4, "B", 'D', 8));
        (list.*c.sort)();
        EXPECT_EQ(Column(list, &TMergedLinkInfoListItem::Row), c.rows);
    }
}

TEST(OwningLists, TotalInfoSortAndBackwardWalk)
{
    TTapeTotalInfoList list;
    auto add = [&list](char letter, int row, const char *text) {
        TTapeTotalInfoListItem item;
        item.TapeLetter = QLatin1Char(letter);
        item.Row = row;
        item.EntryText = text;
        list.Add(item);
    };
    add('t', 9, "t9");
    add('a', 4, "a4");
    add('t', 2, "t2");
    add('a', 4, "a4 second");
    list.Sort();
    std::vector<QString> back;
    for (auto *i = list.Last(); i; i = list.Prior())
        back.push_back(i->EntryText);
    // The items sort by letter, then row, and the two a4 items keep their insertion order, so
    // walking backwards meets the second one first.
    EXPECT_EQ(back, (std::vector<QString>{"t9", "t2", "a4 second", "a4"}));
    EXPECT_EQ(TTapeTotalInfoListItem{}.FirstRow, -1);
}

TEST(OwningLists, ParentChildPairs)
{
    TLinkParentChildList list;
    // The arguments are parent letter, parent row, child row, child letter. The two letters sit at
    // the outer ends and are easy to swap.
    list.AddPair('t', 5, 9, 'a');
    list.AddPair('a', 2, 3, 't');
    list.AddPair('t', 5, 11, 's');
    list.AddPair('a', 2, 1, 'm');
    list.AddPair('t', 1, 4, 't');

    QChar letter;
    int row = 0;
    list.GetChild(0, letter, row);
    EXPECT_EQ(letter, QLatin1Char('a'));
    EXPECT_EQ(row, 9);
    list.GetParent(0, letter, row);
    EXPECT_EQ(letter, QLatin1Char('t'));
    EXPECT_EQ(row, 5);
    // An index outside 0 to 4 still writes both outputs, so values from an earlier call do not
    // linger.
    for (int bad : {-1, 5}) {
        list.GetChild(bad, letter, row);
        EXPECT_EQ(letter, QChar());
        EXPECT_EQ(row, -1);
        list.GetParent(bad, letter, row);
        EXPECT_EQ(letter, QChar());
        EXPECT_EQ(row, -1);
    }
    EXPECT_EQ(list.FindParent('t', 5), 0);
    EXPECT_EQ(list.FindParent('t', 9), -1);

    list.SortByParent();
    // Parents are ordered a2, t1, t5, and the children of one parent stay in insertion order,
    // hence 3 before 1.
    EXPECT_EQ(Column(list, &TLinkParentChildListItem::ChildRow), (std::vector<int>{3, 1, 4, 9, 11}));

    std::vector<int> parents;
    // NextParent skips further pairs of the current parent. The sort has put equal parents side by
    // side, so the five pairs give three stops.
    for (auto *p = list.First(); p; p = list.NextParent())
        parents.push_back(p->ParentRow);
    EXPECT_EQ(parents, (std::vector<int>{2, 1, 5}));
    EXPECT_EQ(list.NextParent(), nullptr);

    TLinkParentChildList empty;
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.NextParent(), nullptr);
}

TEST(OwningLists, ExplodedLinkPath)
{
    TExplodedLinkList path;
    ASSERT_EQ(path.Count(), 10);
    EXPECT_EQ(path.Items(9)->PairIndex, -1);
    EXPECT_EQ(path.Items(9)->TapeLetter, QChar());

    path.SetNode(12, 't', 1, 1); // beyond the end: ignored
    EXPECT_EQ(path.Count(), 10);
    path.SetNode(-1, 't', 1, 1);
    // The arguments are index, letter, pair index and row. Growth happens only when the index
    // equals the count, which is why 12 was ignored above.
    path.SetNode(10, 't', 4, 7); // just past the end: grows by 5
    EXPECT_EQ(path.Count(), 15);
    EXPECT_EQ(path.GetPairIndex(10), 4);
    EXPECT_EQ(path.Items(10)->Row, 7);
    EXPECT_EQ(path.GetPairIndex(11), -1);
    EXPECT_EQ(path.GetPairIndex(15), -1);
    EXPECT_EQ(path.GetPairIndex(-1), -1);
    path.SetPairIndex(11, 8);
    EXPECT_EQ(path.GetPairIndex(11), 8);
    path.SetPairIndex(20, 8);

    TExplodedLinkList walk;
    walk.SetNode(0, 't', 0, 5);
    walk.SetNode(1, 's', 1, 3);
    walk.SetNode(2, 't', 2, 5);
    int first = 0, second = 0;
    // Nodes repeat when letter and row agree; the pair indexes 0 and 2 differ here. The first
    // argument is the last node to look at.
    EXPECT_TRUE(walk.FindRepeat(2, first, second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    // A failed search overwrites both results with -1 instead of leaving the previous 0 and 2.
    EXPECT_FALSE(walk.FindRepeat(1, first, second));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    EXPECT_FALSE(walk.FindRepeat(10, first, second));
    EXPECT_FALSE(walk.FindRepeat(0, first, second));

    // A later repeat is found first, against its nearest earlier node.
    TExplodedLinkList loop;
    loop.SetNode(0, 'a', 0, 1);
    loop.SetNode(1, 'b', 0, 2);
    loop.SetNode(2, 'a', 0, 1);
    loop.SetNode(3, 'b', 0, 2);
    EXPECT_TRUE(loop.FindRepeat(3, first, second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);

    loop.Clear();
    EXPECT_TRUE(loop.IsEmpty());
    loop.SetNode(0, 'a', 0, 1);
    // Clear dropped the ten initial nodes as well, so index 0 was just past the end and the list
    // grew by 5 from nothing.
    EXPECT_EQ(loop.Count(), 5);
}
