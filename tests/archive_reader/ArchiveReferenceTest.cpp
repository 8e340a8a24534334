// The archive reader against the plain reading of its rules
// (ReferenceArchiveRead): on the fuzz corpus, and on files put together at
// random from lines that sit on the rules' edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ArchiveReader.h"
#include "FuzzInput.h"
#include "PackJson.h"
#include "ReferenceArchiveRead.h"

namespace korvimo {
namespace {

void ExpectSameAsReference(const std::string& bytes) {
    EXPECT_EQ(PackJson(ReadArchivePack(bytes, "d/pack.txt")),
              PackJson(testing::ReferenceArchiveRead(bytes, "d/pack.txt")));
}

TEST(ArchiveReference, AgreesOnTheFuzzCorpus) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KORVIMO_ARCHIVE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().filename().string());
        // As a file itself, and as the fuzzer makes a file of it.
        ExpectSameAsReference(bytes);
        ExpectSameAsReference(testing::RepeatedFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ++files;
    }
    EXPECT_GT(files, 0);
}

// Lines, and pieces of lines, where the rules turn: labels with and without
// values, near-misses of them, blanks and indents, numbered items, media and
// handout tags whole and broken, CRs and a Ctrl-Z.
const std::vector<std::string>& Pieces() {
    static const std::vector<std::string> pieces = {
        "Вопрос 1:",
        "Вопрос 12.",
        "  Вопрос\t3: текст",
        "Вопрос: нет",
        "Вопрос 4 :",
        "Вопросы 5:",
        "вопрос 6:",
        "Ответ:",
        "Ответ: Да.",
        "Зачёт:",
        "Зачет: раз",
        "Незачёт:",
        "Незачет:",
        "Комментарий:",
        "Комментарии: к",
        "Источник:",
        "Источники:",
        "Автор:",
        "Авторы: А",
        "Рейтинг:",
        "Тема:",
        "Ответы:",
        "ОТВЕТ:",
        "Чемпионат:",
        "Пакет: П",
        "Тур:",
        "Тур: 2",
        "Дата:",
        "Дата: 2001",
        "Редактор:",
        "Редакторы: Р",
        "Инфо:",
        "Вид:",
        "Тип: Т",
        "URL:",
        "Ссылка: http://x",
        "Копирайт:",
        "Обработан:",
        "URL",
        ":",
        "",
        " ",
        "  ",
        "\t",
        "текст",
        "ещё текст",
        " один",
        "  два",
        "\tтаб",
        "1. пункт",
        "2) пункт",
        "123.",
        "1234. год",
        "1.5",
        "(pic: a.jpg)",
        "(aud: b.mp3)",
        "(pic: )",
        "(pic: c",
        ")",
        "(",
        "(pic:",
        "(aud:d)",
        "<раздатка>",
        "</раздатка>",
        "‹раздатка›",
        "‹/раздатка›",
        "<раздатка",
        "раздатка>",
        "<",
        "‹",
        "\r",
        "\x1A",
        "\xD0",
        "\xFF",
        "Ё",
        "Вопрос",
        "Ответ",
        " 7:",
    };
    return pieces;
}

std::string RandomFile(std::mt19937& random) {
    const auto& pieces = Pieces();
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> lines(0, 40);
    std::uniform_int_distribution<int> perLine(1, 3);
    std::string file;
    for (int n = lines(random); n > 0; --n) {
        for (int k = perLine(random); k > 0; --k) file += pieces[pick(random)];
        file += random() % 5 == 0 ? "\r\n" : "\n";
    }
    // Now and then behind a byte-order mark, or with more after a Ctrl-Z.
    switch (random() % 8) {
        case 0: return "\xEF\xBB\xBF" + file;
        case 1: return file + "\x1A" + file;
        default: return file;
    }
}

TEST(ArchiveReference, AgreesOnFilesOfEdgeLines) {
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
        const std::string file = RandomFile(random);
        SCOPED_TRACE("file " + std::to_string(i));
        ExpectSameAsReference(file);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace korvimo
