/*
 * Cuts a text into pieces by estimated layout cost, only after a CR, so that the pieces joined in
 * order give the text back.
 */
#include "TextPieces.h"

#include <cstddef>

namespace vcl {

namespace {

// In characters of short lines; about 0.1 s of layout under Wine.
constexpr std::size_t PieceCost = 48 * 1024;

// The square term makes long paragraphs dear: 128 characters cost 256, but 1280 cost 14080.
std::size_t LayoutCost(std::size_t paragraphLength) {
    return paragraphLength + paragraphLength * paragraphLength / 128;
}

}  // namespace

std::vector<std::wstring> SplitIntoPieces(std::wstring_view text) {
    std::vector<std::wstring> pieces;
    std::size_t pieceStart = 0;
    std::size_t cost = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(L'\r', at);
        const std::size_t next = end == std::wstring_view::npos ? text.size() : end + 1;
        const std::size_t paragraphCost = LayoutCost(next - at);
        // A paragraph dearer than PieceCost is not cut: cost is 0 at its start, so it goes whole
        // into a piece of its own.
        if (cost > 0 && cost + paragraphCost > PieceCost) {
            pieces.emplace_back(text.substr(pieceStart, at - pieceStart));
            pieceStart = at;
            cost = 0;
        }
        cost += paragraphCost;
        at = next;
    }
    // An empty text still yields one empty piece, so the result is never empty.
    if (pieceStart < text.size() || pieces.empty()) pieces.emplace_back(text.substr(pieceStart));
    return pieces;
}

}  // namespace vcl
