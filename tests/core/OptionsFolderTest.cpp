#include "core/settings/OptionsFolder.h"

#include "core/files/ProgramFolders.h"
#include "core/forms/Utilities.h"

#include "host/FaultInjection.h"
#include "host/LastError.h"
#include "host/Registry.h"

#include "support/ShownFailures.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A drive with the folders "marked" and "other" and the file "plain"; the program's own
// "Options" folder is there, and nothing is stored as "OptionsPath".
class OptionsFolder : public testing::Test
{
protected:
    OptionsFolder()
    {
        fs::create_directories(Drive.HostPath("marked"));
        fs::create_directories(Drive.HostPath("other"));
        Drive.WriteFile("plain", "x");
        fs::create_directories(OwnHostFolder());
    }
    static std::string OwnHostFolder() { return TestRootHostPath() + "/program/Options"; }
    static void Store(const std::string& value) { SetProgramRegistryText("Quillomber", "", "OptionsPath", value); }
    // A store the registry cannot understand cannot be read.
    static void SpoilTheStore()
    {
        fs::create_directories(fs::path(host::GetRegistryHostFile()).parent_path());
        std::ofstream(host::GetRegistryHostFile()) << "plain line\n";
    }

    TTempDrive Drive;
    TModalScript Script;
};

// The start takes the marked folder only where it is a folder; a marked folder that is
// not there is said, naming it and the folder taken instead.
TEST_F(OptionsFolder, TheStartTakesTheMarkedFolderWhereItIsAndSaysWhereItIsNot)
{
    struct TRow
    {
        const char* Case;
        std::string Stored;
        std::string Chosen;
        // The texts of the warning; none when nothing is said.
        std::vector<std::string> Said;
    };
    const std::vector<TRow> rows{
        {"a folder", Drive.Path("marked"), Drive.Path("marked\\"), {}},
        {"a folder with a backslash", Drive.Path("marked\\"), Drive.Path("marked\\"), {}},
        {"nothing marked", "", GetOptionsPath(), {}},
        {"a file", Drive.Path("plain"), GetOptionsPath(), {"\"" + Drive.Path("plain\\") + "\"", GetOptionsPath()}},
        {"a missing folder",
         Drive.Path("missing\\"),
         GetOptionsPath(),
         {"\"" + Drive.Path("missing\\") + "\"", GetOptionsPath()}},
        {"an unmapped drive's root", "R:\\", GetOptionsPath(), {"\"R:\\\"", GetOptionsPath()}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Case);
        Store(row.Stored);
        std::string said;
        if (!row.Said.empty())
            Script.Expect("Warning", IDOK, [&](const TModalRequest& request) { said = request.Text; });
        TOptionsFolder folder;
        folder.ChooseAtStart();
        EXPECT_EQ(row.Chosen, folder.Path());
        EXPECT_EQ(row.Chosen + "Quillomber.ini", folder.TextFileName());
        EXPECT_EQ(row.Chosen + "Quillomber.qmo", folder.BinaryFileName());
        for (const std::string& text : row.Said)
            EXPECT_THAT(said, testing::HasSubstr(text));
    }
}

// The program's own folder marked and missing: it is said once, without a second folder.
TEST_F(OptionsFolder, TheProgramsOwnFolderMissingIsSaidAlone)
{
    fs::remove_all(OwnHostFolder());
    Store(GetOptionsPath());
    std::string said;
    Script.Expect("Warning", IDOK, [&](const TModalRequest& request) { said = request.Text; });
    TOptionsFolder folder;
    folder.ChooseAtStart();
    EXPECT_EQ("Options directory \"" + GetOptionsPath() + "\" not found.", said);
    EXPECT_EQ(GetOptionsPath(), folder.Path());
}

