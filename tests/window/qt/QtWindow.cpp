/*
 * Runs the parameterised Window suite with QtDriver::Start as the driver's maker.
 */
#include "QtDriver.h"
#include "WindowTest.h"

namespace korvimo::window_tests {

INSTANTIATE_TEST_SUITE_P(Qt, Window, ::testing::Values(DriverMaker{"offscreen", QtDriver::Start}), DriverName);

}  // namespace korvimo::window_tests
