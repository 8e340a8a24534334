// Arbitrary bytes as an archive pack: the reader must give exactly the pack
// the plain reading of its rules gives, and JSON that a <script> element can
// hold as it is.
#include <algorithm>
#include <cstdint>
#include <string>

#include "ArchiveReader.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "PackJson.h"
#include "ReferenceArchiveRead.h"

using namespace korvimo;

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Well-formed UTF-8, as far as the lead bytes and their continuations go.
bool LooksLikeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fileBytes = testing::RepeatedFile(data, size);
    const ArchivePack pack = ReadArchivePack(fileBytes, "folder/pack.txt");
    FUZZ_CHECK(pack == testing::ReferenceArchiveRead(fileBytes, "folder/pack.txt"));

    const std::string json = PackJson(pack);
    FUZZ_CHECK(LooksLikeUtf8(json));
    FUZZ_CHECK(std::none_of(json.begin(), json.end(), [](char c) {
        return c == '<' || c == '>' || c == '&' || static_cast<unsigned char>(c) < 0x20;
    }));

    const auto names = MediaNames(pack);
    for (std::size_t i = 0; i < names.size(); ++i)
        FUZZ_CHECK(std::find(names.begin() + static_cast<std::ptrdiff_t>(i) + 1, names.end(), names[i]) == names.end());
    return 0;
}
