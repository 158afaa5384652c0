// Whether a document's file would read back whole: every count and number
// of the model within the bounds the reader checks, and every line, the
// line count and the size of the written file within the file's own. The
// save refuses a document past one, naming it, before it writes anything.
#pragma once

#include "DocumentFileModel.h"

#include <QString>
#include <QStringList>

namespace DocumentFileBounds {

// The first bound the model or its written lines pass, as a sentence for
// the user; empty when the file reads back.
QString Check(const TDocumentFileModel &model, const QStringList &lines);

} // namespace DocumentFileBounds
