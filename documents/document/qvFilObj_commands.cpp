// The document's commands on its tapes: edits of the focused cell, the
// tape's clipboard, insert, delete and display commands by their command
// words with the clean-up the document adds, the settings of every tape,
// going to a line, and the function pick list.
#include "qvFilObj_commands.h"

#include "qvFilObj.h"

#include "ClpBdLib.h"
#include "MathLib_numbers.h"
#include "qvAuxMgr.h"
#include "qvCpyMgr.h"
#include "qvCalObj.h"
#include "qvGloPrc_paste.h"
#include "qvLnkMgr.h"
#include "qvTblMgr.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "tRptProp.h"

#include <array>
#include <limits>

namespace {

// Carries out the document's commands, mostly by handing them to the current tape and then doing
// what the tape cannot do alone: clearing broken links, syncing the tables, restoring focus,
// marking the document modified or sending a message with the new state. Word commands are looked
// up in a table whose rows pair a tape call with clean-up flags; two words outside it go to
// methods of the class. Clipboard edits first ask the tape for permission and then work through
// the grid's in-place editor. Settings meant for the whole document loop over the shared tape
// list. Refusals made here store a message and beep.
void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

// What the document does after a tape command.
enum TCleanUp : unsigned {
    // The values are single bits, so a row can combine them with |: ClearLinks | SyncTable is 1 +
    // 2 = 3, and DeleteLine, which needs all three steps, holds 1 + 2 + 4 = 7. A new flag must
    // take the next free bit, 8.
    None = 0,
    ClearLinks = 1,
    SyncTable = 2,
    FocusGrid = 4,
};

// One row of the command table. Run is a plain function pointer, so the lambdas in the table must
// not capture anything; whatever a command needs has to come in through the tape and the clipboard
// id.
struct TTapeCommand {
    // Matched exactly, case included. The table is searched from the top and the first match wins,
    // so a word must not appear twice. The array's size is written out: when a row is added or
    // removed the number must change too, because a size larger than the rows leaves entries with
    // a null Word and a null Run.
    const char *Word;
    // True when the tape did the command; the commands whose tape gives no
    // answer count as done.
    bool (*Run)(TCalculator &tape, const QString &clipboardId);
    // A combination of TCleanUp bits. RunTapeCommand applies them whatever Run answers; the rows
    // that can answer false all use None, so a refused command causes no clean-up. A new row that
    // can refuse and also has flags would break that pairing.
    unsigned CleanUp;
};

// The tape commands by word. Those that take the clipboard id pass the
// document's. Every command that removes or replaces lines clears the links
// it breaks; one that deletes lines also brings the table in line with the
// lines left.
const std::array<TTapeCommand, 51> TapeCommands{{
    {"LineCopy", [](TCalculator &t, const QString &id) { t.CopyLine(id); return true; }, None},
    {"SeriesCopy", [](TCalculator &t, const QString &id) { t.CopySeries(QStringLiteral("copy"), id); return true; }, None},
    {"EmbeddedSeriesCopy", [](TCalculator &t, const QString &id) { t.CopyEmbeddedSeries(id); return true; }, None},
    {"GroupTotalRangeCopy", [](TCalculator &t, const QString &id) { t.CopyGroupTotalRange(id); return true; }, None},
    {"GrandTotalRangeCopy", [](TCalculator &t, const QString &id) { t.CopyGrandTotalRange(id); return true; }, None},
    {"TapeCopy", [](TCalculator &t, const QString &id) { t.CopyTape(id); return true; }, None},
    // The entry copies check for themselves what the Edit menu checks.
    {"SeriesCopyEntriesData",
     [](TCalculator &t, const QString &) {
         // The check comes first so that a refusal leaves the clipboard alone and reaches the
         // caller as false through done.
         if (!t.Menus().CanCopySeriesEntriesAsData())
             return false;
         t.CopySeriesEntriesAsData();
         return true;
     },
     None},
    {"SeriesCopyEntriesText",
     [](TCalculator &t, const QString &) {
         if (!t.Menus().CanCopySeriesEntriesAsText())
             return false;
         t.CopySeriesEntriesAsText();
         return true;
     },
     None},
    {"TapeCopyEntriesText",
     [](TCalculator &t, const QString &) {
         if (!t.Menus().CanCopyTapeEntriesAsText())
             return false;
         t.CopyTapeEntriesAsText();
         return true;
     },
     None},
    {"LineCut", [](TCalculator &t, const QString &id) { t.CutLine(id); return true; }, ClearLinks | SyncTable},
    {"SeriesCut", [](TCalculator &t, const QString &id) { t.CutSeries(id); return true; }, ClearLinks},
    {"EmbeddedSeriesCut", [](TCalculator &t, const QString &id) { t.CutEmbeddedSeries(id); return true; },
     ClearLinks | SyncTable},
    {"GroupTotalRangeCut", [](TCalculator &t, const QString &id) { t.CutGroupTotalRange(id); return true; },
     ClearLinks},
    {"GrandTotalRangeCut", [](TCalculator &t, const QString &id) { t.CutGrandTotalRange(id); return true; },
     ClearLinks},
    {"TapeCut", [](TCalculator &t, const QString &id) { t.CutTape(id); return true; }, ClearLinks},
    {"LinePaste", [](TCalculator &t, const QString &id) { t.PasteTapeLine(id); return true; }, ClearLinks},
    {"SeriesPaste", [](TCalculator &t, const QString &id) { t.PasteSeries(id); return true; }, ClearLinks},
    {"EmbeddedSeriesPaste", [](TCalculator &t, const QString &id) { t.PasteEmbeddedSeries(id); return true; }, ClearLinks},
    {"GroupTotalRangePaste", [](TCalculator &t, const QString &id) { t.PasteGroupTotalRange(id); return true; },
     ClearLinks},
    {"GrandTotalRangePaste", [](TCalculator &t, const QString &id) { t.PasteGrandTotalRange(id); return true; },
     ClearLinks},
    {"TapePaste", [](TCalculator &t, const QString &id) { t.PasteTape(id); return true; }, ClearLinks},
    {"SeriesPasteDataAsSeries", [](TCalculator &t, const QString &) { t.PasteData(); return true; }, None},
    {"InsertLine", [](TCalculator &t, const QString &) { t.InsertLine(); return true; }, FocusGrid},
    {"InsertNewEmbeddedSeries",
     [](TCalculator &t, const QString &) {
         // The && keeps the tape from being asked to insert when the check fails. Either refusal,
         // by the check or by the insertion itself, is reported as not done.
         return t.CanInsertEmbeddedSeries() && t.InsertEmbeddedSeries();
     },
     None},
    {"InsertGroupTotal", [](TCalculator &t, const QString &) { t.InsertGroupTotalAtFocus(); return true; }, None},
    {"InsertGrandTotal", [](TCalculator &t, const QString &) { t.InsertGrandTotalAtFocus(); return true; }, None},
    {"ZeroTotal", [](TCalculator &t, const QString &) { t.InsertZeroTotalLine(); return true; }, None},
    {"DeleteLine", [](TCalculator &t, const QString &) { t.DeleteLine(); return true; }, ClearLinks | SyncTable | FocusGrid},
    {"DeleteSeries", [](TCalculator &t, const QString &) { t.DeleteSeries(); return true; }, ClearLinks | SyncTable},
    {"DeleteEmbeddedSeries", [](TCalculator &t, const QString &) { t.DeleteEmbeddedSeries(); return true; },
     ClearLinks | SyncTable},
    {"EmptyEmbeddedSeries", [](TCalculator &t, const QString &) { t.EditCommands().EmptyEmbeddedSeries(); return true; },
     ClearLinks | SyncTable},
    {"DeleteGroupTotal", [](TCalculator &t, const QString &) { t.EditCommands().DeleteGroupTotal(); return true; },
     ClearLinks | SyncTable},
    {"DeleteGrandTotal", [](TCalculator &t, const QString &) { t.EditCommands().DeleteGrandTotal(); return true; },
     ClearLinks | SyncTable},
    {"EraseTape", [](TCalculator &t, const QString &) { t.ClearTape(); return true; }, ClearLinks | SyncTable | FocusGrid},
    {"GroupTotalAsSingleLine", [](TCalculator &t, const QString &) { t.EditCommands().ShowGroupTotalAsSingleLine(); return true; }, None},
    {"GroupTotalItemizedBySeries", [](TCalculator &t, const QString &) { t.EditCommands().ShowGroupTotalItemizedBySeries(); return true; },
     None},
    {"GrandTotalAsSingleLine", [](TCalculator &t, const QString &) { t.EditCommands().ShowGrandTotalAsSingleLine(); return true; }, None},
    {"GrandTotalItemizedBySeries", [](TCalculator &t, const QString &) { t.EditCommands().ShowGrandTotalItemizedBySeries(); return true; },
     None},
    {"GrandTotalItemizedByGroup", [](TCalculator &t, const QString &) { t.EditCommands().ShowGrandTotalItemizedByGroup(); return true; },
     None},
    {"TotalSeriesDecStatusToVar", [](TCalculator &t, const QString &) { t.Recalc().RefreshTotalSeries(); return true; }, None},
    {"SortSmallToLarge", [](TCalculator &t, const QString &) { t.SettingChanges().SortTapeSegment(true); return true; }, None},
    {"SortLargeToSmall", [](TCalculator &t, const QString &) { t.SettingChanges().SortTapeSegment(false); return true; }, None},
    {"SelectDifferentSeriesObject", [](TCalculator &t, const QString &) { t.Recalc().ReselectCurrentSeries(); return true; }, None},
    {"DoPostRecalcProcessing", [](TCalculator &t, const QString &) { t.Recalc().RefreshTotalsAndLinks(); return true; }, None},
    {"RestoreColWidth", [](TCalculator &t, const QString &) { t.Layout().ApplyColumnWidths(); return true; }, None},
    {"RestoreLineHeight", [](TCalculator &t, const QString &) { t.Layout().ResetRowHeights(); return true; }, None},
    {"SetColWidthsToFit", [](TCalculator &t, const QString &) { t.Layout().FitColumnWidths(); return true; }, None},
    {"MoveCurrentTapeToNextPage", [](TCalculator &t, const QString &) { t.Focus().MoveToNextPage(); return true; }, None},
    {"MoveCurrentTapeToPriorPage", [](TCalculator &t, const QString &) { t.Focus().MoveToPriorPage(); return true; }, None},
    {"MoveCurrentTapeToNextRow", [](TCalculator &t, const QString &) { t.Focus().MoveToNextRow(); return true; }, None},
    {"MoveCurrentTapeToPriorRow", [](TCalculator &t, const QString &) { t.Focus().MoveToPreviousRow(); return true; }, None},
}};

// Only the 52 unaccented letters count. QChar's own letter test would also accept letters of other
// scripts, and GoToTapeLine would then treat them as tape ids.
bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A run of digits as a line number; a run too long for an int is beyond
// every tape's end.
int LineNumberOfDigits(QStringView digits)
{
    constexpr int Beyond = std::numeric_limits<int>::max();
    int value = 0;
    for (const QChar c : digits) {
        // Taken as the distance from '0', so the caller must have checked that the run holds only
        // digits; '7' gives 7.
        const int digit = c.unicode() - u'0';
        // Tests before multiplying, since signed overflow is undefined. With a value of 214748364,
        // a next digit 7 gives a limit of 214748364 and passes, making 2147483647; a next digit 8
        // gives a limit of 214748363, so the function returns the maximum instead.
        if (value > (Beyond - digit) / 10)
            return Beyond;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

// Looks the word up in TapeCommands, runs the row's function on the current tape and then applies
// its clean-up flags. The return value tells whether the word is known, while done tells whether
// the command was carried out: InsertNewEmbeddedSeries refused by the tape returns true with done
// set to false. An unknown word returns false and also sets done to false.
bool TDocumentCommands::RunTapeCommand(const QString &word, bool *done)
{
    for (const TTapeCommand &command : TapeCommands) {
        if (word != QLatin1StringView(command.Word))
            continue;
        const bool answer = command.Run(*m_currentTape, m_doc.ClipboardId());
        // done may be null, as it is by default, so each write to it is guarded.
        if (done)
            *done = answer;
        // Comes after Run because only then are the lines gone and their links broken, and before
        // the table sync, which so starts from links already cleared.
        if (command.CleanUp & ClearLinks)
            m_linkManager->ClearBrokenLinks();
        // The sync is skipped altogether while the document has tables switched off.
        if ((command.CleanUp & SyncTable) && m_doc.States().AreTablesEnabled())
            m_tableManager->SyncWithTapes();
        // Focus goes last, once the lines and the table have settled.
        if (command.CleanUp & FocusGrid)
            m_doc.PageSet().SetFocusToVisibleDocument();
        return true;
    }
    // These two words map to methods that do more than a single tape call: InsertNewSeries reports
    // the decimal places and ClearEntry restores the focus itself, so neither needs a row with
    // flags.
    if (word == u"InsertNewSeries") {
        InsertNewSeries();
    } else if (word == u"ClearEntry") {
        ClearEntry();
    } else {
        if (done)
            *done = false;
        return false;
    }
    if (done)
        *done = true;
    return true;
}

// --- Edits of the focused cell -------------------------------------------------------------

namespace {

// Shows the grid's in-place editor on the focused cell and returns it. The result may be null,
// which the callers treat like a refused edit. Callers ask the tape for permission first, so a
// refused command does not open an editor.
TExtInplaceEdit *OpenEditor(TCalculator &tape)
{
    TZor_ExtStringGrid &grid = tape.Grid();
    grid.ShowEditor();
    return grid.InplaceEditor();
}

// An in-cell edit refused: no message, a beep.
void RefuseEdit()
{
    // The empty message replaces the one stored by an earlier refusal, so that old text is not
    // left standing for this beep.
    Refuse(QString());
}

} // namespace

void TDocumentCommands::ClearEntry()
{
    m_currentTape->ClearEntry();
    m_doc.PageSet().SetFocusToVisibleDocument();
}

void TDocumentCommands::SelCopy()
{
    // Permission and editor are folded into one pointer: null means either that the tape said no
    // or that no editor came up, and both end in the same beep. The other Sel methods follow this
    // pattern.
    TExtInplaceEdit *editor = m_currentTape->Menus().CanCopySelectedText() ? OpenEditor(*m_currentTape) : nullptr;
    if (!editor) {
        RefuseEdit();
        return;
    }
    // With nothing selected the clipboard keeps its content, and no beep is given.
    if (editor->SelLength() > 0)
        ClpBdLib::Clipboard().SetText(editor->SelText());
}

// Copies the selection, reads the clipboard back and deletes the selected text only when the two
// match. An empty selection ends quietly, without touching the clipboard or marking the tape
// modified.
void TDocumentCommands::SelCut()
{
    TExtInplaceEdit *editor = m_currentTape->CanCutSelectedText() ? OpenEditor(*m_currentTape) : nullptr;
    if (!editor) {
        RefuseEdit();
        return;
    }
    const QString text = editor->SelText();
    if (text.isEmpty())
        return;
    // The selection goes only once the clipboard holds it.
    ClpBdLib::Clipboard().SetText(text);
    // Text() gives an optional, so a clipboard that cannot be read also compares as different. The
    // cell then keeps its text and the tape is not marked modified.
    if (ClpBdLib::Clipboard().Text() != text)
        return;
    editor->SetSelText(QString());
    m_currentTape->SetModified(true);
}

// Replaces the selection with nothing and leaves the clipboard alone, so unlike SelCut it has no
// copy to verify first.
void TDocumentCommands::SelDelete()
{
    TExtInplaceEdit *editor = m_currentTape->CanEditFocusCell() ? OpenEditor(*m_currentTape) : nullptr;
    if (!editor) {
        RefuseEdit();
        return;
    }
    editor->SetSelText(QString());
    m_currentTape->SetModified(true);
}

// Chooses by the focused cell. An entry cell takes text that passes the tape's entry check,
// through the typing code; an annotation cell takes it through AnnotationPasteText; anything else
// beeps. Text that fails the check in an entry cell falls through to the annotation test and is
// refused there.
void TDocumentCommands::SelPaste()
{
    TCalculator &tape = *m_currentTape;
    TExtInplaceEdit *editor = tape.CanPasteText() ? OpenEditor(tape) : nullptr;
    if (!editor) {
        RefuseEdit();
        return;
    }
    // Read once: the text checked is the text inserted; the clipboard
    // stays as it was.
    const std::optional<QString> clip = ClpBdLib::Clipboard().Text();
    // An unreadable clipboard becomes an empty string for the entry check; clip itself is kept so
    // that the annotation branch can still tell unreadable from empty.
    const QString text = clip.value_or(QString());
    if (tape.Focus().IsEntryCellFocused() && tape.Typing().IsValidEntryCellText(text)) {
        tape.Typing().PasteIntoFocusEntry(*editor, text);
        return;
    }
    if (!tape.Focus().IsAnnotationCellFocused()) {
        RefuseEdit();
        return;
    }
    // Without this, an unreadable clipboard would replace the selected annotation text with an
    // empty string.
    if (!clip)
        return;
    editor->SetSelText(qvGloPrc::AnnotationPasteText(text));
    tape.SetModified(true);
}

// --- Commands with the document's own steps -----------------------------------------------

void TDocumentCommands::InsertNewSeries()
{
    if (!m_currentTape->CanInsertNewSeries())
        return;
    // The insertion comes before the read below, so the decimal places sent are those of the
    // series that is current afterwards. When insertion is not possible the method has already
    // returned and sends nothing.
    m_currentTape->InsertNewSeries();
    const TMedInteger in(m_currentTape->CurrentSeriesDecimalPlaces());
    m_doc.Send(QStringLiteral("FileMgr_ShowTapeDecimalPlacesValue"), &in);
}

// Applies the setting to every tape in the list and to the tables, then reports it. The value sent
// is read back from the main tape and not taken from the argument, so the display shows what that
// tape actually holds. SetThousandthSeparators works the same way.
void TDocumentCommands::SetThousandSeparators(bool on)
{
    for (TCalculator *tape : m_tapes)
        tape->SettingChanges().SetThousandSeparators(on);
    m_tableManager->SetThousandSeparators(on);
    const TMedBoolean in(m_mainTape->TapeSettings().IsThousandSeparatorsShown());
    m_doc.Send(QStringLiteral("FileMgr_ShowThousandSeparatorState"), &in);
}

void TDocumentCommands::SetThousandthSeparators(bool on)
{
    for (TCalculator *tape : m_tapes)
        tape->SettingChanges().SetThousandthsSeparators(on);
    m_tableManager->SetThousandthSeparators(on);
    const TMedBoolean in(m_mainTape->TapeSettings().IsThousandthSeparatorsShown());
    m_doc.Send(QStringLiteral("FileMgr_ShowThousandthSeparatorState"), &in);
}

void TDocumentCommands::SetRoundingMethod(int method)
{
    // Leaving early spares a recalculation of all tapes and keeps an unchanged document from being
    // marked modified.
    if (method == m_doc.m_roundingMethod)
        return;
    // Stored before the tapes recalculate, so code that asks the document for its method during
    // the loop already gets the new one.
    m_doc.m_roundingMethod = method;
    // The tape list holds the main, memory, side and auxiliary tapes; each
    // recalculates every series once.
    for (TCalculator *tape : m_tapes)
        tape->SettingChanges().SetRoundingMethod(method);
    // Then every destination takes its source's newly rounded value.
    m_linkManager->RefreshAllLinkDestinations();
    // The tables use their own form of the setting, so the number is converted by
    // TableRoundingMethod before it is passed on.
    m_tableManager->SetRoundingMethod(TQvFile::TableRoundingMethod(method));
    m_doc.SetModified();
}

void TDocumentCommands::SetAddingMachineCentsMode(bool on)
{
    for (TCalculator *tape : m_tapes) {
        // A copy of the full settings with one field changed, assigned back as a whole; each tape
        // thus keeps its other settings, which may differ from tape to tape.
        TTapeSettings settings = tape->TapeSettings();
        settings.AddingMachineCents = on;
        tape->AssignSettings(settings);
    }
}

void TDocumentCommands::SpecifyTapeDecimalPlaces(int decimals)
{
    m_currentTape->SetDecimalPlaces(decimals);
}

void TDocumentCommands::SpecifyTapeTotalType(const QString &code)
{
    m_currentTape->SetTotalType(code);
}

void TDocumentCommands::SpecifyTapeTrigUnits(QChar units)
{
    m_currentTape->SetTrigUnits(units);
}

void TDocumentCommands::SetCurrentTapeGrandTotalItemCountState(bool on)
{
    m_currentTape->SettingChanges().SetShowGrandTotalItemCount(on);
}

void TDocumentCommands::SetCurrentTapeGroupTotalItemCountState(bool on)
{
    m_currentTape->SettingChanges().SetShowGroupTotalItemCount(on);
}

void TDocumentCommands::SetCurrentTapeSeriesTotalItemCountState(bool on)
{
    m_currentTape->SettingChanges().SetShowSeriesTotalItemCount(on);
}

void TDocumentCommands::SetCurrentTapeDataEntryOption(int option)
{
    // A number that stands for no option yields an empty result, and the tape keeps the option it
    // has.
    if (const auto value = DataEntryOptionOfNumber(option))
        m_currentTape->SetDataEntryOption(*value);
}

void TDocumentCommands::SetCurrDocPageOrient(int orientation)
{
    if (orientation == 0 || orientation == 1) {
        // The visible page decides which report changes: with a table showing, 1 sets the table
        // report to Landscape and leaves the tape report as it is.
        TZor_ReportProperties &report = m_doc.PageSet().IsTableVisible() ? *m_tableReport : *m_tapeReport;
        report.SetOrientation(orientation == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    }
    m_doc.SetModified();
}

void TDocumentCommands::PageLayoutSettingsApplied()
{
    m_doc.SetModified();
}

void TDocumentCommands::SetTapeLabelByTapeName(const QString &name, const QString &label)
{
    // Only names beginning with "Aux " in this exact case, space included, are looked up, so the
    // other tapes cannot be relabelled here. A name with the prefix that matches no tape changes
    // nothing.
    if (!name.startsWith(QStringLiteral("Aux ")))
        return;
    if (TCalculator *tape = m_auxManager->FindAuxTapeByName(name)) {
        // The label passes through MendTapeLabel first, so the stored text can differ from the
        // argument; GetTapeLabelByTapeName returns the stored one.
        tape->SetTapeLabel(TAuxiliaryCalculatorManager::MendTapeLabel(label));
        tape->SetModified(true);
    }
}

QString TDocumentCommands::GetTapeLabelByTapeName(const QString &name) const
{
    const TCalculator *tape = name.startsWith(QStringLiteral("Aux ")) ? m_auxManager->FindAuxTapeByName(name)
                                                                      : nullptr;
    // A name without the prefix and an unknown auxiliary tape both give an empty string, the same
    // answer as for a tape whose label is empty.
    return tape ? tape->TapeLabel() : QString();
}

// --- Moving the focus ------------------------------------------------------------------------

void TDocumentCommands::GoToTapeLine(const QString &text)
{
    if (text.isEmpty())
        return;
    if (MathLib::IsDigitString(text)) {
        m_currentTape->Focus().MoveToLineNumber(LineNumberOfDigits(text));
        return;
    }
    const QString digits = text.mid(1);
    // What is left must be one letter followed by digits. "B12" splits into B and 12, while "12B"
    // and "BB1" are refused with the message below.
    if (!IsAsciiLetter(text.at(0)) || !MathLib::IsDigitString(digits)) {
        Refuse(QStringLiteral("Invalid line number."));
        return;
    }
    const int line = LineNumberOfDigits(digits);
    // Lower-cased because tape letters are compared in that form, so "B12" and "b12" reach the
    // same line.
    const QChar letter = text.at(0).toLower();
    // Handled apart so that naming the tape already in use moves the focus without going through a
    // page change.
    if (letter == m_currentTape->TapeLetter()) {
        m_currentTape->Focus().MoveToLineNumber(line);
        return;
    }
    TCalculator *tape = m_doc.FindTapeById(letter);
    if (!tape) {
        Refuse(QStringLiteral("Invalid tape id."));
        return;
    }
    // The page set can hold back the change. Stopping here keeps the current tape's focus from
    // jumping to a line number meant for another tape.
    if (!m_doc.PageSet().PagesChanging())
        return;
    m_doc.PageSet().ShowTapePage(tape);
    // Goes through m_currentTape and not through tape, so it relies on ShowTapePage having made
    // the found tape current; the two steps must stay in this order.
    m_currentTape->Focus().MoveToLineNumber(line);
}

void TDocumentCommands::MoveCurrentTapeToLineNum(int line)
{
    m_currentTape->Focus().MoveToLineNumber(line);
}

void TDocumentCommands::SelectTapeGridRow(int row)
{
    m_currentTape->Focus().MoveToRow(row);
}

// Moves to the row first and then to the table columns within it. When the layout does not show
// those columns, the row move is the whole effect.
void TDocumentCommands::SelectTableColsCell(int row)
{
    m_currentTape->Focus().MoveToRow(row);
    if (m_currentTape->Layout().IsTableColumnsShown())
        m_currentTape->Focus().FocusColumnOfKind(TTapeColumn::TableColumns);
}

// --- Function pick list ------------------------------------------------------------------------

void TDocumentCommands::InsertFunctionNameIntoCurrentEntry(const TEntryFunctionInsertInfo &info)
{
    m_currentTape->InsertFunctionName(info.Name, info.EntryText, info.SelStart, info.SelLength);
}

void TDocumentCommands::NotePickListWindowState(const TFunctionPickListWindowStateInfo &info)
{
    m_currentTape->AttachPickList(info);
}

void TDocumentCommands::GetFunctionPickListInfo(TEntryFunctionPickListInfo &info)
{
    m_currentTape->FillPickListPosition(info);
}

bool TDocumentCommands::CanCurrentEntryReceiveFunction()
{
    return m_currentTape->CanCurrentEntryReceiveFunction();
}

void TDocumentCommands::DoCopyPasteWithStoredEntryCommand()
{
    // The copy pastes a line, and its record replaces what the clipboard
    // held: a cut link end waiting there, too.
    m_doc.m_copyManager->ExecuteStoredCopyCommand();
    m_linkManager->ClearBrokenLinks();
}

void TDocumentCommands::DoLinkWithStoredEntryData()
{
    m_linkManager->ExecuteStoredLinkCommand();
}

// --- Links ---------------------------------------------------------------------------------------

bool TDocumentCommands::CopyAsLinkSource()
{
    // The link end is the line in focus at the time of the call, so the focus must already be on
    // the wanted row. The link manager decides, and its answer is passed back unchanged;
    // PasteAsLinkDest works the same way.
    return m_linkManager->CopyAsLinkSource(*m_currentTape, m_currentTape->FocusRow(), QString());
}

bool TDocumentCommands::PasteAsLinkDest()
{
    return m_linkManager->PasteAsLinkDest(*m_currentTape, m_currentTape->FocusRow(), QString());
}

void TDocumentCommands::Unlink()
{
    m_linkManager->UnlinkEntry(*m_currentTape, m_currentTape->FocusRow(), QLatin1Char('u'));
}
