// Links read from a file, checked for circles before any tape uses them.
// The tapes' link ends are listed as the document's tapes list them and
// searched with the link manager's own graph, so a link the program lets
// the user make is never broken here, and what is broken here the program
// would have refused. A link that closes a circle is removed from its
// destination line, with a notice for the user in the model.
#pragma once

#include "DocumentFileModel.h"

void BreakLinkCircles(TDocumentFileModel &model);
