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
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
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

// The home trash as recycling looks at it: its folder, the same with links resolved, and
// the device it lies on.
struct THomeTrash
{
    std::string Folder;
    std::string Canonical;
    std::optional<dev_t> Device;
};

THomeTrash LookAtHomeTrash()
{
    const std::string folder = HomeTrashFolder();
    return {folder, CanonicalHostPath(folder), HomeTrashDevice(folder)};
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
bool LiesInATrash(const TRecycled& entry, const std::string& home, const std::string& topFolder)
{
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

// An information file made and written under the name it claimed, not yet on the disk.
struct TClaim
{
    std::string Name;
    unsigned Number = 1;
    Descriptor Info{-1};
};

// Takes back a claimed name whose entry did not move in. One that cannot go is named for
// the user to remove, since the trash would list an entry that is not there: false, with
// the removal's error as the last error.
bool RemoveInformationFile(const TTrash& trash, const std::string& name)
{
    const std::string infoName = name + ".trashinfo";
    if (!TakeFault(HostCall::Delete) && (unlinkat(trash.Info.Value, infoName.c_str(), 0) == 0 || FailWithErrno()))
        return true;
    const std::string path = trash.Folder + "/info/" + infoName;
    AddLastFailureNote("Its information file \"" + HostToWindows(path).value_or(path) + "\" could not be removed.");
    return false;
}

// Claims the first free name from the number on by an exclusive create of its information
// file, and writes the file whole.
std::optional<TClaim> ClaimName(const TTrash& trash, const std::string& stem, const std::string& text, unsigned number)
{
    for (; number <= MostNumbers; ++number) {
        TClaim claim;
        claim.Name = number == 1 ? stem : stem + "." + std::to_string(number);
        claim.Number = number;
        if (TakeFault(HostCall::Open)) {
            TrashRefuses(trash.Folder, GetLastError());
            return std::nullopt;
        }
        const std::string infoName = claim.Name + ".trashinfo";
        claim.Info = Descriptor(
            openat(trash.Info.Value, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (claim.Info.Value < 0 && errno == EEXIST)
            continue;
        if (claim.Info.Value < 0) {
            TrashRefuses(trash.Folder, ErrorFromErrno(errno));
            return std::nullopt;
        }
        if (WriteAllToDescriptor(claim.Info.Value, text.data(), text.size()))
            return claim;
        const uint32_t error = GetLastError();
        RemoveInformationFile(trash, claim.Name);
        TrashRefuses(trash.Folder, error);
        return std::nullopt;
    }
    TrashRefuses(trash.Folder, ERROR_FILE_EXISTS);
    return std::nullopt;
}

// Takes back a claim whose information file did not reach the disk, failing with the error.
bool TakeBackClaim(const TTrash& trash, const TClaim& claim, uint32_t error)
{
    RemoveInformationFile(trash, claim.Name);
    return TrashRefuses(trash.Folder, error);
}

// The claimed information file closed once its sync answered (0, or the sync's errno): a
// full disk, also one that tells so only at the sync or the close, fails here with its own
// error, before the entry moves, and the claim is taken back.
bool FinishClaim(const TTrash& trash, TClaim& claim, int syncError)
{
    if (TakeFault(HostCall::Write))
        return TakeBackClaim(trash, claim, GetLastError());
    if (syncError != 0)
        return TakeBackClaim(trash, claim, ErrorFromErrno(syncError));
    if (!claim.Info.Close())
        return TakeBackClaim(trash, claim, ErrorFromErrno(errno));
    return true;
}

int SyncError(const Descriptor& file)
{
    return fdatasync(file.Value) == 0 ? 0 : errno;
}

bool MakeDurable(const TTrash& trash, TClaim& claim)
{
    return FinishClaim(trash, claim, SyncError(claim.Info));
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

// What an entry's information file says, and the name it is kept under.
struct TTrashedText
{
    std::string Stem;
    std::string Text;
};

TTrashedText TrashedTextOf(const TTrash& trash, const TRecycled& entry)
{
    return {TrashedNameStem(NameOfHostPath(entry.Path)),
            TrashInfoText(trash.TopFolder.empty() ? entry.Path : PathBelow(trash.TopFolder, entry.Canonical))};
}

// Moves the entry in under the name its durable information file claimed; a name taken
// meanwhile goes on with the next number, made durable on its own.
bool MoveInClaimed(const TTrash& trash, const TRecycled& entry, const TTrashedText& trashed, TClaim claim)
{
    for (;;) {
        const TMoveIn outcome = MoveIn(entry, trash, claim.Name);
        if (outcome == TMoveIn::Moved)
            return Succeed();
        const uint32_t error = GetLastError();
        RemoveInformationFile(trash, claim.Name);
        if (outcome == TMoveIn::Failed)
            return Fail(error);
        std::optional<TClaim> next = ClaimName(trash, trashed.Stem, trashed.Text, claim.Number + 1);
        if (!next || !MakeDurable(trash, *next))
            return false;
        claim = std::move(*next);
    }
}

// Claims a free name by the entry's information file, writes it whole and to the disk, and
// only then moves the entry in under that name.
bool FillTrash(const TTrash& trash, const TRecycled& entry)
{
    const TTrashedText trashed = TrashedTextOf(trash, entry);
    std::optional<TClaim> claim = ClaimName(trash, trashed.Stem, trashed.Text, 1);
    return claim && MakeDurable(trash, *claim) && MoveInClaimed(trash, entry, trashed, std::move(*claim));
}

bool RecycleInto(const std::optional<TTrash>& trash, const TRecycled& entry)
{
    return trash && FillTrash(*trash, entry);
}

// The entry looked at and accepted for recycling, and which trash is to take it first.
struct TPlanned
{
    TRecycled Entry;
    std::string TopFolder;
    bool ToHomeTrash = false;
};

std::optional<TPlanned> PlanRecycling(const std::string& path, const THomeTrash& home)
{
    std::optional<TRecycled> entry = LookAtRecycled(path);
    if (!entry)
        return std::nullopt;
    TPlanned plan{std::move(*entry), "", false};
    plan.TopFolder = TopFolderOf(plan.Entry);
    if (LiesInATrash(plan.Entry, home.Canonical, plan.TopFolder)) {
        AddLastFailureNote("It is in a trash already.");
        Fail(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    plan.ToHomeTrash = home.Device == plan.Entry.Info.st_dev;
    return plan;
}

// A file system's top folder cannot leave it, nor hold its own trash.
bool RefusesTopFolder(const TPlanned& plan)
{
    if (plan.TopFolder != plan.Entry.Canonical)
        return false;
    Fail(ERROR_BUSY);
    return true;
}

// Into the trash of the entry's own top folder: for an entry of another file system, and for
// one that another mount of the home file system (a bind mount) shows, which cannot be
// renamed into the home trash.
bool RecycleIntoTopFolderTrash(const TPlanned& plan)
{
    return !RefusesTopFolder(plan) && RecycleInto(OpenTopFolderTrash(plan.TopFolder), plan.Entry);
}

bool RecycleAfterHomeTrash(const TPlanned& plan)
{
    return GetLastError() == ERROR_NOT_SAME_DEVICE && RecycleIntoTopFolderTrash(plan);
}

// The trashes a batch fills, each opened once.
class TOpenedTrashes
{
public:
    explicit TOpenedTrashes(std::string homeTrash) : HomeTrash(std::move(homeTrash)) {}

    std::shared_ptr<const TTrash> For(const TPlanned& plan)
    {
        const std::string key = plan.ToHomeTrash ? "" : plan.TopFolder;
        const auto found = Opened.find(key);
        if (found != Opened.end())
            return found->second;
        std::optional<TTrash> trash = plan.ToHomeTrash ? OpenHomeTrash(HomeTrash) : OpenTopFolderTrash(plan.TopFolder);
        if (!trash)
            return nullptr;
        return Opened[key] = std::make_shared<const TTrash>(std::move(*trash));
    }

private:
    std::string HomeTrash;
    std::map<std::string, std::shared_ptr<const TTrash>> Opened;
};

// An entry of a batch whose information file is written and waits for the disk.
struct TWaiting
{
    size_t Index = 0;
    TPlanned Plan;
    std::shared_ptr<const TTrash> Trash;
    TTrashedText Trashed;
    TClaim Claim;
};

bool GoesOn(const TTrashGoOn& goOn)
{
    return !goOn || goOn();
}

std::optional<TWaiting> ClaimForBatch(size_t index, const std::string& path, TOpenedTrashes& trashes,
                                      const THomeTrash& home, const TTrashGoOn& goOn)
{
    if (!GoesOn(goOn)) {
        Fail(ERROR_REQUEST_ABORTED);
        return std::nullopt;
    }
    std::optional<TPlanned> plan = PlanRecycling(path, home);
    if (!plan)
        return std::nullopt;
    if (!plan->ToHomeTrash && RefusesTopFolder(*plan))
        return std::nullopt;
    std::shared_ptr<const TTrash> trash = trashes.For(*plan);
    if (!trash)
        return std::nullopt;
    TWaiting waiting{index, std::move(*plan), std::move(trash), {}, {}};
    waiting.Trashed = TrashedTextOf(*waiting.Trash, waiting.Plan.Entry);
    std::optional<TClaim> claim = ClaimName(*waiting.Trash, waiting.Trashed.Stem, waiting.Trashed.Text, 1);
    if (!claim)
        return std::nullopt;
    waiting.Claim = std::move(*claim);
    return waiting;
}

// Starts a helper thread; false where the system starts none (at its limit of tasks, or
// short of memory), whose work then falls to the threads already running.
bool StartHelper(std::vector<std::jthread>& helpers, const std::function<void()>& work)
{
    try {
        if (TakeErrnoFault(HostCall::StartThread))
            throw std::system_error(errno, std::generic_category(), "pthread_create");
        helpers.emplace_back(work);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The information files' syncs, their writes started at once and the syncs run a few at a
// time, which the file system answers with fewer waits for the disk than one after another.
// The errno of each sync, 0 where its file is on the disk.
std::vector<int> SyncTogether(const std::vector<TWaiting>& waiting)
{
    constexpr size_t SyncsAtOnce = 8;
    for (const TWaiting& entry : waiting)
        sync_file_range(entry.Claim.Info.Value, 0, 0, SYNC_FILE_RANGE_WRITE);
    // A file whose sync never ran counts as not on the disk.
    std::vector<int> errors(waiting.size(), EIO);
    std::atomic<size_t> next{0};
    const auto syncNext = [&] {
        for (size_t at = next++; at < waiting.size(); at = next++)
            errors[at] = SyncError(waiting[at].Claim.Info);
    };
    // Declared after what the helpers use, so that a helper is joined before it goes also
    // when this ends by an exception.
    std::vector<std::jthread> helpers;
    for (size_t helper = 1; helper < std::min(SyncsAtOnce, waiting.size()); ++helper)
        if (!StartHelper(helpers, syncNext))
            break;
    syncNext();
    // Every sync is done only once every helper has ended.
    helpers.clear();
    return errors;
}

// An entry of a batch that the caller stopped before it moved: its information file is
// taken back, and it is reported as left in place; an information file that stays is
// reported as the failure it is.
void LeaveInPlace(TWaiting& entry, const TTrashReport& report)
{
    if (RemoveInformationFile(*entry.Trash, entry.Claim.Name))
        Fail(ERROR_REQUEST_ABORTED);
    report(entry.Index, false);
}

// Recycles up to TrashBatchEntries entries: every information file is written first, then
// all go to the disk together (the writes started at once, then each synced, which waits
// for little), and only then do the entries move in, each after its own file is on the
// disk and the caller's word to go on.
void RecycleBatch(const std::vector<std::string>& paths, size_t first, size_t end, const TTrashReport& report,
                  const TTrashGoOn& goOn)
{
    const THomeTrash home = LookAtHomeTrash();
    TOpenedTrashes trashes(home.Folder);
    std::vector<TWaiting> waiting;
    for (size_t index = first; index < end; ++index) {
        ClearLastFailureNote();
        std::optional<TWaiting> claimed = ClaimForBatch(index, paths[index], trashes, home, goOn);
        if (claimed)
            waiting.push_back(std::move(*claimed));
        else
            report(index, false);
    }
    const std::vector<int> syncErrors = SyncTogether(waiting);
    std::vector<TWaiting> durable;
    for (size_t at = 0; at < waiting.size(); ++at) {
        TWaiting& entry = waiting[at];
        ClearLastFailureNote();
        if (FinishClaim(*entry.Trash, entry.Claim, syncErrors[at]))
            durable.push_back(std::move(entry));
        else
            report(entry.Index, false);
    }
    for (TWaiting& entry : durable) {
        ClearLastFailureNote();
        if (!GoesOn(goOn)) {
            LeaveInPlace(entry, report);
            continue;
        }
        const bool moved = MoveInClaimed(*entry.Trash, entry.Plan.Entry, entry.Trashed, std::move(entry.Claim)) ||
                           (entry.Plan.ToHomeTrash && RecycleAfterHomeTrash(entry.Plan));
        report(entry.Index, moved);
    }
}

} // namespace

bool MoveToTrash(const std::string& path)
{
    ClearLastFailureNote();
    const THomeTrash home = LookAtHomeTrash();
    const std::optional<TPlanned> plan = PlanRecycling(path, home);
    if (!plan)
        return false;
    if (plan->ToHomeTrash)
        return RecycleInto(OpenHomeTrash(home.Folder), plan->Entry) || RecycleAfterHomeTrash(*plan);
    return RecycleIntoTopFolderTrash(*plan);
}

void MoveAllToTrash(const std::vector<std::string>& paths, const TTrashReport& report, const TTrashGoOn& goOn)
{
    for (size_t first = 0; first < paths.size(); first += TrashBatchEntries)
        RecycleBatch(paths, first, std::min(paths.size(), first + TrashBatchEntries), report, goOn);
}

} // namespace host
