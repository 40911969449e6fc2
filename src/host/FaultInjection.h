#pragma once

#include <cstdint>

// Lets tests make host calls fail on purpose: tests run as root, so failures such as
// "access denied" or "disk full" cannot be provoked through the file system itself.
namespace host {

enum class HostCall
{
    Open,
    Read,
    Write,
    Truncate,
    Stat,
    List,
    // Reading each further listed entry of a folder, once its first entry is read.
    ListNext,
    CreateDirectory,
    RemoveDirectory,
    Delete,
    Rename,
    Link,
    // Setting attributes or the last-write time.
    SetAttributes,
    // Giving a rewritten file its old owner and group; ERROR_ACCESS_DENIED stands for a
    // user who may write the file but does not own it.
    SetOwner,
    Streams,
    // Writing each named stream onto a copy; ERROR_NOT_SUPPORTED stands for a target file
    // system that holds no streams.
    CopyStream,
    SetCurrentDirectory,
    Random,
    Volume,
    Notify,
    // The steps that give a copy its name. Their code is an errno value, not a Windows
    // error: the host tells a file system that lacks a way of naming (EOPNOTSUPP, EINVAL,
    // EPERM) from one that refuses the name by it. Making an unnamed file in a folder:
    MakeUnnamed,
    // Looking for the unnamed file in /proc/self/fd before a byte is written to it (ENOENT
    // where /proc is not mounted):
    LookAtProc,
    // Naming an unnamed file through /proc/self/fd:
    NameUnnamed,
    // A rename that refuses an existing target:
    RenameNoReplace,
    // A hard link that publishes a temporary file under its new name:
    LinkNewName,
    // The plain rename over the placeholder that claimed a name (EPERM where FAT through
    // FUSE refuses to rename a folder over a folder):
    RenameOverPlaceholder,
    // Holding a folder's placeholder just made, by a path descriptor (EMFILE at the limit of
    // open files):
    HoldPlaceholder,
    // Closing a written file, which may report only then that its data did not reach the
    // disk (EIO); the descriptor is closed all the same:
    Close,
    // Starting a helper thread (EAGAIN at the system's limit of tasks), refused as the
    // system refuses it, by the exception std::thread throws:
    StartThread,
    Count
};

// After `skip` successful calls of the kind, the next `count` calls fail with `code`.
void InjectFault(HostCall call, uint32_t code, int skip = 0, int count = 1);
void ClearFaults();

// Called by each host operation before it acts: true when this call is to fail, with
// the last error already set to the injected code.
bool TakeFault(HostCall call);
// As TakeFault for the naming steps: true when this call is to fail, with errno set to the
// injected code and the last error left alone.
bool TakeErrnoFault(HostCall call);

} // namespace host
