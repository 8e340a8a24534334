#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace korvimo::bench {

// Makes question files that look like the packs quiz editors publish:
// Windows-1251 Russian prose in lines of about 72 bytes with CR LF ends, a
// heading, then blocks of question, answer, accepted answer, comment, source
// and author. The same seed always gives the same bytes.
class QuestionPackMaker {
public:
    explicit QuestionPackMaker(unsigned seed = 1);

    // About blockBytes per question block; the comment takes up the slack.
    std::string Pack(int questionCount, std::size_t blockBytes);
    // One question whose answer runs on for answerBytes.
    std::string LongAnswer(std::size_t answerBytes);

private:
    // Whole lines of sentences, at least bytes long.
    std::string Prose(std::size_t bytes);
    std::string Sentence();

    std::mt19937 random_;
};

}  // namespace korvimo::bench
