#pragma once

#include <string_view>

#include "ArchivePack.h"

namespace korvimo::testing {

// The archive reader's rules read in the plainest way: the text decoded a
// character at a time, cut into lines, each line compared with the labels,
// every part's lines gathered first and only then made into blocks, a
// handout found by searching the field's whole text. ReadArchivePack is held
// to it by the differential tests and the fuzz target.
ArchivePack ReferenceArchiveRead(std::string_view fileBytes, std::string_view fileName);

}  // namespace korvimo::testing
