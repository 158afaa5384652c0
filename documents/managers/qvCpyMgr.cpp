// The copy manager: its events, and reading and judging a typed quick copy.
#include "qvCpyMgr.h"

#include "MathLib_numbers.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp_params.h"

namespace {

const QString IsValidEvent = QStringLiteral("CopyMgr_IsValidCopyCommandString");
const QString StoreEvent = QStringLiteral("CopyMgr_StoreEntryCopyCommand");

} // namespace

QString TCopyManager::LineText(const TCalculator &tape, int row)
{
    // For tape a and a row with line number 12 this gives "A12".
    return tape.TapeLetter().toUpper() + QString::number(tape.Rows().LineNumberOfRow(row));
}

QString TCopyManager::UnknownTapeMessage(QChar letter)
{
    // The memory and side tapes get their own texts because they can be absent by not being
    // enabled; any other letter, a null one included, is reported as an unknown tape.
    if (letter == u'm')
        return QStringLiteral("Cannot use line on memory tape as a Copy source.  The memory tape is not enabled.");
    if (letter == u's')
        return QStringLiteral("Cannot use line on side tape as a Copy source.  The side tape is not enabled.");
    return QStringLiteral("Cannot use line on unknown tape as a Copy source.");
}

TCopyManager::TCopyManager(TStMediator *mediator) : m_mediator(mediator)
{
    RegisterEvents();
}

TCopyManager::~TCopyManager()
{
    UnregisterEvents();
}

void TCopyManager::RegisterEvents()
{
    // Both handlers registered below hold this, so the destructor has to remove them, and the
    // mediator has to outlive the copy manager.
    if (!m_mediator)
        return;
    m_mediator->AddTyped<TMedCopyMgr_CheckValidCopyCommand_In, TMedCopyMgr_CheckValidCopyCommand_Out>(
        IsValidEvent,
        [this](const TMedCopyMgr_CheckValidCopyCommand_In *in, TMedCopyMgr_CheckValidCopyCommand_Out *out) {
            // The reason is written straight into the answer's Message. Without an input or an
            // output nothing is judged.
            if (in && out)
                out->Valid = ValidateCopyCommand(in->CommandText, in->DestinationRow, in->DestinationTape,
                                                 out->Message);
        });
    m_mediator->AddTyped<TMedCopyMgr_StoreEntryCopyCommand_In, TMedParam>(
        StoreEvent, [this](const TMedCopyMgr_StoreEntryCopyCommand_In *in, TMedParam *) {
            if (in && in->Tape)
                StoreCopyCommand(in->EntryText, *in->Tape, in->Row, in->Terminator);
        });
}

void TCopyManager::UnregisterEvents()
{
    if (!m_mediator)
        return;
    m_mediator->Remove(IsValidEvent);
    m_mediator->Remove(StoreEvent);
}

TCalculator *TCopyManager::GetCalcObjectByTapeId(QChar letter) const
{
    if (!m_mediator)
        return nullptr;
    const TMedChar in(letter);
    const auto out =
        m_mediator->Ask<TMedLnkMgr_CalculatorObject_Out>(QStringLiteral("LinkMgr_GetCalcObjectByTapeId"), &in);
    // No answer and an answer without a tape both come back as nullptr, so callers treat the two
    // alike.
    return out ? out->Tape : nullptr;
}

QString TCopyManager::GetCurrentSessionId() const
{
    if (!m_mediator)
        return QString();
    const auto out = m_mediator->Ask<TMedString>(QStringLiteral("LinkMgr_GetCurrentSessionId"));
    return out ? out->Value : QString();
}

bool TCopyManager::IsEnabledAuxTapeId(QChar letter) const
{
    if (!m_mediator)
        return false;
    const TMedChar in(letter);
    const auto out = m_mediator->Ask<TMedBoolean>(QStringLiteral("AuxMgr_IsEnabledAuxTapeId"), &in);
    return out && out->Value;
}

// --- Reading and judging ---------------------------------------------------------------

std::optional<TCopyManager::TCommand> TCopyManager::ParseCopyCommand(const QString &text) const
{
    if (text.size() < 2 || text.at(0) != u'c')
        return std::nullopt;
    QString rest = text.mid(1).toLower();
    TCommand command;
    if (rest.at(0) >= u'a' && rest.at(0) <= u'z') {
        command.TapeLetter = rest.at(0);
        // An unknown letter is no parse failure: Tape is then nullptr, and ValidateCopyCommand
        // chooses the message by the letter.
        command.Tape = GetCalcObjectByTapeId(command.TapeLetter);
        rest.remove(0, 1);
        // Empty Digits after a letter is what tells SourceRow to take the series total.
        if (rest.isEmpty())
            return command;
    }
    if (!MathLib::IsDigitString(rest))
        return std::nullopt;
    command.Digits = rest;
    return command;
}

