// Making and breaking links: copying a line as link source, pasting it as
// link destination, typed quick links, the permanent links of group and
// grand totals, unlinking, and the cleanup of link ends left without a
// partner. A refused link changes no tape: every check runs on the merged
// list, with the change it would make applied there, before a row is
// written.
#include "qvLnkMgr.h"

#include "ClpBdLib.h"
#include "LinkGraph.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "SimKeys.h"
#include "StMediator.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvCalObj_linkcmd.h"
#include "qvGloCon.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qvMemObj.h"
#include "qvMsgSto.h"
#include "qxGloTyp_functions.h"
#include "qxGloTyp_params.h"

#include <algorithm>
#include <set>

namespace {

// The message is stored before the beep sounds, so it is already in place when the beep is heard.
// The methods here that refuse with this call then return without going further.
void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

// "T12": the upper-case tape letter and the line number.
QString LineText(const TCalculator &tape, int row)
{
    return tape.TapeLetter().toUpper() + QString::number(tape.Rows().LineNumberOfRow(row));
}

// The bare number without the tape letter, used in messages about a destination tape, while
// LineText names source lines with their letter.
QString LineNumberText(const TCalculator &tape, int row)
{
    return QString::number(tape.Rows().LineNumberOfRow(row));
}

// A null letter, or one that is neither 'm' nor 's', falls through to the general wording.
// CheckTotalLinkSource passes a null QChar on purpose to get that text.
QString UnknownTapeMessage(QChar letter)
{
    if (letter == u'm')
        return QStringLiteral("Cannot use line on memory tape as a Link Source.  The memory tape is not enabled.");
    if (letter == u's')
        return QStringLiteral("Cannot use line on side tape as a Link Source.  The side tape is not enabled.");
    return QStringLiteral("Cannot use line on unknown tape as a Link Source.");
}

// The record of cut tape data carrying a link: its header, the cut
// operation and a link command.
bool IsCutRecordWithLinks(const QStringList &lines, QStringList *commands)
{
    // The record is recognised by its first line alone. The operation and the links are then
    // looked for in all lines, and the answer is true only when both a cut and at least one link
    // command were found.
    if (lines.isEmpty())
        return false;
    const QLatin1StringView headers[] = {qvGloCon::TapeLineHeader,       qvGloCon::CalcSeriesHeader,
                                         qvGloCon::EmbeddedSeriesHeader, qvGloCon::EntireTapeHeader,
                                         qvGloCon::GrandTotalRangeHeader, qvGloCon::GroupTotalRangeHeader};
    const auto header = std::find_if(std::begin(headers), std::end(headers),
                                     [&](QLatin1StringView h) { return lines.first().startsWith(h); });
    if (header == std::end(headers))
        return false;
    // A tape line record carries its link command on a key line of its own. The other five kinds
    // of record hold it as a parameter inside the calculation parameters of each row, so the two
    // branches below must not be swapped or merged.
    const bool tapeLine = *header == qvGloCon::TapeLineHeader;
    bool cut = false;
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(qvGloCon::OperationKey)) {
            // The flag is assigned rather than or-ed, so if a record held several operation lines
            // the last one would decide.
            cut = line.mid(qvGloCon::OperationKey.size()) == qvGloCon::CutOperation;
        } else if (tapeLine && line.startsWith(qvGloCon::LinkIdKey)) {
            const QString command = line.mid(qvGloCon::LinkIdKey.size());
            // Rows without a link have an empty value here. Skipping them is what makes a cut of
            // unlinked lines answer false.
            if (!command.isEmpty())
                found.append(command);
        } else if (!tapeLine && line.startsWith(qvGloCon::CalcParamsKey)) {
            const QString command = TCalcParams(line.mid(qvGloCon::CalcParamsKey.size())).Value(RowParam::LinkId);
            if (!command.isEmpty())
                found.append(command);
        }
    }
    // On failure the caller's list is left as it was, which is why ListClipboardLinkCommands
    // clears its list before asking.
    if (!cut || found.isEmpty())
        return false;
    if (commands)
        *commands = found;
    return true;
}

// The clipboard's lines, read only while this program owns the clipboard:
// a cleanup never waits on another program's clipboard.
QStringList OwnClipboardLines()
{
    // The list stays empty when another program owns the clipboard, and IsCutRecordWithLinks
    // answers false for an empty list, so callers need no separate test for ownership.
    QStringList lines;
    if (ClpBdLib::ProgramOwnsClipboard())
        ClpBdLib::ClipboardToStrings(lines);
    return lines;
}

} // namespace

// --- The clipboard's cut link ends -------------------------------------------------------

bool TLinkManager::ClipboardHasCutLinks()
{
    // A null list asks for the yes or no alone, and the commands found are dropped.
    return IsCutRecordWithLinks(OwnClipboardLines(), nullptr);
}

void TLinkManager::ListClipboardLinkCommands(QStringList &list)
{
    list.clear();
    IsCutRecordWithLinks(OwnClipboardLines(), &list);
}

void TLinkManager::AddClipboardLinks()
{
    // Enters the cut link ends in the merged list as lines of a pseudo tape '#'. ClearBrokenLinks
    // needs them there: without them, the partner still standing on a tape would look broken while
    // its other end waits on the clipboard to be pasted.
    QStringList commands;
    ListClipboardLinkCommands(commands);
    for (int i = 0; i < commands.size(); ++i) {
        const QString &command = commands.at(i);
        TMergedLinkInfoListItem item;
        item.TapeLetter = QLatin1Char('#');
        item.TopLevel = 1;
        // The row is just the position in the command list, not a row of any tape, so it must not
        // be used to reach a cell.
        item.Row = i;
        item.PastedRow = -1;
        item.SeriesKey = 200001;
        item.LineCode = QStringLiteral(" ");
        item.State = qvCalObj::GetLinkCommandState(command);
        item.Kind = qvCalObj::GetLinkCommandKind(command);
        item.Sign = qvCalObj::GetLinkCommandSign(command);
        item.LinkId = qvCalObj::GetLinkCommandId(command);
        // Both the '#' letter and the suffix "D" mark the item as standing on no tape row.
        // UnlinkEntry and ClearBrokenLinks pass over items with either mark before they write.
        item.Suffix = QStringLiteral("D");
        m_merged->Add(std::move(item));
    }
}

// --- Copy as link source ---------------------------------------------------------------

