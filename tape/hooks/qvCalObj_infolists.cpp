// Information lists that describe the tape to the document's managers and
// to the page layout, and the renewal of link ids in pasted tape data.
#include "qvCalObj.h"

#include "MathLib_numbers.h"
#include "StringLb.h"
#include "qvGloCon.h"

#include <algorithm>

// --- TTapeTableColumnInfoList ---------------------------------------------------

TTapeTableColumnInfoList::Item *TTapeTableColumnInfoList::FindByName(const QString &id) const
{
    // The ids are compared exactly, case included.
    return Items(IndexWhere([&id](const Item &item) { return item.ColumnId == id; }));
}

void TTapeTableColumnInfoList::SortByName()
{
    // The order is by character code, not by numeric value or language rules: "A10" comes before
    // "A2", and "B" before "a".
    SortBy([](const Item &a, const Item &b) { return a.ColumnId < b.ColumnId; });
}

// --- Clipboard record blocks ------------------------------------------------------

namespace {

const QString &DummySourceEvent()
{
    // Built on the first call and then kept, so the returned reference stays valid.
    static const QString name = QStringLiteral("LinkMgr_GetDummyLinkSourceLinkId");
    return name;
}

const QString &DummyDestEvent()
{
    static const QString name = QStringLiteral("LinkMgr_GetDummyLinkDestLinkId");
    return name;
}

// How often a link manager is asked again for an id that is not yet in use
// before the tape gives up.
constexpr int MaxIdRequests = 100;

bool IsKeyLine(const QString &line, QLatin1StringView key)
{
    return line.startsWith(key);
}

bool IsLineGroupType(const QString &styp)
{
    // Works by prefix, so every series type that begins with "lg" counts as a line group line;
    // case matters.
    return styp.startsWith(QLatin1StringView("lg"));
}

// The STYP of a record line.
QString SeriesTypeOf(const qvCalObj::TRecordLine &line)
{
    return StringLb::GetCommaListValue(RowParam::SeriesType.toString(), line.Params);
}

QChar FirstCharOf(const QString &text)
{
    // An empty text gives the null character, which equals none of the symbols the callers test
    // for, so they need no test of their own for an empty symbol.
    return text.isEmpty() ? QChar() : text.at(0);
}

} // namespace

int TTapeInfoLists::FindNextClipboardEntry(const std::vector<qvCalObj::TRecordLine> &lines, int number)
{
    const int count = static_cast<int>(lines.size());
    // The lower bound of 1 keeps a negative number from reaching below the first line.
    for (int n = std::max(number + 1, 1); n <= count; ++n)
        if (!IsLineGroupType(SeriesTypeOf(lines[static_cast<size_t>(n - 1)])))
            return n;
    return -1;
}

int TTapeInfoLists::IndexOfEntryKey(const QStringList &lines)
{
    // The result is an index from 0, not a line number from 1 as in FindNextClipboardEntry.
    for (int i = 0; i < lines.size(); ++i)
        if (IsKeyLine(lines.at(i), qvGloCon::EntryKey))
            return i;
    return -1;
}

// --- Table columns and fields -----------------------------------------------------

void TTapeInfoLists::BuildTapeTableColumnInfoList(TTapeTableColumnInfoList &list)
{
    list.Clear();
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row) {
        const QString id = m_rows.GetTableColumnId(row);
        const QString number = m_rows.GetTableColumnNumber(row);
        // A row counts only when it has both an id and a number; one without the other is left
        // out.
        if (id.isEmpty() || number.isEmpty())
            continue;
        int value = 0;
        // A number that can't be read doesn't drop the row: the item is listed with 0, whatever
        // the failed conversion left in the variable.
        if (!MathLib::TextToInteger(number, value))
            value = 0;
        // The item keeps a pointer to this calculator, so the list must not be used after the tape
        // is gone.
        list.Add(TTapeTableColumnInfoListItem{&m_calc, row, id, value});
    }
}

