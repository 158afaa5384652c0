// Pasting block records: a series as a new series or into an empty
// embedded series, an embedded series at the focus line, a tape or a total
// range before the focus series.
//
// Each paste reads its record through the checked reader, decides what
// happens to the link ids and table columns it carries, and asks the link
// manager about circles before the tape changes: a refused paste leaves the
// tape and the clipboard as they were.
#include "qvCalObj.h"

#include "ClpBdLib.h"
#include "MathLib_numbers.h"
#include "StringLb.h"
#include "TapeLimits.h"
#include "qvCalObj_cliprecord.h"
#include "qvGloCon.h"

namespace {

using qvCalObj::TBlockRecord;
using qvCalObj::TRecordLine;
using TLines = std::vector<TRecordLine>;

// Pasted lines not yet on the tape are numbered from here on for the
// circular-link checks, past every row a tape can have.
constexpr int VirtualRowBase = 1000000;
// A virtual row must never equal a real one, or the circle check would mistake a pasted line for a
// line already on the tape; raising MaxLines past the base stops the build here.
static_assert(VirtualRowBase > TapeLimits::MaxLines + 1);

// Returns false so that a paste can refuse in a single return statement. The message is stored
// before the beep sounds, so it is already in place when the beep is handled.
bool Refuse(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

// Row parameters travel as one comma list in the record line. Callers here treat an empty result
// as "not set", for a link id as well as for a table column.
QString Param(const TRecordLine &line, QStringView name)
{
    return StringLb::GetCommaListValue(name.toString(), line.Params);
}

// Rewrites the whole Params text of the line. Passing an empty value is how this file clears a
// parameter, as ApplyKeep does for link ids and table columns.
void SetParam(TRecordLine &line, QStringView name, const QString &value)
{
    line.Params = StringLb::SetCommaListValue(name.toString(), value, line.Params);
}

// A line without a symbol yields a null QChar, which matches none of the kinds tested in this
// file, so callers need no check for an empty symbol first.
QChar KindOf(const TRecordLine &line)
{
    return line.Symbol.isEmpty() ? QChar() : line.Symbol.at(0);
}

// Matches by prefix, so the line group types count together; "lgst", which PasteSeries looks for,
// is one of them.
bool IsLineGroupLine(const TRecordLine &line)
{
    return Param(line, RowParam::SeriesType).startsWith(QLatin1StringView("lg"));
}

// Looks at the first character of each symbol and stops at the first match; an empty list gives
// false.
bool HasKind(const TLines &lines, QChar kind)
{
    return std::any_of(lines.begin(), lines.end(), [kind](const TRecordLine &l) { return KindOf(l) == kind; });
}

// The lines pasting these lines may add to a tape: the lines, and for each
// total among them a line of a group total and of a grand total that list
// the totals of their ranges.
int LinesAdded(const TLines &lines)
{
    // A record of 6 lines with one 'T' line gives 6 + 2 * 1 = 8. Lines of kind 'g' count as totals
    // too. The figure is an upper bound for the room check, not the number of rows the paste
    // inserts.
    const auto totals = std::count_if(lines.begin(), lines.end(),
                                      [](const TRecordLine &l) { return KindOf(l) == u'T' || KindOf(l) == u'g'; });
    return static_cast<int>(lines.size() + 2 * totals);
}

bool HasEmptyAnnotation(const TLines &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const TRecordLine &l) { return l.HasAnnotation && l.Annotation.isEmpty(); });
}

// Lets the pastes skip the circle check when nothing they bring is linked. Call it on the treated
// lines, since the treatment may already have cleared some ids.
bool CarriesLinks(const TLines &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const TRecordLine &l) { return !Param(l, RowParam::LinkId).isEmpty(); });
}

// The reason is set in mid-sentence, so pass it without a capital or a full stop: "tape" and "its
// last line closes no series" make one sentence after the colon.
QString Damaged(const QString &what, const QString &reason)
{
    return QStringLiteral("The clipboard does not hold a valid ") + what + QStringLiteral(": ") + reason
           + QStringLiteral(". Nothing was pasted.");
}

// Where a pasted record came from, and what may travel with it.
struct TOrigin {
    // True when the session id stored in the record equals the one the caller pastes with; link
    // ids then refer to links of this same document.
    bool SameDocument = false;
    // Cut and Copy are compared separately, so a record with some other operation leaves both
    // false and gets neither treatment.
    bool Cut = false;
    bool Copy = false;

    TOrigin(const TBlockRecord &record, const QString &sessionId)
        : SameDocument(record.SessionId == sessionId), Cut(record.Operation == qvGloCon::CutOperation),
          Copy(record.Operation == qvGloCon::CopyOperation)
    {
    }
    // A cut is pasted once, and only in its own document does it move its
    // links and table columns.
    bool SameCut() const { return SameDocument && Cut; }
};

// What each pasted line keeps of its link and table column.
struct TKeep {
    // The defaults keep the least: lone link ends and table columns are dropped unless a paste
    // asks for them, while permanent sources stay permanent unless it says otherwise.
    bool LoneDestinations = false;
    bool LoneSources = false;
    bool TableColumns = false;
    // When false, a source link keeps its id and loses just its command suffix, so the link
    // survives but is no longer permanent.
    bool PermanentSources = true;
};

