// reader-page OUT.html: writes the page of the browser's differential test
// of the WebAssembly reader (tests/browser/wasm-reader.mjs), which reads the
// files chosen in its file input with that reader, under the game page's kind
// of policy; tests/archive_reader's archive-json gives the native side.
#include <fstream>
#include <iostream>
#include <string_view>

#include "WasmReader.h"

namespace {

constexpr std::string_view PageHead = R"(<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'">
<title>reader</title></head><body>
<input type="file" id="files" multiple>
<pre id="result"></pre>
<script type="application/wasm-base64" id="korvimo-reader-module">)";

// Leaves the packs as JSON in #result, or the error, and the time the read
// took in its data-ms.
constexpr std::string_view PageScript = R"(
document.getElementById('files').addEventListener('change', async (event) => {
    const result = document.getElementById('result');
    const start = performance.now();
    try {
        const { data: { packs } } = await readQuestionFiles(event.target.files);
        result.dataset.ms = String(performance.now() - start);
        result.textContent = JSON.stringify(packs);
    } catch (error) {
        result.dataset.error = String(error.message);
    }
});
)";

int WritePage(const char* path) {
    std::ofstream out(path, std::ios::binary);
    // In one strict function, as the game page has its scripts.
    out << PageHead << korvimo::WasmReaderModuleBase64() << "</script>\n<script>\n\"use strict\";\n(() => {\n"
        << korvimo::WasmReaderScript() << PageScript << "})();\n</script>\n</body></html>\n";
    out.close();
    if (!out) {
        std::cerr << "cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WritePage(argv[1]);
    std::cerr << "usage: reader-page OUT.html\n";
    return 2;
}
