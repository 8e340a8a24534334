# The code's layout, so that a change cannot drift from it: the C++ as
# .clang-format says (./scripts/format lays out what this names), and every
# file as .editorconfig says.
scripts/format --check
echo "== the C++ is laid out as .clang-format says"
need_packages python3-editorconfig
git ls-files -z --cached --others --exclude-standard | scripts/lib/check-editorconfig.py
echo "== every file is as .editorconfig says: charset, line ends, final newline, no trailing blanks or tab indents"
