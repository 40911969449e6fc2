// Recycles 2,000 small files and 200 folders (three small files each) through the program's
// own host call, host::MoveAllToTrash, in batches as the recycle command hands them over, and
// times it against the desktop's tools on the same entries in the same run:
//   gio trash   (GLib) with all the entries in one call;
//   trash-put   (trash-cli) with all the entries in one call.
// Once on the disk of TMPDIR, into the home trash, and once on a loop-mounted ext4 image
// standing in for a USB stick, into that file system's own trash ($topdir/.Trash-$uid). The
// stick needs root, mkfs.ext4 and loop devices; where one is missing the stick is skipped
// with the reason printed. It is always unmounted and removed at the end.
//
// The home trash is the benchmark's own: HOME and XDG_DATA_HOME point into the scratch
// folder for the program and the tools alike, so the user's trash never sees an entry.
// Every side recycles a fresh copy of the entries into an empty trash (a fresh home trash, the
// stick's emptied), after the written data is synced and dropped from the page cache; then
// its trash must hold every entry with its information file, and the source folder must be
// empty, or the program fails. Each iteration is a pair, the side that goes first
// alternating; --rounds=N pairs (5). The ratios printed at the end are the tool's time over
// ours in every pair, their median and range: 1 or more means at least as fast as the tool.
//
// The sides do not write alike: the program writes each information file to the disk
// (fdatasync, a batch's files together) before its entry moves, so that a crash never leaves
// an entry in the trash without the way back; gio trash and trash-put leave theirs to the
// page cache.

#include "BenchSupport.h"

#include "host/Drives.h"
#include "host/LastError.h"
#include "host/Trash.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

constexpr int FileCount = 2000;
constexpr int FolderCount = 200;
constexpr int FilesPerFolder = 3;
constexpr int EntryCount = FileCount + FolderCount;
constexpr int DefaultRounds = 5;
// Room for one side's entries and their information files many times over.
constexpr off_t StickBytes = off_t{256} << 20;

std::string Scratch;
// Failures that make the whole run fail: an entry left behind, a trash without an entry.
std::vector<std::string> Failures;

double SecondsSince(TClock::time_point start)
{
    return std::chrono::duration<double>(TClock::now() - start).count();
}

int RoundsFromArguments(int argc, char** argv)
{
    const std::string prefix = "--rounds=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return std::clamp(std::atoi(argv[i] + prefix.size()), 1, 100);
    return DefaultRounds;
}

// Whether the folder's file system keeps a journal, where the kernel's journal (jbd2) lists
// its device; nothing where the device is not known.
std::optional<bool> HasJournal(const std::string& hostFolder)
{
    struct stat info = {};
    if (stat(hostFolder.c_str(), &info) != 0)
        return std::nullopt;
    std::ifstream device("/sys/dev/block/" + std::to_string(major(info.st_dev)) + ":" +
                         std::to_string(minor(info.st_dev)) + "/uevent");
    std::string line;
    while (std::getline(device, line))
        if (line.rfind("DEVNAME=", 0) == 0)
            return fs::exists("/proc/fs/jbd2/" + line.substr(8) + "-8");
    return std::nullopt;
}

// The file system's type and journal: ext4 without one (the usual virtual machine's disk)
// makes each file past the inodes of its group deleted in the last minutes, reading every
// one, so that a run right after many deletions (another run's clean-up) is slower on
// both sides, the tools' two files per entry more than the program's one.
void PrintPlace(const std::string& hostFolder)
{
    PrintFileSystemType(hostFolder);
    const std::optional<bool> journal = HasJournal(hostFolder);
    std::printf("  journal: %s\n", !journal ? "unknown" : *journal ? "yes" : "none");
    if (journal == false)
        std::printf("  (without one, files made within minutes of many deletions scan the deleted inodes; let a "
                    "few minutes pass after another run)\n");
}

// The stick's folder and image while it is mounted, for a run stopped by a signal.
char MountedStick[4096] = {};
char StickImage[4096] = {};