// Compares ids with the two lone lists, so the lists must hold the ids as the lines carry them
// now, after any renumbering. Lines without a link id still go through the table column step.
void ApplyKeep(TLines &lines, const TKeep &keep, const QString &loneDestinations, const QString &loneSources)
{
    for (TRecordLine &line : lines) {
        const QString link = Param(line, RowParam::LinkId);
        if (!link.isEmpty()) {
            // Dropping comes first: a link whose id is cleared here needs no suffix change, hence
            // the else. Table columns lose id and number together, so neither is left without the
            // other.
            if ((!keep.LoneDestinations && TTapeInfoLists::LinkIdInText(link, loneDestinations))
                || (!keep.LoneSources && TTapeInfoLists::LinkIdInText(link, loneSources)))
                SetParam(line, RowParam::LinkId, QString());
            else if (!keep.PermanentSources && qvCalObj::GetLinkCommandKind(link) == u'S'
                     && qvCalObj::IsPermanentLink(link))
                SetParam(line, RowParam::LinkId, qvCalObj::SetLinkCommandSuffix(QString(), link));
        }
        if (!keep.TableColumns) {
            SetParam(line, RowParam::TableColumnId, QString());
            SetParam(line, RowParam::TableColumnNumber, QString());
        }
    }
}

// The record's lines with their link ids renewed (pairs on request, lone
// sources dropped on request) and what the paste does not keep removed.
TLines TreatedLines(const TCalculator &tape, const TBlockRecord &record, bool dropLoneSources, bool renumberPairs,
                    const TKeep &keep, bool renumberClashes = false)
{
    // Works on a copy, so the record keeps its lines as they were read. The order matters:
    // clashing ids are renumbered first, then the ids are renewed and the lone ends collected, and
    // ApplyKeep comes last because it matches the final ids against those lists.
    TLines lines = record.Lines;
    if (renumberClashes) {
        // The numbers in use are gathered from the receiving tape, so the pasted ids can be moved
        // away from links it already has.
        QStringList inUse;
        tape.InfoLists().GetLinkNumberList(inUse);
        tape.InfoLists().RenumberPastedLinkIds(lines, inUse);
    }
    QString loneDestinations;
    QString loneSources;
    tape.InfoLists().RenewPastedLinkIds(lines, loneDestinations, loneSources, dropLoneSources, renumberPairs);
    ApplyKeep(lines, keep, loneDestinations, loneSources);
    return lines;
}

// The settings of a series record's zero total (SDP, TT, TU).
struct TZeroTotalSettings {
    QString Decimals;
    QString TotalType;
    QString TrigUnits;
};

// Needed when a series goes into an embedded one: its zero total is not written then, so the
// settings it carries must be lifted out and put on the closing line already there. Without a 'Z'
// line the settings stay empty.
TZeroTotalSettings ZeroTotalSettings(const TLines &lines)
{
    TZeroTotalSettings settings;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (KindOf(lines[i]) != u'Z')
            continue;
        const TRecordLine &zero = lines[i];
        settings.TotalType = Param(zero, RowParam::TotalType);
        settings.TrigUnits = Param(zero, RowParam::TrigUnits);
        settings.Decimals = Param(zero, RowParam::DecimalPlaces);
        // Without decimals of its own, the zero total takes them from the entry directly above it:
        // for a 'Z' at index 4 that is the entry at index 3. A 'Z' at index 0 has no line above,
        // so the value stays empty.
        if (settings.Decimals.isEmpty() && i > 0)
            settings.Decimals = QString::number(MathLib::DecimalPlacesOfText(lines[i - 1].Entry));
        // The first zero total decides; later ones are not looked at.
        break;
    }
    return settings;
}

} // namespace

// --- Shared steps --------------------------------------------------------------------

qvCalObj::TEntryReader TTapeClipboard::EntryReader() const
{
    // The lambda captures this, so it must not outlive the clipboard object. It looks up the
    // standard series at each call, and without one no entry reads as valid. The message and error
    // position are discarded because the block reader needs just a yes or no.
    return [this](const QString &entry, QChar units) {
        TSeriesBase *standard = m_calc.FindSeriesObject(QString());
        QString msg;
        int errorPos = 0;
        const auto reads = [&](bool degrees) {
            return standard && standard->ValidateEntry(entry, degrees, msg, errorPos);
        };
        // With units unknown, an entry passes if it reads in either mode; degrees are tried first.
        if (units.isNull())
            return reads(true) || reads(false);
        // Just 'R' selects the non-degree reading; any other unit given is read as degrees.
        return reads(units != u'R');
    };
}

