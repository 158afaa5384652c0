// The headless key driver of TapeHarness.h on the series tape fixture.
#pragma once

#include "SeriesFixture.h"

// The series tape with a driver on it.
class TTapeDriverTest : public TSeriesTapeTest {
protected:
    TTapeDriverTest() : Driver(Tape) {}
    TTapeDriver Driver;
};
