/*
 * Presses the HTML button and compares the pages written with the expected bytes. The question
 * files lie in one folder and the program starts in another, so the tests can tell where the pages
 * went. Further cases cover a KOI8-R source, a typed full path and a page that cannot be written.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "CodePages.h"
#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

// How every page starts: a policy that lets no script run.
const std::string Opening =
    "<HTML><HEAD><META http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src 'none'; "
    "base-uri 'none'; form-action 'none'\"></HEAD><BODY>";

// Binary mode keeps each CR LF as written, so line ends are compared too. A file that does not
// open gives an empty string, which then fails the comparison.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Sorted because a directory iterator promises no order.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(PathText(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Two questions, one with characters that HTML would treat as markup, one
// without an answer.
QuestionFile SmallPack() {
    return {u8"пакет.txt",
            {},
            {{Cp1251(u8"Вопрос 1: Что больше: 2<3 & 3>2?\n").str(), Cp1251(u8"Ответ: оба.\n\n").str()},
             {Cp1251(u8"  Вопрос 2: Без ответа?\n").str(), {}}}};
}

TEST_P(Window, HtmlButtonWritesThePackIntoTheFolderOfTheChosenFiles) {
    Load({SmallPack()});
    const std::string shown = DisplayText();
    Driver().Click(HtmlButton);
    EXPECT_EQ(DisplayText(), shown) << "the export leaves the display alone";

    // Each LF of the source becomes CR LF. An answer page adds one more after the answer, so the
    // two line ends of answer 1 become three, and the missing answer 2 leaves a single CR LF.
    const struct {
        const char* page;
        std::string bytes;
    } pages[] = {
        {"Korvimo_Main.html", Opening + Cp1251(u8"\r\n<H1>Случайный пакет вопросов</H1>\r\n"
                                               u8"<hr><p><a name = \"Q1\">Вопрос 1: Что больше: 2<3 & 3>2?\r\n<br>"
                                               u8"<a href = \"Korvimo_Q1.html\"><b>Ответ...</b></p>"
                                               u8"<hr><p><a name = \"Q2\">  Вопрос 2: Без ответа?\r\n<br>"
                                               u8"<a href = \"Korvimo_Q2.html\"><b>Ответ...</b></p>"
                                               u8"</BODY></HTML>")
                                            .str()},
        {"Korvimo_Q1.html",
         Opening + Cp1251(u8"Ответ: оба.\r\n\r\n\r\n"
                          u8"<br><a href = \"Korvimo_Main.html#Q2\">Следующий вопрос</a></BODY></HTML>")
                       .str()},
        {"Korvimo_Q2.html",
         Opening + Cp1251(u8"\r\n"
                          u8"<br><a href = \"Korvimo_Main.html#Q3\">Следующий вопрос</a></BODY></HTML>")
                       .str()},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // Both sides are converted to UTF-8, so that a mismatch prints readable Cyrillic.
        EXPECT_EQ(Utf8(ReadBytes(QuestionFolder() / p.page)), Utf8(p.bytes));
    }
    // The full listing also catches a stray extra file. In byte order the Latin names come before
    // the Cyrillic one.
    EXPECT_EQ(FileNames(QuestionFolder()),
              (std::vector<std::string>{"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html", "пакет.txt"}));
    EXPECT_TRUE(std::filesystem::is_empty(StartFolder())) << "pages were written where the program started";
}

// The same bytes in KOI8-R: each Windows-1251 byte's character, looked up
// in the KOI8-R table.
std::string InKoi8R(std::string_view cp1251) {
    std::string out;
    for (const char byte : cp1251) {
        // Through unsigned char, since a plain char may be signed and a Cyrillic byte would turn
        // negative. The letter В, byte C2, is U+0412; it is found at index 0x77 of the upper half
        // and becomes F7.
        const char32_t cp = Cp1251CodePoint(static_cast<unsigned char>(byte));
        int koi8r = cp < 0x80 ? static_cast<int>(cp) : -1;
        for (int b = 0; b < 128 && koi8r < 0; ++b)
            if (SingleByteCodePageOf(TextEncoding::Koi8R)->upperHalf[b] == cp) koi8r = 0x80 + b;
        // The text may hold only characters that KOI8-R has too: for another one the search ends
        // with -1, which is stored as byte FF, a different letter.
        out += static_cast<char>(koi8r);
    }
    return out;
}

TEST_P(Window, AKoi8RFileExportsThePagesOfItsWindows1251Form) {
    const QuestionFile original = SmallPack();
    Load({original});
    Driver().Click(HtmlButton);
    const std::vector<std::string> names = {"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html"};
    std::vector<std::string> pages;
    for (const auto& name : names) pages.push_back(ReadBytes(QuestionFolder() / name));
    // The pages of the first export must go, or the comparison below could pass on them without a
    // second export.
    for (const auto& name : names) std::filesystem::remove(QuestionFolder() / name);

    WriteBytes(u8"koi8r.txt", InKoi8R(original.Bytes()));
    // The vector type is spelled out to choose the Load that takes paths; the file itself was
    // written just above.
    Load(std::vector<std::filesystem::path>{u8"koi8r.txt"});
    Driver().Click(HtmlButton);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Utf8(ReadBytes(QuestionFolder() / names[i])), Utf8(pages[i]));
    }
}

TEST_P(Window, PagesGoToTheFolderOfAFileWhoseFullPathWasTyped) {
    Write(SmallPack());
    // The file is written first and then opened by its full path instead of being chosen by name,
    // so the export folder has to come from that path.
    Driver().LoadByPath(QuestionFolder() / SmallPack().name);
    Driver().Click(HtmlButton);
    EXPECT_TRUE(std::filesystem::exists(QuestionFolder() / "Korvimo_Main.html"));
    EXPECT_TRUE(std::filesystem::is_empty(StartFolder())) << "pages were written where the program started";
}

TEST_P(Window, ExportWhereAPageCannotBeWrittenSaysWhichAndWhy) {
    // A folder standing where a page's name is cannot be opened as a file,
    // even by root, for whom permissions would not stop the write.
    std::filesystem::create_directory(QuestionFolder() / "Korvimo_Q2.html");
    Load({SmallPack()});
    // The text between the fixed start and end is the system's reason, which varies. The size
    // check only asks that there is one.
    const std::string message = Driver().MessageAfterClick(HtmlButton);
    const std::string start = Utf8(Cp1251(u8"Не удалось записать файл Korvimo_Q2.html: "));
    const std::string end = Utf8(Cp1251(u8". HTML-пакет сформирован не полностью."));
    EXPECT_TRUE(message.starts_with(start) && message.ends_with(end) && message.size() > start.size() + end.size())
        << "message: " << message;
    // Pages are written in order, so those before the failing one are already there and stay.
    EXPECT_TRUE(std::filesystem::exists(QuestionFolder() / "Korvimo_Q1.html")) << "the page before the failure";
    EXPECT_TRUE(std::filesystem::is_directory(QuestionFolder() / "Korvimo_Q2.html"));

    // Next leads to question 2, whose two leading blanks are not shown when it is reached this
    // way, hence FromMarker.
    Driver().Click(NextButton);
    EXPECT_EQ(DisplayText(), Shows({FromMarker(SmallPack().questions[1].question), AnswerHint}))
        << "the set is still loaded after the failed export";
}

}  // namespace
}  // namespace korvimo::window_tests
