// The document's objects as its link and table managers reach them: four
// callbacks, each answering one object of the document (nullptr for a tape
// that is not enabled).
#pragma once

#include <functional>

class TAuxiliaryCalculatorManager;
class TCalculator;

struct TDocumentTapes {
    std::function<TAuxiliaryCalculatorManager *()> AuxTapeManager;
    std::function<TCalculator *()> MainTape;
    std::function<TCalculator *()> MemoryTape;
    std::function<TCalculator *()> SideTape;
};
