#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How a whole copy, and every entry moved to a name that must be free, is given its name.
// The file system's own ways come first: an unnamed file named through /proc, a rename that
// refuses an existing name, a hard link. Where it has none of them (FUSE exFAT and FAT, the
// desktop's mounts of phones and network shares) the name is claimed by an empty
// placeholder made exclusively, and only that placeholder is ever renamed over. A file's
// placeholder is created and opened in one step; a folder's is made, then opened as a
// folder without following a link and checked to be a folder of our own, and held by a
// path descriptor while it stands, so that nothing swapped in after it was made is taken
// for it; a folder made that cannot be held, or is not ours, goes again. Where the file
// system refuses to rename a folder over a folder, the placeholder goes and the folder is
// renamed plainly onto its name, which then replaces nothing but an empty folder put there
// in between. Only where the file system, found by the device it shows, is known to keep a
// renamed folder's contents: never on fusefat, Debian's FAT through FUSE, whose rename of a
// folder empties it, nor on a FUSE mount that names no daemon ("fuseblk", as fusefat on a
// stick's device shows): there a folder's move fails with ERROR_ACCESS_DENIED, and the
// failure note says why.
//
// What cannot be prevented: renameat has no way to say "only over this inode", so an entry
// swapped in by name between the last look at the placeholder and the rename (or the
// removal of a placeholder after a failed rename) is renamed over (or removed) in its
// place. Only a program that may remove our placeholder can do so: in a folder with the
// sticky bit, only the folder's owner.
//
// Host paths; every call sets the last error, and a copy made whole that could not be
// named says so in the failure note (LastError.h).
namespace host {

// An unnamed file in the folder, or -1 with errno set where the file system makes none.
int MakeUnnamedFile(const std::string& folder);
// Whether /proc can give the unnamed file a name. Asked before a byte is written, so that a
// copy that cannot be named that way goes to a temporary name from the start.
bool CanNameUnnamedFile(int descriptor);
// Names the whole unnamed file; -1 with errno set on failure (EEXIST: the name is taken).
int NameUnnamedFile(int descriptor, const std::string& target);
// The answer of a file system that makes no hard links (FUSE exFAT, the desktop's mounts
// of phones and network shares).
bool MakesNoHardLinks(int error);

// The failure of a step that was to give a whole copy its name: the last error from the
// errno value, and the note.
bool FailNaming(int error);

// Renames within one file system, replacing an existing target only when asked; a target
// that is kept fails with ERROR_ALREADY_EXISTS. A folder with nothing at the target goes the
// way that never replaces, asked or not.
bool RenameEntry(const std::string& source, const std::string& target, bool replace);
// A rename that never replaces, between entries named relative to open folders (AT_FDCWD
// for paths): a taken name fails with `takenError`.
bool RenameWithoutReplacingAt(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                              uint32_t takenError);

// Gives the whole temporary file the target's name, replacing a file there only when
// `failIfExists` is not set. `temporaryStays` tells whether the temporary name still
// stands afterwards: after a failure, and after a hard link made the new name.
bool PublishCopy(const std::string& temporary, const std::string& target, bool failIfExists, bool& temporaryStays);
// The end of a copy under a temporary name: a temporary name that still stands goes. One
// that cannot go fails the copy and is named in the note, for the user to remove; a copy
// that had failed keeps its own error.
bool FinishTemporaryCopy(bool copied, const std::string& temporary, bool temporaryStays);

// Makes a new entry under a free name "<folder>/<stem><n>" by `make`, which fails with
// EEXIST while the name is taken; the name made, or nothing with the last error set.
std::optional<std::string> MakeFreshEntry(const std::string& folder, const std::string& stem,
                                          const std::function<int(const std::string&)>& make);
// A second name for an existing file by a hard link; -1 with errno set on failure.
int LinkNewName(const std::string& existing, const std::string& name);

} // namespace host
