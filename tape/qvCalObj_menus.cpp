// What the main window's Edit, Insert and total menus may offer at the focus
// line, the focus questions they ask, and the table-column ids the document
// reads before it deletes lines that feed the results table.
#include "qvCalObj.h"

#include "ClpBdLib.h"
#include "qvGloCon.h"
#include "qvGloPrc_paste.h"

namespace {

// Tells a group total block ("gro") or a grand total block ("gra") from an ordinary series by its
// type code.
bool IsTotalBlockType(const QString &styp)
{
    return styp == u"gro" || styp == u"gra";
}

// The clipboard holds a record with that header line.
bool ClipboardHoldsRecord(QLatin1StringView header)
{
    // The header must be the very start of the clipboard text, so a record with anything in front
    // of it does not count. A clipboard without text gives false.
    const std::optional<QString> text = ClpBdLib::Clipboard().Text();
    return text && text->startsWith(header);
}

// The "SeriesType=" value of the clipboard's record.
QString ClipboardRecordSeriesType()
{
    const std::optional<QString> text = ClpBdLib::Clipboard().Text();
    if (!text)
        return QString();
    const QStringList lines = text->split(u'\n');
    // Splitting at the line feed leaves a carriage return on records with Windows line ends. It is
    // chopped first, so "SeriesType=abc" followed by a carriage return still yields "abc". The
    // first matching line wins, and a record without one gives an empty string.
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(qvGloCon::SeriesTypeKey))
            return line.mid(qvGloCon::SeriesTypeKey.size());
    }
    return QString();
}

} // namespace

// --- Copying and cutting ---------------------------------------------------------------

bool TTapeMenus::CanCopySeries()
{
    // Total blocks and boundary lines are turned away before the costlier questions. What remains
    // must be closed by a total and hold valid entries throughout, so a half-typed series is not
    // offered for copying.
    const int focus = m_calc.FocusRow();
    if (IsTotalBlockType(m_rows.StypAt(focus)) || m_structure.IsSeriesBoundaryLine(focus))
        return false;
    return m_structure.IsSeriesTotaled(focus) && m_calc.Recalc().AreSeriesEntriesValidAt(focus);
}

bool TTapeMenus::CanCutSeries()
{
    // Cutting has the same conditions as copying, so a change to CanCopySeries changes this answer
    // too.
    return CanCopySeries();
}

bool TTapeMenus::CanCopySeriesEntriesAsData()
{
    const int focus = m_calc.FocusRow();
    if (m_rows.IsTapeEmpty() || m_structure.IsLineGroupRow(focus))
        return false;
    // On a total block the display mode alone decides: "SL" refuses and other modes allow it. The
    // entry checks below are not reached for these blocks.
    if (m_structure.IsGroupTotalSeriesRow(focus) || m_structure.IsGrandTotalSeriesRow(focus))
        return m_rows.GetTotalDisplayMode(focus) != u"SL";
    // m_currentSeries can be null, so it is tested before it is used. Unlike CanCopySeries, this
    // does not ask for a closing total.
    return m_calc.m_currentSeries && !m_calc.m_currentSeries->IsEmptySeries() && !m_structure.IsSeriesBoundaryLine(focus)
           && m_calc.Recalc().AreSeriesEntriesValidAt(focus);
}

bool TTapeMenus::CanCopySeriesEntriesAsText()
{
    return !m_rows.IsTapeEmpty() && m_calc.m_currentSeries && !m_calc.m_currentSeries->IsEmptySeries()
           && m_calc.Recalc().AreSeriesEntriesValidAt(m_calc.FocusRow());
}

bool TTapeMenus::CanCopyTape()
{
    return !m_rows.IsTapeEmpty() && m_calc.Recalc().AreAllTapeEntriesValid();
}

bool TTapeMenus::CanCutTape()
{
    return CanCopyTape();
}

bool TTapeMenus::CanCopyTapeEntriesAsText()
{
    // A tape with a single line is refused here although CanCopyTape may accept it.
    return !m_rows.IsTapeEmpty() && m_rows.LineCount() > 1 && m_calc.Recalc().AreAllTapeEntriesValid();
}

bool TTapeMenus::CanCopyLine()
{
    return m_calc.Clipboard().CanCopyLineAt(m_calc.FocusRow());
}

bool TTapeMenus::CanCopySelectedText()
{
    return CanCopySelectedTextAt(m_calc.FocusRow(), m_grid.Col());
}

