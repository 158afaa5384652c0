// Links read from a file, checked for circles before any tape uses them.
// A value flows from a link source to its destinations, from every line of
// a series to its total, from an embedded series to the series around it
// and from the series above a group or grand total block to the block. A
// link that closes a circle is removed from its destination line, with a
// notice for the user in the model.
#pragma once

#include "DocumentFileModel.h"

void BreakLinkCircles(TDocumentFileModel &model);
