// The "FileObj_" events the document answers on its mediator and the
// settings it asks of the open-documents manager.
#include "qvFilObj_events.h"

#include "qvFilObj.h"

#include "qvCalObj.h"
#include "qvEntFun.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

namespace {

// Answers a fixed set of events on the document's mediator and fetches settings from the
// open-documents manager's mediator. RegisterFileObjEvents installs the handlers: some pass the
// sender's parameters straight to a manager event, others answer from the document's own tapes,
// pages or function names, or through a Fetch method below. The Get and Fetch methods send one
// manager event and bring back its answer or a fallback, so the document also works with no
// manager attached. UnregisterFileObjEvents removes the handlers by walking this list of names,
// which therefore has to match the registrations.
const QStringList &FileObjEvents()
{
    // Built once, on the first call, and shared afterwards. An event added in
    // RegisterFileObjEvents needs its name here too, or its handler stays on the mediator after
    // unregistering.
    static const QStringList events{
        QStringLiteral("FileObj_ConfirmDeleteTableCol"),     QStringLiteral("FileObj_GetCalcObjectByTapeId"),
        QStringLiteral("FileObj_GetDefaultTablePageHeader"), QStringLiteral("FileObj_GetDefaultTableTitle"),
        QStringLiteral("FileObj_GetDefaultTapePageHeader"),  QStringLiteral("FileObj_GetDefaultTapeTitle"),
        QStringLiteral("FileObj_GetDefaultTrigUnits"),       QStringLiteral("FileObj_GetFunctionLists"),
        QStringLiteral("FileObj_GetMainTapeCalcObject"),     QStringLiteral("FileObj_GetMaxTableDataCols"),
        QStringLiteral("FileObj_GetStartupDecimalPlaces"),   QStringLiteral("FileObj_PostMainFormWindowsMsg"),
        QStringLiteral("FileObj_SetMaxTableDataCols"),       QStringLiteral("FileObj_StoreCharsToResend"),
        QStringLiteral("FileObj_StoreNewEmbeddedSeriesChars"), QStringLiteral("FileObj_SyncAnnotColVisibilityStates"),
    };
    return events;
}

} // namespace

// The fallback travels inside the parameter that is sent, so an event nobody answers comes back
// with that same value.
bool TDocumentRelays::AskBoolean(const QString &event, bool fallback) const
{
    return m_doc.Ask(event, TMedBoolean(fallback)).Value;
}

