// Operations every kind of series shares: collecting the numbers and lines
// of the current series, deleting an embedded series, stepping through a
// series line by line, line groups next to entries, the operator lines the statistics read, the external total
// line and putting a text into an entry cell.
#include "qvCalObj.h"

#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "SGridLib.h"
#include "tExtGrid_keys.h"
#include "SimKeys.h"
#include "qvGloPrc.h"

namespace {

// "_" as the fraction leader is shown as a blank in copied texts.
QString WithBlankFractionLeader(QString text)
{
    // With another fraction separator an underscore is ordinary text and stays.
    if (TCalculator::FractionSeparator() == u'_')
        text.replace(u'_', u' ');
    return text;
}

} // namespace

// --- Collecting the current series ---------------------------------------------------------

bool TSeriesBase::CollectNumericEntries(QStringList &list)
{
    list.clear();
    if (!IsCurrent())
        return false;
    // The walk starts at the first entry of the series that holds the focus, so the focus may
    // stand on any of its lines.
    for (TFoundRow row = Structure->FindFirstEntryRowOfSeries(FocusRow()); row;
         row = Structure->FindNextEntryRowInSeries(*row)) {
        if (!LineTests().IsEntryLine(*row))
            continue;
        QString text = EntryTextWithoutOperator(EntryText(*row));
        // A plus before a number is dropped, so "+5" becomes "5". "+(" is kept, and the length
        // test keeps a lone "+" whole.
        if (text.size() > 1 && text.at(0) == u'+' && text.at(1) != u'(')
            text.remove(0, 1);
        // The normalised form serves only the tests below; the list receives the text as it was
        // typed.
        const QString normal = NormalizeEntryText(text);
        // Plain numbers, times, parenthesised texts and fractions are collected. Anything else,
        // such as a blank entry, is passed over without ending the walk.
        if (!MathLib::IsNumberText(normal) && !MathLib::IsTimeText(normal) && !qvGloPrc::IsParenthesised(normal)
            && !qvGloPrc::IsFractionEntryText(normal))
            continue;
        list << WithBlankFractionLeader(text);
    }
    return !list.isEmpty();
}

bool TSeriesBase::CollectBlockLines(QStringList &list)
{
    list.clear();
    if (!IsCurrent())
        return false;
    const TFoundRow first = Structure->FindFirstEntryRowOfSeries(FocusRow());
    if (!first)
        return false;
    // Both ends stay empty until one of the three cases below finds its limits, so a missing
    // boundary line ends in a plain refusal.
    TFoundRow from;
    TFoundRow to;
    if (Structure->IsInEmbeddedSeries(*first)) {
        // The first entry row may itself be the parenthesis line. It is tested before searching,
        // because the search looks for another row with that code.
        const TFoundRow open = Structure->CodeBegins(*first, u'(') ? first
                                                                    : Structure->FindPreviousRowWithCode(*first, u'(');
        const TFoundRow close = Structure->CodeBegins(*first, u')') ? first
                                                                     : Structure->FindNextRowWithCode(*first, u')');
        if (open && close) {
            // The parenthesis lines themselves are left out: with "(" on row 4 and ")" on row 9,
            // rows 5 to 8 are copied.
            from = *open + 1;
            to = *close - 1;
        }
    } else if (Structure->IsGroupTotalSeriesRow(*first) || Structure->IsGrandTotalSeriesRow(*first)) {
        // Group totals end with "]" and grand totals with "}". The closing line is left out, while
        // the first row is kept.
        const QChar closer = Structure->IsGroupTotalSeriesRow(*first) ? u']' : u'}';
        if (const TFoundRow close = Structure->FindNextRowWithCode(*first, closer)) {
            from = first;
            to = *close - 1;
        }
    } else {
        const TFoundRow start = Structure->FindSeriesStart(*first);
        const TFoundRow last = Structure->FindSeriesLastRow(*first);
        if (start && last) {
            // In an ordinary series the last row is left out and the start row is included.
            from = start;
            to = *last - 1;
        }
    }
    if (!from || !to)
        return false;
    const QString rule(10, u'-');
    // If the limits leave no rows between them, the loop does not run and the empty list makes the
    // result false.
    for (int row = *from; row <= *to; ++row) {
        // Each boundary line becomes two lines, a blank one and a dashed rule with its
        // parenthesis. The blank one lies on the outside, which sets the embedded block apart from
        // the lines around it.
        if (Structure->IsLeadingBoundaryLine(row)) {
            list << QString() << u'(' + rule;
        } else if (Structure->IsTrailingBoundaryLine(row)) {
            list << rule + u')' << QString();
        } else {
            list << WithBlankFractionLeader(EntryText(row));
        }
    }
    return !list.isEmpty();
}

