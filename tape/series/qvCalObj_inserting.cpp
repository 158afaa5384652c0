// Insert commands of a tape: a new embedded series, a group or grand total
// block and a new series, with the standard series' builders of the new
// rows, and the Show As commands of the blocks.
#include "qvCalObj.h"

#include "LocaleInfo.h"
#include "qvMsgSto.h"

namespace {

// Keeps the message before it beeps and returns false in each case, so a caller can refuse and
// leave in one statement.
bool Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
    return false;
}

} // namespace

// --- Settings a new line takes ----------------------------------------------------------

// --- Embedded series -----------------------------------------------------------------------

bool TCalculator::InsertEmbeddedSeries()
{
    // The flag is read and set back to true before the first check, so it holds for one call only:
    // a refused insertion uses it up just as a successful one does.
    const bool linkPrecedingTotal = Typing().IsLinkPrecedingTotal();
    Typing().SetLinkPrecedingTotal(true);
    if (!m_currentSeries)
        return false;
    // The "(" line passes this test although it belongs to an embedded series, because a new
    // series asked for there goes before the old one and not inside it. The other lines of an
    // embedded series are refused.
    const int focus = FocusRow();
    if (m_structure.IsInEmbeddedSeries(focus) && !m_structure.IsEmbeddedSeriesStart(focus))
        return Refuse(QStringLiteral(
            "Cannot insert an embedded calculation series into another embedded calculation series."));
    if (m_structure.IsEmbeddedSeriesStart(focus)
        && m_currentSeries->EditingContext != TEditingContext::CompletedEmbedded)
        return Refuse(QStringLiteral("Complete the current embedded calculation series before inserting another one."));
    // Its three lines and the line it may take of its own.
    if (!CheckRoomForLines(4))
        return false;
    if (m_structure.IsLastRow(focus))
        Typing().AdoptCurrentSeriesSettings();
    TSeriesBase *series = m_currentSeries;
    if (!series->InsertEmbeddedSeriesAt())
        return false;
    // The focus is on the new series' blank line, below its "(" line.
    const int open = FocusRow() - 1;
    // The builder leaves the focus on the entry line, so with the focus on row 13 the "(" line is
    // row 12. The recalculation and the link below both count from that row, which ties them to
    // the builder's final focus position.
    Recalc().RecalculateAroundEmbeddedSeries(open);
    // With nothing above, p becomes -1, and the order of the tests below matters: p < 0 is checked
    // before p is handed to the structure queries. A zero total line, or the end of a group or
    // grand total block, also means that no total of the same series precedes this line.
    const int p = m_structure.FindPreviousRowOutsideLineGroup(open).value_or(-1);
    const bool firstOfSeries = m_structure.IsFirstRow(open) || p < 0 || m_structure.IsZeroTotalLine(p)
                               || m_structure.IsGroupTotalRangeEnd(p) || m_structure.IsGrandTotalRangeEnd(p);
    // The blank line of the new series, open + 1, is linked to the total just above. It becomes a
    // destination only once row p was accepted as a source, so a failed first half leaves no
    // half-made link.
    if (!firstOfSeries && linkPrecedingTotal && m_structure.IsTotalKindLine(p) && Links().SetAsLinkSource(p, QString()))
        Links().SetAsLinkDestination(open + 1, QString());
    // The focus row is read afresh after recalculation and linking, so the notices concern the
    // line that holds the focus now.
    const int row = FocusRow();
    NotifySeriesResult(row);
    Hooks().NotifyDecimalPlacesChanged();
    Hooks().NotifyTotalTypeChanged();
    Hooks().NotifyTrigUnitsChanged();
    Typing().RefreshColumnsForRow(row);
    SetModified(true);
    return true;
}