bool TLinkManager::CheckLinkSource(TCalculator &tape, int row, const QString &suffix, QString &command,
                                   QString &msg)
{
    // Hands back the command the row should carry as a source, but writes nothing to the tape.
    // CopyAsLinkSource writes it at once, while LinkLines passes it on to MakeLink, which writes
    // it after its circle check. On refusal msg holds the reason.
    const TTapeStructure &structure = tape.Structure();
    // The range tests come first, so the menu test and the structure tests below are reached only
    // with a row that holds data.
    if (!tape.Rows().IsValidRow(row) || row < tape.Rows().FirstDataRow() || !tape.Menus().CanBeLinkSource(row)) {
        msg = QStringLiteral("The entry cell at line ") + LineText(tape, row)
              + QStringLiteral(" cannot be used as a Link Source.");
        return false;
    }
    if (structure.IsLastRow(row)) {
        msg = QStringLiteral("The last line on a tape cannot be a Link Source.");
        return false;
    }
    // A total line closes its embedded series and has a settled value, so it stays usable even as
    // the last line of that series.
    if (structure.IsLastLineOfEmbeddedSeries(row) && !structure.IsTotalKindLine(row)) {
        msg = QStringLiteral("The last line in an incomplete embedded series cannot be a Link Source.");
        return false;
    }
    if (!tape.IsEntryValidAt(row)) {
        msg = QStringLiteral("The entry cell at line ") + LineText(tape, row)
              + QStringLiteral(" must contain a number before it can be used as a Link Source.");
        return false;
    }
    command = tape.Rows().GetLinkId(row);
    if (command.isEmpty()) {
        // A new source begins in state 'P', with no destination yet. MakeLink turns the state to
        // 'A' when the first destination is made.
        command = qvCalObj::BuildLinkCommand(u'P', u'S', u'+', NewLinkId(), suffix);
        return true;
    }
    const QChar kind = qvCalObj::GetLinkCommandKind(command);
    if (kind == u'S') {
        // A source that exists keeps its id, so its present destinations stay linked. The suffix
        // can be raised to permanent but is not lowered: copying a permanent source again with an
        // empty suffix leaves it permanent.
        if (suffix == u"P" && !qvCalObj::IsPermanentLink(command))
            command = qvCalObj::SetLinkCommandSuffix(suffix, command);
        return true;
    }
    if (kind == u'D')
        msg = QStringLiteral("The entry cell at line ") + LineText(tape, row)
              + QStringLiteral(" cannot be used as a Link Source because it already is used as a Link Destination.");
    else
        msg = QStringLiteral("The entry cell at line ") + LineText(tape, row)
              + QStringLiteral(" cannot be used as a Link Source because of a program error.");
    return false;
}

bool TLinkManager::CopyAsLinkSource(TCalculator &tape, int row, const QString &suffix)
{
    // Writes the source command to the row and remembers the source for a later PasteAsLinkDest.
    // After a refusal the source remembered earlier is still in force, since the members are set
    // only once the check has passed.
    QString command;
    QString msg;
    if (!CheckLinkSource(tape, row, suffix, command, msg)) {
        Refuse(msg);
        return false;
    }
    if (tape.Rows().GetLinkId(row) != command)
        tape.Rows().SetLinkId(row, command);
    m_rememberedSourceCommand = command;
    m_rememberedSourceLetter = tape.TapeLetter();
    // The series type is taken now because MakeLink compares it with the destination's type before
    // it looks up the row where the source stands at that moment.
    m_rememberedSourceSeriesType = tape.Structure().GetEffectiveSeriesType(row);
    m_hasRememberedSource = true;
    return true;
}

// --- Paste as link destination -----------------------------------------------------------

bool TLinkManager::IsOrphanLinkEnd(const QString &command) const
{
    // The answer rests on the merged list, so the caller must have rebuilt it first. A text that
    // is no link command counts as an orphan and may be overwritten. Otherwise an end is an orphan
    // when no item with the same id has the opposite kind: a source without a destination, or a
    // destination without a source.
    if (!qvCalObj::IsLinkCommand(command))
        return true;
    const QString id = qvCalObj::GetLinkCommandId(command);
    const QChar kind = qvCalObj::GetLinkCommandKind(command);
    for (int i = 0; i < m_merged->Count(); ++i) {
        const TMergedLinkInfoListItem *item = m_merged->Items(i);
        if (item->LinkId != id)
            continue;
        if (kind == u'D' && item->Kind == u'S')
            return false;
        if (kind == u'S' && item->Kind == u'D')
            return false;
    }
    return true;
}

namespace {

// Where InsertLine puts the new line for a focus row.
int InsertedRowFor(const TCalculator &tape, int row)
{
    // This must agree with the place InsertLine chooses, because MakeLink shifts the merged list
    // by this row before the line exists. On the external total row of an embedded series the new
    // line goes to the row of the nearest '(' above, so that the series is not split.
    const TTapeStructure &structure = tape.Structure();
    if (structure.IsEmbeddedSeriesExternalTotalRow(row))
        return structure.FindPreviousRowWithCode(row, u'(').value_or(row);
    // A total line and the indicator line above it stay together, so the new line goes above both.
    // The test against the first data row keeps row - 1 within the data rows.
    if (structure.IsTotalKindLine(row) && row > tape.Rows().FirstDataRow() && structure.IsTotalIndicatorLine(row - 1))
        return row - 1;
    return row;
}

// The merged list as it will be once a line is inserted at row of the
// tape.
void ShiftForInsertedLine(TMergedLinkInfoList &merged, QChar letter, int row)
{
    // Rows at or below the new line move down by one, but the series key and range start move only
    // when they lie strictly below it. With a line inserted at row 5, an item at row 5 goes to 6
    // and a key of 8 goes to 9, while a key of 5 stays, because the new line becomes the first
    // line of that series.
    for (int i = 0; i < merged.Count(); ++i) {
        TMergedLinkInfoListItem *item = merged.Items(i);
        if (item->TapeLetter != letter)
            continue;
        if (item->Row >= row)
            ++item->Row;
        if (item->SeriesKey > row)
            ++item->SeriesKey;
        if (item->RangeStart > row)
            ++item->RangeStart;
    }
}

// A path found with an inserted line, written as the tape reads now: the
// lines below the new one by their present numbers.
QString PathBeforeInsertion(const QString &path, QChar letter, int line)
{
    // Each node is a tape letter and a line number, as in "T7". With letter 't' and the new line
    // at 5, "T7 to T5 to M9" becomes "T6 to T5 to M9": T5 is the place of the new line itself, and
    // the other tape has not moved.
    QStringList nodes = path.split(QStringLiteral(" to "));
    const QChar upper = letter.toUpper();
    for (QString &node : nodes) {
        bool ok = false;
        const int number = node.mid(1).toInt(&ok);
        if (ok && !node.isEmpty() && node.at(0) == upper && number > line)
            node = QString(upper) + QString::number(number - 1);
    }
    return nodes.join(QStringLiteral(" to "));
}

} // namespace