// Two kinds of failure: a clipboard holding something else returns false silently, while a record
// that is present but does not read, or has the wrong header, beeps with a message.
bool TTapeClipboard::ReadPastedBlock(QLatin1StringView header, TBlockRecord &record)
{
    if (!qvCalObj::ClipboardHoldsRecord(header))
        return false;
    QString msg;
    if (!qvCalObj::ReadBlockRecord(qvCalObj::ClipboardLines(), EntryReader(), record, msg))
        return Refuse(msg);
    // The header found while parsing must agree with the one asked for, since the callers rely on
    // the shape of that kind of record, such as a closing zero total.
    if (record.Header != header)
        return Refuse(Damaged(QStringLiteral("tape record"), QStringLiteral("its header is not ") + header));
    return true;
}

// True means "refuse". That includes having no mediator or no handler for the event, so a linked
// series cannot be pasted without a link manager to ask.
bool TTapeClipboard::CheckPasteSeriesCircularLink(TTapeLinkInfoList &list, QString &msg)
{
    msg.clear();
    const QString event = QStringLiteral("LinkMgr_PasteSeriesCircLink");
    if (!m_mediator || !m_mediator->IsHandled(event))
        return true;
    TMedLnkMgr_PasteSeriesCircLink_In in;
    // The message holds pointers to this tape and to the caller's list, so the handler must be
    // done with them when Handle returns.
    in.DestinationTape = &m_calc;
    in.LinkInfoList = &list;
    TMedLnkMgr_PasteSeriesCircLink_Out out;
    out.CircularLink = true; // a manager that does not answer allows nothing
    m_mediator->Handle(event, &in, &out);
    msg = out.Message;
    return out.CircularLink;
}

// The counterpart for several series at once. Besides the links it passes the line count, the
// paste row and the ends of the last total ranges as line positions; PasteTape starts both ends at
// -1. True again means "refuse", also when nobody handles the event.
bool TTapeClipboard::CheckPasteTapeCircularLink(TTapeLinkInfoList &list, int lineCount, int lastGrandEnd,
                                             int lastGroupEnd, int pasteRow, QString &msg)
{
    msg.clear();
    const QString event = QStringLiteral("LinkMgr_PasteMultSeriesCircLink");
    if (!m_mediator || !m_mediator->IsHandled(event))
        return true;
    TMedLnkMgr_PasteMultipleSeriesCircLink_In in;
    in.DestinationTape = &m_calc;
    in.LinkInfoList = &list;
    in.PastedLineCount = lineCount;
    in.LastGrandTotalRangeEnd = lastGrandEnd;
    in.LastGroupTotalRangeEnd = lastGroupEnd;
    in.PasteRow = pasteRow;
    TMedLnkMgr_PasteMultipleSeriesCircLink_Out out;
    out.CircularLink = true;
    m_mediator->Handle(event, &in, &out);
    msg = out.Message;
    return out.CircularLink;
}

// Writes over rows that must already exist, so InsertRows has to run first. A count below the
// number of lines leaves out the tail, which is how PasteSeries omits the zero total when it fills
// an embedded series.
void TTapeClipboard::WritePastedLines(const TLines &lines, int first, int count)
{
    const bool annotations = m_layout.IsAnnotationsShown();
    const bool tableColumns = m_layout.IsTableColumnsShown();
    for (int i = 0; i < count && i < static_cast<int>(lines.size()); ++i) {
        const TRecordLine &line = lines[static_cast<size_t>(i)];
        const int row = first + i;
        m_rows.SetCellText(m_layout.EntriesColumn(), row, line.Entry);
        m_rows.SetLineCode(line.Symbol, row);
        if (annotations && line.HasAnnotation)
            m_rows.SetAnnotationText(line.Annotation, row);
        // Empty parameters leave the row's present ones in place, such as the series type
        // InsertRows was given. A caller reusing an old row must clear it first, as
        // PasteEmbeddedSeries does.
        if (!line.Params.isEmpty())
            m_rows.SetRowParams(line.Params, row);
        // Read back from the row after its parameters are set, because the column number is one of
        // them; read earlier, it would be the old value.
        const QString number = m_rows.GetTableColumnNumber(row);
        if (tableColumns && !number.isEmpty())
            WriteFocusCell(m_layout.TableColumnsColumn(), row, number);
    }
}

// Must run before WritePastedLines, which writes annotations only while their column is shown.
void TTapeClipboard::ShowAnnotationsForPaste(const TBlockRecord &record, bool sameDocument)
{
    if (sameDocument || m_layout.IsAnnotationsShown() || !HasEmptyAnnotation(record.Lines))
        return;
    // If the column cannot be placed, nobody is notified, so the hooks and the mediator never hear
    // of a column that is not there.
    if (!m_layout.PlaceColumnKind(TTapeColumn::Annotations, true))
        return;
    m_calc.Hooks().NotifyAnnotationsColumnShown();
    const QString event = QStringLiteral("FileObj_SyncAnnotColVisibilityStates");
    if (m_mediator && m_mediator->IsHandled(event)) {
        TMedBoolean shown;
        shown.Value = true;
        m_mediator->Handle(event, &shown, nullptr);
    }
}

