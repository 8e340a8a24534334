#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "PackOptions.h"
#include "TextEncoding.h"

namespace korvimo {

// What korvimo-pack's two outputs, the HTML pack and the game page, say and
// read alike.
inline constexpr char ProgramName[] = "korvimo-pack";

// "1 question", "36 questions".
std::string Counted(int count, const char* one, const char* many);

// ", 2 of them read as KOI8-R, 1 as UTF-8": the files not in Windows-1251,
// by encoding, in the order the encodings first came.
std::string OtherEncodings(const std::vector<TextEncoding>& encodings);

// The reason a file was not opened, in the user's terms.
std::string SkipReason(int errorCode);

// The question files the inputs name, lists read in their place. False,
// with the error told on err, when a list cannot be read or they name none.
bool QuestionFilesOf(const PackOptions& options, std::vector<std::filesystem::path>& files, std::ostream& err);

}  // namespace korvimo
