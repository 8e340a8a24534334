#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "PageFolder.h"

namespace korvimo {

// A page written under a temporary name of our own in its folder and put in
// place under its real name only when it is complete, so anyone reading the
// page, or another export writing it at the same moment, sees the old page
// or the new one whole, never a mix. The temporary file is created
// exclusively: an existing name, a link included, is never opened, and a
// link standing at the page's name is replaced, not followed.
//
// "Complete" means every byte handed to the system and the file closed; the
// page is not synced to the disk, which would cost a disk flush per page.
//
// The new page keeps the old one's permission bits, and its owner and group
// where we may set them. Where the folder does not let us put a new file in
// the page's place but the page itself may be written (a folder we may not
// write; in a sticky folder, another user's page), the page is written in
// place instead: opened without following a link, a regular file only,
// emptied and written. A reader may then see it half-written.
class PageFile {
public:
    // The folder must be open and outlive the page.
    PageFile(const PageFolder& folder, std::string_view name);
    // Removes the temporary file of a page that was never put in place.
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // False when the page cannot be replaced (a folder at its name:
    // EISDIR; an existing page that is read-only: EACCES) or the temporary
    // file cannot be created.
    bool Open();
    // Hands the bytes to the system at once: the caller collects them into
    // pieces of a useful size.
    bool Write(std::string_view bytes);
    // Closes the temporary file and puts it in place of the page.
    bool Commit();

    // Whether the page is written, or was, in place rather than replaced.
    bool InPlace() const { return inPlace_; }

    std::filesystem::path Page() const { return folder_.Path() / name_; }
    // The system's reason for the last failure, as an errno value.
    int ErrorCode() const { return error_; }

private:
    bool Fail(int error);
    void Discard();

    const PageFolder& folder_;
    std::string name_;
    std::string temporary_;  // in the folder, while the file is open
    // The open temporary file (POSIX: a descriptor; Windows: a handle);
    // invalid when none is.
    std::intptr_t file_ = -1;
    int lock_ = -1;  // POSIX: the descriptor holding the lock on the temporary file
    bool inPlace_ = false;
    int error_ = 0;
};

}  // namespace korvimo
