/*
 * Takes the text of each file a chunk at a time and adds it to the question or the answer of the
 * last slot, depending on which word was seen last. Slots and the full-set flag carry over from
 * file to file, so the order of the ReadFile calls matters.
 */
#include "ReferenceLoad.h"

#include <algorithm>

#include "Cp1251.h"

namespace korvimo::testing {

namespace {

constexpr std::size_t MaxChunk = 4095;
constexpr int MaxQuestions = 1023;
constexpr auto QuestionWord = Cp1251(u8"Вопрос ");
constexpr auto AnswerWord = Cp1251(u8"Ответ:");

bool Holds(std::string_view chunk, std::string_view word) { return chunk.find(word) != std::string_view::npos; }

}  // namespace

// Slot 0 takes the text before the first question and is not counted as one, so slots_ is never
// empty.
ReferenceLoad::ReferenceLoad() : slots_(1) {}

std::string ReferenceLoad::TextModeBytes(std::string_view fileBytes) {
    std::string text(fileBytes.substr(0, fileBytes.find('\x1A')));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

void ReferenceLoad::ReadFile(std::string_view fileBytes) {
    // Text before a file's first question goes to the answer of the last slot, even one from an
    // earlier file.
    inQuestion_ = false;
    const std::string text = TextModeBytes(fileBytes);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        // The line break belongs to its chunk. A line of 5000 bytes gives chunks of 4095 and 905,
        // and a word cut by that border is not found.
        const std::size_t length = std::min(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1, MaxChunk);
        HandleChunk(rest.substr(0, length));
        rest.remove_prefix(length);
    }
}

void ReferenceLoad::HandleChunk(std::string_view chunk) {
    if (limitReached_) return;
    if (Holds(chunk, QuestionWord)) {
        // The question after the 1023rd sets the flag, and from then on nothing is taken in, from
        // later files either.
        if (QuestionCount() == MaxQuestions) {
            limitReached_ = true;
            return;
        }
        inQuestion_ = true;
        slots_.emplace_back();
        openAnswer_.clear();
    }
    // A chunk with both words opens a new slot and then goes to its answer.
    if (Holds(chunk, AnswerWord)) {
        inQuestion_ = false;
        slots_.back().answer.clear();
        for (std::size_t i : openAnswer_) pieces_[i].discarded = true;
        openAnswer_.clear();
    }
    if (inQuestion_) {
        slots_.back().question += chunk;
    } else {
        slots_.back().answer += chunk;
        openAnswer_.push_back(pieces_.size());
    }
    pieces_.push_back({std::string(chunk), false});
}

}  // namespace korvimo::testing
