// The tape's side of links and copy commands: requests to the document's
// link, copy and table managers, values the managers write back into
// entries, the link part of annotations, and keeping a link consistent when
// its entry changes.
#include "qvCalObj.h"

#include "qxGloTyp_functions.h"

namespace {

// Requests reach the managers by these names. Each one is sent only when the mediator reports the
// name as handled, so a name that differs from the registered one makes its request do nothing,
// without an error.
const QString SetAsLinkSourceEvent = QStringLiteral("LinkMgr_SetAsLinkSource");
const QString SetAsLinkDestEvent = QStringLiteral("LinkMgr_SetAsLinkDest");
const QString SetAsTotalLinkSourceEvent = QStringLiteral("LinkMgr_SetAsTotalLinkSource");
const QString SetAsTotalLinkDestEvent = QStringLiteral("LinkMgr_SetAsTotalLinkDest");
const QString UnlinkEvent = QStringLiteral("LinkMgr_Unlink");
const QString StoreLinkCommandEvent = QStringLiteral("LinkMgr_StoreEntryLinkCommand");
const QString RefreshDestsEvent = QStringLiteral("LinkMgr_RefreshLinkDestsInSeries");
const QString RemoveBrokenLinksEvent = QStringLiteral("LinkMgr_RemoveBrokenLinks");
const QString ZeroTotalDeletionEvent = QStringLiteral("LinkMgr_ZTLDeletionCircLink");
const QString StoreCopyCommandEvent = QStringLiteral("CopyMgr_StoreEntryCopyCommand");

QString TrimTrailingBlanks(const QString &text)
{
    // Cuts control characters such as tabs as well as spaces, since everything up to the blank's
    // code counts. Leading blanks stay.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) <= u' ')
        --end;
    return text.left(end);
}

// Splits an operand into its sign ("+" when it has none) and the rest.
void SplitSignedOperand(const QString &operand, QChar &sign, QString &unsignedText)
{
    if (!operand.isEmpty() && (operand.at(0) == u'+' || operand.at(0) == u'-')) {
        sign = operand.at(0);
        unsignedText = operand.mid(1);
    } else {
        sign = QLatin1Char('+');
        unsignedText = operand;
    }
}

// The row's link command with its sign turned over.
QString FlippedSignCommand(const QString &command)
{
    // For a text that is no link command the sign comes back as a null character, and
    // SetLinkCommandSign then returns the text unchanged.
    const QChar flipped = qvCalObj::GetLinkCommandSign(command) == u'-' ? QLatin1Char('+') : QLatin1Char('-');
    return qvCalObj::SetLinkCommandSign(flipped, command);
}

} // namespace

// --- Requests to the link manager --------------------------------------------------

namespace {

// One end of a link set on a row; false when nobody answers.
bool SetLinkEnd(TStMediator *mediator, const QString &event, TCalculator *tape, int row, const QString &suffix)
{
    if (!mediator || !mediator->IsHandled(event))
        return false;
    TMedLnkMgr_SetLinkData_In in;
    in.Tape = tape;
    in.Row = row;
    in.Suffix = suffix;
    TMedBoolean answer;
    mediator->Handle(event, &in, &answer);
    return answer.Value;
}

} // namespace

bool TTapeLinks::SetAsLinkSource(int row, const QString &suffix)
{
    return m_rows.IsValidRow(row) && SetLinkEnd(m_mediator, SetAsLinkSourceEvent, &m_calc, row, suffix);
}

bool TTapeLinks::SetAsLinkDestination(int row, const QString &suffix)
{
    if (!m_rows.IsValidRow(row) || !SetLinkEnd(m_mediator, SetAsLinkDestEvent, &m_calc, row, suffix))
        return false;
    // The tape links a line as it types (an embedded series' total carried
    // out): a focus line left open goes on with the caret after its value,
    // as after typing it.
    const bool open = m_structure.IsLastRow(row) || m_structure.IsLastLineOfEmbeddedSeries(row);
    // The caret is touched only when the visible editor belongs to this very row and the grid
    // stands on it too; otherwise another line's selection would be lost. The link is already set
    // at this point, so the result is true either way.
    if (TExtInplaceEdit *editor = m_grid.InplaceEditor();
        open && m_calc.TapeLetter() != u'm' && editor && editor->Visible() && editor->EditRow() == row
        && m_grid.Row() == row)
        editor->Deselect();
    return true;
}

