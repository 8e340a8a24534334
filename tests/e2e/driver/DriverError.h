#pragma once

#include <stdexcept>
#include <string>

namespace korvimo::e2e {

// Thrown when the program under test cannot be driven as planned; GoogleTest
// reports its text as the failure.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's own words for GetLastError(), for messages.
std::string LastErrorText();

}  // namespace korvimo::e2e
