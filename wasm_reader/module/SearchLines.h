#pragma once

#include <string>
#include <string_view>

#include "ArchivePack.h"

namespace korvimo {

// The questions' texts as a page searches them: one line per question, in
// small letters, ё as е, in Windows-1251, with bytes 0x80..0x9F (dashes,
// quotes, other marks) and characters Windows-1251 has not as blanks, so
// the line reads as Latin-1 too.
std::string SearchLines(const ArchivePack& pack);

}  // namespace korvimo
