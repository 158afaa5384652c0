#include "CalcCommands.h"

#include "CalcDisplay.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"

#include <QAction>

TCalcCommands::TCalcCommands(TfrmCalc &window) : m_window(window)
{
    Connect();
}

TCalcCommands::~TCalcCommands() = default;

void TCalcCommands::Connect()
{
}

bool TCalcCommands::PerformEditTapeAction(const QString &word)
{
    const TMedString in(word);
    TMedBoolean done;
    return m_window.Messages().Send(QStringLiteral("FileMgr_PerformEditTapeAction"), &in, &done) && done.Value;
}
