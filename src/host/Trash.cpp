#include "host/Trash.h"

#include "host/CopyNaming.h"
#include "host/Descriptor.h"
#include "host/Drives.h"
#include "host/FaultInjection.h"
#include "host/HostPathText.h"
#include "host/LastError.h"
#include "host/MountTable.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

// The numbers a name may take in one trash, and the longest name an entry keeps there:
// its information file adds ".9999" and ".trashinfo", all within a file name's limit.
constexpr unsigned MostNumbers = 9999;
constexpr size_t LongestTrashedName = NAME_MAX - std::char_traits<char>::length(".9999.trashinfo");

// The entry to be recycled: its path as the user named it, the same with its folders'
// links resolved, and what it is (a link seen as the link).
struct TRecycled
{
    std::string Path;
    std::string Canonical;
    struct stat Info = {};
};

// A trash made ready: its "files" and "info" folders open, so that nothing put in their
// place meanwhile is written into.
struct TTrash
{
    // The trash's folder, named in the failure note.
    std::string Folder;
    // The folder an entry's path is written relative to; "" in the home trash, which
    // keeps whole paths.
    std::string TopFolder;
    Descriptor Files{-1};
    Descriptor Info{-1};
};

// The way a trash's folders may be reached: the home trash's may be links the user made;
// a top folder's trash must be real folders of the user's own, on a file system that
// others may write too.
enum class TFolderRule
{
    Home,
    Own
};

std::string CanonicalHostPath(const std::string& hostPath)
{
    const std::unique_ptr<char, decltype(&free)> resolved(realpath(hostPath.c_str(), nullptr), free);
    return resolved ? std::string(resolved.get()) : hostPath;
}

std::optional<TRecycled> LookAtRecycled(const std::string& path)
{
    const std::optional<std::string> hostPath = HostPathForCall(HostCall::Delete, path);
    if (!hostPath)
        return std::nullopt;
    TRecycled entry;
    entry.Path = *hostPath;
    if (lstat(entry.Path.c_str(), &entry.Info) != 0) {
        FailWithErrno();
        return std::nullopt;
    }
    const std::unique_ptr<char, decltype(&free)> folder(realpath(FolderOfHostPath(entry.Path).c_str(), nullptr), free);
    if (!folder) {
        FailWithErrno();
        return std::nullopt;
    }
    const std::string resolved = folder.get();
    entry.Canonical = (resolved == "/" ? "" : resolved) + "/" + NameOfHostPath(entry.Path);
    return entry;
}

std::string HomeTrashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() + "/Trash";
}

// The device the home trash lies on, or will lie on once made: that of the nearest folder
// of its path that exists.
std::optional<dev_t> HomeTrashDevice(const std::string& trash)
{
    for (std::string folder = trash;; folder = FolderOfHostPath(folder)) {
        struct stat info = {};
        if (stat(folder.c_str(), &info) == 0)
            return info.st_dev;
        if (folder == "/" || folder.find('/') == std::string::npos)
            return std::nullopt;
    }
}

// The top folder of the file system that holds the entry: the mount point that the mount
// table gives for it, so that an entry reached through a bind mount (or a second mount of
// one file system) has the top folder of that mount, not of the file system it shows. The
// climb to it stops early at a change of device, where a mount is missing from the table.
std::string TopFolderOf(const TRecycled& entry)
{
    const std::optional<Mount> mount = FindMountHolding(entry.Canonical);
    std::string top = entry.Canonical;
    while (top != "/" && !(mount && top == mount->MountPoint)) {
        const std::string up = FolderOfHostPath(top);
        struct stat info = {};
        if (stat(up.c_str(), &info) != 0 || info.st_dev != entry.Info.st_dev)
            break;
        top = up;
    }
    return top;
}

// The path below the top folder, as a top folder's trash keeps it.
std::string PathBelow(const std::string& topFolder, const std::string& canonical)
{
    return canonical.substr(topFolder == "/" ? 1 : topFolder.size() + 1);
}

