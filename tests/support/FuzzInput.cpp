#include "FuzzInput.h"

#include <algorithm>

#include "Cp1251Source.h"
#include "MemoryByteSource.h"

namespace korvimo::testing {

namespace {

// Mostly single copies, which run fast; now and then enough to pass a read
// block or fill the set.
constexpr std::size_t Repeats[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 17, 300, 1100};
constexpr std::size_t MaxFileSize = 256 * 1024;

}  // namespace

std::string RepeatedFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const std::string unit(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t repeats = Repeats[data[0] % 16];
    if (!unit.empty()) repeats = std::max<std::size_t>(1, std::min(repeats, MaxFileSize / unit.size()));
    std::string file;
    file.reserve(unit.size() * repeats);
    for (std::size_t i = 0; i < repeats; ++i) file += unit;
    return file;
}

std::string Cp1251Form(std::string_view fileBytes) {
    MemoryByteSource bytes(fileBytes);
    Cp1251Source source(bytes);
    std::string text;
    char block[4096];
    while (const std::size_t got = source.Read(block, sizeof block)) text.append(block, got);
    return text;
}

}  // namespace korvimo::testing
