#include "WasmReader.h"

#include <cstddef>
#include <string>

#include "Base64.h"

namespace korvimo {

// The built module and reader.js, from the source that EmbedFiles.cmake writes.
extern const unsigned char WasmReaderModuleBytes[];
extern const std::size_t WasmReaderModuleBytesSize;
extern const unsigned char WasmReaderScriptBytes[];
extern const std::size_t WasmReaderScriptBytesSize;

namespace {

std::string_view AsText(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace

std::string_view WasmReaderModuleBase64() {
    static const std::string encoded = Base64(AsText(WasmReaderModuleBytes, WasmReaderModuleBytesSize));
    return encoded;
}

std::string_view WasmReaderScript() { return AsText(WasmReaderScriptBytes, WasmReaderScriptBytesSize); }

}  // namespace korvimo