// Lists the columns in grid order. Grid columns without a kind and the narrow annotation column
// are left out, so the grid positions can have gaps: if column 0 has no kind, the first item may
// have position 1.
void TTapeInfoLists::BuildTapeFieldsList(TTapeFieldsList &list) const
{
    list.Clear();
    for (int column = 0; column < m_grid.ColCount(); ++column) {
        const std::optional<TTapeColumn> kind = m_layout.ColumnKindOf(column);
        if (!kind || kind == TTapeColumn::NarrowAnnotation)
            continue;
        TTapeFieldsListItem item;
        // The column number is stored in 8 bits, so it must stay within 0 to 255.
        item.ColumnKind = static_cast<quint8>(TapeColumnNumber(*kind));
        item.GridPosition = column;
        item.Heading = TTapeLayout::ColumnHeading(*kind);
        switch (*kind) {
        case TTapeColumn::Entries:
        case TTapeColumn::RunningTotal:
        case TTapeColumn::LineNumbers:
            item.Alignment = 1;
            break;
        case TTapeColumn::Symbols:
        case TTapeColumn::TableColumns:
            item.Alignment = 2;
            break;
        default:
            item.Alignment = 0;
            break;
        }
        item.WrapFlag = kind == TTapeColumn::Annotations ? 1 : 0;
        item.LinksFlag = kind == TTapeColumn::Links ? 1 : 0;
        list.Add(std::move(item));
    }
}

// --- Totals -----------------------------------------------------------------------

void TTapeInfoLists::BuildTapeTotalInfoList(TTapeTotalInfoList &list) const
{
    list.Clear();
    // Both starts move as the loop meets total series. A group total covers the rows since the
    // last group or grand total, a grand total those since the last grand total. With data from
    // row 1 and series ending in row 9 (gro), 14 (gro) and 20 (gra), the ranges start at 1, 10 and
    // 1, and both starts then stand at 21.
    int groupStart = m_rows.FirstDataRow();
    int grandStart = m_rows.FirstDataRow();
    for (int end = m_rows.FirstDataRow(); end <= m_rows.LastRow(); ++end) {
        if (!m_structure.IsSeriesEndLine(end))
            continue;
        const QString styp = m_rows.StypAt(end);
        int rangeStart = -1;
        // An ordinary series has no type on its end line. It is listed too, with -1 because it
        // sums up no range; ends of any other type are skipped.
        if (styp.isEmpty()) {
            rangeStart = -1;
        } else if (styp == u"gro") {
            rangeStart = groupStart;
            groupStart = end + 1;
        } else if (styp == u"gra") {
            rangeStart = grandStart;
            grandStart = end + 1;
            groupStart = end + 1;
        } else {
            continue;
        }
        // The total is the entry row before the end line. If there is none, the series is not
        // listed, but the range starts have already moved, so it still closes its range.
        const TFoundRow totalRow = m_structure.FindPreviousEntryRowInSeries(end);
        if (!totalRow)
            continue;
        const int total = *totalRow;
        TTapeTotalInfoListItem item;
        item.TapeLetter = m_calc.TapeLetter();
        item.DecimalPlaces = m_calc.GetDecimalPlacesForRow(total);
        item.Row = total;
        item.FirstRow = rangeStart;
        item.LinkId = m_rows.GetLinkId(total);
        item.SeriesType = m_rows.StypAt(total);
        item.LineKind = m_rows.GetLineCode(total);
        item.EntryText = m_rows.GetEntryText(total);
        item.TotalStatus = m_rows.GetTotalLineStatus(total);
        // The display mode is read from the end line, while the other row values come from the
        // total line.
        item.DisplayMode = m_rows.GetRowParam(RowParam::TotalDisplayMode, end);
        list.Add(std::move(item));
    }
}

void TTapeInfoLists::DetermineTotalSeriesContent(int row, const QString &displayMode, TTotalSeriesContentList &content,
                                              TTapeTotalInfoList &totals) const
{
    // Cleared before the row is tested, so a row outside a group or grand total series leaves an
    // empty list, not an earlier result.
    content.Clear();
    if (!m_structure.IsGroupTotalSeriesRow(row) && !m_structure.IsGrandTotalSeriesRow(row))
        return;
    // The manager is asked about the first row of the series, whichever of its rows was passed in;
    // the kind still comes from the passed row.
    const TFoundRow start = m_structure.FindSeriesStart(row);
    if (start)
        AskTotalSeriesContent(*start, m_rows.StypAt(row), displayMode, content, totals);
}

