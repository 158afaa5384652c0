// The "FileObj_" events the document answers on its mediator and the
// settings it asks of the open-documents manager.
#include "qvFilObj.h"

#include "qvCalObj.h"
#include "qvEntFun.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

namespace {

const QStringList &FileObjEvents()
{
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

void TQvFile::Send(const QString &event, const TMedParam *in) const
{
    if (m_managerMediator && m_managerMediator->IsHandled(event))
        m_managerMediator->Handle(event, in, nullptr);
}

bool TQvFile::AskBoolean(const QString &event, bool fallback) const
{
    return Ask(event, TMedBoolean(fallback)).Value;
}

void TQvFile::RegisterFileObjEvents()
{
    TStMediator &m = m_mediator;
    // A relay passes the sender's objects on; unanswered, they stay as the
    // sender filled them.
    const auto relay = [this](const QString &event) {
        return [this, event](const TMedParam *in, TMedParam *out) {
            if (m_managerMediator && m_managerMediator->IsHandled(event))
                m_managerMediator->Handle(event, in, out);
        };
    };
    m.Add(QStringLiteral("FileObj_ConfirmDeleteTableCol"), relay(QStringLiteral("FileMgr_ConfirmDeleteTableCol")));
    m.AddTyped<TMedChar, TMedFileObj_CalculatorObject_Out>(
        QStringLiteral("FileObj_GetCalcObjectByTapeId"),
        [this](const TMedChar *in, TMedFileObj_CalculatorObject_Out *out) {
            if (out)
                out->Tape = in ? FindTapeById(in->Value) : nullptr;
        });
    m.Add(QStringLiteral("FileObj_GetDefaultTablePageHeader"),
          relay(QStringLiteral("FileMgr_GetDefaultTablePageHeader")));
    m.Add(QStringLiteral("FileObj_GetDefaultTableTitle"), relay(QStringLiteral("FileMgr_GetDefaultTableTitle")));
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
    m.AddTyped<TMedParam, TMedFunctionListGroup>(QStringLiteral("FileObj_GetFunctionLists"),
                                                 [](const TMedParam *, TMedFunctionListGroup *out) {
                                                     if (out)
                                                         out->FunctionList = qvEntFun::TypedNameList();
                                                 });
    m.AddTyped<TMedParam, TMedObjectReference>(QStringLiteral("FileObj_GetMainTapeCalcObject"),
                                               [this](const TMedParam *, TMedObjectReference *out) {
                                                   if (out)
                                                       out->Set<TCalculator>(m_mainTape.get());
                                               });
    m.Add(QStringLiteral("FileObj_GetMaxTableDataCols"),
          [forward = relay(QStringLiteral("FileMgr_GetMaxTableDataCols"))](const TMedParam *in, TMedParam *out) {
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
                                           if (in)
                                               EnableAnnots(in->Value);
                                       });
}

void TQvFile::UnregisterFileObjEvents()
{
    for (const QString &event : FileObjEvents())
        m_mediator.Remove(event);
}

// --- Settings asked of the open-documents manager --------------------------------------

bool TQvFile::GetAkeyIsPluskeyOption() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAkeyIsPluskeyOption"), true);
}

bool TQvFile::GetAddingMachineCentsMode() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAddingMachineCentsMode"), true);
}

bool TQvFile::GetAutoIncreaseDecimalPlacesOption() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAutoIncreaseDecimalPlacesOption"), true);
}

bool TQvFile::GetAutoSetTotalTypeOption() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetAutoSetTotalTypeOption"), true);
}

int TQvFile::GetDefaultDataEntryOption() const
{
    return Ask(QStringLiteral("FileMgr_GetDefaultDataEntryOption"), TMedInteger(1)).Value;
}

QString TQvFile::FetchDefaultTapePageHeader() const
{
    return Ask(QStringLiteral("FileMgr_GetDefaultTapePageHeader"), TMedString()).Value;
}

QString TQvFile::FetchDefaultTapeTitle() const
{
    return Ask(QStringLiteral("FileMgr_GetDefaultTapeTitle"), TMedString()).Value;
}

QChar TQvFile::FetchDefaultTrigUnits() const
{
    return Ask(QStringLiteral("FileMgr_GetDefaultTrigUnits"), TMedChar(u'D')).Value;
}

QString TQvFile::GetGrandTotalCreationDisplayState() const
{
    return Ask(QStringLiteral("FileMgr_GetGrandTotalCreationDisplayState"), TMedString(QStringLiteral("SL")))
        .Value;
}

QString TQvFile::GetGroupTotalCreationDisplayState() const
{
    return Ask(QStringLiteral("FileMgr_GetGroupTotalCreationDisplayState"), TMedString(QStringLiteral("SL")))
        .Value;
}

bool TQvFile::GetShowGrandTotalItemCount() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowGrandTotalItemCount"), false);
}

bool TQvFile::GetShowGroupTotalItemCount() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowGroupTotalItemCount"), false);
}

bool TQvFile::GetShowSeriesTotalItemCount() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowSeriesTotalItemCount"), false);
}

bool TQvFile::GetShowingThousandSeparator() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowingThousandSeparator"), true);
}

bool TQvFile::GetShowingThousandthSeparator() const
{
    return AskBoolean(QStringLiteral("FileMgr_GetShowingThousandthSeparator"), true);
}

int TQvFile::FetchStartupDecimalPlaces() const
{
    return Ask(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), TMedInteger(2)).Value;
}

int TQvFile::GetStartupRoundingMethod() const
{
    return Ask(QStringLiteral("FileMgr_GetStartupRoundingMethod"), TMedInteger(0)).Value &
           0xFF;
}

void TQvFile::GetTapeScreenColorScheme(TTapeColorScheme &scheme) const
{
    const QString event = QStringLiteral("FileMgr_GetTapeScreenColorScheme");
    if (m_managerMediator && m_managerMediator->IsHandled(event))
        m_managerMediator->Handle(event, nullptr, &scheme);
}

void TQvFile::GetTapeScreenFont(QFont &font) const
{
    TMedFont answer;
    answer.Font = font;
    font = Ask(QStringLiteral("FileMgr_GetTapeScreenFont"), answer).Font;
}

TFontStyles TQvFile::GetTapeScreenTLFontStyleAdjust() const
{
    return Ask(QStringLiteral("FileMgr_GetTapeScreenTLFontStyleAdjust"), TMedFontStyles())
        .Styles;
}
