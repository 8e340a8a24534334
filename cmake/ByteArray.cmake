# korvimo_byte_array(<name> <hex> <out>): C++ for embedding bytes, given as
# the hexadecimal string file(READ ... HEX) or string(HEX) makes:
#   constexpr char <name>[] = {'\x..', ...};
#   constexpr std::size_t <name>Size = <count>;
# A NUL after the bytes keeps an empty array well-formed; it is not counted.
# For the build's embedding scripts (cmake -P), which include this file.
function(korvimo_byte_array name hex out)
    string(LENGTH "${hex}" length)
    math(EXPR size "${length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(REGEX REPLACE "(('[^']*',){24})" "\\1\n" bytes "${bytes}")
    set(${out} "constexpr char ${name}[] = {\n${bytes}'\\0'};\nconstexpr std::size_t ${name}Size = ${size};\n" PARENT_SCOPE)
endfunction()