// The common end of the pastes: results first, then the link display, then focus and settings, and
// line numbers near the end. row receives the focus; seriesRow names the series to recalculate,
// and a null one means the whole tape, as after PasteTape, which may bring many series.
void TTapeClipboard::FinishBlockPaste(int row, TFoundRow seriesRow)
{
    if (!seriesRow) {
        m_calc.Recalc().RecalculateAllSeries();
    } else {
        // A single series is recalculated before the totals and links, since those draw on its
        // result.
        if (TSeriesBase *series = m_calc.FindSeriesOfRow(*seriesRow))
            series->RecalculateRange(*seriesRow);
        m_calc.Recalc().RefreshTotalsAndLinks();
    }
    m_calc.Links().UpdateLinksDisplay();
    // The series is selected through its first entry row; when none is found, the focus row itself
    // stands in.
    const int first = m_structure.FindFirstEntryRowOfSeries(row).value_or(row);
    m_calc.SelectCurrentSeries(first);
    m_calc.Focus().MoveFocusQuietly(row);
    m_calc.Recalc().ReselectCurrentSeries();
    m_calc.Typing().RefreshColumnsForRow(row);
    m_calc.NotifySeriesResult(row);
    m_calc.Hooks().NotifyDecimalPlacesChanged();
    m_calc.Hooks().NotifyTotalTypeChanged();
    m_calc.Hooks().NotifyTrigUnitsChanged();
    m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
    m_calc.Hooks().NotifyLinkAnnotationsChanged();
    m_calc.SetModified(true);
}

// --- Pasting a series ----------------------------------------------------------------

