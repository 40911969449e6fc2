#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The recycle bin: the freedesktop.org trash, filled by our own code.
//
// Every entry goes to the trash of the file system it lies on, moved in by a rename. An
// entry of the home folder's file system goes to the home trash ($XDG_DATA_HOME/Trash,
// made where missing); an entry of another file system, or of another mount of the home
// one (a bind mount, which no rename leaves), to that mount's own trash: "$topdir/.Trash/
// $uid" where "$topdir/.Trash" is a real folder with the sticky bit, else "$topdir/.Trash-
// $uid", made 0700 with its "files" and "info" 0700. $topdir is the mount point that the
// mount table (MountTable.h) gives for the entry, never above a change of device. A trash
// folder there must be a real folder of the user's own, never reached through a link. A
// symbolic link goes by the same rule, as the link itself, also a dangling one.
//
// Every trash is filled by the same steps: the name is claimed by an exclusive create of the
// entry's information file, which is written whole and to the disk (the path absolute in the
// home trash, relative to $topdir in a top folder's trash, escaped byte by byte); only then
// does the entry move in under that name, by a rename that never replaces, and a name taken
// meanwhile tries the next number. A name too long for the trash's own endings is kept cut
// on a character's boundary. A failure removes the information file it made and leaves the
// entry where it was; a trash that cannot take the entry fails at once, naming the trash in
// the failure note (LastError.h).
namespace host {

// Moves the file, folder or link (a Windows path) to its trash. An entry that is or lies in
// a trash's "files" or "info" folder, or is the administrator's "$topdir/.Trash", is refused
// with ERROR_ACCESS_DENIED and the note "It is in a trash already.".
bool MoveToTrash(const std::string& path);

// The entries one call of MoveAllToTrash takes into a batch at most: each keeps its
// information file open meanwhile. A caller that hands entries over as they come, in
// batches of this size, keeps the status and "Cancel" lively between them.
inline constexpr size_t TrashBatchEntries = 64;

// Told an entry's index once it moved (true) or failed (false, with the last error and the
// failure note of that entry; ERROR_REQUEST_ABORTED for an entry left in place because
// the caller said to stop).
using TTrashReport = std::function<void(size_t index, bool moved)>;
// Asked before each entry is taken on and again before it moves: false stops the work there.
using TTrashGoOn = std::function<bool()>;
// Moves the entries (Windows paths) to their trashes, each as MoveToTrash does, by batches:
// a batch's information files are all written first and then made durable together (one
// wait for the disk instead of one an entry), still each before its own entry moves in. An
// entry refused before its information file was on the disk is reported at once, the others
// in their order as they move. Every entry is reported once; one that does not move keeps
// no information file. Without `goOn` the work never stops early.
void MoveAllToTrash(const std::vector<std::string>& paths, const TTrashReport& report, const TTrashGoOn& goOn = {});

} // namespace host
