/*
 * Runs two settings dialogs from menu items: a trigger leads to a handler that fetches the
 * application's settings, does nothing when there are none, and otherwise builds the dialog and
 * runs it modally inside RunGuarded.
 */
#include "CalcDialogs.h"

#include "CalcForm.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "CommonDialogs.h"
#include "qvGenOpt.h"
#include "qvOftUsd.h"
#include "qxGloObj.h"
#include "qxGloTyp_functions.h"

#include <QAction>

TCalcDialogs::TCalcDialogs(TfrmCalc &window) : m_window(window)
{
    TCalcForm &form = window.Form();
    connect(form.mniGeneralOptions, &QAction::triggered, this, [this] { GeneralOptionsClick(); });
    connect(form.mniToolsOftenUsedFunctionList, &QAction::triggered, this, [this] { OftenUsedFunctionListClick(); });
}

TCalcDialogs::~TCalcDialogs() = default;

void TCalcDialogs::GeneralOptionsClick()
{
    TApplControlData *settings = qxGloObj::ApplControlData();
    if (!settings)
        return;
    m_window.Messages().RunGuarded([this, settings] {
        TCalcMessages &messages = m_window.Messages();
        // The dialog reports back through this function and so needs no TCalcMessages of its own.
        // The capture refers to the window's message object itself, so it stays usable after the
        // local name is gone.
        auto *dialog = new TfrmGeneralOptions(&m_window, *settings, &m_window.Mediator(),
                                              [&messages](int message, int wParam, int lParam) {
                                                  messages.PostMessage(message, wParam, lParam);
                                              });
        CommonDialogs::ExecuteModal(*dialog);
    });
}

void TCalcDialogs::OftenUsedFunctionListClick()
{
    TApplControlData *settings = qxGloObj::ApplControlData();
    if (!settings)
        return;
    m_window.Messages().RunGuarded([this, settings] {
        // Without a master list the names stay empty and the dialog still opens.
        QStringList available;
        if (const TEntryFunctionMasterList *functions = qxGloObj::EntryFunctionMasterList())
            functions->ListNamesByCategory(0, available);
        auto *dialog = new TfrmOftenUsedFunctions(&m_window, *settings, available);
        CommonDialogs::ExecuteModal(*dialog);
    });
}