bool TCalculator::PasteSeries(const QString &sessionId)
{
    // Two targets share this method. On an empty embedded line the record fills that series;
    // elsewhere it becomes a new series before the focused one. Room, entries and compatibility
    // come first, then the links are treated and checked for circles, and only then are rows
    // inserted.
    TBlockRecord record;
    if (!Clipboard().ReadPastedBlock(qvGloCon::CalcSeriesHeader, record))
        return false;
    if (!CheckRoomForLines(LinesAdded(record.Lines)))
        return false;
    // The reader saw one series that its zero total closes.
    const int count = static_cast<int>(record.Lines.size());

    const int focus = FocusRow();
    // Decided before any change and used throughout: it sets the target row, the number of lines
    // written and how links are reported.
    const bool intoEmbedded = m_structure.IsEmptyEmbeddedSeriesLine(focus);
    if (!intoEmbedded && !Recalc().AreSeriesEntriesValidAt(focus))
        return false;
    // Into an embedded series only on its empty line, as the Edit menu says.
    if (!intoEmbedded && !CanPasteSeries())
        return false;
    // A new series goes in at the start of the focused series, so that one moves down whole. An
    // embedded target keeps the focus row, because its empty line is reused.
    const int target = intoEmbedded ? focus : m_structure.FindSeriesStart(focus).value_or(focus);

    const bool hasEmbedded = HasKind(record.Lines, u'(');
    bool statistics = false;
    for (size_t i = 0, group = record.Lines.size(); i < record.Lines.size(); ++i) {
        if (KindOf(record.Lines[i]) == u'<' && group == record.Lines.size())
            group = i;
        if (i >= group && Param(record.Lines[i], RowParam::SeriesType) == u"lgst")
            statistics = true;
    }
    if (intoEmbedded) {
        if (hasEmbedded)
            return Refuse(QStringLiteral(
                "Cannot paste a calculation series containing an embedded series into another embedded series."));
        if (statistics)
            return Refuse(QStringLiteral("Cannot paste a calculation series containing a statistical function "
                                         "group into an embedded series."));
        if (!TTapeStructure::AreSeriesTypesCompatible(m_structure.GetEffectiveSeriesType(focus), record.SeriesType))
            return Refuse(QStringLiteral(
                "The total type of the calculation series on the clipboard is incompatible with the total type of "
                "the calculation series that contains the target embedded series."));
    }

    // Links and table columns as they will be written.
    const TOrigin origin(record, sessionId);
    // Ids are kept for a cut pasted back into its own document, where the links move with the
    // lines. In other cases the originals may still exist or belong to another tape, so pairs get
    // new ids and lone sources are dropped.
    const bool renew = !origin.SameDocument || !origin.Cut;
    TKeep keep;
    keep.LoneDestinations = origin.SameDocument && (origin.Cut || origin.Copy);
    keep.LoneSources = origin.SameCut();
    keep.TableColumns = origin.SameCut();
    // A series pasted on its own loses the permanence of its source links; inside an embedded
    // series it stays, since the total feeds the container's line through such a link.
    keep.PermanentSources = intoEmbedded;
    TLines lines = TreatedLines(*this, record, renew, renew, keep);
    // The embedded series already has its closing line, so the record's zero total is not written.
    // The remaining lines get type "e", except line group lines, whose own type must survive.
    const int written = intoEmbedded ? count - 1 : count;
    if (intoEmbedded)
        for (int i = 0; i < written; ++i)
            if (!IsLineGroupLine(lines[static_cast<size_t>(i)]))
                SetParam(lines[static_cast<size_t>(i)], RowParam::SeriesType, QStringLiteral("e"));

    // A circle can close only through a pasted link.
    if (CarriesLinks(TLines(lines.begin(), lines.begin() + written))) {
        TTapeLinkInfoList list;
        int embeddedFirst = -1;
        int total = -1;
        for (int i = 0; i < written; ++i) {
            const TRecordLine &line = lines[static_cast<size_t>(i)];
            const int number = i + 1;
            // Remembers the first entry after the latest '(' line, which stands for the embedded
            // series in the items that follow.
            if (KindOf(line) == u'(')
                embeddedFirst = InfoLists().FindNextClipboardEntry(lines, number);
            if (KindOf(line) == u'T')
                total = number;
            const QString link = Param(line, RowParam::LinkId);
            if (link.isEmpty())
                continue;
            const bool embedded = Param(line, RowParam::SeriesType) == u"e" && !intoEmbedded;
            const int seriesRow = VirtualRowBase + (embedded && embeddedFirst != -1 ? embeddedFirst : 1);
            TTapeLinkInfoListItem item = InfoLists().LinkInfoItem(!embedded && !intoEmbedded, VirtualRowBase + number, seriesRow,
                                                      link, Param(line, RowParam::SeriesType), line.Symbol);
            // Ties the virtual line to its real place on the tape. Lines of an embedded series
            // inside the record get no such row and are known by their own series row.
            if (!embedded)
                item.PastedRow = target;
            list.Add(std::move(item));
        }
        if (intoEmbedded && total != -1) {
            // The pasted total feeds the container's line below the
            // embedded series.
            const int container = focus + 2;
            // Rows are still unshifted here: focus is the empty line, focus + 1 the closing line
            // and focus + 2 the container's line. After the insertion the same line is reached as
            // closing + 1.
            const int containerSeries = m_structure.FindFirstEntryRowOfSeries(container).value_or(container);
            const QString link = Param(lines[static_cast<size_t>(total - 1)], RowParam::LinkId);
            if (link.isEmpty()) {
                // An unlinked total will still feed the container, so a made-up link pair stands
                // for that step; otherwise a circle running through the container would go
                // unnoticed.
                InfoLists().AddDummyLinkPair(list, VirtualRowBase + total, m_structure.IsTopLevelSeriesRow(container),
                                 containerSeries, container, false, VirtualRowBase + 1);
            } else if (const QString dest = InfoLists().DummyDestinationOf(link); !dest.isEmpty()) {
                // The total already has a source link, so the container's line is added as one
                // more destination of it.
                list.Add(InfoLists().LinkInfoItem(m_structure.IsTopLevelSeriesRow(container), container, containerSeries, dest,
                                      m_structure.GetEffectiveSeriesType(container), QStringLiteral(" ")));
            }
        }
        QString msg;
        if (Clipboard().CheckPasteSeriesCircularLink(list, msg))
            return Refuse(intoEmbedded
                              ? QStringLiteral("Pasting the cut or copied calculation series into the specified empty "
                                               "embedded calculation series would create a circular link.")
                              : QStringLiteral("Pasting the cut or copied calculation series into the specified "
                                               "place on the tape would create a circular link."));
    }

    // The tape changes from here on.
    Focus().MoveFocusQuietly(target);
    if (!Typing().IsPendingEntry())
        Typing().AdoptCurrentSeriesSettings();
    Clipboard().ShowAnnotationsForPaste(record, origin.SameDocument);
    if (intoEmbedded) {
        // The empty line's own link is undone while it is still there; the pasted parameters
        // arrive on this same row afterwards.
        if (m_structure.IsLinkSource(focus) || m_structure.IsLinkDestination(focus))
            Links().Unlink(focus, QLatin1Char('u'));
        // For a record of 4 lines and focus at row 10, 3 lines are written: row 10 is reused and 2
        // rows are added. The closing line moves from 11 to 13 and the container's line from 12 to
        // 14.
        InsertRows(count - 2, focus, QStringLiteral("e"));
    } else {
        InsertRows(count, target, record.SeriesType);
    }
    Clipboard().WritePastedLines(lines, target, written);
    // Cleared once the lines are written: a second paste would bring in the same link ids again. A
    // cut from another document stays on the clipboard.
    if (origin.SameCut())
        ClpBdLib::Clipboard().SetText(QString());

    if (intoEmbedded) {
        const int closing = focus + count - 1;
        // Puts the settings of the omitted zero total on the closing line before the series is
        // completed below.
        const TZeroTotalSettings settings = ZeroTotalSettings(lines);
        m_rows.SetRowParam(RowParam::TotalType, settings.TotalType, closing);
        m_rows.SetRowParam(RowParam::DecimalPlaces, settings.Decimals, closing);
        m_rows.SetRowParam(RowParam::TrigUnits, settings.TrigUnits, closing);
        // The embedded series is completed; the container's line takes its
        // total, as the permanent link from the total gives it.
        const int container = closing + 1;
        SelectCurrentSeries(focus);
        if (m_currentSeries)
            m_currentSeries->CompleteEmbeddedSeries();
        // Searching upwards from the closing line skips line groups, so a total followed by a
        // statistics group is still found. Its number is copied only if the line really is a
        // total.
        const TFoundRow total = m_structure.FindPreviousRowOutsideLineGroup(closing);
        if (total && m_structure.IsTotalKindLine(*total))
            Links().PutLinkedNumber(container, m_rows.GetEntryText(*total));
        // Focus goes to the first pasted line, but the container is recalculated, because its line
        // has just taken a new number.
        Clipboard().FinishBlockPaste(focus, container);
        return true;
    }
    SelectCurrentSeries(target);
    // Applies to series handled by the standard series object. The change is recorded before
    // FinishBlockPaste refreshes the totals.
    if (m_currentSeries == FindSeriesObject(QString())) {
        // The total is the line above the zero total outside line groups.
        const TFoundRow end = m_structure.FindSeriesEnd(target);
        if (end && m_structure.IsZeroTotalLine(*end))
            if (const TFoundRow total = m_structure.FindPreviousRowOutsideLineGroup(*end))
                Recalc().RecordTotalStatusChange(QStringLiteral("I"), *total);
    }
    Clipboard().FinishBlockPaste(target, target);
    return true;
}

