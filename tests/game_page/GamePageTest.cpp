#include <gtest/gtest.h>

#include <string>

#include "GamePage.h"

namespace korvimo {
namespace {

constexpr char DataOpening[] = "<script type=\"application/json\" id=\"game-data\">";

std::string DataOf(const std::string& page) {
    const auto start = page.find(DataOpening);
    if (start == std::string::npos) return "<no data element>";
    const auto from = start + sizeof DataOpening - 1;
    return page.substr(from, page.find("</script>", from) - from);
}

TEST(GamePageTest, TheDataGoesIntoItsElementAsGiven) {
    const struct {
        const char* what;
        std::string json;
    } cases[] = {
        {"the empty page", ""},
        {"one pack", R"({"packs":[{"file":"a.txt","title":"\u003cb\u003e \u0026","questions":[]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = ComposeGamePage(c.json);
        EXPECT_EQ(DataOf(page), c.json);
        EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">", 0), 0u);
        EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    }
}

// The page runs only its own inline script and style; nothing from elsewhere.
TEST(GamePageTest, ThePolicyAllowsOnlyThePageAndWhatIsBesideIt) {
    const std::string page = ComposeGamePage("");
    const auto at = page.find("http-equiv=\"Content-Security-Policy\" content=\"");
    ASSERT_NE(at, std::string::npos);
    const auto from = page.find("content=\"", at) + 9;
    const std::string policy = page.substr(from, page.find('"', from) - from);
    EXPECT_EQ(policy.rfind("default-src 'none'; script-src 'sha256-", 0), 0u) << policy;
    EXPECT_NE(policy.find("; style-src 'sha256-"), std::string::npos) << policy;
    EXPECT_NE(policy.find("; img-src 'self'; media-src 'self'; base-uri 'none'; form-action 'none'"), std::string::npos)
        << policy;
    for (const char* loose : {"unsafe-inline", "unsafe-eval", "http:", "https:", "data:", "*"})
        EXPECT_EQ(policy.find(loose), std::string::npos) << loose;
}

}  // namespace
}  // namespace korvimo
