#pragma once

#include <string>
#include <string_view>

namespace korvimo {

// Standard base64 with padding, no line breaks.
std::string Base64(std::string_view bytes);

}  // namespace korvimo
