/*
 * Adds the converter item to the Tools menu and, when it is triggered, opens the dialog with the
 * current entry's value as its original number.
 */
#include "CalcToolsMenu.h"

#include "CalcMessages.h"
#include "Calculat.h"
#include "QvCnvDlg.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QMenu>

TCalcToolsMenu::TCalcToolsMenu(TfrmCalc &window) : m_window(window)
{
    mniFractionsDecimals = window.Form().mnuTools->addAction(QStringLiteral("Convert Fractions - Decimals - Time"));
    mniFractionsDecimals->setObjectName(QStringLiteral("mniFractionsDecimals"));
    connect(mniFractionsDecimals, &QAction::triggered, this, &TCalcToolsMenu::ConvertFractionsDecimals);
}

TCalcToolsMenu::~TCalcToolsMenu() = default;

void TCalcToolsMenu::ConvertFractionsDecimals()
{
    TMedString entry;
    // Asked before the dialog is made, so without an answer no empty converter appears.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentEntryValue"), nullptr, &entry))
        return;
    TConvertNumberDlg dialog;
    dialog.SetOriginalNumber(entry.Value);
    dialog.Execute(&m_window);
}
