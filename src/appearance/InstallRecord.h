#pragma once

#include <set>
#include <string>
#include <vector>

// What an install placed in its folder, so that an uninstall deletes exactly that and
// nothing the user keeps beside it. The record is a hidden file in the installed folder:
// one line a path below the folder ("sub\a.txt"; a folder ends with a backslash). A link
// in its place is no record: it is neither read nor written through, and a new record
// replaces it.
inline constexpr const char* InstallRecordName = ".quillomber-install";

// The recorded paths, each below the folder.
using TInstallEntries = std::set<std::string>;

bool HasInstallRecord(const std::string& folder);

// The folder's recorded entries; none when there is no record. Traced: a record that is
// there but cannot be read whole (a failed read, or a size no install writes) fails, for
// what it names beyond the part read would be left with nothing to remove it.
TInstallEntries ReadInstallRecord(const std::string& folder);

// Adds the placed entries (full paths inside the folder) to the folder's record, keeping
// what an earlier install recorded. Traced: a record that cannot be read whole is left
// as it is, and a record that cannot be written fails.
void AddToInstallRecord(const std::string& folder, const std::vector<std::string>& placed);

// Deletes the recorded files (the entries the record held when read), then the recorded
// folders that are then empty (the deepest first), then the folder itself when it is
// empty. An entry that now lies beyond a symbolic link, or whose file has become a
// folder, is left alone. What is left stays in the record, so a later uninstall can try
// again; an emptied record goes. Traced: entries left fail ("Files not deleted: N.", the
// first of them), and so does a record that cannot be rewritten or deleted, or an
// emptied folder that cannot be deleted.
void DeleteRecordedEntries(const std::string& folder, const TInstallEntries& entries);

// The uninstall's deletion of a folder, traced: one already gone is no failure, nor is
// one that stays because something else is in it. A symbolic link in its place stays.
void DeleteFolderWhenEmpty(const std::string& folder);