bool TLinkManager::PasteAsLinkDest(TCalculator &tape, int row, const QString &suffix)
{
    // The menu's way in. There is no planned source, so the remembered one must already stand on a
    // tape, and a refusal may give the focused entry its text back.
    return MakeLink(tape, row, suffix, nullptr, false);
}

bool TLinkManager::MakeLink(TCalculator &tape, int row, const QString &suffix, const TPlannedSource *planned,
                            bool quick)
{
    // Works in three stages: it tests the two ends, enters the prospective link in the merged list
    // to look for a circle, and only then writes the commands and the value. The source comes from
    // the remembered members, so CopyAsLinkSource or LinkLines must have set them before.
    const TTapeStructure &structure = tape.Structure();
    TTapeRows &rows = tape.Rows();
    const QChar letter = tape.TapeLetter();
    // The focused entry gets its remembered text back after a refusal of
    // the menu command; a typed quick link keeps what was typed.
    const auto refuse = [&](const QString &message, bool restore) {
        if (restore && !quick && tape.FocusRow() == row)
            tape.Typing().RestoreEntryCell();
        Refuse(message);
        return false;
    };

    if (!m_hasRememberedSource)
        return refuse(QStringLiteral("A Link Source has not been specified for this Link Destination."), false);
    // The source tape was remembered by its letter and not by pointer, so a tape closed since the
    // copy is noticed here.
    TCalculator *sourceTape = FindTapeById(m_rememberedSourceLetter);
    if (!sourceTape)
        return refuse(QStringLiteral("The tape containing the entry specified as the Link Source for this Link "
                                     "Destination is no longer enabled."),
                      false);
    if (!rows.IsValidRow(row) || row < rows.FirstDataRow())
        return refuse(QStringLiteral("The entry cell at line ") + LineNumberText(tape, row)
                          + QStringLiteral(" cannot be a Link Destination."),
                      false);
    const QString oldCommand = rows.GetLinkId(row);
    // Tested ahead of the general destination test so that a permanent destination gets its own
    // message. This holds even where a new line above it could have taken the link.
    if (qvCalObj::GetLinkCommandKind(oldCommand) == u'D' && qvCalObj::IsPermanentLink(oldCommand))
        return refuse(QStringLiteral("The entry cell at line ") + LineNumberText(tape, row)
                          + QStringLiteral(" is a permanent Link Destination. Its Link Source cannot be changed."),
                      false);
    if (!tape.CanBeLinkDestination(row))
        return refuse(QStringLiteral("The entry cell at line ") + LineNumberText(tape, row)
                          + QStringLiteral(" cannot be a Link Destination."),
                      false);
    // Checked before anything is entered in the merged list. The source side is the type noted
    // when the line was copied, or when LinkLines set it.
    if (!TTapeStructure::AreSeriesTypesCompatible(m_rememberedSourceSeriesType, structure.GetEffectiveSeriesType(row)))
        return refuse(QStringLiteral("A number in the calculation series containing the specified Link Source "
                                     "cannot be used in the calculation series containing the specified Link "
                                     "Destination."),
                      false);

    // A typed quick link in the entry goes; a focus line that holds a
    // number keeps it and takes the link in a new line above it.
    const bool quickLinkInEntry = tape.EntryViews().IsLinkCommandAt(row);
    // A new line is taken only on the focus row, where one can be inserted and the entry holds
    // more than an operator. A line with code '=' qualifies even when its entry has no number; any
    // other line needs one. A blank focus line, or a row without the focus, takes the link itself.
    const bool insert = !quickLinkInEntry && tape.FocusRow() == row && tape.CanInsertLineAt(row) &&
                        !rows.IsEntryBlank(row) && !tape.Focus().IsFocusEntryOperatorOnly() &&
                        (rows.GetLineCodeChar(row) == u'=' || !tape.EntryViews().IsNumberlessEntryAt(row));
    // The link's value is an entry typed there would be: none where no key
    // could complete it.
    if (!insert && tape.FocusRow() == row && !tape.CheckRoomToBeginEntry())
        return false;
    int destinationRow = insert ? InsertedRowFor(tape, row) : row;
    // With an insertion the focus line keeps its own link end, so the old command counts as empty.
    // The tests for an existing link, the removal from the list and the later unlinking are then
    // all skipped.
    const QString command = insert ? QString() : oldCommand;

    // IsOrphanLinkEnd below reads the merged list, and so does the circle probe, so the list has
    // to match the tapes at this point.
    RebuildMergedLinkList();
    const QString id = qvCalObj::GetLinkCommandId(m_rememberedSourceCommand);
    const bool orphan = !command.isEmpty() && IsOrphanLinkEnd(command);
    const QChar kind = qvCalObj::GetLinkCommandKind(command);
    // A row that is the source of a live link cannot become a destination. A source without any
    // destination is an orphan and may be overwritten, and a live destination may be moved to the
    // new source.
    if (!command.isEmpty() && !orphan && kind != u'D')
        return refuse(QStringLiteral("The entry cell at line ") + LineNumberText(tape, row)
                          + QStringLiteral(" cannot be used as a Link Destination because it already is used as a "
                                           "Link Source."),
                      true);
    // The row's old link end leaves the list; a destination of another
    // source is unlinked when the link is made.
    const bool unlinkOld = !command.isEmpty() && !orphan && qvCalObj::GetLinkCommandId(command) != id;
    // If the old end stayed in the list, the circle probe could follow a link that this call is
    // about to replace.
    if (!command.isEmpty())
        m_merged->DeleteAt(letter, row);
    // A source the quick link would make.
    if (planned && m_merged->FindSourceIndex(id) < 0 && planned->Tape) {
        // A quick link's source command has not been written to its row yet, so the rebuilt list
        // does not know its id. The item stands in for it, so that the probe sees the link as it
        // will be. It is not added when the source was already linked, since its id is then in the
        // list.
        const TTapeStructure &sourceStructure = planned->Tape->Structure();
        TMergedLinkInfoListItem source;
        source.TapeLetter = planned->Tape->TapeLetter();
        source.TopLevel = sourceStructure.IsTopLevelSeriesRow(planned->Row) ? 1 : 0;
        source.Row = planned->Row;
        source.PastedRow = -1;
        source.SeriesKey = sourceStructure.FindFirstEntryRowOfSeries(planned->Row).value_or(planned->Row);
        source.SeriesType = sourceStructure.GetEffectiveSeriesType(planned->Row);
        source.LineCode = planned->Tape->Rows().GetLineCode(planned->Row);
        source.State = QLatin1Char('P');
        source.Kind = QLatin1Char('S');
        source.Sign = QLatin1Char('+');
        source.LinkId = id;
        source.Suffix = qvCalObj::GetLinkCommandSuffix(planned->Command);
        m_merged->Add(std::move(source));
    }
    // The source is found by its id and not by the remembered row, so a copied line that has moved
    // since is still found. One that was deleted or unlinked is refused here.
    const int sourceIndex = m_merged->FindSourceIndex(id);
    if (sourceIndex < 0)
        return refuse(QStringLiteral("The line containing the entry specified as the Link Source for this Link "
                                     "Destination is no longer present; or else the Link Source has been unlinked.  "
                                     "Recopy a line as a Link Source before pasting as a Link Destination."),
                      false);
    // Row and letter are copied out because the list is shifted and later rebuilt while both are
    // still needed. The row is in the numbering before any insertion, which the refusal message
    // relies on and which is corrected after InsertLine.
    const int sourceRowNow = m_merged->Items(sourceIndex)->Row;
    const QChar sourceLetter = m_merged->Items(sourceIndex)->TapeLetter;

    // Where a typed key would start a new series, the link starts it: the
    // destination is the new series' first line, on which nothing depends
    // yet.
    const int receivingRow = row;
    // An inserted line needs no new series, so this step concerns only a link placed in the focus
    // line itself. The value is read from the source now, because whether a series starts can
    // depend on what is placed.
    if (!insert && tape.FocusRow() == row) {
        const TCalculator *valueTape = FindTapeById(sourceLetter);
        const QString value = valueTape ? valueTape->EntryViews().GetOperandTextAt(sourceRowNow) : QString();
        if (!tape.Typing().StartSeriesForPlacedValue(value)) {
            // The rebuild removes the planned source and restores the row's old end, so the list
            // matches the tapes again.
            RebuildMergedLinkList();
            return false;
        }
        // Starting a series can move the focus, so the destination follows it. The row first
        // pasted on stays in receivingRow, since an old link to be undone is found there.
        row = destinationRow = tape.FocusRow();
    }

    // The circle probe, with the inserted line counted.
    if (insert)
        ShiftForInsertedLine(*m_merged, letter, destinationRow);
    // A new line begins with '+', while an existing entry keeps the sign it shows. The same sign
    // goes into the probe item and later into the stored command.
    const QChar sign = insert ? QLatin1Char('+') : tape.EntryViews().GetNumberSignAt(row);
    {
        // This item is the destination as it will stand on the tape. It has to follow the
        // numbering that ShiftForInsertedLine gave the rest of the list, or the probe would place
        // it in the wrong series.
        TMergedLinkInfoListItem item;
        item.TapeLetter = letter;
        item.TopLevel = structure.IsTopLevelSeriesRow(row) ? 1 : 0;
        item.Row = destinationRow;
        item.PastedRow = -1;
        const int seriesKey = structure.FindFirstEntryRowOfSeries(row).value_or(row);
        // The key is read from the tape before the insertion and needs the same shift as the list.
        // With the new line at row 8, a series starting at row 9 gets key 10 and one starting at
        // row 3 keeps 3. If the focus row is itself the first of its series, the new line takes
        // over as the first row.
        item.SeriesKey = insert && seriesKey > destinationRow ? seriesKey + 1 : seriesKey;
        if (insert && seriesKey == row)
            item.SeriesKey = destinationRow;
        item.SeriesType = structure.GetEffectiveSeriesType(row);
        item.LineCode = insert ? QStringLiteral(" ") : rows.GetLineCode(row);
        item.State = QLatin1Char('P');
        item.Kind = QLatin1Char('D');
        item.Sign = sign;
        item.LinkId = id;
        item.Suffix = qvCalObj::GetLinkCommandSuffix(m_rememberedSourceCommand);
        m_merged->Add(std::move(item));
    }
    // The probe covers the whole merged list, including the two ends entered above. With an
    // insertion the path comes back in the later numbering, so PathBeforeInsertion turns it into
    // the line numbers the user still sees.
    if (FindCircularLink()) {
        const TCalculator *source = FindTapeById(sourceLetter);
        const QString path = insert ? PathBeforeInsertion(m_lastCircularPath, letter,
                                                          rows.LineNumberOfRow(destinationRow))
                                    : m_lastCircularPath;
        return refuse(QStringLiteral("Cannot use line ") + LineNumberText(tape, destinationRow)
                          + QStringLiteral(" as a Link Destination for line ")
                          + (source ? LineNumberText(*source, sourceRowNow) : QString())
                          + QStringLiteral(".  It would create a Circular Link between the following lines: ") + path,
                      true);
    }

    // Every check passed: the tapes change from here on.
    if (quickLinkInEntry)
        tape.Links().RemoveLinkCommandAt(row);
    int target = row;
    if (insert) {
        const int lastRow = rows.LastRow();
        // Success needs both the return value and a tape longer by exactly one row. The correction
        // of the source row below counts on one inserted line, so anything else ends the link here
        // with the list rebuilt.
        if (!tape.InsertLine() || rows.LastRow() != lastRow + 1) {
            RebuildMergedLinkList();
            return false;
        }
        // The new line has the focus after InsertLine, so the target is read from there.
        target = tape.FocusRow();
    }
    // Lets go of the former source, whose own end is cleared too if this was its last destination.
    // This has to come before the new command is written, since UnlinkEntry works from the command
    // it finds in the row and would otherwise undo the new link.
    if (unlinkOld && !insert)
        UnlinkEntry(tape, receivingRow, QLatin1Char('u'));

    TCalculator *source = FindTapeById(sourceLetter);
    if (!source) {
        RebuildMergedLinkList();
        return false;
    }
    int sourceRow = sourceRowNow;
    // The source moves down only if it stands on the same tape at or below the new line. With the
    // new line at row 7, a source at row 9 is now at 10, while one at row 4 stays.
    if (insert && source == &tape && sourceRow >= destinationRow)
        ++sourceRow;
    // The source becomes active with its first destination.
    QString sourceCommand = planned ? planned->Command : source->Rows().GetLinkId(sourceRow);
    // For a quick link the command comes from the plan, because the source row may still be empty.
    // It is then written here for the first time.
    sourceCommand = qvCalObj::SetLinkCommandState(u'A', sourceCommand);
    // The remembered command is brought up to date as well, so further pastes from the same source
    // start from the active command.
    m_rememberedSourceCommand = sourceCommand;
    if (source->Rows().GetLinkId(sourceRow) != sourceCommand)
        source->Rows().SetLinkId(sourceRow, sourceCommand);
    // Both commands must be in their rows before FillNewDestination runs, since it rebuilds the
    // merged list from the tapes to compose the Links texts.
    rows.SetLinkId(target, qvCalObj::BuildLinkCommand(u'A', u'D', sign, id, suffix));
    FillNewDestination(*source, sourceRow, tape, target, id);

    // The new destination completes as a typed entry would.
    if (tape.TapeLetter() == u'm') {
        // The flag is held just for the completion and cleared straight after. It is state of the
        // tape's typing object, so an early return added between the two calls would leave it set.
        tape.Typing().SetSuppressLinkUpdate(true);
        qvMemObj::CompleteLinkDestination(tape, m_rememberedSourceSeriesType);
        tape.Typing().SetSuppressLinkUpdate(false);
    } else if ((structure.IsLastRow(target) || structure.IsLastLineOfEmbeddedSeries(target))
               && tape.FocusRow() == target) {
        // A line at the end of the tape or of an embedded series stays open, as it does after
        // typing a number. ExecuteStoredLinkCommand counts on this when it types the ending key
        // again.
        tape.Typing().RememberPendingEntry();
    } else if (!structure.IsLastRow(target)) {
        // Any other target is completed now. A last tape row without the focus matches neither
        // this branch nor the one above, and keeps its value with no further step.
        tape.Typing().SetSuppressLinkUpdate(true);
        tape.Typing().CompleteFocusEntry();
        tape.Typing().SetSuppressLinkUpdate(false);
    }
    return true;
}