// Builds the "(" line, a blank entry line and the ")" line, and leaves the focus on the blank one,
// which the calling command counts on. With focus at 12 they are rows 12, 13 and 14.
// Recalculation, links and notices are left to the caller. The series must be the calculator's
// current one, since the position comes from the focus.
bool TStandardSeries::InsertEmbeddedSeriesAt()
{
    if (!Calculator || !IsCurrent())
        return false;
    TCalculator &calc = *Calculator;
    // Kept so that the focus can return here if the step to the "(" line succeeds but no line can
    // be inserted after it.
    const int start = FocusRow();
    int focus = start;
    // An external total line that holds no number yet: the new series goes
    // before the "(" line of the series it closes, which keeps that series
    // and its link in their container.
    if (Structure->IsEmbeddedSeriesExternalTotalRow(focus)
        && (Rows->IsEntryBlank(focus) || IsOperatorOnlyText(Rows->GetEntryText(focus)))) {
        // The search begins one row up, within the series that this external total line closes.
        // Once the focus has moved, the row counts as an opening line, so the checks below treat
        // it as one and a fresh line is inserted for the new series.
        const TFoundRow open = Structure->FindEmbeddedSeriesStart(focus - 1);
        if (!open)
            return false;
        calc.Focus().MoveFocusQuietly(*open);
        SelectLine(*open);
        focus = *open;
    }
    const bool lineGroup = Structure->IsLineGroupRow(focus);
    // A line group is never split: the insertion is accepted from its first line only, and not
    // when the group itself lies in an embedded series.
    if (lineGroup && !Structure->IsLineGroupStart(focus))
        return false;
    if (lineGroup && Structure->GetSeriesTypeOfRow(focus) == u"e")
        return false;
    const bool opening = Structure->IsEmbeddedSeriesStart(focus);
    if (opening && EditingContext != TEditingContext::CompletedEmbedded)
        return false;
    if (!opening && Structure->IsInEmbeddedSeries(focus))
        return false;
    Grid->SetCol(Layout->EntriesColumn());
    const QString entry = Rows->GetEntryText(focus);
    // A line that is blank or holds just an operator is used as it stands; "+" is reused, while
    // "+12" keeps its line and a new one is inserted. An opening line or a line group always gets
    // a new line, whatever its entry holds.
    if (opening || lineGroup || !(entry.trimmed().isEmpty() || IsOperatorOnlyText(entry))) {
        if (!calc.InsertLine()) {
            // The focus differs from start only if it was moved to the "(" line above, so that
            // quiet move is undone here before failing.
            if (FocusRow() != start) {
                calc.Focus().MoveFocusQuietly(start);
                SelectLine(start);
            }
            return false;
        }
        focus = FocusRow();
    }
    // The settings are read before the three rows go in, while this row still answers for the
    // surrounding series. They are written to the ")" line later, so the embedded series starts
    // with the same decimals, total type and units.
    const int decimals = SeriesSettings().DecimalPlacesForRow(focus);
    QString totalType;
    SeriesSettings().TotalTypeForRow(focus, totalType);
    const QChar units = TrigUnitsChar();

    // A lone operator already typed is kept; otherwise the line gets "+". The text is set before
    // the insertion, while focus is still the index of this line.
    const QString current = Rows->GetEntryText(focus);
    const QString op = IsOperatorOnlyText(current) ? current : QStringLiteral("+");
    Rows->SetCellText(Layout->EntriesColumn(), focus, op);
    // An editor open on this row holds its own text, so it must be set along with the cell or it
    // would go on showing the earlier entry.
    if (TExtInplaceEdit *editor = Grid->InplaceEditor(); editor && editor->Visible() && Grid->Row() == focus)
        editor->SetText(op);
    Rows->ClearRunningTotalCell(focus);

    calc.InsertRows(3, focus, QStringLiteral("e"));
    Rows->SetLineCode(QStringLiteral("("), focus);
    // A total right above it is now a subtotal: its series goes on.
    if (const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(focus);
        above && Rows->GetLineCodeChar(*above) == u'T')
        Rows->SetLineCode(QStringLiteral("S"), *above);
    Rows->SetLineCode(QStringLiteral(")"), focus + 2);
    // The closing line, two rows below the "(" line, is where the settings of an embedded series
    // are stored.
    SeriesSettings().WriteSeriesDecimalPlaces(decimals, focus + 2);
    SeriesSettings().WriteSeriesTotalType(totalType, focus + 2);
    SeriesSettings().WriteSeriesTrigUnits(QString(units), focus + 2);

    StoreTotalValue(totalType, 0.0L);
    calc.Focus().MoveFocusQuietly(focus + 1);
    SelectLine(focus + 1);
    RememberedEntryText = GetEmptyEntryTemplate();
    return true;
}

// --- Group and grand totals ------------------------------------------------------------------

bool TCalculator::InsertGroupTotal(int row)
{
    return EditCommands().InsertTotalBlock(row, QStringLiteral("gro"));
}

bool TCalculator::InsertGrandTotal(int row)
{
    return EditCommands().InsertTotalBlock(row, QStringLiteral("gra"));
}

bool TCalculator::InsertGroupTotalAtFocus()
{
    return InsertGroupTotal(FocusRow());
}

