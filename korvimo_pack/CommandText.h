#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "PackOptions.h"
#include "TextEncoding.h"

namespace korvimo {

// What korvimo-pack's two outputs, the HTML pack and the game page, say and
// read alike.
inline constexpr char ProgramName[] = "korvimo-pack";

// "1 question", "36 questions".
std::string Counted(int count, const char* one, const char* many);

// "3 files", or "2 of 3 files" when only some of them gave questions.
std::string FilesCounted(int withQuestions, int given);

// ", 2 of them read as KOI8-R, 1 as UTF-8": the files not in Windows-1251,
// by encoding, in the order the encodings first came.
std::string OtherEncodings(const std::vector<TextEncoding>& encodings);

// After "no questions found": " (a.txt looks like UTF-16LE without a
// byte-order mark, ...)" for the files that do, whose text is then not read
// as such; empty when none does.
std::string Utf16WithoutMarkHint(const std::vector<std::filesystem::path>& files);

// The reason a file was not opened, in the user's terms.
std::string SkipReason(int errorCode);

// False, with the reason and the consequence ("no pack written") told on
// err, when the -o folder is not there to write into; checked before any
// file is read. The default, the current directory, is there.
bool FolderIsThere(const PackOptions& options, std::string_view consequence, std::ostream& err);

// The question files the inputs name, lists read in their place. False,
// with the error told on err, when a list cannot be read or they name none.
bool QuestionFilesOf(const PackOptions& options, std::vector<std::filesystem::path>& files, std::ostream& err);

}  // namespace korvimo
