#pragma once

#include "core/forms/ModalSeam.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The test program's own temporary root (HOME and the XDG folders live below it).
const std::string& TestRootHostPath();

// A fresh temporary folder mapped to a drive letter for the life of the object.
class TTempDrive
{
public:
    // The folder is made below `baseHostFolder` (default: the test root), so a test can
    // put a drive on another file system, such as /dev/shm.
    explicit TTempDrive(char letter = 'T', const std::string& baseHostFolder = {});
    ~TTempDrive();
    TTempDrive(const TTempDrive&) = delete;
    TTempDrive& operator=(const TTempDrive&) = delete;

    // "T:\relative" (backslashes) and the host path of the same place.
    std::string Path(const std::string& relative = {}) const;
    std::string HostPath(const std::string& relative = {}) const;
    void WriteFile(const std::string& relative, const std::string& content) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    char Letter;
    std::string Root;
};

// Stands in for the system's mount table while it lives; it starts with "/" as ext4.
class TFakeMountTable
{
public:
    TFakeMountTable();
    ~TFakeMountTable();
    TFakeMountTable(const TFakeMountTable&) = delete;
    TFakeMountTable& operator=(const TFakeMountTable&) = delete;

    // Mounts a file system of the type on a host folder (after all earlier ones).
    void Add(const std::string& hostFolder, const std::string& type, const std::string& source = "none",
             const std::string& options = "rw");
    // Shows the file system that really holds the existing host folder as one of the type
    // mounted there, with its device number, so that what is asked by an entry's device
    // finds it too.
    void AddOnItsDevice(const std::string& hostFolder, const std::string& type);

private:
    void AddLine(const std::string& hostFolder, const std::string& device, const std::string& type,
                 const std::string& source, const std::string& options);

    std::string File;
    std::string Text;
    int Entries = 0;
};

// One host name for each byte that a Windows name cannot hold: "x" + byte + "y" for the
// control characters 1-31 and \ : * ? < > | ".
std::vector<std::string> HostNamesWithForeignBytes();

// Why the file system of a host folder cannot hold named streams (user extended
// attributes), or "" when it can: tests of streams skip with this reason.
std::string StreamsUnsupportedReason(const std::string& hostFolder);

// A ramfs mounted on a fresh folder while it lives: a real file system that holds no
// user extended attributes and reports no size at all. Mounting needs the right to
// mount; tests skip with `SkipReason()` where the machine refuses it.
class TRamFileSystem
{
public:
    TRamFileSystem();
    ~TRamFileSystem();
    TRamFileSystem(const TRamFileSystem&) = delete;
    TRamFileSystem& operator=(const TRamFileSystem&) = delete;

    // "" when mounted.
    const std::string& SkipReason() const { return Refusal; }
    const std::string& HostPath() const { return Folder; }

private:
    std::string Folder;
    std::string Refusal;
};

// The file systems a memory card or a disk is mounted with through FUSE:
// - ExFat: an exFAT image on a loop device (exfatprogs, exfat-fuse), as the desktop mounts
//   a card: it makes no unnamed files, no renames that refuse to replace and no hard links;
// - Fat: a FAT image through fusefat (dosfstools, fusefat), where the kernel does not mount
//   FAT: it also makes no links at all, renames no folder over a folder, not even an empty
//   one, and empties a folder it renames;
// - FatOnBlockDevice: the same on a loop device, as fusefat mounts a stick's device: the
//   mount table shows it as "fuseblk", which names no daemon;
// - Ntfs: an NTFS image on a loop device through ntfs-3g, also "fuseblk", which renames a
//   folder over an empty one.
enum class TFuseKind
{
    ExFat,
    Fat,
    FatOnBlockDevice,
    Ntfs
};

// An image of the kind mounted through FUSE while it lives. Its daemon is a child of the
// test that dies with it. It needs the kind's tools, setpriv and FUSE (and loop devices for
// exFAT); tests skip with `SkipReason()` where one is missing or refused. Whatever was set
// up is taken down again, whatever failed.
class TFuseFileSystem
{
public:
    explicit TFuseFileSystem(TFuseKind kind);
    ~TFuseFileSystem();
    TFuseFileSystem(const TFuseFileSystem&) = delete;
    TFuseFileSystem& operator=(const TFuseFileSystem&) = delete;

    // "" when mounted.
    const std::string& SkipReason() const { return Refusal; }
    const std::string& HostPath() const { return Folder; }

private:
    bool SetUp();
    bool MakeImage(uintmax_t bytes, const std::vector<std::string>& mkfs, const std::string& tools);
    int StartDaemon();
    int StartDaemonOnLoopDevice();

    TFuseKind Kind;
    std::string Folder;
    std::string Image;
    int Daemon = -1;
    std::string Refusal;
};

// A small ext4 image mounted on a loop device while it lives, as a USB stick is: a real
// second file system with extended attributes and the immutable flag, no space kept back
// for root, and its top folder owned by root. It needs mkfs.ext4, loop devices and the
// right to mount; tests skip with `SkipReason()` where one is missing or refused.
class TLoopExt4FileSystem
{
public:
    TLoopExt4FileSystem();
    ~TLoopExt4FileSystem();
    TLoopExt4FileSystem(const TLoopExt4FileSystem&) = delete;
    TLoopExt4FileSystem& operator=(const TLoopExt4FileSystem&) = delete;

    // "" when mounted.
    const std::string& SkipReason() const { return Refusal; }
    const std::string& HostPath() const { return Folder; }
    // Mounts it again read-only, as a stick whose write protection is on; false where
    // the system refuses.
    bool RemountReadOnly();

private:
    bool SetUp();

    std::string Folder;
    std::string Image;
    bool Mounted = false;
    std::string Refusal;
};

// A folder mounted a second time at another place while it lives (a bind mount): one file
// system reached through two mounts, which no rename crosses. It needs the right to mount;
// tests skip with `SkipReason()` where the machine refuses it.
class TBindMount
{
public:
    TBindMount(const std::string& hostFolder, const std::string& mountPoint);
    ~TBindMount();
    TBindMount(const TBindMount&) = delete;
    TBindMount& operator=(const TBindMount&) = delete;

    // "" when mounted.
    const std::string& SkipReason() const { return Refusal; }
    const std::string& HostPath() const { return MountPoint; }

private:
    std::string MountPoint;
    std::string Refusal;
};

// Answers modal dialogs and message boxes in the order they are expected; any request
// beyond the script fails the test at once and is cancelled.
class TModalScript
{
public:
    TModalScript();
    ~TModalScript();
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    // The next request must carry this caption; `act` may drive the dialog first.
    TModalScript& Expect(const std::string& caption, int answer, std::function<void(const TModalRequest&)> act = {});
    const std::vector<TModalRequest>& Seen() const { return SeenRequests; }

private:
    struct Step
    {
        std::string Caption;
        int Answer;
        std::function<void(const TModalRequest&)> Act;
    };
    // A deque, so that an act may add steps (a dialog whose button raises further boxes)
    // while its own step is being run.
    std::deque<Step> Steps;
    size_t Next = 0;
    std::vector<TModalRequest> SeenRequests;
};

// Every beep sounded since the test began (0 default, 48 exclamation).
std::vector<uint32_t>& BeepsHeard();