void TTapeInfoLists::AskTotalSeriesContent(int row, const QString &kind, const QString &displayMode,
                                        TTotalSeriesContentList &content, TTapeTotalInfoList &totals) const
{
    content.Clear();
    const QString event = QStringLiteral("TotalMgr_DetermineTotalSeriesContent");
    // Without a mediator or a handler the content stays empty, which callers can't tell from a
    // series without content.
    if (!m_mediator || !m_mediator->IsHandled(event))
        return;
    TMedTotalMgr_DetermineTotalSeriesContent_In in;
    // The handler works directly on the caller's two lists through these pointers; there is no
    // output message. The message itself lives only for this call.
    in.TotalInfoList = &totals;
    in.ContentList = &content;
    in.Row = row;
    in.CreationDisplayState = displayMode;
    in.Kind = kind;
    m_mediator->Handle(event, &in, nullptr);
}

// For a single question. It walks the whole tape to collect the totals, so to ask about several
// rows, build the totals once and call DetermineTotalSeriesContent.
void TTapeInfoLists::DetermineTotalSeriesContentAt(int row, const QString &displayMode,
                                                TTotalSeriesContentList &content) const
{
    TTapeTotalInfoList totals;
    BuildTapeTotalInfoList(totals);
    DetermineTotalSeriesContent(row, displayMode, content, totals);
}

bool TTapeInfoLists::HasTotalSeriesTotals(TTapeTotalInfoList &totals)
{
    for (int i = 0; i < totals.Count(); ++i) {
        const QString &kind = totals.Items(i)->LineKind;
        // One group total (g) or grand total (G) line is enough; the case of the letter makes no
        // difference here.
        if (kind.startsWith(u'g') || kind.startsWith(u'G'))
            return true;
    }
    return false;
}

// --- Links ------------------------------------------------------------------------

void TTapeInfoLists::BuildTapeLinkInfoList(TTapeLinkInfoList &list) const
{
    list.Clear();
    int groupStart = m_rows.FirstDataRow();
    int grandStart = m_rows.FirstDataRow();
    // These two hold the first row of the current series and of the embedded series inside it,
    // with -1 for not known. They are kept apart so that the outer series still knows its first
    // row after the embedded one ends.
    int seriesFirst = -1;
    int embeddedFirst = -1;
    bool inEmbedded = false;

    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row) {
        // Line group rows are passed over before any state changes, so they can neither begin nor
        // end a series.
        if (m_structure.IsLineGroupRow(row))
            continue;
        if (m_structure.IsEmbeddedSeriesStart(row)) {
            embeddedFirst = m_structure.FindNextRowOutsideLineGroup(row).value_or(-1);
            inEmbedded = true;
            continue;
        }
        if (m_structure.IsEmbeddedSeriesEnd(row)) {
            // An embedded series that ends with a total line needs no dummy pair; that line is
            // listed like any other row if it has a link.
            const TFoundRow above = m_structure.FindPreviousRowOutsideLineGroup(row);
            const bool endsWithTotal = above && m_structure.IsTotalKindLine(*above);
            if (!endsWithTotal) {
                // The embedded series' result reaches its external total line
                // without a link of its own: model that link with dummy ends.
                const int external = row + 1;
                // With "(" in row 3, entries in 4 and 5 and ")" in row 6, the source is row 6 of
                // the series that starts at 4, and the destination is row 7. This must come before
                // embeddedFirst is reset. If the outer series has no first row yet, the external
                // line stands in for it.
                AddDummyLinkPair(list, row, true, seriesFirst != -1 ? seriesFirst : external, external, false,
                                 embeddedFirst);
            }
            embeddedFirst = -1;
            inEmbedded = false;
            continue;
        }
        if (m_structure.IsGroupTotalRangeStart(row) || m_structure.IsGrandTotalRangeStart(row)) {
            const TFoundRow next = m_structure.FindNextRowOutsideLineGroup(row);
            // If an embedded series follows at once, the first row stays open. The first row
            // outside the embedded series then takes the place, the same row the dummy pair uses
            // as its fallback.
            seriesFirst = next && !m_structure.IsEmbeddedSeriesStart(*next) ? *next : -1;
            continue;
        }
        if (m_structure.IsSeriesEndLine(row)) {
            seriesFirst = -1;
            // A grand total also closes the group range, so both starts move; a group total moves
            // only its own.
            if (m_structure.IsGrandTotalRangeEnd(row)) {
                grandStart = row + 1;
                groupStart = row + 1;
            } else if (m_structure.IsGroupTotalRangeEnd(row)) {
                groupStart = row + 1;
            }
            continue;
        }
        // The first row outside an embedded series opens the series even if it has no link. This
        // therefore comes before the test that skips rows without a link command.
        if (!inEmbedded && seriesFirst == -1)
            seriesFirst = row;
        const int first = inEmbedded ? embeddedFirst : seriesFirst;
        const QString command = m_rows.GetLinkId(row);
        if (first == -1 || command.isEmpty())
            continue;
        TTapeLinkInfoListItem item = LinkInfoItem(m_structure.IsTopLevelSeriesRow(row), row, first, command,
                                              m_structure.GetEffectiveSeriesType(row), m_rows.GetLineCode(row));
        // A total line stands above its end line, so the range start has not yet moved and still
        // belongs to this total. Other rows keep the item's default range and display mode.
        if (m_structure.IsGroupTotalLine(row)) {
            item.RangeStart = groupStart;
            item.DisplayMode = m_rows.GetTotalDisplayMode(row);
        } else if (m_structure.IsGrandTotalLine(row)) {
            item.RangeStart = grandStart;
            item.DisplayMode = m_rows.GetTotalDisplayMode(row);
        }
        list.Add(std::move(item));
    }
}

