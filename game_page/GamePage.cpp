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

}  // namespace korvimo