// --- Stepping through a series -----------------------------------------------------------

bool TSeriesBase::StepToPreviousLine(int limit, bool insideOnly, int &row) const
{
    // The limit is the row where stepping ends. On a refusal row keeps its value, so a caller can
    // loop until false and still know where it stands.
    if (!Calculator || row == limit)
        return false;
    // Line group rows are no stops, so they are passed both after the first step and after a jump
    // over an embedded series.
    const auto above = [this](int r) {
        while (Structure->IsLineGroupRow(r))
            --r;
        return r;
    };
    int r = above(row - 1);
    if (r < Rows->FirstDataRow())
        return false;
    // With insideOnly the opening line ends the walk, so the steps stay within the embedded
    // series.
    if (insideOnly && Structure->IsEmbeddedSeriesStart(r))
        return false;
    // From outside, an embedded series is passed in one step: from row 10, with its lines on 4 to
    // 9, the step lands on row 3.
    if (!insideOnly && Structure->IsEmbeddedSeriesEnd(r)) {
        const TFoundRow open = Structure->FindEmbeddedSeriesStart(r);
        if (!open)
            return false;
        r = above(*open - 1);
        // The jump can carry past the limit, so the limit is checked again here and not just at
        // the start.
        if (r < limit || r < Rows->FirstDataRow())
            return false;
    }
    row = r;
    return true;
}

bool TSeriesBase::StepToNextLine(int limit, bool insideOnly, int &row) const
{
    if (!Calculator || row == limit)
        return false;
    // The counterpart of the upward step: line groups are passed downwards.
    const auto below = [this](int r) {
        while (Structure->IsLineGroupRow(r))
            ++r;
        return r;
    };
    int r = below(row + 1);
    if (r > Rows->LastRow())
        return false;
    if (insideOnly && Structure->IsEmbeddedSeriesEnd(r))
        return false;
    // From row 3, with an embedded series on rows 4 to 9, the step lands on row 10.
    if (!insideOnly && Structure->IsEmbeddedSeriesStart(r)) {
        const TFoundRow close = Structure->FindEmbeddedSeriesEnd(r);
        if (!close)
            return false;
        r = below(*close + 1);
        // As in the upward step, the jump may overshoot, so both the limit and the last row are
        // checked once more.
        if (r > limit || r > Rows->LastRow())
            return false;
    }
    row = r;
    return true;
}

// --- Line groups next to entries -------------------------------------------------------------

bool TSeriesBase::FindStatisticsGroupAbove(int row, int &groupRow) const
{
    groupRow = -1;
    if (!Calculator)
        return false;
    // The nearest line outside a line group bounds the search, so a statistics group belonging to
    // an earlier entry is not found.
    const TFoundRow source = Structure->FindPreviousRowOutsideLineGroup(row);
    if (!source)
        return false;
    // Searching from the row upwards finds the closest group first. What is returned is the last
    // row of that group, not its first.
    for (int r = row - 1; r > *source; --r) {
        if (Structure->IsLineGroupEnd(r) && Structure->IsStatisticsGroupRow(r)) {
            groupRow = r;
            return true;
        }
    }
    return false;
}

void TSeriesBase::MarkLineGroupsAfterEntries(int row)
{
    if (!Calculator)
        return;
    // Just the group that starts directly below an entry or total line is marked. Other groups
    // further down in the same stack are not touched here.
    for (TFoundRow r = Structure->FindFirstEntryRowOfSeries(row); r; r = Structure->FindNextEntryRowInSeries(*r))
        if ((LineTests().IsEntryLine(*r) || LineTests().IsTotalLine(*r)) && Structure->IsLineGroupStart(*r + 1))
            Calculator->Hooks().MarkLineGroupForRecalc(*r + 1);
}

// --- Operator lines for the statistics -------------------------------------------------------

