/*
 * Picks the division sign once, at construction, and publishes the object holding it through the
 * mediator. A request for the event returns a pointer to this object, not a copy. The mediator
 * must outlive the object, because the destructor calls it again.
 */
#include "qxGloTyp_records.h"

#include "qvGloPrc_locale.h"
#include "qvGloPrc_probes.h"

namespace {

const QString RulesEventName = QStringLiteral("GloObj_GetDivideOperCharRulesObj");

// Windows primary language ids of the languages that write "/" for division.
constexpr int LangChinese = 0x04;
constexpr int LangJapanese = 0x11;
constexpr int LangKorean = 0x12;

} // namespace

TDivideOperCharRules::TDivideOperCharRules(TStMediator *mediator)
    : TDivideOperCharRules(mediator, qvGloPrc::IsNT5OrLater(), qvGloPrc::SystemPrimaryLanguage())
{
}

TDivideOperCharRules::TDivideOperCharRules(TStMediator *mediator, bool nt5OrLater, int systemPrimaryLanguage)
    : m_divideChar(ChooseDivideChar(nt5OrLater, systemPrimaryLanguage)), m_mediator(mediator)
{
    Register();
}

TDivideOperCharRules::~TDivideOperCharRules()
{
    // The handler captures this, so leaving it registered would let a later request reach a
    // destroyed object.
    if (m_mediator)
        m_mediator->Remove(RulesEventName);
}

void TDivideOperCharRules::Register()
{
    if (!m_mediator)
        return;
    m_mediator->AddTyped<TMedParam, TMedObjectReference>(
        RulesEventName, [this](const TMedParam *in, TMedObjectReference *out) { GetRulesObject(in, out); });
}

QChar TDivideOperCharRules::ChooseDivideChar(bool nt5OrLater, int systemPrimaryLanguage)
{
    const bool cjk = systemPrimaryLanguage == LangChinese || systemPrimaryLanguage == LangJapanese
                     || systemPrimaryLanguage == LangKorean;
    // Both conditions must hold: Korean (0x12) before NT5 still gets "÷".
    return nt5OrLater && cjk ? AlternativeChar : StandardChar;
}

void TDivideOperCharRules::NormalizeDivideChar(QChar &c) const
{
    // With "/" current, "÷" becomes "/", while "/" and "+" pass unchanged.
    if ((c == m_standardChar && m_divideChar == m_alternativeChar)
        || (c == m_alternativeChar && m_divideChar == m_standardChar))
        c = m_divideChar;
}

void TDivideOperCharRules::GetRulesObject(const TMedParam *, TMedObjectReference *out)
{
    if (out)
        out->Set(this);
}