void TLinkManager::FillNewDestination(TCalculator &source, int sourceRow, TCalculator &tape, int row,
                                      const QString &id)
{
    // The value goes in first, then the annotation, then the heading and the Links texts. The
    // heading follows the annotation, so asking for its update earlier would use the old text.
    PutLinkValue(tape, row, source.EntryViews().GetOperandTextAt(sourceRow));
    // The source's annotation, and a table column heading that follows it.
    CopyAnnotationToDestination(tape, row, source.Rows().GetAnnotationText(sourceRow));
    const QString headingEvent = QStringLiteral("TableMgr_UpdateTableColHeading");
    // The heading is updated only for a row with a table column, and only if a mediator is set and
    // has a handler for the event. Without these the link is still complete.
    if (tape.Structure().HasTableColumnAt(row) && m_mediator && m_mediator->IsHandled(headingEvent)) {
        TMedTableMgr_UpdTableColHeadingData in;
        in.Tape = &tape;
        in.Row = row;
        m_mediator->Handle(headingEvent, &in, nullptr);
    }
    // The Links texts of both ends.
    RebuildMergedLinkList();
    const int sourceIndex = m_merged->FindSourceIndex(id);
    // The loop does not start when the source is not in the list, because the text needs both
    // indexes. They are positions in the list just rebuilt, so nothing may rebuild or sort it in
    // between.
    for (int i = 0; sourceIndex >= 0 && i < m_merged->Count(); ++i) {
        const TMergedLinkInfoListItem *item = m_merged->Items(i);
        if (item->TapeLetter == tape.TapeLetter() && item->Row == row && item->Kind == u'D') {
            tape.Rows().SetLinksCellText(row, BuildFromText(i, sourceIndex));
            break;
        }
    }
    // The source's text is renewed even if the loop found no destination item, as it covers every
    // destination with this id.
    UpdateSourceLinksCell(id);
}

