#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "PageFile.h"
#include "PageFolder.h"
#include "TempDir.h"

namespace korvimo {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Someone who may write where the export's folder stands moves it away and
// puts another folder, or a link, at its name: the pages still go into the
// folder the export opened, never into what came to stand at its name.
TEST(PageFileTest, PagesGoIntoTheFolderThatWasOpenedEvenIfItIsMovedMeanwhile) {
    testing::TempDir dir;
    const auto folder = dir.path() / "pages";
    const auto moved = dir.path() / "moved";
    fs::create_directory(folder);
    PageFolder pages(folder);
    ASSERT_TRUE(pages.Open());

    fs::rename(folder, moved);
    fs::create_directory_symlink(dir.path() / "elsewhere", folder);
    fs::create_directory(dir.path() / "elsewhere");
    PageFile page(pages, "Korvimo_Q1.html");
    ASSERT_TRUE(page.Open());
    ASSERT_TRUE(page.Write("answer"));
    ASSERT_TRUE(page.Commit());

    EXPECT_EQ(dir.Read(moved / "Korvimo_Q1.html"), "answer");
    EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));
}
#endif

#ifdef _WIN32
// A name Windows refuses for a reason errno has no value for: the page says
// it in Windows' own words, not as an "Input/output error".
TEST(PageFileTest, AWindowsErrorIsToldInWindowsOwnWords) {
    testing::TempDir dir;
    PageFolder pages(dir.path());
    ASSERT_TRUE(pages.Open());
    PageFile page(pages, "no?name.html");
    // The bytes go into a file of a fresh name first; the page's own name is
    // refused when it is put in place.
    ASSERT_TRUE(page.Open());
    ASSERT_TRUE(page.Write("answer"));
    ASSERT_FALSE(page.Commit());
    EXPECT_LE(page.ErrorCode(), PageFile::WindowsErrors) << page.ErrorCode();
    const std::string words = PageFile::Describe(page.ErrorCode());
    EXPECT_FALSE(words.empty());
    EXPECT_NE(words, std::strerror(EIO));
    EXPECT_EQ(words.find("Windows error"), std::string::npos) << words;
    EXPECT_NE(words.back(), '.') << words;
}
#endif

}  // namespace
}  // namespace korvimo
