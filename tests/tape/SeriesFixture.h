// The series tape as a GoogleTest fixture.
#pragma once

#include "TapeFixture.h"

class TSeriesTapeTest : public ::testing::Test, public TSeriesTape {
};
