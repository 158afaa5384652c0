/*
 * Builds the list of controls that Tab visits and moves the focus along it as a ring. Controls
 * makes the list afresh on each call from what is visible and enabled at that moment, so MoveFocus
 * keeps no position between calls and finds it again from the window's focus widget.
 */
#include "CalcTabOrder.h"

#include "CalcForm.h"
#include "Calculat.h"
#include "FileTabControl.h"
#include "TabPageControl.h"
#include "zorspin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

bool TakesTab(const QWidget *control)
{
    // The focus policy is a set of flags: StrongFocus contains TabFocus and passes, ClickFocus
    // does not.
    return control && control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
}

void Add(std::vector<QWidget *> &controls, QWidget *control)
{
    if (TakesTab(control))
        controls.push_back(control);
}

} // namespace

namespace CalcTabOrder {

std::vector<QWidget *> Controls(TfrmCalc &window)
{
    TCalcForm &form = window.Form();
    std::vector<QWidget *> controls;
    TFileTabControl &files = *form.pgeFilesPageControl;
    Add(controls, &files.TabBar());
    if (QWidget *sheet = files.currentWidget()) {
        if (auto *pages = sheet->findChild<TTabPageControl *>()) {
            Add(controls, &pages->TabBar());
            Add(controls, pages->currentWidget());
        }
    }
    // The angle buttons are one stop: the checked one.
    Add(controls, form.rbtnKpRadians->isChecked() ? form.rbtnKpRadians : form.rbtnKpDegrees);
    if (form.pnlMemLineNum->isVisible()) {
        Add(controls, form.edtMemLineNum);
    } else if (form.pnlTableControls->isVisible()) {
        Add(controls, form.spnTableColTotDecimals);
    } else {
        Add(controls, form.mmoTapeLineNum);
        Add(controls, form.spnDecimals);
        Add(controls, form.chkDecimalFloat);
    }
    return controls;
}

bool MoveFocus(TfrmCalc &window, bool next)
{
    const std::vector<QWidget *> controls = Controls(window);
    if (controls.empty())
        return false;
    QWidget *focus = window.focusWidget();
    const auto at = std::find_if(controls.begin(), controls.end(), [focus](const QWidget *control) {
        // The focus may sit on a child, such as the line edit inside a spin box; the listed
        // control around it then counts as the current one.
        return focus && (control == focus || control->isAncestorOf(focus));
    });
    const int count = static_cast<int>(controls.size());
    int index = 0;
    if (at == controls.end())
        index = next ? 0 : count - 1;
    else
        index = (static_cast<int>(at - controls.begin()) + (next ? 1 : count - 1)) % count;
    controls[static_cast<size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace CalcTabOrder
