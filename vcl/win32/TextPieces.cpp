/*
 * Estimates what laying out a text costs and cuts it between paragraphs to keep pieces within
 * PieceCost. LayoutCost and SplitIntoPieces price the same paragraphs the same way, so a text that
 * costs no more than PieceCost comes out whole.
 */
#include "TextPieces.h"

#include <cstddef>

namespace vcl {

namespace {

// 128 characters cost 256, but 4096 cost 4096 + 131072 = 135168.
std::size_t ParagraphCost(std::size_t length) { return length + length * length / 128; }

// Calls paragraph(start, end) for each paragraph, its CR included.
template <class Paragraph>
void ForEachParagraph(std::wstring_view text, Paragraph paragraph) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(L'\r', at);
        const std::size_t next = end == std::wstring_view::npos ? text.size() : end + 1;
        paragraph(at, next);
        at = next;
    }
}

}  // namespace

std::size_t LayoutCost(std::wstring_view text) {
    std::size_t cost = 0;
    ForEachParagraph(text, [&](std::size_t start, std::size_t end) { cost += ParagraphCost(end - start); });
    return cost;
}

std::vector<std::wstring> SplitIntoPieces(std::wstring_view text) {
    std::vector<std::wstring> pieces;
    std::size_t pieceStart = 0;
    std::size_t cost = 0;
    ForEachParagraph(text, [&](std::size_t start, std::size_t end) {
        const std::size_t paragraphCost = ParagraphCost(end - start);
        // Without cost > 0, an oversized first paragraph would leave an empty piece before it.
        if (cost > 0 && cost + paragraphCost > PieceCost) {
            pieces.emplace_back(text.substr(pieceStart, start - pieceStart));
            pieceStart = start;
            cost = 0;
        }
        cost += paragraphCost;
    });
    // Empty text still gives one empty piece, so a caller may take the first unchecked.
    if (pieceStart < text.size() || pieces.empty()) pieces.emplace_back(text.substr(pieceStart));
    return pieces;
}

}  // namespace vcl