// --- Quick links --------------------------------------------------------------------------

std::optional<TLinkManager::TQuickLink> TLinkManager::ParseQuickLinkCommand(const QString &text) const
{
    // Reads a lower-case 'l', an optional tape letter in either case and an optional line number.
    // "l7" gives no letter and the digits 7, "lT12" gives 't' and 12, and "lm" gives 'm' with no
    // digits, which stands for the total. The length test makes sure there is a character after
    // the 'l'.
    if (text.size() < 2 || text.at(0) != u'l')
        return std::nullopt;
    QString rest = text.mid(1).toLower();
    TQuickLink link;
    if (rest.at(0) >= u'a' && rest.at(0) <= u'z') {
        link.TapeLetter = rest.at(0);
        // The tape can come back null for a letter not in use. The link still parses, and the
        // callers report the unknown tape themselves, using the letter kept here.
        link.Tape = FindTapeById(link.TapeLetter);
        rest.remove(0, 1);
        if (rest.isEmpty())
            return link;
    }
    // The rest is not empty here, so a plain tape letter has already returned. Text such as "lt1x"
    // is no quick link.
    if (!MathLib::IsDigitString(rest))
        return std::nullopt;
    link.Digits = rest;
    return link;
}

std::optional<int> TLinkManager::CheckTotalLinkSource(TCalculator &tape, QString &msg) const
{
    // The series meant is the one holding that tape's focus row, so the answer changes as the
    // focus moves. A negative row means the series has no final total line, and msg then says so
    // in words that fit the tape.
    const int total = tape.Structure().FindTotalLineOfRow(tape.FocusRow());
    if (total >= 0)
        return total;
    const QChar letter = tape.TapeLetter();
    if (letter == u'm')
        msg = QStringLiteral("Cannot use the memory tape's current series total as a Link source.  The memory "
                             "tape's current series does not have a final total line.");
    else if (letter == u's')
        msg = QStringLiteral("Cannot use the side tape's current series total as a Link source.  The side tape's "
                             "current series does not have a final total line.");
    else if (letter == u't')
        msg = QStringLiteral("Cannot use the main tape's current series total as a Link source.  The main tape's "
                             "current series does not have a final total line.");
    else if (const TAuxiliaryCalculatorManager *aux = GetAuxTapeManager(); aux && aux->IsUsedId(letter))
        msg = QStringLiteral("Cannot use the ") + tape.TapeName()
              + QStringLiteral(" tape's current series total as a Link source.  The tape's current series does not "
                               "have a final total line.");
    else
        msg = UnknownTapeMessage(QChar());
    return std::nullopt;
}

