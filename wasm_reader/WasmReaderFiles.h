#pragma once

#include <cstddef>
#include <string_view>

namespace korvimo {

// The built module and reader.js, from the source that EmbedFiles.cmake writes.
std::string_view WasmReaderModuleBytes();
std::string_view WasmReaderScriptBytes();

}  // namespace korvimo
