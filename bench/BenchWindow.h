// The main window shown with a document file open in it, for the window
// benchmarks.
#pragma once

#include "CalcMessages.h"
#include "Calculat.h"
#include "qxGloTyp_params.h"

#include <QCoreApplication>

// Shows the window and opens the file; false when it did not open.
inline bool ShowWithDocument(TfrmCalc &window, const QString &path)
{
    window.show();
    QCoreApplication::sendPostedEvents();
    const TMedString name(path);
    TMedBoolean opened;
    window.Messages().Send(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
    QCoreApplication::sendPostedEvents();
    return opened.Value;
}
