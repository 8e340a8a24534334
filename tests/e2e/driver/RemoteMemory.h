#pragma once

#include <windows.h>

#include <cstddef>

namespace korvimo::e2e {

// A block of memory inside another process, for messages whose pointers the
// system does not carry across processes (EM_GETCHARFORMAT and the like).
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, std::size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    LPARAM Address() const { return reinterpret_cast<LPARAM>(address_); }
    void Write(const void* bytes, std::size_t size) const;
    void Read(void* bytes, std::size_t size) const;

private:
    HANDLE process_;
    void* address_;
    std::size_t size_;
};

}  // namespace korvimo::e2e
