#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "TextEncoding.h"

namespace korvimo {

struct Block;
using Blocks = std::vector<Block>;

// One piece of a question's text as the archive lays it out.
struct Block {
    enum class Kind { Paragraph, Picture, Sound, Handout };

    Kind kind = Kind::Paragraph;
    std::string text{};  // a paragraph's text, or the picture's or sound's file name
    Blocks handout{};    // a handout's own blocks

    bool operator==(const Block&) const = default;
};

// The parts of a question, each under its own label in the file; Text is
// what follows the "Вопрос N:" heading itself.
enum class Field { Text, Answer, Accepted, Rejected, Comment, Source, Author, Rating, Theme };
inline constexpr std::size_t FieldCount = 9;

struct ArchiveQuestion {
    static constexpr int NoTour = -1;

    std::string number;  // as its heading writes it: "5" of "Вопрос 5:"
    int tour = NoTour;   // index into the pack's tours; NoTour before the first "Тур:"
    std::array<Blocks, FieldCount> fields{};

    Blocks& operator[](Field field) { return fields[static_cast<std::size_t>(field)]; }
    const Blocks& operator[](Field field) const { return fields[static_cast<std::size_t>(field)]; }
    bool operator==(const ArchiveQuestion&) const = default;
};

// What a pack or a tour says about itself, each as plain text: the value's
// lines, trimmed, joined by "\n". A tour's Title is its "Тур:" value.
enum class Heading { Title, Date, Editors, Info, Kind, Url, Copyright, Processed, Author };
inline constexpr std::size_t HeadingCount = 9;

struct Headings {
    std::array<std::string, HeadingCount> values;

    std::string& operator[](Heading heading) { return values[static_cast<std::size_t>(heading)]; }
    const std::string& operator[](Heading heading) const { return values[static_cast<std::size_t>(heading)]; }
    bool operator==(const Headings&) const = default;
};

struct ArchiveTour {
    Headings headings;

    bool operator==(const ArchiveTour&) const = default;
};

// One question file read the archive's way.
struct ArchivePack {
    std::string file;  // the file's own name, no folder, as UTF-8
    TextEncoding encoding = TextEncoding::Windows1251;
    // Title is never empty: without a "Чемпионат:" it is the file's name
    // less its extension.
    Headings headings;
    std::vector<ArchiveTour> tours;
    std::vector<ArchiveQuestion> questions;

    bool operator==(const ArchivePack&) const = default;
};

// The pictures and sounds the questions name, in the order first named,
// each once.
std::vector<std::string> MediaNames(const ArchivePack& pack);

}  // namespace korvimo
