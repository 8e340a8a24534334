#include "PageFile.h"

#include <cerrno>

namespace korvimo {

PageFile::PageFile(const PageFolder& folder, std::string_view name) : folder_(folder), name_(name) {}

PageFile::~PageFile() { Discard(); }

bool PageFile::Open() {
    Discard();
    inPlace_ = false;
    const int error = Begin();
    return error ? Fail(error) : true;
}

bool PageFile::Write(std::string_view bytes) {
    if (!IsOpen()) return Fail(EBADF);
    const int error = WriteAll(bytes);
    return error ? Fail(error) : true;
}

bool PageFile::Commit() {
    if (!IsOpen()) return Fail(EBADF);
    const int error = Finish();
    return error ? Fail(error) : true;
}

bool PageFile::Fail(int error) {
    error_ = error;
    return false;
}

}  // namespace korvimo
