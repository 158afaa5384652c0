// Owning lists: the small collections of records that the tape, the
// managers, the page layout and the printers exchange. A list owns its
// items: clearing or destroying it frees them.
//
// Iteration: First/Next walk forward, Last/Prior backward; each returns
// nullptr at the end, and a further Next or Prior stays at nullptr until the
// walk is started again. One walk at a time per list.
//
// Keyed lists add by the first-item rule: only the first item is compared.
// An item with the first item's key replaces it, a smaller key goes first,
// any other is appended. Callers add in rising key order.
#pragma once

#include <QChar>
#include <QString>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class TItem>
class TOwningList {
public:
    using Item = TItem;

    TOwningList() = default;
    TOwningList(const TOwningList &) = delete;
    TOwningList &operator=(const TOwningList &) = delete;
    TOwningList(TOwningList &&) noexcept = default;
    TOwningList &operator=(TOwningList &&) noexcept = default;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The item at index, nullptr out of range.
    TItem *Items(int index) const
    {
        return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }
    TItem *operator[](int index) const { return Items(index); }

    void Clear()
    {
        m_items.clear();
        m_running = false;
        m_current = -1;
    }

    TItem *First()
    {
        m_running = !m_items.empty();
        m_current = m_running ? 0 : -1;
        return Items(m_current);
    }
    TItem *Next()
    {
        if (!m_running)
            return nullptr;
        if (m_current >= Count() - 1) {
            m_running = false;
            return nullptr;
        }
        return Items(++m_current);
    }
    TItem *Last()
    {
        m_running = !m_items.empty();
        m_current = m_running ? Count() - 1 : -1;
        return Items(m_current);
    }
    TItem *Prior()
    {
        if (!m_running)
            return nullptr;
        if (m_current <= 0) {
            m_running = false;
            return nullptr;
        }
        return Items(--m_current);
    }

protected:
    TItem *Append(std::unique_ptr<TItem> item)
    {
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }

    template <class KeyOf>
    TItem *AddByFirstItemKey(std::unique_ptr<TItem> item, KeyOf keyOf)
    {
        if (m_items.empty())
            return Append(std::move(item));
        const auto key = keyOf(*item);
        const auto firstKey = keyOf(*m_items.front());
        if (key == firstKey) {
            m_items.front() = std::move(item);
            return m_items.front().get();
        }
        if (key < firstKey) {
            m_items.insert(m_items.begin(), std::move(item));
            return m_items.front().get();
        }
        return Append(std::move(item));
    }

    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }

    // Items equal under `less` keep their order.
    template <class Less>
    void SortBy(Less less)
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&less](const auto &a, const auto &b) { return less(*a, *b); });
    }

    template <class Pred>
    int IndexWhere(Pred pred) const
    {
        for (int i = 0; i < Count(); ++i)
            if (pred(*m_items[static_cast<size_t>(i)]))
                return i;
        return -1;
    }

    std::vector<std::unique_ptr<TItem>> m_items;
    bool m_running = false;
    int m_current = -1;
};

// Adds Add(item) by value next to Add(unique_ptr) for a list whose Add
// takes ownership.
#define TV_OWNING_LIST_ADD_BY_VALUE(ItemType)                                                                     \
    ItemType *Add(ItemType item) { return Add(std::make_unique<ItemType>(std::move(item))); }

// ---------------------------------------------------------------------------
// Table column print selection

struct TTableColPrintSelectionListItem {
    int GridColumn = 0; // key
    QString Heading;    // line breaks replaced by blanks
    bool Selected = false;
};

class TTableColPrintSelectionList : public TOwningList<TTableColPrintSelectionListItem> {
public:
    Item *Add(std::unique_ptr<Item> item);
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
};

// ---------------------------------------------------------------------------
// Tape fields, print fields and print column properties. The two one-byte
// marks are set by the tape: the first for the annotations column (wrapped
// text), the second for the links column; the print lists carry them.

struct TTapeFieldsListItem {
    quint8 ColumnKind = 0; // 0 entries, 1 symbols, 2 running total, 3 annotations,
                           // 4 line numbers, 5 links, 7 table columns
    int GridPosition = 0;  // key
    QString Heading;
    quint8 Alignment = 0;  // 0 left, 1 right, 2 centre
    quint8 WrapFlag = 0;
    quint8 LinksFlag = 0;
};

class TTapeFieldsList : public TOwningList<TTapeFieldsListItem> {
public:
    Item *Add(std::unique_ptr<Item> item);
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
    Item *FindByKind(quint8 columnKind) const;
    Item *FindByPosition(int gridPosition) const;
};

struct TPrintFieldsListItem {
    quint8 ColumnKind = 0;
    int GridPosition = 0;
    QString Heading;
    int PrintOrder = 0; // key
    quint8 Alignment = 0;
    quint8 WrapFlag = 0;
    quint8 LinksFlag = 0;

    void Assign(const TPrintFieldsListItem &source) { *this = source; }
};

class TPrintFieldsList : public TOwningList<TPrintFieldsListItem> {
public:
    Item *Add(std::unique_ptr<Item> item);
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
    // Frees and removes the first item of that column kind.
    void RemoveKind(quint8 columnKind);
    // Each item's print order becomes its index.
    void Renumber();
};

struct TPrintColPropListItem {
    int PrintOrder = 0; // key
    int GridColumn = 0;
    QString Heading;    // may hold CR LF line breaks
    quint8 Alignment = 0;
    quint8 WrapFlag = 0;
    quint8 LinksFlag = 0;
    int Width = 1;
    int Offset = 1;
};

