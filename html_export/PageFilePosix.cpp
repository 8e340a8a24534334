#include "PageFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TemporaryName.h"

namespace korvimo {

namespace {

uid_t EffectiveUser() {
    static const uid_t user = geteuid();
    return user;
}

// What stands at the page's name now, a link not followed; st_mode is 0
// where nothing does.
struct stat PageNow(int folder, const std::string& name) {
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) info.st_mode = 0;
    return info;
}

int WhyNotReplaceable(int folder, const std::string& name, const struct stat& page) {
    if (S_ISDIR(page.st_mode)) return EISDIR;
    // rename() would replace a read-only page; writing it never could. Our
    // own page that we may write needs no asking.
    if (S_ISREG(page.st_mode) && !(page.st_uid == EffectiveUser() && (page.st_mode & S_IWUSR)) &&
        faccessat(folder, name.c_str(), W_OK, 0) != 0 && errno == EACCES)
        return EACCES;
    return 0;
}

// The new page gets the old one's permission bits, and its owner and group
// as far as we may give them: only root gives a file away, and a user gives
// it only a group of their own. An owner we may not set fails nothing.
int KeepOwnerAndMode(int fd, const struct stat& created, const struct stat& page) {
    if ((created.st_uid != page.st_uid || created.st_gid != page.st_gid) && fchown(fd, page.st_uid, page.st_gid) != 0 &&
        created.st_gid != page.st_gid && fchown(fd, static_cast<uid_t>(-1), page.st_gid) != 0) {
        // Neither was ours to give: the new page stays ours.
    }
    constexpr mode_t PermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
    const mode_t mode = page.st_mode & PermissionBits;
    if ((created.st_mode & PermissionBits) != mode && fchmod(fd, mode) != 0) return errno;
    return 0;
}

// The page itself, to be written where it stands: opened without following
// a link and without waiting (a FIFO put at its name cannot hold the
// export), a regular file with no other link only, locked so that two
// exports writing it in place take turns, and emptied.
int OpenInPlace(int folder, const std::string& name, int& descriptor) {
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A FIFO no one reads cannot be opened for writing without waiting.
    if (fd < 0) return errno == ENXIO ? ByteFile::NotRegularFile : errno;
    struct stat info {};
    int error = fstat(fd, &info) == 0 ? 0 : errno;
    if (!error && !S_ISREG(info.st_mode)) error = ByteFile::NotRegularFile;
    if (!error && info.st_nlink > 1) error = EMLINK;
    if (!error && fcntl(fd, F_SETFL, 0) != 0) error = errno;  // not waiting was for the open only
    while (!error && flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (!error && ftruncate(fd, 0) != 0) error = errno;
    if (error) {
        close(fd);
        return error;
    }
    descriptor = fd;
    return 0;
}

// Neither a regular file, a folder nor a link: a FIFO, a device, a socket.
bool IsSpecialFile(const struct stat& page) {
    return page.st_mode != 0 && !S_ISREG(page.st_mode) && !S_ISDIR(page.st_mode) && !S_ISLNK(page.st_mode);
}

// The bytes from..from+size of in, to the same place in out: by the
// system's copy where it can, else through a buffer. A failed system copy
// is retried through the buffer, which tells which of the two files failed.
int CopyRange(int in, int out, off_t from, off_t size, std::vector<char>& buffer, bool& sourceFailed) {
    off_t inAt = from;
    off_t outAt = from;
    const off_t end = from + size;
    while (inAt < end) {
        const ssize_t copied = copy_file_range(in, &inAt, out, &outAt, static_cast<std::size_t>(end - inAt), 0);
        if (copied <= 0) break;  // an error, or the source grew shorter: the buffer says which
    }
    if (inAt < end) buffer.resize(1 << 20);
    while (inAt < end) {
        const ssize_t got = pread(in, buffer.data(), std::min<std::size_t>(buffer.size(), end - inAt), inAt);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            sourceFailed = true;
            return got < 0 ? errno : EIO;  // shorter than it said it was
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t written =
                pwrite(out, buffer.data() + done, static_cast<std::size_t>(got - done), inAt + done);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return errno;
            done += written;
        }
        inAt += got;
    }
    return 0;
}

}  // namespace