bool TTapeMenus::CanCopySelectedTextAt(int row, int column)
{
    // Annotations can be copied from any row, even where the line itself cannot. The column is
    // compared only while it is shown; in the entries column the line's own copy rule decides, and
    // other columns give false.
    if (m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn())
        return true;
    return column == m_layout.EntriesColumn() && m_calc.Clipboard().CanCopyLineAt(row);
}

namespace {
// The focus row, or for a line-group row the first row after its group;
// reached says whether it came from a line group.
int EmbeddedQueryRow(const TTapeStructure &structure, int focus, bool &fromLineGroup)
{
    // The flag is taken from the focus itself, before the row is resolved, because the resolved
    // row no longer shows where it came from. The row is -1 when none can be found, and callers
    // pass that on to their row tests.
    fromLineGroup = structure.IsLineGroupRow(focus);
    return structure.ResolveLineGroupRow(focus).value_or(-1);
}
} // namespace

bool TCalculator::CanCopyEmbeddedSeries()
{
    bool fromLineGroup = false;
    const int r = EmbeddedQueryRow(m_structure, FocusRow(), fromLineGroup);
    // A line group in front of an embedded series resolves to that series' start line, yet the
    // focus is still outside it. Without the flag such a focus would count as being in the series;
    // a focus directly on the start line does count.
    if (!m_structure.IsEmbeddedSeriesRow(r) || (fromLineGroup && m_structure.IsEmbeddedSeriesStart(r)))
        return false;
    // The series counts as totaled when the nearest row above its end line, line groups skipped,
    // is a total line. With the end on row 12 and a line group on rows 10 and 11, row 9 is the one
    // tested.
    const TFoundRow end = m_structure.FindEmbeddedSeriesEnd(r);
    const TFoundRow last = end ? m_structure.FindPreviousRowOutsideLineGroup(*end) : std::nullopt;
    return last && m_structure.IsTotalKindLine(*last) && Recalc().AreSeriesEntriesValidAt(r);
}

bool TCalculator::CanCutEmbeddedSeries()
{
    return CanCopyEmbeddedSeries();
}

bool TTapeMenus::CanCutLine()
{
    // The rule belongs to the current series object, so each series kind can answer differently;
    // without a current series the answer is false.
    return m_calc.m_currentSeries && m_calc.m_currentSeries->CanCutLine(m_calc.FocusRow());
}

// --- Focus entry -------------------------------------------------------------------------

bool TTapeMenus::FocusEntryAcceptsNumber()
{
    return m_calc.m_currentSeries && m_calc.m_currentSeries->EntryAcceptsNumber(m_calc.FocusRow());
}

bool TTapeMenus::CanBeLinkSource(int row)
{
    // The row need not be the focus row, so its series is looked up instead of using
    // m_currentSeries.
    TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    return series && series->CanBeLinkSource(row);
}

// --- Embedded series, totals and new series ---------------------------------------------

bool TCalculator::CanEmptyEmbeddedSeries()
{
    const int focus = FocusRow();
    if (!m_structure.IsInEmbeddedSeries(focus))
        return false;
    // The line right after the start line shows whether the series is already empty. If no start
    // is found, emptying stays allowed.
    const TFoundRow start = m_structure.FindEmbeddedSeriesStart(focus);
    return !start || !m_structure.IsEmptyEmbeddedSeriesLine(*start + 1);
}

bool TCalculator::CanInsertGrandTotal()
{
    const int focus = FocusRow();
    if (m_structure.IsGrandTotalSeriesRow(focus) || m_structure.IsGroupTotalSeriesRow(focus))
        return false;
    // The test looks at the row just above the focus series. The first series on the tape has
    // nothing above it to total, and a grand total directly above would leave nothing new to sum.
    // A group total directly above is accepted, unlike in CanInsertGroupTotal.
    const TFoundRow start = m_structure.FindSeriesStart(focus);
    if (!start || m_structure.IsFirstRow(*start) || m_structure.IsGrandTotalSeriesRow(*start - 1))
        return false;
    return Recalc().AreSeriesEntriesValidAt(focus);
}

