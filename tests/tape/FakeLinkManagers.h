// A fake of the link and copy managers for the tape tests: it records what
// the tape asks of them.
#pragma once

#include "TapeHarness.h"

#include <QString>

#include <vector>

// Records what the tape asks of the link and copy managers. A destination
// of a permanent link receives the source's total, as the link manager
// would write it.
struct TFakeManagers {
    // One entry per call, in call order. Text holds the suffix, the entry text or the unlink
    // option, depending on Event; Terminator is filled only for the two store commands.
    struct TRequest {
        QString Event;
        int Row = 0;
        QString Text;
        QString Terminator;
    };

    // The handlers capture this object, so it must stay at its address and outlive the last
    // request the tape sends through the mediator.
    explicit TFakeManagers(TTestTape &tape) : Tape(tape)
    {
        TStMediator &m = tape.Mediator;
        m.AddTyped<TMedLnkMgr_SetLinkData_In, TMedBoolean>(
            QStringLiteral("LinkMgr_SetAsLinkSource"), [this](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
                Requests.push_back({QStringLiteral("source"), in->Row, in->Suffix, {}});
                // A later source request replaces this row, so a destination is fed from the
                // latest source.
                Source = in->Row;
                if (out)
                    out->Value = true;
            });
        m.AddTyped<TMedLnkMgr_SetLinkData_In, TMedBoolean>(
            QStringLiteral("LinkMgr_SetAsLinkDest"), [this](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
                Requests.push_back({QStringLiteral("destination"), in->Row, in->Suffix, {}});
                // Until a source has been requested, a destination is recorded and accepted but
                // its entry stays as it is.
                if (FeedDestinations && Source > 0) {
                    const QString entry = Tape->Rows().GetEntryText(in->Row);
                    // The source's text goes after what the destination already holds: "+" with a
                    // source of "5.00" becomes "+5.00".
                    Tape->Rows().SetCellText(Tape->Layout().EntriesColumn(), in->Row,
                                             entry + Tape->Rows().GetEntryText(Source));
                }
                if (out)
                    out->Value = true;
            });
        m.AddTyped<TMedLnkMgr_StoreEntryLinkCommand_In, TMedParam>(
            QStringLiteral("LinkMgr_StoreEntryLinkCommand"),
            [this](const TMedLnkMgr_StoreEntryLinkCommand_In *in, TMedParam *) {
                Requests.push_back({QStringLiteral("link command"), in->Row, in->EntryText, in->Terminator});
            });
        m.AddTyped<TMedCopyMgr_StoreEntryCopyCommand_In, TMedParam>(
            QStringLiteral("CopyMgr_StoreEntryCopyCommand"),
            [this](const TMedCopyMgr_StoreEntryCopyCommand_In *in, TMedParam *) {
                Requests.push_back({QStringLiteral("copy command"), in->Row, in->EntryText, in->Terminator});
            });
        m.AddTyped<TMedLnkMgr_UnLinkData_In, TMedParam>(
            QStringLiteral("LinkMgr_Unlink"), [this](const TMedLnkMgr_UnLinkData_In *in, TMedParam *) {
                Requests.push_back({QStringLiteral("unlink"), in->Row, QString(QLatin1Char(in->Option)), {}});
            });
    }

    TTestTape &Tape;
    std::vector<TRequest> Requests;
    // A row number, not adjusted when lines move and not reset by an unlink.
    int Source = -1;
    // Set to false to record and accept destinations without changing the tape.
    bool FeedDestinations = true;
};
