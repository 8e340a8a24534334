#pragma once

#include <string_view>

namespace korvimo {

// The game page as built from game_page/'s files, cut where the game's data
// goes (inside its <script type="application/json"> element) and where the
// question file reader's module goes (inside its
// <script type="application/wasm-base64"> element, after the data's).
std::string_view GamePageBeforeData();
std::string_view GamePageBeforeReader();
std::string_view GamePageAfterReader();

}  // namespace korvimo
