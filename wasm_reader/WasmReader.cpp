/*
 * Serves the script as embedded and the module as base64, encoded once and kept so views stay
 * valid.
 */
#include "WasmReader.h"

#include <string>

#include "Base64.h"
#include "WasmReaderFiles.h"

namespace korvimo {

std::string_view WasmReaderModuleBase64() {
    static const std::string encoded = Base64(WasmReaderModuleBytes());
    return encoded;
}

std::string_view WasmReaderScript() { return WasmReaderScriptBytes(); }

}  // namespace korvimo
