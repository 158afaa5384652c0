// Pasting plain numbers as a new series and a line record into the focus
// line. The clipboard is read and checked completely before the tape
// changes; every refusal leaves the tape as it was and says why.
#include "qvCalObj.h"

#include "ClpBdLib.h"
#include "MathLib_numbers.h"
#include "qvCalObj_cliprecord.h"
#include "qvGloCon.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_paste.h"

namespace {

// Besides real refusals, PasteData uses this for a notice after a finished paste and ignores the
// result there.
bool Refuse(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

const QString NoTapeLineMessage
    = QStringLiteral("Cannot paste a tape line when the clipboard does notcontain a tape line.");
const QString FocusEntryNotEmptyMessage
    = QStringLiteral("The entry with the focus highlight must be empty, or must contain an operator only, "
                     "before a tape line can be pasted there.");
// A warning and not a refusal: PasteTapeLine beeps with it and goes on pasting.
const QString TrigUnitsWarning = QStringLiteral(
    "The calculated result(s) of the trig function(s) pasted to the receiving line may be incorrect.  The angle "
    "unit of the receiving calculation series is different from the angle unit of the source calculation "
    "series.");

// The items of a data paste: the clipboard's lines, or, when the first line
// holds a tab, the non-empty cells of every line.
QStringList PastedItems(const QStringList &lines)
{
    QStringList items;
    // The first line alone decides whether tabs divide cells. The lines "1 tab 2" and "3" give the
    // items 1, 2 and 3, while a tab that first appears in a later line stays inside its item.
    const bool cells = !lines.isEmpty() && lines.first().contains(QLatin1Char('\t'));
    for (const QString &line : lines) {
        const QStringList parts = cells ? line.split(QLatin1Char('\t')) : QStringList{line};
        // Trimming serves the test for emptiness only. The item keeps its blanks, and
        // CleanPastedNumberText deals with them when it is used.
        for (const QString &part : parts)
            if (!part.trimmed().isEmpty())
                items.append(part);
    }
    return items;
}

} // namespace

// --- Pasting numbers -------------------------------------------------------------------

int TTapeClipboard::PastedDataDecimalPlaces(const QStringList &items, TSeriesBase &series) const
{
    // One setting has to suit the whole new series, so the largest number of places wins: 1.25 and
    // 3.5 give 2. A fraction, a parenthesised item or a number with too many digits ends the
    // search at once with a fixed value.
    int decimals = 0;
    for (const QString &item : items) {
        const QString text = qvGloPrc::CleanPastedNumberText(item);
        if (qvGloPrc::IsFractionEntryText(text))
            return 6;
        if (qvGloPrc::IsParenthesised(text))
            return 99;
        QString name;
        if (series.EntryFunctionName(text, name)) {
            // The text of a function call does not show how many places its result has, so the
            // tape's startup setting is used as its share of the maximum.
            decimals = std::max(decimals, m_calc.StartupDecimalPlaces());
            continue;
        }
        decimals = std::max(decimals, MathLib::DecimalPlacesOfText(text));
        // The length is tested first because a text of 15 characters or fewer cannot hold more
        // than 15 significant digits, which spares short numbers the digit count.
        if (decimals > 15 || (text.size() > 15 && MathLib::SignificantDigitsOfText(text) > 15))
            return 99;
    }
    return decimals;
}

bool TCalculator::PasteData()
{
    const int focus = FocusRow();
    if (m_structure.IsEmptyEmbeddedSeriesLine(focus))
        return Refuse(QStringLiteral("Cannot paste data into an embedded calculation series."));
    // An invalid entry in the focus series stops the paste, even though the numbers go into a
    // series of their own.
    if (!Recalc().AreSeriesEntriesValidAt(focus))
        return Refuse(QStringLiteral(
            "The current calculation series must have all valid entry values before any data can be pasted to "
            "the tape."));
    TSeriesBase *standard = FindSeriesObject(QString());
    if (!standard || !qvGloPrc::ClipboardHoldsNumber())
        return Refuse(QStringLiteral("The clipboard holds no numbers to paste."));

    QStringList items = PastedItems(qvCalObj::ClipboardLines());
    if (items.size() > qvCalObj::MaxRecordLines)
        return Refuse(QStringLiteral("The clipboard holds more than ") + QString::number(qvCalObj::MaxRecordLines)
                      + QStringLiteral(" items; nothing was pasted."));
    // Any unit other than R counts as degrees.
    const bool degrees = StartupTrigUnits() != u'R';
    // The reason and position that ValidateEntry gives are dropped; only the verdict is wanted.
    // The same test decides which leading items are removed and which later ones become zero.
    const auto valid = [&](const QString &item) {
        QString msg;
        int pos = 0;
        return standard->ValidateEntry(qvGloPrc::CleanPastedNumberText(item), degrees, msg, pos);
    };
    // Leading items that are not numbers, such as column headings, are dropped silently. Later
    // ones keep their place as 0 and are counted: Price, 12, n/a, 7 becomes 12, 0, 7 with one
    // replacement, if both words fail the test.
    while (!items.isEmpty() && !valid(items.first()))
        items.removeFirst();
    if (items.isEmpty())
        return Refuse(QStringLiteral("The clipboard holds no numbers to paste."));
    // The items, the new series' rule, total and zero total lines, and the
    // lines of the group and grand totals that list its total.
    if (!CheckRoomForLines(static_cast<int>(items.size()) + 3 + 2))
        return false;
    // Worked out after the leading items are gone, so a heading has no influence on the decimal
    // places.
    const int decimals = Clipboard().PastedDataDecimalPlaces(items, *standard);

    // The focus goes to the new series, before the focus series.
    if (const int from = FocusRow(); !Focus().LeaveFocusLineFor(m_structure.FindSeriesStart(from).value_or(from)))
        return false;
    // The focus row and the start of its series are looked up again after the focus line was left.
    // Rows found before that step are not relied on.
    const int from = FocusRow();
    const int row = m_structure.FindSeriesStart(from).value_or(from);
    Focus().MoveFocusQuietly(row);
    // Without a pending entry the settings of the current series are adopted before the new series
    // is inserted. With one, the settings in force are left alone.
    if (!Typing().IsPendingEntry())
        Typing().AdoptCurrentSeriesSettings();
    if (!standard->InsertNewSeriesAt(row, decimals, StartupTrigUnits(), QStringLiteral("DE")))
        return Refuse(QStringLiteral("The numbers could not be pasted as a new calculation series."));
    // The new series already has one entry line, so one row fewer than the items is added. Five
    // items need four more rows and fill row to row + 4.
    const int count = static_cast<int>(items.size());
    InsertRows(count - 1, row, QString());

    int replaced = 0;
    for (int i = 0; i < count; ++i) {
        QString text = qvGloPrc::CleanPastedNumberText(items.at(i));
        // Validated again item by item, because only the start of the list was cleared of invalid
        // items. Writing 0 keeps every later item on its own row.
        if (!valid(items.at(i))) {
            text = QStringLiteral("0");
            ++replaced;
        }
        // The text goes straight into the cell, without the completion a typed entry gets. The
        // recalculation below therefore has to produce the totals.
        m_rows.SetCellText(m_layout.EntriesColumn(), row + i, text);
    }

    SelectCurrentSeries(row);
    // The status change is recorded for the line just above the new zero total, and only if the
    // selection really landed on the standard series.
    if (m_currentSeries == standard) {
        const TFoundRow end = m_structure.FindSeriesEnd(row);
        if (end && m_structure.IsZeroTotalLine(*end))
            Recalc().RecordTotalStatusChange(QStringLiteral("I"), *end - 1);
    }
    // The new series is recalculated first, since the totals and links refreshed next may depend
    // on its result.
    standard->Recalculate(row);
    Recalc().RefreshTotalsAndLinks();
    Focus().MoveFocusQuietly(row);
    Recalc().ReselectCurrentSeries();
    SetModified(true);
    // The paste has already succeeded here. The message reports the replaced items, and the method
    // still returns true.
    if (replaced > 0)
        Refuse(QStringLiteral("Found ") + QString::number(replaced)
               + QStringLiteral(" non-numeric data item(s) during paste operation.  Substituted zero."));
    return true;
}

// --- Pasting a tape line ---------------------------------------------------------------

bool TTapeClipboard::CheckPotentialCircularLink(int row, const QString &linkCommand, QString &lines)
{
    // True means that the link must not be made, and PasteTapeLine refuses on it. Without a
    // mediator or a handler for the event the answer is also true, with no lines to name.
    lines.clear();
    const QString event = QStringLiteral("LinkMgr_PotentialCircLink");
    if (!m_mediator || !m_mediator->IsHandled(event))
        return true;
    // The request and the answer are members that are used again for each call, so every field is
    // set here. A message left from an earlier check would otherwise be reported as the circle
    // found now.
    TMedLnkMgr_PotentialCircLink_In &in = m_calc.m_kept.PotentialCircLink;
    in.Tape = &m_calc;
    in.Row = row;
    in.Text = linkCommand;
    in.Message.clear();
    TMedBoolean &answer = m_calc.m_kept.Answer;
    answer.Value = true; // a manager that does not answer allows nothing
    m_mediator->Handle(event, &in, &answer);
    lines = in.Message;
    return answer.Value;
}

void TTapeClipboard::WriteFocusCell(int column, int row, const QString &text)
{
    // Writes the cell and, if the in-place editor is open on that very cell, the editor too.
    // Otherwise the editor would go on showing the old text.
    m_rows.SetCellText(column, row, text);
    if (m_grid.Row() == row && m_grid.Col() == column)
        if (TExtInplaceEdit *editor = m_grid.InplaceEditor(); editor && editor->Visible())
            editor->SetText(text);
}

bool TCalculator::PasteTapeLine(const QString &sessionId, qvCalObj::TLinePaste paste)
{
    if (!Clipboard().ClipboardHoldsTapeLine())
        return Refuse(NoTapeLineMessage);
    qvCalObj::TTapeLineRecord record;
    QString msg;
    // The record is read and checked as a whole before anything else happens; msg carries the
    // reason when it is not accepted.
    if (!qvCalObj::ReadTapeLineRecord(qvCalObj::ClipboardLines(), Clipboard().EntryReader(), record, msg))
        return Refuse(msg);
    // The value alone leaves the line's link behind.
    if (paste == qvCalObj::TLinePaste::ValueOnly)
        record.LinkId.clear();
    if (!CheckRoomForLines(1))
        return false;

    // What the tape looked like, for a refusal after a line was inserted or
    // a copy command removed.
    int original = FocusRow();
    // Taken before a copy command is removed from the line, so that refuse can put back the text
    // as the user left it.
    QString originalEntry = m_rows.GetEntryText(original);
    bool inserted = false;
    // Only a line inserted and taken away again selects the focus line
    // anew: selecting it would take a changed entry as completed and forget
    // the line an operator opened.
    const auto refuse = [&](const QString &text) {
        // Order matters: the inserted line goes first, and then the original row number is valid
        // again for the focus and for the text written back below.
        if (inserted) {
            DeleteRows(1, FocusRow());
            Focus().MoveFocusQuietly(original);
            SelectCurrentSeries(original);
        }
        Clipboard().WriteFocusCell(m_layout.EntriesColumn(), original, originalEntry);
        return Refuse(text);
    };

    int row = original;
    if (Links().IsCopyCommandEntry(originalEntry))
        Links().RemoveCopyCommandAt(row);
    // A line can receive the record when it is blank or holds just an operator, which landedEntry
    // then merges with the number.
    const auto takesLine = [this](int r) { return m_rows.IsEntryBlank(r) || m_rows.IsOperatorOnlyAt(r); };
    const auto incompatible = [&](int r) {
        return !TTapeStructure::AreSeriesTypesCompatible(m_structure.GetEffectiveSeriesType(r), record.SeriesType);
    };
    const QString incompatibleMessage = QStringLiteral("The number on the clipboard (") + record.Entry
                                        + QStringLiteral(") is incompatible with the total type of the calculation "
                                                         "series containing the focus highlight.");
    // The series type is checked before the tape changes: an inserted line
    // can reopen a completed embedded series.
    if (!m_structure.IsLineGroupRow(row) && incompatible(row))
        return refuse(incompatibleMessage);
    // A new line is needed when the focus is on an opening or closing line, or on a line that
    // already holds a number.
    const bool insertsLine = m_structure.CodeBeginsWithOneOf(row, u"()<") || !takesLine(row);
    // The entry as the line at the row takes it: merged with an operator
    // the line holds, without the operator its place refuses.
    const auto landedEntry = [&](int at, bool merges) {
        // Works on a copy of the record's entry. The tape is not changed, so entryRefusal can try
        // out the result before the paste.
        QString text = record.Entry;
        if (merges)
            text = Links().MergeEntryOperatorAndNumber(m_rows.GetEntryText(at).trimmed(), text);
        // Removes everything up to and including a leading multiplying or dividing operator, so *5
        // becomes 5. A text without one is left unchanged.
        const auto stripOperator = [&] {
            if (const QChar op = Links().LeadingMultiplicativeOperator(text); !op.isNull())
                text.remove(0, text.indexOf(op) + 1);
        };
        // Outside an embedded series, adding machine mode takes the number without such an
        // operator.
        if (m_settings.IsAddingMachineMode() && !m_structure.IsInEmbeddedSeries(at))
            stripOperator();
        // On the first entry line there is no earlier value for the operator to work on.
        if (m_structure.IsFirstEntryLine(at))
            stripOperator();
        return text;
    };
    // The completion of the line refuses what its series refuses: that is
    // checked before the tape changes. An inserted line takes the place of
    // the row; one before a closing line is the open end of its embedded
    // series, which is not completed.
    const auto completes = [&](int at, bool inserting) {
        if (inserting)
            return !m_structure.CodeBeginsWithOneOf(at, u")");
        // Matches the end of PasteTapeLine: on these open lines CompleteFocusEntry is not called,
        // so its checks must not refuse the paste beforehand.
        return !m_structure.IsLastRow(at) && !m_structure.IsLastLineOfEmbeddedSeries(at);
    };
    // Returns the reason for a refusal, or an empty text when the entry can go in. It is called
    // once for the planned place and again for the actual row.
    const auto entryRefusal = [&](int at, bool inserting) {
        QString msg;
        int errorPos = 1;
        auto *series = dynamic_cast<TStandardSeries *>(FindSeriesOfRow(at));
        // An inserted line starts out blank, so an operator is merged only when the number goes
        // into the existing line.
        const QString text = landedEntry(at, !inserting && m_rows.IsOperatorOnlyAt(at));
        // No number: the completion asks for a total.
        if (!series || !completes(at, inserting) || text.trimmed().isEmpty()
            || series->IsOperatorOnlyText(text.trimmed()))
            return msg;
        const QString invalid = QStringLiteral("The entry on the clipboard (") + record.Entry
                                + QStringLiteral(") is not valid in the receiving line.");
        if (!series->ValidateEntryAtRow(text, at, msg, errorPos))
            return msg.isEmpty() ? invalid : msg;
        // The operation itself, as the completion checks it (a division by
        // zero, a total too big).
        const TStandardSeries::TCompletedEntrySettings settings = series->SettingsAt(at);
        QString suffix, prefix, detail;
        // A true result means the operation is refused. The running total above the line is passed
        // in, because whether an operation can be carried out depends on the value it is applied
        // to.
        if (series->CheckOperation(text, at, suffix, prefix, detail, true, settings.Decimals, settings.Degrees,
                                   settings.TotalType, series->RunningTotalBefore(at)))
            msg = detail.isEmpty() ? invalid : detail;
        return msg;
    };
    if (const QString msg = entryRefusal(row, insertsLine); !msg.isEmpty())
        return refuse(msg);
    if (insertsLine) {
        // Opening and closing lines skip CanInsertLineAt and leave the decision to InsertLine
        // itself.
        if (!m_structure.CodeBeginsWithOneOf(row, u"()<") && !CanInsertLineAt(row))
            return refuse(FocusEntryNotEmptyMessage);
        // Exactly one more line is required, because refuse takes away exactly one row once
        // inserted is set.
        const int before = m_rows.LineCount();
        if (!InsertLine() || m_rows.LineCount() != before + 1)
            return refuse(FocusEntryNotEmptyMessage);
        inserted = true;
        row = FocusRow();
    }
    // From here the tests run on the row that will really receive the entry. After an insertion
    // this is a different line from the one tested above, possibly in another series.
    if (!CanPasteIntoEntryAt(row))
        return refuse(QStringLiteral("Cannot paste a tape line into line ") + m_identity.TapeLetter.toUpper()
                      + QString::number(m_rows.LineNumberOfRow(row)) + QStringLiteral("."));
    if (!takesLine(row))
        return refuse(FocusEntryNotEmptyMessage);
    if (incompatible(row))
        return refuse(incompatibleMessage);
    if (const QString msg = entryRefusal(row, false); !msg.isEmpty())
        return refuse(msg);
    // Where a typed key would start a new series, the line starts it: the
    // new series' first line receives it from here on.
    if (!Typing().StartSeriesForPlacedValue(record.Entry)) {
        Clipboard().WriteFocusCell(m_layout.EntriesColumn(), original, originalEntry);
        return false;
    }
    // A new series has moved the focus. The row and the saved text are taken anew, so that a later
    // refusal restores the line that is now in use.
    if (FocusRow() != row) {
        row = original = FocusRow();
        originalEntry = m_rows.GetEntryText(row);
    }
    // Kept before the entry is overwritten: PasteLineLink needs the sign the line held before the
    // paste.
    const QString receiving = m_rows.GetEntryText(row);
    const QString entry = landedEntry(row, m_rows.IsOperatorOnlyAt(row));

    // Equal session ids mean the record comes from the same document. Links and table column
    // assignments are taken over in that case only.
    const bool sameDocument = record.SessionId == sessionId;
    const bool cut = record.Operation == qvGloCon::CutOperation;
    const QString &link = record.LinkId;
    const bool linkSource = qvCalObj::GetLinkCommandKind(link) == u'S';
    const bool linkDestination = qvCalObj::GetLinkCommandKind(link) == u'D';
    const bool tableColumn = !record.TableColumnId.isEmpty();
    // These three states describe the line before the paste. They are handed to the helpers,
    // because the writes below can change what the line itself would answer.
    const bool rowDestination = m_structure.IsLinkDestination(row);
    const bool rowSource = m_structure.IsLinkSource(row);
    const bool rowTableColumn = m_structure.HasTableColumnAt(row);
    const bool sameLink = (rowDestination || rowSource) && !link.isEmpty()
                          && qvCalObj::GetLinkCommandId(m_rows.GetLinkId(row)) == qvCalObj::GetLinkCommandId(link);

    // A copied line passes this test, since PasteLineTableColumn does not take over the assignment
    // of a copy and nothing can be lost.
    if (cut && sameDocument && tableColumn && rowTableColumn)
        return refuse(QStringLiteral(
            "Cannot paste a cut tape line containing a table column assignment to another tape line containing "
            "a table column assignment.  Paste the cut line somewhere else to avoid losing the table column "
            "assignment."));
    // PasteLineLink gives no link to a line with a table column. The cut has already removed the
    // source from its old place, so going on would lose it.
    if (cut && linkSource && rowTableColumn)
        return refuse(QStringLiteral(
            "Cannot paste a cut tape line containing a Link Source to another tape line containing a Table "
            "column assignment.  Paste the cut line somewhere else to avoid losing the Link Source."));
    // Both lines belong to the same link, so pasting would tie the link to itself. The cases
    // differ only in the message.
    if (sameLink) {
        if (linkDestination && rowDestination)
            return refuse(QStringLiteral("Cannot paste a Link Destination line to another Link Destination line, "
                                         "both of which have the same line as a Link Source."));
        if (linkSource && rowDestination)
            return refuse(QStringLiteral("Cannot paste a Link Source line to one of its own Link Destination lines."));
        if (linkDestination && rowSource)
            return refuse(QStringLiteral("Cannot paste a Link Destination line to its own Link Source line."));
        return refuse(QStringLiteral("Paste not done due to program logic error."));
    }
    if (cut && linkSource && (rowDestination || rowSource))
        return refuse(QStringLiteral(
            "Cannot paste a cut tape line containing a Link Source to another tape line that is linked.  Paste "
            "the cut line somewhere else to avoid losing the Link Source."));
    // A copied source is left out of the check because PasteLineLink does not pass its link on.
    // The mediator is asked last, after the cheaper conditions.
    QString circle;
    if (!link.isEmpty() && sameDocument && !(!cut && linkSource) && Clipboard().CheckPotentialCircularLink(row, link, circle))
        return refuse(QStringLiteral("Cannot paste copied line to line ") + QString::number(m_rows.LineNumberOfRow(row))
                      + QStringLiteral(".  It would create a Circular Link between the following lines: ") + circle);

    // The merged entry is examined, not the record's text. An entry without a trig function gives
    // the same result in either unit and needs no warning.
    if (record.TrigUnits != GetTrigUnitsForRow(row) && qvGloPrc::EntryUsesTrigFunction(entry)) {
        qvMsgSto::SetLastBeepMessage(TrigUnitsWarning);
        qvCalObj::Beep();
    }

    // The annotation has to be written before the link and the table column: PasteLineAnnotation
    // skips link sources and table column lines, and would otherwise skip a line that has just
    // become one.
    SelectCurrentSeries(row);
    Clipboard().PasteLineEntry(row, entry);
    Typing().MarkPlacedEntry(row);
    Clipboard().PasteLineAnnotation(row, record.Annotation);
    Clipboard().PasteLineLink(row, record, sameDocument, receiving, rowDestination, rowSource, rowTableColumn);
    Clipboard().PasteLineTableColumn(row, record, sameDocument, rowTableColumn);

    // An open line is not completed here. If it is a link destination, its entry is remembered as
    // pending.
    if (m_structure.IsLastRow(row) || m_structure.IsLastLineOfEmbeddedSeries(row)) {
        if (m_structure.IsLinkDestination(row))
            Typing().RememberPendingEntry();
    } else {
        // The state is read once, so that switching the link update off and on again stays paired
        // even if completing the entry changes the link.
        const bool destination = m_structure.IsLinkDestination(row);
        if (destination)
            Typing().SetSuppressLinkUpdate(true);
        Typing().CompleteFocusEntry();
        if (destination)
            Typing().SetSuppressLinkUpdate(false);
    }
    return true;
}

void TTapeClipboard::PasteLineEntry(int row, QString entry)
{
    WriteFocusCell(m_layout.EntriesColumn(), row, entry);
}

void TTapeClipboard::PasteLineAnnotation(int row, const QString &annotation)
{
    // An annotation already on the line is kept. The pasted one is dropped when the column is
    // hidden or when the line is a link source or has a table column.
    if (!m_layout.IsAnnotationsShown() || m_structure.IsLinkSource(row) || m_structure.HasTableColumnAt(row)
        || !m_rows.GetAnnotationText(row).isEmpty())
        return;
    m_rows.SetAnnotationText(annotation, row);
    if (m_calc.Focus().IsAnnotationCellFocused() && m_calc.FocusRow() == row)
        if (TExtInplaceEdit *editor = m_grid.InplaceEditor(); editor && editor->Visible())
            editor->SetText(annotation);
}

void TTapeClipboard::PasteLineLink(int row, const qvCalObj::TTapeLineRecord &record, bool sameDocument,
                                const QString &receiving, bool wasDestination, bool wasSource,
                                bool hadTableColumn)
{
    // The pasted value replaces the one the link supplied, so the receiving line is unlinked. The
    // record's own link is not taken over in this case.
    if (wasDestination) {
        m_calc.Links().Unlink(row, QLatin1Char('u'));
        m_calc.Links().UpdateLinksDisplay();
        return;
    }
    const QString &link = record.LinkId;
    const bool cut = record.Operation == qvGloCon::CutOperation;
    const bool source = qvCalObj::GetLinkCommandKind(link) == u'S';
    // A copied source stays the only source of its link.
    if (wasSource || link.isEmpty() || !sameDocument || hadTableColumn || qvCalObj::GetLinkCommandState(link) != u'A'
        || (!cut && source))
        return;
    // An operator or sign that the line held before the paste also applies to the linked value, so
    // it is combined with the sign stored in the link command.
    QString command = qvCalObj::SetLinkCommandSign(
        m_calc.Links().CombineSigns(qvCalObj::GetLinkCommandSign(link), TTapeRows::SignOfText(receiving)), link);
    // A copy of a permanent link goes in without its suffix, while a cut moves the command with
    // the suffix in place.
    if (!cut && qvCalObj::IsPermanentLink(command))
        command = qvCalObj::SetLinkCommandSuffix(QString(), command);
    m_rows.SetLinkId(row, command);
    m_calc.Links().UpdateLinksDisplay();
    // A link has one source. Emptying the clipboard after the move keeps the same cut line from
    // being pasted a second time as another source.
    if (cut && source)
        ClpBdLib::Clipboard().SetText(QString());
}

void TTapeClipboard::PasteLineTableColumn(int row, const qvCalObj::TTapeLineRecord &record, bool sameDocument,
                                       bool hadTableColumn)
{
    // The assignment moves with a cut within the same document. Copies, other documents and lines
    // that already have a table column leave it out.
    if (record.TableColumnId.isEmpty() || hadTableColumn || record.Operation == qvGloCon::CopyOperation
        || !sameDocument)
        return;
    m_rows.SetTableColumnId(row, record.TableColumnId);
    m_rows.SetTableColumnNumber(row, record.TableColumnNumber);
    // The cell is written only while the column is shown; the id and number are stored on the row
    // in either case.
    if (m_layout.IsTableColumnsShown())
        WriteFocusCell(m_layout.TableColumnsColumn(), row, record.TableColumnNumber);
    // The assignment has now moved to this line, so the record is taken off the clipboard and
    // cannot assign it to a second one.
    ClpBdLib::Clipboard().SetText(QString());
}