bool TCalculator::CanInsertGroupTotal()
{
    const int focus = FocusRow();
    if (m_structure.IsGroupTotalSeriesRow(focus))
        return false;
    // Both kinds of total block directly above the series rule a group total out, since no series
    // would lie between them. A focus on a grand total block is not refused by itself; the row
    // above that block decides.
    const TFoundRow start = m_structure.FindSeriesStart(focus);
    if (!start || m_structure.IsFirstRow(*start) || m_structure.IsGroupTotalSeriesRow(*start - 1)
        || m_structure.IsGrandTotalSeriesRow(*start - 1))
        return false;
    return Recalc().AreSeriesEntriesValidAt(focus);
}

bool TCalculator::CanInsertNewSeries()
{
    return Recalc().AreSeriesEntriesValidAt(FocusRow());
}

// --- Pasting -------------------------------------------------------------------------------

bool TCalculator::CanPasteDataAsNewSeries()
{
    return qvGloPrc::ClipboardHoldsNumber();
}

bool TCalculator::CanPasteEmbeddedSeries()
{
    if (!ClipboardHoldsRecord(qvGloCon::EmbeddedSeriesHeader))
        return false;
    const int focus = FocusRow();
    // Inside an embedded series another one cannot be pasted. Its start line is the exception, as
    // a focus there still belongs to the surrounding series.
    if (m_structure.IsInEmbeddedSeries(focus) && !m_structure.IsEmbeddedSeriesStart(focus))
        return false;
    if (m_structure.IsGroupTotalSeriesRow(focus) || m_structure.IsGrandTotalSeriesRow(focus)
        || m_structure.IsLineGroupEnd(focus))
        return false;
    // The clipboard's type is checked against the effective type at the focus. A record without a
    // type line passes an empty string to this test.
    if (!TTapeStructure::AreSeriesTypesCompatible(ClipboardRecordSeriesType(),
                                                  m_structure.GetEffectiveSeriesType(focus)))
        return false;
    // A blank or operator-only entry can take the pasted content in place; on other lines the
    // paste depends on whether a new line may be inserted there.
    return m_rows.IsEntryBlank(focus) || m_rows.IsOperatorOnlyAt(focus) || CanInsertLineAt(focus);
}

bool TCalculator::CanPasteGrandTotalRange()
{
    return ClipboardHoldsRecord(qvGloCon::GrandTotalRangeHeader) && Recalc().AreSeriesEntriesValidAt(FocusRow());
}

bool TCalculator::CanPasteGroupTotalRange()
{
    return ClipboardHoldsRecord(qvGloCon::GroupTotalRangeHeader) && Recalc().AreSeriesEntriesValidAt(FocusRow());
}

bool TCalculator::CanPasteLine()
{
    if (!ClipboardHoldsRecord(qvGloCon::TapeLineHeader))
        return false;
    const int focus = FocusRow();
    // The first row of a line group may take a paste, while its later rows may not.
    if (m_structure.IsLineGroupRow(focus) && !m_structure.IsLineGroupStart(focus))
        return false;
    const QString type = m_structure.GetEffectiveSeriesType(focus);
    // An effective type of "?" and the total blocks are refused before compatibility is asked, so
    // the clipboard's type cannot override them.
    if (type == u"?" || IsTotalBlockType(type)
        || !TTapeStructure::AreSeriesTypesCompatible(ClipboardRecordSeriesType(), type))
        return false;
    return m_rows.IsEntryBlank(focus) || m_rows.IsOperatorOnlyAt(focus) || CanInsertLineAt(focus);
}

bool TCalculator::CanPasteSeries()
{
    if (!ClipboardHoldsRecord(qvGloCon::CalcSeriesHeader))
        return false;
    bool fromLineGroup = false;
    // A focus in a line group is judged by the row after the group. Inside an embedded series the
    // paste needs that series' empty line; elsewhere all entries of the series must be valid.
    const int r = EmbeddedQueryRow(m_structure, FocusRow(), fromLineGroup);
    if (m_structure.IsInEmbeddedSeries(r))
        return m_structure.IsEmptyEmbeddedSeriesLine(r);
    return Recalc().AreSeriesEntriesValidAt(r);
}

bool TCalculator::CanPasteTape()
{
    return ClipboardHoldsRecord(qvGloCon::EntireTapeHeader) && Recalc().AreSeriesEntriesValidAt(FocusRow());
}

// --- Focus questions -------------------------------------------------------------------------

bool TTapeFocus::IsFocusInLineGroup() const
{
    return m_structure.IsLineGroupRow(m_calc.FocusRow());
}

bool TTapeFocus::IsFocusOnExternalTotalLine() const
{
    return m_structure.IsEmbeddedSeriesExternalTotalRow(m_calc.FocusRow());
}