bool TSeriesBase::AddOperatorLines(int row, TOperatorLineEntriesList &list) const
{
    const TFoundRow first = Structure->FindFirstEntryRowOfSeries(row);
    // Without a result row nothing is added, so the list is not left half filled by this refusal.
    if (!first || !Structure->FindSeriesResultRowOfRow(row))
        return false;
    const int focus = FocusRow();
    // The last row of the tape ends the walk and is not added.
    for (TFoundRow r = first; r && !Structure->IsLastRow(*r); r = Structure->FindNextEntryRowInSeries(*r)) {
        if (!LineTests().IsEntryLine(*r))
            continue;
        // An external total holding nothing but its operator has no value yet, so it gives no
        // line.
        if (Structure->IsEmbeddedSeriesExternalTotalRow(*r) && LineTests().IsOperatorOnly(*r))
            continue;
        // The third argument flags the entry that has the focus, and the last one keeps the row it
        // came from.
        list.AddEntry(EntryText(*r), Calculator->TapeLetter(), *r == focus, *r);
    }
    return true;
}

bool TSeriesBase::BuildOperatorLineEntries(int first, int last, TOperatorLineEntriesList &list) const
{
    list.Clear();
    // The smaller of the two rows is used, so they may come in either order. It serves only to
    // find the series, whose entries are then all walked; the other row does not limit the result.
    return Calculator && AddOperatorLines(std::min(first, last), list);
}

bool TSeriesBase::BuildOperatorLineEntriesForRow(int row, TOperatorLineEntriesList &list) const
{
    list.Clear();
    // A row served by another series object is refused, and the list has already been emptied by
    // then.
    if (!IsValid(row) || Calculator->FindSeriesOfRow(row) != this)
        return false;
    return AddOperatorLines(row, list);
}

// --- External total lines --------------------------------------------------------------------

void TSeriesBase::PasteIntoExternalTotal(const QString &text)
{
    if (!Calculator)
        return;
    const int focus = FocusRow();
    if (!Structure->IsEmbeddedSeriesExternalTotalRow(focus) || Structure->IsLastRow(focus))
        return;
    QChar op;
    QChar sign;
    QString rest;
    SplitEntry(text, op, sign, rest);
    // Only the sign of the pasted text is kept: "-5" leaves "-", and "5" leaves an empty text. The
    // value of this line comes from the embedded series, not from the user.
    RememberedEntryText = sign.isNull() ? QString() : QString(sign);
    CompleteFocusEntry();
}

void TSeriesBase::ClearEmbeddedResultLine(int row)
{
    if (!IsCurrent() || !InEmbedded || !IsValid(row))
        return;
    // Brings an external total line back to its state without a result: unlinked, with its
    // operator text in the entry cell, and with no annotation or running total.
    const auto reset = [this](int external) {
        if (Structure->IsLinkDestination(external))
            Calculator->Links().Unlink(external, u'p');
        Rows->SetCellText(Layout->EntriesColumn(), external, Calculator->EntryViews().GetEntryOperatorText(external));
        Rows->SetAnnotationText(QString(), external);
        Rows->ClearRunningTotalCell(external);
    };
    // The row may be the external total itself or the total line inside the embedded series. In
    // the second case a link that starts at the inner total is removed as well, and the external
    // line is then looked up from it.
    if (Structure->IsEmbeddedSeriesExternalTotalRow(row)) {
        reset(row);
    } else if (Structure->IsEmbeddedTotalLine(row)) {
        if (Structure->IsLinkSource(row))
            Calculator->Links().Unlink(row, u'p');
        if (const TFoundRow external = Structure->FindExternalTotalRow(row))
            reset(*external);
    }
}

// --- Putting text into an entry cell ---------------------------------------------------------

bool TSeriesBase::PutCommandText(int row, const QString &text)
{
    // Link and copy commands are no calculable entries, so they take this way in and do not pass
    // through ValidateEntry. Any other text is refused.
    if (!IsValid(row) || !LineTests().IsEntryLine(row) || text.isEmpty()
        || !(qvGloPrc::IsQuickLinkCommand(text) || qvGloPrc::IsQuickCopyCommand(text)))
        return false;
    PutEntryText(row, text);
    return true;
}

// The text is checked under the angle units of the target row before anything is written, so a
// refused text leaves the cell as it was.
bool TSeriesBase::PutValidEntryText(int row, const QString &text)
{
    if (!IsValid(row) || !LineTests().IsEntryLine(row) || text.isEmpty())
        return false;
    QString msg;
    int errorPos = 0;
    if (!ValidateEntry(text, Calculator->GetTrigUnitsForRow(row) != u'R', msg, errorPos))
        return false;
    PutEntryText(row, text);
    return true;
}

