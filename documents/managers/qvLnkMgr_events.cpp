// The link manager's mediator events.
#include "qvLnkMgr.h"

#include "MediatorHandlers.h"
#include "StMediator.h"
#include "qxGloTyp_params.h"

using MediatorHandlers::Typed;

namespace {

// In the order they are registered.
const QString EventNames[] = {
    QStringLiteral("LinkMgr_GetCalcObjectByTapeId"),
    QStringLiteral("LinkMgr_GetDummyLinkDestLinkId"),
    QStringLiteral("LinkMgr_GetDummyLinkSourceLinkId"),
    QStringLiteral("LinkMgr_GetLinkNumberList"),
    QStringLiteral("LinkMgr_GetNewLinkNumber"),
    QStringLiteral("LinkMgr_GetCurrentSessionId"),
    QStringLiteral("LinkMgr_IsValidLinkCommandString"),
    QStringLiteral("LinkMgr_PasteMultSeriesCircLink"),
    QStringLiteral("LinkMgr_PasteSeriesCircLink"),
    QStringLiteral("LinkMgr_PotentialCircLink"),
    QStringLiteral("LinkMgr_RefreshLinkDestsInSeries"),
    QStringLiteral("LinkMgr_RemoveBrokenLinks"),
    QStringLiteral("LinkMgr_SetAsLinkDest"),
    QStringLiteral("LinkMgr_SetAsLinkSource"),
    QStringLiteral("LinkMgr_SetAsTotalLinkDest"),
    QStringLiteral("LinkMgr_SetAsTotalLinkSource"),
    QStringLiteral("LinkMgr_StoreEntryLinkCommand"),
    QStringLiteral("LinkMgr_Unlink"),
    QStringLiteral("LinkMgr_UpdateLinksDisplay"),
    QStringLiteral("LinkMgr_ZTLDeletionCircLink"),
};

} // namespace

