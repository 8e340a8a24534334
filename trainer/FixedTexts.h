/*
 * Holds the trainer's fixed texts, converted to Windows-1251 because the display and message boxes
 * take those bytes.
 */
#pragma once

#include "Cp1251.h"

namespace korvimo {

inline constexpr auto AnswerHint = Cp1251(u8"Для получения ответа щелкните на кнопке [Показать ответ]");
// Goes to the display, where each LF starts a new line.
inline constexpr auto NotLoadedNotice =
    Cp1251(u8"Ээ... \nА вопрос-то о чем был?\nСдается мне, что вы забыли загрузить файл с вопросами...");
inline constexpr auto NotLoadedMessage =
    Cp1251(u8"Блин! Ну ведь, русским языком же сказано, что сначала надо загрузить файл с вопросами и ответами.");
// The count is spelled out in the text, so it has to change together with the set's limit.
inline constexpr auto QuestionLimitMessage =
    Cp1251(u8"В выбранных файлах больше 1023 вопросов. Загружены первые 1023, остальные пропущены.");
inline constexpr auto OutOfMemoryMessage =
    Cp1251(u8"Недостаточно памяти, чтобы загрузить выбранные файлы целиком. Загружено столько, сколько поместилось.");
inline constexpr auto MessageBoxCaption = Cp1251(u8"Message Box");
// Next and Previous show a question from the first occurrence of this word.
inline constexpr auto DisplayMarker = Cp1251(u8"Вопрос");

// Descriptions and patterns alternate, so the 1-based filter index 1 selects *.txt.
inline constexpr char QuestionFileFilter[] = "Text files (*.txt)|*.txt|All files (*.*)|*.*";

}  // namespace korvimo
