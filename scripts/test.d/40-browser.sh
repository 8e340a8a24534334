# The HTML pack as a reader sees it: headless Chromium (Debian's) driven by
# playwright-core, following the pages' real links.
need_packages chromium
command -v npm >/dev/null || need_packages nodejs npm
korvimo_pack_tool="$KORVIMO_BUILD/native/korvimo_pack/korvimo-pack"
[ -x "$korvimo_pack_tool" ] || { need_build_tools; build_preset native; }
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/browser/pack-in-browser.mjs "$korvimo_pack_tool"
