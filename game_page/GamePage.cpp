#include "GamePage.h"

#include "GamePageText.h"
#include "WasmReader.h"

namespace korvimo {

std::string ComposeGamePage(std::string_view gameJson) {
    // Only the page without questions reads files, so only it carries the reader.
    const std::string_view reader = gameJson.empty() ? WasmReaderModuleBase64() : std::string_view();
    const std::string_view pieces[] = {GamePageBeforeData(), gameJson, GamePageBeforeReader(), reader,
                                       GamePageAfterReader()};
    std::string page;
    std::size_t size = 0;
    for (const auto piece : pieces) size += piece.size();
    page.reserve(size);
    for (const auto piece : pieces) page += piece;
    return page;
}

bool BrowserCanHold(std::string_view gameJson, std::size_t limit) {
    if (gameJson.size() / 2 > limit) return false;  // every UTF-16 unit takes two bytes of UTF-8 at most
    std::size_t units = 0;
    for (const char c : gameJson) {
        const auto byte = static_cast<unsigned char>(c);
        // A letter's first byte; one of four bytes is a letter beyond 16 bits, two units.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units <= limit;
}

}  // namespace korvimo
