# cmake -DOUTPUT=FILE.cpp -DMODULE=reader.wasm -DSCRIPT=reader.js -P EmbedFiles.cmake
# Writes a C++ source that holds the two files' bytes, and the functions of
# WasmReaderFiles.h that hand them out.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ByteArray.cmake)

file(READ "${MODULE}" module_hex HEX)
file(READ "${SCRIPT}" script_hex HEX)
korvimo_byte_array(ModuleBytes "${module_hex}" module)
korvimo_byte_array(ScriptBytes "${script_hex}" script)
file(WRITE "${OUTPUT}.new" "// Made by wasm_reader/EmbedFiles.cmake; not to be edited.
#include \"WasmReaderFiles.h\"

namespace korvimo {

namespace {

${module}
${script}
}  // namespace

std::string_view WasmReaderModuleBytes() { return {ModuleBytes, ModuleBytesSize}; }
std::string_view WasmReaderScriptBytes() { return {ScriptBytes, ScriptBytesSize}; }

}  // namespace korvimo
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
