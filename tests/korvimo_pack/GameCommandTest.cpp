#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Cp1251.h"
#include "PackToolTest.h"

namespace korvimo {
namespace {

namespace fs = std::filesystem;
using GameCommandTest = testing::PackToolTest;

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

const auto PicturePack = Cp1251(
    u8"Чемпионат:\nКубок\n\nВопрос 1:\n(pic: map.jpg)\n(aud: gong.mp3)\n(pic: missing.png)\nЧто это?\n"
    u8"Ответ:\nКарта.\n");

TEST_F(GameCommandTest, WritesOnePageAndCopiesThePicturesBesideTheFile) {
    input.Write("map.jpg", "JPEG bytes");
    input.Write("gong.mp3", "MP3 bytes");
    const auto run = Run({"--game", "-o", Pack(), Input("cup.txt", PicturePack)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote 1 question from 1 file to " + (pack.path() / "Korvimo_Game.html").string() + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FilesIn(pack.path()), (std::set<std::string>{"Korvimo_Game.html", "gong.mp3", "map.jpg"}));
    EXPECT_EQ(pack.Read("map.jpg"), "JPEG bytes");
    const auto page = pack.Read("Korvimo_Game.html");
    EXPECT_NE(page.find(R"({"packs":[{"file":"cup.txt","title":"Кубок")"), std::string::npos);
    EXPECT_NE(page.find(R"({"pic":"map.jpg"})"), std::string::npos);
}

TEST_F(GameCommandTest, WithoutFilesWritesTheEmptyPage) {
    const auto run = Run({"--game", "-o", Pack()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote the empty game page to " + (pack.path() / "Korvimo_Game.html").string() + "\n");
    EXPECT_EQ(FilesIn(pack.path()), std::set<std::string>{"Korvimo_Game.html"});
    EXPECT_NE(pack.Read("Korvimo_Game.html").find(R"(id="game-data"></script>)"), std::string::npos);
}

// A name that is more than a file beside the question file is never looked
// up: it could reach any file of the user's, or write outside the folder.
TEST_F(GameCommandTest, RefusesPictureNamesThatAreNoPlainFileName) {
    const char* names[] = {"../secret.jpg", "sub/x.jpg", "sub\\x.jpg", ".hidden.jpg", "C:x.jpg", "Korvimo_Game.html"};
    const auto text = Cp1251(u8"Вопрос 1:\n(pic: ../secret.jpg)\n(pic: sub/x.jpg)\n(pic: sub\\x.jpg)\n(pic: .hidden.jpg)\n"
                             u8"(pic: C:x.jpg)\n(pic: Korvimo_Game.html)\nЧто это?\nОтвет:\nНичего.\n");
    fs::create_directories(input.path() / "sub");
    input.Write("sub/x.jpg", "x");
    input.Write(".hidden.jpg", "x");
    const auto file = Input("q.txt", text.view());
    const auto run = Run({"--game", "-o", Pack(), file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FilesIn(pack.path()), std::set<std::string>{"Korvimo_Game.html"});
    std::string expected;
    for (const char* name : names)
        expected += std::string("korvimo-pack: warning: q.txt names the picture or sound \"") + name +
                    "\", which is no plain file name; not copied\n";
    EXPECT_EQ(run.err, expected);
}

#ifndef _WIN32
// Links are not followed at either end: a link standing for a picture is
// not read, and links at the names written are replaced, not written through.
TEST_F(GameCommandTest, FollowsNoLinkToAPictureNorAtTheNamesItWrites) {
    const auto outside = output.Write("outside.txt", "keep me");
    fs::create_symlink(outside, input.path() / "map.jpg");
    input.Write("gong.mp3", "MP3 bytes");
    fs::create_symlink(outside, pack.path() / "gong.mp3");
    fs::create_symlink(outside, pack.path() / "Korvimo_Game.html");
    const auto run = Run({"--game", "-o", Pack(), Input("cup.txt", PicturePack)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "korvimo-pack: warning: cannot copy " + (input.path() / "map.jpg").string() +
                           ": is a link; not copied\n");
    EXPECT_EQ(output.Read("outside.txt"), "keep me");
    EXPECT_FALSE(fs::exists(pack.path() / "map.jpg"));
    for (const char* name : {"gong.mp3", "Korvimo_Game.html"}) {
        EXPECT_FALSE(fs::is_symlink(pack.path() / name)) << name;
        EXPECT_TRUE(fs::is_regular_file(pack.path() / name)) << name;
    }
    EXPECT_EQ(pack.Read("gong.mp3"), "MP3 bytes");
}
#endif

// --game writes only its page; the HTML pack is what it always was.
TEST_F(GameCommandTest, EachOutputWritesOnlyItsOwnPages) {
    const auto file = Input("cup.txt", PicturePack);
    ASSERT_EQ(Run({"-o", Pack(), file}).status, 0);
    EXPECT_EQ(FilesIn(pack.path()), (std::set<std::string>{"Korvimo_Main.html", "Korvimo_Q1.html"}));
    const testing::TempDir game;
    ASSERT_EQ(Run({"--game", "-o", game.path().string(), file}).status, 0);
    EXPECT_EQ(FilesIn(game.path()), std::set<std::string>{"Korvimo_Game.html"});
}

}  // namespace
}  // namespace korvimo
