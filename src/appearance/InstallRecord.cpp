#include "appearance/InstallRecord.h"

#include "core/errors/Traced.h"
#include "core/files/FileInfo.h"
#include "core/files/FileOperations.h"
#include "core/files/PathNames.h"

#include "host/File.h"
#include "host/FileSystem.h"
#include "host/LastError.h"

#include <algorithm>
#include <optional>

namespace {

// A record is a list of names; one larger than this was not written by an install, and is
// not taken into memory.
constexpr uint64_t MaxRecordBytes = 16 * 1024 * 1024;

std::string RecordFileName(const std::string& folder)
{
    return IncludeEndBackslash(folder) + InstallRecordName;
}

bool IsFolderEntry(const std::string& entry)
{
    return entry.ends_with('\\');
}

// Only a path that stays below the folder may be acted on: a record that was edited
// must not reach beyond it.
bool IsEntryBelowFolder(const std::string& entry)
{
    std::string rest = IsFolderEntry(entry) ? entry.substr(0, entry.size() - 1) : entry;
    if (rest.empty() || rest.find_first_of(":/") != std::string::npos)
        return false;
    while (!rest.empty()) {
        const std::string name = CutFirstPathName(rest);
        if (name.empty() || name == "." || name == "..")
            return false;
    }
    return true;
}

bool IsLinkOrMissing(const std::string& path)
{
    const uint32_t attributes = host::GetFileAttributes(path);
    return attributes == host::INVALID_FILE_ATTRIBUTES || (attributes & host::FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Lines of the record's text; empty lines are no entries.
TInstallEntries ParseRecord(const std::string& text)
{
    TInstallEntries entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            entries.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

bool WriteRecord(const std::string& folder, const TInstallEntries& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\n";
    return host::ReplacePrivateFileContents(RecordFileName(folder), text);
}

bool IsRealFolder(const std::string& path)
{
    const uint32_t attributes = host::GetFileAttributes(path);
    return attributes != host::INVALID_FILE_ATTRIBUTES && (attributes & host::FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & host::FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Every folder between the installed folder and the entry is a real folder, so the entry
// is the one the install placed there and not a file a link leads to.
bool IsReachedWithoutLinks(const std::string& folder, const std::string& entry)
{
    std::string rest = IsFolderEntry(entry) ? entry.substr(0, entry.size() - 1) : entry;
    std::string path = ExcludeEndBackslash(folder);
    while (true) {
        path += "\\" + CutFirstPathName(rest);
        if (rest.empty())
            return true;
        if (IsLinkOrMissing(path) || !IsRealFolder(path))
            return false;
    }
}

// True when the file is gone afterwards (or was gone already).
bool DeleteRecordedFile(const std::string& path)
{
    if (!host::PathExists(path))
        return true;
    if (IsRealFolder(path))
        return false;
    MyDeleteFile(path);
    return !host::PathExists(path);
}

// A folder left because something else is in it, or one that is gone already.
bool IsNotEmptyOrMissingError(uint32_t code)
{
    return code == host::ERROR_DIR_NOT_EMPTY || IsMissingEntryError(code);
}

// True when the folder is gone, or stays only because something else is in it.
bool DeleteRecordedFolder(const std::string& path)
{
    if (!host::PathExists(path))
        return true;
    if (!IsRealFolder(path))
        return false;
    return host::RemoveDirectory(path) || IsNotEmptyOrMissingError(host::GetLastError());
}

size_t Depth(const std::string& entry)
{
    return static_cast<size_t>(std::count(entry.begin(), entry.end(), '\\'));
}

// Deletes the entries' files, then their folders, the deepest first; the answer is what
// is still there.
TInstallEntries DeleteEntries(const std::string& folder, const TInstallEntries& entries)
{
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (const std::string& entry : entries)
        (IsFolderEntry(entry) ? folders : files).push_back(entry);
    std::stable_sort(folders.begin(), folders.end(),
                     [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });

    TInstallEntries left;
    const std::string prefix = IncludeEndBackslash(folder);
    const auto remove = [&](const std::string& entry, bool (*deleteOne)(const std::string&)) {
        const bool gone = IsEntryBelowFolder(entry) && IsReachedWithoutLinks(folder, entry) &&
                          deleteOne(ExcludeEndBackslash(prefix + entry));
        if (!gone)
            left.insert(entry);
    };
    for (const std::string& entry : files)
        remove(entry, DeleteRecordedFile);
    for (const std::string& entry : folders)
        remove(entry, DeleteRecordedFolder);
    return left;
}

} // namespace

bool HasInstallRecord(const std::string& folder)
{
    const uint32_t attributes = host::GetFileAttributes(RecordFileName(folder));
    constexpr uint32_t NotAFile = host::FILE_ATTRIBUTE_DIRECTORY | host::FILE_ATTRIBUTE_REPARSE_POINT;
    return attributes != host::INVALID_FILE_ATTRIBUTES && (attributes & NotAFile) == 0;
}

// A record is the folder's own file: a link in its place was put there by something else,
// and what it names is never read as the record nor written over.
TInstallEntries ReadInstallRecord(const std::string& folder)
{
    TTraced trace;
    TInstallEntries entries;
    trace.Run([&] {
        if (!HasInstallRecord(folder))
            return;
        const std::string record = RecordFileName(folder);
        // One byte past the limit tells a record that was cut from one that fits.
        const std::optional<std::string> text = host::ReadFileContents(record, MaxRecordBytes + 1);
        if (!text)
            return trace.RaiseSystem("Failed to read the installation record.", record);
        if (text->size() > MaxRecordBytes)
            return trace.Raise("The installation record is too large.", record);
        entries = ParseRecord(*text);
    });
    return entries;
}

void AddToInstallRecord(const std::string& folder, const std::vector<std::string>& placed)
{
    TTraced trace;
    trace.Run([&] {
        TInstallEntries entries = ReadInstallRecord(folder);
        if (trace.TakeOver())
            return;
        const std::string prefix = IncludeEndBackslash(folder);
        for (const std::string& path : placed)
            if (path.size() > prefix.size() && path.starts_with(prefix))
                entries.insert(path.substr(prefix.size()));
        if (!WriteRecord(folder, entries))
            trace.RaiseSystem("Failed to write the installation record.", RecordFileName(folder));
    });
}

void DeleteRecordedEntries(const std::string& folder, const TInstallEntries& entries)
{
    TTraced trace;
    trace.Run([&] {
        const TInstallEntries left = DeleteEntries(folder, entries);
        const std::string record = RecordFileName(folder);
        if (!left.empty()) {
            const std::string notDeleted = "Files not deleted: " + std::to_string(left.size()) + ".";
            const std::string firstLeft = IncludeEndBackslash(folder) + *left.begin();
            // The record keeps naming what is left, or a later uninstall cannot take it.
            if (!WriteRecord(folder, left))
                return trace.RaiseSystem(notDeleted + " Failed to write the installation record.", firstLeft, record);
            return trace.Raise(notDeleted, firstLeft);
        }
        DeleteFileUnlessMissing(record);
        if (trace.TakeOver())
            return;
        DeleteFolderWhenEmpty(ExcludeEndBackslash(folder));
        trace.TakeOver();
    });
}

void DeleteFolderWhenEmpty(const std::string& folder)
{
    TTraced trace;
    trace.Run([&] {
        // A link in the folder's place is the user's, whatever it points to.
        const uint32_t attributes = host::GetFileAttributes(folder);
        if (attributes != host::INVALID_FILE_ATTRIBUTES && (attributes & host::FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return;
        if (!host::RemoveDirectory(folder) && !IsNotEmptyOrMissingError(host::GetLastError()))
            trace.RaiseSystem("Failed to delete directory.", folder);
    });
}
