#include "host/CopyNaming.h"

#include "host/Descriptor.h"
#include "host/Drives.h"
#include "host/FaultInjection.h"
#include "host/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// The steps that name an entry, each refused by an injected fault as a file system would.
int RenameNoReplaceAt(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
    return TakeErrnoFault(HostCall::RenameNoReplace)
               ? -1
               : renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE);
}

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Claims a free name by making an empty entry there that only this call could make: a
// folder for a folder, else a file. Its identity, or nothing with errno set.
std::optional<struct stat> MakePlaceholder(int folder, const std::string& name, bool forFolder)
{
    struct stat made = {};
    if (forFolder) {
        if (mkdirat(folder, name.c_str(), 0700) != 0 || fstatat(folder, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        return made;
    }
    const Descriptor file(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.Value < 0 || fstat(file.Value, &made) != 0)
        return std::nullopt;
    return made;
}

// Whether the name still holds the placeholder this call made, so that nothing another
// program put there meanwhile is renamed over or removed.
bool StillOwnPlaceholder(int folder, const std::string& name, const struct stat& placeholder)
{
    struct stat now = {};
    return fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(now, placeholder);
}

void RemoveOwnPlaceholder(int folder, const std::string& name, const struct stat& placeholder)
{
    if (StillOwnPlaceholder(folder, name, placeholder))
        unlinkat(folder, name.c_str(), S_ISDIR(placeholder.st_mode) ? AT_REMOVEDIR : 0);
}

// A rename that never replaces, on a file system that has only the plain rename: the name
// is first claimed by a placeholder, which the rename then replaces.
bool RenameOverOwnPlaceholder(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                              uint32_t takenError)
{
    struct stat source = {};
    if (fstatat(fromFolder, from.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0)
        return FailWithErrno(errno);
    const std::optional<struct stat> placeholder = MakePlaceholder(toFolder, to, S_ISDIR(source.st_mode));
    if (!placeholder)
        return errno == EEXIST ? Fail(takenError) : FailWithErrno(errno);
    if (!StillOwnPlaceholder(toFolder, to, *placeholder))
        return Fail(takenError);
    if (!TakeFault(HostCall::Rename) &&
        (renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 || FailWithErrno(errno)))
        return Succeed();
    const uint32_t error = GetLastError();
    RemoveOwnPlaceholder(toFolder, to, *placeholder);
    return Fail(error);
}

// False, with the last error set, when the temporary name stays.
bool RemoveTemporaryName(const std::string& temporary)
{
    if (TakeFault(HostCall::Delete))
        return false;
    return unlink(temporary.c_str()) == 0 || errno == ENOENT || FailWithErrno(errno);
}

} // namespace

int MakeUnnamedFile(const std::string& folder)
{
    return TakeErrnoFault(HostCall::MakeUnnamed) ? -1 : open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

bool CanNameUnnamedFile(int descriptor)
{
    if (TakeErrnoFault(HostCall::LookAtProc))
        return false;
    struct stat entry = {};
    return lstat(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), &entry) == 0;
}

int NameUnnamedFile(int descriptor, const std::string& target)
{
    if (TakeErrnoFault(HostCall::NameUnnamed))
        return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW);
}

bool MakesNoHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

int LinkNewName(const std::string& existing, const std::string& name)
{
    return TakeErrnoFault(HostCall::LinkNewName) ? -1 : link(existing.c_str(), name.c_str());
}

bool FailNaming(int error)
{
    SetLastErrorFromErrno(error);
    AddLastFailureNote("The copy was made whole but could not be given its name.");
    return false;
}

bool RenameWithoutReplacingAt(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                              uint32_t takenError)
{
    if (RenameNoReplaceAt(fromFolder, from, toFolder, to) == 0)
        return Succeed();
    if (errno == EEXIST)
        return Fail(takenError);
    if (errno != EINVAL)
        return FailWithErrno(errno);
    return RenameOverOwnPlaceholder(fromFolder, from, toFolder, to, takenError);
}

bool RenameEntry(const std::string& source, const std::string& target, bool replace)
{
    if (replace)
        return rename(source.c_str(), target.c_str()) == 0 ? Succeed() : FailWithErrno(errno);
    return RenameWithoutReplacingAt(AT_FDCWD, source, AT_FDCWD, target, ERROR_ALREADY_EXISTS);
}

bool PublishCopy(const std::string& temporary, const std::string& target, bool failIfExists, bool& temporaryStays)
{
    temporaryStays = true;
    if (!failIfExists) {
        if (rename(temporary.c_str(), target.c_str()) != 0)
            return FailNaming(errno);
        temporaryStays = false;
        return Succeed();
    }
    if (RenameNoReplaceAt(AT_FDCWD, temporary, AT_FDCWD, target) == 0) {
        temporaryStays = false;
        return Succeed();
    }
    if (errno == EEXIST)
        return Fail(ERROR_FILE_EXISTS);
    if (errno != EINVAL)
        return FailNaming(errno);
    // The file system cannot rename without replacing: a hard link refuses an existing name.
    if (LinkNewName(temporary, target) == 0)
        return Succeed();
    if (errno == EEXIST)
        return Fail(ERROR_FILE_EXISTS);
    if (!MakesNoHardLinks(errno))
        return FailNaming(errno);
    if (RenameOverOwnPlaceholder(AT_FDCWD, temporary, AT_FDCWD, target, ERROR_FILE_EXISTS)) {
        temporaryStays = false;
        return true;
    }
    if (GetLastError() == ERROR_FILE_EXISTS)
        return false;
    AddLastFailureNote("The copy was made whole but could not be given its name.");
    return false;
}

bool FinishTemporaryCopy(bool copied, const std::string& temporary, bool temporaryStays)
{
    const uint32_t error = GetLastError();
    if (temporaryStays && !RemoveTemporaryName(temporary)) {
        const uint32_t removal = GetLastError();
        const std::string shown = HostToWindows(temporary).value_or(temporary);
        AddLastFailureNote(std::string(copied ? "The copy stands under its name, but its" : "Its") +
                           " temporary file \"" + shown + "\" could not be removed: " + GetErrorMessageText(removal));
        return Fail(copied ? removal : error);
    }
    return copied ? Succeed() : Fail(error);
}

std::optional<std::string> MakeFreshEntry(const std::string& folder, const std::string& stem,
                                          const std::function<int(const std::string&)>& make)
{
    for (unsigned number = 0; number < 10000; ++number) {
        std::string name = folder + "/" + stem + std::to_string(number);
        if (make(name) == 0)
            return name;
        if (errno != EEXIST) {
            FailWithErrno(errno);
            return std::nullopt;
        }
    }
    Fail(ERROR_FILE_EXISTS);
    return std::nullopt;
}

} // namespace host