// Makes the same walk as BuildTapeLinkInfoList, but over pasted lines that are not on the tape
// yet: the symbols take the place of the structure queries, and rows are line numbers from 1. No
// dummy pairs are added. The two end numbers stay -1 if the data holds no such end.
void TTapeInfoLists::BuildPastedLinkInfoList(const std::vector<qvCalObj::TRecordLine> &lines, int &lastGroupEnd,
                                          int &lastGrandEnd, TTapeLinkInfoList &list) const
{
    list.Clear();
    lastGroupEnd = -1;
    lastGrandEnd = -1;
    const int count = static_cast<int>(lines.size());
    auto blockAt = [&lines](int number) -> const qvCalObj::TRecordLine & {
        return lines[static_cast<size_t>(number - 1)];
    };
    auto nextOutside = [&lines](int number) { return FindNextClipboardEntry(lines, number); };

    int groupStart = 1;
    int grandStart = 1;
    int seriesFirst = -1;
    int embeddedFirst = -1;
    bool inEmbedded = false;
    for (int number = 1; number <= count; ++number) {
        const qvCalObj::TRecordLine &block = blockAt(number);
        const QString seriesType = SeriesTypeOf(block);
        if (IsLineGroupType(seriesType))
            continue;
        const QChar kind = FirstCharOf(block.Symbol);
        if (kind == u'(') {
            embeddedFirst = nextOutside(number);
            inEmbedded = true;
            continue;
        }
        if (kind == u')') {
            embeddedFirst = -1;
            inEmbedded = false;
            continue;
        }
        if (kind == u'[' || kind == u'{') {
            const int next = nextOutside(number);
            // As on the tape, the first line stays open when an embedded series follows directly
            // or nothing is left.
            seriesFirst = next != -1 && FirstCharOf(blockAt(next).Symbol) != u'(' ? next : -1;
            continue;
        }
        if (kind == u'Z' || kind == u']' || kind == u'}') {
            seriesFirst = -1;
            if (kind == u'}') {
                grandStart = number + 1;
                groupStart = number + 1;
                lastGrandEnd = number;
            } else if (kind == u']') {
                groupStart = number + 1;
                lastGroupEnd = number;
            }
            continue;
        }
        if (!inEmbedded && seriesFirst == -1)
            seriesFirst = number;
        const int first = inEmbedded ? embeddedFirst : seriesFirst;
        const QString command = StringLb::GetCommaListValue(RowParam::LinkId.toString(), block.Params);
        if (first == -1 || command.isEmpty())
            continue;
        // Lines with round, square or curly brackets have already left the loop above, so here it
        // is "<" and ">" that make a line a boundary. A line without a symbol is none.
        const bool boundary = !kind.isNull() && QStringView(u"()[]{}<>").contains(kind);
        const bool topLevel = !boundary && seriesType != u"e";
        TTapeLinkInfoListItem item;
        item.LineKind = topLevel ? 1 : 0;
        item.TapeLetter = m_calc.TapeLetter();
        item.Row = number;
        // Only top-level lines carry their line number here; the others get -1, as do all items
        // made by LinkInfoItem.
        item.PastedRow = topLevel ? number : -1;
        item.SeriesRow = first;
        item.LinkCommand = command;
        // The type "e" marks a line as not top level, which the flag already says, so the item
        // gets an empty series type.
        item.SeriesType = seriesType == u"e" ? QString() : seriesType;
        item.TotalLink = block.Symbol;
        // Type and symbol must agree: a "g" line in a series that isn't "gro" gets no range.
        const bool groupTotal = seriesType == u"gro" && kind == u'g';
        const bool grandTotal = seriesType == u"gra" && kind == u'G';
        if (groupTotal || grandTotal) {
            item.RangeStart = groupTotal ? groupStart : grandStart;
            // The display mode stands on the line that closes the series, taken as the next one
            // outside line groups. If the data ends with the total line, the item keeps its
            // default.
            const int closing = nextOutside(number);
            if (closing != -1)
                item.DisplayMode = StringLb::GetCommaListValue(RowParam::TotalDisplayMode.toString(),
                                                               blockAt(closing).Params);
        }
        list.Add(std::move(item));
    }
}

