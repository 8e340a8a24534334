#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// Splits a text whose paragraphs end in CR into pieces that a rich edit
// control takes in well under half a second each, cutting only after a CR.
// Under Wine the control lays a paragraph out in time that grows with the
// square of its length: one paragraph of 4096 characters costs about as
// much as 100000 characters in short lines. A paragraph that alone exceeds
// a piece's share becomes a piece of its own. The pieces are copies, so
// they outlive the text they came from.
std::vector<std::wstring> SplitIntoPieces(std::wstring_view text);

// What laying the text out costs the control, in characters of short lines,
// and what one piece may cost.
std::size_t LayoutCost(std::wstring_view text);
inline constexpr std::size_t PieceCost = 48 * 1024;  // about 0.1 s under Wine

}  // namespace vcl
