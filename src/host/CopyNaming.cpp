#include "host/CopyNaming.h"

#include "host/Descriptor.h"
#include "host/Drives.h"
#include "host/FaultInjection.h"
#include "host/FileIdentity.h"
#include "host/LastError.h"
#include "host/MountTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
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

int RenameOverPlaceholderAt(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
    return TakeErrnoFault(HostCall::RenameOverPlaceholder) ? -1
                                                           : renameat(fromFolder, from.c_str(), toFolder, to.c_str());
}

// A placeholder that this call made, with its identity. A folder's is held by a path
// descriptor, which FUSE and network file systems do not count as an open file, so that its
// inode cannot be freed and given to another entry while it stands. A file's is closed at
// once: an open file renamed over is hidden, not removed, by FUSE (".fuse_hidden") and NFS
// (".nfs") until it is closed.
struct TPlaceholder
{
    Descriptor Held{-1};
    struct stat Identity = {};
};

// The folder that holds the entry named relative to `folder`.
bool LookAtHoldingFolder(int folder, const std::string& name, struct stat& info)
{
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return folder == AT_FDCWD ? stat(".", &info) == 0 : fstat(folder, &info) == 0;
    return fstatat(folder, slash == 0 ? "/" : name.substr(0, slash).c_str(), &info, 0) == 0;
}

// Whether a folder just made is owned as one of ours: by this user, or where the file
// system gives every entry one owner (FAT, a share mounted for another user) by the owner
// of the folder it lies in, who could take any name there from us anyway.
bool OwnedAsOurs(int folder, const std::string& name, const struct stat& made)
{
    struct stat holder = {};
    return made.st_uid == geteuid() || (LookAtHoldingFolder(folder, name, holder) && holder.st_uid == made.st_uid);
}

// Claims a free name by making an empty entry there that only this call could make: a
// folder for a folder, else a file. A folder is made, then opened as a folder without
// following a link and checked to be one of ours: an entry that another program swapped
// in between (a file, a link, another user's folder) is not taken for the placeholder.
// The placeholder held, or nothing with errno set (EEXIST: the name is taken).
std::optional<TPlaceholder> MakePlaceholder(int folder, const std::string& name, bool forFolder)
{
    TPlaceholder made;
    if (!forFolder) {
        const Descriptor file(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.Value < 0 || fstat(file.Value, &made.Identity) != 0)
            return std::nullopt;
        return made;
    }
    if (mkdirat(folder, name.c_str(), 0700) != 0)
        return std::nullopt;
    made.Held = Descriptor(openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.Held.Value < 0) {
        // Taken away, or a file or a link put in its place.
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            errno = EEXIST;
        return std::nullopt;
    }
    if (fstat(made.Held.Value, &made.Identity) != 0)
        return std::nullopt;
    if (!S_ISDIR(made.Identity.st_mode) || !OwnedAsOurs(folder, name, made.Identity)) {
        errno = EEXIST;
        return std::nullopt;
    }
    return made;
}

// Whether the name still holds the placeholder this call made, so that nothing another
// program put there meanwhile is renamed over or removed.
bool StillOwnPlaceholder(int folder, const std::string& name, const TPlaceholder& placeholder)
{
    struct stat now = {};
    return fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(now, placeholder.Identity);
}

bool RemoveOwnPlaceholder(int folder, const std::string& name, const TPlaceholder& placeholder)
{
    return StillOwnPlaceholder(folder, name, placeholder) &&
           unlinkat(folder, name.c_str(), S_ISDIR(placeholder.Identity.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

// Whether a rename's failure is a refusal to replace the folder there: FAT through FUSE
// renames a folder over no folder at all, not even an empty one.
bool RefusesToReplaceAFolder(int error)
{
    return error == EPERM || error == EACCES || error == EEXIST || error == ENOTEMPTY || error == EISDIR ||
           error == EBUSY;
}

// The file systems whose rename of a folder loses what the folder holds: fusefat, whose
// source says "rename in libfat has bugs", leaves a renamed folder empty (and its entries'
// space lost until a disk check). There a folder is never renamed: its move is refused.
constexpr const char* FolderRenameLosesContents[] = {"fuse.fusefat"};

// The type of the file system holding the entry named relative to `folder`, as the mount
// table gives it; "" where it cannot be told.
std::string FileSystemTypeOf(int folder, const std::string& name)
{
    std::string path = name;
    if (folder != AT_FDCWD) {
        char linked[PATH_MAX];
        const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(folder)).c_str(), linked, sizeof linked);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof linked)
            return {};
        path = std::string(linked, static_cast<size_t>(length)) + "/" + name;
    }
    const std::optional<Mount> mount = FindMountHolding(path);
    return mount ? mount->FileSystemType : std::string();
}

// A folder whose rename over its placeholder was refused: the placeholder goes, and the
// folder is renamed plainly onto the name it held. A plain rename of a folder replaces
// nothing but an empty folder, and the name was ours a moment before; an entry put there
// in between, one that such a file system would not even replace, takes the name.
bool RenameFolderPlainly(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                         const TPlaceholder& placeholder, int refusal, uint32_t takenError)
{
    const std::string type = FileSystemTypeOf(toFolder, to);
    if (std::find(std::begin(FolderRenameLosesContents), std::end(FolderRenameLosesContents), type) !=
        std::end(FolderRenameLosesContents)) {
        RemoveOwnPlaceholder(toFolder, to, placeholder);
        AddLastFailureNote("Its file system (" + type + ") would lose the folder's contents in a rename.");
        return FailWithErrno(refusal);
    }
    if (!StillOwnPlaceholder(toFolder, to, placeholder))
        return Fail(takenError);
    if (!RemoveOwnPlaceholder(toFolder, to, placeholder))
        return FailWithErrno(refusal);
    if (renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0)
        return Succeed();
    const int error = errno;
    struct stat now = {};
    if (fstatat(toFolder, to.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0)
        return Fail(takenError);
    return FailWithErrno(error);
}

// A rename that never replaces, on a file system that has only the plain rename: the name
// is first claimed by a placeholder, which the rename then replaces.
bool RenameOverOwnPlaceholder(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                              uint32_t takenError)
{
    struct stat source = {};
    if (fstatat(fromFolder, from.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0)
        return FailWithErrno(errno);
    const bool forFolder = S_ISDIR(source.st_mode);
    const std::optional<TPlaceholder> placeholder = MakePlaceholder(toFolder, to, forFolder);
    if (!placeholder)
        return errno == EEXIST ? Fail(takenError) : FailWithErrno(errno);
    if (!StillOwnPlaceholder(toFolder, to, *placeholder))
        return Fail(takenError);
    if (TakeFault(HostCall::Rename)) {
        const uint32_t error = GetLastError();
        RemoveOwnPlaceholder(toFolder, to, *placeholder);
        return Fail(error);
    }
    if (RenameOverPlaceholderAt(fromFolder, from, toFolder, to) == 0)
        return Succeed();
    const int refusal = errno;
    if (forFolder && RefusesToReplaceAFolder(refusal))
        return RenameFolderPlainly(fromFolder, from, toFolder, to, *placeholder, refusal, takenError);
    RemoveOwnPlaceholder(toFolder, to, *placeholder);
    return FailWithErrno(refusal);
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
