#include "core/files/WholeFiles.h"
#include "core/errors/Error.h"

#include "support/ShownFailures.h"
#include "support/TestSupport.h"

#include "host/FaultInjection.h"
#include "host/LastError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

class WholeFiles : public testing::Test
{
protected:
    TTempDrive Drive{'T'};
};

TEST_F(WholeFiles, LoadReadsTheWholeFileOrRefusesAnOversizedOne)
{
    Drive.WriteFile("empty.bin", "");
    Drive.WriteFile("data.bin", std::string(1500, 'd'));
    std::vector<uint8_t> buffer(2000, 0);

    EXPECT_EQ(1500, LoadFileToBuffer(Drive.Path("data.bin"), buffer.data(), 2000, false));
    EXPECT_EQ(fsPerfect, FunStatContext.Status);
    EXPECT_EQ('d', buffer[1499]);
    EXPECT_EQ(0, buffer[1500]);

    std::fill(buffer.begin(), buffer.end(), 0);
    LoadFileToBuffer(Drive.Path("data.bin"), buffer.data(), 1000, false);
    EXPECT_EQ(fsError, FunStatContext.Status);
    EXPECT_EQ("File size too big.", FunStatContext.Description);
    EXPECT_EQ("1500", FunStatContext.Parameter1);
    EXPECT_EQ("1000", FunStatContext.Parameter2);
    EXPECT_EQ(0, buffer[0]) << "nothing is read";

    EXPECT_EQ(1000, LoadFileToBuffer(Drive.Path("data.bin"), buffer.data(), 1000, true));
    EXPECT_EQ(fsWarning, FunStatContext.Status);
    EXPECT_EQ('d', buffer[999]);
    EXPECT_EQ(0, buffer[1000]);

    LoadFileToBuffer(Drive.Path("empty.bin"), buffer.data(), 1000, false);
    EXPECT_EQ("Failed to load, or empty file.", FunStatContext.Description);
    LoadFileToBuffer(Drive.Path("missing.bin"), buffer.data(), 1000, false);
    EXPECT_EQ("Failed to load.", FunStatContext.Description);
    host::InjectFault(host::HostCall::Read, host::ERROR_IO_DEVICE);
    LoadFileToBuffer(Drive.Path("data.bin"), buffer.data(), 2000, false);
    EXPECT_EQ("Failed to load.", FunStatContext.Description);
    EXPECT_EQ(host::ERROR_IO_DEVICE, FunStatContext.SystemErrorCode);
}

TEST_F(WholeFiles, SaveReplacesWholeOrNotAtAll)
{
    Drive.WriteFile("out.bin", "old content");
    const std::string fresh = "fresh";
    SaveBufferToFile(Drive.Path("out.bin"), reinterpret_cast<const uint8_t*>(fresh.data()), 5);
    EXPECT_EQ(fsPerfect, FunStatContext.Status);
    EXPECT_EQ("fresh", Drive.ReadFile("out.bin"));

    host::InjectFault(host::HostCall::Write, host::ERROR_DISK_FULL);
    SaveBufferToFile(Drive.Path("out.bin"), reinterpret_cast<const uint8_t*>("other"), 5);
    EXPECT_EQ("Failed to save.", FunStatContext.Description);
    EXPECT_EQ(host::ERROR_DISK_FULL, FunStatContext.SystemErrorCode);
    EXPECT_EQ("fresh", Drive.ReadFile("out.bin"));

    SaveBufferToFile(Drive.Path("missing\\out.bin"), reinterpret_cast<const uint8_t*>("x"), 1);
    EXPECT_EQ("Failed to save.", FunStatContext.Description);
}

TEST_F(WholeFiles, HashFileGivesUpperCaseDigestsBlockByBlock)
{
    Drive.WriteFile("empty.txt", "");
    Drive.WriteFile("abc.txt", "abc");
    Drive.WriteFile("million.bin", std::string(1000000, 'a'));
    EXPECT_EQ("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", HashFile(Drive.Path("empty.txt")));
    EXPECT_EQ("A9993E364706816ABA3E25717850C26C9CD0D89D", HashFile(Drive.Path("abc.txt")));

    std::vector<uint64_t> totals;
    EXPECT_EQ("34AA973CD4C4DAA4F61EEB2BDBAD27316534016F", HashFile(Drive.Path("million.bin"), [&](uint64_t total) {
                  totals.push_back(total);
                  return false;
              }));
    EXPECT_EQ(std::vector<uint64_t>{1000000}, totals) << "one block, stopped by the size";

    EXPECT_EQ("", HashFile(Drive.Path("million.bin"), [](uint64_t) { return true; }));
    EXPECT_EQ(fsWarning, FunStatContext.Status);
    EXPECT_EQ("User abort.", FunStatContext.Description);

    EXPECT_EQ("", HashFile(Drive.Path("missing.txt")));
    EXPECT_EQ("Failed to open file.", FunStatContext.Description);
}