// The handlers keep a pointer to this object, so UnregisterFileObjEvents has to run before the
// object goes away if the mediator can still be asked.
void TDocumentRelays::RegisterFileObjEvents()
{
    TStMediator &m = m_doc.m_mediator;
    // A relay passes the sender's objects on; unanswered, they stay as the
    // sender filled them.
    const auto relay = [this](const QString &event) {
        // The event name is captured by copy because the handler outlives this call, while the
        // reference passed to relay does not. The name held here is the manager's, not the one the
        // document answers to.
        return [this, event](const TMedParam *in, TMedParam *out) {
            // The manager is looked up when the event arrives, not at registration, so one
            // attached or detached later is respected.
            if (m_doc.m_managerMediator && m_doc.m_managerMediator->IsHandled(event))
                m_doc.m_managerMediator->Handle(event, in, out);
        };
    };
    m.Add(QStringLiteral("FileObj_ConfirmDeleteTableCol"), relay(QStringLiteral("FileMgr_ConfirmDeleteTableCol")));
    m.AddTyped<TMedChar, TMedFileObj_CalculatorObject_Out>(
        QStringLiteral("FileObj_GetCalcObjectByTapeId"),
        [this](const TMedChar *in, TMedFileObj_CalculatorObject_Out *out) {
            // The result is overwritten in either case: a request without an id yields a null
            // tape, not whatever the sender had left there.
            if (out)
                out->Tape = in ? m_doc.FindTapeById(in->Value) : nullptr;
        });
    m.Add(QStringLiteral("FileObj_GetDefaultTablePageHeader"),
          relay(QStringLiteral("FileMgr_GetDefaultTablePageHeader")));
    m.Add(QStringLiteral("FileObj_GetDefaultTableTitle"), relay(QStringLiteral("FileMgr_GetDefaultTableTitle")));
    // Unlike the table header above, this goes through the Fetch method, so the sender gets the
    // same answer ResetToUntitled gives the tapes, fallback included.
    m.AddTyped<TMedParam, TMedString>(QStringLiteral("FileObj_GetDefaultTapePageHeader"),
                                      [this](const TMedParam *, TMedString *out) {
                                          if (out)
                                              out->Value = FetchDefaultTapePageHeader();
                                      });
    m.AddTyped<TMedParam, TMedString>(QStringLiteral("FileObj_GetDefaultTapeTitle"),
                                      [this](const TMedParam *, TMedString *out) {
                                          if (out)
                                              out->Value = FetchDefaultTapeTitle();
                                      });
    m.AddTyped<TMedParam, TMedChar>(QStringLiteral("FileObj_GetDefaultTrigUnits"),
                                    [this](const TMedParam *, TMedChar *out) {
                                        if (out)
                                            out->Value = FetchDefaultTrigUnits();
                                    });
    // Needs nothing from the document, hence no captured pointer.
    m.AddTyped<TMedParam, TMedFunctionListGroup>(QStringLiteral("FileObj_GetFunctionLists"),
                                                 [](const TMedParam *, TMedFunctionListGroup *out) {
                                                     if (out)
                                                         out->FunctionList = qvEntFun::TypedNameList();
                                                 });
    m.AddTyped<TMedParam, TMedObjectReference>(QStringLiteral("FileObj_GetMainTapeCalcObject"),
                                               [this](const TMedParam *, TMedObjectReference *out) {
                                                   // Hands out a plain pointer; the document keeps
                                                   // ownership of the main tape, so the receiver must
                                                   // not delete it.
                                                   if (out)
                                                       out->Set<TCalculator>(m_mainTape.get());
                                               });
    m.Add(QStringLiteral("FileObj_GetMaxTableDataCols"),
          [forward = relay(QStringLiteral("FileMgr_GetMaxTableDataCols"))](const TMedParam *in, TMedParam *out) {
              // 20 is the answer when no manager handles the event. It is set before forwarding so
              // that a manager's own number, say 30, replaces it; the other way round 20 would
              // always win. A parameter of another type skips this and is still forwarded.
              if (auto *value = dynamic_cast<TMedInteger *>(out))
                  value->Value = 20;
              forward(in, out);
          });
    m.AddTyped<TMedParam, TMedInteger>(QStringLiteral("FileObj_GetStartupDecimalPlaces"),
                                       [this](const TMedParam *, TMedInteger *out) {
                                           if (out)
                                               out->Value = FetchStartupDecimalPlaces();
                                       });
    m.Add(QStringLiteral("FileObj_PostMainFormWindowsMsg"), relay(QStringLiteral("FileMgr_PostMainFormWindowsMsg")));
    m.Add(QStringLiteral("FileObj_SetMaxTableDataCols"), relay(QStringLiteral("FileMgr_SetMaxTableDataCols")));
    m.Add(QStringLiteral("FileObj_StoreCharsToResend"), relay(QStringLiteral("FileMgr_StoreCharsToResend")));
    m.Add(QStringLiteral("FileObj_StoreNewEmbeddedSeriesChars"),
          relay(QStringLiteral("FileMgr_StoreNewEmbeddedSeriesChars")));
    m.AddTyped<TMedBoolean, TMedParam>(QStringLiteral("FileObj_SyncAnnotColVisibilityStates"),
                                       [this](const TMedBoolean *in, TMedParam *) {
                                           // Without an input value the annotation columns stay as
                                           // they are.
                                           if (in)
                                               m_doc.PageSet().EnableAnnots(in->Value);
                                       });
}

void TDocumentRelays::UnregisterFileObjEvents()
{
    for (const QString &event : FileObjEvents())
        m_doc.m_mediator.Remove(event);
}

// --- Settings asked of the open-documents manager --------------------------------------

bool TDocumentRelays::GetAkeyIsPluskeyOption() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAkeyIsPluskeyOption"), true);
}

bool TDocumentRelays::GetAddingMachineCentsMode() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAddingMachineCentsMode"), true);
}

