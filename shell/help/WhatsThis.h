// "What's This?": the long part of a control's hint shown in the
// application's hint window at the pointer.
#pragma once

#include <QString>

class QWidget;

namespace WhatsThis {

// The text after the first "|", or the whole hint when it has none.
QString LongHintPart(const QString &hint);
// The control's hint is its tool tip. Nothing without a hint window or a
// hint.
void ShowLongHint(const QWidget &control);

} // namespace WhatsThis
