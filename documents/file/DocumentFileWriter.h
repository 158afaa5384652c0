// Turns a document file model into the lines of the file: the header, then
// the sections in their fixed order, every value escaped so that it stays
// on its line. Sections the program does not know come last, as read.
#pragma once

#include "DocumentFileModel.h"

#include <QStringList>

namespace DocumentFileWriter {

QStringList Write(const TDocumentFileModel &model);

} // namespace DocumentFileWriter
