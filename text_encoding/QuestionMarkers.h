#pragma once

#include "Cp1251.h"

namespace korvimo {

// The two words that mark a question file's lines, as Windows-1251 bytes,
// matched case-sensitively. A file in another encoding is known by the first
// of them that its own bytes spell.
inline constexpr auto QuestionMarker = Cp1251(u8"Вопрос ");
inline constexpr auto AnswerMarker = Cp1251(u8"Ответ:");

}  // namespace korvimo