bool TDocumentRelays::GetAutoIncreaseDecimalPlacesOption() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAutoIncreaseDecimalPlacesOption"), true);
}

bool TDocumentRelays::GetAutoSetTotalTypeOption() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAutoSetTotalTypeOption"), true);
}

// The number is returned as answered; ResetForReading cuts it to its low byte before turning it
// into an option.
int TDocumentRelays::GetDefaultDataEntryOption() const
{
    return m_doc.Ask(QStringLiteral("FileMgr_GetDefaultDataEntryOption"), TMedInteger(1)).Value;
}

QString TDocumentRelays::FetchDefaultTapePageHeader() const
{
    return m_doc.Ask(QStringLiteral("FileMgr_GetDefaultTapePageHeader"), TMedString()).Value;
}

QString TDocumentRelays::FetchDefaultTapeTitle() const
{
    return m_doc.Ask(QStringLiteral("FileMgr_GetDefaultTapeTitle"), TMedString()).Value;
}

// Also read by EmptyAsNewTape, so an emptied tape and a sender of the event get the same units,
// 'D' if nobody answers.
QChar TDocumentRelays::FetchDefaultTrigUnits() const
{
    return m_doc.Ask(QStringLiteral("FileMgr_GetDefaultTrigUnits"), TMedChar(u'D')).Value;
}

QString TDocumentRelays::GetGrandTotalCreationDisplayState() const
{
    return m_doc.Ask(QStringLiteral("FileMgr_GetGrandTotalCreationDisplayState"), TMedString(QStringLiteral("SL")))
        .Value;
}

QString TDocumentRelays::GetGroupTotalCreationDisplayState() const
{
    return m_doc.Ask(QStringLiteral("FileMgr_GetGroupTotalCreationDisplayState"), TMedString(QStringLiteral("SL")))
        .Value;
}

bool TDocumentRelays::GetShowGrandTotalItemCount() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowGrandTotalItemCount"), false);
}

bool TDocumentRelays::GetShowGroupTotalItemCount() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowGroupTotalItemCount"), false);
}

bool TDocumentRelays::GetShowSeriesTotalItemCount() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowSeriesTotalItemCount"), false);
}

bool TDocumentRelays::GetShowingThousandSeparator() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowingThousandSeparator"), true);
}

bool TDocumentRelays::GetShowingThousandthSeparator() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowingThousandthSeparator"), true);
}

// Serves both the event above and EmptyAsNewTape; two places when nobody answers.
int TDocumentRelays::FetchStartupDecimalPlaces() const
{
    return m_doc.Ask(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), TMedInteger(2)).Value;
}

int TDocumentRelays::GetStartupRoundingMethod() const
{
    // Keeps the low byte, so the result lies between 0 and 255: an answer of 257 becomes 1, and -1
    // becomes 255. The fallback 0 is the method a file records as "up".
    return m_doc.Ask(QStringLiteral("FileMgr_GetStartupRoundingMethod"), TMedInteger(0)).Value &
           0xFF;
}

// The caller's scheme is itself the answer parameter. With no manager or no handler it stays
// untouched, so the caller must fill it with usable colors first.
void TDocumentRelays::GetTapeScreenColorScheme(TTapeColorScheme &scheme) const
{
    const QString event = QStringLiteral("FileMgr_GetTapeScreenColorScheme");
    if (m_doc.m_managerMediator && m_doc.m_managerMediator->IsHandled(event))
        m_doc.m_managerMediator->Handle(event, nullptr, &scheme);
}

void TDocumentRelays::GetTapeScreenFont(QFont &font) const
{
    TMedFont answer;
    // The caller's font goes in as the fallback, so an unanswered event gives the same font back.
    answer.Font = font;
    font = m_doc.Ask(QStringLiteral("FileMgr_GetTapeScreenFont"), answer).Font;
}

TFontStyles TDocumentRelays::GetTapeScreenTLFontStyleAdjust() const
{
    // The fallback is a default-constructed parameter, so the caller cannot tell an unanswered
    // event from a manager that answers with that same value.
    return m_doc.Ask(QStringLiteral("FileMgr_GetTapeScreenTLFontStyleAdjust"), TMedFontStyles())
        .Styles;
}
