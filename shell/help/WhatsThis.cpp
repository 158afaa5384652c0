/*
 * Cuts a tool tip at its first bar for the hint window: "Save|Writes the file" shows "Writes the
 * file".
 */
#include "WhatsThis.h"

#include "qxGloObj.h"
#include "tZorHint.h"

#include <QWidget>

namespace WhatsThis {

QString LongHintPart(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void ShowLongHint(const QWidget &control)
{
    if (TZor_HintWindow *window = qxGloObj::HintWindow())
        window->ShowHintText(LongHintPart(control.toolTip()));
}

} // namespace WhatsThis
