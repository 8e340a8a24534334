#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ArchivePack.h"
#include "ByteFile.h"
#include "PageFolder.h"

namespace korvimo {

// A question file read for the game page, and the folder its pictures and
// sounds are in.
struct GamePack {
    ArchivePack pack;
    std::filesystem::path folder;
};

// Copies the pictures and sounds the packs name beside the game page, so
// that each question shows its own, and replaces no file of the folder:
// - a name a pack beside the page names is that pack's: its file is there;
// - a picture is copied only where nothing stands, as a new file (PageFile),
//   or found already there with the same bytes, as an earlier export left it;
// - a picture whose name is taken, by another pack's picture or by a file
//   with other bytes, goes under a name of its own ("map-2.jpg", a name no
//   pack names), and its pack's questions name that instead; so does a
//   missing one whose name is another pack's, which then stays missing.
// Names are compared as the folder's file system compares them
// (PageFolder::NameKey). Only plain file names (IsPlainFileName) are copied.
class MediaCopier {
public:
    // The folder must be open and outlive the copier.
    MediaCopier(const PageFolder& folder, std::ostream& err) : folder_(folder), err_(err) {}

    // Renames the packs' pictures and sounds where they go under a name of
    // their own. False, told on err, when one could not be written.
    bool CopyAll(std::vector<GamePack>& packs);

private:
    enum class Outcome { Placed, NameTaken, Skipped, Failed };

    bool CopyOne(const GamePack& pack, const std::string& name, std::map<std::string, std::string>& renamed);
    Outcome TryName(ByteFile* source, const std::filesystem::path& sourcePath, const std::string& candidate);
    std::filesystem::path InFolder(const std::string& name) const;

    const PageFolder& folder_;
    std::ostream& err_;
    std::set<std::string> reserved_;               // the keys of every name the packs name, the page's too
    std::map<std::string, std::string> claimed_;   // a name's key in the folder: the file it holds
    std::map<std::string, std::string> placedAs_;  // a picture's file: the name it has in the folder
};

// A name that means a file in the same folder and nothing else: no folder
// part, no way up, no drive, not hidden; on Windows no device (CON, NUL,
// COM1 ... with any extension) and no trailing dot or blank, which the
// system would drop. Only such pictures are copied.
bool IsPlainFileName(std::string_view name);

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9, in any case, with any
// extension and blanks before it: names Windows takes for devices.
bool IsWindowsDeviceName(std::string_view name);

}  // namespace korvimo
