#include "host/Descriptor.h"

#include "host/FaultInjection.h"
#include "host/LastError.h"

#include <cerrno>
#include <memory>
#include <unistd.h>
#include <utility>

namespace host {
namespace {

constexpr size_t CopyChunkBytes = 4 * 1024 * 1024;

} // namespace

Descriptor::~Descriptor()
{
    if (Value >= 0)
        close(Value);
}

Descriptor::Descriptor(Descriptor&& other) noexcept : Value(std::exchange(other.Value, -1))
{
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        if (Value >= 0)
            close(Value);
        Value = std::exchange(other.Value, -1);
    }
    return *this;
}

bool Descriptor::Close()
{
    const int closed = close(std::exchange(Value, -1));
    return !TakeErrnoFault(HostCall::Close) && closed == 0;
}

bool WriteAllToDescriptor(int descriptor, const char* bytes, size_t size)
{
    while (size > 0) {
        if (TakeFault(HostCall::Write))
            return false;
        const ssize_t written = write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FailWithErrno();
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

// copy_file_range keeps the bytes in the kernel where the file systems allow it.
bool CopyBytes(int from, int to, uint64_t total, const CopyProgress& progress)
{
    std::unique_ptr<char[]> buffer;
    bool kernelCopy = true;
    uint64_t copied = 0;
    while (true) {
        if (TakeFault(HostCall::Write) || TakeFault(HostCall::Read))
            return false;
        ssize_t moved = -1;
        if (kernelCopy) {
            moved = copy_file_range(from, nullptr, to, nullptr, CopyChunkBytes, 0);
            if (moved < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                kernelCopy = false;
                continue;
            }
        } else {
            if (!buffer)
                buffer = std::make_unique<char[]>(CopyChunkBytes);
            moved = read(from, buffer.get(), CopyChunkBytes);
            for (ssize_t written = 0; moved > 0 && written < moved;) {
                const ssize_t count = write(to, buffer.get() + written, static_cast<size_t>(moved - written));
                if (count < 0 && errno != EINTR)
                    return FailWithErrno();
                written += count < 0 ? 0 : count;
            }
        }
        if (moved < 0) {
            if (errno == EINTR)
                continue;
            return FailWithErrno();
        }
        if (moved == 0)
            return Succeed();
        copied += static_cast<uint64_t>(moved);
        if (progress && !progress(copied, total))
            return Fail(ERROR_REQUEST_ABORTED);
    }
}

} // namespace host
