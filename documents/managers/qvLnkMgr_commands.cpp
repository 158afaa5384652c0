// Making and breaking links.
#include "qvLnkMgr.h"

void TLinkManager::ClearBrokenLinks() {}
