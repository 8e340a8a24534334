#pragma once

#include <string>
#include <string_view>

namespace korvimo {

// The game page: one self-contained HTML document (UTF-8) with its own
// style and script, that runs the game on the packs in gameJson, the
// {"packs":[...]} of the game's data. The JSON goes in as it is, inside a
// <script type="application/json"> element, so it must keep < > & escaped
// as \u003c \u003e \u0026, as the pack writer does. An empty gameJson gives
// the empty page, which asks for question files and reads them with the
// archive reader compiled to WebAssembly (WasmReader.h), carried in it; a page
// with packs carries no reader.
std::string ComposeGamePage(std::string_view gameJson);

}  // namespace korvimo
