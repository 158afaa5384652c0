// qvCpyMgr: the copy manager of a document. A quick copy typed as an entry
// ("c", an optional tape letter, an optional line number) copies the value
// of another tape line into the entry once, without a link. The tape asks
// the manager whether a command is valid, stores it and posts a message;
// when the message runs, the document has the stored command carried out.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

class TCalculator;
class TStMediator;

class TCopyManager {
public:
    // Registers "CopyMgr_IsValidCopyCommandString" and
    // "CopyMgr_StoreEntryCopyCommand" on the document's mediator.
    explicit TCopyManager(TStMediator *mediator);
    ~TCopyManager();
    TCopyManager(const TCopyManager &) = delete;
    TCopyManager &operator=(const TCopyManager &) = delete;

    // A quick copy command as its parser reads it.
    struct TCommand {
        QChar TapeLetter;             // character 0 when none was typed
        TCalculator *Tape = nullptr;  // the lettered tape; nullptr when none answers
        QString Digits;               // the line number; empty for the series total
    };
    // At least two characters, a lower-case "c" first, then (read in lower
    // case) an optional tape letter and either digits or, after a tape
    // letter, nothing.
    std::optional<TCommand> ParseCopyCommand(const QString &text) const;
    // Whether the command may copy into the row of the tape; msg says why
    // not.
    bool ValidateCopyCommand(const QString &text, int destinationRow, TCalculator *destinationTape,
                             QString &msg) const;

    // Keeps the command until ExecuteStoredCopyCommand; a second one
    // replaces it. The tape is kept by its letter: a tape that is gone when
    // the command runs leaves it undone.
    void StoreCopyCommand(const QString &entryText, const TCalculator &tape, int row, const QString &terminator);
    bool HasStoredCommand() const { return m_stored; }
    // Carries the stored command out once and types the key that ended the
    // entry again; a refusal records its message with a beep.
    void ExecuteStoredCopyCommand();

private:
    void RegisterEvents();
    void UnregisterEvents();
    TCalculator *GetCalcObjectByTapeId(QChar letter) const;
    QString GetCurrentSessionId() const;
    bool IsEnabledAuxTapeId(QChar letter) const;
    // The source row of a command, or the refusal's message.
    std::optional<int> SourceRow(const TCommand &command, TCalculator &source, bool executing, QString &msg) const;
    // "T12": the upper-case tape letter and the line number.
    static QString LineText(const TCalculator &tape, int row);
    static QString UnknownTapeMessage(QChar letter);
    QString NoSeriesTotalMessage(const TCalculator &source, bool executing) const;
    // The two ways a copy reaches its entry; each refuses with a message.
    bool CopyIntoNumberEntry(TCalculator &source, int sourceRow, TCalculator &destination);
    bool CopyIntoFunctionArgument(TCalculator &source, int sourceRow, TCalculator &destination);

    TStMediator *m_mediator;
    bool m_stored = false;
    QString m_entryText;
    QChar m_tapeLetter;
    int m_row = 0;
    QString m_terminator; // "\r" for Enter, "=", or the operator typed
};
