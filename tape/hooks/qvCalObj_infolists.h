// The table-column information list: one item per tape line that feeds a
// column of the results table.
#pragma once

#include "qvCalObj_part.h"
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

// The information lists a tape gives the document's managers, the page
// layout and pasting: table columns, fields, totals and links, and the link
// ids of pasted lines.
class TTapeInfoLists : public TTapePart {
public:
    explicit TTapeInfoLists(TCalculator &calc) : TTapePart(calc) {}

    void BuildTapeTableColumnInfoList(TTapeTableColumnInfoList &list);
    void BuildTapeFieldsList(TTapeFieldsList &list) const;
    void BuildTapeTotalInfoList(TTapeTotalInfoList &list) const;
    void BuildTapeLinkInfoList(TTapeLinkInfoList &list) const;
    // The same walk over the lines of a checked clipboard record; lines are
    // numbered from 1. Gives the numbers of the last "]" and the last "}"
    // line, -1 when none.
    void BuildPastedLinkInfoList(const std::vector<qvCalObj::TRecordLine> &lines, int &lastGroupEnd,
                                 int &lastGrandEnd, TTapeLinkInfoList &list) const;
    // The number of the first line after line number that belongs to no
    // line group; -1 when none.
    static int FindNextClipboardEntry(const std::vector<qvCalObj::TRecordLine> &lines, int number);
    static int IndexOfEntryKey(const QStringList &lines);
    // Has the total manager fill the content list of the group or grand
    // total block that holds the row.
    void DetermineTotalSeriesContent(int row, const QString &displayMode, TTotalSeriesContentList &content,
                                     TTapeTotalInfoList &totals) const;
    void DetermineTotalSeriesContentAt(int row, const QString &displayMode, TTotalSeriesContentList &content) const;
    static bool HasTotalSeriesTotals(TTapeTotalInfoList &totals);
    void GetLinkNumberList(QStringList &list) const;
    // Empty when nobody answers.
    QString GetNewLinkNumber() const;
    // Renews the link ids of pasted lines so that the paste does not join
    // the links of the copied lines: ids of both ends get new numbers
    // (renumberPairs), ids of lone ends are listed comma-separated, lone
    // sources are dropped on request. A pair that gets no new number loses
    // its link ids when renumbering.
    void RenewPastedLinkIds(std::vector<qvCalObj::TRecordLine> &lines, QString &loneDestinations,
                            QString &loneSources, bool dropLoneSources, bool renumberPairs) const;
    // The link ids of pasted lines that existingIds holds get a new number
    // each, the same on every line that carries the id; an id for which no
    // free number is given is dropped.
    void RenumberPastedLinkIds(std::vector<qvCalObj::TRecordLine> &lines, QStringList existingIds) const;
    // The command's link id is one of the comma-separated ids.
    static bool LinkIdInText(const QString &linkCommand, const QString &text);
    // A dummy link from a total line to a line it feeds without a link of
    // its own, for the circular-link checks; false when the link manager
    // gives no dummy ids.
    bool AddDummyLinkPair(TTapeLinkInfoList &list, int sourceRow, bool destinationTopLevel, int destinationSeriesRow,
                          int destinationRow, bool sourceTopLevel, int sourceSeriesRow) const;
    // Has the total manager fill the content of a block of a kind standing,
    // or to stand, at the row.
    void AskTotalSeriesContent(int row, const QString &kind, const QString &displayMode,
                               TTotalSeriesContentList &content, TTapeTotalInfoList &totals) const;
    QString DummyDestinationOf(const QString &sourceCommand) const;
    TTapeLinkInfoListItem LinkInfoItem(bool topLevel, int row, int seriesRow, const QString &command,
                                       const QString &seriesType, const QString &code) const;
};
