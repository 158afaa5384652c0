/*
 * Sends an edit word to the document and returns true only if the send succeeds and the returned
 * flag is set.
 */
#include "CalcCommands.h"

#include "CalcMessages.h"
#include "Calculat.h"
#include "qxGloTyp_params.h"

TCalcCommands::TCalcCommands(TfrmCalc &window) : m_window(window) {}

TCalcCommands::~TCalcCommands() = default;

bool TCalcCommands::PerformEditTapeAction(const QString &word)
{
    const TMedString in(word);
    TMedBoolean done;
    return m_window.Messages().Send(QStringLiteral("FileMgr_PerformEditTapeAction"), &in, &done) && done.Value;
}