bool TTapeLinks::SetAsTotalLinkSource(int row, QString &linkText)
{
    // Cleared before the checks, so that a request that is never sent leaves no text of an earlier
    // call behind.
    linkText.clear();
    if (!m_rows.IsValidRow(row) || !m_mediator || !m_mediator->IsHandled(SetAsTotalLinkSourceEvent))
        return false;
    TMedLnkMgr_SetTotalLinkSourceData_In in;
    in.Tape = &m_calc;
    in.Row = row;
    TMedLnkMgr_SetTotalLinkSourceData_Out out;
    m_mediator->Handle(SetAsTotalLinkSourceEvent, &in, &out);
    linkText = out.Message;
    return out.Done;
}

bool TTapeLinks::SetAsTotalLinkDestination(int row, int sourceRow, const QString &linkId)
{
    // The id is tested before anything is sent: exactly 16 decimal digits, or the request is
    // refused. Both ends lie on this tape, which is why source and destination get the same
    // calculator below.
    if (!qvCalObj::IsValidLinkId(linkId) || !m_rows.IsValidRow(row) || !m_rows.IsValidRow(sourceRow) || !m_mediator
        || !m_mediator->IsHandled(SetAsTotalLinkDestEvent))
        return false;
    TMedLnkMgr_SetTotalLinkDestData_In in;
    in.DestinationTape = &m_calc;
    in.DestinationRow = row;
    in.SourceTape = &m_calc;
    in.SourceRow = sourceRow;
    in.Text = linkId;
    TMedBoolean answer;
    m_mediator->Handle(SetAsTotalLinkDestEvent, &in, &answer);
    return answer.Value;
}

void TTapeLinks::Unlink(int row, QChar mode)
{
    if (!m_rows.IsValidRow(row) || !m_mediator || !m_mediator->IsHandled(UnlinkEvent))
        return;
    TMedLnkMgr_UnLinkData_In in;
    in.Tape = &m_calc;
    in.Row = row;
    // The mode travels as a single Latin-1 character; one outside that range would arrive as 0.
    // The entry change handling below passes 'u'.
    in.Option = mode.toLatin1();
    m_mediator->Handle(UnlinkEvent, &in, nullptr);
}

void TTapeLinks::StoreEntryLinkCommand(const QString &entryText, int row, const QString &terminator)
{
    if (!m_rows.IsValidRow(row) || !m_mediator || !m_mediator->IsHandled(StoreLinkCommandEvent))
        return;
    // The request object belongs to the calculator and outlives the call, so a field not assigned
    // here would still hold the value of an earlier request. A field added to the structure has to
    // be set here as well.
    TMedLnkMgr_StoreEntryLinkCommand_In &in = m_calc.m_kept.StoreLinkCommand;
    in.EntryText = entryText;
    in.Tape = &m_calc;
    in.FunctionList = m_calc.m_currentSeries ? m_calc.m_currentSeries->FunctionList : nullptr;
    in.Row = row;
    in.SeriesType = m_structure.GetEffectiveSeriesType(row);
    in.Terminator = terminator;
    m_mediator->Handle(StoreLinkCommandEvent, &in, nullptr);
}

void TTapeLinks::RefreshLinkDestinationsInSeries(int row)
{
    if (!m_rows.IsValidRow(row) || !m_mediator || !m_mediator->IsHandled(RefreshDestsEvent))
        return;
    TMedLnkMgr_RefreshLinkDestsInSeries_In in;
    in.Tape = &m_calc;
    in.Row = row;
    m_mediator->Handle(RefreshDestsEvent, &in, nullptr);
}

void TTapeLinks::RemoveBrokenLinks()
{
    if (m_mediator && m_mediator->IsHandled(RemoveBrokenLinksEvent))
        m_mediator->Handle(RemoveBrokenLinksEvent, nullptr, nullptr);
}

// True stands for a refusal. It is also the result for an invalid row or when nobody handles the
// request, so a caller may delete the line only on false.
bool TTapeLinks::ZeroTotalDeletionClosesCircle(int row, QString &lines)
{
    lines.clear();
    if (!m_rows.IsValidRow(row) || !m_mediator || !m_mediator->IsHandled(ZeroTotalDeletionEvent))
        return true;
    TMedLnkMgr_ZTLDeletionCircLink_In in;
    in.Tape = &m_calc;
    in.Row = row;
    // The answer object is kept between calls, so it must be reset each time; otherwise a false
    // from an earlier question could pass for permission now.
    TMedBoolean &answer = m_calc.m_kept.Answer;
    answer.Value = true; // a manager that does not answer allows nothing
    m_mediator->Handle(ZeroTotalDeletionEvent, &in, &answer);
    // The line list comes back in the request structure, not in the answer, and is therefore read
    // after the call.
    lines = in.Message;
    return answer.Value;
}

// --- Request to the copy manager ---------------------------------------------------