bool TCalculator::InsertGrandTotalAtFocus()
{
    return InsertGrandTotal(FocusRow());
}

// Puts a group ("gro") or grand ("gra") total block before the series that contains row. The
// checks, the question about content and the test for room come before the insertion, so a refusal
// leaves the tape's rows as they were. An invalid row, a heading, invalid entries or an unhandled
// content request end it without a message; misplaced blocks are refused with a beep.
bool TTapeEditCommands::InsertTotalBlock(int row, const QString &kind)
{
    const bool grand = kind == u"gra";
    if (!m_rows.IsValidRow(row) || m_structure.IsHeadingRow(row) || !m_calc.Recalc().AreSeriesEntriesValidAt(row))
        return false;
    if (!m_mediator || !m_mediator->IsHandled(QStringLiteral("TotalMgr_DetermineTotalSeriesContent")))
        return false;
    const QString name = grand ? QStringLiteral("grand") : QStringLiteral("group");
    if (m_rows.IsTapeEmpty())
        return Refuse(QStringLiteral("Cannot insert a ") + name + QStringLiteral(" total into an empty tape."));
    // Both the row and its series' start are tested, because a block needs at least one line above
    // it to total.
    const TFoundRow start = m_structure.FindSeriesStart(row);
    if (m_structure.IsFirstRow(row) || !start || m_structure.IsFirstRow(*start))
        return Refuse(QStringLiteral("Cannot insert a ") + name + QStringLiteral(" total at the beginning of a tape."));
    // Neighbouring blocks follow an order: a group total may stand directly before a grand total,
    // and a grand total directly after a group total. The reverse pairs, and two blocks of one
    // kind in a row, are refused here and in the tests below.
    if (m_structure.IsGroupTotalRangeStart(*start))
        return Refuse(grand ? QStringLiteral("Cannot insert a grand total immediately before a group total.")
                            : QStringLiteral("Cannot insert a group total immediately before another group total."));
    if (grand && m_structure.IsGrandTotalRangeStart(*start))
        return Refuse(QStringLiteral("Cannot insert a grand total immediately before another grand total."));
    const TFoundRow before = m_structure.FindPreviousRowOutsideLineGroup(*start);
    const QString afterTotal =
        QStringLiteral("Cannot insert a group total immediately after a grand total or another group total.");
    if (before && !grand && m_structure.IsGroupTotalRangeEnd(*before))
        return Refuse(afterTotal);
    if (before && m_structure.IsGrandTotalRangeEnd(*before))
        return Refuse(grand ? QStringLiteral("Cannot insert a grand total immediately after another grand total.")
                            : afterTotal);
    // "SL" asks for a single-line block; the other modes itemise the totals it takes in. The mode
    // decides both the number of lines needed and what is written.
    const QString mode = grand ? m_settings.GrandTotalCreationMode : m_settings.GroupTotalCreationMode;
    TTapeTotalInfoList totals;
    m_calc.InfoLists().BuildTapeTotalInfoList(totals);
    TTotalSeriesContentList content;
    m_calc.InfoLists().AskTotalSeriesContent(*start, kind, mode, content, totals);
    if (content.IsEmpty())
        return Refuse(QStringLiteral("There are no totals to include in a ") + name
                      + QStringLiteral(" total inserted at this point."));
    // The block's opening, total and closing lines, with its content and
    // rule line when itemised. At the tape's end it closes the series above
    // it, from the lines kept free for that.
    const int added = mode == u"SL" ? 3 : content.Count() + 4;
    // An itemised block of five totals needs 5 + 4 = 9 lines, a single-line one needs 3 however
    // many totals it sums.
    const bool atEnd = m_structure.IsLastRow(*start);
    if (!(atEnd ? m_calc.CheckRoomToClose(added) : m_calc.CheckRoomForLines(added)))
        return false;
    // The cast gives null both when no series object exists for the kind and when the object is
    // not a total block, so one test covers both.
    auto *series = dynamic_cast<TTotalSeriesBase *>(m_calc.FindSeriesObject(kind));
    if (!series || !series->InsertTotalSeries(*start, content, mode))
        return false;
    if (mode != u"SL")
        m_calc.Links().UpdateLinksDisplay();
    // The series is selected first, so that the notices after it go out with the new block's
    // series as the current one.
    const auto selectWithNotices = [this](int focus) {
        m_calc.SelectCurrentSeries(focus);
        m_calc.NotifySeriesResult(focus);
        m_calc.Hooks().NotifyDecimalPlacesChanged();
        m_calc.Hooks().NotifyTotalTypeChanged();
        m_calc.Hooks().NotifyTrigUnitsChanged();
    };
    if (atEnd) {
        m_calc.Focus().MoveFocusQuietly(m_rows.LastRow());
        selectWithNotices(m_rows.LastRow());
        return true;
    }
    // The block begins at *start, so the search for its closing code runs from there. The total
    // line stands just above the closer: with the closer on row 20 the focus goes to row 19. If no
    // closer is found, the block stays and the notices are sent for the present focus row.
    const TFoundRow close = m_structure.FindNextRowWithCode(*start, series->CloserChar);
    if (close) {
        m_calc.Focus().MoveFocusQuietly(*close - 1);
        selectWithNotices(*close - 1);
        m_calc.Recalc().RecordTotalStatusChange(QStringLiteral("I"), *close - 1);
        m_calc.Recalc().RefreshTotalsAndLinks();
    } else {
        selectWithNotices(m_calc.FocusRow());
    }
    return true;
}