// A run stopped by Ctrl-C or kill lets the stick go and removes its image before it ends as
// the signal asks.
void LetStickGo(int signal)
{
    if (MountedStick[0] != '\0') {
        umount2(MountedStick, MNT_DETACH);
        unlink(StickImage);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A small ext4 image mounted through a loop device while it lives, as a USB stick is; its
// SkipReason says why not where the machine cannot.
class TStick
{
public:
    TStick() : Image(Scratch + "/stick.img"), Folder(Scratch + "/stick") { Mounted = SetUp(); }
    ~TStick()
    {
        MountedStick[0] = '\0';
        if (Mounted && umount2(Folder.c_str(), 0) != 0) {
            std::fprintf(stderr, "the stick is busy; detaching it\n");
            umount2(Folder.c_str(), MNT_DETACH);
        }
        std::error_code ignored;
        fs::remove(Folder, ignored);
        fs::remove(Image, ignored);
    }
    TStick(const TStick&) = delete;
    TStick& operator=(const TStick&) = delete;

    const std::string Image;
    const std::string Folder;
    bool Mounted = false;
    std::string SkipReason;

private:
    bool SetUp()
    {
        if (geteuid() != 0) {
            SkipReason = "mounting an image needs root";
            return false;
        }
        std::error_code error;
        if (!fs::create_directories(Folder, error)) {
            SkipReason = "cannot make the folder to mount it on: " + error.message();
            return false;
        }
        const int image = open(Image.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
        const bool sized = image >= 0 && ftruncate(image, StickBytes) == 0;
        const int reason = errno;
        if (image >= 0)
            close(image);
        if (!sized) {
            SkipReason = "no room for the image: " + std::string(std::strerror(reason));
            return false;
        }
        // As a stick formatted ext4 comes: with its journal; no room kept back for root.
        if (!RunProgram({"mkfs.ext4", "-q", "-F", "-m", "0", Image})) {
            SkipReason = "mkfs.ext4 cannot make the image (e2fsprogs)";
            return false;
        }
        // The loop device goes by itself when the stick is unmounted.
        if (!RunProgram({"mount", "-t", "ext4", "-o", "loop", Image, Folder})) {
            SkipReason = "mount -o loop refuses the image here (no loop device, or no right to mount)";
            return false;
        }
        std::snprintf(MountedStick, sizeof MountedStick, "%s", Folder.c_str());
        std::snprintf(StickImage, sizeof StickImage, "%s", Image.c_str());
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, LetStickGo);
        return true;
    }
};

// Where one comparison recycles: the folder its entries are made in (a drive letter's root)
// and the trash they go to.
struct TPlace
{
    std::string Name;
    char Letter = 0;
    std::string Root;
    // The home trash is a fresh one in each side, in a data folder of its own; a top
    // folder's trash is the one of the file system, emptied before each side.
    bool Home = false;
};

// The trash of the side about to run.
std::string Trash;
// The entries of the side about to run, as host paths and as Windows paths.
std::vector<std::string> HostEntries;
std::vector<std::string> WindowsEntries;
std::string DataFolder;
int DataCount = 0;

bool WriteSmallFile(const std::string& hostPath, uint64_t& seed)
{
    std::vector<uint64_t> words(512);
    const size_t bytes = 1024 + static_cast<size_t>(RandomBelow(seed, 3 * 1024 + 1));
    for (uint64_t& word : words)
        word = NextRandom(seed);
    const int file = open(hostPath.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    const bool written = write(file, words.data(), bytes) == static_cast<ssize_t>(bytes);
    return close(file) == 0 && written;
}

// A fresh folder of the entries, the same in every side: f0000.txt ... f1999.txt of 1-4 KiB
// and d000 ... d199 with three such files each.
bool MakeEntries(const TPlace& place)
{
    uint64_t seed = 0x2545F4914F6CDD1Du;
    const std::string name = "data-" + std::to_string(++DataCount);
    DataFolder = place.Root + "/" + name;
    HostEntries.clear();
    WindowsEntries.clear();
    std::error_code error;
    fs::create_directories(DataFolder, error);
    if (error)
        return false;
    char entry[16];
    for (int n = 0; n < FileCount; ++n) {
        std::snprintf(entry, sizeof entry, "f%04d.txt", n);
        HostEntries.push_back(DataFolder + "/" + entry);
        WindowsEntries.push_back(std::string(1, place.Letter) + ":\\" + name + "\\" + entry);
        if (!WriteSmallFile(HostEntries.back(), seed))
            return false;
    }
    for (int n = 0; n < FolderCount; ++n) {
        std::snprintf(entry, sizeof entry, "d%03d", n);
        HostEntries.push_back(DataFolder + "/" + entry);
        WindowsEntries.push_back(std::string(1, place.Letter) + ":\\" + name + "\\" + entry);
        fs::create_directory(HostEntries.back(), error);
        for (int file = 0; !error && file < FilesPerFolder; ++file)
            if (!WriteSmallFile(HostEntries.back() + "/g" + std::to_string(file) + ".txt", seed))
                return false;
        if (error)
            return false;
    }
    return true;
}

// The trash as the user empties it: its "files" and "info" folders stay, empty.
void EmptyTrash(const std::string& trash)
{
    std::error_code error;
    if (!fs::exists(trash, error))
        return;
    for (const fs::directory_entry& item : fs::directory_iterator(trash, error)) {
        std::error_code ignored;
        const std::string name = item.path().filename().string();
        if (name == "files" || name == "info")
            for (const fs::directory_entry& inside : fs::directory_iterator(item.path(), ignored))
                fs::remove_all(inside.path(), ignored);
        else
            fs::remove_all(item.path(), ignored);
    }
}

// An empty trash for the side, with its "files" and "info" folders made as the tools make
// them. The home trash is a fresh one, the program and the tools finding it through
// XDG_DATA_HOME: on ext4 without a journal (the usual virtual machine's disk), making a file
// scans past every inode of its group deleted in the last minutes, so emptying the trash
// between sides would time that scan, on both sides alike, rather than the recycling. The
// home trashes are removed at the end.
void PrepareTrash(const TPlace& place)
{
    if (place.Home) {
        const std::string dataHome = Scratch + "/home/side-" + std::to_string(DataCount) + "/.local/share";
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        Trash = dataHome + "/Trash";
    } else {
        Trash = place.Root + "/.Trash-" + std::to_string(geteuid());
        EmptyTrash(Trash);
    }
    std::error_code ignored;
    fs::create_directories(Trash + "/files", ignored);
    fs::create_directories(Trash + "/info", ignored);
    for (const std::string& folder : {Trash, Trash + "/files", Trash + "/info"})
        fs::permissions(folder, fs::perms::owner_all, ignored);
}

// The source folder must be empty and the trash must hold every entry with an information
// file of its name, and nothing more.
bool CheckRecycled(const TPlace& place, const std::string& side)
{
    std::error_code error;
    const bool sourceEmpty = fs::is_empty(DataFolder, error) && !error;
    int files = 0;
    int infos = 0;
    int unmatched = 0;
    for (const fs::directory_entry& item : fs::directory_iterator(Trash + "/files", error)) {
        ++files;
        if (!fs::exists(Trash + "/info/" + item.path().filename().string() + ".trashinfo"))
            ++unmatched;
    }
    for (fs::directory_iterator it(Trash + "/info", error), end; !error && it != end; it.increment(error))
        ++infos;
    if (sourceEmpty && files == EntryCount && infos == EntryCount && unmatched == 0)
        return true;
    Failures.push_back(place.Name + ", " + side + ": " + (sourceEmpty ? "" : "entries were left in the source; ") +
                       "the trash holds " + std::to_string(files) + " entries and " + std::to_string(infos) +
                       " information files (" + std::to_string(unmatched) + " entries without one) of " +
                       std::to_string(EntryCount));
    return false;
}

// As the file-operation dialog recycles a selection: 64 entries a call.
bool RecycleOurs()
{
    constexpr size_t Batch = 64;
    bool all = true;
    for (size_t first = 0; first < WindowsEntries.size(); first += Batch) {
        const std::vector<std::string> batch(WindowsEntries.begin() + first,
                                             WindowsEntries.begin() + std::min(WindowsEntries.size(), first + Batch));
        host::MoveAllToTrash(batch, [&](size_t index, bool moved) {
            if (moved)
                return;
            all = false;
            Failures.push_back("MoveAllToTrash(" + batch[index] + ") failed: " +
                               host::GetErrorMessageText(host::GetLastError()) + " " + host::GetLastFailureNote());
        });
    }
    return all;
}

bool RecycleWith(const std::vector<std::string>& command)
{
    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), HostEntries.begin(), HostEntries.end());
    std::string output;
    return RunProgram(arguments, &output);
}

// One side from an empty trash and a fresh copy of the entries, synced and dropped from the
// page cache; a negative time when it failed.
double TimeSide(const TPlace& place, const std::string& side, const std::function<bool()>& recycle)
{
    if (!MakeEntries(place)) {
        Failures.push_back(place.Name + ": cannot write the entries in " + DataFolder);
        return -1;
    }
    PrepareTrash(place);
    FlushFolderCaches(place.Root);
    const auto start = TClock::now();
    const bool done = recycle();
    const double seconds = SecondsSince(start);
    const bool checked = CheckRecycled(place, side);
    if (!place.Home) {
        std::error_code ignored;
        fs::remove_all(DataFolder, ignored);
    }
    return done && checked ? seconds : -1;
}

std::map<std::string, TTimedPairs> Pairs;
std::vector<std::string> PairOrder;

// The iteration's time is our side's; the tool's side is kept beside it for the ratios.
void ComparePairs(benchmark::State& state, const TPlace& place, const std::vector<std::string>& command)
{
    const std::string name = place.Name + " " + command.front();
    TTimedPairs& pairs = Pairs[name];
    pairs.Tool = command.front() == "gio" ? "gio trash" : command.front();
    for (auto _ : state)
        if (!pairs.TimePair(
                state, [&] { return TimeSide(place, "ours", RecycleOurs); },
                [&] { return TimeSide(place, pairs.Tool, [&] { return RecycleWith(command); }); }))
            break;
    if (!place.Home)
        EmptyTrash(Trash);
}

void RegisterPlace(const TPlace& place, const std::vector<std::vector<std::string>>& tools, int rounds)
{
    for (const std::vector<std::string>& command : tools) {
        const std::string name = place.Name + " " + command.front();
        PairOrder.push_back(name);
        benchmark::RegisterBenchmark(("Recycle " + name).c_str(),
                                     [place, command](benchmark::State& state) { ComparePairs(state, place, command); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(rounds);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int rounds = RoundsFromArguments(argc, argv);
    benchmark::Initialize(&argc, argv);
    Scratch = MakeScratchFolder("recycle-bench");
    if (Scratch.empty()) {
        std::fprintf(stderr, "cannot make the scratch folder\n");
        return 1;
    }
    // The benchmark's own home: the program, gio and trash-cli all find the home trash
    // through these, never in the user's home.
    const std::string home = Scratch + "/home";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    // gio trash compares each entry's file system with the home folder's.
    fs::create_directories(home + "/.local/share");
    fs::create_directories(Scratch + "/disk");
    PrintPlace(Scratch);

    std::vector<std::vector<std::string>> tools;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"gio", "trash"}, std::vector<std::string>{"trash-put"}})
        if (RunProgram({command.front(), "--version"}))
            tools.push_back(command);
        else
            std::printf("%s: skipped: not found (install the bench packages of scripts/packages.sh)\n",
                        command.front().c_str());

    const TPlace disk{"Home", 'B', Scratch + "/disk", true};
    host::MapDrive(disk.Letter, disk.Root);
    RegisterPlace(disk, tools, rounds);
    int status = 0;
    {
        TStick stick;
        if (stick.Mounted) {
            const TPlace onStick{"Stick", 'S', stick.Folder, false};
            host::MapDrive(onStick.Letter, onStick.Root);
            PrintPlace(onStick.Root);
            RegisterPlace(onStick, tools, rounds);
        } else {
            std::printf("stick: skipped: %s\n", stick.SkipReason.c_str());
        }
        std::printf("data: %d files of 1-4 KiB and %d folders of %d such files, recycled 64 a call by ours and in "
                    "one call by each tool, %d pairs; load before: %s\n",
                    FileCount, FolderCount, FilesPerFolder, rounds, LoadAverage().c_str());
        benchmark::RunSpecifiedBenchmarks();
        std::printf("load after: %s\n", LoadAverage().c_str());
        // Nothing for a comparison that --benchmark_filter left out.
        for (const std::string& name : PairOrder)
            if (Pairs.count(name))
                Pairs.at(name).Print(name, 16);
        if (stick.Mounted)
            host::UnmapDrive('S');
    }
    host::UnmapDrive(disk.Letter);
    std::error_code ignored;
    fs::remove_all(Scratch, ignored);
    benchmark::Shutdown();
    for (const std::string& failure : Failures) {
        std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
        status = 1;
    }
    return status;
}
