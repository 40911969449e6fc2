#include "host/FaultInjection.h"

#include "host/LastError.h"

#include <array>
#include <cerrno>
#include <mutex>
#include <optional>

namespace host {
namespace {

struct Fault
{
    uint32_t Code = 0;
    int Skip = 0;
    int Count = 0;
};

std::array<Fault, static_cast<size_t>(HostCall::Count)> Faults;
// Host calls also run on worker threads (thumbnails), while a test arms the faults.
std::mutex FaultsLock;

} // namespace

void InjectFault(HostCall call, uint32_t code, int skip, int count)
{
    const std::lock_guard lock(FaultsLock);
    Faults[static_cast<size_t>(call)] = Fault{code, skip, count};
}

void ClearFaults()
{
    const std::lock_guard lock(FaultsLock);
    Faults.fill(Fault{});
}

namespace {

// The code of the fault this call takes, or nothing when it is to go ahead.
std::optional<uint32_t> TakeFaultCode(HostCall call)
{
    const std::lock_guard lock(FaultsLock);
    Fault& fault = Faults[static_cast<size_t>(call)];
    if (fault.Count <= 0)
        return std::nullopt;
    if (fault.Skip > 0) {
        --fault.Skip;
        return std::nullopt;
    }
    --fault.Count;
    return fault.Code;
}

} // namespace

bool TakeFault(HostCall call)
{
    const std::optional<uint32_t> code = TakeFaultCode(call);
    if (code)
        SetLastError(*code);
    return code.has_value();
}

bool TakeErrnoFault(HostCall call)
{
    const std::optional<uint32_t> code = TakeFaultCode(call);
    if (code)
        errno = static_cast<int>(*code);
    return code.has_value();
}

} // namespace host
