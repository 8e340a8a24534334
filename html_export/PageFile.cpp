/*
 * Takes a page from opening to its final name, leaving the system calls to the platform's
 * functions. Those return 0 or an error number, which Fail() stores while giving the caller false.
 * The flags inPlace_ and closed_ decide whether PutInPlace() has a rename to do.
 */
#include "PageFile.h"

#include <cerrno>

namespace korvimo {

PageFile::PageFile(const PageFolder& folder, std::string_view name, Placement placement)
    : folder_(folder), name_(name), placement_(placement) {}

PageFile::~PageFile() { Discard(); }

bool PageFile::Open() {
    Discard();
    // Left over from an earlier page, inPlace_ would let PutInPlace() succeed without renaming the
    // new one.
    inPlace_ = closed_ = false;
    const int error = Begin();
    return error ? Fail(error) : true;
}

bool PageFile::Write(std::string_view bytes) {
    if (!IsOpen()) return Fail(EBADF);
    const int error = WriteAll(bytes);
    return error ? Fail(error) : true;
}

bool PageFile::WriteCopyOf(ByteFile& source) {
    // Cleared before the open check, so EBADF is not blamed on the source.
    sourceFailed_ = false;
    if (!IsOpen()) return Fail(EBADF);
    const int error = CopyAll(source, sourceFailed_);
    return error ? Fail(error) : true;
}

bool PageFile::Close() {
    if (!IsOpen()) return Fail(EBADF);
    const int error = CloseFile();
    if (error) {
        Discard();
        return Fail(error);
    }
    // A page written in place has no temporary file to rename.
    closed_ = !inPlace_;
    return true;
}

bool PageFile::PutInPlace() {
    if (inPlace_) return true;
    if (!closed_) return Fail(EBADF);
    closed_ = false;
    const int error = Rename();
    // A successful Rename() has emptied temporary_, so this deletes only a file that could not be
    // moved.
    Discard();
    return error ? Fail(error) : true;
}

std::string PageFile::Describe(int errorCode) {
    return errorCode == EMLINK ? "Other hard links lead to it; it cannot be replaced" : SystemWords(errorCode);
}

bool PageFile::Fail(int error) {
    error_ = error;
    return false;
}

}  // namespace korvimo
