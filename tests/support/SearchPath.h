#pragma once

#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// A PATH of the test's own while it lives: one folder holding only the programs the test
// puts there, so no program installed on the machine is ever found.
class TSearchPath
{
public:
    TSearchPath()
    {
        if (const char* value = std::getenv("PATH"))
            Saved = value;
        std::filesystem::create_directories(Folder);
        setenv("PATH", Folder.c_str(), 1);
    }
    ~TSearchPath()
    {
        if (Saved)
            setenv("PATH", Saved->c_str(), 1);
        else
            unsetenv("PATH");
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    TSearchPath(const TSearchPath&) = delete;
    TSearchPath& operator=(const TSearchPath&) = delete;

    // An executable script of that name that does nothing; its host path.
    std::string AddProgram(const std::string& name) const
    {
        const std::string path = Folder + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n";
        std::filesystem::permissions(path, std::filesystem::perms(0755));
        return path;
    }

    const std::string Folder = TestRootHostPath() + "/search-path";

private:
    std::optional<std::string> Saved;
};