// --- Show As ---------------------------------------------------------------------------------

namespace {

// Does nothing unless the current series is a total block of the given kind, so a group command
// leaves a grand total alone. A null series is harmless, as the cast then gives null as well.
void ShowBlockAs(TSeriesBase *current, QStringView code, const QString &mode)
{
    if (auto *series = dynamic_cast<TTotalSeriesBase *>(current); series && series->SeriesTypeCode == code)
        series->SetDisplayMode(mode);
}

} // namespace

void TTapeEditCommands::ShowGroupTotalAsSingleLine()
{
    ShowBlockAs(m_calc.m_currentSeries, u"gro", QStringLiteral("SL"));
}

void TTapeEditCommands::ShowGroupTotalItemizedBySeries()
{
    ShowBlockAs(m_calc.m_currentSeries, u"gro", QStringLiteral("ST"));
}

void TTapeEditCommands::ShowGrandTotalAsSingleLine()
{
    ShowBlockAs(m_calc.m_currentSeries, u"gra", QStringLiteral("SL"));
}

// "GT" itemises by group and is used for grand totals only; the group commands offer just "SL" and
// "ST".
void TTapeEditCommands::ShowGrandTotalItemizedByGroup()
{
    ShowBlockAs(m_calc.m_currentSeries, u"gra", QStringLiteral("GT"));
}

void TTapeEditCommands::ShowGrandTotalItemizedBySeries()
{
    ShowBlockAs(m_calc.m_currentSeries, u"gra", QStringLiteral("ST"));
}

// --- New series ------------------------------------------------------------------------------------

bool TCalculator::InsertNewSeries()
{
    // Its entry, rule, total and zero total lines.
    if (!CheckRoomForLines(4))
        return false;
    // The focus goes to the new series, before the focus series.
    if (const int from = FocusRow(); !Focus().LeaveFocusLineFor(m_structure.FindSeriesStart(from).value_or(from)))
        return false;
    // Read again because leaving the focus line can move the focus; the row taken before that may
    // no longer apply.
    const int focus = FocusRow();
    if (!Recalc().AreSeriesEntriesValidAt(focus))
        return false;
    const TFoundRow start = m_structure.FindSeriesStart(focus);
    if (!start)
        return false;
    // These defaults stand when neither the current series nor the line above is a standard one or
    // of type "h": the plain series type, the startup decimals and units, and total type "DE".
    QString code;
    int decimals = StartupDecimalPlaces();
    QString totalType = QStringLiteral("DE");
    QChar units = StartupTrigUnits();
    // The new series copies its type and settings from the current series if that is a standard
    // one. With the focus in a group total block, for example, they come instead from the line
    // just above the block, provided that line is standard or "h".
    const bool standardCurrent =
        m_currentSeries && (m_currentSeries->SeriesTypeCode.isEmpty() || m_currentSeries->SeriesTypeCode == u"h");
    if (standardCurrent) {
        code = m_currentSeries->SeriesTypeCode;
        decimals = m_currentSeries->DecimalPlaces;
        totalType = m_currentSeries->TotalType;
        units = m_currentSeries->TrigDegrees ? QLatin1Char('D') : QLatin1Char('R');
    } else if (!m_structure.IsFirstRow(*start)) {
        const int before = *start - 1;
        const QString type = m_structure.GetEffectiveSeriesType(before);
        if (type.isEmpty() || type == u"h") {
            code = type;
            decimals = GetDecimalPlacesForRow(before);
            totalType = GetInnermostTotalType(before);
            units = GetTrigUnitsForRow(before);
        }
    }
    TSeriesBase *series = FindSeriesObject(code);
    if (!series)
        return false;
    // The focus is moved before the settings are adopted. A pending entry skips the adoption,
    // which keeps the settings it was being typed with.
    Focus().MoveFocusQuietly(*start);
    if (!Typing().IsPendingEntry())
        Typing().AdoptCurrentSeriesSettings();
    if (!series->InsertNewSeriesAt(*start, decimals, units, totalType))
        return false;
    SelectCurrentSeries(*start);
    // InsertNewSeriesAt lays out entry, rule, total and zero total at offsets 0 to 3, so start + 2
    // is the new total line. A change in that layout must be matched here.
    if (code.isEmpty() || code == u"h")
        Recalc().RecordTotalStatusChange(QStringLiteral("I"), *start + 2);
    series->Recalculate(*start);
    Recalc().RefreshTotalsAndLinks();
    const int row = FocusRow();
    NotifySeriesResult(row);
    Hooks().NotifyDecimalPlacesChanged();
    Hooks().NotifyTotalTypeChanged();
    Hooks().NotifyTrigUnitsChanged();
    Typing().RefreshColumnsForRow(row);
    SetModified(true);
    return true;
}