void TTapeInfoLists::GetLinkNumberList(QStringList &list) const
{
    const QString event = QStringLiteral("LinkMgr_GetLinkNumberList");
    // Leaves the caller's list untouched when nobody answers, so it should be passed in empty.
    if (!m_mediator || !m_mediator->IsHandled(event))
        return;
    TMedStringListPointer in;
    in.List = &list;
    m_mediator->Handle(event, &in, nullptr);
}

QString TTapeInfoLists::GetNewLinkNumber() const
{
    if (!m_mediator)
        return QString();
    const auto answer = m_mediator->Ask<TMedString>(QStringLiteral("LinkMgr_GetNewLinkNumber"));
    // An empty text means that no number was given, whether the mediator is missing or the
    // question went unanswered.
    return answer ? answer->Value : QString();
}

namespace {

QString LinkOfLine(const qvCalObj::TRecordLine &line)
{
    return StringLb::GetCommaListValue(RowParam::LinkId.toString(), line.Params);
}

void SetLinkOfLine(qvCalObj::TRecordLine &line, const QString &command)
{
    line.Params = StringLb::SetCommaListValue(RowParam::LinkId.toString(), command, line.Params);
}

} // namespace

// Works in three steps: collect which ends of each id were pasted, settle what happens to each id,
// then rewrite the lines. The ends must all be known first, since a source may stand above or
// below its destination. If id 5 occurs as source and destination and id 7 only as a source, 7
// goes to loneSources and 5 gets a new number when renumberPairs is set.
void TTapeInfoLists::RenewPastedLinkIds(std::vector<qvCalObj::TRecordLine> &lines, QString &loneDestinations,
                                     QString &loneSources, bool dropLoneSources, bool renumberPairs) const
{
    loneDestinations.clear();
    loneSources.clear();

    struct TLinkEnds {
        QString Id;
        QString Kinds;     // "S", "D", "SD" or "DS"
        QString NewNumber; // for both ends pasted
        // Sets a pair that found no number, and must be unlinked, apart from an entry whose
        // NewNumber is empty because it was never to be renumbered.
        bool NoNumber = false;
    };
    std::vector<TLinkEnds> table;
    // The pointer leads into the vector, so it must not be kept across a push_back, which may move
    // the entries.
    auto find = [&table](const QString &id) -> TLinkEnds * {
        for (TLinkEnds &ends : table)
            if (ends.Id == id)
                return &ends;
        return nullptr;
    };

    for (const qvCalObj::TRecordLine &line : lines) {
        const QString command = LinkOfLine(line);
        if (!qvCalObj::IsLinkCommand(command))
            continue;
        const QString id = qvCalObj::GetLinkCommandId(command);
        const QChar kind = qvCalObj::GetLinkCommandKind(command);
        if (TLinkEnds *ends = find(id)) {
            // Only the missing other end is added. Three destinations of one source not pasted
            // stay "D", so they count as lone.
            if (ends->Kinds.size() == 1 && ends->Kinds.at(0) != kind)
                ends->Kinds += kind;
        } else {
            table.push_back({id, QString(kind), QString(), false});
        }
    }
    if (table.empty())
        return;

    QStringList inUse;
    GetLinkNumberList(inUse);
    auto appendId = [](QString &text, const QString &id) {
        if (!text.isEmpty())
            text += u',';
        text += id;
    };
    for (TLinkEnds &ends : table) {
        // Lone ids are handed back as comma lists, the form that LinkIdInText searches.
        if (ends.Kinds == u"S") {
            appendId(loneSources, ends.Id);
        } else if (ends.Kinds == u"D") {
            appendId(loneDestinations, ends.Id);
        } else if (renumberPairs) {
            // Both ends were pasted: they get a number of their own. A link
            // manager that gives no usable number leaves the pair unlinked.
            ends.NoNumber = true;
            // A number already in use costs one try, an unusable one ends the search at once.
            // NoNumber stays set until a free number is found.
            for (int tries = 0; tries < MaxIdRequests; ++tries) {
                const QString number = GetNewLinkNumber();
                if (!qvCalObj::IsValidLinkId(number))
                    break;
                if (!inUse.contains(number)) {
                    // Noted as used straight away, so that the next pair in the same paste can't
                    // get the same number.
                    inUse.append(number);
                    ends.NewNumber = number;
                    ends.NoNumber = false;
                    break;
                }
            }
        }
    }

    for (qvCalObj::TRecordLine &line : lines) {
        const QString command = LinkOfLine(line);
        if (!qvCalObj::IsLinkCommand(command))
            continue;
        const TLinkEnds *ends = find(qvCalObj::GetLinkCommandId(command));
        QString newCommand = command;
        // Both ends look up the same entry and so get the same new number, which keeps the pair
        // together. Lone destinations keep their command, as do pairs when renumberPairs is off.
        if (ends && !ends->NewNumber.isEmpty())
            newCommand = qvCalObj::ReplaceLinkCommandId(ends->NewNumber, command);
        else if (ends && ends->NoNumber)
            newCommand.clear();
        else if (dropLoneSources && ends && ends->Kinds == u"S")
            newCommand.clear();
        // Params is rewritten only where the command changed; other lines stay exactly as pasted.
        if (newCommand != command)
            SetLinkOfLine(line, newCommand);
    }
}