// Each name's outcome as RecycleFiles reports it, by its index.
std::map<size_t, TFunStatContext> RecycledOutcomes(const std::vector<std::string>& names, const TRecycleGoOn& goOn = {})
{
    std::map<size_t, TFunStatContext> outcomes;
    RecycleFiles(
        names, [&](size_t index, TFunStatContext& outcome) { EXPECT_TRUE(outcomes.emplace(index, outcome).second); },
        goOn);
    EXPECT_EQ(names.size(), outcomes.size()) << "every name is reported once";
    return outcomes;
}

TEST_F(WholeFiles, RecycleSendsToTheTrashAndRefusesOverlongNames)
{
    Drive.WriteFile("old.txt", "x");
    EXPECT_EQ(fsPerfect, RecycledOutcomes({Drive.Path("old.txt")})[0].Status);
    EXPECT_FALSE(Drive.Exists("old.txt"));

    const TFunStatContext missing = RecycledOutcomes({Drive.Path("old.txt")})[0];
    EXPECT_EQ("Failed to recycle.", missing.Description);
    EXPECT_EQ(host::ERROR_FILE_NOT_FOUND, missing.SystemErrorCode);

    TModalScript dialogs;
    TShownFailures shown;
    shown.Expect(dialogs, "Panic");
    EXPECT_EQ(fsPanic, RecycledOutcomes({"T:\\" + std::string(256, 'n')})[0].Status);
    ASSERT_EQ(1u, shown.Reports.size());
    EXPECT_EQ(0u, shown.Reports[0].find("DESCRIPTION\r\nPANIC: Size too big."));
}

// A caller that says to stop leaves the names not yet moved in place, each reported once
// without a failure, and the trash keeps no information file for them.
TEST_F(WholeFiles, RecyclingStopsWhereTheCallerSaysSo)
{
    const std::vector<std::string> files = {"moved.txt", "stopped-1.txt", "stopped-2.txt"};
    std::vector<std::string> names;
    for (const std::string& file : files) {
        Drive.WriteFile(file, file);
        names.push_back(Drive.Path(file));
    }
    int asked = 0;
    // Asked before each name is taken on (3 times), then before each moves: the second stops.
    const std::map<size_t, TFunStatContext> outcomes = RecycledOutcomes(names, [&] { return ++asked <= 4; });
    for (const auto& [index, outcome] : outcomes)
        EXPECT_EQ(fsPerfect, outcome.Status) << index;
    EXPECT_FALSE(Drive.Exists(files[0]));
    const std::string info = std::string(getenv("XDG_DATA_HOME")) + "/Trash/info/";
    for (const std::string& stopped : {files[1], files[2]}) {
        EXPECT_EQ(stopped, Drive.ReadFile(stopped));
        EXPECT_FALSE(std::filesystem::exists(info + stopped + ".trashinfo")) << stopped;
    }

    // A stopped name whose information file cannot be taken back is a failure, named so.
    asked = 0;
    // Each name's own look at it takes a Delete first; then the stopped name's removal.
    host::InjectFault(host::HostCall::Delete, host::ERROR_ACCESS_DENIED, 2);
    const TFunStatContext kept = RecycledOutcomes({names[1], names[2]}, [&] { return ++asked <= 2; }).at(0);
    host::ClearFaults();
    EXPECT_EQ(fsError, kept.Status);
    EXPECT_EQ(host::ERROR_ACCESS_DENIED, kept.SystemErrorCode);
    EXPECT_NE(std::string::npos, kept.Description.find("Its information file")) << kept.Description;
    EXPECT_EQ(files[1], Drive.ReadFile(files[1]));
    std::filesystem::remove(info + files[1] + ".trashinfo");
}

} // namespace