// The save goes back where the start read from; only a mark changed during the run moves
// it, and a mark the start could not see (missing, or in a store it could not read) stays
// unfollowed.
TEST_F(OptionsFolder, TheSaveGoesWhereTheStartReadUnlessTheMarkChangedDuringTheRun)
{
    struct TRow
    {
        const char* Case;
        // At start; none: the store cannot be read.
        std::optional<std::string> AtStart;
        // At the save; none: the store cannot be read.
        std::optional<std::string> AtSave;
        std::string Chosen;
    };
    const std::vector<TRow> rows{
        {"marked and kept", Drive.Path("marked"), Drive.Path("marked"), Drive.Path("marked\\")},
        {"marked again elsewhere", Drive.Path("marked"), Drive.Path("other"), Drive.Path("other\\")},
        {"set back to the default", Drive.Path("marked"), "", GetOptionsPath()},
        {"a store unreadable at the save", Drive.Path("marked"), std::nullopt, Drive.Path("marked\\")},
        {"missing at start, there at the save", Drive.Path("later"), Drive.Path("later"), GetOptionsPath()},
        {"missing at start, marked elsewhere", Drive.Path("later"), Drive.Path("other"), Drive.Path("other\\")},
        {"a store unreadable at start", std::nullopt, Drive.Path("marked"), GetOptionsPath()},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Case);
        fs::remove_all(Drive.HostPath("later"));
        fs::remove(host::GetRegistryHostFile());
        TShownFailures failures;
        if (row.AtStart) {
            Store(*row.AtStart);
            if (*row.AtStart == Drive.Path("later"))
                Script.Expect("Warning", IDOK);
        } else {
            SpoilTheStore();
            failures.Expect(Script, "Error");
        }
        TOptionsFolder folder;
        folder.ChooseAtStart();

        fs::create_directories(Drive.HostPath("later"));
        fs::remove(host::GetRegistryHostFile());
        if (row.AtSave)
            Store(*row.AtSave);
        else
            SpoilTheStore();
        EXPECT_TRUE(folder.ChooseForSave());
        EXPECT_EQ(row.Chosen, folder.Path());
        EXPECT_EQ(row.Chosen + "Quillomber.ini", folder.TextFileName());
    }
}

// A folder gone by the save (an unplugged drive) is reported, naming it, and not left for
// another one.
TEST_F(OptionsFolder, AFolderGoneByTheSaveIsReported)
{
    Store(Drive.Path("marked"));
    TOptionsFolder folder;
    folder.ChooseAtStart();
    fs::remove_all(Drive.HostPath("marked"));
    TShownFailures failures;
    failures.Expect(Script, "Error");
    EXPECT_FALSE(folder.ChooseForSave());
    ASSERT_EQ(1u, failures.Reports.size());
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("Failed to save options."));
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("Options directory not found."));
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("\"" + Drive.Path("marked\\") + "\""));
    EXPECT_EQ(Drive.Path("marked\\"), folder.Path());
}

// A mark stored during the run is followed at once; one the store refuses is shown with
// the command's text and moves nothing.
TEST_F(OptionsFolder, AStoredMarkIsFollowedAndARefusedOneMovesNothing)
{
    TOptionsFolder folder;
    folder.ChooseAtStart();
    folder.Store(Drive.Path("marked\\"), "Failed to mark.");
    EXPECT_EQ(Drive.Path("marked\\"), TOptionsFolder::ReadStoredPath());
    EXPECT_EQ(Drive.Path("marked\\"), folder.Path());

    TShownFailures failures;
    failures.Expect(Script, "Error");
    host::InjectFault(host::HostCall::Write, host::ERROR_DISK_FULL);
    folder.Store("", "Failed to set default.");
    host::ClearFaults();
    ASSERT_EQ(1u, failures.Reports.size());
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("Failed to set default."));
    EXPECT_EQ(Drive.Path("marked\\"), TOptionsFolder::ReadStoredPath());
    EXPECT_EQ(Drive.Path("marked\\"), folder.Path());
    EXPECT_TRUE(folder.ChooseForSave());
    EXPECT_EQ(Drive.Path("marked\\"), folder.Path());
}

} // namespace
