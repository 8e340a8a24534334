#pragma once

#include <ostream>
#include <string_view>

#include "PackOptions.h"

namespace korvimo {

// korvimo-pack --game: reads the question files the archive's way and
// writes the game page, DIR/Korvimo_Game.html, with the pictures and sounds
// the questions name copied beside it from beside each question file
// (MediaCopier). The page is written as the HTML pack's pages are
// (PageFile): whole or not at all, a link at its name replaced, never
// followed; a picture only as a new file, replacing nothing. The page goes
// last, so it never stands without the pictures that could be copied.
class GameCommand {
public:
    static constexpr const char* PageName = "Korvimo_Game.html";

    // The command's exit status, as PackCommand's.
    static int Run(const PackOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace korvimo
