// The fixture of the tests that edit a tape through the grid's key events,
// under the names those tests use.
#pragma once

#include "KeyedTapeFixture.h"

using Lines_t = TLines;
const std::string Rule = RuleLine;

class EditingTest : public TKeyedTapeTest {};
