/*
 * Runs a command in a fixed order: handler check, question, parameter, send. RunWord is Run with a
 * string parameter, and both report whether the event was sent.
 */
#include "CalcCommandPattern.h"

#include "CalcForm.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qxGloTyp.h"

#include <QAction>

TCalcCommandPattern::TCalcCommandPattern(TfrmCalc &window) : m_window(window)
{
    SetAsker(nullptr);
}

TCalcCommandPattern::TAsker TCalcCommandPattern::SetAsker(TAsker asker)
{
    TAsker replaced = std::move(m_ask);
    if (asker)
        m_ask = std::move(asker);
    else
        m_ask = [this](TQuestion question) { return (m_window.Prompts().*question)(); };
    return replaced;
}

bool TCalcCommandPattern::Run(const QString &event, TQuestion question, const TParamMaker &makeParam) const
{
    if (!m_window.Mediator().IsHandled(event))
        return false;
    // The question comes after the handler check, so the user is never asked about a command that
    // cannot run, and before the parameter is made.
    if (question && !m_ask(question))
        return false;
    const std::unique_ptr<TMedParam> param = makeParam ? makeParam() : nullptr;
    return m_window.Messages().Send(event, param.get(), nullptr);
}

bool TCalcCommandPattern::RunWord(const QString &event, const QString &word, TQuestion question) const
{
    return Run(event, question, [&word] { return std::make_unique<TMedString>(word); });
}

void TCalcCommandPattern::ConnectCheckable(QAction &item, QObject &context, std::function<void(bool before)> handler)
{
    QObject::connect(&item, &QAction::triggered, &context, [&item, handler = std::move(handler)](bool checked) {
        // Qt has flipped the mark already.
        const bool before = !checked;
        // Clicking an unchecked item arrives here as checked = true, so before is false, the item
        // is unchecked again and the handler gets false.
        WithoutEvents(item, [&] { item.setChecked(before); });
        handler(before);
    });
}