// Goes by clashes, not by which ends were pasted: only ids that the receiving document already has
// are replaced. With existing ids 3 and 5 and pasted ids 5 and 8, 5 gets a new number and 8 stays.
// existingIds is passed by value, so additions to it don't reach the caller.
void TTapeInfoLists::RenumberPastedLinkIds(std::vector<qvCalObj::TRecordLine> &lines, QStringList existingIds) const
{
    if (existingIds.isEmpty())
        return;
    QStringList ids;
    for (const qvCalObj::TRecordLine &line : lines) {
        const QString command = LinkOfLine(line);
        if (qvCalObj::IsLinkCommand(command) && !ids.contains(qvCalObj::GetLinkCommandId(command)))
            ids.append(qvCalObj::GetLinkCommandId(command));
    }
    // Sorted as text, so "10" comes before "9". This makes the order in which new numbers are
    // handed out independent of the order of the lines.
    ids.sort();
    std::vector<std::pair<QString, QString>> replacements;
    for (const QString &id : std::as_const(ids)) {
        if (!existingIds.contains(id))
            continue;
        // A link manager that gives no usable number leaves the id to be
        // dropped: it must not join the receiving document's link.
        QString number;
        for (int tries = 0; tries < MaxIdRequests; ++tries) {
            const QString drawn = GetNewLinkNumber();
            if (!qvCalObj::IsValidLinkId(drawn))
                break;
            // The number must also differ from the other pasted ids. In the example above a drawn
            // 8 is refused, because it would join two separate links.
            if (!existingIds.contains(drawn) && !ids.contains(drawn)) {
                number = drawn;
                break;
            }
        }
        // A number just given out counts as existing for the ids that follow.
        existingIds.append(number.isEmpty() ? id : number);
        replacements.emplace_back(id, number);
    }
    if (replacements.empty())
        return;
    for (qvCalObj::TRecordLine &line : lines) {
        const QString command = LinkOfLine(line);
        if (!qvCalObj::IsLinkCommand(command))
            continue;
        const QString id = qvCalObj::GetLinkCommandId(command);
        // The id and command were read before this loop and each old id occurs once in the
        // replacements, so a line is changed at most once and a new number is never replaced in
        // turn.
        for (const auto &[old, number] : replacements)
            if (old == id)
                SetLinkOfLine(line, number.isEmpty() ? QString() : qvCalObj::ReplaceLinkCommandId(number, command));
    }
}