// Writes the four lines of a new series holding a zero entry. A row outside the tape's data is
// refused, but bad settings are replaced by defaults. Focus, selection and recalculation are left
// to the caller.
bool TStandardSeries::InsertNewSeriesAt(int row, int decimals, QChar trigUnits, const QString &totalType)
{
    if (!Calculator || row < Rows->FirstDataRow() || row > Rows->LastRow())
        return false;
    TCalculator &calc = *Calculator;
    if (!SeriesSettings().IsValidDecimalPlaces(decimals))
        decimals = calc.StartupDecimalPlaces();
    const QString type = SeriesSettings().IsValidTotalType(totalType) ? totalType : QStringLiteral("DE");
    if (trigUnits != u'R' && trigUnits != u'D')
        trigUnits = calc.StartupTrigUnits();
    // A row in the middle of a series is taken back to its start, so the new lines never split an
    // existing series.
    const int at = Structure->FindSeriesStart(row).value_or(row);
    calc.InsertRows(4, at, SeriesTypeCode);
    // The zero is written with the series' decimals: 2 places give "+0.00" where the locale uses a
    // point, while 0 and 99 leave "+0".
    QString entry = QStringLiteral("+0");
    if (decimals > 0 && decimals != 99)
        entry += LocaleInfo::Locale().DecimalSeparator + QString(decimals, QLatin1Char('0'));
    Rows->SetCellText(Layout->EntriesColumn(), at, entry);
    Rows->MakeTotalIndicatorLine(at + 1);
    // The decimals, units and total type go to the zero total line, which is written before the
    // total line above it; the call for the total line passes none of them.
    WriteZeroTotalLine(at + 3, decimals, trigUnits, type);
    WriteTotalLine(at + 2, QLatin1Char('T'), 0.0L, QStringLiteral("00:00:00"));
    return true;
}

// --- Insert Line ---------------------------------------------------------------------------------------

bool TCalculator::InsertLine()
{
    if (!m_currentSeries)
        return false;
    const int focus = FocusRow();
    if (m_structure.IsLastRow(focus))
        Typing().AdoptCurrentSeriesSettings();
    // Pending annotation and table column edits are announced before the insertion, while focus is
    // still the row they were typed in.
    if (Typing().IsAnnotationEditPending() && m_structure.HasTableColumnAt(focus))
        Hooks().NotifyAnnotationEdited(focus);
    if (Typing().IsTableColumnEditPending())
        Hooks().NotifyTableColumnCellEdited(focus);
    return m_currentSeries->InsertLine();
}

// --- Texts placed into cells -------------------------------------------------------------------

namespace {

// Changes the open editor only if it stands on exactly this cell, so text being typed elsewhere is
// not overwritten.
void WriteEditorOf(TZor_ExtStringGrid &grid, int column, int row, const QString &text)
{
    TExtInplaceEdit *editor = grid.InplaceEditor();
    if (editor && editor->Visible() && grid.Row() == row && grid.Col() == column)
        editor->SetText(text);
}

} // namespace

