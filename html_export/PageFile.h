#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ByteFile.h"
#include "PageFolder.h"

namespace korvimo {

// A page written so that anyone reading it, or another export writing it at
// the same moment, sees the old page or the new one whole, never a mix.
//
// The states a page goes through:
//
// - not open: nothing of ours in the folder. Open() refuses a folder at the
//   page's name (EISDIR) and an existing page that is read-only (EACCES).
// - temporary created: a file of a fresh temporary name (TemporaryName.h)
//   is created exclusively in the page's folder, so an existing name, a
//   link included, is never opened. It is held so that no cleaner of dead
//   exports' files removes it (POSIX: a lock; Windows: a handle that does
//   not share deletion). On POSIX it gets the old page's permission bits,
//   and its owner and group where we may set them.
// - written: Write() hands each piece of bytes to the system at once; the
//   caller collects them into pieces of a useful size.
// - closed: Close() closes the file, which reports a write that failed on
//   its way. The file is no longer held: an export keeps a set of closed
//   pages while it holds its folder's lock (PageFolder::LockForExport), so
//   no other export's cleaner runs meanwhile.
// - renamed into place: PutInPlace() gives the file the page's name;
//   whatever stood there, a link included, is replaced, not followed. The
//   page is complete: every byte handed to the system and the file closed.
//   It is not synced to the disk, which would cost a disk flush per page.
//   A new file only (Placement::NewFileOnly) takes the name only where
//   nothing stands: Open() refuses a name in use (EEXIST), and the rename
//   never replaces what came there meanwhile.
// - written in place, instead of the four above (POSIX), where the folder
//   does not let a new file take the page's place but the page itself may
//   be written (a folder we may not write; in a sticky folder, another
//   user's page): the page is opened without following a link, a regular
//   file only, one that has no other hard link (EMLINK: writing it would
//   write the other file too), locked so that two exports writing it in
//   place take turns, emptied, written by Write() and closed by Close(). A
//   reader may see it half-written. Something at the name that is no
//   regular file, no folder and no link is refused as such
//   (ByteFile::NotRegularFile). A new file only is never written in place.
// - removed on failure: a temporary file that is not put in place (a failed
//   write, close or rename, or a PageFile destroyed before PutInPlace()) is
//   removed, and the page keeps its old bytes. A page written in place
//   keeps what was written of it.
//
// The calling sequence is Open(), Write() or WriteCopyOf() as often as
// needed, Close(), PutInPlace() (or Commit() for the last two); after a step
// that failed, ErrorCode() says why.
class PageFile {
public:
    enum class Placement { ReplaceWhole, NewFileOnly };

    // The folder must be open and outlive the page.
    PageFile(const PageFolder& folder, std::string_view name, Placement placement = Placement::ReplaceWhole);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    bool Open();
    bool Write(std::string_view bytes);
    // The whole of a regular file opened for reading, copied a piece at a
    // time, holes kept where the system can; the page takes the file's
    // permission bits (POSIX). On failure SourceFailed() says whether the
    // reading or the writing failed.
    bool WriteCopyOf(ByteFile& source);
    bool Close();
    bool PutInPlace();
    bool Commit() { return Close() && PutInPlace(); }

    // Whether the page is written, or was, in place rather than replaced.
    bool InPlace() const { return inPlace_; }
    std::filesystem::path Page() const { return folder_.Path() / name_; }
    // The system's reason for the last failure, as an errno value,
    // ByteFile::NotRegularFile, or a Windows error that no errno value
    // stands for: WindowsErrors minus its number.
    int ErrorCode() const { return error_; }
    static constexpr int WindowsErrors = -0x10000;
    bool SourceFailed() const { return sourceFailed_; }
    // One of the ErrorCode values in words, UTF-8: the system's (Windows'
    // own for a Windows error), but for a page with other hard links, where
    // the system's words would say too many.
    static std::string Describe(int errorCode);

private:
    // Each platform's own (PageFilePosix.cpp, PageFileWindows.cpp); each
    // returns 0 or an errno value.
    int Begin();
    int WriteAll(std::string_view bytes);
    int CopyAll(ByteFile& source, bool& sourceFailed);
    int CloseFile();
    int Rename();
    bool IsOpen() const;
    void Discard();
    static std::string SystemWords(int errorCode);

    bool Fail(int error);

    const PageFolder& folder_;
    std::string name_;
    Placement placement_;
    std::string temporary_;  // in the folder, while the temporary file exists
    bool inPlace_ = false;
    bool closed_ = false;  // written and closed, not yet put in place
    bool sourceFailed_ = false;
    int error_ = 0;
#ifdef _WIN32
    void* handle_ = nullptr;  // the temporary file's HANDLE, while it is open
#else
    int descriptor_ = -1;  // what the bytes go to, while open: the temporary file or the page in place
    int lock_ = -1;        // the temporary file's own descriptor, holding its lock until it is in place
#endif
};

}  // namespace korvimo
