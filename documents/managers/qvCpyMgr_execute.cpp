// The copy manager: carrying out a stored quick copy.
#include "qvCpyMgr.h"

#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qvMsgSto.h"
#include "qxGloTyp_functions.h"

namespace {

void Refuse(const QString &message)
{
    // Only reports; the caller still has to return by itself.
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

QString FunctionMessage(const QString &name, const QString &text)
{
    return QStringLiteral("Function \"") + name + QStringLiteral("\" ") + text;
}

} // namespace

// Finds tape, command, source and row anew in that order, then hands over to one of the two copy
// methods. Any step that fails ends the run.
void TCopyManager::ExecuteStoredCopyCommand()
{
    if (!m_stored)
        return;
    // Cleared before the first check, so each exit below uses the command up and a repeated call
    // returns at the top.
    m_stored = false;
    // The tape may have gone since the command was stored.
    TCalculator *destination = GetCalcObjectByTapeId(m_tapeLetter);
    // The row number was kept from typing time and may no longer fit the tape, so it is checked
    // before anything reads it.
    if (!destination || !destination->Rows().IsValidRow(m_row) || m_row < destination->Rows().FirstDataRow())
        return;
    // The command is read as the tape read it when it was typed.
    const std::optional<TCommand> command =
        ParseCopyCommand(destination->Links().CommandTextOfEntry(m_entryText, QLatin1Char('c')));
    if (!command) {
        Refuse(QStringLiteral("The entry does not contain valid quick copy characters."));
        return;
    }
    TCalculator *source = command->TapeLetter.isNull() ? destination : command->Tape;
    if (!source) {
        Refuse(UnknownTapeMessage(command->TapeLetter));
        return;
    }
    QString msg;
    const std::optional<int> row = SourceRow(*command, *source, true, msg);
    if (!row) {
        Refuse(msg);
        return;
    }
    // In a function entry only the command text is replaced and the rest stays; a number entry
    // takes a paste of the whole value.
    const bool done = destination->EntryViews().EntryHasFunctionAt(m_row)
                          ? CopyIntoFunctionArgument(*source, *row, *destination)
                          : CopyIntoNumberEntry(*source, *row, *destination);
    // Typed last, so the key ends an entry that already holds the copied value; after a refusal it
    // is not typed.
    if (done && !m_terminator.isEmpty())
        SimKeys::TypeText(m_terminator);
}

bool TCopyManager::CopyIntoNumberEntry(TCalculator &source, int sourceRow, TCalculator &destination)
{
    // The line goes over the clipboard, which keeps it afterwards; the copy
    // takes its value once, never its link.
    const QString session = GetCurrentSessionId();
    // The paste runs only if the copy succeeded; otherwise it would work on whatever the clipboard
    // held before.
    if (!source.CopyLineAt(sourceRow, session)
        || !destination.PasteTapeLine(session, qvCalObj::TLinePaste::ValueOnly))
        return false;
    const bool enterKey = m_terminator == u"\r" || m_terminator == u"=";
    // With "+" the selection is dropped outside adding machine mode and kept in it; with Enter or
    // "=" it is the other way round. An empty terminator counts like an operator.
    const bool caretToEnd = destination.TapeSettings().IsAddingMachineMode() ? enterKey : !enterKey;
    if (destination.FocusRow() == m_row && caretToEnd)
        if (TExtInplaceEdit *editor = destination.Grid().InplaceEditor(); editor && editor->Visible())
            editor->Deselect();
    return true;
}

// The checks all run before the cell or its editor is changed, so a refusal leaves the entry as
// typed. The clipboard is only asked whether the line can be copied; the value is read from the
// source's entry text.
bool TCopyManager::CopyIntoFunctionArgument(TCalculator &source, int sourceRow, TCalculator &destination)
{
    if (!source.Clipboard().CanCopyLineAt(sourceRow)) {
        Refuse(QStringLiteral("Cannot copy from line ") + LineText(source, sourceRow) + QStringLiteral("."));
        return false;
    }
    if (!destination.CanPasteIntoEntryAt(m_row)) {
        Refuse(QStringLiteral("The function in this entry cannot accept a pasted value for an argument."));
        return false;
    }
    // The function list of the entry's series as it stands now.
    const TSeriesBase *series = destination.FindSeriesOfRow(m_row);
    // Without a series or a list the function stays null and meets the refusal below.
    const TEntryFunctionList *functions = series ? series->FunctionList : nullptr;
    const TFunctionBase *function =
        functions ? functions->FindFunction(destination.EntryViews().GetFunctionNameAt(m_row).toLower()) : nullptr;
    if (!function || function->ArgumentCount == 0) {
        Refuse(QStringLiteral("The function in this entry cannot accept a value for an argument."));
        return false;
    }
    if (!function->LastArgMayBeCopy) {
        Refuse(FunctionMessage(function->FunctionName, QStringLiteral("cannot accept a pasted value for an argument.")));
        return false;
    }
    QChar op;
    QChar sign;
    QString name;
    QString arguments;
    qvGloPrc::SplitEntryText(m_entryText, functions, op, sign, name, arguments);
    // The function as a whole may take a copy, yet the position where the command stands may not,
    // so the typed arguments are tested too.
    if (function->ArgumentsHaveCopyCommand(arguments)) {
        Refuse(FunctionMessage(function->FunctionName,
                               QStringLiteral("cannot accept a pasted value in the argument position containing "
                                              "the copy command.")));
        return false;
    }
    // The command in the entry gives way to the source's number.
    const QString commandText = destination.Links().CommandTextOfEntry(m_entryText, QLatin1Char('c'));
    QString entry = destination.Rows().GetEntryText(m_row);
    // The last match is taken because the same letters can occur earlier: in "calc1(5,c1)" the
    // command "c1" is found at 8, not inside the name at 3.
    const qsizetype at = entry.lastIndexOf(commandText);
    // An empty text would match in any string, so it is tested apart from the position.
    if (commandText.isEmpty() || at < 0)
        return false;
    QString number = source.EntryViews().GetNumberTextAt(sourceRow);
    QChar numberOp;
    QChar numberSign;
    QString numberName;
    QString numberArguments;
    qvGloPrc::SplitEntryText(number, functions, numberOp, numberSign, numberName, numberArguments);
    // Only a plain number loses its separators; a source entry that holds a function keeps its
    // text unchanged.
    if (numberName.isEmpty())
        number = qvGloPrc::RemoveThousandthSeparators(number);
    entry.replace(at, commandText.size(), number);
    TZor_ExtStringGrid &grid = destination.Grid();
    const int entries = destination.Layout().EntriesColumn();
    // An editor open on this very cell holds its own text and would go on showing the command if
    // only the cell were written.
    if (TExtInplaceEdit *editor = grid.InplaceEditor();
        editor && editor->Visible() && grid.Row() == m_row && grid.Col() == entries)
        editor->SetText(entry);
    destination.Rows().SetCellText(entries, m_row, entry);
    return true;
}
