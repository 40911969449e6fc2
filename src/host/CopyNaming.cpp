#include "host/CopyNaming.h"

#include "host/Descriptor.h"
#include "host/Drives.h"
#include "host/FaultInjection.h"
#include "host/FileIdentity.h"
#include "host/LastError.h"
#include "host/MountTable.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statfs.h>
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

// A folder this call made that cannot serve as its placeholder goes again, by its name: only
// an empty folder is removed, and where another program could take ours away (a shared
// folder without the sticky bit) an empty one it put there instead would go. The name is
// not tried further: the failure is said with its own errno, never as a name taken.
std::optional<TPlaceholder> GiveUpMadeFolder(int folder, const std::string& name, int error)
{
    unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    errno = error;
    return std::nullopt;
}

// Opens the folder just made as a folder, without following a link.
int HoldMadeFolder(int folder, const std::string& name)
{
    return TakeErrnoFault(HostCall::HoldPlaceholder)
               ? -1
               : openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Claims a free name by making an empty entry there that only this call could make: a
// folder for a folder, else a file. A folder is made, then opened as a folder without
// following a link and checked to be one of ours: an entry that another program swapped
// in between (a file, a link) is not taken for the placeholder, and a folder that is not
// ours is not kept. The placeholder held, or nothing with errno set (EEXIST: the name is
// taken).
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
    made.Held = Descriptor(HoldMadeFolder(folder, name));
    if (made.Held.Value < 0) {
        // Taken away, or a file or a link put in its place: the name is another's now.
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
            return GiveUpMadeFolder(folder, name, errno);
        errno = EEXIST;
        return std::nullopt;
    }
    if (fstat(made.Held.Value, &made.Identity) != 0)
        return GiveUpMadeFolder(folder, name, errno);
    if (!S_ISDIR(made.Identity.st_mode)) {
        errno = EEXIST;
        return std::nullopt;
    }
    if (!OwnedAsOurs(folder, name, made.Identity)) {
        // Most likely ours on a file system that maps owners oddly; held, so removed only
        // while the name still holds it.
        RemoveOwnPlaceholder(folder, name, made);
        errno = EACCES;
        return std::nullopt;
    }
    return made;
}

// Whether a rename's failure is a refusal to replace the folder there: FAT through FUSE
// renames a folder over no folder at all, not even an empty one.
bool RefusesToReplaceAFolder(int error)
{
    return error == EPERM || error == EACCES || error == EEXIST || error == ENOTEMPTY || error == EISDIR ||
           error == EBUSY;
}

// What a plain rename does to a folder on the file system that holds it, as far as it can
// be told: the mount that carries the folder's device names its file system, and a FUSE
// mount names its daemon after the dot ("fuse.sshfs"). fusefat, whose source says "rename in
// libfat has bugs", leaves a renamed folder empty (and its entries' space lost until a disk
// check). A FUSE mount on a block device ("fuseblk") or one that names no daemon may be
// fusefat as well as ntfs-3g or exFAT: it cannot be told.
enum class TFolderRenaming
{
    KeepsContents,
    LosesContents,
    CannotBeTold
};

struct TFolderRenamingOn
{
    TFolderRenaming Renaming = TFolderRenaming::CannotBeTold;
    // The file system's type, named in the failure note.
    std::string Type;
};

bool IsFuseType(const std::string& type)
{
    return type == "fuse" || type == "fuseblk" || type.starts_with("fuse.") || type.starts_with("fuseblk.");
}

// The FUSE daemon a mount type names: "fusefat" of "fuse.fusefat", "" of "fuseblk".
std::string FuseDaemonOf(const std::string& type)
{
    const size_t dot = type.find('.');
    return dot == std::string::npos ? std::string() : type.substr(dot + 1);
}

