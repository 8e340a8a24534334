#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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
// On Windows a device's name, the page's in other capitals and a name the
// system would cut short are none either.
TEST_F(GameCommandTest, RefusesPictureNamesThatAreNoPlainFileName) {
    std::vector<std::string> names = {"../secret.jpg", "sub/x.jpg", "sub\\x.jpg",
                                      ".hidden.jpg",   "C:x.jpg",   "Korvimo_Game.html"};
#ifdef _WIN32
    names.insert(names.end(), {"KORVIMO_GAME.HTML", "CON", "con.jpg", "LPT1.png", "Com9 .mp3", "nul.tar.gz", "x.jpg."});
#endif
    std::string text = "\xEF\xBB\xBFВопрос 1:\n";
    for (const auto& name : names) text += "(pic: " + name + ")\n";
    text += "Что это?\nОтвет:\nНичего.\n";
    fs::create_directories(input.path() / "sub");
    input.Write("sub/x.jpg", "x");
    input.Write(".hidden.jpg", "x");
    const auto file = Input("q.txt", text);
    const auto run = Run({"--game", "-o", Pack(), file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FilesIn(pack.path()), std::set<std::string>{"Korvimo_Game.html"});
    std::string expected;
    for (const auto& name : names)
        expected += "korvimo-pack: warning: q.txt names the picture or sound \"" + name +
                    "\", which is no plain file name; not copied\n";
    EXPECT_EQ(run.err, expected);
}

#ifndef _WIN32
// Links are not followed at either end: a link standing for a picture is
// not read; a link at the page's name is replaced, not written through, and
// one at a picture's name is left as it is, the picture going under a name
// of its own.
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
    EXPECT_TRUE(fs::is_symlink(pack.path() / "gong.mp3"));
    for (const char* name : {"gong-2.mp3", "Korvimo_Game.html"}) {
        EXPECT_FALSE(fs::is_symlink(pack.path() / name)) << name;
        EXPECT_TRUE(fs::is_regular_file(pack.path() / name)) << name;
    }
    EXPECT_EQ(pack.Read("gong-2.mp3"), "MP3 bytes");
    EXPECT_NE(pack.Read("Korvimo_Game.html").find(R"({"aud":"gong-2.mp3"})"), std::string::npos);
}
#endif

// A pack of one question for each picture named, in UTF-8.
std::string PackNaming(std::initializer_list<const char*> pictures) {
    std::string text = "\xEF\xBB\xBF";
    int number = 0;
    for (const char* picture : pictures)
        text += "Вопрос " + std::to_string(++number) + ":\n(pic: " + picture + ")\nЧто это?\nОтвет:\nЭто.\n";
    return text;
}

// The pictures the page's data names, in the order of its packs and questions.
std::vector<std::string> PicturesOnPage(const std::string& page) {
    std::vector<std::string> names;
    const std::string key = R"({"pic":")";
    for (std::size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        names.push_back(page.substr(start, page.find('"', start) - start));
    }
    return names;
}

