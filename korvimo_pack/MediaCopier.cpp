/*
 * Puts the pictures and sounds of the packs into the page's folder and settles the name each one
 * has there. CopyAll goes through the packs twice: first it records the names in use, then CopyOne
 * finds a place for each file, trying the name itself and then numbered ones through TryName.
 * Three tables shared by these steps keep files apart: the names packs use, the file each folder
 * name is held for, and the name each file was given. Names that changed are written back into the
 * pack's questions at the end of its turn.
 */
#include "MediaCopier.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "CommandText.h"
#include "GameCommand.h"
#include "PageFile.h"
#include "ShownPath.h"

namespace korvimo {

namespace {

// Enough for any pack; past them a picture is not copied.
constexpr int MostNumberedNames = 1000;

// A path made from a u8string is read as UTF-8 on every system; from a plain string Windows would
// use its own code page.
std::filesystem::path FromUtf8(std::string_view text) { return std::u8string(text.begin(), text.end()); }

// "map.jpg" and 2 give "map-2.jpg"; a name without an extension gets the
// number at its end.
std::string NumberedName(const std::string& name, int number) {
    // Only the last dot counts: "map.old.jpg" and 2 give "map.old-2.jpg".
    const std::size_t dot = name.rfind('.');
    const std::size_t split = dot == std::string::npos || dot == 0 ? name.size() : dot;
    return name.substr(0, split) + "-" + std::to_string(number) + name.substr(split);
}

// Whether two open files hold the same bytes, read a piece at a time.
bool SameBytes(ByteFile& a, ByteFile& b) {
    // Both files may have been read before, the source against an earlier candidate for instance,
    // so each is set back to its start.
    if (a.Size() != b.Size() || !a.Rewind() || !b.Rewind()) return false;
    std::array<char, 1 << 16> left{};
    std::array<char, 1 << 16> right{};
    for (;;) {
        const std::size_t got = a.Read(left.data(), left.size());
        if (b.Read(right.data(), got + 1) != got || !std::equal(left.begin(), left.begin() + got, right.begin()))
            return false;
        if (got == 0) return a.ErrorCode() == 0 && b.ErrorCode() == 0;
    }
}

// Goes down into handouts, which hold blocks of their own. Each name is looked up once, so with
// map.jpg now map-2.jpg and map-2.jpg now map-3.jpg, the first does not end up as map-3.jpg.
void RenameIn(Blocks& blocks, const std::map<std::string, std::string>& renamed) {
    for (Block& block : blocks) {
        if (block.kind == Block::Kind::Handout) RenameIn(block.handout, renamed);
        if (block.kind != Block::Kind::Picture && block.kind != Block::Kind::Sound) continue;
        if (const auto found = renamed.find(block.text); found != renamed.end()) block.text = found->second;
    }
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // The empty path is no file to the system, so "." stands in for it. When either folder cannot
    // be looked up the answer is false, and the pack is treated as lying elsewhere.
    return std::filesystem::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, error);
}

// The file a name beside a question file stands for, one key for every
// way of reaching it from the command line.
std::string FileKey(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    // Works on the text of the path, so a missing file gets a key too. From /work, "a/../map.jpg"
    // and "map.jpg" both become /work/map.jpg. Links are not resolved.
    const auto path = std::filesystem::absolute(folder / FromUtf8(name), error);
    return (error ? folder / FromUtf8(name) : path).lexically_normal().string();
}

bool Copyable(std::string_view name) {
    // The page's own name is refused as well, since the page is written there after the pictures.
    return IsPlainFileName(name) && PageFolder::NameKey(name) != PageFolder::NameKey(GameCommand::PageName);
}

}  // namespace

