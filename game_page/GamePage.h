#pragma once

#include <cstddef>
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

// The longest text a browser holds as one string, in UTF-16 units: the page's
// script reads the game's data as one (Chromium's limit, the smallest of the
// common browsers').
inline constexpr std::size_t BrowserTextLimit = (std::size_t{1} << 29) - 24;

// Whether a browser can hold the game's data (UTF-8) as one string of at
// most limit UTF-16 units; a page whose data it cannot hold says so.
bool BrowserCanHold(std::string_view gameJson, std::size_t limit = BrowserTextLimit);

}  // namespace korvimo