// Leaves the row untouched, without a beep, when the text is empty, the row is not an entry line
// or the text fails validation. The series is looked up by row, so the row need not belong to the
// current series.
void TTapeEditCommands::SetEntryTextIfValid(int row, const QString &text)
{
    TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    if (text.isEmpty() || !series || !series->LineTests().IsEntryLine(row))
        return;
    QString msg;
    int errorPos = 0;
    if (!series->ValidateEntry(text, m_calc.GetTrigUnitsForRow(row) != u'R', msg, errorPos))
        return;
    m_rows.SetCellText(m_layout.EntriesColumn(), row, text);
    WriteEditorOf(m_grid, m_layout.EntriesColumn(), row, text);
}

// Puts a number into the focus entry, keeping an operator already typed there. The row is handed
// back through the optional pointer only after the checks have passed and the series was started,
// so on failure the caller's variable is unchanged.
bool TTapeEditCommands::PlaceNumberInEntry(const QString &text, int *row)
{
    const auto refuse = [](const QString &msg) {
        qvMsgSto::SetLastBeepMessage(msg);
        qvCalObj::Beep();
        return false;
    };
    int focus = m_calc.FocusRow();
    if (!m_calc.m_currentSeries || !m_calc.m_currentSeries->LineTests().IsOwnSeriesRow(focus)
        || !m_calc.m_currentSeries->LineTests().IsEntryLine(focus))
        return refuse(QStringLiteral(
            "Cannot place a number into the entries column of the line containing the focus highlight."));
    if (text.isEmpty())
        return refuse(QStringLiteral("Attempting to insert nothing into the entries column."));
    // Completing the entry may add subtotal lines.
    if (!m_calc.CheckRoomForLines(0))
        return false;
    QString msg;
    int errorPos = 0;
    // The text is validated alone, before it is merged with the operator. The message quotes at
    // most its first 30 characters.
    if (!m_calc.m_currentSeries->ValidateEntry(text, m_calc.GetTrigUnitsForRow(focus) != u'R', msg, errorPos))
        return refuse(QStringLiteral("Text \"") + text.left(30) + QStringLiteral("\" is invalid in the entries column."));
    if (!m_calc.Menus().FocusEntryAcceptsNumber())
        return refuse(QStringLiteral("The entry with the focus highlight must be blank, or contain only an operator "
                                     "character, in order to receive a number."));
    if (!m_calc.Typing().StartSeriesForPlacedValue(text))
        return false;
    // Starting a series can move the focus, so the row is read again before the cell is written
    // and reported.
    focus = m_calc.FocusRow();
    if (row)
        *row = focus;
    // The operator is taken from the trimmed entry, which FocusEntryAcceptsNumber has limited to a
    // blank or a lone operator.
    const QString entry = m_calc.Links().MergeEntryOperatorAndNumber(m_rows.GetEntryText(focus).trimmed(), text);
    m_calc.Clipboard().WriteFocusCell(m_layout.EntriesColumn(), focus, entry);
    m_calc.Typing().MarkPlacedEntry(focus);
    // On the tape's last line and the last line of an embedded series the entry is only marked as
    // placed and stays uncompleted. Elsewhere it is completed at once.
    if (!m_structure.IsLastRow(focus) && !m_structure.IsLastLineOfEmbeddedSeries(focus))
        m_calc.Typing().CompleteFocusEntry();
    return true;
}

void TTapeEditCommands::SetLineGroupEntryText(int row, const QString &text)
{
    if (m_structure.IsLineGroupRow(row))
        m_rows.SetCellText(m_layout.EntriesColumn(), row, text);
}

// Needs a line group at the focus and does nothing otherwise. The open editor is set too, since
// the focus line is where it can stand.
void TTapeEditCommands::SetFocusLineGroupEntryText(const QString &text)
{
    const int row = m_calc.FocusRow();
    if (!m_structure.IsLineGroupRow(row))
        return;
    m_rows.SetCellText(m_layout.EntriesColumn(), row, text);
    WriteEditorOf(m_grid, m_layout.EntriesColumn(), row, text);
}

// The text is dropped while annotations are hidden.
void TTapeEditCommands::SetFocusAnnotation(const QString &text)
{
    if (m_layout.IsAnnotationsShown())
        m_rows.SetAnnotationText(text, m_calc.FocusRow());
}

// Hidden annotations count as empty, without a look at the rows. Otherwise the first text found
// ends the search, and a tape without data rows gives true.
bool TTapeEditCommands::AreAnnotationsEmpty() const
{
    if (!m_layout.IsAnnotationsShown())
        return true;
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row)
        if (!m_rows.GetAnnotationText(row).isEmpty())
            return false;
    return true;
}
