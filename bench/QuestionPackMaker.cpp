/*
 * Generates quiz files from a fixed word list and a seeded random generator. Sentence strings
 * random words together, Prose breaks sentences into lines, and Pack and LongAnswer set the prose
 * between the labels of a question file. All text is Windows-1251, so a letter is one byte and
 * sizes in bytes equal sizes in characters. Every call draws from the same random_, so a second
 * call on one maker gives other text, and changing the number or order of draws changes everything
 * generated after it.
 */
#include "QuestionPackMaker.h"

#include <string_view>
#include <vector>

#include "Cp1251.h"

namespace korvimo::bench {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t LineWidth = 72;

// No word here may make a marker once a sentence starts with it.
constexpr auto Vocabulary = Cp1251(
    u8"город столица река море остров князь царь император поэт писатель художник "
    u8"композитор учёный инженер корабль самолёт поезд книга картина песня театр "
    u8"музей памятник площадь улица мост башня замок собор дворец сад лес поле гора "
    u8"первый последний известный старый новый великий малый северный южный "
    u8"знаменитый древний русский французский английский немецкий итальянский "
    u8"назвал написал построил открыл придумал получил увидел заметил рассказал "
    u8"однажды впоследствии позже раньше именно почти всегда никогда иногда "
    u8"этот тот такой его их ему она они в на под над за из от до по при о "
    u8"прозвище название слово буква число год век история легенда традиция");

// Ends in a space because the number and a colon are added after it.
constexpr auto QuestionLabel = Cp1251(u8"Вопрос ");
constexpr auto AnswerLabel = Cp1251(u8"Ответ:");
constexpr auto AcceptedLabel = Cp1251(u8"Зачет:");
constexpr auto CommentLabel = Cp1251(u8"Комментарий:");
constexpr auto SourceLabel = Cp1251(u8"Источник:");
constexpr auto AuthorLabel = Cp1251(u8"Автор:");
constexpr auto Heading = Cp1251(
    u8"Чемпионат:\r\nКубок города по игре в вопросы\r\n\r\n"
    u8"Редактор:\r\nИван Петров (Тверь)\r\n\r\n");
constexpr auto Author = Cp1251(u8"Мария Сидорова (Казань)");

// Splits Vocabulary once and keeps views into it, which stay valid because it is a constant of
// static lifetime. Words must be parted by exactly one space, also where two literals join: a
// doubled space would add an empty word.
const std::vector<std::string_view>& Words() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> out;
        const std::string_view all = Vocabulary.view();
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find(' ', start);
            if (end == std::string_view::npos) end = all.size();
            out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }();
    return words;
}

// Windows-1251 keeps а..я at 0xE0..0xFF and А..Я 0x20 below them.
char Capital(char c) {
    // The cast matters where char is signed: Cyrillic bytes would be negative there and never
    // reach 0xE0. For example 0xE3 becomes 0xC3.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xE0 ? static_cast<char>(byte - 0x20) : c;
}

// Adds the line end after body itself, so it suits a single sentence; Prose ends its own lines and
// is appended directly.
void AddLabelled(std::string& out, std::string_view label, std::string_view body) {
    out.append(label).append(LineEnd).append(body).append(LineEnd);
}

}  // namespace

QuestionPackMaker::QuestionPackMaker(unsigned seed) : random_(seed) {}

std::string QuestionPackMaker::Sentence() {
    const auto& words = Words();
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> length(5, 14);
    std::string sentence;
    for (int n = length(random_); n > 0; --n) {
        if (!sentence.empty()) sentence += ' ';
        sentence.append(words[pick(random_)]);
    }
    // At least five words were added, so there is a first character.
    sentence[0] = Capital(sentence[0]);
    sentence += '.';
    return sentence;
}

// Only finished lines count towards bytes, so the result runs past the request by the line still
// open when the loop ends. With bytes 0 it is empty.
std::string QuestionPackMaker::Prose(std::size_t bytes) {
    std::string out;
    std::string line;
    while (out.size() < bytes) {
        const std::string sentence = Sentence();
        // The 1 is the joining space: a line of 40 and a sentence of 35 make 76, over 72, so the
        // line is closed first. Sentences are never split, so one longer than LineWidth gets a
        // longer line to itself.
        if (!line.empty() && line.size() + 1 + sentence.size() > LineWidth) {
            out.append(line).append(LineEnd);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += sentence;
    }
    if (!line.empty()) out.append(line).append(LineEnd);
    return out;
}

std::string QuestionPackMaker::Pack(int questionCount, std::size_t blockBytes) {
    std::string pack(Heading.view());
    pack.reserve(static_cast<std::size_t>(questionCount) * (blockBytes + 256));
    for (int i = 1; i <= questionCount; ++i) {
        const std::size_t blockStart = pack.size();
        pack.append(QuestionLabel).append(std::to_string(i)).append(":").append(LineEnd);
        pack.append(Prose(300));
        pack.append(LineEnd);
        AddLabelled(pack, AnswerLabel, Sentence());
        pack.append(LineEnd);
        AddLabelled(pack, AcceptedLabel, Sentence());
        pack.append(LineEnd);
        // The added 200 leaves room for the parts that follow the comment text. If 700 bytes came
        // before, written is 900 and a block of 4000 gets a comment of 3100.
        const std::size_t written = pack.size() - blockStart + 200;
        pack.append(CommentLabel).append(LineEnd);
        // The sizes are unsigned, so a block already over its size must ask for 0 rather than let
        // the subtraction wrap around.
        pack.append(Prose(blockBytes > written ? blockBytes - written : 0));
        pack.append(LineEnd);
        AddLabelled(pack, SourceLabel, Sentence());
        pack.append(LineEnd);
        AddLabelled(pack, AuthorLabel, Author.view());
        pack.append(LineEnd);
    }
    return pack;
}

std::string QuestionPackMaker::LongAnswer(std::size_t answerBytes) {
    std::string file(QuestionLabel.view());
    file.append("1:").append(LineEnd).append(Prose(200)).append(LineEnd);
    file.append(AnswerLabel).append(LineEnd);
    // The answer comes last with no label after it, so it runs to the end of the file.
    file.append(Prose(answerBytes));
    return file;
}

}  // namespace korvimo::bench
