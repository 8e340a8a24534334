/*
 * Decides how much of a long text the window shows, cutting at the earlier of two limits and
 * wording a notice with both sizes in KB.
 */
#include "DisplayExcerpt.h"

#include <algorithm>

#include "Cp1251.h"

namespace korvimo {

namespace {

constexpr auto NoticeStart = Cp1251(u8"Показана только часть текста (");
constexpr auto NoticeMiddle = Cp1251(u8" КБ из ");
constexpr auto NoticeEnd = Cp1251(u8" КБ): он слишком длинный для окна. Полный текст есть в HTML-пакете.");

// Where the first line longer than the line limit passes it, or npos.
std::size_t LinePastLimit(std::string_view text) {
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t end = text.find('\n', lineStart);
        const std::size_t lineEnd = end == std::string_view::npos ? text.size() : end;
        // The LF is not counted, so a line of exactly 4096 bytes still passes.
        if (lineEnd - lineStart > DisplayLineLimit) return lineStart + DisplayLineLimit;
        if (end == std::string_view::npos) return std::string_view::npos;
        lineStart = end + 1;
    }
}

}  // namespace

DisplayExcerpt ExcerptForDisplay(std::string_view cp1251Text) {
    if (cp1251Text.size() <= DisplayWholeTextSize) return {cp1251Text, {}};
    const std::string_view head = cp1251Text.substr(0, DisplayTextLimit);
    // When no line is too long, npos is the largest value and min picks the head's size. 5000
    // bytes without an LF are cut at 4096, and the notice says 4 KB of 5.
    std::size_t cut = std::min(head.size(), LinePastLimit(head));
    if (cut == cp1251Text.size()) return {cp1251Text, {}};

    constexpr std::size_t KB = 1024;
    const std::size_t shownKb = cut / KB;
    const std::size_t totalKb = (cp1251Text.size() + KB - 1) / KB;
    std::string notice(NoticeStart.view());
    notice += std::to_string(shownKb);
    notice += NoticeMiddle.view();
    notice += std::to_string(totalKb);
    notice += NoticeEnd.view();
    // The shown part is a view into the caller's text, which must outlive it; the notice owns its
    // bytes.
    return {cp1251Text.substr(0, cut), std::move(notice)};
}

}  // namespace korvimo
