// What the WebAssembly module offers its page (wasm_reader/reader.js): a
// buffer for the page to copy a file's bytes and name into, and one pack read
// from them as its JSON. Memory is the module's linear memory; the page reads
// the JSON straight out of it before the next call.
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ArchiveReader.h"
#include "SearchLines.h"
#include "PackJson.h"

#define KORVIMO_EXPORT(name) __attribute__((export_name(name)))

namespace {

// The last pack's JSON, kept until the next read.
std::string lastJson;
// The last pack read for a page that holds many: its outline and its
// search lines (see korvimo_read_pack_outline).
std::string outlineParts[2];

}  // namespace

extern "C" {

// A buffer of SIZE bytes, or null when memory has run out.
KORVIMO_EXPORT("korvimo_alloc") void* KorvimoAlloc(std::size_t size) { return std::malloc(size); }

KORVIMO_EXPORT("korvimo_free") void KorvimoFree(void* buffer) { std::free(buffer); }

// Reads one question file and returns its pack's JSON (UTF-8, not
// terminated); its length is korvimo_json_size's.
KORVIMO_EXPORT("korvimo_read_pack")
const char* KorvimoReadPack(const char* bytes, std::size_t size, const char* name, std::size_t nameSize) {
    lastJson =
        korvimo::PackJson(korvimo::ReadArchivePack(std::string_view(bytes, size), std::string_view(name, nameSize)));
    return lastJson.data();
}

KORVIMO_EXPORT("korvimo_json_size") std::size_t KorvimoJsonSize() { return lastJson.size(); }

// Reads one question file for a page that holds many and keeps the file's
// own bytes, reading it again when one of its questions is shown: part 0 is
// the pack's JSON without its questions' fields, only their numbers and
// tours (UTF-8); part 1 its questions' search lines (SearchLines). Each is
// korvimo_outline_part's until the next read.
KORVIMO_EXPORT("korvimo_read_pack_outline")
void KorvimoReadPackOutline(const char* bytes, std::size_t size, const char* name, std::size_t nameSize) {
    korvimo::ArchivePack pack =
        korvimo::ReadArchivePack(std::string_view(bytes, size), std::string_view(name, nameSize));
    outlineParts[1] = korvimo::SearchLines(pack);
    for (auto& question : pack.questions) question.fields = {};
    outlineParts[0] = korvimo::PackJson(pack);
}

KORVIMO_EXPORT("korvimo_outline_part") const char* KorvimoOutlinePart(int part) { return outlineParts[part].data(); }

KORVIMO_EXPORT("korvimo_outline_part_size") std::size_t KorvimoOutlinePartSize(int part) {
    return outlineParts[part].size();
}

}  // extern "C"
