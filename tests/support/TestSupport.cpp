#include "support/TestSupport.h"

#include "host/Drives.h"
#include "host/MountTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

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
    ++Entries;
    std::string escapedFolder;
    for (char c : hostFolder)
        escapedFolder += c == ' ' ? std::string("\\040") : std::string(1, c);
    Text += std::to_string(Entries + 20) + " 1 0:" + std::to_string(Entries + 100) + " / " + escapedFolder + " " +
            options + " shared:1 - " + type + " " + source + " " + options + "\n";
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
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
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

} // namespace

TFuseExFatFileSystem::TFuseExFatFileSystem()
    : Folder(TestRootHostPath() + "/quillomber-exfat-" + std::to_string(getpid()) + "-" +
             std::to_string(++TempDriveCounter)),
      Image(Folder + ".img")
{
    if (!SetUp() && Refusal.empty())
        Refusal = "a FUSE exFAT volume cannot be set up here";
}

bool TFuseExFatFileSystem::SetUp()
{
    constexpr uintmax_t ImageBytes = 16 * 1024 * 1024;
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    std::ofstream{Image};
    std::filesystem::resize_file(Image, ImageBytes, error);
    if (error) {
        Refusal = "no room for an exFAT image: " + error.message();
        return false;
    }
    if (RunProgram({"mkfs.exfat", Image}) != 0) {
        Refusal = "mkfs.exfat cannot make an exFAT image here (exfatprogs)";
        return false;
    }
    if (RunProgram({"losetup", "--show", "-f", Image}, &LoopDevice) != 0 || LoopDevice.empty()) {
        LoopDevice.clear();
        Refusal = "no loop device can be set up here";
        return false;
    }
    if (RunProgram({"mount.exfat-fuse", LoopDevice, Folder}) != 0) {
        Refusal = "mount.exfat-fuse cannot mount an exFAT volume here (exfat-fuse, FUSE)";
        return false;
    }
    Mounted = true;
    // Detached at once, the loop device goes by itself when the volume is let go, even
    // when this process never comes to its end.
    if (RunProgram({"losetup", "-d", LoopDevice}) == 0)
        LoopDevice.clear();
    constexpr long FuseMagic = 0x65735546;
    struct statfs info = {};
    if (statfs(Folder.c_str(), &info) != 0 || info.f_type != FuseMagic) {
        Refusal = "the exFAT volume did not appear as a FUSE mount";
        return false;
    }
    return true;
}

TFuseExFatFileSystem::~TFuseExFatFileSystem()
{
    // A mount still busy is detached, and the loop device then goes once FUSE lets it go.
    if (Mounted && umount2(Folder.c_str(), 0) != 0)
        umount2(Folder.c_str(), MNT_DETACH);
    if (!LoopDevice.empty())
        RunProgram({"losetup", "-d", LoopDevice});
    std::error_code ignored;
    std::filesystem::remove(Folder, ignored);
    std::filesystem::remove(Image, ignored);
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
    std::string loopDevice;
    if (RunProgram({"losetup", "--show", "-f", Image}, &loopDevice) != 0 || loopDevice.empty()) {
        Refusal = "no loop device can be set up here";
        return false;
    }
    Mounted = mount(loopDevice.c_str(), Folder.c_str(), "ext4", 0, nullptr) == 0;
    if (!Mounted)
        Refusal = "the ext4 image cannot be mounted here: " + std::string(std::strerror(errno));
    // Detached at once, the loop device goes by itself when the volume is let go, even
    // when this process never comes to its end.
    RunProgram({"losetup", "-d", loopDevice});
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
