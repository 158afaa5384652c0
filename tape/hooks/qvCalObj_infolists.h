// The table-column information list: one item per tape line that feeds a
// column of the results table.
#pragma once

#include "qxGloTyp_lists.h"

#include <QString>

class TCalculator;

struct TTapeTableColumnInfoListItem {
    TCalculator *Tape = nullptr; // not owned
    int Row = 0;
    QString ColumnId;     // the line's TCID
    int ColumnNumber = 0; // the line's TCN
};

class TTapeTableColumnInfoList : public TOwningList<TTapeTableColumnInfoListItem> {
public:
    Item *Add(std::unique_ptr<Item> item) { return Append(std::move(item)); }
    TV_OWNING_LIST_ADD_BY_VALUE(Item)
    // The first item whose column id equals the text exactly; nullptr when
    // none.
    Item *FindByName(const QString &id) const;
    // By column id, ascending in character-code order.
    void SortByName();
};
