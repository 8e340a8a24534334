#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GamePage.h"
#include "WasmReader.h"

namespace korvimo {
namespace {

constexpr char DataOpening[] = "<script type=\"application/json\" id=\"game-data\">";
constexpr char ReaderOpening[] = "<script type=\"application/wasm-base64\" id=\"korvimo-reader-module\">";

std::string ElementText(const std::string& page, std::string_view opening) {
    const auto start = page.find(opening);
    if (start == std::string::npos) return "<no such element>";
    const auto from = start + opening.size();
    return page.substr(from, page.find("</script>", from) - from);
}

// The data goes in as given; only the page without questions, which reads
// files itself, carries the reader.
TEST(GamePageTest, TheDataAndTheReaderGoIntoTheirElements) {
    const struct {
        const char* what;
        std::string json;
        std::string_view reader;
    } cases[] = {
        {.what = "the empty page", .json = "", .reader = WasmReaderModuleBase64()},
        {.what = "one pack",
         .json = R"({"packs":[{"file":"a.txt","title":"\u003cb\u003e \u0026","questions":[]}]})",
         .reader = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = ComposeGamePage(c.json);
        EXPECT_EQ(ElementText(page, DataOpening), c.json);
        EXPECT_EQ(ElementText(page, ReaderOpening), c.reader);
        EXPECT_LT(page.find(DataOpening), page.find(ReaderOpening));
        EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">", 0), 0u);
        EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    }
    EXPECT_FALSE(WasmReaderModuleBase64().empty());
}

// A browser holds the data as one string of UTF-16 units: a letter of two
// to three bytes is one unit, one of four bytes is two.
TEST(GamePageTest, TheDataABrowserCanHoldIsCountedInUtf16Units) {
    const struct {
        const char* what;
        std::string json;
        std::size_t limit;
        bool holds;
    } cases[] = {
        {.what = "ASCII at the limit", .json = "abcd", .limit = 4, .holds = true},
        {.what = "ASCII past the limit", .json = "abcde", .limit = 4, .holds = false},
        {.what = "Cyrillic, two bytes a letter", .json = "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3", .limit = 4, .holds = true},
        {.what = "a letter of four bytes is two units", .json = "ab\xF0\x9F\x98\x80", .limit = 3, .holds = false},
        {.what = "the same within the limit", .json = "ab\xF0\x9F\x98\x80", .limit = 4, .holds = true},
        {.what = "no data", .json = "", .limit = 0, .holds = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BrowserCanHold(c.json, c.limit), c.holds);
    }
    EXPECT_TRUE(BrowserCanHold(std::string(1000, 'a')));
}

// The page runs only its own inline script and style; nothing from elsewhere.
TEST(GamePageTest, ThePolicyAllowsOnlyThePageAndTheFilesBesideItOrPicked) {
    const std::string page = ComposeGamePage("");
    const auto at = page.find("http-equiv=\"Content-Security-Policy\" content=\"");
    ASSERT_NE(at, std::string::npos);
    const auto from = page.find("content=\"", at) + 9;
    const std::string policy = page.substr(from, page.find('"', from) - from);
    EXPECT_EQ(policy.rfind("default-src 'none'; script-src 'sha256-", 0), 0u) << policy;
    // The reader's module is compiled by the page's own script.
    EXPECT_NE(policy.find("' 'wasm-unsafe-eval'; style-src 'sha256-"), std::string::npos) << policy;
    // Pictures and sounds beside the page, or picked by the user (object URLs);
    // workers that read many files, from the page's own script (object URLs).
    EXPECT_NE(
        policy.find(
            "; img-src 'self' blob:; media-src 'self' blob:; worker-src blob:; base-uri 'none'; form-action 'none'"),
        std::string::npos)
        << policy;
    for (const char* loose : {"'unsafe-inline'", "'unsafe-eval'", "http:", "https:", "data:", "*"})
        EXPECT_EQ(policy.find(loose), std::string::npos) << loose;
}

}  // namespace
}  // namespace korvimo
