/*
 * Gathers media names by walking each question's fields in Field order, going down into handouts
 * where they stand.
 */
#include "ArchivePack.h"

#include <algorithm>

namespace korvimo {

namespace {

void CollectMedia(const Blocks& blocks, std::vector<std::string>& names) {
    for (const Block& block : blocks) {
        if (block.kind == Block::Kind::Handout) CollectMedia(block.handout, names);
        const bool media = block.kind == Block::Kind::Picture || block.kind == Block::Kind::Sound;
        // Names alone are compared, so a picture and a sound of the same name give one entry.
        if (media && std::find(names.begin(), names.end(), block.text) == names.end()) names.push_back(block.text);
    }
}

}  // namespace

std::vector<std::string> MediaNames(const ArchivePack& pack) {
    std::vector<std::string> names;
    for (const ArchiveQuestion& question : pack.questions)
        for (const Blocks& field : question.fields) CollectMedia(field, names);
    return names;
}

}  // namespace korvimo
