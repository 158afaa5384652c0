/*
 * Gives the image buttons their icons without changing their size, and lets Print and Print
 * Preview trigger the File items they repeat, so the commands themselves are kept in one place.
 */
#include "CalcToolBars.h"

#include "Calculat.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

TCalcToolBars::TCalcToolBars(TfrmCalc &window)
{
    TCalcForm &form = window.Form();
    const std::pair<QAction *, const char *> icons[] = {
        {form.tbtnNewFileImage, ":/icons/new.png"},     {form.tbtnOpenFileImage, ":/icons/open.png"},
        {form.tbtnSaveFileImage, ":/icons/save.png"},   {form.tbtnPrintImage, ":/icons/print.png"},
        {form.tbtnPrintPreviewImage, ":/icons/preview.png"},
    };
    // The images are drawn at 16 pixels; their buttons keep the size the
    // text buttons have, so the window's layout stays as it was.
    form.tbarCommonImages->setIconSize(QSize(16, 16));
    for (const auto &[button, file] : icons) {
        QWidget *widget = form.tbarCommonImages->widgetForAction(button);
        // Measured before the icon is set, since the icon changes the size hint. An action without
        // a widget on this bar gives an invalid size and is left unfixed below.
        const QSize size = widget ? widget->sizeHint() : QSize();
        button->setIcon(QIcon(QLatin1String(file)));
        if (widget && size.isValid())
            widget->setFixedSize(size);
    }
    for (const auto &[button, item] : {std::pair{form.tbtnPrintImage, form.mniPrintToPrinter},
                                       std::pair{form.tbtnPrintPreviewImage, form.mniFilePrintPreview}}) {
        // A plain pointer copy for the lambda, which outlives the loop's variables.
        QAction *repeated = item;
        connect(button, &QAction::triggered, this, [repeated] { repeated->trigger(); });
    }
}

TCalcToolBars::~TCalcToolBars() = default;
