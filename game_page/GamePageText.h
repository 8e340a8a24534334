#pragma once

#include <string_view>

namespace korvimo {

// The game page as built from game_page/'s files, cut where the game's data
// goes (inside its <script type="application/json"> element).
std::string_view GamePageBeforeData();
std::string_view GamePageAfterData();

}  // namespace korvimo
