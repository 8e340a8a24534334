# cmake -DOUTPUT=FILE.cpp -DMODULE=reader.wasm -DSCRIPT=reader.js -P EmbedFiles.cmake
# Writes a C++ source that holds the two files' bytes as arrays, for
# WasmReader.cpp to hand out.
function(bytes_as_array file name out)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" length)
    math(EXPR size "${length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    set(${out} "extern const unsigned char ${name}[] = {${hex}0};\nextern const std::size_t ${name}Size = ${size};\n" PARENT_SCOPE)
endfunction()

bytes_as_array("${MODULE}" WasmReaderModuleBytes module)
bytes_as_array("${SCRIPT}" WasmReaderScriptBytes script)
file(WRITE "${OUTPUT}.new" "// Made by wasm_reader/EmbedFiles.cmake.\n#include <cstddef>\n\nnamespace korvimo {\n\n${module}${script}\n}  // namespace korvimo\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
