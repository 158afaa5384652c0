/*
 * Runs the memory tape, a calculator tape whose entries cannot be typed, pasted or cut by the user
 * but arrive through memory plus, memory minus or a link. A stored value is checked and given its
 * sign, then placed on a new line of a matching series or in a newly started one, and finally
 * entered as if "=" had been pressed. A link instead gets a prepared line without a value, which
 * is completed or removed afterwards. These steps share the grid's focus row and the current
 * series, so a row must be focused and its series selected before anything acts on it. Commands
 * that do not suit a memory tape are refused with a message and a beep.
 */
#include "qvMemObj.h"
#include "qvCalObj_keychars.h"

#include "MathLib_time.h"
#include "qvGloPrc_locale.h"
#include "qvMsgSto.h"
#include "tExtGrid_keys.h"


using namespace qvCalObj::KeyChars;

namespace {


const QString TimeOverflowMessage = QStringLiteral(
    "Storing this entry number or total number in memory would produce a memory total too big for a time value.  "
    "The memory total type is set to one of the time total types.");

// Records the message and beeps but does not display it; the time overflow in StoreValue also asks
// for the message to be shown.
void RefuseAction(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

// Clearing the key, which is passed by reference, keeps the refused character from being handled
// further by the caller.
void RefuseKey(const QString &message, QChar &key)
{
    RefuseAction(message);
    key = QChar();
}

bool IsTimeTotalType(const QString &type)
{
    return type == u"T2" || type == u"T3";
}

} // namespace

TCalculatorMemory::TCalculatorMemory(TZor_ExtStringGrid &grid, TStMediator *mediator) : TCalculator(grid, mediator)
{
    // SetDataEntryOption is overridden with an empty body, so calling it does not change this
    // choice.
    m_settings.DataEntryOption = TDataEntryOption::ManualStart;
}

// --- Storing values -----------------------------------------------------------------------

bool TCalculatorMemory::MemoryPlus(const QString &value, int decimals, QChar trigUnits, const QString &totalType,
                                   const QString &seriesType, const QString &annotation)
{
    return StoreValue(value, decimals, trigUnits, totalType, seriesType, annotation, false);
}

bool TCalculatorMemory::MemoryMinus(const QString &value, int decimals, QChar trigUnits, const QString &totalType,
                                    const QString &seriesType, const QString &annotation)
{
    return StoreValue(value, decimals, trigUnits, totalType, seriesType, annotation, true);
}

// Takes the value by copy because it trims it and changes its sign. A false result means that no
// line was added for the value; some refusals beep with a message, others are silent.
bool TCalculatorMemory::StoreValue(QString value, int decimals, QChar trigUnits, const QString &totalType,
                                   const QString &seriesType, const QString &annotation, bool minus)
{
    // The value is checked by the rules of the series it comes from, with a rule object that lives
    // only for this call, although the line itself goes into the standard series.
    const std::unique_ptr<TSeriesBase> rule = CreateSeriesObject(seriesType);
    if (!rule)
        return false;
    if (rule->EntryHasFunctionWithoutArgument(value) || rule->EntryHasLineGroupFunction(value))
        return false;
    // The value's line, or a new series of its type.
    if (!CheckRoomForLines(1))
        return false;
    QString msg;
    int errorPos = 0;
    const bool degrees = qvGloPrc::IsNotRadiansCode(trigUnits);
    if (!rule->ValidateEntry(value, degrees, msg, errorPos)) {
        RefuseAction(msg);
        return false;
    }
    value = value.trimmed();
    // Must happen before the sign is set. If "*" counts as multiplicative, "*5" becomes "5" and
    // memory minus then makes it "-5"; without this step it would become "-*5".
    if (!value.isEmpty() && rule->IsMultiplicativeOperator(value.at(0)))
        value.remove(0, 1);
    // Memory minus turns the leading sign round: "-5" becomes "+5", "+5" becomes "-5", and "5"
    // becomes "-5".
    if (minus) {
        if (value.startsWith(u'-'))
            value[0] = u'+';
        else if (value.startsWith(u'+'))
            value[0] = u'-';
        else
            value.prepend(u'-');
    }

    // Every stored value goes into the memory's standard series.
    const QString target;
    QString memoryType;
    int row = -1;
    // The overflow test applies only when the series already exists and both its total type and
    // the type of the stored value are time types. In other cases the value goes straight on to
    // AddValueLine.
    if (FindSeriesOfType(target, memoryType, row) && IsTimeTotalType(memoryType) && IsTimeTotalType(totalType)) {
        auto *standard = dynamic_cast<TStandardSeries *>(FindSeriesObject(target));
        if (standard && standard->PrepareLine(row)) {
            // The new value is tested on top of what the series has added up before this row,
            // since a value that fits by itself can still push the total over the limit.
            const long double running = standard->RunningTotalBefore(row);
            QString suffix, prefix, detail;
            if (!standard->TimeTotalFits(value, decimals, degrees, totalType, running, suffix, prefix, detail)) {
                qvMsgSto::SetLastBeepMessage(TimeOverflowMessage);
                qvMsgSto::ShowLastBeepMessage();
                qvCalObj::Beep();
                return false;
            }
        }
    }
    return AddValueLine(value, decimals, trigUnits, totalType, target, annotation);
}

// Finds the first series whose effective type matches and returns its total type and the row that
// OpenValueLine works from. When it returns false, the two output arguments have not been set.
bool TCalculatorMemory::FindSeriesOfType(const QString &seriesType, QString &totalType, int &row) const
{
    if (m_rows.IsTapeEmpty())
        return false;
    for (TFoundRow start = m_rows.FirstDataRow(); start; start = m_structure.FindNextSeriesStart(*start)) {
        // A series that starts on the tape's last row is not offered, even if its type matches;
        // the callers then start a new series there.
        if (m_structure.IsLastRow(*start))
            return false;
        if (m_structure.GetEffectiveSeriesType(*start) != seriesType)
            continue;
        // For a closed series the row is the one just before its end: an end at row 6 gives 5. A
        // series without an end gives the last row and the default total type.
        if (const TFoundRow end = m_structure.FindSeriesEnd(*start)) {
            totalType = GetInnermostTotalType(*end);
            row = *end - 1;
        } else {
            totalType = m_settings.GetDefaultTotalType();
            row = m_rows.LastRow();
        }
        return true;
    }
    return false;
}

// Adds to an existing series of the type if there is one; otherwise starts a series on the tape's
// last row, or on the first data row of an empty tape.
bool TCalculatorMemory::AddValueLine(const QString &value, int decimals, QChar trigUnits, const QString &totalType,
                                     const QString &seriesType, const QString &annotation)
{
    QString memoryType;
    int found = -1;
    if (FindSeriesOfType(seriesType, memoryType, found)) {
        if (!OpenValueLine(found, seriesType, decimals, value))
            return false;
        AnnotateAndEnter(value, annotation);
        return true;
    }

    auto *rule = dynamic_cast<TStandardSeries *>(FindSeriesObject(seriesType));
    if (!rule)
        return false;
    QString msg;
    int errorPos = 0;
    // The earlier check in StoreValue used the rules of the source series. A new series is started
    // with the rules of the target type, so the value has to pass those as well.
    if (!rule->ValidateEntry(value, qvGloPrc::IsNotRadiansCode(trigUnits), msg, errorPos)) {
        RefuseAction(msg);
        return false;
    }
    if (!LastRowTakesNewSeries(*rule))
        return false;
    const bool empty = m_rows.IsTapeEmpty();
    const int start = empty ? m_rows.FirstDataRow() : m_rows.LastRow();
    FocusEntryAt(start);
    SelectCurrentSeries(start);
    // Works on the current series, so it has to follow the selection above.
    Typing().AdoptCurrentSeriesSettings();
    if (!rule->StartSeriesAt(start, decimals, trigUnits, totalType))
        return false;
    // StartSeriesAt has changed what stands at this row, so focus and selection are set again;
    // AnnotateAndEnter relies on both.
    FocusEntryAt(start);
    SelectCurrentSeries(start);
    // Only a tape that already had lines needs its decimals raised here; the count was also passed
    // to StartSeriesAt.
    if (!empty)
        RaiseDecimalPlaces(decimals);
    AnnotateAndEnter(value, annotation);
    return true;
}

// Readies a line for a link in the same two ways as AddValueLine, but writes no value or
// annotation. On success the focus is on the prepared line, where RemoveLinkLine and the link's
// completion expect it.
bool TCalculatorMemory::PrepareLinkLine(const QString &seriesType, const QString &totalType, bool minus,
                                        int decimals)
{
    const QString target = qvMemObj::SeriesTypeForSource(seriesType);
    if (!CheckRoomForLines(1))
        return false;
    QString memoryType;
    int found = -1;
    if (FindSeriesOfType(target, memoryType, found)) {
        if (!OpenValueLine(found, target, decimals, QString()))
            return false;
    } else {
        TSeriesBase *rule = FindSeriesObject(target);
        if (!rule || !LastRowTakesNewSeries(*rule))
            return false;
        FocusEntryAt(m_rows.LastRow());
        if (!rule->StartNewSeries(FocusRow()))
            return false;
        SelectCurrentSeries(FocusRow());
        SetDecimalPlaces(decimals);
        SetTotalType(totalType);
    }
    // The link's value follows what the line holds: "-" for memory minus,
    // else nothing (an operator left there would change its sign).
    m_rows.SetCellText(m_layout.EntriesColumn(), FocusRow(), minus ? QStringLiteral("-") : QString());
    Editor().ResetInplaceEditor();
    return true;
}

// Takes back a line made by PrepareLinkLine when the link does not come. It acts on the focus row
// and leaves it alone if it already holds a value, so only a blank entry or a lone operator is
// removed.
void TCalculatorMemory::RemoveLinkLine()
{
    const int row = FocusRow();
    if (!m_rows.IsEntryBlank(row) && !m_rows.IsOperatorOnlyAt(row))
        return;
    // The last row is emptied rather than deleted, so the tape keeps its closing line.
    if (m_structure.IsLastRow(row)) {
        m_rows.SetCellText(m_layout.EntriesColumn(), row, QString());
        Editor().ResetInplaceEditor();
        return;
    }
    DeleteLine();
}

// A blank last row, or one with only an operator, can always start a new series. If it holds an
// entry, that entry will belong to the new series and must be valid under its rules.
bool TCalculatorMemory::LastRowTakesNewSeries(TSeriesBase &rule)
{
    const int last = m_rows.LastRow();
    if (m_rows.IsEntryBlank(last) || m_rows.IsOperatorOnlyAt(last))
        return true;
    QString msg;
    int errorPos = 0;
    if (rule.ValidateEntry(m_rows.GetEntryText(last), rule.TrigDegrees, msg, errorPos))
        return true;
    RefuseAction(msg);
    return false;
}

bool TCalculatorMemory::OpenValueLine(int found, const QString &seriesType, int decimals, const QString &value)
{
    // One row above the found row, but not above the first data row. With a series end at row 6,
    // found is 5 and the new line goes in at row 4, pushing the old row 4 down to 5.
    const int at = std::max(found - 1, m_rows.FirstDataRow());
    FocusEntryAt(at);
    if (!SelectCurrentSeries(at))
        return false;
    RaiseDecimalPlaces(decimals);
    // A time with three parts moves a T2 total to T3; a time with two parts leaves it at T2. The
    // series must already be selected, because both the test and the change apply to the current
    // one.
    if (MathLib::IsTimeText(value) && CurrentSeriesTotalType() == u"T2" && MathLib::TimePartCount(value) == 3)
        SetTotalType(QStringLiteral("T3"));
    // The new line goes above the focus line ("=" before the total), at the
    // end of the series' entries.
    InsertRows(1, at, seriesType);
    // After the insertion this row number belongs to the new, blank line, so it is focused and
    // selected for the caller to fill.
    FocusEntryAt(at);
    SelectCurrentSeries(at);
    return true;
}

// Moves the cursor without completing the entry it leaves. The earlier suppression state is put
// back rather than simply switched off, so a caller that had set it keeps it. Pending messages run
// only after that.
void TCalculatorMemory::FocusEntryAt(int row)
{
    const bool suppressed = Typing().IsEntryCompletionSuppressed();
    Typing().SetSuppressEntryCompletion(true);
    m_grid.SetCurrent(m_layout.EntriesColumn(), row);
    Typing().SetSuppressEntryCompletion(suppressed);
    qvCalObj::ProcessPendingMessages();
}

// Only ever raises the count, and 99 ranks above all others. From 2, a value with 4 decimals gives
// 4, one with 1 leaves 2, and 99 gives 99; once at 99 the series stays there.
void TCalculatorMemory::RaiseDecimalPlaces(int decimals)
{
    const int current = CurrentSeriesDecimalPlaces();
    if (current != 99 && (decimals == 99 || current < decimals))
        SetDecimalPlaces(decimals);
}

void TCalculatorMemory::AnnotateAndEnter(const QString &value, const QString &annotation)
{
    const int row = FocusRow();
    m_rows.SetAnnotationText(annotation, row);
    m_rows.SetCellText(m_layout.EntriesColumn(), row, value);
    // The cell was written directly, so the editor is reset before the key is sent; otherwise it
    // could still hold the cell's earlier text.
    Editor().ResetInplaceEditor();
    if (TSeriesBase *series = CurrentSeries()) {
        // Sending "=" to the series enters the value as a key press would. Both variables exist
        // because the call takes them by reference; what it leaves in them is not used.
        QChar key = u'=';
        bool consumed = false;
        series->DispatchKeyPress(key, value, consumed);
    }
    SetModified(true);
}

// --- Cells and keys ---------------------------------------------------------------------------

bool TCalculatorMemory::CanCutEntryCell(int, int column)
{
    // Cutting, editing and pasting share this rule: only the annotations column allows them, and
    // only while it is shown. The shown test comes first, so a hidden column's index is not
    // compared.
    return m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn();
}

bool TCalculatorMemory::CanEditCell(int, int column)
{
    return m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn();
}

bool TCalculatorMemory::CanPasteEntryCell(int, int column)
{
    return m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn();
}

void TCalculatorMemory::GridKeyDown(TZor_ExtStringGrid &sender, int &key, TShiftState shift)
{
    // Delete is caught on key down, apart from the character keys that GridKeyPress handles.
    // Setting the key to 0 marks it as used up; other keys, and Delete in other columns, go to the
    // base class.
    if (key == VK_DELETE && m_grid.Col() == m_layout.EntriesColumn()) {
        RefuseAction(QStringLiteral("Cannot delete entry characters from the memory tape."));
        key = 0;
        return;
    }
    TCalculator::GridKeyDown(sender, key, shift);
}

// Sorts the key by the column of the cursor: entries refuse nearly everything, annotations accept
// text, table columns accept digits, and the remaining columns drop the key.
void TCalculatorMemory::GridKeyPress(TZor_ExtStringGrid &, QChar &key)
{
    try {
        const int column = m_grid.Col();
        if (column == m_layout.EntriesColumn()) {
            GridKeyPressInEntries(key);
        } else if (m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn()) {
            if (key == QChar(KeyEnter)) {
                key = QChar();
            } else if (key == QChar(KeyEsc)) {
                // Esc brings back the annotation and Ctrl+C only copies, so neither marks the tape
                // as modified; other keys here except Enter do.
                Typing().RestoreAnnotationCell();
            } else if (key != QChar(KeyCtrlC)) {
                SetModified(true);
                Typing().SetAnnotationsChanged(true);
            }
        } else if (m_layout.IsTableColumnsShown() && column == m_layout.TableColumnsColumn()) {
            GridKeyPressInTableColumns(key);
        } else {
            key = QChar(); // a computed cell keeps its text
        }
    } catch (...) {
        // Nothing may leave a key event: the key is dropped.
        key = QChar();
    }
}

// Ctrl+C is the only key let through, so entries can be copied but not changed. Tab is dropped
// without a beep; the others are refused with a message.
void TCalculatorMemory::GridKeyPressInEntries(QChar &key)
{
    switch (key.unicode()) {
    case KeyCtrlC:
        return;
    case KeyCtrlV:
        RefuseKey(QStringLiteral("Cannot paste data to a memory tape entry."), key);
        return;
    case KeyCtrlX:
        RefuseKey(QStringLiteral("Cannot cut data from a memory tape entry."), key);
        return;
    case KeyTab:
        key = QChar();
        return;
    default:
        RefuseKey(QStringLiteral("Cannot enter data into a memory tape entry."), key);
        return;
    }
}

void TCalculatorMemory::GridKeyPressInTableColumns(QChar &key)
{
    if (key == QChar(KeyEnter)) {
        key = QChar();
        return;
    }
    if (key == QChar(KeyEsc)) {
        Typing().RestoreTableColumnCell();
        return;
    }
    // Backspace has to be let past the digit test, or a typed number could not be corrected.
    if (key != QChar(KeyBackspace) && !(key >= u'0' && key <= u'9')) {
        RefuseKey(QStringLiteral("Only digits are permitted in the table columns column."), key);
        return;
    }
    const int row = m_grid.Row();
    if (m_structure.IsTotalIndicatorLine(row))
        RefuseKey(QStringLiteral("A total indicator line cannot be assigned to a table column."), key);
    else if (m_structure.IsZeroTotalLine(row))
        RefuseKey(QStringLiteral("A zero total line cannot be assigned to a table column."), key);
    else if (m_structure.IsLineGroupRow(row))
        RefuseKey(QStringLiteral("This line cannot be assigned to a table column."), key);
    else if (m_structure.IsBoundaryLine(row))
        RefuseKey(QStringLiteral("A series boundary line cannot be assigned to a table column."), key);
    else {
        // Reached only when the key is a digit or Backspace and the line can take a column, so a
        // refused key does not mark the tape as changed.
        SetModified(true);
        Typing().SetTableColumnsChanged(true);
    }
}

void TCalculatorMemory::SetDataEntryOption(TDataEntryOption)
{
}

// --- Lines ------------------------------------------------------------------------------------

bool TCalculatorMemory::CanInsertLineAt(int row)
{
    // The row's validity is tested first, so the later questions are asked only about a real row.
    // The last row and the zero total line are ruled out before the series has its say.
    if (!m_rows.IsValidRow(row) || row < m_rows.FirstDataRow() || m_rows.IsTapeEmpty() || m_structure.IsLastRow(row)
        || m_structure.IsZeroTotalLine(row))
        return false;
    TSeriesBase *series = FindSeriesOfRow(row);
    return series && series->CanInsertLineAt(row);
}

bool TCalculatorMemory::CanBeLinkDestination(int row)
{
    // The last row takes no link, unless it is the tape's only line and
    // holds no value (memory minus puts "-" there before the link comes).
    const bool unvaluedOnlyLine =
        m_structure.IsFirstRow(row) && (m_rows.IsEntryBlank(row) || m_rows.IsOperatorOnlyAt(row));
    if (!m_rows.IsTapeEmpty() && m_structure.IsLastRow(row) && !unvaluedOnlyLine)
        return false;
    return TCalculator::CanBeLinkDestination(row);
}

void TCalculatorMemory::ClearEntry()
{
    RefuseAction(QStringLiteral("Cannot clear the contents of an entry cell on the memory tape."));
}

// Only an ordinary entry line can be deleted; for other lines the message depends on whether it is
// the zero total line or not.
void TCalculatorMemory::DeleteLine()
{
    const int row = FocusRow();
    if (m_structure.IsOrdinaryEntryLine(row)) {
        if (TSeriesBase *series = CurrentSeries())
            series->DeleteLine();
        // The focus row is read again because the deletion may have changed which line it stands
        // on. If that is now the last row, a pending entry is cleared so that it is not carried
        // over to it.
        if (m_structure.IsLastRow(FocusRow()))
            Typing().ClearPendingEntry();
    } else if (m_structure.IsZeroTotalLine(row)) {
        RefuseAction(QStringLiteral("Cannot delete the zero total line from the memory tape."));
    } else {
        RefuseAction(QStringLiteral("Cannot delete the total line from the memory tape."));
    }
}

void TCalculatorMemory::FillPickListPosition(TEntryFunctionPickListInfo &info)
{
    // Entries cannot be typed on this tape, so the function pick list must not offer to insert
    // one.
    info.CanReceiveFunction = false;
}

bool TCalculatorMemory::InsertEmbeddedSeries()
{
    RefuseAction(QStringLiteral("Cannot insert an embedded calculation series into the memory tape."));
    return false;
}

bool TCalculatorMemory::InsertLine()
{
    const int row = FocusRow();
    TSeriesBase *series = CurrentSeries();
    // Lines go only between the entries of a series, so the last row and the zero total line are
    // left out; the refusal is silent.
    if (!series || m_structure.IsLastRow(row) || m_structure.IsZeroTotalLine(row))
        return false;
    return series->InsertLine();
}

bool TCalculatorMemory::InsertNewSeries()
{
    RefuseAction(QStringLiteral("Cannot insert a calculation series into the memory tape."));
    return false;
}

bool TCalculatorMemory::PasteSeries(const QString &)
{
    RefuseAction(QStringLiteral("Cannot paste a calculation series to the memory tape."));
    return false;
}

bool TCalculatorMemory::PasteTapeLine(const QString &, qvCalObj::TLinePaste)
{
    RefuseAction(QStringLiteral("Cannot paste a tape line to the memory tape."));
    return false;
}

bool TCalculatorMemory::PasteTape(const QString &)
{
    RefuseAction(QStringLiteral("Cannot paste a tape to the memory tape."));
    return false;
}

void TCalculatorMemory::RefreshTape()
{
    TCalculator::RefreshTape();
    const int last = m_rows.LastRow();
    // The zero total line is looked for just above the last row: with the last row at 8, row 7 is
    // tested. If it is there, the tape is already closed and the focus stays where the base
    // refresh left it.
    if (m_rows.IsTapeEmpty() || m_structure.IsZeroTotalLine(last - 1))
        return;
    // Closes the tape with a zero total by way of the series on the last row, then returns the
    // cursor to the first data row. Using the series directly avoids this class's
    // InsertZeroTotalLine, which refuses.
    FocusEntryAt(last);
    if (SelectCurrentSeries(last))
        if (TSeriesBase *series = CurrentSeries())
            series->InsertZeroTotalLine();
    FocusEntryAt(m_rows.FirstDataRow());
    SelectCurrentSeries(m_rows.FirstDataRow());
}

bool TCalculatorMemory::InsertZeroTotalLine()
{
    RefuseAction(QStringLiteral("Cannot zero the memory tape total"));
    return false;
}

// --- Link destinations ------------------------------------------------------------------------

QString qvMemObj::SeriesTypeForSource(const QString &sourceType)
{
    // "gro" and "gra" are not kept as series types on the memory tape; they map to the same empty
    // string that StoreValue uses as its target. Other types stay as they are.
    return sourceType == u"gro" || sourceType == u"gra" ? QString() : sourceType;
}

// Finishes a line once the link's value is in it. A last row that also starts a series gets its
// series started and closed here; on any other row a "=" keystroke completes the entry.
void qvMemObj::CompleteLinkDestination(TCalculator &tape, const QString &seriesType)
{
    const int row = tape.FocusRow();
    if (tape.Structure().IsLastRow(row) && tape.Structure().IsSeriesFirstRow(row)) {
        tape.Focus().FocusColumnOfKind(TTapeColumn::Entries);
        // If there is no rule for the type, or the series cannot be started, no zero total is
        // added, but the cursor still goes to the first data row.
        if (TSeriesBase *rule = tape.FindSeriesObject(SeriesTypeForSource(seriesType));
            rule && rule->StartNewSeries(row)) {
            tape.SelectCurrentSeries(row);
            // The engine's own zero total: the memory tape refuses the
            // command, not this step.
            tape.TCalculator::InsertZeroTotalLine();
        }
        tape.Grid().SetCurrent(tape.Layout().EntriesColumn(), tape.Rows().FirstDataRow());
        return;
    }
    // The keystroke handler takes the key by reference, so it needs a variable rather than a
    // literal.
    QChar key = u'=';
    tape.Typing().HandleEntryKeystroke(key);
}