bool TTapeInfoLists::LinkIdInText(const QString &linkCommand, const QString &text)
{
    if (!qvCalObj::IsLinkCommand(linkCommand))
        return false;
    // Whole list items are compared, so id 1 is not found in "12,15". Blanks around an item are
    // not removed and would prevent a match.
    return text.split(u',', Qt::SkipEmptyParts).contains(qvCalObj::GetLinkCommandId(linkCommand));
}

// Gets both commands before it adds anything, so the list receives the whole pair or, with the
// result false, nothing.
bool TTapeInfoLists::AddDummyLinkPair(TTapeLinkInfoList &list, int sourceRow, bool destinationTopLevel,
                                   int destinationSeriesRow, int destinationRow, bool sourceTopLevel,
                                   int sourceSeriesRow) const
{
    if (!m_mediator)
        return false;
    QString source;
    for (int tries = 0; tries < MaxIdRequests; ++tries) {
        const auto answer = m_mediator->Ask<TMedString>(DummySourceEvent());
        source = answer ? answer->Value : QString();
        // The answer may be a full link command or a bare id; it is brought down to the id before
        // the list is searched.
        const QString id = qvCalObj::IsLinkCommand(source) ? qvCalObj::GetLinkCommandId(source) : source;
        // Ends the search on a free id and also on an empty answer, which the test after the loop
        // turns into a failure.
        if (source.isEmpty() || !list.ContainsLinkCommand(id))
            break;
        // Without this, an id still in use after the last try would be taken for a free one.
        source.clear();
    }
    if (source.isEmpty())
        return false;
    const QString dest = DummyDestinationOf(source);
    if (dest.isEmpty())
        return false;
    // Both ends get the series type of the destination row, even though the source row lies in the
    // embedded series.
    const QString type = m_structure.GetEffectiveSeriesType(destinationRow);
    list.Add(LinkInfoItem(sourceTopLevel, sourceRow, sourceSeriesRow, source, type, QStringLiteral("T")));
    list.Add(LinkInfoItem(destinationTopLevel, destinationRow, destinationSeriesRow, dest, type,
                          QStringLiteral(" ")));
    return true;
}

QString TTapeInfoLists::DummyDestinationOf(const QString &sourceCommand) const
{
    if (!m_mediator || sourceCommand.isEmpty())
        return QString();
    // The source command goes along with the question, so the answer can be matched to that
    // source.
    const TMedString in(sourceCommand);
    const auto answer = m_mediator->Ask<TMedString>(DummyDestEvent(), &in);
    return answer ? answer->Value : QString();
}

// For rows that are on the tape, hence the PastedRow of -1. RangeStart and DisplayMode are not set
// here; BuildTapeLinkInfoList fills them in for group and grand total lines.
TTapeLinkInfoListItem TTapeInfoLists::LinkInfoItem(bool topLevel, int row, int seriesRow, const QString &command,
                                                const QString &seriesType, const QString &code) const
{
    TTapeLinkInfoListItem item;
    item.LineKind = topLevel ? 1 : 0; // the top-level flag
    item.TapeLetter = m_calc.TapeLetter();
    item.Row = row;
    item.PastedRow = -1;
    item.SeriesRow = seriesRow;
    item.LinkCommand = command;
    item.SeriesType = seriesType;
    item.TotalLink = code; // the line code
    return item;
}
