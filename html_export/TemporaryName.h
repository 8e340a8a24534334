#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace korvimo {

// The name a page is written under until it is complete: ".Korvimo-", 16
// hexadecimal digits, then ".tmp". Hidden on POSIX, and never one of the page
// names, which the next export would otherwise take for a left-over file.
namespace temporary_name {

constexpr std::string_view Prefix = ".Korvimo-";
constexpr std::string_view Suffix = ".tmp";
constexpr std::size_t Digits = 16;

inline std::string Make() {
    thread_local std::mt19937_64 random{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
    static constexpr char Hex[] = "0123456789abcdef";
    std::string name(Prefix);
    std::uint64_t bits = random();
    for (std::size_t i = 0; i < Digits; ++i, bits >>= 4) name += Hex[bits & 0xF];
    name += Suffix;
    return name;
}

// Calls create(name) with fresh names until it does not say EEXIST (a name
// in use, another export's or a file planted there) or a few have been
// tried. Returns what create said last; the name is left empty on failure.
template <typename Create>
int CreateUnderFreshName(std::string& name, Create create) {
    constexpr int Attempts = 16;
    int error = EEXIST;
    for (int attempt = 0; attempt < Attempts && error == EEXIST; ++attempt) {
        name = Make();
        error = create(name);
    }
    if (error) name.clear();
    return error;
}

// Takes the system's own characters (wide on Windows), so a name that has no
// narrow form is simply not ours.
template <typename Char>
bool Matches(std::basic_string_view<Char> text) {
    const std::size_t size = Prefix.size() + Digits + Suffix.size();
    if (text.size() != size) return false;
    const auto matches = [&](std::size_t at, std::string_view part) {
        for (std::size_t i = 0; i < part.size(); ++i)
            if (text[at + i] != static_cast<unsigned char>(part[i])) return false;
        return true;
    };
    for (std::size_t i = Prefix.size(); i < Prefix.size() + Digits; ++i) {
        const auto c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return matches(0, Prefix) && matches(size - Suffix.size(), Suffix);
}

}  // namespace temporary_name

}  // namespace korvimo
