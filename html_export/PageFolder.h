#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace korvimo {

// The folder an export writes its pages into. On POSIX it is opened once and
// every page is created, checked and renamed relative to that descriptor:
// the folder's path is looked up once, not at every call, and if the folder
// is moved or replaced while the export runs, its pages still all land in
// the folder that was opened. On Windows pages are named by their full path.
class PageFolder {
public:
    // The current directory when the path is empty.
    explicit PageFolder(std::filesystem::path path);
    ~PageFolder();
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    // False, with the system's errno value in ErrorCode(), when the folder
    // cannot be used: missing (ENOENT), not a folder (ENOTDIR) ...
    bool Open();
    int ErrorCode() const { return error_; }

    // What tells a file name (UTF-8) from another in a folder: the name on
    // POSIX, its capitals on Windows, where names that differ only in case
    // are one file.
    static std::string NameKey(std::string_view name);

    const std::filesystem::path& Path() const { return path_; }
    // POSIX: the folder's descriptor, once open.
    int Descriptor() const { return descriptor_; }
#ifndef _WIN32
    // False where the folder's sticky bit keeps us from renaming over a file
    // of this owner: neither the file nor the folder is ours, and we are
    // not root.
    bool MayReplaceFileOf(uid_t owner) const;
#endif

    // Removes the temporary files an export that died left in the folder,
    // and only those: files of our own name pattern that no running export
    // is writing. A running export holds its temporary file so that it
    // cannot be removed while it writes it: on POSIX by a lock, on Windows
    // by a handle that does not share deletion, and on Windows by its age
    // too: only a file last written over a minute ago is removed there. Its
    // closed files, waiting to be put in place, are kept by the folder's
    // lock (LockForExport), under which the cleaner runs. So two exports
    // into one folder leave each other's files alone.
    void RemoveStaleFiles() const;

    // Makes exports into this folder take turns: waits until no other
    // export holds the folder, then holds it until this object goes, or the
    // process dies, when the system lets go of it. POSIX: a lock on the
    // folder itself; where the folder cannot be read it is not locked, and
    // no cleaner can list it either. Windows: a hidden file, .Korvimo-lock,
    // open to no one else and deleted when it is closed.
    void LockForExport();

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    int error_ = 0;
#ifdef _WIN32
    void* lock_ = nullptr;  // the lock file's HANDLE, while held
#else
    int lock_ = -1;  // the folder opened for reading, locked, while held
#endif
#ifndef _WIN32
    bool sticky_ = false;
    uid_t owner_ = 0;
#endif
};

}  // namespace korvimo