bool IsWindowsDeviceName(std::string_view name) {
    // Cuts at the first dot, then drops blanks before it: "nul .txt" becomes "nul", which is a
    // device.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    // The length rules out COM10, and the digit test COM0.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

bool IsPlainFileName(std::string_view name) {
    // The length 4 is given because the list itself ends in a NUL, which would otherwise be lost.
    // Refusing a leading dot covers "." and ".." along with hidden names.
    if (name.empty() || name.front() == '.' || name.find_first_of(std::string_view("/\\:\0", 4)) != name.npos)
        return false;
#ifdef _WIN32
    if (name.back() == '.' || name.back() == ' ' || IsWindowsDeviceName(name)) return false;
#endif
    return true;
}

std::filesystem::path MediaCopier::InFolder(const std::string& name) const { return folder_.Path() / FromUtf8(name); }

bool MediaCopier::CopyAll(std::vector<GamePack>& packs) {
    // Every pack's names are recorded before the first copy, so that a numbered name cannot take
    // one that a later pack uses.
    reserved_.insert(PageFolder::NameKey(GameCommand::PageName));
    std::vector<bool> beside;
    for (const auto& [pack, from] : packs) {
        beside.push_back(SameFolder(from, folder_.Path()));
        for (const auto& name : MediaNames(pack)) {
            if (!Copyable(name)) continue;
            reserved_.insert(PageFolder::NameKey(name));
            // The pack's own file, or its place should it come.
            if (beside.back()) claimed_.emplace(PageFolder::NameKey(name), FileKey(from, name));
        }
    }
    for (std::size_t i = 0; i < packs.size(); ++i) {
        // Kept per pack, because the same name in two packs may mean two different files.
        std::map<std::string, std::string> renamed;
        for (const auto& name : MediaNames(packs[i].pack)) {
            if (!Copyable(name)) {
                err_ << ProgramName << ": warning: " << ShownText(packs[i].pack.file)
                     << " names the picture or sound \"" << ShownText(name)
                     << "\", which is no plain file name; not copied\n";
                continue;
            }
            // A pack beside the page needs no copies and no renaming, as its files already stand
            // where the page looks.
            if (!beside[i] && !CopyOne(packs[i], name, renamed)) return false;
        }
        // Done once, after all the pack's names are settled, so the names looked up in the map are
        // still the original ones.
        for (ArchiveQuestion& question : packs[i].pack.questions)
            for (Blocks& field : question.fields) RenameIn(field, renamed);
    }
    return true;
}

// False only when the folder could not be written, which ends the export. A picture that is
// missing, unreadable or without a free name gives true and leaves the name in the questions as it
// was, unless a missing one had to move.
bool MediaCopier::CopyOne(const GamePack& pack, const std::string& name, std::map<std::string, std::string>& renamed) {
    const std::string key = FileKey(pack.folder, name);
    const auto sourcePath = pack.folder / FromUtf8(name);
    std::string placed;
    // The same file named by another pack keeps the name it got the first time and is not copied
    // again.
    if (const auto done = placedAs_.find(key); done != placedAs_.end()) {
        placed = done->second;
    } else {
        ByteFile source;
        const bool there = source.OpenForReading(sourcePath, ByteFile::Links::Refuse);
        // A missing one is the page's to tell, where the question shows.
        if (!there && source.ErrorCode() != ENOENT) {
            err_ << ProgramName << ": warning: cannot copy " << ShownPath(sourcePath) << ": "
                 << SkipReason(source.ErrorCode()) << "; not copied\n";
            return true;
        }
        // Say packs in a and b both name map.jpg. The first takes the name; the second finds it
        // claimed for another file and tries map-2.jpg, then map-3.jpg if some pack names
        // map-2.jpg itself. The last name tried ends in -1000.
        for (int number = 1; placed.empty() && number <= MostNumberedNames; ++number) {
            const std::string candidate = number == 1 ? name : NumberedName(name, number);
            const std::string candidateKey = PageFolder::NameKey(candidate);
            const auto claim = claimed_.find(candidateKey);
            if (claim != claimed_.end()) {
                if (claim->second == key) placed = candidate;
                continue;
            }
            // The picture's own name is in the reserved set too, so the test is for numbered names
            // only.
            if (number > 1 && reserved_.contains(candidateKey)) continue;
            switch (TryName(there ? &source : nullptr, sourcePath, candidate)) {
                case Outcome::Placed: placed = candidate; break;
                case Outcome::NameTaken: break;
                case Outcome::Skipped: return true;
                case Outcome::Failed: return false;
            }
        }
        if (placed.empty()) {
            err_ << ProgramName << ": warning: cannot copy " << ShownPath(sourcePath)
                 << ": every name for it is taken; not copied\n";
            return true;
        }
        // The claim is needed for a missing picture above all: no file in the folder shows that
        // its name is in use.
        claimed_.emplace(PageFolder::NameKey(placed), key);
        placedAs_.emplace(key, placed);
    }
    if (placed != name) renamed.emplace(name, placed);
    return true;
}

// A missing picture takes a name where nothing stands, and nothing is
// written.
MediaCopier::Outcome MediaCopier::TryName(ByteFile* source, const std::filesystem::path& sourcePath,
                                          const std::string& candidate) {
    std::error_code error;
    // Looks at a link itself, so even a link that leads nowhere counts as something standing at
    // the name.
    const auto standing = std::filesystem::symlink_status(InFolder(candidate), error);
    if (!source) return std::filesystem::exists(standing) ? Outcome::NameTaken : Outcome::Placed;
    if (std::filesystem::exists(standing)) {
        ByteFile old;
        // A link at the name is refused, never followed to compare what it points to, so the
        // picture moves on to the next name.
        const bool same = old.OpenForReading(InFolder(candidate), ByteFile::Links::Refuse) && SameBytes(*source, old);
        return same ? Outcome::Placed : Outcome::NameTaken;
    }
    PageFile copy(folder_, candidate, PageFile::Placement::NewFileOnly);
    // The source may stand at its end after a comparison, so it is rewound before each copy.
    if (source->Rewind() && copy.Open() && copy.WriteCopyOf(*source) && copy.Commit()) return Outcome::Placed;
    // Something came to the name meanwhile.
    if (copy.ErrorCode() == EEXIST) return Outcome::NameTaken;
    // Trouble with the source costs this one picture, while trouble with the folder, below, stops
    // the whole export.
    if (copy.SourceFailed()) {
        err_ << ProgramName << ": warning: cannot copy " << ShownPath(sourcePath) << ": "
             << SkipReason(copy.ErrorCode()) << "; not copied\n";
        return Outcome::Skipped;
    }
    err_ << ProgramName << ": error: cannot write " << ShownPath(InFolder(candidate)) << ": "
         << PageFile::Describe(copy.ErrorCode()) << "; the game page was not written\n";
    return Outcome::Failed;
}

}  // namespace korvimo
