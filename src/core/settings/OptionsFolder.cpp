#include "core/settings/OptionsFolder.h"

#include "core/errors/Traced.h"
#include "core/files/FileInfo.h"
#include "core/files/PathNames.h"
#include "core/files/ProgramFolders.h"
#include "core/forms/MessageBoxes.h"
#include "core/forms/Utilities.h"

#include "host/LastError.h"

namespace {

const char* const ProgramKey = "Quillomber";
const char* const OptionsPathValue = "OptionsPath";
const char* const OptionsTextFileName = "Quillomber.ini";
const char* const OptionsBinaryFileName = "Quillomber.qmo";

// The stored "OptionsPath"; none, with the failure in FunStatContext, when the registry
// store cannot be read.
std::optional<std::string> ReadOptionsPath()
{
    std::optional<std::string> value;
    TTraced trace;
    trace.Run([&] {
        const std::string text = GetProgramRegistryText(ProgramKey, "", OptionsPathValue);
        if (!trace.TakeOver())
            value = text;
    });
    return value;
}

// Only a folder can hold the option files; a file of that name would make every save fail.
// The host is asked even for a drive's root: a marked drive that is not mapped yet (a stick
// plugged in later) is not there.
bool IsFolderThere(const std::string& folder)
{
    return IsDirectory(IncludeEndBackslash(folder));
}

} // namespace

std::string TOptionsFolder::ReadStoredPath()
{
    return ReadOptionsPath().value_or(std::string());
}

std::string TOptionsFolder::FolderOf(const std::string& value)
{
    const std::string folder = ExcludeEndBackslash(value);
    return folder.empty() ? GetOptionsPath() : IncludeEndBackslash(folder);
}

void TOptionsFolder::Follow(const std::string& value)
{
    Followed = value;
    Folder = FolderOf(value);
}

// A marked folder that is not there yet, or one the registry store cannot tell, lends its
// place to the program's own folder for the whole run: its files were never read, so they
// are never written over.
void TOptionsFolder::ChooseAtStart()
{
    TTraced trace;
    const std::optional<std::string> marked = ReadOptionsPath();
    if (!marked) {
        trace.TakeOver();
        Follow("");
        Followed = std::nullopt;
        trace.ShowFailure("Failed to read the options directory. The options are read from \"" + Folder +
                          "\", and saved there.");
        return;
    }
    Follow(*marked);
    if (IsFolderThere(Folder))
        return;
    const std::string missing = Folder;
    Follow("");
    Followed = marked;
    if (missing == Folder)
        ShowWarningMessage("Options directory \"" + missing + "\" not found.");
    else
        ShowWarningMessage("Options directory \"" + missing + "\" not found.\nThe options are read from \"" + Folder +
                           "\", and saved there.");
}

bool TOptionsFolder::ChooseForSave()
{
    // A value that cannot be read, or that the start could not read, moves nothing.
    const std::optional<std::string> value = ReadOptionsPath();
    if (value && Followed && *value != *Followed)
        Follow(*value);
    if (IsFolderThere(Folder))
        return true;
    TTraced trace;
    trace.Raise("Options directory not found.", Folder, "", host::ERROR_PATH_NOT_FOUND);
    trace.ShowFailure("Failed to save options.");
    return false;
}

void TOptionsFolder::Store(const std::string& value, const std::string& failureText)
{
    TTraced trace;
    trace.Run([&] {
        SetProgramRegistryText(ProgramKey, "", OptionsPathValue, value);
        if (!trace.TakeOver())
            Follow(value);
    });
    trace.ShowFailure(failureText);
}

std::string TOptionsFolder::TextFileName() const
{
    return Folder + OptionsTextFileName;
}

std::string TOptionsFolder::BinaryFileName() const
{
    return Folder + OptionsBinaryFileName;
}