// Builds one handler per name in EventNames and adds them to the mediator pair by pair, the
// handler at index i under the name at index i. The position in the array is the only tie between
// the two, so a new event must go into both lists at the same place. The lambdas that capture this
// call into the manager directly, so the registrations must not outlive it.
void TLinkManager::RegisterEvents()
{
    // Handlers do nothing for parameter objects of another class.
    const TStMediator::THandler handlers[] = {
        Typed<TMedChar, TMedLnkMgr_CalculatorObject_Out>(
            [this](const TMedChar *in, TMedLnkMgr_CalculatorObject_Out *out) {
                // An event can be raised with a null parameter object, as CopySourceAnnotation
                // does when it passes nullptr for out, so the pointers are tested before use here
                // and in the handlers below.
                if (in && out)
                    out->Tape = FindTapeById(in->Value);
            }),
        Typed<TMedString, TMedString>([](const TMedString *in, TMedString *out) {
            if (in && out)
                out->Value = MakeDummyDestCommand(in->Value);
        }),
        Typed<TMedParam, TMedString>([](const TMedParam *, TMedString *out) {
            if (out)
                out->Value = MakeDummySourceCommand();
        }),
        Typed<TMedStringListPointer, TMedParam>([this](const TMedStringListPointer *in, TMedParam *) {
            // The caller's own list is reached through the in object and passed on by reference;
            // the out object is ignored.
            if (in && in->List)
                ListLinkIds(*in->List);
        }),
        Typed<TMedParam, TMedString>([this](const TMedParam *, TMedString *out) {
            if (out)
                out->Value = NewLinkId();
        }),
        Typed<TMedParam, TMedString>([this](const TMedParam *, TMedString *out) {
            if (out)
                out->Value = m_sessionId;
        }),
        Typed<TMedLnkMgr_CheckValidLinkCmnd_In, TMedLnkMgr_CheckValidLinkCmnd_Out>(
            [this](const TMedLnkMgr_CheckValidLinkCmnd_In *in, TMedLnkMgr_CheckValidLinkCmnd_Out *out) {
                if (in && out)
                    out->Valid = CheckQuickLinkCommand(in->CommandText, in->DestinationRow, in->DestinationTape,
                                                       out->Message);
            }),
        Typed<TMedLnkMgr_PasteMultipleSeriesCircLink_In, TMedLnkMgr_PasteMultipleSeriesCircLink_Out>(
            [this](const TMedLnkMgr_PasteMultipleSeriesCircLink_In *in,
                   TMedLnkMgr_PasteMultipleSeriesCircLink_Out *out) {
                // All of these pointers are dereferenced below. If one is null the handler returns
                // without writing, and out keeps whatever the caller put there.
                if (!in || !out || !in->DestinationTape || !in->LinkInfoList)
                    return;
                out->CircularLink =
                    CheckPasteMultipleSeries(*in->DestinationTape, in->PasteRow, in->LastGroupTotalRangeEnd,
                                             in->LastGrandTotalRangeEnd, *in->LinkInfoList, in->PastedLineCount);
                // Read only after the check above has run. The circle checks in this function
                // share the one m_lastCircularPath member, so the path is copied into the caller's
                // object before another check can run.
                out->Message = m_lastCircularPath;
            }),
        Typed<TMedLnkMgr_PasteSeriesCircLink_In, TMedLnkMgr_PasteSeriesCircLink_Out>(
            [this](const TMedLnkMgr_PasteSeriesCircLink_In *in, TMedLnkMgr_PasteSeriesCircLink_Out *out) {
                if (!in || !out || !in->LinkInfoList)
                    return;
                out->CircularLink = CheckPasteSeries(*in->LinkInfoList);
                out->Message = m_lastCircularPath;
            }),
        Typed<TMedLnkMgr_PotentialCircLink_In, TMedBoolean>(
            [this](const TMedLnkMgr_PotentialCircLink_In *in, TMedBoolean *out) {
                // On this early return neither the answer nor the Message of the in object is
                // touched, so the caller's initial values stand.
                if (!in || !out || !in->Tape)
                    return;
                out->Value = CheckPotentialLink(*in->Tape, in->Row, in->Text);
                // The in object carries the path back.
                const_cast<TMedLnkMgr_PotentialCircLink_In *>(in)->Message = m_lastCircularPath;
            }),
        Typed<TMedLnkMgr_RefreshLinkDestsInSeries_In, TMedParam>(
            [this](const TMedLnkMgr_RefreshLinkDestsInSeries_In *in, TMedParam *) {
                if (in && in->Tape)
                    RefreshSeriesLinkDestinations(*in->Tape, in->Row);
            }),
        [this](const TMedParam *, TMedParam *) { ClearBrokenLinks(); },
        Typed<TMedLnkMgr_SetLinkData_In, TMedBoolean>([this](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
            // This handler and the next take the same parameter classes and differ only in the
            // method they call. Swapping them would still compile and pass the size check, but
            // would exchange LinkMgr_SetAsLinkDest and LinkMgr_SetAsLinkSource.
            if (in && out && in->Tape)
                out->Value = PasteAsLinkDest(*in->Tape, in->Row, in->Suffix);
        }),
        Typed<TMedLnkMgr_SetLinkData_In, TMedBoolean>([this](const TMedLnkMgr_SetLinkData_In *in, TMedBoolean *out) {
            if (in && out && in->Tape)
                out->Value = CopyAsLinkSource(*in->Tape, in->Row, in->Suffix);
        }),
        Typed<TMedLnkMgr_SetTotalLinkDestData_In, TMedBoolean>(
            [this](const TMedLnkMgr_SetTotalLinkDestData_In *in, TMedBoolean *) {
                // The answer stays false: callers do not read it.
                if (in && in->DestinationTape && in->SourceTape)
                    MakeTotalLinkDest(*in->DestinationTape, in->DestinationRow, in->Text, in->SourceRow,
                                      *in->SourceTape);
            }),
        Typed<TMedLnkMgr_SetTotalLinkSourceData_In, TMedLnkMgr_SetTotalLinkSourceData_Out>(
            [this](const TMedLnkMgr_SetTotalLinkSourceData_In *in, TMedLnkMgr_SetTotalLinkSourceData_Out *out) {
                // Done takes the return value, while the Message member of the same out object is
                // handed to the call as an argument.
                if (in && out && in->Tape)
                    out->Done = MakeTotalLinkSource(*in->Tape, in->Row, out->Message);
            }),
        Typed<TMedLnkMgr_StoreEntryLinkCommand_In, TMedParam>(
            [this](const TMedLnkMgr_StoreEntryLinkCommand_In *in, TMedParam *) {
                if (in && in->Tape)
                    StoreLinkCommand(in->EntryText, *in->Tape, in->Row, in->Terminator);
            }),
        Typed<TMedLnkMgr_UnLinkData_In, TMedParam>([this](const TMedLnkMgr_UnLinkData_In *in, TMedParam *) {
            // Option is a single 8-bit character, widened as Latin-1 before it reaches
            // UnlinkEntry.
            if (in && in->Tape)
                UnlinkEntry(*in->Tape, in->Row, QLatin1Char(in->Option));
        }),
        [this](const TMedParam *, TMedParam *) { RefreshLinkAnnotations(); },
        Typed<TMedLnkMgr_ZTLDeletionCircLink_In, TMedBoolean>(
            [this](const TMedLnkMgr_ZTLDeletionCircLink_In *in, TMedBoolean *out) {
                if (!in || !out || !in->Tape)
                    return;
                // The answer goes into a TMedBoolean, which is used here for the yes or no alone,
                // so the path travels back in the in object as it does for
                // LinkMgr_PotentialCircLink. Writing through the const_cast is defined only if the
                // caller's object was not itself declared const.
                out->Value = CheckZeroTotalDeletion(*in->Tape, in->Row);
                const_cast<TMedLnkMgr_ZTLDeletionCircLink_In *>(in)->Message = m_lastCircularPath;
            }),
    };
    // Stops the build when a name or a handler is added on one side only. It compares the counts,
    // not the order, so a pair in the wrong place goes unnoticed.
    static_assert(std::size(handlers) == std::size(EventNames));
    for (size_t i = 0; i < std::size(EventNames); ++i)
        m_mediator->Add(EventNames[i], handlers[i]);
}

// Takes out each name that RegisterEvents added, using the same array, so the two cannot drift
// apart. It has to run while the mediator still exists and before the manager goes away, because
// the stored handlers hold a plain this pointer.
void TLinkManager::UnregisterEvents()
{
    for (const QString &name : EventNames)
        m_mediator->Remove(name);
}