void TTapeLinks::StoreEntryCopyCommand(const QString &entryText, int row, const QString &terminator)
{
    if (!m_rows.IsValidRow(row) || !m_mediator || !m_mediator->IsHandled(StoreCopyCommandEvent))
        return;
    // Kept by the calculator like the link request above, with the same need to assign each field
    // anew. This one carries no series type.
    TMedCopyMgr_StoreEntryCopyCommand_In &in = m_calc.m_kept.StoreCopyCommand;
    in.EntryText = entryText;
    in.Tape = &m_calc;
    in.FunctionList = m_calc.m_currentSeries ? m_calc.m_currentSeries->FunctionList : nullptr;
    in.Row = row;
    in.Terminator = terminator;
    m_mediator->Handle(StoreCopyCommandEvent, &in, nullptr);
}

// --- Values written into entries ---------------------------------------------------

namespace {

// Replaces the operand of an entry line of its series; false when the row
// is no such line.
bool ReplaceEntryOperand(TCalculator &calc, int row, const QString &text, bool linked)
{
    // The row must lie in a series and be one of its entry lines; otherwise nothing is written and
    // the caller learns it from the false.
    const TSeriesBase *series = calc.FindSeriesOfRow(row);
    if (!series || !series->LineTests().IsEntryLine(row))
        return false;
    // The entry is parsed and only its operand exchanged, so the number can be placed without the
    // caller knowing what else the entry holds.
    TEntryContents contents = series->Parse(calc.Rows().GetEntryText(row));
    QString newText;
    if (linked)
        contents.ReplaceLinkOperand(text, newText);
    else
        contents.ReplaceOperand(text, newText);
    TZor_ExtStringGrid &grid = calc.Grid();
    // An editor open on this very cell holds a text of its own. It gets the new text along with
    // the cell, or it would go on showing the old operand and could bring it back when the entry
    // is completed.
    if (grid.Row() == row && grid.Col() == calc.Layout().EntriesColumn()) {
        if (TExtInplaceEdit *editor = grid.InplaceEditor(); editor && editor->Visible())
            editor->SetText(newText);
    }
    calc.Rows().SetCellText(calc.Layout().EntriesColumn(), row, newText);
    return true;
}

} // namespace

void TTapeLinks::PutCopiedNumber(int row, const QString &text)
{
    ReplaceEntryOperand(m_calc, row, text, false);
}

void TTapeLinks::PutLinkedNumber(int row, const QString &text)
{
    // When the row is no entry line nothing was written, so neither the focus mark nor the
    // recalculation may follow.
    if (!ReplaceEntryOperand(m_calc, row, text, true))
        return;
    // The focus line is the one a key completes next.
    if (row == m_calc.FocusRow())
        m_calc.Typing().MarkPlacedEntry(row);
    // A line group starting directly below the entry is marked for recalculation, since its rows
    // may show results based on the old number.
    if (m_structure.IsLineGroupStart(row + 1))
        m_calc.Hooks().MarkLineGroupForRecalc(row + 1);
}

void TTapeLinks::RemoveCopyCommandAt(int row)
{
    // The row is checked first, as the later tests read from it. Replacing the operand with an
    // empty text takes the command out of the entry.
    if (m_rows.IsValidRow(row) && m_structure.IsOrdinaryEntryLine(row) && IsCopyCommandEntry(m_rows.GetEntryText(row)))
        PutCopiedNumber(row, QString());
}

void TTapeLinks::RemoveLinkCommandAt(int row)
{
    // Goes through PutLinkedNumber, so a focus line is marked and a line group below is
    // recalculated here as well. Whether the row is an entry line is tested further down, in
    // ReplaceEntryOperand.
    if (m_rows.IsValidRow(row) && IsLinkCommandEntry(m_rows.GetEntryText(row)))
        PutLinkedNumber(row, QString());
}

// --- Annotations and link questions ------------------------------------------------

void TTapeLinks::SetAnnotationText(const QString &text, int row)
{
    // Does nothing when the annotations column is hidden or the row lies above the first data row;
    // the caller is not told.
    if (m_layout.IsAnnotationsShown() && row >= m_rows.FirstDataRow() && m_rows.IsValidRow(row))
        m_rows.SetAnnotationText(text, row);
}

