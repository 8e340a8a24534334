#pragma once

#include <string>
#include <string_view>

#include "ArchivePack.h"

namespace korvimo {

// A pack's JSON (UTF-8) in Windows-1251, one byte for each Cyrillic letter:
// a character that has no byte there is written as JSON's own \uXXXX
// escape, so the bytes decoded as Windows-1251 are the same JSON. A page
// holding many packs keeps them so, at about half their UTF-8 size.
std::string Windows1251Json(std::string_view utf8Json);

// The questions' texts as a page searches them: one line per question, in
// small letters, ё as е, in Windows-1251, with bytes 0x80..0x9F (dashes,
// quotes, other marks) and characters Windows-1251 has not as blanks, so
// the line reads as Latin-1 too.
std::string SearchLines(const ArchivePack& pack);

}  // namespace korvimo
