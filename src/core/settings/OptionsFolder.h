#pragma once

#include <optional>
#include <string>

// Where the option files ("Quillomber.ini", "Quillomber.qmo") are read from and saved: the
// folder the registry's "OptionsPath" names, else the "Options" folder beside the program.
// They are saved where they were read from: the folder moves during a run only when
// "OptionsPath" is changed, so a marked folder whose files were never read is never written.
class TOptionsFolder
{
public:
    // The stored "OptionsPath"; empty when none is stored or the store cannot be read.
    static std::string ReadStoredPath();
    // The folder a value of "OptionsPath" names, with a trailing backslash: the "Options"
    // folder beside the program for an empty one.
    static std::string FolderOf(const std::string& value);

    // At start-up: the marked folder when it is there, else the program's own. A marked
    // folder that is missing (a drive mounted later) is said, naming it, and so is a store
    // that cannot be read; either lends its place to the program's own folder for the run.
    void ChooseAtStart();
    // Before a save: the folder follows "OptionsPath" only when it changed during the run.
    // False, after reporting it, when that folder is gone: then nothing is saved elsewhere.
    bool ChooseForSave();
    // Stores the value as "OptionsPath" and follows it at once; a store that cannot be
    // written is shown with `failureText` and moves nothing.
    void Store(const std::string& value, const std::string& failureText);

    // The chosen folder, with a trailing backslash; empty before the first choice.
    const std::string& Path() const { return Folder; }
    std::string TextFileName() const;
    std::string BinaryFileName() const;

private:
    void Follow(const std::string& value);

    // The "OptionsPath" the folder follows; none when the start could not read it.
    std::optional<std::string> Followed;
    std::string Folder;
};