namespace {

// The source row a parsed quick link names, or the refusal's message.
std::optional<int> QuickLinkSourceRow(const TLinkManager &manager, const TLinkManager::TQuickLink &link,
                                      TCalculator &source, QString &msg)
{
    // No digits means the total of the source tape's current series.
    if (link.Digits.isEmpty())
        return manager.CheckTotalLinkSource(source, msg);
    bool fits = false;
    const int line = link.Digits.toInt(&fits);
    // The text is known to be digits only, so the conversion fails just when the number is too
    // large for an int, as with 99999999999.
    if (!fits) {
        msg = QStringLiteral("Invalid Link Source line number.");
        return std::nullopt;
    }
    // The row is not checked against the tape here. CheckQuickLinkCommand and CheckLinkSource test
    // its range before they use it.
    return source.Rows().RowOfLineNumber(line);
}

} // namespace

bool TLinkManager::CheckQuickLinkCommand(const QString &text, int row, TCalculator *tape, QString &msg)
{
    // Tells whether a typed command could be linked, without writing or remembering anything. It
    // does not look for circles: that needs the merged list and is left to MakeLink. LinkLines
    // checks the source again when the command is carried out.
    msg.clear();
    const std::optional<TQuickLink> link = ParseQuickLinkCommand(text);
    if (!link) {
        msg = QStringLiteral("The entry does not contain valid quick link characters.");
        return false;
    }
    // Without a tape letter the line number belongs to the tape being typed on.
    TCalculator *source = link->TapeLetter.isNull() ? tape : link->Tape;
    if (!source || !tape) {
        msg = UnknownTapeMessage(link->TapeLetter);
        return false;
    }
    const std::optional<int> sourceRow = QuickLinkSourceRow(*this, *link, *source, msg);
    if (!sourceRow)
        return false;
    const TTapeStructure &structure = source->Structure();
    const int at = *sourceRow;
    // The range and menu tests are for a line number the user typed. A total row was found by the
    // tape's own structure, so it goes straight to the tests below.
    if (!link->Digits.isEmpty()
        && (!source->Rows().IsValidRow(at) || at < source->Rows().FirstDataRow() || !source->Menus().CanBeLinkSource(at))) {
        msg = QStringLiteral("The entry cell at line ") + LineText(*source, at)
              + QStringLiteral(" cannot be used as a Link Source.");
        return false;
    }
    if (structure.IsLastRow(at)) {
        msg = QStringLiteral("The last line on a tape cannot be a Link Source.");
        return false;
    }
    if (structure.IsLastLineOfEmbeddedSeries(at) && !structure.IsTotalKindLine(at)) {
        msg = QStringLiteral("The last line in an incomplete embedded series cannot be a Link Source.");
        return false;
    }
    if (!source->IsEntryValidAt(at)) {
        msg = QStringLiteral("The entry cell at line ") + LineText(*source, at)
              + QStringLiteral(" must contain a number before it can be used as a Link Source.");
        return false;
    }
    // An unlinked row and an existing source both pass, as one source can feed several
    // destinations.
    if (qvCalObj::GetLinkCommandKind(source->Rows().GetLinkId(at)) == u'D') {
        msg = QStringLiteral("The entry cell at line ") + LineText(*source, at)
              + QStringLiteral(" cannot be used as a Link Source because it already is used as a Link Destination.");
        return false;
    }
    if (!TTapeStructure::AreSeriesTypesCompatible(structure.GetEffectiveSeriesType(at),
                                                  tape->Structure().GetEffectiveSeriesType(row))) {
        msg = QStringLiteral("A number in the calculation series containing the specified Link Source cannot be "
                             "used in the calculation series containing the specified Link Destination.");
        return false;
    }
    return true;
}

void TLinkManager::StoreLinkCommand(const QString &entryText, const TCalculator &tape, int row,
                                    const QString &terminator)
{
    // Holds a single command, so storing another replaces the first. The tape is kept by its
    // letter, which lets ExecuteStoredLinkCommand notice that it has gone.
    m_storedEntryText = entryText;
    m_storedTapeLetter = tape.TapeLetter();
    m_storedRow = row;
    m_storedTerminator = terminator;
    m_hasStoredLink = true;
}

