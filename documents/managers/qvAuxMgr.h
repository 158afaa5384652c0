// qvAuxMgr: the auxiliary-tape manager of a document. It owns the auxiliary
// tapes and keeps the settings that new auxiliary tapes take.
#pragma once

#include "FontStyles.h"
#include "qxGloTyp_colors.h"

#include <QChar>
#include <QString>

#include <vector>

class TCalculator;
class TStMediator;

class TAuxiliaryCalculatorManager {
public:
    explicit TAuxiliaryCalculatorManager(TStMediator *mediator) : m_mediator(mediator) {}
    TAuxiliaryCalculatorManager(const TAuxiliaryCalculatorManager &) = delete;
    TAuxiliaryCalculatorManager &operator=(const TAuxiliaryCalculatorManager &) = delete;

    // The tape of an auxiliary letter; nullptr when there is none.
    TCalculator *FindAuxTapeById(QChar letter) const;
    bool IsTapeIdInUse(QChar letter) const { return FindAuxTapeById(letter) != nullptr; }
    int GetAuxTapeCount() const { return static_cast<int>(m_tapes.size()); }
    const std::vector<TCalculator *> &Tapes() const { return m_tapes; }
    bool AllAuxTapesEmpty() const { return m_tapes.empty(); }
    bool AnyAuxTapeModified() const;

    // Settings for new auxiliary tapes.
    void SetGrandTotalCreationDisplayState(const QString &state) { m_grandTotalState = state; }
    void SetGroupTotalCreationDisplayState(const QString &state) { m_groupTotalState = state; }
    void SetBoldTotalLines(TFontStyles styles) { m_totalLineStyle = styles; }
    void SetColorScheme(const TTapeColorScheme &scheme) { m_colorScheme.Assign(scheme); }
    const QString &GrandTotalCreationDisplayState() const { return m_grandTotalState; }
    const QString &GroupTotalCreationDisplayState() const { return m_groupTotalState; }
    TFontStyles TotalLineFontStyle() const { return m_totalLineStyle; }

private:
    [[maybe_unused]] TStMediator *m_mediator;
    std::vector<TCalculator *> m_tapes;
    QString m_grandTotalState = QStringLiteral("SL");
    QString m_groupTotalState = QStringLiteral("SL");
    TFontStyles m_totalLineStyle = 0;
    TTapeColorScheme m_colorScheme;
};