TFolderRenamingOn FolderRenamingOfType(const std::string& type)
{
    if (!IsFuseType(type))
        return {TFolderRenaming::KeepsContents, type};
    const std::string daemon = FuseDaemonOf(type);
    if (daemon == "fusefat")
        return {TFolderRenaming::LosesContents, type};
    return {daemon.empty() ? TFolderRenaming::CannotBeTold : TFolderRenaming::KeepsContents, type};
}

// Asked of an open descriptor of the folder (or of an entry beside it on the same file
// system): by its device in the mount table, else by the file system's magic number.
TFolderRenamingOn FolderRenamingOn(int descriptor)
{
    struct stat entry = {};
    if (fstat(descriptor, &entry) != 0)
        return {TFolderRenaming::CannotBeTold, "unknown"};
    if (const std::optional<Mount> mount = FindMountOfDevice(entry.st_dev))
        return FolderRenamingOfType(mount->FileSystemType);
    constexpr long FuseMagic = 0x65735546;
    struct statfs system = {};
    if (fstatfs(descriptor, &system) != 0)
        return {TFolderRenaming::CannotBeTold, "unknown"};
    return system.f_type == FuseMagic ? TFolderRenamingOn{TFolderRenaming::CannotBeTold, "fuse"}
                                      : TFolderRenamingOn{TFolderRenaming::KeepsContents, ""};
}

// A folder's rename that its file system would not make whole is refused with the reason,
// never with a code that reads as a name taken (a trash would try the next name).
bool RefuseFolderRename(const TFolderRenamingOn& on)
{
    AddLastFailureNote(on.Renaming == TFolderRenaming::LosesContents
                           ? "Its file system (" + on.Type + ") would lose the folder's contents in a rename."
                           : "Its file system (" + on.Type +
                                 ") renames no folder over a folder, and might lose the folder's contents in a "
                                 "plain rename.");
    return Fail(ERROR_ACCESS_DENIED);
}

// A folder whose rename over its placeholder was refused: the placeholder goes, and the
// folder is renamed plainly onto the name it held. A plain rename of a folder replaces
// nothing but an empty folder, and the name was ours a moment before; an entry put there
// in between, one that such a file system would not even replace, takes the name.
bool RenameFolderPlainly(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                         const TPlaceholder& placeholder, int refusal, uint32_t takenError)
{
    const TFolderRenamingOn on = FolderRenamingOn(placeholder.Held.Value);
    if (on.Renaming != TFolderRenaming::KeepsContents) {
        RemoveOwnPlaceholder(toFolder, to, placeholder);
        return RefuseFolderRename(on);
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
    struct stat entry = {};
    if (lstat(source.c_str(), &entry) != 0)
        return FailWithErrno(errno);
    if (!S_ISDIR(entry.st_mode))
        return replace ? (rename(source.c_str(), target.c_str()) == 0 ? Succeed() : FailWithErrno(errno))
                       : RenameWithoutReplacingAt(AT_FDCWD, source, AT_FDCWD, target, ERROR_ALREADY_EXISTS);
    // A folder replaces nothing but its own name in another case (one inode under both names,
    // as a file system that ignores case shows it); any other target goes the way that never
    // replaces, which a file system without it answers by a placeholder. FUSE gives each name
    // an inode of its own (fusefat and exFAT do), so a plain rename of a folder comes to a
    // kernel file system; fusefat is refused here all the same.
    struct stat named = {};
    if (!replace || lstat(target.c_str(), &named) != 0 || !SameInode(entry, named))
        return RenameWithoutReplacingAt(AT_FDCWD, source, AT_FDCWD, target, ERROR_ALREADY_EXISTS);
    const Descriptor folder(open(source.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Value < 0)
        return FailWithErrno(errno);
    const TFolderRenamingOn on = FolderRenamingOn(folder.Value);
    if (on.Renaming == TFolderRenaming::LosesContents)
        return RefuseFolderRename(on);
    return rename(source.c_str(), target.c_str()) == 0 ? Succeed() : FailWithErrno(errno);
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
