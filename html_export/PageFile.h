#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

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
class PageFile {
public:
    explicit PageFile(std::filesystem::path page);
    // Removes the temporary file of a page that was never put in place.
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // False when the page cannot be replaced (a folder at its name:
    // EISDIR; an existing page that is read-only: EACCES) or the temporary
    // file cannot be created.
    bool Open();
    bool Write(std::string_view bytes);
    // Closes the temporary file and puts it in place of the page.
    bool Commit();

    const std::filesystem::path& Page() const { return page_; }
    // The system's reason for the last failure: its errno value, and the
    // same in the system's own words.
    int ErrorCode() const { return error_; }
    std::string ErrorText() const;

    // Removes the temporary files an export that died left in the folder,
    // and only those: files of our own name pattern that no running export
    // is writing. A running export holds its temporary file so that it
    // cannot be removed: on POSIX by a lock it keeps until the file is in
    // place; on Windows by a handle that does not share deletion, and for
    // the moment between closing and moving it, by its age: only a file
    // last written over a minute ago is removed there. So two exports into
    // one folder leave each other's files alone.
    static void RemoveStaleFiles(const std::filesystem::path& folder);

private:
    bool Fail(int error);
    void Discard();

    std::filesystem::path page_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    char buffer_[BUFSIZ];  // the stream's, while file_ is open
    int lock_ = -1;  // POSIX: the descriptor holding the lock on the temporary file
    int error_ = 0;
};

}  // namespace korvimo
