#pragma once

#include <string_view>

namespace korvimo {

// The archive-aware reader compiled to WebAssembly, for a page that reads
// question files itself. The page carries both pieces:
//   <script type="application/wasm-base64" id="korvimo-reader-module">MODULE</script>
//   <script>SCRIPT ...the page's own script, which calls readQuestionFiles...</script>
// and its Content-Security-Policy allows 'wasm-unsafe-eval' in script-src.

// The module, base64 (no line breaks).
std::string_view WasmReaderModuleBase64();

// The script that loads the module from that element and defines
// readPackFiles(files) -> Promise<[pack, ...]> and readQuestionFiles(files) ->
// Promise<{data, mediaUrl}> (see reader.js); plain JavaScript, no "</script".
std::string_view WasmReaderScript();

}  // namespace korvimo
