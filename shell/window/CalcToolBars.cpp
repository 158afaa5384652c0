#include "CalcToolBars.h"

#include "Calculat.h"

#include <QAction>
#include <QIcon>

TCalcToolBars::TCalcToolBars(TfrmCalc &window)
{
    TCalcForm &form = window.Form();
    const std::pair<QAction *, const char *> icons[] = {
        {form.tbtnNewFileImage, ":/icons/new.png"},     {form.tbtnOpenFileImage, ":/icons/open.png"},
        {form.tbtnSaveFileImage, ":/icons/save.png"},   {form.tbtnPrintImage, ":/icons/print.png"},
        {form.tbtnPrintPreviewImage, ":/icons/preview.png"},
    };
    for (const auto &[button, file] : icons)
        button->setIcon(QIcon(QLatin1String(file)));
    for (const auto &[button, item] : {std::pair{form.tbtnPrintImage, form.mniPrintToPrinter},
                                       std::pair{form.tbtnPrintPreviewImage, form.mniFilePrintPreview}}) {
        QAction *repeated = item;
        connect(button, &QAction::triggered, this, [repeated] { repeated->trigger(); });
    }
}

TCalcToolBars::~TCalcToolBars() = default;
