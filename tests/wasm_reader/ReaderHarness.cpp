// The two sides of the browser's differential test of the WebAssembly reader
// (tests/browser/wasm-reader.mjs):
//   reader-harness json FILE    prints the native reader's pack JSON for FILE
//   reader-harness page OUT     writes a page that reads the files chosen in
//                               its file input with the WebAssembly reader,
//                               under the game page's kind of policy
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "ArchiveReader.h"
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
        const packs = await readPackFiles(event.target.files);
        result.dataset.ms = String(performance.now() - start);
        result.textContent = JSON.stringify(packs);
    } catch (error) {
        result.dataset.error = String(error.message);
    }
});
)";

int PrintJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << path << '\n';
        return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::cout << korvimo::PackJson(korvimo::ReadArchivePack(bytes, path.filename().string()));
    return std::cout.flush() ? 0 : 1;
}

int WritePage(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << PageHead << korvimo::WasmReaderModuleBase64() << "</script>\n<script>\n"
        << korvimo::WasmReaderScript() << PageScript << "</script>\n</body></html>\n";
    out.close();
    if (!out) {
        std::cerr << "cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode == "json") return PrintJson(argv[2]);
    if (mode == "page") return WritePage(argv[2]);
    std::cerr << "usage: reader-harness json FILE | reader-harness page OUT.html\n";
    return 2;
}
