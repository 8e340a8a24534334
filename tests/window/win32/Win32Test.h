#pragma once

#include <gtest/gtest.h>

#include "TempDir.h"
#include "Win32Driver.h"

namespace korvimo::window_tests {

// One korvimo.exe, started in a fresh folder, for a check that only the
// Windows program has.
class Win32Test : public ::testing::Test {
protected:
    void TearDown() override {
        if (!HasFailure()) driver.CheckEndsWell();
    }

    korvimo::testing::TempDir dir;
    Win32Driver driver{dir.path()};
};

}  // namespace korvimo::window_tests