void TSeriesBase::PutEntryText(int row, const QString &text)
{
    // The focused row is written through the edit commands, because it may be open in the inplace
    // editor. Other rows are written straight to the cell.
    if (row == FocusRow()) {
        Calculator->EditCommands().SetFocusEntryText(text);
        return;
    }
    Rows->SetCellText(Layout->EntriesColumn(), row, text);
}

// --- Remembered texts ------------------------------------------------------------------------

void TSeriesBase::RestoreEntryCell()
{
    if (!Calculator)
        return;
    // Besides entry lines, editable line group rows can hold a remembered text, so both are
    // allowed here.
    const int focus = FocusRow();
    if (!LineTests().IsEntryLine(focus) && !Calculator->IsEditableLineGroupRow(focus))
        return;
    Calculator->EditCommands().SetFocusEntryText(RememberedEntryText);
}

void TSeriesBase::SaveFocusedEntry()
{
    // Remembers the entry of the line just above EmbeddedEnd, passing over line groups. If there
    // is no such line, -1 is handed on, and EntryText relies on IsValid to refuse it.
    if (IsCurrent() && InEmbedded)
        EmbeddedTotalEntryText = EntryText(Structure->FindPreviousRowOutsideLineGroup(EmbeddedEnd).value_or(-1));
}

void TSeriesBase::RetypeWithQueuedKeys(const QString &text)
{
    QString queued;
    // Characters already waiting are taken out and typed again behind the text, so the order is
    // kept: text "12" with a waiting "3" arrives as "123".
    SimKeys::CollectTypedChars(queued);
    const QString all = text + queued;
    if (!all.isEmpty())
        SimKeys::TypeText(all);
}

// --- Where the function pick list opens ------------------------------------------------------

