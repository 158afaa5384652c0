// The structure of a tape read from a file, checked before any tape takes
// it: known line kinds and series types, embedded series, line groups and
// group and grand total blocks opened and closed in order, series settings
// that the series rules can use.
#pragma once

#include "DocumentFileModel.h"

#include <optional>

std::optional<TDocumentFileFault> CheckTapeStructure(const TTapeFileSection &tape);
