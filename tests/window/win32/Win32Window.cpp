/*
 * Runs the Window test suite with the drivers that Win32Driver::Start makes.
 */
#include "Win32Driver.h"
#include "WindowTest.h"

namespace korvimo::window_tests {

INSTANTIATE_TEST_SUITE_P(Win32, Window, ::testing::Values(DriverMaker{"exe", Win32Driver::Start}), DriverName);

}  // namespace korvimo::window_tests