int PageFile::Begin() {
    const int folder = folder_.Descriptor();
    const struct stat page = PageNow(folder, name_);
    const bool replace = placement_ == Placement::ReplaceWhole;
    if (!replace && page.st_mode != 0) return EEXIST;
    if (replace)
        if (const int error = WhyNotReplaceable(folder, name_, page)) return error;
    // A page the folder does not let us replace, but that we may write, is
    // written where it stands.
    const bool regular = S_ISREG(page.st_mode);
    const auto inPlace = [&] {
        const int error = OpenInPlace(folder, name_, descriptor_);
        inPlace_ = error == 0;
        return error;
    };
    if (replace && regular && !folder_.MayReplaceFileOf(page.st_uid)) return inPlace();
    if (replace && IsSpecialFile(page) && !folder_.MayReplaceFileOf(page.st_uid)) return ByteFile::NotRegularFile;

    // The file is locked as soon as it exists. A cleaner that came between
    // the creation and the lock has removed it, which the link count shows;
    // then a new name is tried. Where the file system has no locks the file
    // stays unlocked, and no cleaner can lock it either, so none removes it.
    const int error = temporary_name::CreateUnderFreshName(temporary_, [&](const std::string& name) {
        const int fd = openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) return errno;
        const bool locked = flock(fd, LOCK_EX) == 0;
        struct stat created {};
        int failed = fstat(fd, &created) == 0 ? 0 : errno;
        if (!failed && locked && created.st_nlink == 0) {
            close(fd);
            return EEXIST;
        }
        if (!failed && regular && replace) failed = KeepOwnerAndMode(fd, created, page);
        // Writing goes through a second descriptor of the same open file, so
        // closing it reports a failed write while the lock stays with the first.
        const int writer = failed ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (!failed && writer < 0) failed = errno;
        if (failed) {
            unlinkat(folder, name.c_str(), 0);
            close(fd);
            return failed;
        }
        descriptor_ = writer;
        lock_ = fd;
        return 0;
    });
    // A folder we may not write: its refusal is what the user hears of,
    // should the page not be writable either, unless the page may not be
    // written for a reason of its own: another link, or no file at all.
    if ((error == EACCES || error == EPERM) && replace) {
        const int inPlaceError = regular ? inPlace() : error;
        if (inPlaceError == 0 || inPlaceError == EMLINK) return inPlaceError;
        if (IsSpecialFile(page)) return ByteFile::NotRegularFile;
    }
    return error;
}

int PageFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int PageFile::CopyAll(ByteFile& source, bool& sourceFailed) {
    const int in = source.Descriptor();
    struct stat info {};
    if (fstat(in, &info) != 0) {
        sourceFailed = true;
        return errno;
    }
    constexpr mode_t PermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
    if (fchmod(descriptor_, info.st_mode & PermissionBits) != 0) return errno;
    // Only the parts that hold data are copied; the rest stays a hole, and
    // the size set at the end makes a hole of the last part too.
    std::vector<char> buffer;
    for (off_t at = 0; at < info.st_size;) {
        off_t data = lseek(in, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole from here
        off_t hole = data < 0 ? info.st_size : lseek(in, data, SEEK_HOLE);
        if (data < 0) data = at;  // the system cannot tell: all of it is data
        if (hole < 0 || hole > info.st_size) hole = info.st_size;
        if (const int error = CopyRange(in, descriptor_, data, hole - data, buffer, sourceFailed)) return error;
        at = hole;
    }
    return ftruncate(descriptor_, info.st_size) == 0 ? 0 : errno;
}

// Releases the temporary file's lock too: the export holds its folder's
// lock until its pages are in place.
int PageFile::CloseFile() {
    const int error = close(descriptor_) == 0 ? 0 : errno;
    descriptor_ = -1;
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
    return error;
}

// A new file only takes a name where nothing stands, and never replaces
// what came there since Open(): renamed without replacing where the system
// can, else linked under the name, which fails just the same, and unlinked.
int PageFile::Rename() {
    const int folder = folder_.Descriptor();
    const char* from = temporary_.c_str();
    const char* to = name_.c_str();
    bool renamed = false;
    int error = 0;
    if (placement_ == Placement::ReplaceWhole) {
        renamed = renameat(folder, from, folder, to) == 0;
        error = renamed ? 0 : errno;
    } else {
#ifdef RENAME_NOREPLACE
        renamed = renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0;
        error = renamed ? 0 : errno;
        if (error == EINVAL || error == ENOSYS)
#endif
            error = linkat(folder, from, folder, to, 0) == 0 ? 0 : errno;
    }
    if (error) return error;  // the temporary file is removed with the rest
    if (!renamed) unlinkat(folder, from, 0);
    temporary_.clear();
    return 0;
}

std::string PageFile::SystemWords(int errorCode) { return ByteFile::Describe(errorCode); }

bool PageFile::IsOpen() const { return descriptor_ >= 0; }

void PageFile::Discard() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) unlinkat(folder_.Descriptor(), temporary_.c_str(), 0);
    temporary_.clear();
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}

}  // namespace korvimo
