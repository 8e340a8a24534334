// Prints each file given as the game page gets it, one pack's JSON a line:
// for trying the archive reader on real packs by hand
// (scripts/check-archive-packs).
#include <cstdio>
#include <string>

#include "ArchiveReader.h"
#include "ByteFile.h"
#include "PackJson.h"

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        korvimo::ByteFile file;
        if (!file.OpenForReading(argv[i])) {
            std::fprintf(stderr, "archive-json: %s: %s\n", argv[i], file.ErrorText().c_str());
            status = 1;
            continue;
        }
        std::string bytes;
        char block[1 << 16];
        while (const std::size_t got = file.Read(block, sizeof block)) bytes.append(block, got);
        const std::string json = korvimo::PackJson(korvimo::ReadArchivePack(bytes, argv[i]));
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
    }
    return status;
}