class TPrintColPropList : public TOwningList<TPrintColPropListItem> {
public:
    Item *Add(std::unique_ptr<Item> item);
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
};

// ---------------------------------------------------------------------------
// Page contents

struct TPageContentsListItem {
    int PageNumber = 0; // key
    int FirstRow = 0;
};

class TPageContentsList : public TOwningList<TPageContentsListItem> {
public:
    Item *Add(std::unique_ptr<Item> item);
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
    Item *FindPage(int pageNumber) const;
};

// ---------------------------------------------------------------------------
// Link information

struct TTapeLinkInfoListItem {
    quint8 LineKind = 0;
    QChar TapeLetter;
    int Row = 0;
    int PastedRow = -1;
    int SeriesRow = 0; // the row of the series line the link belongs to
    int RangeStart = 0;
    QString LinkCommand;
    QString SeriesType;
    QString TotalLink = QStringLiteral(" "); // "T" for a total link, else " "
    QString DisplayMode;
};

class TTapeLinkInfoList : public TOwningList<TTapeLinkInfoListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
    // True when text occurs within some item's link command; false for an
    // empty text.
    bool ContainsLinkCommand(const QString &text) const;
};

struct TMergedLinkInfoListItem {
    QChar TapeLetter;    // '#' for a pending link
    quint8 TopLevel = 0;
    int Row = 0;
    int PastedRow = 0;
    int SeriesKey = 0;   // 200001 for a pending link
    int RangeStart = 0;
    QString SeriesType;
    QString DisplayMode;
    QChar State;         // 'A' or 'P'
    QChar Kind;          // 'S' source, 'D' destination
    QChar Sign;
    QString Suffix;
    QString LinkId;      // 16 digits
    QString LineCode;
};

class TLongIntList;

class TMergedLinkInfoList : public TOwningList<TMergedLinkInfoListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
    Item *Find(QChar letter, int row) const;
    // Frees and removes the first item of that tape letter and row.
    void DeleteAt(QChar letter, int row);
    int FindSourceIndex(const QString &linkId) const;
    void GetSourceIndexes(TLongIntList &list) const;
    void GetDestinationIndexes(const QString &linkId, TLongIntList &list) const;
    int FindIndexBySeriesKey(QChar letter, int seriesKey) const;
    // Link id ascending (character codes), sources before destinations.
    void SortByLinkId();
    void SortByTapeAndRow();
    void SortByTapeSeriesRow();
};

// ---------------------------------------------------------------------------
// Totals

struct TTapeTotalInfoListItem {
    QChar TapeLetter;
    int DecimalPlaces = 0;
    int Row = 0;
    int FirstRow = -1; // -1 for a series total
    QString LinkId;
    QString SeriesType;
    QString LineKind;
    QString EntryText;
    QString TotalStatus; // the row's TLSF value
    QString DisplayMode; // the row's TSD value
};

class TTapeTotalInfoList : public TOwningList<TTapeTotalInfoListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
    // By tape letter, then row.
    void Sort();
};

struct TTotalSeriesContentListItem {
    QChar TapeLetter;
    int Row = 0;
    QString LinkId;
    int DecimalPlaces = 0;
    QString LineKind;
    QString EntryText;
};

class TTotalSeriesContentList : public TOwningList<TTotalSeriesContentListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
};

struct TTotalSeriesPhysicalContentListItem {
    QChar TapeLetter;
    int Row = 0;
    QString LinkId;
    QString LineKind; // the first character of the line code
    QString EntryText;
};

class TTotalSeriesPhysicalContentList : public TOwningList<TTotalSeriesPhysicalContentListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
};

// ---------------------------------------------------------------------------
// Link graph helpers

struct TLinkParentChildListItem {
    QChar ChildLetter;
    int ChildRow = 0;
    QChar ParentLetter;
    int ParentRow = 0;
};

class TLinkParentChildList : public TOwningList<TLinkParentChildListItem> {
public:
    Item *AddPair(QChar parentLetter, int parentRow, int childRow, QChar childLetter);
    // Character 0 and -1 for an index out of range.
    void GetChild(int index, QChar &letter, int &row) const;
    void GetParent(int index, QChar &letter, int &row) const;
    int FindParent(QChar letter, int row) const;
    // By parent tape letter, then parent row.
    void SortByParent();
    // The walk over distinct parents of a list sorted by parent: First, then
    // NextParent gives the next pair whose parent differs.
    Item *NextParent();
};

struct TExplodedLinkListItem {
    QChar TapeLetter;
    int Row = 0;
    int PairIndex = -1; // index in a TLinkParentChildList
};

// The path walked by the circular-link search: created with 10 blank
// nodes, grown by 5 when a node just past the end is set.
class TExplodedLinkList : public TOwningList<TExplodedLinkListItem> {
public:
    TExplodedLinkList();
    void SetNode(int index, QChar letter, int pairIndex, int row);
    int GetPairIndex(int index) const;
    void SetPairIndex(int index, int value);
    // The nearest earlier node equal (letter and row) to a node at or before
    // index, searched from index down to 1.
    bool FindRepeat(int index, int &first, int &second) const;

private:
    void Grow(int count);
};

// ---------------------------------------------------------------------------
// Numbers

struct TIntegerListItem {
    int Value = 0;
};

class TIntegerList : public TOwningList<TIntegerListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
};

struct TLongIntListItem {
    qint32 Value = 0;
};

class TLongIntList : public TOwningList<TLongIntListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
};
