#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Cp1251.h"

namespace korvimo::window_tests {

// One question as a file holds it and as the program stores it, in Windows-1251.
struct FixtureQuestion {
    std::string question;
    std::string answer;
};

// A small question file: a heading, then its questions.
struct QuestionFile {
    std::filesystem::path name;
    std::string heading;
    std::vector<FixtureQuestion> questions;
    bool crLf = false;  // written with CR LF line ends, as Windows editors do

    std::string Bytes() const;
};

// Three questions; the first has two blanks before the word, the third a
// continuation line and a letter ё; CR LF line ends.
QuestionFile FirstFile();
// Two questions, numbered from 1 again in the file; the second has a number
// before the word and no LF after its last line.
QuestionFile SecondFile();

// One question and its answer, each a single line as long as a text the
// window still shows whole: 4099 bytes with its LF.
QuestionFile LongLineFile();

// The questions of the files, in order, as one load of them holds them
// (line ends as the reader stores them: LF).
std::vector<FixtureQuestion> QuestionsOf(const std::vector<QuestionFile>& files);

}  // namespace korvimo::window_tests