void TLinkManager::ExecuteStoredLinkCommand()
{
    if (!m_hasStoredLink)
        return;
    // Cleared before any work, so a refused command is not tried again, and a command stored while
    // this one runs keeps its own flag.
    m_hasStoredLink = false;
    // The tape may have gone since the command was stored.
    TCalculator *destination = FindTapeById(m_storedTapeLetter);
    if (!destination || !destination->Rows().IsValidRow(m_storedRow) || m_storedRow < destination->Rows().FirstDataRow())
        return;
    // A quick link in a function's argument: the function must take it
    // in the position it stands.
    if (destination->EntryViews().EntryHasFunctionAt(m_storedRow)) {
        const TSeriesBase *series = destination->FindSeriesOfRow(m_storedRow);
        const TEntryFunctionList *functions = series ? series->FunctionList : nullptr;
        // Each step tolerates a missing series, function list or function. In those cases the
        // argument test is skipped and the command goes on as a plain quick link.
        const TFunctionBase *function = functions ? functions->FindFunction(
                                                        destination->EntryViews().GetFunctionNameAt(m_storedRow).toLower())
                                                  : nullptr;
        if (function) {
            QChar op;
            QChar sign;
            QString name;
            QString arguments;
            // The stored text is split, not the cell's present one, so the arguments are those
            // that stood there when the command was typed.
            qvGloPrc::SplitEntryText(m_storedEntryText, functions, op, sign, name, arguments);
            if (function->ArgumentsHaveLinkCommand(arguments)) {
                Refuse(QStringLiteral("Function \"") + function->FunctionName
                       + QStringLiteral("\" cannot accept a linked value in the argument position containing the "
                                        "link command."));
                return;
            }
        }
    }
    // The command is read as the tape read it when it was typed.
    const std::optional<TQuickLink> link =
        ParseQuickLinkCommand(destination->Links().CommandTextOfEntry(m_storedEntryText, QLatin1Char('l')));
    if (!link) {
        Refuse(QStringLiteral("The entry does not contain valid quick link characters."));
        return;
    }
    TCalculator *source = link->TapeLetter.isNull() ? destination : link->Tape;
    if (!source) {
        Refuse(UnknownTapeMessage(link->TapeLetter));
        return;
    }
    QString msg;
    const std::optional<int> sourceRow = QuickLinkSourceRow(*this, *link, *source, msg);
    if (!sourceRow) {
        Refuse(msg);
        return;
    }
    // LinkLines leads to its own refusal messages, so nothing is reported here. Returning also
    // means the ending key is not typed again after a failure.
    if (!LinkLines(*source, *sourceRow, *destination, m_storedRow))
        return;
    // A typed link goes on as typing does: on a line left open the caret
    // stands after the value, and the key typed again goes on from there.
    const bool enterKey = m_storedTerminator == u"\r" || m_storedTerminator == u"=";
    // These are the cases in which MakeLink leaves the destination's entry pending instead of
    // completing it.
    const bool leftOpen = destination->Structure().IsLastRow(m_storedRow)
                          || destination->Structure().IsLastLineOfEmbeddedSeries(m_storedRow);
    // On a completed line the key decides, together with the mode. In adding machine mode Enter or
    // '=' sends the caret to the end and '+' does not; in the other mode it is the reverse.
    const bool caretToEnd = leftOpen || (destination->TapeSettings().IsAddingMachineMode() ? enterKey : !enterKey);
    // Nothing is deselected if the link moved the focus away or no visible editor exists.
    // Otherwise the value could still be selected and the key typed next could replace it.
    if (destination->FocusRow() == m_storedRow && caretToEnd)
        if (TExtInplaceEdit *editor = destination->Grid().InplaceEditor(); editor && editor->Visible())
            editor->Deselect();
    // This is the key that ended the command. It comes last, so it acts on the linked value with
    // the caret already in place.
    if (!m_storedTerminator.isEmpty())
        SimKeys::TypeText(m_storedTerminator);
}

bool TLinkManager::LinkLines(TCalculator &source, int sourceRow, TCalculator &tape, int row)
{
    // Makes an ordinary link between two given lines. The empty suffix leaves an existing
    // permanent source as it is.
    TPlannedSource planned;
    QString msg;
    if (!CheckLinkSource(source, sourceRow, QString(), planned.Command, msg)) {
        Refuse(msg);
        return false;
    }
    planned.Tape = &source;
    planned.Row = sourceRow;
    // The source becomes the remembered one once the link is made; a
    // refusal leaves the one remembered before.
    const bool hadSource = m_hasRememberedSource;
    // MakeLink takes its source from the members and not from arguments, so they are exchanged for
    // the call. All four describe one source and have to be saved and restored together.
    const QString oldCommand = m_rememberedSourceCommand;
    const QChar oldLetter = m_rememberedSourceLetter;
    const QString oldType = m_rememberedSourceSeriesType;
    m_hasRememberedSource = true;
    m_rememberedSourceCommand = planned.Command;
    m_rememberedSourceLetter = source.TapeLetter();
    m_rememberedSourceSeriesType = source.Structure().GetEffectiveSeriesType(sourceRow);
    // On success MakeLink has already put the active form of the command in the members, so
    // nothing is left to do.
    if (MakeLink(tape, row, QString(), &planned, true))
        return true;
    m_hasRememberedSource = hadSource;
    m_rememberedSourceCommand = oldCommand;
    m_rememberedSourceLetter = oldLetter;
    m_rememberedSourceSeriesType = oldType;
    return false;
}

// --- Total links ----------------------------------------------------------------------------

bool TLinkManager::MakeTotalLinkSource(TCalculator &tape, int row, QString &linkId)
{
    // Cleared first, so the caller gets an empty id whenever the answer is false. On success the
    // id is the one to hand to MakeTotalLinkDest.
    linkId.clear();
    if (!tape.Rows().IsValidRow(row) || row < tape.Rows().FirstDataRow())
        return false;
    QString command = tape.Rows().GetLinkId(row);
    if (command.isEmpty()) {
        // The state is 'A' from the start, unlike the 'P' of a copied source, because no later
        // paste is awaited to activate it.
        command = qvCalObj::BuildLinkCommand(u'A', u'S', u'+', NewLinkId(), QStringLiteral("P"));
    } else {
        // A line that is already a destination cannot also be the source of a total. An existing
        // source keeps its id and is made active and permanent, so its earlier destinations remain
        // linked.
        if (qvCalObj::GetLinkCommandKind(command) != u'S')
            return false;
        command = qvCalObj::SetLinkCommandState(u'A', command);
        if (!qvCalObj::IsPermanentLink(command))
            command = qvCalObj::SetLinkCommandSuffix(QStringLiteral("P"), command);
    }
    if (tape.Rows().GetLinkId(row) != command)
        tape.Rows().SetLinkId(row, command);
    linkId = qvCalObj::GetLinkCommandId(command);
    return true;
}

void TLinkManager::MakeTotalLinkDest(TCalculator &tape, int row, const QString &linkId, int sourceRow,
                                     TCalculator &sourceTape)
{
    // Bad rows or an invalid id end the call before anything is written, so an empty id from a
    // failed MakeTotalLinkSource should not reach past this test.
    if (!tape.Rows().IsValidRow(row) || row < tape.Rows().FirstDataRow() || !sourceTape.Rows().IsValidRow(sourceRow)
        || sourceRow < sourceTape.Rows().FirstDataRow() || !qvCalObj::IsValidLinkId(linkId))
        return;
    const QString value = sourceTape.Rows().GetEntryValueText(sourceRow);
    // The stripped text serves only for the test. With a comma as separator, "1,234.5" is tested
    // as "1234.5", while the entry receives the value as the source shows it. A plain number, a
    // fraction or a time will do; with anything else the row gets no link either.
    const QString number = qvGloPrc::RemoveDigitSeparators(value);
    if (!MathLib::IsNumberText(number) && !qvGloPrc::IsFractionEntryText(number) && !MathLib::IsTimeText(number))
        return;
    tape.Rows().SetLinkId(row, qvCalObj::BuildLinkCommand(u'A', u'D', u'+', linkId, QStringLiteral("P")));
    tape.EditCommands().SetEntryTextIfValid(row, value);
    tape.Links().SetLinkAnnotationPart(sourceTape.Rows().GetAnnotationText(sourceRow), row);
}

