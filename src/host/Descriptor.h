#pragma once

#include "host/FileSystem.h"

#include <cstdint>

// The host layer's own handling of open descriptors, shared by its file services.
namespace host {

// Closes the descriptor when it goes.
struct Descriptor
{
    int Value = -1;
    explicit Descriptor(int value) : Value(value) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;

    // Closes it now: false, with errno set, where the close reports that written data did
    // not reach the file.
    bool Close();
};

// Writes all the bytes from the descriptor's offset, taking the Write fault before each
// write; false with the last error set.
bool WriteAllToDescriptor(int descriptor, const char* bytes, size_t size);

// Copies from the descriptors' current offsets to the end of `from`, in chunks, so progress
// can be shown and the copy cancelled between them (ERROR_REQUEST_ABORTED).
bool CopyBytes(int from, int to, uint64_t total, const CopyProgress& progress);

} // namespace host
