/*
 * Gives the controls of the main window a shared context menu that shows the long hint of the
 * control it was opened on. The constructor fills in missing memory key hints, then attaches keys,
 * tool bar buttons and status controls. A context menu request records the control in
 * m_popupComponent and opens the menu; the item's click arrives later and reads that record.
 */
#include "CalcWhatsThis.h"

#include "Calculat.h"
#include "WhatsThis.h"
#include "zorspin.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// The key is a pointer to a member of the form, so the table can be constant and needs a form only
// when it is read.
struct TKeyHint {
    QToolButton *TCalcForm::*Key;
    const char *Hint;
};

constexpr TKeyHint MemoryKeyHints[] = {
    {&TCalcForm::btnMemPlusTotal, "Mem + Total|Adds the total of the current series to the memory tape."},
    {&TCalcForm::btnMemMinusTotal, "Mem - Total|Subtracts the total of the current series from the memory tape."},
    {&TCalcForm::btnMemRecallTotal, "Recall Memory Total|Types the memory tape's total into the current entry."},
    {&TCalcForm::btnMemPlusEntry, "Mem + Entry|Adds the current entry to the memory tape."},
    {&TCalcForm::btnMemMinusEntry, "Mem - Entry|Subtracts the current entry from the memory tape."},
    {&TCalcForm::btnMemRecallEntry,
     "Recall Memory Entry|Asks for a line number of the memory tape and types that line's value into the "
     "current entry."},
    {&TCalcForm::btnMemClear, "Clear Memory|Erases the memory tape."},
};

} // namespace

TCalcWhatsThis::TCalcWhatsThis(TfrmCalc &window) : m_window(window)
{
    TCalcForm &form = window.Form();
    for (const TKeyHint &hint : MemoryKeyHints) {
        QToolButton *key = form.*hint.Key;
        // A hint the form has set already wins over the table's.
        if (key && key->toolTip().isEmpty())
            key->setToolTip(QString::fromUtf8(hint.Hint));
    }
    for (const auto *keys : {&form.EntryKeys, &form.FunctionKeys, &form.MemoryKeys})
        for (QToolButton *key : *keys)
            AttachTo(*key);
    // A QAction has no context menu of its own, so the popup hangs on the widget the bar made for
    // it. Actions added to the bars after this loop get none.
    for (QToolBar *bar : {form.tbarCommonImages, form.tbarShortcutButtons})
        for (QAction *button : bar->actions())
            if (QWidget *widget = bar->widgetForAction(button))
                AttachTo(*widget);
    for (QWidget *control : std::initializer_list<QWidget *>{form.spnDecimals, form.chkDecimalFloat,
                                                             form.mmoTapeLineNum})
        AttachTo(*control);
    connect(form.pmniWhatIsThis, &QAction::triggered, this, &TCalcWhatsThis::WhatIsThisClick);
}

TCalcWhatsThis::~TCalcWhatsThis() = default;

void TCalcWhatsThis::AttachTo(QWidget &control)
{
    // Qt emits customContextMenuRequested only under this policy; a line edit would otherwise open
    // its own editing menu.
    control.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&control, &QWidget::customContextMenuRequested, this,
            [this, target = &control](const QPoint &at) { PopupOn(*target, at); });
}

void TCalcWhatsThis::PopupOn(QWidget &control, const QPoint &at)
{
    // Recorded before the menu opens, because popup() returns at once and the click comes in a
    // later event.
    m_popupComponent = &control;
    m_window.Form().pmnuWhatIsThis->popup(control.mapToGlobal(at));
}

void TCalcWhatsThis::WhatIsThisClick()
{
    // The QPointer turns null if the control is destroyed while the menu is open; the click then
    // does nothing.
    if (m_popupComponent)
        WhatsThis::ShowLongHint(*m_popupComponent);
}
