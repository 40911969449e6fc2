#include "support/TestSupport.h"
#include "support/Waiting.h"

#include "host/Drives.h"
#include "host/MountTable.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/loop.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

int TempDriveCounter = 0;

} // namespace

TTempDrive::TTempDrive(char letter, const std::string& baseHostFolder) : Letter(letter)
{
    const std::string base = baseHostFolder.empty() ? TestRootHostPath() : baseHostFolder;
    Root = base + "/quillomber-drive-" + std::to_string(getpid()) + "-" + std::to_string(++TempDriveCounter);
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root);
    host::MapDrive(Letter, Root);
}

TTempDrive::~TTempDrive()
{
    host::UnmapDrive(Letter);
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

std::string TTempDrive::Path(const std::string& relative) const
{
    std::string path = std::string(1, Letter) + ":\\" + relative;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string TTempDrive::HostPath(const std::string& relative) const
{
    std::string path = relative;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path.empty() ? Root : Root + "/" + path;
}

void TTempDrive::WriteFile(const std::string& relative, const std::string& content) const
{
    const std::filesystem::path path = HostPath(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string TTempDrive::ReadFile(const std::string& relative) const
{
    std::ifstream file(HostPath(relative), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool TTempDrive::Exists(const std::string& relative) const
{
    return std::filesystem::exists(std::filesystem::symlink_status(HostPath(relative)));
}

TFakeMountTable::TFakeMountTable() : File(TestRootHostPath() + "/mountinfo")
{
    Add("/", "ext4", "/dev/vda");
    host::SetMountInfoFile(File);
}

TFakeMountTable::~TFakeMountTable()
{
    host::SetMountInfoFile({});
    std::filesystem::remove(File);
}

void TFakeMountTable::Add(const std::string& hostFolder, const std::string& type, const std::string& source,
                          const std::string& options)
{
    AddLine(hostFolder, "0:" + std::to_string(Entries + 101), type, source, options);
}

void TFakeMountTable::AddOnItsDevice(const std::string& hostFolder, const std::string& type)
{
    struct stat folder = {};
    ASSERT_EQ(0, stat(hostFolder.c_str(), &folder)) << hostFolder;
    AddLine(hostFolder, std::to_string(major(folder.st_dev)) + ":" + std::to_string(minor(folder.st_dev)), type, "none",
            "rw");
}

void TFakeMountTable::AddLine(const std::string& hostFolder, const std::string& device, const std::string& type,
                              const std::string& source, const std::string& options)
{
    ++Entries;
    std::string escapedFolder;
    for (char c : hostFolder)
        escapedFolder += c == ' ' ? std::string("\\040") : std::string(1, c);
    Text += std::to_string(Entries + 20) + " 1 " + device + " / " + escapedFolder + " " + options + " shared:1 - " +
            type + " " + source + " " + options + "\n";
    std::ofstream(File, std::ios::binary | std::ios::trunc) << Text;
}

std::vector<std::string> HostNamesWithForeignBytes()
{
    std::string bytes = "\\:*?<>|\"";
    for (char byte = 1; byte < 32; ++byte)
        bytes += byte;
    std::vector<std::string> names;
    for (char byte : bytes)
        names.push_back(std::string("x") + byte + "y");
    return names;
}

std::string StreamsUnsupportedReason(const std::string& hostFolder)
{
    const std::string probe = hostFolder + "/.streams-probe";
    std::ofstream(probe).put('x');
    const int result = setxattr(probe.c_str(), "user.probe", "x", 1, 0);
    const int error = errno;
    std::filesystem::remove(probe);
    if (result == 0)
        return {};
    return "user extended attributes are not available in " + hostFolder + ": " + std::strerror(error);
}

TRamFileSystem::TRamFileSystem()
    : Folder(TestRootHostPath() + "/quillomber-ramfs-" + std::to_string(getpid()) + "-" +
             std::to_string(++TempDriveCounter))
{
    std::filesystem::create_directories(Folder);
    if (mount("none", Folder.c_str(), "ramfs", 0, nullptr) != 0)
        Refusal = "a ramfs cannot be mounted here: " + std::string(std::strerror(errno));
}

TRamFileSystem::~TRamFileSystem()
{
    // Detached, so a file still open elsewhere cannot keep the mount behind.
    if (Refusal.empty())
        umount2(Folder.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove(Folder, ignored);
}

namespace {

// Starts a program found on the path with the file actions, which it then destroys: the
// program's process id, or -1 when it could not be started.
pid_t SpawnProgram(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// Runs a program found on the path, with its error output discarded; its exit code (-1
// when it could not be run) and, when asked, its standard output. Without the output asked
// for, nothing of ours stays open in a daemon that the program leaves behind.
int RunProgram(const std::vector<std::string>& arguments, std::string* output = nullptr)
{
    int pipeEnds[2] = {-1, -1};
    if (output != nullptr && pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const pid_t child = SpawnProgram(arguments, actions);
    const int spawned = child < 0 ? -1 : 0;
    if (output != nullptr) {
        close(pipeEnds[1]);
        char buffer[256];
        for (ssize_t count; spawned == 0 && (count = read(pipeEnds[0], buffer, sizeof buffer)) != 0;)
            if (count > 0)
                output->append(buffer, static_cast<size_t>(count));
            else if (errno != EINTR)
                break;
        close(pipeEnds[0]);
        output->erase(output->find_last_not_of('\n') + 1);
    }
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Starts a program found on the path, its standard streams on /dev/null, and leaves it
// running: its process id, or -1 when it could not be started.
pid_t StartProgram(const std::vector<std::string>& arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    return SpawnProgram(arguments, actions);
}

// A loop device over an image, held open by this process while the object lives.
struct TLoopDevice
{
    std::string Path;
    int Held = -1;
    TLoopDevice(std::string path, int held) : Path(std::move(path)), Held(held) {}
    ~TLoopDevice()
    {
        if (Held >= 0)
            close(Held);
    }
    TLoopDevice(const TLoopDevice&) = delete;
    TLoopDevice& operator=(const TLoopDevice&) = delete;
    TLoopDevice(TLoopDevice&& other) noexcept : Path(std::move(other.Path)), Held(std::exchange(other.Held, -1)) {}
    TLoopDevice& operator=(TLoopDevice&&) = delete;
};

// A loop device over the image set up in one step (LOOP_CONFIGURE) to go by itself once
// nothing holds it open, this process's descriptor included: no moment of its life leaves
// it behind a test killed midway. Nothing where the machine gives none.
std::optional<TLoopDevice> AttachLoopDevice(const std::string& image)
{
    const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0)
        return std::nullopt;
    std::optional<TLoopDevice> attached;
    // A free device taken by another program meanwhile is busy: the next free one is asked for.
    for (int attempt = 0; attempt < 16 && !attached; ++attempt) {
        const int number = ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0)
            break;
        const std::string path = "/dev/loop" + std::to_string(number);
        const int device = open(path.c_str(), O_RDWR | O_CLOEXEC);
        const int backing = open(image.c_str(), O_RDWR | O_CLOEXEC);
        loop_config config = {};
        config.fd = static_cast<uint32_t>(backing);
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        image.copy(reinterpret_cast<char*>(config.info.lo_file_name), LO_NAME_SIZE - 1);
        const bool configured = device >= 0 && backing >= 0 && ioctl(device, LOOP_CONFIGURE, &config) == 0;
        const int error = errno;
        if (backing >= 0)
            close(backing);
        if (configured)
            attached.emplace(path, device);
        else if (device >= 0)
            close(device);
        if (!configured && error != EBUSY)
            break;
    }
    close(control);
    return attached;
}

// Starts a FUSE daemon in the foreground, a child of this process that is told to end when
// this process ends (a test killed midway leaves no daemon behind holding its mount
// namespace, mount and all), and waits for its mount on the folder: its process id, or -1
// where no mount came (the daemon then ended, or ended here). Told by SIGTERM, the daemon
// unmounts its volume itself: killed instead, while its namespace goes, it can leave the
// kernel holding a loop device under its volume for good.
pid_t StartFuseDaemon(std::vector<std::string> command, const std::string& folder)
{
    command.insert(command.begin(), {"setpriv", "--pdeathsig", "TERM", "--"});
    const pid_t daemon = StartProgram(command);
    if (daemon < 0)
        return -1;
    constexpr long FuseMagic = 0x65735546;
    const auto mounted = [&] {
        struct statfs info = {};
        return statfs(folder.c_str(), &info) == 0 && info.f_type == FuseMagic;
    };
    bool ended = false;
    PollUntil([&] { return mounted() || (ended = waitpid(daemon, nullptr, WNOHANG) == daemon); },
              std::chrono::seconds(30));
    if (mounted())
        return daemon;
    if (!ended) {
        kill(daemon, SIGKILL);
        waitpid(daemon, nullptr, 0);
    }
    return -1;
}

// Unmounts the daemon's folder (detached where still busy) and waits for the daemon to end,
// which it does once unmounted; one still serving a detached mount is ended.
void StopFuseDaemon(pid_t daemon, const std::string& folder)
{
    if (daemon < 0)
        return;
    if (umount2(folder.c_str(), 0) != 0)
        umount2(folder.c_str(), MNT_DETACH);
    if (!PollUntil([&] { return waitpid(daemon, nullptr, WNOHANG) == daemon; }, std::chrono::seconds(5))) {
        kill(daemon, SIGKILL);
        waitpid(daemon, nullptr, 0);
    }
}

// What each kind of FUSE volume needs: its image's size, how the image is made and by
// which packages, and the name that a folder and a refusal give it.
struct TFuseKindMaking
{
    const char* Name;
    uintmax_t Bytes;
    std::vector<std::string> MakeImage;
    const char* ImageTools;
    const char* DaemonTools;
};

TFuseKindMaking MakingOf(TFuseKind kind)
{
    constexpr uintmax_t MiB = 1024 * 1024;
    switch (kind) {
    case TFuseKind::ExFat:
        return {"exfat", 16 * MiB, {"mkfs.exfat"}, "exfatprogs", "mount.exfat-fuse (exfat-fuse)"};
    case TFuseKind::Fat:
        return {"fat", 32 * MiB, {"mkfs.vfat"}, "dosfstools", "fusefat"};
    case TFuseKind::FatOnBlockDevice:
        return {"fatblk", 32 * MiB, {"mkfs.vfat"}, "dosfstools", "fusefat on a loop device"};
    case TFuseKind::Ntfs:
        return {"ntfs", 16 * MiB, {"mkntfs", "-q", "-Q", "-F"}, "ntfs-3g", "ntfs-3g"};
    }
    return {};
}

} // namespace

TFuseFileSystem::TFuseFileSystem(TFuseKind kind)
    : Kind(kind), Folder(TestRootHostPath() + "/quillomber-" + MakingOf(kind).Name + "-" + std::to_string(getpid()) +
                         "-" + std::to_string(++TempDriveCounter)),
      Image(Folder + ".img")
{
    if (!SetUp() && Refusal.empty())
        Refusal = "a FUSE volume cannot be set up here";
}

bool TFuseFileSystem::MakeImage(uintmax_t bytes, const std::vector<std::string>& mkfs, const std::string& tools)
{
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    std::ofstream{Image};
    std::filesystem::resize_file(Image, bytes, error);
    if (error) {
        Refusal = "no room for an image: " + error.message();
        return false;
    }
    if (RunProgram(mkfs) != 0) {
        Refusal = mkfs.front() + " cannot make an image here (" + tools + ")";
        return false;
    }
    return true;
}

int TFuseFileSystem::StartDaemon()
{
    if (Kind == TFuseKind::Fat) {
        // fusefat reads and writes the image itself ("rw+" is its way of saying read-write).
        return StartFuseDaemon({"fusefat", "-f", "-o", "rw+", Image, Folder}, Folder);
    }
    return StartDaemonOnLoopDevice();
}

int TFuseFileSystem::StartDaemonOnLoopDevice()
{
    // Held by this process until the daemon holds it, the loop device goes by itself when
    // the volume is let go, even when this process never comes to its end.
    const std::optional<TLoopDevice> loop = AttachLoopDevice(Image);
    if (!loop) {
        Refusal = "no loop device can be set up here";
        return -1;
    }
    switch (Kind) {
    case TFuseKind::FatOnBlockDevice:
        // A block device's volume is named by its device, as a stick's is.
        return StartFuseDaemon({"fusefat", "-f", "-o", "rw+,blkdev,fsname=" + loop->Path, loop->Path, Folder}, Folder);
    case TFuseKind::Ntfs:
        return StartFuseDaemon({"ntfs-3g", "-o", "no_detach", loop->Path, Folder}, Folder);
    default:
        // "-d" keeps mount.exfat-fuse in the foreground (and writes its debug lines to nowhere).
        return StartFuseDaemon({"mount.exfat-fuse", "-d", loop->Path, Folder}, Folder);
    }
}

bool TFuseFileSystem::SetUp()
{
    const TFuseKindMaking making = MakingOf(Kind);
    std::vector<std::string> mkfs = making.MakeImage;
    mkfs.push_back(Image);
    if (!MakeImage(making.Bytes, mkfs, making.ImageTools))
        return false;
    Daemon = StartDaemon();
    if (Daemon >= 0)
        return true;
    if (Refusal.empty())
        Refusal = std::string(making.DaemonTools) + " cannot mount its volume here (FUSE, setpriv)";
    return false;
}

TFuseFileSystem::~TFuseFileSystem()
{
    // An exFAT volume's loop device goes once FUSE lets it go.
    StopFuseDaemon(Daemon, Folder);
    std::error_code ignored;
    std::filesystem::remove(Folder, ignored);
    std::filesystem::remove(Image, ignored);
}

TBindMount::TBindMount(const std::string& hostFolder, const std::string& mountPoint) : MountPoint(mountPoint)
{
    std::error_code error;
    std::filesystem::create_directories(MountPoint, error);
    if (mount(hostFolder.c_str(), MountPoint.c_str(), nullptr, MS_BIND, nullptr) != 0)
        Refusal = "a folder cannot be bind-mounted here: " + std::string(std::strerror(errno));
}

TBindMount::~TBindMount()
{
    if (Refusal.empty() && umount2(MountPoint.c_str(), 0) != 0)
        umount2(MountPoint.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove(MountPoint, ignored);
}

TLoopExt4FileSystem::TLoopExt4FileSystem()
    : Folder(TestRootHostPath() + "/quillomber-ext4-" + std::to_string(getpid()) + "-" +
             std::to_string(++TempDriveCounter)),
      Image(Folder + ".img")
{
    if (!SetUp() && Refusal.empty())
        Refusal = "an ext4 volume cannot be set up here";
}

bool TLoopExt4FileSystem::SetUp()
{
    constexpr uintmax_t ImageBytes = 8 * 1024 * 1024;
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    std::ofstream{Image};
    std::filesystem::resize_file(Image, ImageBytes, error);
    if (error) {
        Refusal = "no room for an ext4 image: " + error.message();
        return false;
    }
    if (RunProgram({"mkfs.ext4", "-q", "-F", "-m", "0", "-O", "^has_journal", Image}) != 0) {
        Refusal = "mkfs.ext4 cannot make an ext4 image here (e2fsprogs)";
        return false;
    }
    // mount(8) sets the loop device up to go by itself when the volume is let go, in one
    // step: even a test killed right then, whose mount namespace takes the mount along,
    // leaves no loop device behind.
    Mounted = RunProgram({"mount", "-t", "ext4", "-o", "loop", Image, Folder}) == 0;
    if (!Mounted)
        Refusal = "the ext4 image cannot be mounted here on a loop device (the right to mount, loop devices)";
    return Mounted;
}

bool TLoopExt4FileSystem::RemountReadOnly()
{
    return mount(nullptr, Folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

TLoopExt4FileSystem::~TLoopExt4FileSystem()
{
    if (Mounted && umount2(Folder.c_str(), 0) != 0)
        umount2(Folder.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove(Folder, ignored);
    std::filesystem::remove(Image, ignored);
}

TModalScript::TModalScript()
{
    SetModalAnswerer([this](const TModalRequest& request) {
        SeenRequests.push_back(request);
        if (Next >= Steps.size()) {
            ADD_FAILURE() << "Unexpected modal request \"" << request.Caption << "\": " << request.Text;
            return request.Dialog ? 0 : IDCANCEL;
        }
        const Step& step = Steps[Next++];
        EXPECT_EQ(step.Caption, request.Caption) << request.Text;
        if (step.Act)
            step.Act(request);
        return step.Answer;
    });
}

TModalScript::~TModalScript()
{
    EXPECT_EQ(Next, Steps.size()) << "Expected modal requests were never made";
    SetModalAnswerer(nullptr);
}

TModalScript& TModalScript::Expect(const std::string& caption, int answer,
                                   std::function<void(const TModalRequest&)> act)
{
    Steps.push_back(Step{caption, answer, std::move(act)});
    return *this;
}
