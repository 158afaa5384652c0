#pragma once

#include "qvFilObj_part.h"
#include "FontStyles.h"

#include <QChar>
#include <QFont>
#include <QString>

class TTapeColorScheme;

// The "FileObj_" events a document answers on its mediator, most of them
// relayed to the open-documents manager, and the settings the document asks
// of that manager ("FileMgr_" events), each with its fallback when nobody
// answers.
class TDocumentRelays : public TDocumentPart {
public:
    explicit TDocumentRelays(TQvFile &doc) : TDocumentPart(doc) {}

    void RegisterFileObjEvents();
    void UnregisterFileObjEvents();

    // Settings asked of the open-documents manager, with their fallbacks.
    bool GetAkeyIsPluskeyOption() const;
    bool GetAddingMachineCentsMode() const;
    bool GetAutoIncreaseDecimalPlacesOption() const;
    bool GetAutoSetTotalTypeOption() const;
    int GetDefaultDataEntryOption() const;
    QString FetchDefaultTapePageHeader() const;
    QString FetchDefaultTapeTitle() const;
    QChar FetchDefaultTrigUnits() const;
    QString GetGrandTotalCreationDisplayState() const;
    QString GetGroupTotalCreationDisplayState() const;
    bool GetShowGrandTotalItemCount() const;
    bool GetShowGroupTotalItemCount() const;
    bool GetShowSeriesTotalItemCount() const;
    bool GetShowingThousandSeparator() const;
    bool GetShowingThousandthSeparator() const;
    int FetchStartupDecimalPlaces() const;
    int GetStartupRoundingMethod() const;
    void GetTapeScreenColorScheme(TTapeColorScheme &scheme) const;
    void GetTapeScreenFont(QFont &font) const;
    TFontStyles GetTapeScreenTLFontStyleAdjust() const;

private:
    bool AskBoolean(const QString &event, bool fallback) const;
};
