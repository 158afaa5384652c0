// The arrows of a spin box where its style draws them: a click there steps
// the box as the user's click does.
#pragma once

#include <QAbstractSpinBox>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace SpinArrows {

// The centre of the box's up (SC_SpinBoxUp) or down (SC_SpinBoxDown) arrow.
inline QPoint Centre(const QAbstractSpinBox &box, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(&box);
    option.frame = true;
    option.buttonSymbols = box.buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.subControls = arrow;
    return box.style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, &box).center();
}

} // namespace SpinArrows
