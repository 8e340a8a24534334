#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvimo {

// A rich edit box lays a line out in time that grows with the square of its
// length, and a whole text in time that grows with its size; past these
// limits the window would stop answering for seconds. The set and the HTML
// pack always keep the whole text.
inline constexpr std::size_t DisplayTextLimit = 256 * 1024;  // bytes of one text
inline constexpr std::size_t DisplayLineLimit = 4 * 1024;    // bytes of one of its lines
// A text of at most this many bytes is shown whole, however long its line:
// its one line costs the control well under half a second.
inline constexpr std::size_t DisplayWholeTextSize = 4099;

// What the display shows of one Windows-1251 text.
struct DisplayExcerpt {
    std::string_view shown;  // the text itself, or its start
    std::string notice;      // empty when the whole text is shown; else the line to show after it
};

// The whole text when it is short or keeps within both limits. Otherwise it is cut at
// the text limit or where a line passes the line limit, whichever comes
// first, and the notice says how much is shown: N KB shown rounded down,
// M KB in all rounded up, so that N < M always holds.
DisplayExcerpt ExcerptForDisplay(std::string_view cp1251Text);

}  // namespace korvimo