// An annotation has the form link part, "|", remaining text, and only the link part is exchanged.
// Text "c12|x" put on "old|note" gives "c12|note", the bar and everything after it coming from the
// existing annotation.
void TTapeLinks::SetLinkAnnotationPart(const QString &text, int row)
{
    if (!m_layout.IsAnnotationsShown() || row < m_rows.FirstDataRow() || !m_rows.IsValidRow(row))
        return;
    const QString linkPart = text.left(text.indexOf(u'|')); // all of it without "|"
    const QString annotation = m_rows.GetAnnotationText(row);
    const qsizetype bar = annotation.indexOf(u'|');
    QString result;
    // Without a bar the whole annotation counts as link part and is replaced. Trailing blanks are
    // cut here, where no text follows them.
    if (bar < 0)
        result = TrimTrailingBlanks(linkPart);
    else
        result = linkPart + annotation.mid(bar);
    SetAnnotationText(result, row);
}

bool TTapeLinks::SeriesHasLinkDestination(int row) const
{
    if (row < m_rows.FirstDataRow() || !m_rows.IsValidRow(row))
        return false;
    // Walks the entry rows of the series that holds the row, from its first one, and stops at the
    // first link destination.
    for (TFoundRow r = m_structure.FindFirstEntryRowOfSeries(row); r; r = m_structure.FindNextEntryRowInSeries(*r))
        if (m_structure.IsLinkDestination(*r))
            return true;
    return false;
}

QChar TTapeLinks::CombineSigns(QChar a, QChar b)
{
    return TSeriesBase::CombineSigns(a, b);
}

// --- Keeping a link consistent -------------------------------------------------------

void TSeriesBase::UpdateLinkOnEntryChange(int row, const QString &oldText)
{
    // To be called when the row already holds its new text, because that is read from the row
    // while only the old text is passed in. Changes made while link updates are suppressed leave
    // the link alone.
    if (!Calculator || Calculator->Typing().IsLinkUpdateSuppressed() || !IsValid(row))
        return;
    TCalculator &calc = *Calculator;
    const bool source = Structure->IsLinkSource(row);
    const bool destination = Structure->IsLinkDestination(row);
    if (!source && !destination)
        return;

    const QString newText = Rows->GetEntryText(row);
    // No operand is left that a link could carry, so the link goes, whichever end the row is.
    if (Rows->IsEntryBlank(row) || IsOperatorOnlyText(newText)) {
        calc.Links().Unlink(row, QLatin1Char('u'));
        return;
    }

    // Sign and value are compared apart, because a changed sign can be carried by the link while a
    // changed value cannot always be. From "-5" to "5" only the sign differs. The values are
    // compared as texts, so "5" and "5.0" count as different.
    QString operand;
    QChar oldSign;
    QString oldValue;
    Parse(oldText).GetOperandText(operand);
    SplitSignedOperand(operand, oldSign, oldValue);
    QChar newSign;
    QString newValue;
    Parse(newText).GetOperandText(operand);
    SplitSignedOperand(operand, newSign, newValue);
    const bool valueChanged = oldValue != newValue;
    const bool signChanged = oldSign != newSign;

    // Turns over the sign stored in the link command instead of copying the entry's sign, since
    // that sign relates the destination to its source. A stored "+" becomes "-" when the user
    // turns 8 into -8.
    const auto flipDestinationSign = [&] {
        Rows->SetLinkId(row, FlippedSignCommand(Rows->GetLinkId(row)));
        calc.Hooks().NotifyLinkDestinationChanged(row);
    };

    // The total an embedded series hands to the outer one changes with its entries, so a new value
    // must not break the link here. A sign change alone does not enter this branch and is handled
    // further down.
    if (Structure->IsEmbeddedSeriesExternalTotalRow(row) && valueChanged) {
        if (signChanged)
            flipDestinationSign();
        return;
    }
    if (valueChanged) {
        // A source with a new value keeps its link and the change is queued for its destinations.
        // A destination with a value of its own no longer shows its source, so it is unlinked, as
        // is a source left without a value.
        if (source && !newValue.isEmpty())
            calc.Hooks().QueueLinkSourceChange(row);
        else
            calc.Links().Unlink(row, QLatin1Char('u'));
        return;
    }
    if (!signChanged)
        return;
    // Tested before the destination case, so a row that is both ends is treated as a source and
    // its stored sign stays.
    if (source) {
        calc.Hooks().QueueLinkSourceChange(row);
        return;
    }
    // The value still matches the source apart from its sign, so the link survives with the sign
    // turned over. The display is refreshed afterwards, when the row's link command already holds
    // the new sign.
    flipDestinationSign();
    calc.Links().UpdateLinksDisplay();
}

void TTapeLinks::UpdateLinksDisplay()
{
    const QString event = QStringLiteral("LinkMgr_UpdateLinksDisplay");
    if (m_mediator && m_mediator->IsHandled(event))
        m_mediator->Handle(event, nullptr, nullptr);
}