QString TCopyManager::NoSeriesTotalMessage(const TCalculator &source, bool executing) const
{
    // The letters m, s and t are tested before the auxiliary question, which the auxiliary manager
    // answers with false for them; otherwise they would be reported as an unknown tape. executing
    // changes the wording only for the memory tape and an unknown tape.
    const QChar letter = source.TapeLetter();
    if (letter == u'm')
        return executing ? QStringLiteral("Cannot use the memory tape total as a Copy source.  The memory tape does "
                                          "not have a final total line.")
                         : QStringLiteral("Cannot use the memory tape's current series total as a Copy source.  The "
                                          "memory tape's current series does not have a final total line.");
    if (letter == u's')
        return QStringLiteral("Cannot use the side tape's current series total as a Copy source.  The side tape's "
                              "current series does not have a final total line.");
    if (letter == u't')
        return QStringLiteral("Cannot use the main tape's current series total as a Copy source.  The main tape's "
                              "current series does not have a final total line.");
    if (!IsEnabledAuxTapeId(letter))
        return executing ? QStringLiteral("Cannot use line on unknown tape as a Copy source.")
                         : QStringLiteral("Cannot use line on unknown tape as a Copy Source.");
    return QStringLiteral("Cannot use the ") + source.TapeName()
           + QStringLiteral(" tape's current series total as a Copy source.  The tape's current series does not "
                            "have a final total line.");
}

std::optional<int> TCopyManager::SourceRow(const TCommand &command, TCalculator &source, bool executing,
                                           QString &msg) const
{
    if (command.Digits.isEmpty()) {
        // Without a number the source is the total line of the series at the source tape's focus
        // row, so the same entry can mean another line once the focus has moved. A negative result
        // means there is no total line.
        const int total = source.Structure().FindTotalLineOfRow(source.FocusRow());
        if (total < 0) {
            msg = NoSeriesTotalMessage(source, executing);
            return std::nullopt;
        }
        return total;
    }
    bool fits = false;
    // A digit string can still be too large for an int: 2147483647 converts, 2147483648 does not
    // and is refused.
    const int line = command.Digits.toInt(&fits);
    if (!fits) {
        msg = QStringLiteral("Invalid Copy Source line number.");
        return std::nullopt;
    }
    // The row is passed on unchecked; ValidateCopyCommand puts it to CanCopyLineAt next.
    return source.Rows().RowOfLineNumber(line);
}

bool TCopyManager::ValidateCopyCommand(const QString &text, int destinationRow, TCalculator *destinationTape,
                                       QString &msg) const
{
    // Each refusal below leaves a reason in msg, so an empty text goes with true.
    msg.clear();
    const std::optional<TCommand> command = ParseCopyCommand(text);
    if (!command) {
        msg = QStringLiteral("The entry does not contain valid quick copy characters.");
        return false;
    }
    TCalculator *source = command->TapeLetter.isNull() ? destinationTape : command->Tape;
    if (!source || !destinationTape) {
        msg = UnknownTapeMessage(command->TapeLetter);
        return false;
    }
    const std::optional<int> row = SourceRow(*command, *source, false, msg);
    if (!row)
        return false;
    // This is asked only for a typed line number; a total line found by SourceRow skips it but
    // still has to pass the number test below.
    if (!command->Digits.isEmpty() && !source->Clipboard().CanCopyLineAt(*row)) {
        msg = QStringLiteral("The entry cell at line ") + LineText(*source, *row)
              + QStringLiteral(" cannot be used as a Copy source.");
        return false;
    }
    if (!source->IsEntryValidAt(*row)) {
        msg = QStringLiteral("The entry cell at line ") + LineText(*source, *row)
              + QStringLiteral(" must contain a number before it can be used as a Copy Source.");
        return false;
    }
    // The series types at the two rows decide, not the tapes; this is the only test that uses
    // destinationRow.
    if (!TTapeStructure::AreSeriesTypesCompatible(source->Structure().GetEffectiveSeriesType(*row),
                                                  destinationTape->Structure().GetEffectiveSeriesType(destinationRow))) {
        msg = QStringLiteral("A number in the calculation series containing the specified Copy source cannot be used "
                             "in the calculation series containing the specified Copy Destination.");
        return false;
    }
    return true;
}

void TCopyManager::StoreCopyCommand(const QString &entryText, const TCalculator &tape, int row,
                                    const QString &terminator)
{
    // One command is held at a time, and the next store replaces it. The entry is not judged here,
    // and the tape is kept by its letter, not its address, so the stored command does not depend
    // on the tape staying alive.
    m_entryText = entryText;
    m_tapeLetter = tape.TapeLetter();
    m_row = row;
    m_terminator = terminator;
    m_stored = true;
}
