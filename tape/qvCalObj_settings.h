// The settings of one tape that its collaborators read: data entry, rounding,
// decimal places, separators, item counts and total-line style.
#pragma once

#include "FontStyles.h"

#include <QChar>
#include <QString>

struct TTapeSettings {
    int DataEntryOption = 1; // 1 ManualStart .. 5 AddingMachine
    int RoundingMethod = 0; // 0 "up", 1 "even"
    int DefaultDecimalPlaces = 2;
    QString DefaultTotalType = QStringLiteral("DE");
    QChar DefaultTrigUnits = QLatin1Char('D');
    bool AddingMachineCents = false;
    bool AKeyIsPlusKey = false;
    bool AutoIncreaseDecimalPlaces = false;
    bool AutoSetTotalType = true;
    bool ShowSeriesTotalItemCount = false;
    bool ShowGroupTotalItemCount = false;
    bool ShowGrandTotalItemCount = false;
    bool ThousandSeparators = true;
    bool ThousandthSeparators = false;
    TFontStyles TotalLineFontStyle = 0;
    QString GrandTotalCreationMode = QStringLiteral("SL");
    QString GroupTotalCreationMode = QStringLiteral("SL");
};
