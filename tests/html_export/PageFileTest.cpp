#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korvimo