// No file in the page's folder is replaced, a question file included, and
// every question shows its own pack's picture: two packs' pictures of one
// name both arrive, the second under a name of its own, also where the
// first pack lies beside the page already. A second run finds its copies
// and makes no more.
TEST_F(GameCommandTest, ReplacesNoFileAndShowsEachPackItsOwnPicture) {
    struct File {
        const char* path;  // under the test's folder
        std::string bytes;
    };
    struct Case {
        const char* name;
        std::vector<File> before;
        const char* folder;
        std::vector<const char*> packs;
        std::vector<File> after;  // what the folder holds besides the page
        std::vector<std::string> pictures;
    };
    std::vector<Case> cases = {
        {"the first pack beside the page",
         {{"A/a.txt", PackNaming({"1.jpg"})}, {"A/1.jpg", "A"}, {"B/b.txt", PackNaming({"1.jpg"})}, {"B/1.jpg", "B"}},
         "A",
         {"A/a.txt", "B/b.txt"},
         {{"a.txt", PackNaming({"1.jpg"})}, {"1.jpg", "A"}, {"1-2.jpg", "B"}},
         {"1.jpg", "1-2.jpg"}},
        {"the first pack beside the page, its picture missing",
         {{"A/a.txt", PackNaming({"1.jpg"})}, {"B/b.txt", PackNaming({"1.jpg"})}, {"B/1.jpg", "B"}},
         "A",
         {"A/a.txt", "B/b.txt"},
         {{"a.txt", PackNaming({"1.jpg"})}, {"1-2.jpg", "B"}},
         {"1.jpg", "1-2.jpg"}},
        {"both packs elsewhere",
         {{"A/a.txt", PackNaming({"1.jpg"})}, {"A/1.jpg", "A"}, {"B/b.txt", PackNaming({"1.jpg"})}, {"B/1.jpg", "B"}},
         "out",
         {"A/a.txt", "B/b.txt"},
         {{"1.jpg", "A"}, {"1-2.jpg", "B"}},
         {"1.jpg", "1-2.jpg"}},
        {"a file of the folder's own at the name",
         {{"out/1.jpg", "mine"}, {"A/a.txt", PackNaming({"1.jpg"})}, {"A/1.jpg", "A"}},
         "out",
         {"A/a.txt"},
         {{"1.jpg", "mine"}, {"1-2.jpg", "A"}},
         {"1-2.jpg"}},
        {"a question file at the name",
         {{"A/a.txt", PackNaming({"1.jpg"})}, {"B/b.txt", PackNaming({"a.txt"})}, {"B/a.txt", "B"}},
         "A",
         {"A/a.txt", "B/b.txt"},
         {{"a.txt", PackNaming({"1.jpg"})}, {"a-2.txt", "B"}},
         {"1.jpg", "a-2.txt"}},
        {"a name a pack names is not given to another",
         {{"A/a.txt", PackNaming({"1.jpg"})},
          {"A/1.jpg", "A"},
          {"B/b.txt", PackNaming({"1.jpg", "1-2.jpg"})},
          {"B/1.jpg", "B1"},
          {"B/1-2.jpg", "B2"}},
         "out",
         {"A/a.txt", "B/b.txt"},
         {{"1.jpg", "A"}, {"1-3.jpg", "B1"}, {"1-2.jpg", "B2"}},
         {"1.jpg", "1-3.jpg", "1-2.jpg"}},
    };
#ifdef _WIN32
    // Names that differ only in case are one file there.
    cases.push_back({"names in other capitals",
                     {{"A/a.txt", PackNaming({"Map.jpg"})},
                      {"A/Map.jpg", "A"},
                      {"B/b.txt", PackNaming({"map.JPG"})},
                      {"B/map.JPG", "B"}},
                     "out",
                     {"A/a.txt", "B/b.txt"},
                     {{"Map.jpg", "A"}, {"map-2.JPG", "B"}},
                     {"Map.jpg", "map-2.JPG"}});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir root;
        fs::create_directories(root.path() / c.folder);
        for (const auto& file : c.before) {
            fs::create_directories((root.path() / file.path).parent_path());
            root.Write(file.path, file.bytes);
        }
        std::vector<std::string> args = {"--game", "-o", (root.path() / c.folder).string()};
        for (const char* file : c.packs) args.push_back((root.path() / file).string());
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("run " + std::to_string(round));
            const auto run = Run(args);
            EXPECT_EQ(run.status, 0) << run.err;
            std::set<std::string> expected = {"Korvimo_Game.html"};
            for (const auto& file : c.after) {
                expected.insert(file.path);
                EXPECT_EQ(root.Read(root.path() / c.folder / file.path), file.bytes) << file.path;
            }
            EXPECT_EQ(FilesIn(root.path() / c.folder), expected);
            EXPECT_EQ(PicturesOnPage(root.Read(root.path() / c.folder / "Korvimo_Game.html")), c.pictures);
        }
    }
}

#ifndef _WIN32
// A picture is copied a piece at a time, never read whole: a large sparse
// one arrives with its holes and its size, and with its permission bits.
TEST_F(GameCommandTest, CopiesAPictureWithItsHolesAndItsPermissions) {
    constexpr off_t Size = 256 << 20;
    const auto picture = input.Write("big.jpg", "start");
    fs::resize_file(picture, Size);
    {
        std::fstream end(picture, std::ios::in | std::ios::out | std::ios::binary);
        end.seekp(Size - 3);
        end << "end";
    }
    chmod(picture.c_str(), 0600);
    const auto run = Run({"--game", "-o", Pack(), Input("q.txt", PackNaming({"big.jpg"}))});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat source {};
    struct stat copy {};
    ASSERT_EQ(stat(picture.c_str(), &source), 0);
    ASSERT_EQ(stat((pack.path() / "big.jpg").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_size, Size);
    EXPECT_EQ(copy.st_mode & 0777, 0600u);
    if (source.st_blocks * 512 < (1 << 20)) {
        EXPECT_LT(copy.st_blocks * 512, 1 << 20) << "the holes were filled";
    }
    std::ifstream in(pack.path() / "big.jpg", std::ios::binary);
    std::string start(5, '\0');
    std::string end(3, '\0');
    in.read(start.data(), 5);
    in.seekg(Size - 3);
    in.read(end.data(), 3);
    EXPECT_EQ(start + end, "startend");
}

// A picture that cannot be written is named, and the page is not written.
TEST_F(GameCommandTest, NamesThePictureThatCannotBeWritten) {
    input.Write("big.jpg", std::string(64 << 10, 'x'));
    testing::RunSpec spec;
    spec.wrapper = "trap '' XFSZ; ulimit -f 16;";  // 8 KB
    const auto run = Run({"--game", "-o", Pack(), Input("q.txt", PackNaming({"big.jpg"}))}, spec);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvimo-pack: error: cannot write " + (pack.path() / "big.jpg").string() +
                           ": File too large; the game page was not written\n");
    EXPECT_EQ(FilesIn(pack.path()), std::set<std::string>{});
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