// --- Unlink ------------------------------------------------------------------------------------

namespace {

void ClearLinkEnd(TCalculator &tape, int row)
{
    // The command is written only if there is one to remove, but the Links text is cleared in any
    // case, so no stale text outlives its link.
    if (!tape.Rows().GetLinkId(row).isEmpty())
        tape.Rows().SetLinkId(row, QString());
    tape.Rows().SetLinksCellText(row, QString());
}

} // namespace

void TLinkManager::UnlinkEntry(TCalculator &tape, int row, QChar option)
{
    // Option 'u' spares permanent links, and any other option breaks them too. From a destination
    // the source goes along if no other destination is left; from a source the destinations go
    // along.
    if (!tape.Rows().IsValidRow(row) || row < tape.Rows().FirstDataRow())
        return;
    const QString command = tape.Rows().GetLinkId(row);
    if (command.isEmpty())
        return;
    const bool spare = option == u'u';
    // A text that is not a link command has no partner to look for, so the row is simply cleared.
    if (!qvCalObj::IsLinkCommand(command)) {
        ClearLinkEnd(tape, row);
        return;
    }
    RebuildMergedLinkList();
    const QString id = qvCalObj::GetLinkCommandId(command);
    // These pointers lead into the merged list and hold only until it is rebuilt. What is needed
    // afterwards is copied out first.
    std::vector<const TMergedLinkInfoListItem *> destinations;
    const TMergedLinkInfoListItem *source = nullptr;
    for (int i = 0; i < m_merged->Count(); ++i) {
        const TMergedLinkInfoListItem *item = m_merged->Items(i);
        // Items of the clipboard and dummy ends stand on no tape row. Counting them would keep a
        // source alive that has no real destination left.
        if (item->LinkId != id || item->TapeLetter == u'#' || item->Suffix == u"D")
            continue;
        if (item->Kind == u'D')
            destinations.push_back(item);
        else if (item->Kind == u'S' && !source)
            source = item;
    }
    if (qvCalObj::GetLinkCommandKind(command) == u'D') {
        // A permanent destination is left untouched by 'u', before anything has been cleared.
        if (spare && qvCalObj::IsPermanentLink(command))
            return;
        ClearLinkEnd(tape, row);
        TCalculator *sourceTape = source ? FindTapeById(source->TapeLetter) : nullptr;
        if (!sourceTape)
            return;
        const int sourceRow = source->Row;
        // The list was read before the row was cleared, so this destination is still counted. One
        // means it was the last and the source goes too; with two, one remains and the source
        // stays linked.
        if (destinations.size() <= 1) {
            ClearLinkEnd(*sourceTape, sourceRow);
            return;
        }
        // The source's Links text without this destination.
        RebuildMergedLinkList();
        UpdateSourceLinksCell(id);
        return;
    }
    // A source: its destinations go, permanent ones spared by 'u' on a
    // permanent source.
    const bool permanentSource = qvCalObj::IsPermanentLink(command);
    bool allCleared = true;
    std::vector<std::pair<QChar, int>> cleared;
    for (const TMergedLinkInfoListItem *item : destinations) {
        // Both ends must be permanent for a destination to be spared. With 'u' on an ordinary
        // source all its destinations are cleared.
        if (spare && permanentSource && item->Suffix == u"P") {
            allCleared = false;
            continue;
        }
        // The places are copied before the first one is cleared, so the tape changes below do not
        // depend on list items.
        cleared.emplace_back(item->TapeLetter, item->Row);
    }
    for (const auto &[letter, destinationRow] : cleared)
        if (TCalculator *destination = FindTapeById(letter))
            ClearLinkEnd(*destination, destinationRow);
    // The source end goes only if no destination was spared. Otherwise it would leave a permanent
    // destination without a source, so it stays and its Links text is renewed from a rebuilt list.
    if (allCleared) {
        ClearLinkEnd(tape, row);
        return;
    }
    RebuildMergedLinkList();
    UpdateSourceLinksCell(id);
}

// --- Broken links -------------------------------------------------------------------------------

void TLinkManager::ClearBrokenLinks()
{
    // The clipboard's ends are added after the rebuild, which would drop them, and before the
    // sort, which has to bring them next to their partners. The walk below relies on a source
    // standing directly before the destinations with its id.
    RebuildMergedLinkList();
    AddClipboardLinks();
    m_merged->SortByLinkId();
    // Only link ends that stand on a tape row are cleared: never the
    // clipboard's, nor the dummy ends that model an incomplete embedded
    // series.
    const auto clear = [this](const TMergedLinkInfoListItem *item) {
        if (!item || item->TapeLetter == u'#' || item->Suffix == u"D")
            return;
        TCalculator *tape = FindTapeById(item->TapeLetter);
        if (!tape || !tape->Rows().IsValidRow(item->Row))
            return;
        // The row is cleared only if it still carries the id from the list, so another link
        // standing there is left alone.
        const QString command = tape->Rows().GetLinkId(item->Row);
        if (command.isEmpty() || qvCalObj::GetLinkCommandId(command) != item->LinkId)
            return;
        tape->Rows().SetLinkId(item->Row, QString());
        tape->Rows().SetLinksCellText(item->Row, QString());
    };
    // Broken ends are collected first and cleared after the walk. The pointers stay usable because
    // the list is not rebuilt until all have been dealt with.
    std::vector<const TMergedLinkInfoListItem *> broken;
    const TMergedLinkInfoListItem *source = nullptr;
    int count = 0;
    for (int i = 0; i < m_merged->Count(); ++i) {
        const TMergedLinkInfoListItem *item = m_merged->Items(i);
        if (item->Kind == u'S') {
            // A source is judged when the next source appears. In the order S1, D1, D1, S2, D3 the
            // first source has counted two and stays; D3 does not match S2 and is broken, and S2
            // ends with a count of zero.
            if (source && count == 0)
                broken.push_back(source);
            source = item;
            count = 0;
        } else if (item->Kind == u'D') {
            if (!source || item->LinkId != source->LinkId)
                broken.push_back(item);
            else
                ++count;
        }
    }
    // No further source follows the last one to have it judged, so it is tested here. In the
    // example above this is where S2 is found broken.
    if (source && count == 0)
        broken.push_back(source);
    for (const TMergedLinkInfoListItem *item : broken)
        clear(item);
    if (!broken.empty())
        RebuildMergedLinkList();
}