bool TTapeFocus::IsFocusOnLastLine() const
{
    return m_structure.IsLastRow(m_calc.FocusRow());
}

bool TTapeFocus::FocusTotalPrecedesStatistics() const
{
    int row = m_calc.FocusRow();
    // On a "=" line the total is the line below, so the question is asked of that one.
    if (m_structure.IsTotalIndicatorLine(row))
        ++row;
    if (!m_structure.IsTotalKindLine(row))
        return false;
    // The scan covers the unbroken run of line-group rows under the total and stops at the first
    // other row. Other kinds of line group in the run are passed over, but statistics beyond an
    // ordinary line do not count.
    for (int r = row + 1; m_structure.IsLineGroupRow(r); ++r)
        if (m_structure.IsStatisticsGroupRow(r))
            return true;
    return false;
}

bool TTapeFocus::IsFocusOnStatisticsGroupBoundary() const
{
    return m_structure.IsStatisticsGroupBoundary(m_calc.FocusRow());
}

bool TTapeFocus::FocusZeroTotalFollowsStatistics() const
{
    const int row = m_calc.FocusRow();
    if (!m_structure.IsZeroTotalLine(row))
        return false;
    // Mirrors FocusTotalPrecedesStatistics upward: the run of line-group rows directly above the
    // zero total is searched, and the first ordinary line ends it.
    for (int r = row - 1; m_structure.IsLineGroupRow(r); --r)
        if (m_structure.IsStatisticsGroupRow(r))
            return true;
    return false;
}

bool TTapeFocus::InnerZeroTotalFollowsStatistics() const
{
    return FocusZeroTotalFollowsStatistics() && !m_structure.IsLastRow(m_calc.FocusRow() + 1);
}

// --- Table-column ids ------------------------------------------------------------------------

bool TTapeMenus::GetFocusLineTableColumnId(QString &id) const
{
    int row = m_calc.FocusRow();
    if (m_structure.IsTotalIndicatorLine(row))
        ++row;
    id = m_rows.GetTableColumnId(row);
    return !id.isEmpty();
}

bool TTapeMenus::GetFocusTotalTableColumnId(QString &id, QString &position)
{
    id.clear();
    position.clear();
    const int focus = m_calc.FocusRow();
    if (!m_calc.m_currentSeries || m_structure.IsLastRow(focus))
        return false;
    // The next line outside line groups must be a "=" line, which keeps this to a focus on the
    // last entry before the total. FindSeriesTotalLine then supplies the total's row, which can
    // lie on either side of the focus.
    const TFoundRow next = m_structure.FindNextRowOutsideLineGroup(focus);
    int total = -1;
    if (!next || !m_structure.IsTotalIndicatorLine(*next) || !m_calc.m_currentSeries->FindSeriesTotalLine(focus, total))
        return false;
    id = m_rows.GetTableColumnId(total);
    if (id.isEmpty())
        return false;
    // With the focus on row 9, a total on row 4 gives "leading" and one on row 12 gives
    // "trailing".
    position = total < focus ? QStringLiteral("leading") : QStringLiteral("trailing");
    return true;
}

bool TTapeMenus::GetSeriesTableColumnIds(int row, QStringList &list) const
{
    list.clear();
    TFoundRow first;
    TFoundRow last;
    // The embedded series is tested first, so a row inside one yields its rows alone and not those
    // of the surrounding series. Both ends must be found, or the list stays empty.
    if (m_structure.IsInEmbeddedSeries(row)) {
        first = m_structure.FindEmbeddedSeriesStart(row);
        last = m_structure.FindEmbeddedSeriesEnd(row);
    } else {
        first = m_structure.FindSeriesStart(row);
        last = m_structure.FindSeriesLastRow(row);
    }
    if (!first || !last)
        return false;
    // Every column the series feeds: a confirmation that names one of them
    // must not miss another that holds data.
    for (int r = *first; r <= *last; ++r) {
        // Ids are kept once, in row order: rows with A, none, B, A give A, B.
        const QString id = m_rows.GetTableColumnId(r);
        if (!id.isEmpty() && !list.contains(id))
            list << id;
    }
    return !list.isEmpty();
}

bool TTapeMenus::GetSeriesTableColumnIdsOfFocus(QStringList &list) const
{
    return GetSeriesTableColumnIds(m_calc.FocusRow(), list);
}

