#include <stdexcept>

#include "TApplication.h"

namespace vcl {

void TApplication::HandleException() noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& exception) {
            ShowException(exception);
        } catch (...) {
            ShowException(std::runtime_error("An unknown error occurred"));
        }
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on.
    }
}

}  // namespace vcl