// --- Pasting an embedded series ------------------------------------------------------

bool TCalculator::PasteEmbeddedSeries(const QString &sessionId)
{
    TBlockRecord record;
    if (!Clipboard().ReadPastedBlock(qvGloCon::EmbeddedSeriesHeader, record))
        return false;
    if (!CheckRoomForLines(LinesAdded(record.Lines)))
        return false;
    // The reader saw it run from its "(" line to its external total line.
    const int count = static_cast<int>(record.Lines.size());

    const int focus = FocusRow();
    // The '(' line itself is allowed, because the paste then goes in front of that embedded series
    // and not inside it.
    if (m_structure.IsInEmbeddedSeries(focus) && !m_structure.IsEmbeddedSeriesStart(focus))
        return Refuse(QStringLiteral("Cannot paste an embedded calculation series into another embedded calculation "
                                     "series."));
    if (m_structure.IsGroupTotalSeriesRow(focus))
        return Refuse(QStringLiteral("Cannot paste an embedded calculation series into, or before, a group total."));
    if (m_structure.IsGrandTotalSeriesRow(focus))
        return Refuse(QStringLiteral("Cannot paste an embedded calculation series into, or before, a grand total."));
    if (!TTapeStructure::AreSeriesTypesCompatible(record.SeriesType, m_structure.GetEffectiveSeriesType(focus)))
        return Refuse(QStringLiteral("The total type of the embedded calculation series on the clipboard is "
                                     "incompatible with the total type of the receiving calculation series."));

    // Asked now because inserting a line changes the answers; they are used further down to decide
    // whether a leading operator may stay.
    const bool firstEntry = m_structure.IsFirstEntryLine(focus);
    const bool seriesFirst = m_structure.IsSeriesFirstRow(focus);
    const bool afterEnd = m_structure.FollowsSeriesEnd(focus);

    const TOrigin origin(record, sessionId);
    const bool renew = !origin.SameDocument || origin.Copy;
    TKeep keep;
    keep.LoneDestinations = origin.SameDocument;
    keep.LoneSources = origin.SameCut();
    keep.TableColumns = origin.SameCut();
    TLines lines = TreatedLines(*this, record, renew, renew, keep);

    // Room: a line of its own unless the focus line is empty or holds an
    // operator only.
    const bool opening = m_structure.CodeBeginsWithOneOf(focus, u"(<");
    const bool takes = m_rows.IsEntryBlank(focus) || m_rows.IsOperatorOnlyAt(focus);
    const bool insertLine = opening || !takes;
    if (insertLine && !opening && !CanInsertLineAt(focus))
        return false;

    if (CarriesLinks(lines)) {
        TTapeLinkInfoList list;
        const int embeddedFirst = InfoLists().FindNextClipboardEntry(lines, 1);
        const int seriesRow = m_structure.FindFirstEntryRowOfSeries(focus).value_or(focus);
        for (int i = 0; i < count; ++i) {
            const TRecordLine &line = lines[static_cast<size_t>(i)];
            const QString link = Param(line, RowParam::LinkId);
            if (link.isEmpty())
                continue;
            // The external total line will belong to the receiving series, so its link is reported
            // at the real focus row. If a line is inserted, it may become the first of that
            // series: with first entry 12 and focus 10, the series row is 10.
            if (Param(line, RowParam::SeriesType) != u"e")
                list.Add(InfoLists().LinkInfoItem(true, focus, insertLine ? std::min(seriesRow, focus) : seriesRow, link,
                                      Param(line, RowParam::SeriesType), line.Symbol));
            else
                list.Add(InfoLists().LinkInfoItem(false, VirtualRowBase + i + 1, VirtualRowBase + embeddedFirst, link,
                                      QString(), line.Symbol));
        }
        QString msg;
        if (Clipboard().CheckPasteSeriesCircularLink(list, msg))
            return Refuse(QStringLiteral("Pasting the cut or copied embedded calculation series into the specified "
                                         "calculation series would create a Circular Link."));
    }

    // The tape changes from here on.
    if (insertLine) {
        // InsertLine must add exactly one line, since the row arithmetic below depends on it.
        // Otherwise the rows it added are taken out again, the focus returns and the paste ends
        // before any pasted line is written.
        const int before = m_rows.LineCount();
        if (!InsertLine() || m_rows.LineCount() != before + 1) {
            if (m_rows.LineCount() != before)
                DeleteRows(m_rows.LineCount() - before, focus);
            Focus().MoveFocusQuietly(focus);
            return false;
        }
    }
    // Read again, as InsertLine may have moved the focus. The receiving text must be saved now,
    // because the lines written below replace it.
    const int row = FocusRow();
    const QString receiving = m_rows.GetEntryText(row);
    // A reference into lines: changing its entry changes what WritePastedLines writes. Do not
    // resize the vector while it is in use.
    TRecordLine &external = lines.back();
    const QString recordText = external.Entry;
    if (m_rows.IsOperatorOnlyAt(row)) {
        // The operator already typed on the line is merged with the number from the record, so the
        // user's operator is not lost.
        external.Entry = Links().MergeEntryOperatorAndNumber(receiving.trimmed(), external.Entry);
    } else if (firstEntry || seriesFirst || afterEnd) {
        // At the start of a series there is nothing before the line to multiply or divide. The
        // text up to and including the operator goes: if '*' is found in " *25", indexOf gives 1,
        // two characters are removed and "25" is left.
        const QChar op = Links().LeadingMultiplicativeOperator(external.Entry);
        if (!op.isNull())
            external.Entry.remove(0, external.Entry.indexOf(op) + 1);
    }
    // The receiving line is pushed down to become the external total line. With 5 record lines at
    // row 20, 4 rows are inserted at 20 to 23 and the old line ends at 24, which is externalRow.
    InsertRows(count - 1, row, QStringLiteral("e"));
    const int externalRow = row + count - 1;
    // The old line's parameters are cleared because WritePastedLines leaves them alone when the
    // record line has none.
    m_rows.SetRowParams(QString(), externalRow);
    Clipboard().WritePastedLines(lines, row, count);
    if (origin.SameCut())
        ClpBdLib::Clipboard().SetText(QString());

    SelectCurrentSeries(externalRow);
    Focus().MoveFocusQuietly(externalRow);
    // The link follows the text the line took: a merge that turned the
    // record's sign turns the link's sign too.
    if (m_currentSeries)
        m_currentSeries->UpdateLinkOnEntryChange(externalRow, recordText);
    // The pasted series is recalculated and the external total line takes
    // its total as its link gives it.
    if (TSeriesBase *embedded = FindSeriesOfRow(row + 1))
        embedded->Recalculate(row + 1);
    // externalRow - 1 is the closing line of the embedded series, so the search starts just above
    // it and passes over line groups to reach the total.
    const TFoundRow total = m_structure.FindPreviousRowOutsideLineGroup(externalRow - 1);
    if (total && m_structure.IsTotalKindLine(*total)) {
        const QString link = m_rows.GetLinkId(externalRow);
        // A linked line takes its sign from the link command, an unlinked one from the number it
        // shows. With '-' the total's text is merged with a minus before it is put on the line.
        const QChar sign = m_structure.IsLinkDestination(externalRow) ? qvCalObj::GetLinkCommandSign(link)
                                                                     : EntryViews().GetNumberSignAt(externalRow);
        Links().PutLinkedNumber(externalRow, Links().MergeEntryOperatorAndNumber(
                                                 sign == u'-' ? QStringLiteral("-") : QString(),
                                                 m_rows.GetEntryText(*total)));
    }
    // On the last row the line stays a pending entry the user can still work on, so it is not
    // completed: the display, line numbers and modified state are refreshed here and
    // FinishBlockPaste is skipped.
    if (m_structure.IsLastRow(externalRow)) {
        Typing().RememberPendingEntry();
        Links().UpdateLinksDisplay();
        Typing().RefreshColumnsForRow(externalRow);
        m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
        SetModified(true);
        return true;
    }
    Clipboard().FinishBlockPaste(externalRow, externalRow);
    // The container series takes the line as a completed entry.
    if (m_currentSeries)
        m_currentSeries->PasteIntoExternalTotal(m_rows.GetEntryText(externalRow));
    return true;
}

