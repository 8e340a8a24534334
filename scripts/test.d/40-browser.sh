# The HTML pack and the game page as a reader and a host see them, and the
# WebAssembly reader against the native one: headless Chromium (Debian's)
# driven by playwright-core; the results' workbook read back by Python's
# zipfile and openpyxl.
need_packages chromium python3-openpyxl
command -v npm >/dev/null || need_packages nodejs npm
korvimo_pack_tool="$KORVIMO_BUILD/native/korvimo_pack/korvimo-pack"
compose_tool="$KORVIMO_BUILD/native/tests/game_page/compose-game-page"
reader_page_tool="$KORVIMO_BUILD/native/tests/wasm_reader/reader-page"
archive_json_tool="$KORVIMO_BUILD/native/tests/archive_reader/archive-json"
# Built again here (nothing runs when nothing changed), so a page script
# changed since the native step is the one tested.
need_build_tools
build_preset native korvimo-pack compose-game-page reader-page archive-json >/dev/null
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/browser/pack-in-browser.mjs "$korvimo_pack_tool"
node tests/browser/game-in-browser.mjs "$compose_tool" "$korvimo_pack_tool"
node tests/browser/training-in-browser.mjs "$compose_tool" "$korvimo_pack_tool"
node tests/browser/game-sizes.mjs "$compose_tool"
node tests/browser/game-saved.mjs "$compose_tool"
node tests/browser/game-large.mjs "$compose_tool" "$korvimo_pack_tool"
node tests/browser/game-night.mjs "$compose_tool"
node tests/browser/results-in-browser.mjs "$compose_tool"
node tests/browser/wasm-reader.mjs "$reader_page_tool" "$archive_json_tool" tests/archive_reader/fixtures/*.txt
