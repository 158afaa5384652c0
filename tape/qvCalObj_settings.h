// The settings of one tape that its collaborators read: data entry, rounding,
// decimal places, separators, item counts and total-line style.
#pragma once

#include "FontStyles.h"

#include <QChar>
#include <QString>
#include <optional>

// How typing starts and ends series. Files and the options dialog store it
// as its number.
enum class TDataEntryOption {
    ManualStart = 1,
    AutoStart = 2,
    EnterKeyStart = 3,
    AutoEmbed = 4,
    AddingMachine = 5,
};

// The option of a stored number; none for a number that names no option.
std::optional<TDataEntryOption> DataEntryOptionOfNumber(int number);
int DataEntryOptionNumber(TDataEntryOption option);

struct TTapeSettings {
    TDataEntryOption DataEntryOption = TDataEntryOption::ManualStart;
    int RoundingMethod = 0;    // 0 "up", 1 "even"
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

    TDataEntryOption GetDataEntryOption() const { return DataEntryOption; }
    bool IsAutoEmbedMode() const { return DataEntryOption == TDataEntryOption::AutoEmbed; }
    bool IsAutoStartMode() const { return DataEntryOption == TDataEntryOption::AutoStart; }
    bool IsEnterKeyStartMode() const { return DataEntryOption == TDataEntryOption::EnterKeyStart; }
    bool IsAddingMachineMode() const { return DataEntryOption == TDataEntryOption::AddingMachine; }
    int GetDefaultDecimalPlaces() const { return DefaultDecimalPlaces; }
    const QString &GetDefaultTotalType() const { return DefaultTotalType; }
    QChar GetDefaultTrigUnits() const { return DefaultTrigUnits; }
    int GetRoundingMethod() const { return RoundingMethod; }
    // "even" for method 1, else "up".
    QString GetRoundingMethodName() const;
    bool IsAKeyPlusKey() const { return AKeyIsPlusKey; }
    bool IsAddingMachineCents() const { return AddingMachineCents; }
    bool IsAutoIncreaseDecimalPlaces() const { return AutoIncreaseDecimalPlaces; }
    bool IsAutoSetTotalType() const { return AutoSetTotalType; }
    bool IsShowSeriesTotalItemCount() const { return ShowSeriesTotalItemCount; }
    bool IsShowGroupTotalItemCount() const { return ShowGroupTotalItemCount; }
    bool IsShowGrandTotalItemCount() const { return ShowGrandTotalItemCount; }
    bool IsThousandSeparatorsShown() const { return ThousandSeparators; }
    bool IsThousandthSeparatorsShown() const { return ThousandthSeparators; }
    TFontStyles GetTotalLineFontStyle() const { return TotalLineFontStyle; }
    const QString &GetGrandTotalCreationMode() const { return GrandTotalCreationMode; }
    const QString &GetGroupTotalCreationMode() const { return GroupTotalCreationMode; }
};