bool TTapeMenus::GetEmbeddedSeriesTableColumnIds(QString &externalId, QString &position, QString &totalId)
{
    externalId.clear();
    position.clear();
    totalId.clear();
    const int focus = m_calc.FocusRow();
    if (!m_structure.IsInEmbeddedSeries(focus))
        return false;
    // The external total line stands for the embedded series in its surrounding series, so the
    // total that closes the surrounding series is searched from there, not from the focus.
    const TFoundRow external = m_structure.FindExternalTotalRow(focus);
    if (!external || m_structure.IsLastRow(*external))
        return false;
    externalId = m_rows.GetTableColumnId(*external);
    int total = -1;
    if (m_calc.m_currentSeries && m_calc.m_currentSeries->FindSeriesTotalLine(*external, total)) {
        totalId = m_rows.GetTableColumnId(total);
        if (!totalId.isEmpty())
            position = (total < *external ? QStringLiteral("leading") : QStringLiteral("trailing"))
                       + QStringLiteral(" (at line ") + QString::number(m_rows.LineNumberOfRow(total))
                       + QStringLiteral(")");
    }
    return !externalId.isEmpty() || !totalId.isEmpty();
}

bool TTapeMenus::GetExternalTotalTableColumnIds(QStringList &list) const
{
    list.clear();
    const int focus = m_calc.FocusRow();
    if (!m_structure.IsEmbeddedSeriesExternalTotalRow(focus))
        return false;
    // The row above the external total line is used to reach the embedded series, because the
    // external line itself is not part of it.
    return GetSeriesTableColumnIds(focus - 1, list);
}

bool TTapeMenus::GetTableColumnIds(QStringList &list) const
{
    list.clear();
    // Repeated ids are kept here, unlike in GetSeriesTableColumnIds, so a column fed by two lines
    // appears twice.
    for (int r = m_rows.FirstDataRow(); r <= m_rows.LastRow(); ++r) {
        const QString id = m_rows.GetTableColumnId(r);
        if (!id.isEmpty())
            list << id;
    }
    return !list.isEmpty();
}

// --- Copy to Side Tape -----------------------------------------------------------------------

bool TTapeMenus::CanCopyToSideTape(QString &msg)
{
    msg.clear();
    const int focus = m_calc.FocusRow();
    // The first condition that applies supplies the message, so order matters. An embedded series'
    // boundary is tested before boundaries in general; the other way round, its own message could
    // be masked by the general one.
    if (m_structure.IsGroupTotalSeriesRow(focus))
        msg = QStringLiteral("Group totals cannot be copied to the side tape.");
    else if (m_structure.IsGrandTotalSeriesRow(focus))
        msg = QStringLiteral("Grand totals cannot be copied to the side tape.");
    else if (m_structure.IsEmbeddedSeriesStart(focus) || m_structure.IsEmbeddedSeriesEnd(focus))
        msg = QStringLiteral("Move the focus highlight off of an embedded series' boundary line before copying its "
                             "container series to the side tape.");
    else if (m_structure.IsSeriesBoundaryLine(focus))
        msg = QStringLiteral("Move the focus highlight off of a series' boundary line before copying the series to "
                             "the side tape.");
    else if (!m_structure.IsSeriesTotaled(focus))
        msg = QStringLiteral("A calculation series must end with either a total line or a zero total line before "
                             "the series can be copied to the side tape.");
    else if (!m_calc.Recalc().AreSeriesEntriesValidAt(focus))
        msg = QStringLiteral("A calculation series must have all valid entry values before the series can be copied "
                             "to the side tape.");
    else if (m_structure.IsInEmbeddedSeries(focus)) {
        // Reached only when the embedded series itself is totaled and valid. The surrounding
        // series must then meet the same two conditions, asked at the external total line; if that
        // line is not found, row -1 is asked instead.
        const int external = m_structure.FindExternalTotalRow(focus).value_or(-1);
        if (!m_structure.IsSeriesTotaled(external))
            msg = QStringLiteral("An embedded series' container series must end with either a total line or a zero "
                                 "total line before the container series can be copied to the side tape.");
        else if (!m_calc.Recalc().AreSeriesEntriesValidAt(external))
            msg = QStringLiteral("An embedded series' container series  must have all valid entry values before the "
                                 "container series can be copied to the side tape.");
    }
    // An empty message is the success signal, so each new refusal must set a text.
    return msg.isEmpty();
}
