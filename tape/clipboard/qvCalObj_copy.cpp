// Copying and cutting tape data: the record writers of the copy and cut
// commands, the plain-line copies and the clipboard probes. A cut writes
// its record first and deletes only when the clipboard holds it as
// written; a refused cut deletes nothing.
#include "qvCalObj.h"

#include "StringLb.h"
#include "qvCalObj_cliprecord.h"
#include "qvGloCon.h"
#include "qvGloPrc_numbers.h"

namespace {

using qvCalObj::TBlockRecord;
using qvCalObj::TRecordLine;

const QString ChangedEntryBeforeCopy = QStringLiteral(
    "The tape contains a changed entry value that has not been completed.  Press the Enter key to complete "
    "the change before copying the tape.");
const QString ChangedEntryBeforeCut = QStringLiteral(
    "The tape contains a changed entry value that has not been completed.  Press the Enter key to complete "
    "the change before cutting the tape.");
const QString LoneOperatorBeforeCopy = QStringLiteral(
    "The last line of the tape holds only an operator.  Type a number after it and press the Enter key, or "
    "delete the operator, before copying the tape.");
const QString LoneOperatorBeforeCut = QStringLiteral(
    "The last line of the tape holds only an operator.  Type a number after it and press the Enter key, or "
    "delete the operator, before cutting the tape.");
const QString ClipboardRefusedCopy = QStringLiteral("The clipboard did not take the copied data.");
const QString ClipboardRefusedCut
    = QStringLiteral("The clipboard did not take the cut data, so nothing was deleted.");

// Stores the message before the beep and returns false, so a caller can refuse and leave in one
// return statement. Refusals that have no wording of their own pass an empty text.
bool Refuse(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

// Returns a changed copy of the parameter list. The row's own parameters on the tape stay as they
// are, and the series type goes into the record alone.
QString WithSeriesType(const QString &params, const QString &type)
{
    return StringLb::SetCommaListValue(RowParam::SeriesType.toString(), type, params);
}

// Puts a record on the clipboard; a refusal says so with a beep.
bool PutRecord(const QStringList &lines, bool cut)
{
    // Success means the lines were read back from the clipboard as written, and CutSeries, CutTape
    // and the other cuts delete on the strength of it. The cut flag changes nothing but the
    // wording of the refusal.
    if (qvCalObj::PutRecordOnClipboard(lines))
        return true;
    return Refuse(cut ? ClipboardRefusedCut : ClipboardRefusedCopy);
}

// The operation a record names.
QString OperationText(bool cut)
{
    return cut ? QString(qvGloCon::CutOperation) : QString(qvGloCon::CopyOperation);
}

} // namespace

// --- Probes ----------------------------------------------------------------------------

bool TTapeClipboard::ClipboardHoldsTapeLine() const
{
    // Compares the header alone. A true answer therefore does not promise a record that can be
    // pasted; PasteTapeLine still runs ReadTapeLineRecord over all the lines before it acts.
    return qvCalObj::ClipboardHoldsRecord(qvGloCon::TapeLineHeader);
}

bool TTapeClipboard::ClipboardHoldsCalcSeries() const
{
    return qvCalObj::ClipboardHoldsRecord(qvGloCon::CalcSeriesHeader);
}

bool TTapeClipboard::ClipboardHoldsEmbeddedSeries() const
{
    return qvCalObj::ClipboardHoldsRecord(qvGloCon::EmbeddedSeriesHeader);
}

bool TTapeClipboard::ClipboardHoldsGrandTotalRange() const
{
    return qvCalObj::ClipboardHoldsRecord(qvGloCon::GrandTotalRangeHeader);
}

bool TTapeClipboard::ClipboardHoldsGroupTotalRange() const
{
    return qvCalObj::ClipboardHoldsRecord(qvGloCon::GroupTotalRangeHeader);
}

bool TTapeClipboard::ClipboardHoldsEntireTape() const
{
    return qvCalObj::ClipboardHoldsRecord(qvGloCon::EntireTapeHeader);
}

// --- Record lines ----------------------------------------------------------------------

TRecordLine TTapeClipboard::RecordLineOfRow(int row) const
{
    TRecordLine line;
    line.Entry = m_rows.GetEntryText(row);
    line.Symbol = m_rows.GetLineCode(row);
    line.Params = m_rows.GetRowParams(row);
    // The annotation text is fetched in either case, but this flag tells the record writer whether
    // to write it, so a hidden Annotations column leaves no annotations in the record.
    line.HasAnnotation = m_layout.IsAnnotationsShown();
    line.Annotation = m_rows.GetAnnotationText(row);
    return line;
}

TRecordLine TTapeClipboard::SynthesisedClosingLine(int row, const QString &seriesType) const
{
    // Stands in for a blank last row, which has no total of its own to copy. The line becomes a
    // zero total with code Z, so the record ends in a closed series.
    TRecordLine line;
    line.Entry = TStandardSeries::ZeroTotalText(m_settings.DefaultDecimalPlaces, m_settings);
    line.Symbol = QStringLiteral("Z");
    // The list is built up from an empty one: each call takes the list made so far and returns it
    // with one more value. The values are the tape's defaults, not the parameters of the blank
    // row.
    QString params = StringLb::SetCommaListValue(RowParam::TotalType.toString(), m_settings.DefaultTotalType,
                                                 QString());
    params = StringLb::SetCommaListValue(RowParam::TrigUnits.toString(), QString(m_settings.DefaultTrigUnits),
                                         params);
    params = StringLb::SetCommaListValue(RowParam::DecimalPlaces.toString(),
                                         QString::number(m_settings.DefaultDecimalPlaces), params);
    line.Params = WithSeriesType(params, seriesType);
    line.HasAnnotation = m_layout.IsAnnotationsShown();
    line.Annotation = m_rows.GetAnnotationText(row);
    return line;
}

// --- Copy Line -------------------------------------------------------------------------

bool TTapeClipboard::CanCopyLineAt(int row)
{
    if (row < m_rows.FirstDataRow() || !m_rows.IsValidRow(row))
        return false;
    // Rows of a line group are decided here and skip the blank and validity tests below. Their
    // boundary and rule lines are refused, and the other rows of the group can be copied.
    if (m_structure.IsLineGroupRow(row))
        return !m_structure.IsBoundaryLine(row) && !m_structure.IsLineGroupRuleLine(row);
    if (m_structure.IsBoundaryLine(row))
        return false;
    if (!m_structure.IsOrdinaryEntryLine(row) && !m_structure.IsTotalKindLine(row))
        return false;
    // A blank line is refused before its entry is validated, so the validity test sees entries
    // with content only.
    return !m_rows.IsEntryBlank(row) && m_calc.IsEntryValidAt(row);
}

bool TTapeClipboard::WriteLineRecord(int row, const QString &sessionId, bool cut)
{
    qvCalObj::TTapeLineRecord record;
    record.SessionId = sessionId;
    record.Operation = OperationText(cut);
    record.Entry = m_rows.GetEntryText(row);
    record.LinkId = m_rows.GetLinkId(row);
    record.TableColumnId = m_rows.GetTableColumnId(row);
    record.TableColumnNumber = m_rows.GetTableColumnNumber(row);
    record.Annotation = m_rows.GetAnnotationText(row);
    // The effective type is recorded because the paste compares it with the type of the receiving
    // series and refuses an incompatible one.
    record.SeriesType = m_structure.GetEffectiveSeriesType(row);
    // The angle unit travels with the line because a trig entry gives another result in the other
    // unit: the sine of 30 is 0.5 in degrees and about -0.988 in radians. PasteTapeLine warns when
    // the units differ.
    record.TrigUnits = m_calc.GetTrigUnitsForRow(row);
    return PutRecord(qvCalObj::WriteTapeLineRecord(record), cut);
}

bool TCalculator::CopyLine(const QString &sessionId)
{
    return CopyLineAt(FocusRow(), sessionId);
}

bool TCalculator::CopyLineAt(int row, const QString &sessionId)
{
    if (!Clipboard().CanCopyLineAt(row))
        return Refuse(QStringLiteral("Cannot copy from line ") + m_identity.TapeLetter.toUpper()
                      + QString::number(m_rows.LineNumberOfRow(row)) + QStringLiteral("."));
    return Clipboard().WriteLineRecord(row, sessionId, false);
}

void TCalculator::CutLine(const QString &sessionId)
{
    const int focus = FocusRow();
    // Lines that are not ordinary entries, or whose code is not a single blank, are passed over
    // without a beep or message. The next test beeps, because there the line is of the right kind
    // but cannot be cut as it stands.
    if (!m_structure.IsOrdinaryEntryLine(focus) || m_rows.GetLineCode(focus) != u" ")
        return;
    if (!Typing().IsCuttableEntryLineAt(focus) || m_rows.IsEntryBlank(focus)) {
        Refuse(QString());
        return;
    }
    if (!Clipboard().WriteLineRecord(focus, sessionId, true))
        return;
    // Finds out whether the entry is the only one in its series. With the entry on row 5 and no
    // line group after it, the indicator must be row 6 and the total row 7. A total that holds
    // table column data makes the answer no.
    const TFoundRow indicator = m_structure.FindNextRowOutsideLineGroup(focus);
    const bool onlyEntry = m_structure.IsFirstEntryLine(focus) && !m_structure.IsLastRow(focus) && indicator
                           && m_structure.IsTotalIndicatorLine(*indicator)
                           && m_structure.IsTotalCodeLine(*indicator + 1) && !HasTableColumnData(*indicator + 1);
    // Deleting the only entry would leave an indicator and a total with nothing above them, so the
    // whole series goes instead.
    if (onlyEntry)
        DeleteSeries();
    else
        DeleteLine();
}

// --- Copy Series -----------------------------------------------------------------------

bool TTapeClipboard::BuildSeriesRecord(const QString &operation, const QString &sessionId, TBlockRecord &record,
                                    bool &embedded)
{
    // Fills the record and reports through embedded which kind of series was taken, because
    // CutSeries has to empty an embedded series but delete an ordinary one. It changes nothing on
    // the tape.
    const int focus = m_calc.FocusRow();
    const QString type = m_structure.GetEffectiveSeriesType(focus);
    if (!m_structure.IsSeriesTotaled(focus) || !m_calc.Recalc().AreSeriesEntriesValidAt(focus)
        || m_structure.IsSeriesBoundaryLine(focus))
        return Refuse(QString());

    const bool cut = operation == qvGloCon::CutOperation;
    // Leaves out the opening and closing lines: with these on rows 4 and 9 the range is rows 5 to
    // 8. BuildEmbeddedSeriesRecord, in contrast, keeps both lines and the external total.
    const auto embeddedRange = [this](int r, int &first, int &last) {
        const TFoundRow open = m_structure.FindEmbeddedSeriesStart(r);
        const TFoundRow close = m_structure.FindEmbeddedSeriesEnd(r);
        if (!open || !close)
            return false;
        first = *open + 1;
        last = *close - 1;
        return true;
    };
    // Both ends belong to the range here, unlike in embeddedRange.
    const auto seriesRange = [this](int r, int &first, int &last) {
        const TFoundRow start = m_structure.FindSeriesStart(r);
        const TFoundRow end = m_structure.FindSeriesLastRow(r);
        if (!start || !end)
            return false;
        first = *start;
        last = *end;
        return true;
    };
    int first = -1;
    int last = -1;
    embedded = false;
    bool found = false;
    // This operation takes the series range from the focus row directly and leaves embedded false,
    // even when the focus is on a line of an embedded series.
    if (operation == u"copytoside") {
        found = seriesRange(focus, first, last);
    } else {
        int r = focus;
        // A line group row does not itself tell which kind of series it is in, so the next row
        // outside the group is asked. Where there is none, r becomes -1, found stays false and the
        // copy is refused.
        if (m_structure.IsLineGroupRow(focus)) {
            const TFoundRow next = m_structure.FindNextRowOutsideLineGroup(focus);
            r = next.value_or(-1);
        }
        if (r >= 0 && m_rows.StypAt(r) == u"e") {
            embedded = true;
            found = embeddedRange(r, first, last);
        } else if (r >= 0) {
            found = seriesRange(r, first, last);
        }
    }
    // An embedded series with no lines between its ends also stops here: an opening on row 4 and a
    // closing on row 5 give first 5 and last 4.
    if (!found || first > last)
        return Refuse(QString());

    // The header is that of an ordinary series even when the lines come from an embedded one. That
    // is why the embedded lines get their series type rewritten below and a closing Z line is
    // added after them.
    record.Header = qvGloCon::CalcSeriesHeader;
    record.SessionId = sessionId;
    record.Operation = operation;
    record.SeriesType = type;
    record.Lines.clear();
    for (int row = first; row <= last; ++row) {
        // A blank last row directly after a total, line groups aside, is replaced by a made-up
        // zero total. A blank last row after anything else is recorded as it stands.
        if (row == last && m_rows.IsEntryBlank(row) && m_structure.IsLastRow(row)) {
            const TFoundRow above = m_structure.FindPreviousRowOutsideLineGroup(row);
            if (above && m_structure.IsTotalKindLine(*above)) {
                record.Lines.push_back(SynthesisedClosingLine(row, type));
                continue;
            }
        }
        TRecordLine line = RecordLineOfRow(row);
        // Inside an embedded series the lines are given the type found at the focus, so that they
        // read as lines of an ordinary series. Line group rows keep their parameters unchanged.
        if (embedded && !m_structure.IsLineGroupRow(row)) {
            line.Params = WithSeriesType(line.Params, type);
            const TFoundRow next = m_structure.FindNextRowOutsideLineGroup(row);
            // A copy leaves the original total and its link on the tape, so the total just above
            // the embedded series' end goes into the record without a link id. A cut keeps the id,
            // because the line moves.
            if (!cut && m_structure.IsTotalKindLine(row) && next && m_structure.IsEmbeddedSeriesEnd(*next))
                line.Params = StringLb::SetCommaListValue(RowParam::LinkId.toString(), QString(), line.Params);
        }
        record.Lines.push_back(line);
    }
    // The closing line was left out of the range, so a zero total takes its place. It is built
    // from the closing line's own parameters and, with HasAnnotation left false, carries no
    // annotation.
    if (embedded && m_structure.IsEmbeddedSeriesEnd(last + 1)) {
        TRecordLine closing;
        const QString params = m_rows.GetRowParams(last + 1);
        bool ok = false;
        // A missing or non-numeric value leaves ok false, and the default decimal places are used.
        // A stored 4 gives a zero total with four places, and a stored 0 counts as a valid
        // setting.
        const int decimals = StringLb::GetCommaListValue(RowParam::DecimalPlaces.toString(), params).toInt(&ok);
        closing.Entry = TStandardSeries::ZeroTotalText(ok ? decimals : m_settings.DefaultDecimalPlaces, m_settings);
        closing.Symbol = QStringLiteral("Z");
        closing.Params = WithSeriesType(params, type);
        record.Lines.push_back(closing);
    }
    return true;
}

bool TCalculator::CopySeries(const QString &operation, const QString &sessionId)
{
    const QString type = m_structure.GetEffectiveSeriesType(FocusRow());
    // Group and grand totals have copy commands of their own, so this one declines them without a
    // beep. CutSeries gives a message in the same place.
    if (type == u"gro" || type == u"gra")
        return false;
    TBlockRecord record;
    bool embedded = false;
    // Anything other than "copytoside" is recorded as a copy. A caller cannot obtain a record
    // marked as a cut from here, which matters because a paste treats links and table columns of
    // cut data as moved.
    const QString op = operation == u"copytoside" ? operation : QString(qvGloCon::CopyOperation);
    return Clipboard().BuildSeriesRecord(op, sessionId, record, embedded)
           && PutRecord(qvCalObj::WriteBlockRecord(record), false);
}

void TCalculator::CutSeries(const QString &sessionId)
{
    const QString type = m_structure.GetEffectiveSeriesType(FocusRow());
    if (type == u"gro") {
        Refuse(QStringLiteral("Cannot cut a group total to the clipboard."));
        return;
    }
    if (type == u"gra") {
        Refuse(QStringLiteral("Cannot cut a grand total to the clipboard."));
        return;
    }
    // The evaluation order carries the rule: the record is built, then put on the clipboard, and a
    // failure of either leaves before the deletion below.
    TBlockRecord record;
    bool embedded = false;
    if (!Clipboard().BuildSeriesRecord(QString(qvGloCon::CutOperation), sessionId, record, embedded)
        || !PutRecord(qvCalObj::WriteBlockRecord(record), true))
        return;
    // An embedded series is emptied, not deleted, because the record holds its inner lines and not
    // the lines around them. An ordinary series is removed whole.
    if (embedded) {
        if (m_currentSeries)
            m_currentSeries->EmptyEmbeddedSeriesForCut();
    } else {
        DeleteSeries();
    }
}

// --- Copy Embedded Series --------------------------------------------------------------

bool TTapeClipboard::BuildEmbeddedSeriesRecord(bool cut, const QString &sessionId, TBlockRecord &record)
{
    const int focus = m_calc.FocusRow();
    int r = focus;
    if (m_structure.IsLineGroupRow(focus))
        r = m_structure.FindNextRowOutsideLineGroup(focus).value_or(-1);
    // The row type and the series tests refuse without a beep. The value -1 from the search above
    // is caught first, before it can be used as a row.
    if (r < 0 || m_rows.StypAt(r) != u"e" || !m_structure.IsSeriesTotaled(focus) || !m_calc.Recalc().AreSeriesEntriesValidAt(focus))
        return false;
    const TFoundRow open = m_structure.FindEmbeddedSeriesStart(r);
    const TFoundRow external = m_structure.FindExternalTotalRow(r);
    if (!open || !external)
        return false;
    record.Header = qvGloCon::EmbeddedSeriesHeader;
    record.SessionId = sessionId;
    record.Operation = OperationText(cut);
    record.SeriesType = m_structure.GetEffectiveSeriesType(focus);
    record.Lines.clear();
    // Runs from the opening line through the external total, both included, so that the record
    // holds the embedded series as a complete unit.
    for (int row = *open; row <= *external; ++row)
        record.Lines.push_back(RecordLineOfRow(row));
    return true;
}

bool TCalculator::CopyEmbeddedSeries(const QString &sessionId)
{
    TBlockRecord record;
    return Clipboard().BuildEmbeddedSeriesRecord(false, sessionId, record)
           && PutRecord(qvCalObj::WriteBlockRecord(record), false);
}

void TCalculator::CutEmbeddedSeries(const QString &sessionId)
{
    TBlockRecord record;
    if (!Clipboard().BuildEmbeddedSeriesRecord(true, sessionId, record) || !PutRecord(qvCalObj::WriteBlockRecord(record), true))
        return;
    // The writer's row search is repeated here, because BuildEmbeddedSeriesRecord hands back the
    // record but not the rows it used.
    const int focus = FocusRow();
    const int r = m_structure.IsLineGroupRow(focus) ? m_structure.FindNextRowOutsideLineGroup(focus).value_or(focus)
                                                    : focus;
    const TFoundRow external = m_structure.FindExternalTotalRow(r);
    if (!external)
        return;
    const int x = *external;
    // The two lines after it, -1 where there is none.
    const int a = m_structure.FindNextRowOutsideLineGroup(x).value_or(-1);
    const int b = a < 0 ? -1 : m_structure.FindNextRowOutsideLineGroup(a).value_or(-1);
    // When the external total is not its series' first entry, other entries remain, and only the
    // embedded series goes. The same holds when it is the last row, since no total follows it.
    if (!m_structure.IsFirstEntryLine(x) || m_structure.IsLastRow(x)) {
        DeleteEmbeddedSeries();
        return;
    }
    // The two following lines are the indicator and the total, so the embedded series was the only
    // content of the outer one. A total with table column data fails the test, and the outer
    // series is kept.
    if (a >= 0 && b >= 0 && m_structure.IsTotalIndicatorLine(a) && m_structure.IsTotalCodeLine(b)
        && !HasTableColumnData(b)) {
        // DeleteSeries takes no row, so the focus and the selection are first moved to the
        // external total, which lies in the outer series. Without this the embedded series would
        // still be the selected one.
        Focus().MoveFocusQuietly(x);
        SelectCurrentSeries(x);
        if (m_structure.IsLastRow(x))
            Typing().ClearPendingEntry();
        DeleteSeries();
        return;
    }
    DeleteEmbeddedSeries();
}

// --- Total ranges ----------------------------------------------------------------------

bool TTapeClipboard::BuildRangeRecord(bool grand, bool cut, const QString &sessionId, TBlockRecord &record,
                                   TRowRange &range)
{
    const int focus = m_calc.FocusRow();
    const bool inBlock = grand ? m_structure.IsGrandTotalSeriesRow(focus) : m_structure.IsGroupTotalSeriesRow(focus);
    if (!inBlock)
        return false;
    const std::optional<TRowRange> found
        = grand ? m_structure.FindGrandTotalRange(focus) : m_structure.FindGroupTotalRange(focus);
    if (!found || found->First > found->Last)
        return false;
    // The rows are handed back with the record, so that CutTotalRange deletes the very rows it
    // recorded.
    range = *found;
    record.Header = grand ? qvGloCon::GrandTotalRangeHeader : qvGloCon::GroupTotalRangeHeader;
    record.SessionId = sessionId;
    record.Operation = OperationText(cut);
    // These records hold lines of several series, so there is no single type for the header. Each
    // line's own parameters go with it instead.
    record.SeriesType.clear();
    record.Lines.clear();
    for (int row = range.First; row <= range.Last; ++row)
        record.Lines.push_back(RecordLineOfRow(row));
    return true;
}

bool TCalculator::CopyGroupTotalRange(const QString &sessionId)
{
    TBlockRecord record;
    TRowRange range;
    return Clipboard().BuildRangeRecord(false, false, sessionId, record, range)
           && PutRecord(qvCalObj::WriteBlockRecord(record), false);
}

bool TCalculator::CopyGrandTotalRange(const QString &sessionId)
{
    TBlockRecord record;
    TRowRange range;
    return Clipboard().BuildRangeRecord(true, false, sessionId, record, range)
           && PutRecord(qvCalObj::WriteBlockRecord(record), false);
}

bool TTapeClipboard::CutTotalRange(bool grand, const QString &sessionId)
{
    TBlockRecord record;
    TRowRange range;
    if (!BuildRangeRecord(grand, true, sessionId, record, range))
        return false;
    if (!PutRecord(qvCalObj::WriteBlockRecord(record), true))
        return false;
    const int first = range.First;
    // Both ends are included: rows 10 to 14 make a count of 5.
    int count = range.Last - range.First + 1;
    m_calc.Focus().MoveFocusQuietly(first);
    // A grand total may directly follow the group total. If its range starts on the same row, it
    // would have nothing left to add up, so the deletion is extended to the closing brace. With
    // first 10 and the brace on row 25 the count becomes 16.
    if (!grand && m_structure.IsGrandTotalRangeStart(range.Last + 1)) {
        const std::optional<TRowRange> grandRange = m_structure.FindGrandTotalRange(range.Last + 1);
        const TFoundRow close = m_structure.FindNextRowWithCode(range.Last + 1, u'}');
        if (grandRange && grandRange->First == first && close)
            count = *close - first + 1;
    }
    m_calc.DeleteRows(count, first);
    // The focus is read again, because the rows below the deleted block have moved up.
    const int focus = m_calc.FocusRow();
    // When the deletion reaches the end of the tape, the focus line is the open last line. Its
    // text, the pending entry and the running total are cleared together, so none of them keeps a
    // value from the deleted block.
    if (m_structure.IsLastRow(focus)) {
        WriteFocusCell(m_layout.EntriesColumn(), focus, QString());
        m_calc.Typing().ClearPendingEntry();
        m_calc.Typing().ResetRunningTotal();
    }
    m_calc.Recalc().ReselectCurrentSeries();
    m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
    m_calc.Hooks().NotifyLinkAnnotationsChanged();
    m_calc.SetModified(true);
    // A grand total further down may have included the group just removed. Its status change is
    // recorded before the totals and links are refreshed. A cut of a grand total needs no such
    // step.
    if (!grand) {
        if (const TFoundRow grandLine = m_structure.FindGrandTotalLineFrom(focus)) {
            m_calc.Recalc().RecordTotalStatusChange(QStringLiteral("gD"), *grandLine);
            m_calc.Recalc().RefreshTotalsAndLinks();
            m_calc.Hooks().NotifyDecimalPlacesChanged();
        }
    }
    return true;
}

bool TCalculator::CutGroupTotalRange(const QString &sessionId)
{
    return Clipboard().CutTotalRange(false, sessionId);
}

bool TCalculator::CutGrandTotalRange(const QString &sessionId)
{
    return Clipboard().CutTotalRange(true, sessionId);
}

// --- Copy Tape -------------------------------------------------------------------------

bool TTapeClipboard::BuildTapeRecord(bool cut, const QString &sessionId, TBlockRecord &record)
{
    if (m_rows.IsTapeEmpty())
        return Refuse(QString());
    if (!m_calc.Recalc().AreAllTapeEntriesValid()) {
        // An operator without a number is one reason for an invalid tape that the user can easily
        // overlook, so it gets a message of its own. Other invalid entries give the beep alone.
        if (m_rows.IsOperatorOnlyAt(m_rows.LastRow()))
            return Refuse(cut ? LoneOperatorBeforeCut : LoneOperatorBeforeCopy);
        return Refuse(QString());
    }
    if (m_calc.m_currentSeries && m_calc.m_currentSeries->IsFocusedEntryChanged())
        return Refuse(cut ? ChangedEntryBeforeCut : ChangedEntryBeforeCopy);
    const int lastRow = m_rows.LastRow();
    // The tape counts as closed when a blank last row follows a line whose code begins with Z, ]
    // or }, or when the last row's series has its total.
    const bool closed = (m_rows.IsEntryBlank(lastRow) && !m_structure.IsFirstRow(lastRow)
                         && m_structure.CodeBeginsWithOneOf(lastRow - 1, u"Z]}"))
                        || m_structure.IsSeriesTotaled(lastRow);
    // Closing the last series changes the tape, even for a copy. An empty message on failure means
    // that a message was already given, so no second beep follows.
    if (!closed) {
        QString msg;
        // A refused zero total has given its own message.
        if (!m_calc.Typing().CloseLastSeries(msg))
            return msg.isEmpty() ? false : Refuse(msg);
    }
    record.Header = qvGloCon::EntireTapeHeader;
    record.SessionId = sessionId;
    record.Operation = OperationText(cut);
    record.SeriesType.clear();
    record.Lines.clear();
    // Read again because closing the series may have added rows; lastRow above still holds the
    // earlier value.
    const int last = m_rows.LastRow();
    for (int row = m_rows.FirstDataRow(); row <= last; ++row) {
        // A blank last row is not recorded as it stands. After a total or a line group row a zero
        // total takes its place, and after any other line it is left out.
        if (row == last && m_rows.IsEntryBlank(row)) {
            if (m_structure.IsTotalKindLine(row - 1) || m_structure.IsLineGroupRow(row - 1))
                record.Lines.push_back(SynthesisedClosingLine(row, m_structure.GetEffectiveSeriesType(row)));
            continue;
        }
        record.Lines.push_back(RecordLineOfRow(row));
    }
    if (record.Lines.empty())
        return Refuse(QString());
    return true;
}

bool TCalculator::CopyTape(const QString &sessionId)
{
    TBlockRecord record;
    return Clipboard().BuildTapeRecord(false, sessionId, record) && PutRecord(qvCalObj::WriteBlockRecord(record), false);
}

void TCalculator::CutTape(const QString &sessionId)
{
    TBlockRecord record;
    // ClearTape is reached after both calls have succeeded, so a refused record or clipboard
    // leaves the tape in place.
    if (Clipboard().BuildTapeRecord(true, sessionId, record) && PutRecord(qvCalObj::WriteBlockRecord(record), true))
        ClearTape();
}

// --- Plain lines -----------------------------------------------------------------------

bool TCalculator::CopySeriesEntriesAsData()
{
    QStringList lines;
    // The lines go out without a header, so the probes do not take them for a record, and
    // PasteData can read them back as plain numbers.
    if (!m_currentSeries || !m_currentSeries->CollectNumericEntries(lines) || lines.isEmpty())
        return false;
    return PutRecord(lines, false);
}

bool TCalculator::CopySeriesEntriesAsText()
{
    QStringList lines;
    if (!m_currentSeries || !m_currentSeries->CollectBlockLines(lines) || lines.isEmpty())
        return false;
    return PutRecord(lines, false);
}

bool TCalculator::CopyTapeEntriesAsText()
{
    if (m_rows.IsTapeEmpty())
        return false;
    const QString stars(10, QLatin1Char('*'));
    const QString dashes(10, QLatin1Char('-'));
    // With an underscore between whole number and fraction, the text form uses a blank: 3_1/2 is
    // written as 3 1/2.
    const bool underscoreLeader = FractionSeparator() == u'_';
    QStringList lines;
    // The loop stops before the last row, so the open line at the end of the tape is left out
    // whether or not it holds text.
    for (int row = m_rows.FirstDataRow(); row < m_rows.LastRow(); ++row) {
        const QChar kind = m_rows.GetLineCodeChar(row);
        // The number of star lines shows the level of a total: one after a series, two after a
        // group total and three after a grand total. Opening and closing lines become a bracket
        // with ten dashes.
        if (kind == u'Z') {
            lines << QString() << stars << QString();
        } else if (kind == u'(' || kind == u'[' || kind == u'{' || kind == u'<') {
            lines << QString() << QLatin1Char('(') + dashes;
        } else if (kind == u']') {
            lines << dashes + QLatin1Char(')') << QString() << stars << stars << QString();
        } else if (kind == u'}') {
            lines << dashes + QLatin1Char(')') << QString() << stars << stars << stars << QString();
        } else if (kind == u')' || kind == u'>') {
            lines << dashes + QLatin1Char(')') << QString();
        } else {
            // Control characters in an entry become blanks, so one tape entry cannot spread over
            // several lines of the copied text.
            QString text = qvCalObj::RecordValue(m_rows.GetEntryText(row));
            if (underscoreLeader)
                text.replace(QLatin1Char('_'), QLatin1Char(' '));
            lines << text;
        }
    }
    return !lines.isEmpty() && PutRecord(lines, false);
}
