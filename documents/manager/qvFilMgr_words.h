// The command words of the main window: for each of the eight word events
// its words in the order they are compared, each with the document
// operation it calls and what that operation takes.
#pragma once

#include <QString>

#include <span>
#include <variant>

class TDocumentCommands;
class TDocumentPages;
class TDocumentSide;
class TDocumentTable;
class TFileManager;

namespace qvFilMgrWords {

enum class TWordList { EditTape, EditTable, Memory, SideTape, Table, ConfigureTape, ConfigureTable, Print };

// A tape command the document runs by its word
// (TDocumentCommands::RunTapeCommand).
struct TTapeCommand {
    bool operator==(const TTapeCommand &) const = default;
};

// std::monostate: a word known but without an operation; it does nothing.
// The other operations are those of the document's collaborators. An
// operation that answers tells whether it was done. A string operation takes the word's code when
// it has one, else the file name. A manager operation acts on every open
// document.
using TOperation =
    std::variant<std::monostate, void (TDocumentCommands::*)(), bool (TDocumentCommands::*)(),
                 void (TDocumentCommands::*)(const QString &), void (TDocumentPages::*)(bool),
                 void (TDocumentSide::*)(), void (TDocumentTable::*)(), void (TDocumentTable::*)(bool),
                 void (TDocumentTable::*)(const QString &), TTapeCommand, void (TFileManager::*)(bool)>;

struct TCommandWord {
    const char16_t *Word;
    TOperation Operation;
    const char16_t *Code = nullptr;
};

std::span<const TCommandWord> Words(TWordList list);

} // namespace qvFilMgrWords