void TSeriesBase::GetPickListPosition(TEntryFunctionPickListInfo &info)
{
    // The answer starts as false, so an early return leaves a clear refusal in info.
    info.CanReceiveFunction = false;
    if (!Calculator)
        return;
    const int focus = FocusRow();
    const int entries = Layout->EntriesColumn();
    // The line must accept a function and the grid must also stand in the entries column; a focus
    // in another column refuses.
    info.CanReceiveFunction = CanTakeFunction(focus) && Grid->Col() == entries;
    if (!info.CanReceiveFunction)
        return;
    info.FunctionList = FunctionList;
    // Without a function list the remaining fields are not filled, so a caller must look at
    // FunctionList before using them.
    if (!FunctionList)
        return;
    const TExtInplaceEdit *editor = Grid->InplaceEditor();
    info.SelStart = editor ? editor->SelStart() : 0;
    info.SelLength = editor ? editor->SelLength() : 0;
    // In the grid's client coordinates; the window maps them to the screen.
    int row = focus;
    // If the focused cell is scrolled out of view, the list is placed by a row in the middle of
    // the window: with top row 20 and 10 visible rows, row 25. The entry text is still read from
    // the focused row.
    if (!SGridLib::IsCellVisible(entries, row, *Grid))
        row = Grid->TopRow() + Grid->VisibleRowCount() / 2;
    const QRect cell = Grid->CellRect(entries, row);
    // QRect::right() and bottom() name the last pixel inside, hence the added 1: a cell with left
    // 10 and width 50 has right() 59 and is stored with 60.
    info.CellRect = TEdgeRect{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
    info.PickListWidth = Grid->ColWidths(Layout->SymbolsColumn()) + 8;
    // Cleared before the entry line test, so another kind of line does not keep texts from an
    // earlier call.
    info.EntryText.clear();
    info.SearchText.clear();
    info.AliasedName.clear();
    if (!LineTests().IsEntryLine(focus))
        return;
    info.EntryText = EntryText(focus);
    const TEntryContents contents = Parse(info.EntryText);
    // The list selects the function a typed alias names when it holds it,
    // otherwise the first name that begins with what was typed.
    if (contents.Function())
        info.AliasedName = contents.Function()->FunctionName;
    // The most certain source comes first. A name that is only begun may have been parsed as
    // number text or, when it is a single letter, as the operator, so these are tried last, and
    // only if the list knows a name beginning that way.
    if (contents.HasFunctionName())
        info.SearchText = contents.FunctionName();
    else if (contents.Function())
        info.SearchText = contents.Function()->FunctionName;
    else if (!contents.NumberText().isEmpty() && IsFunctionNameOrPrefix(contents.NumberText()))
        info.SearchText = contents.NumberText();
    else if (!contents.Operator().isNull() && IsFunctionNameOrPrefix(QString(contents.Operator())))
        info.SearchText = QString(contents.Operator());
}

// --- Inserting a function chosen in the pick list --------------------------------------------

void TStandardSeries::InsertFunctionName(const QString &name, const QString &text, int selStart, int selLength)
{
    TFunctionBase *function = nullptr;
    if (!Calculator || !FindFunction(name, function) || !function)
        return;
    // Asking about position 0 tells whether the function takes any argument at all, which decides
    // how the entry is finished.
    const bool takesArguments = function->ArgumentAllowed(0);
    const auto refuse = [](const QString &message) {
        qvMsgSto::SetLastBeepMessage(message);
        qvCalObj::Beep();
    };
    // A function with arguments gets the Right key, which takes away the selection and leaves the
    // caret ready for them. One without arguments is complete and is closed with Enter.
    const auto finish = [&] {
        if (takesArguments)
            SimKeys::PressKey(VK_RIGHT);
        else
            SimKeys::TypeText(QStringLiteral("\r"));
    };
    // For places where the caret already stands right and must not be moved by another key.
    const auto finishWithEnter = [&] {
        if (!takesArguments)
            SimKeys::TypeText(QStringLiteral("\r"));
    };
    const auto typeName = [&] {
        SimKeys::TypeText(name);
        finishWithEnter();
    };
    const int focus = FocusRow();
    if (IsAddingMachineMode() && !Structure->IsInEmbeddedSeries(focus)) {
        refuse(QStringLiteral("Cannot enter a function name when the \"Simulate Adding Machine\" data entry option "
                              "is in effect."));
        return;
    }
    // On an external total line a function can be added only behind the whole text with nothing
    // selected; other positions would overwrite or split what is there.
    if (Structure->IsEmbeddedSeriesExternalTotalRow(focus) && (selLength != 0 || selStart != text.size())) {
        refuse(QStringLiteral("Cannot insert a function name into an embedded series' external total line."));
        return;
    }
    TExtInplaceEdit *editor = Grid->InplaceEditor();
    // The selection is set again from the values passed in, so that keys typed below land where
    // the user had the caret.
    if (editor && editor->Visible()) {
        editor->SetSelStart(selStart);
        editor->SetSelLength(selLength);
    }
    // Two texts are in use: entry is read from the cell now, while text is the one that selStart
    // and selLength refer to.
    const QString entry = EntryText(focus);
    const TEntryContents contents = Parse(entry);
    const bool blank = entry.trimmed().isEmpty() || IsOperatorOnlyText(entry);
    // The rewritten entry stands selected as a whole, so that finishing
    // with Right puts the caret after it.
    const auto setEntry = [&](const QString &newText) {
        Calculator->EditCommands().SetFocusEntryText(newText);
        if (editor && editor->Visible()) {
            editor->SetSelStart(0);
            editor->SetSelLength(static_cast<int>(editor->Text().size()));
        }
    };
    const QString quotedName = u'"' + function->FunctionName + u'"';

    // Functions with a line group are handled completely in this block, since their results need
    // rows below the entry. All paths in it return.
    if (function->HasLineGroupId()) {
        // A name typed without arguments that begins the chosen name (the
        // list chose by it) gives way to the chosen name.
        const bool beginsChosenName = contents.HasFunctionName() && contents.Arguments().isEmpty()
                                      && function->FunctionName.startsWith(contents.FunctionName(), Qt::CaseInsensitive);
        // An entry whose own function could still take an argument cannot give way to another
        // function, unless its name is just the beginning of the chosen one.
        if (contents.Function() && !beginsChosenName
            && contents.Function()->ArgumentAllowed(static_cast<int>(contents.Arguments().size()))) {
            refuse(QStringLiteral("Function ") + quotedName
                   + QStringLiteral(" cannot operate on the contents of this entry."));
            return;
        }
        if (!LineTests().IsEntryLine(focus)) {
            typeName();
            return;
        }
        const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(focus);
        const TFoundRow next = Structure->FindNextRowOutsideLineGroup(focus);
        // Alone means that the line is first in the series or follows a total, and that a total
        // indicator comes next: for example a total on row 3, this entry on 4 and an indicator on
        // 5.
        const bool alone = (Structure->IsFirstEntryLine(focus) || (above && LineTests().IsTotalLine(*above))) && next
                           && Structure->IsTotalIndicatorLine(*next);
        const QString aloneMessage = QStringLiteral(
            "Cannot insert a function whose results are enclosed by the characters \"<\" and \">\" into (1) the "
            "only entry between total lines or (2) the only entry in a calculation series.");
        if (blank) {
            if (alone) {
                refuse(aloneMessage);
                return;
            }
            setEntry(function->FunctionName);
            finish();
            return;
        }
        // A begun name is replaced, not extended. It can sit in the number text as long as the
        // parser does not see it as a function name.
        if ((contents.HasFunctionName() && contents.Arguments().isEmpty())
            || IsFunctionNameOrPrefix(contents.NumberText())) {
            if (alone) {
                refuse(aloneMessage);
                return;
            }
            setEntry(function->FunctionName);
            // The caret is put behind the name by hand, because finishWithEnter presses no Right
            // key when arguments are still to come.
            if (editor && editor->Visible())
                editor->SetSelStart(static_cast<int>(function->FunctionName.size()));
            finishWithEnter();
            return;
        }
        // The entry holds a value: the function goes on a line of its own.
        const bool atEnd = EditingContext == TEditingContext::TapeEnd || EditingContext == TEditingContext::EmbeddedEnd;
        // At the end of the tape or of an embedded series, or when the entry has been changed
        // since it was remembered, the step to the next line is left to a typed "+".
        if (atEnd || EntryText(focus) != RememberedEntryText) {
            // The caret goes to the end first, so that "+" neither replaces a selection nor splits
            // the number.
            if (editor && editor->Visible())
                editor->SetSelStart(static_cast<int>(editor->Text().size()));
            SimKeys::TypeText(QStringLiteral("+"));
        } else {
            // An unchanged entry in the middle needs no completing, so a row is inserted directly
            // below and takes the focus. The remembered text is set to the empty template to match
            // the new line and not the one left behind.
            InsertSeriesRows(1, focus + 1);
            Calculator->Focus().MoveFocusQuietly(focus + 1);
            RememberedEntryText = GetEmptyEntryTemplate();
        }
        typeName();
        return;
    }

    if (!LineTests().IsEntryLine(focus)) {
        SimKeys::TypeText(name);
        finish();
        return;
    }
    if (!entry.isEmpty() && IsFunctionNameOrPrefix(entry)) {
        setEntry(function->FunctionName);
        finish();
        return;
    }
    // An operator or sign already typed is kept in front of the name, so choosing a function after
    // "*" does not lose the "*".
    if (blank) {
        setEntry(qvGloPrc::JoinEntryText(contents.Operator(), contents.Sign(), function->FunctionName,
                                         contents.NumberText()));
        finish();
        return;
    }
    // A name typed in full with nothing after it gives way to the chosen
    // one, as the beginning of a name does below.
    const bool nameOnly = contents.Function() && contents.NumberText().trimmed().isEmpty();
    // The entry already holds a value or a function with arguments, so the chosen name must be
    // added to it and not replace it.
    if ((contents.Function() && !nameOnly)
        || (!contents.HasFunctionName() && !IsFunctionNameOrPrefix(contents.NumberText()))) {
        // With the caret behind the text and nothing selected, the name is typed as the user would
        // type it.
        if (selLength == 0 && selStart >= text.size()) {
            QString msg;
            int errorPos = 0;
            // A text that is valid by itself is left with Right before the name is typed. One that
            // is not yet valid, such as a call waiting for its argument, is continued in place.
            if (selStart == text.size() && !text.isEmpty()
                && ValidateEntry(text, Calculator->GetTrigUnitsForRow(focus) != u'R', msg, errorPos))
                SimKeys::PressKey(VK_RIGHT);
            typeName();
            return;
        }
        // Inside the text the name goes in at the caret or takes the place of the selected part;
        // what stands around it is kept.
        setEntry(qvGloPrc::ApplyKeyToText(function->FunctionName, selStart, selLength, text));
        finish();
        return;
    }
    // What is left is a begun or bare name, which the chosen one replaces. The number text is kept
    // only if it followed a recognised name. Otherwise it may be the begun name itself: "ro" would
    // come back as an argument of the chosen function.
    setEntry(qvGloPrc::JoinEntryText(contents.Operator(), contents.Sign(), function->FunctionName,
                                     contents.HasFunctionName() && !nameOnly ? contents.NumberText() : QString()));
    finish();
}