std::vector<std::string> NamesOf(const std::string& relative)
{
    std::vector<std::string> names;
    for (size_t start = 0; start <= relative.size();) {
        const size_t slash = std::min(relative.find('/', start), relative.size());
        names.push_back(relative.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

bool IsUserNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsTrashPart(const std::string& name)
{
    return name == "files" || name == "info";
}

// Whether the entry is a trash's "files" or "info" folder or lies in one, the home trash's
// or any user's trash on the entry's file system, or is the administrator's ".Trash" that
// holds every user's trash there: recycled again, an entry would leave its old information
// file behind, and the trash would list one entry twice.
bool LiesInATrash(const TRecycled& entry, const std::string& homeTrash, const std::string& topFolder)
{
    const std::string home = CanonicalHostPath(homeTrash);
    if (IsHostPathUnder(home + "/files", entry.Canonical) || IsHostPathUnder(home + "/info", entry.Canonical))
        return true;
    if (entry.Canonical == topFolder)
        return false;
    const std::vector<std::string> names = NamesOf(PathBelow(topFolder, entry.Canonical));
    if (names.size() == 1 && names[0] == ".Trash")
        return true;
    const std::string userTrash = ".Trash-";
    if (names.size() >= 2 && names[0].starts_with(userTrash) && IsUserNumber(names[0].substr(userTrash.size())) &&
        IsTrashPart(names[1]))
        return true;
    return names.size() >= 3 && names[0] == ".Trash" && IsUserNumber(names[1]) && IsTrashPart(names[2]);
}

// A trash that cannot take the entry fails with the reason, the trash named in the note.
bool TrashRefuses(const std::string& folder, uint32_t code)
{
    AddLastFailureNote("The trash \"" + HostToWindows(folder).value_or(folder) + "\" cannot take it.");
    return Fail(code);
}

// Makes a trash's folder where missing and opens it; one that is not a folder, or not as
// the rule asks, is refused. -1 with errno set.
int OpenTrashFolder(int parent, const std::string& name, TFolderRule rule)
{
    const int made = mkdirat(parent, name.c_str(), 0700) == 0 ? 0 : errno;
    const int noLink = rule == TFolderRule::Own ? O_NOFOLLOW : 0;
    const int folder = openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | noLink);
    if (folder < 0) {
        if (made != 0 && made != EEXIST)
            errno = made;
        return -1;
    }
    struct stat info = {};
    int reason = 0;
    if (fstat(folder, &info) != 0)
        reason = errno;
    else if (!S_ISDIR(info.st_mode))
        reason = ENOTDIR;
    else if (rule == TFolderRule::Own && info.st_uid != geteuid())
        reason = EACCES;
    if (reason == 0)
        return folder;
    close(folder);
    errno = reason;
    return -1;
}

// The trash "<parent>/<name>" with its "files" and "info" folders, made where missing.
std::optional<TTrash> OpenTrash(int parent, const std::string& name, const std::string& folder,
                                const std::string& topFolder, TFolderRule rule)
{
    TTrash trash;
    trash.Folder = folder;
    trash.TopFolder = topFolder;
    const Descriptor trashFolder(OpenTrashFolder(parent, name, rule));
    if (trashFolder.Value >= 0)
        trash.Files = Descriptor(OpenTrashFolder(trashFolder.Value, "files", rule));
    if (trash.Files.Value >= 0)
        trash.Info = Descriptor(OpenTrashFolder(trashFolder.Value, "info", rule));
    if (trash.Info.Value >= 0)
        return trash;
    TrashRefuses(folder, ErrorFromErrno(errno));
    return std::nullopt;
}

std::optional<TTrash> OpenHomeTrash(const std::string& folder)
{
    // A fresh account may lack the data folder that holds the trash.
    QDir().mkpath(QString::fromStdString(FolderOfHostPath(folder)));
    return OpenTrash(AT_FDCWD, folder, folder, "", TFolderRule::Home);
}

// The user's trash on the file system whose top folder is given: in the administrator's
// shared ".Trash" where that is a real folder with the sticky bit (as opened, not as first
// seen by name), else in ".Trash-<uid>".
std::optional<TTrash> OpenTopFolderTrash(const std::string& topFolder)
{
    const Descriptor top(open(topFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (top.Value < 0) {
        TrashRefuses(topFolder, ErrorFromErrno(errno));
        return std::nullopt;
    }
    const std::string user = std::to_string(geteuid());
    const std::string base = topFolder == "/" ? "" : topFolder;
    const Descriptor sharedFolder(openat(top.Value, ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat shared = {};
    if (sharedFolder.Value >= 0 && fstat(sharedFolder.Value, &shared) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX) != 0) {
        const std::string earlierNote = GetLastFailureNote();
        std::optional<TTrash> trash =
            OpenTrash(sharedFolder.Value, user, base + "/.Trash/" + user, topFolder, TFolderRule::Own);
        if (trash)
            return trash;
        // The user's own trash beside it takes the entry instead: the shared one's note goes,
        // a note from before (the home trash's attempt) stays.
        ClearLastFailureNote();
        if (!earlierNote.empty())
            AddLastFailureNote(earlierNote);
    }
    return OpenTrash(top.Value, ".Trash-" + user, base + "/.Trash-" + user, topFolder, TFolderRule::Own);
}

// The entry's name, cut on a character's boundary where it is too long to be kept in a
// trash; its information file keeps the whole path for the way back.
std::string TrashedNameStem(const std::string& name)
{
    size_t length = 0;
    while (length < name.size()) {
        const size_t next = length + CharacterLength(name, length);
        if (next > LongestTrashedName)
            break;
        length = next;
    }
    return name.substr(0, length);
}

std::string TrashInfoText(const std::string& path)
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    char date[32] = {};
    strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    // Escaped byte by byte: a path that is not UTF-8 keeps its bytes.
    const QByteArray encodedPath = QByteArray::fromStdString(path).toPercentEncoding("/");
    return "[Trash Info]\nPath=" + encodedPath.toStdString() + "\nDeletionDate=" + date + "\n";
}

// The information file written whole and to the disk, then closed: a full disk, also one
// that tells so only at the sync or the close, fails here, before the entry moves.
bool WriteInformationFile(Descriptor& info, const std::string& text)
{
    return WriteAllToDescriptor(info.Value, text.data(), text.size()) && !TakeFault(HostCall::Write) &&
           ((fdatasync(info.Value) == 0 && info.Close()) || FailWithErrno());
}

// Takes back a claimed name whose entry did not move in. One that cannot go is named for
// the user to remove, since the trash would list an entry that is not there.
void RemoveInformationFile(const TTrash& trash, const std::string& infoName)
{
    if (!TakeFault(HostCall::Delete) && unlinkat(trash.Info.Value, infoName.c_str(), 0) == 0)
        return;
    const std::string path = trash.Folder + "/info/" + infoName;
    AddLastFailureNote("Its information file \"" + HostToWindows(path).value_or(path) + "\" could not be removed.");
}

enum class TMoveIn
{
    Moved,
    NameTaken,
    Failed
};

TMoveIn MoveIn(const TRecycled& entry, const TTrash& trash, const std::string& name)
{
    if (RenameWithoutReplacingAt(AT_FDCWD, entry.Path, trash.Files.Value, name, ERROR_ALREADY_EXISTS))
        return TMoveIn::Moved;
    return GetLastError() == ERROR_ALREADY_EXISTS ? TMoveIn::NameTaken : TMoveIn::Failed;
}

// Claims a free name by the entry's information file, writes it whole, and only then moves
// the entry in under that name; a name taken meanwhile tries the next number.
bool FillTrash(const TTrash& trash, const TRecycled& entry)
{
    const std::string stem = TrashedNameStem(NameOfHostPath(entry.Path));
    const std::string text =
        TrashInfoText(trash.TopFolder.empty() ? entry.Path : PathBelow(trash.TopFolder, entry.Canonical));
    for (unsigned number = 1; number <= MostNumbers; ++number) {
        const std::string name = number == 1 ? stem : stem + "." + std::to_string(number);
        const std::string infoName = name + ".trashinfo";
        if (TakeFault(HostCall::Open))
            return TrashRefuses(trash.Folder, GetLastError());
        Descriptor info(
            openat(trash.Info.Value, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (info.Value < 0 && errno == EEXIST)
            continue;
        if (info.Value < 0)
            return TrashRefuses(trash.Folder, ErrorFromErrno(errno));
        if (!WriteInformationFile(info, text)) {
            const uint32_t error = GetLastError();
            RemoveInformationFile(trash, infoName);
            return TrashRefuses(trash.Folder, error);
        }
        const TMoveIn outcome = MoveIn(entry, trash, name);
        if (outcome == TMoveIn::Moved)
            return Succeed();
        const uint32_t error = GetLastError();
        RemoveInformationFile(trash, infoName);
        if (outcome == TMoveIn::Failed)
            return Fail(error);
    }
    return TrashRefuses(trash.Folder, ERROR_FILE_EXISTS);
}

bool RecycleInto(const std::optional<TTrash>& trash, const TRecycled& entry)
{
    return trash && FillTrash(*trash, entry);
}

} // namespace

bool MoveToTrash(const std::string& path)
{
    ClearLastFailureNote();
    const std::optional<TRecycled> entry = LookAtRecycled(path);
    if (!entry)
        return false;
    const std::string homeTrash = HomeTrashFolder();
    const std::string topFolder = TopFolderOf(*entry);
    if (LiesInATrash(*entry, homeTrash, topFolder)) {
        AddLastFailureNote("It is in a trash already.");
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (HomeTrashDevice(homeTrash) == entry->Info.st_dev) {
        if (RecycleInto(OpenHomeTrash(homeTrash), *entry))
            return true;
        // Another mount of the home file system (a bind mount) cannot rename into the home
        // trash; the trash of its own top folder can take the entry.
        if (GetLastError() != ERROR_NOT_SAME_DEVICE)
            return false;
    }
    // A file system's top folder cannot leave it, nor hold its own trash.
    if (topFolder == entry->Canonical)
        return Fail(ERROR_BUSY);
    return RecycleInto(OpenTopFolderTrash(topFolder), *entry);
}

void MoveAllToTrash(const std::vector<std::string>& paths, const TTrashReport& report)
{
    for (size_t index = 0; index < paths.size(); ++index) {
        SetLastError(ERROR_SUCCESS);
        report(index, MoveToTrash(paths[index]));
    }
}

} // namespace host
