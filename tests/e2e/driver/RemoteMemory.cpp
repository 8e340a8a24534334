/*
 * Owns a read-write block in another process and copies bytes to and from its start. The process
 * handle is borrowed, so it must stay open until the destructor has freed the block.
 */
#include "RemoteMemory.h"

#include "DriverError.h"

namespace korvimo::e2e {

RemoteMemory::RemoteMemory(HANDLE process, std::size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)),
      size_(size) {
    if (!address_) throw DriverError("cannot allocate memory in korvimo.exe: " + LastErrorText());
}

// MEM_RELEASE requires size 0 and frees the whole allocation.
RemoteMemory::~RemoteMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }

void RemoteMemory::Write(const void* bytes, std::size_t size) const {
    SIZE_T written = 0;
    // The size is checked before anything is copied, and a partial copy counts as failure.
    if (size > size_ || !WriteProcessMemory(process_, address_, bytes, size, &written) || written != size)
        throw DriverError("cannot write into korvimo.exe's memory: " + LastErrorText());
}

void RemoteMemory::Read(void* bytes, std::size_t size) const {
    SIZE_T read = 0;
    if (size > size_ || !ReadProcessMemory(process_, address_, bytes, size, &read) || read != size)
        throw DriverError("cannot read korvimo.exe's memory: " + LastErrorText());
}

}  // namespace korvimo::e2e
