# The C++ laid out as .clang-format says, so that a change cannot drift from
# it: ./scripts/format lays out what this names.
scripts/format --check
echo "== the C++ is laid out as .clang-format says"
