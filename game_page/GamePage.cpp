#include "GamePage.h"

#include "GamePageText.h"

namespace korvimo {

std::string ComposeGamePage(std::string_view gameJson) {
    const std::string_view before = GamePageBeforeData();
    const std::string_view after = GamePageAfterData();
    std::string page;
    page.reserve(before.size() + gameJson.size() + after.size());
    page += before;
    page += gameJson;
    page += after;
    return page;
}

}  // namespace korvimo