// --- Pasting a tape or a total range ---------------------------------------------------

bool TCalculator::PasteTape(const QString &sessionId)
{
    // The clipboard decides which of the three headers is read, tested in this order; without any
    // of them the method returns false with no message.
    QLatin1StringView header;
    if (Clipboard().ClipboardHoldsEntireTape())
        header = qvGloCon::EntireTapeHeader;
    else if (Clipboard().ClipboardHoldsGroupTotalRange())
        header = qvGloCon::GroupTotalRangeHeader;
    else if (Clipboard().ClipboardHoldsGrandTotalRange())
        header = qvGloCon::GrandTotalRangeHeader;
    else
        return false;
    TBlockRecord record;
    if (!Clipboard().ReadPastedBlock(header, record))
        return false;
    if (!CheckRoomForLines(LinesAdded(record.Lines)))
        return false;
    const bool tape = header == qvGloCon::EntireTapeHeader;
    const bool group = header == qvGloCon::GroupTotalRangeHeader;
    const QString what = tape ? QStringLiteral("tape") : group ? QStringLiteral("group total range")
                                                               : QStringLiteral("grand total range");
    // The record goes in directly above the target series, so its last line must close a series;
    // otherwise the pasted lines would run on into the one below.
    const QChar lastKind = KindOf(record.Lines.back());
    if (lastKind != u'Z' && lastKind != u']' && lastKind != u'}' && lastKind != u'>')
        return Refuse(Damaged(what, QStringLiteral("its last line closes no series")));

    const int focus = FocusRow();
    // The start of the focused series, so the paste never splits it; the focus row serves when no
    // start is found.
    const int target = m_structure.FindSeriesStart(focus).value_or(focus);
    // The type of the last line tells what would stand directly above the target: a grand total
    // may not precede a group or grand total, nor a group total another group total.
    const QString endsWith = Param(record.Lines.back(), RowParam::SeriesType);
    const bool beforeGroup = m_structure.IsGroupTotalSeriesRow(target);
    const bool beforeGrand = m_structure.IsGrandTotalSeriesRow(target);
    if (endsWith == u"gra" && (beforeGroup || beforeGrand))
        return Refuse(tape ? QStringLiteral("Cannot paste a tape that ends with a grand total immediately before a "
                                            "group total or another grand total.")
                      : group ? QString()
                              : QStringLiteral("Cannot paste a grand total with all series in its range immediately "
                                               "before a group total or another grand total."));
    if (endsWith == u"gro" && beforeGroup)
        return Refuse(tape ? QStringLiteral("Cannot paste a tape that ends with a group total immediately before "
                                            "another group total.")
                      : group ? QStringLiteral("Cannot paste a group total with all series in its range immediately "
                                               "before another group total.")
                              : QString());

    const TOrigin origin(record, sessionId);
    // Another document's ids that clash with this document's are
    // renumbered; pairs are renewed only for a copy within the document.
    TKeep keep;
    keep.LoneDestinations = origin.SameDocument && (origin.Cut || origin.Copy);
    keep.LoneSources = origin.SameCut();
    keep.TableColumns = origin.SameCut();
    const TLines lines = TreatedLines(*this, record, !origin.SameDocument || origin.Copy,
                                      origin.SameDocument && origin.Copy, keep, !origin.SameDocument);

    const int count = static_cast<int>(lines.size());
    if (CarriesLinks(lines)) {
        TTapeLinkInfoList list;
        // Both ends start at -1 and are handed to the list builder, which works on the treated
        // lines so that the manager sees the ids that will be written.
        int lastGroupEnd = -1;
        int lastGrandEnd = -1;
        InfoLists().BuildPastedLinkInfoList(lines, lastGroupEnd, lastGrandEnd, list);
        QString msg;
        if (Clipboard().CheckPasteTapeCircularLink(list, count, lastGrandEnd, lastGroupEnd, target, msg))
            return Refuse(tape ? QStringLiteral("Pasting the cut or copied tape into the specified place on the "
                                                "receiving tape would create a circular link.")
                          : group ? QStringLiteral("Pasting the cut or copied group total with all series in its "
                                                   "range into the specified place on the receiving tape would "
                                                   "create a circular link.")
                                  : QStringLiteral("Pasting the cut or copied grand total with all series in its "
                                                   "range into the specified place on the receiving tape would "
                                                   "create a circular link."));
    }

    // The tape changes from here on.
    if (!Focus().LeaveFocusLineFor(target))
        return false;
    // The focus line has been left by now, which could still refuse the paste; moving the focus
    // earlier would skip that step.
    Focus().MoveFocusQuietly(target);
    if (!Typing().IsPendingEntry())
        Typing().AdoptCurrentSeriesSettings();
    Clipboard().ShowAnnotationsForPaste(record, origin.SameDocument);
    // No common series type is given, because the record may mix types and each line brings its
    // own in its parameters.
    InsertRows(count, target, QString());
    Clipboard().WritePastedLines(lines, target, count);

    if (const TFoundRow total = m_structure.FindTotalLineOfRow(target + count - 1))
        Recalc().RecordTotalStatusChange(QStringLiteral("I"), *total);
    // A pasted group or grand total may take in series standing above it, so the series ending
    // just before the paste is recorded too: for target 8 that is the one at row 7. At the first
    // data row there is nothing above to record.
    if (target > m_rows.FirstDataRow() && (HasKind(lines, u'[') || HasKind(lines, u'{')))
        if (const TFoundRow total = m_structure.FindTotalLineOfRow(target - 1))
            Recalc().RecordTotalStatusChange(QStringLiteral("I"), *total);
    if (origin.SameCut())
        ClpBdLib::Clipboard().SetText(QString());
    // The null series row has every series recalculated, since one paste may bring several and
    // change the totals around them.
    Clipboard().FinishBlockPaste(target, std::nullopt);
    return true;
}

// The clipboard, not the method called, decides what is pasted: with an entire tape on it, this
// pastes the tape.
bool TCalculator::PasteGroupTotalRange(const QString &sessionId)
{
    return PasteTape(sessionId);
}

bool TCalculator::PasteGrandTotalRange(const QString &sessionId)
{
    return PasteTape(sessionId);
}
