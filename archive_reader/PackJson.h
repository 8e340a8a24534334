#pragma once

#include <string>

#include "ArchivePack.h"

namespace korvimo {

// The pack as one JSON object in UTF-8 for the game page: fixed keys in a
// fixed order, empty values left out, so equal packs give equal bytes.
// "<", ">" and "&" are escaped too, so the text can sit in a <script>
// element as it is.
std::string PackJson(const ArchivePack& pack);

}  // namespace korvimo
