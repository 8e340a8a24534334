#pragma once

#include <cstddef>
#include <string_view>

#include "ArchivePack.h"

namespace korvimo {

// The words that mark the archive's parts, each followed by a colon at a
// line start. A question heading is "Вопрос", blanks, a number, ":" or ".".
inline constexpr std::string_view QuestionWord = "Вопрос";

struct FieldLabel {
    std::string_view word;
    Field field;
};

// clang-format off
inline constexpr FieldLabel FieldLabels[] = {
    {.word = "Ответ", .field = Field::Answer},
    {.word = "Зачёт", .field = Field::Accepted},
    {.word = "Зачет", .field = Field::Accepted},
    {.word = "Незачёт", .field = Field::Rejected},
    {.word = "Незачет", .field = Field::Rejected},
    {.word = "Комментарий", .field = Field::Comment},
    {.word = "Комментарии", .field = Field::Comment},
    {.word = "Источник", .field = Field::Source},
    {.word = "Источники", .field = Field::Source},
    {.word = "Автор", .field = Field::Author},
    {.word = "Авторы", .field = Field::Author},
    {.word = "Рейтинг", .field = Field::Rating},
    {.word = "Тема", .field = Field::Theme},
};
// clang-format on

struct HeadingLabel {
    std::string_view word;
    Heading heading;
    bool startsTour = false;
};

// "Чемпионат:" names the pack wherever it stands; "Тур:" starts a tour and
// names it; the others belong to the tour on hand, or the pack before any.
inline constexpr HeadingLabel HeadingLabels[] = {
    {.word = "Чемпионат", .heading = Heading::Title},
    {.word = "Пакет", .heading = Heading::Title},
    {.word = "Тур", .heading = Heading::Title, .startsTour = true},
    {.word = "Дата", .heading = Heading::Date},
    {.word = "Редактор", .heading = Heading::Editors},
    {.word = "Редакторы", .heading = Heading::Editors},
    {.word = "Инфо", .heading = Heading::Info},
    {.word = "Вид", .heading = Heading::Kind},
    {.word = "Тип", .heading = Heading::Kind},
    {.word = "URL", .heading = Heading::Url},
    {.word = "Ссылка", .heading = Heading::Url},
    {.word = "Копирайт", .heading = Heading::Copyright},
    {.word = "Обработан", .heading = Heading::Processed},
};

// Every part of a question has a label but its text, which follows the
// "Вопрос N:" heading; every heading has one but the pack's author, written
// with the question's own "Автор:" before the first question.
constexpr bool EveryPartHasALabel() {
    for (std::size_t part = 0; part < FieldCount; ++part) {
        bool found = part == static_cast<std::size_t>(Field::Text);
        for (const FieldLabel& label : FieldLabels) found = found || static_cast<std::size_t>(label.field) == part;
        if (!found) return false;
    }
    for (std::size_t part = 0; part < HeadingCount; ++part) {
        bool found = part == static_cast<std::size_t>(Heading::Author);
        for (const HeadingLabel& label : HeadingLabels)
            found = found || static_cast<std::size_t>(label.heading) == part;
        if (!found) return false;
    }
    return true;
}
static_assert(EveryPartHasALabel(), "a question's field or a heading has no label in the tables above");

// The handout's tags, in the archive's two spellings.
inline constexpr std::string_view HandoutOpenTags[] = {"<раздатка>", "‹раздатка›"};
inline constexpr std::string_view HandoutCloseTags[] = {"</раздатка>", "‹/раздатка›"};

// "(pic: NAME)" and "(aud: NAME)": what opens them and the kind of block.
struct MediaTag {
    std::string_view opening;
    Block::Kind kind;
};

inline constexpr MediaTag MediaTags[] = {
    {.opening = "(pic:", .kind = Block::Kind::Picture},
    {.opening = "(aud:", .kind = Block::Kind::Sound},
};

}  // namespace korvimo
