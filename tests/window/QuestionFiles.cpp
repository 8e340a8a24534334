/*
 * Builds the small Windows-1251 question files that the window tests write and load, and works out
 * which questions a load of them should leave in the program. The texts hold plain LF throughout,
 * and Bytes adds CR only for the bytes on disk, so the same strings serve as file content and as
 * expected display text.
 */
#include "QuestionFiles.h"

namespace korvimo::window_tests {

std::string QuestionFile::Bytes() const {
    std::string text = heading;
    for (const auto& q : questions) text += q.question + q.answer;
    if (!crLf) return text;
    std::string withCr;
    for (char c : text) withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return withCr;
}

QuestionFile FirstFile() {
    return {u8"первый.txt",
            Cp1251(u8"Турнир «Весна»\n\n").str(),
            {
                {Cp1251(u8"  Вопрос 1: Столица Франции?\n").str(),
                 Cp1251(u8"Ответ: Париж.\nКомментарий: город на Сене.\n\n").str()},
                {Cp1251(u8"Вопрос 2: Сколько ног у паука?\n").str(), Cp1251(u8"Ответ: восемь.\n\n").str()},
                {Cp1251(u8"Вопрос 3: Самая длинная река Африки?\nПодсказка: течёт на север.\n").str(),
                 Cp1251(u8"Ответ: Нил.\n\n").str()},
            },
            true};
}

QuestionFile SecondFile() {
    return {u8"второй.txt",
            {},
            {
                {Cp1251(u8"Вопрос 1: Какого цвета ясное небо?\n").str(), Cp1251(u8"Ответ: голубого.\n\n").str()},
                {Cp1251(u8"5. Вопрос 2: Что тяжелее: <пуд> & <фунт>?\n").str(), Cp1251(u8"Ответ: пуд.").str()},
            }};
}

QuestionFile LongLineFile() {
    const auto line = [](std::string text) {
        // The padding letter takes one byte in Windows-1251, so 4098 bytes and the LF make 4099; a
        // longer text would be cut here.
        text.resize(4098, Cp1251(u8"ж").view()[0]);
        return text + "\n";
    };
    return {u8"длинная строка.txt", {}, {{line(Cp1251(u8"Вопрос 1: ").str()), line(Cp1251(u8"Ответ: ").str())}}};
}

std::vector<FixtureQuestion> QuestionsOf(const std::vector<QuestionFile>& files) {
    std::vector<FixtureQuestion> all;
    // SecondFile before FirstFile gives the answer "Ответ: пуд." no LF of its own, so the heading
    // runs straight on: "Ответ: пуд.Турнир «Весна»". A heading in the first file of the load is
    // dropped.
    for (const auto& file : files) {
        // A file's lines before its first question belong to the answer of
        // the question read last from the files before it.
        if (!all.empty()) all.back().answer += file.heading;
        all.insert(all.end(), file.questions.begin(), file.questions.end());
    }
    return all;
}

}  // namespace korvimo::window_tests
