#include "host/Trash.h"
#include "host/Drives.h"
#include "host/FaultInjection.h"
#include "host/FileSystem.h"
#include "host/LastError.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <regex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadHostFile(const fs::path& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// What a trash holds: the name each entry is kept under, with the path its information
// file gives, decoded ("" where the file has none).
std::map<std::string, std::string> EntriesOf(const std::string& trash)
{
    std::map<std::string, std::string> entries;
    std::error_code missing;
    for (const auto& info : fs::directory_iterator(trash + "/info", missing)) {
        const std::string text = ReadHostFile(info.path());
        const size_t path = text.find("\nPath=");
        const std::string written =
            path == std::string::npos ? "" : text.substr(path + 6, text.find('\n', path + 1) - path - 6);
        entries[info.path().stem().string()] =
            QByteArray::fromPercentEncoding(QByteArray::fromStdString(written)).toStdString();
    }
    return entries;
}

// Whether an information file's text has a deletion date of the trash format's form,
// "YYYY-MM-DDThh:mm:ss" in local time, and one of the last minutes.
testing::AssertionResult HasDeletionDateOfNow(const std::string& text)
{
    const size_t start = text.find("\nDeletionDate=");
    if (start == std::string::npos)
        return testing::AssertionFailure() << "no deletion date: " << text;
    const std::string date = text.substr(start + 14, text.find('\n', start + 1) - start - 14);
    if (!std::regex_match(date, std::regex("[0-9]{4}-[0-1][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        return testing::AssertionFailure() << "not YYYY-MM-DDThh:mm:ss: \"" << date << "\"";
    const QDateTime when = QDateTime::fromString(QString::fromStdString(date), Qt::ISODate);
    const qint64 secondsAgo = when.secsTo(QDateTime::currentDateTime());
    if (!when.isValid() || secondsAgo < -2 || secondsAgo > 300)
        return testing::AssertionFailure() << "not a local time of now: \"" << date << "\"";
    return testing::AssertionSuccess();
}

// Sets the immutable flag, which even root cannot write through; false where the file
// system has none.
bool SetImmutable(const std::string& hostPath, bool immutable)
{
    const int file = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    int flags = 0;
    bool set = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    close(file);
    return set;
}

// Every information file below a folder, found wherever a trash put one.
std::vector<std::string> InformationFilesBelow(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".trashinfo")
            found.push_back(entry.path().string());
    return found;
}

class HostTrash : public testing::Test
{
protected:
    TTempDrive Drive{'T'};
    const std::string HomeTrash = std::string(getenv("XDG_DATA_HOME")) + "/Trash";
};

// A stick of the given file system, mounted while the test lives; its trash
// "<top>/.Trash-<uid>".
template <class TStick>
class HostTrashOnA : public HostTrash
{
protected:
    void SetUp() override
    {
        if (!Stick.SkipReason().empty())
            GTEST_SKIP() << Stick.SkipReason();
        OnStick.emplace('S', Stick.HostPath());
    }
    void TearDown() override { OnStick.reset(); }

    std::string StickTrash() const { return Stick.HostPath() + "/.Trash-" + std::to_string(geteuid()); }
    // The path of an entry on the stick as a top folder's trash keeps it: below the top.
    std::string PathBelowTop(const std::string& relative) const
    {
        return OnStick->HostPath(relative).substr(Stick.HostPath().size() + 1);
    }

    TStick Stick;
    std::optional<TTempDrive> OnStick;
};

// A USB stick: a real second file system.
using HostTrashOnAStick = HostTrashOnA<TLoopExt4FileSystem>;

// A FAT stick mounted through FUSE: no rename that refuses to replace, no rename of a
// folder over a folder, no links.
struct TFuseFatStick : TFuseFileSystem
{
    TFuseFatStick() : TFuseFileSystem(TFuseKind::Fat) {}
};
using HostTrashOnFatThroughFuse = HostTrashOnA<TFuseFatStick>;

} // namespace

TEST_F(HostTrash, TrashKeepsTheFileAndWhereItCameFrom)
{
    Drive.WriteFile("old.txt", "recycled");
    ASSERT_TRUE(host::MoveToTrash(Drive.Path("old.txt")));
    EXPECT_FALSE(Drive.Exists("old.txt"));
    const std::string& trash = HomeTrash;
    bool found = false;
    for (const auto& entry : fs::directory_iterator(trash + "/info")) {
        std::ifstream info(entry.path());
        const std::string text((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
        if (text.find("Path=" + Drive.HostPath("old.txt")) == std::string::npos)
            continue;
        found = true;
        const fs::path kept = fs::path(trash) / "files" / entry.path().stem();
        std::ifstream file(kept);
        EXPECT_EQ("recycled", std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(host::MoveToTrash(Drive.Path("old.txt")));
    EXPECT_EQ(host::ERROR_FILE_NOT_FOUND, host::GetLastError());
}

TEST_F(HostTrash, ALinkIsRecycledAsALinkUnderAFreeName)
{
    const std::string& trash = HomeTrash;
    Drive.WriteFile("kept.txt", "kept");
    fs::create_directory(Drive.HostPath("sub"));
    struct Row
    {
        std::string HostLink;
        std::string Points;
        std::string Path;
    };
    // The same name three times: each recycled link needs a name of its own in the trash.
    const Row rows[] = {
        {Drive.HostPath("link"), Drive.HostPath("nowhere"), Drive.Path("link")},
        {Drive.HostPath("sub/link"), Drive.HostPath("kept.txt"), Drive.Path("sub\\link")},
        {Drive.HostPath("sub/sub2/link"), "relative/nowhere", Drive.Path("sub\\sub2\\link")},
    };
    fs::create_directory(Drive.HostPath("sub/sub2"));
    for (const Row& row : rows) {
        fs::create_symlink(row.Points, row.HostLink);
        ASSERT_TRUE(host::MoveToTrash(row.Path)) << row.HostLink << " " << host::GetLastError();
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(row.HostLink))) << row.HostLink;
    }
    EXPECT_EQ("kept", Drive.ReadFile("kept.txt")) << "the linked file stays where it is";

    std::map<std::string, std::string> pointsByPath;
    for (const auto& entry : fs::directory_iterator(trash + "/info")) {
        const std::string text = ReadHostFile(entry.path());
        const size_t path = text.find("\nPath=");
        ASSERT_EQ(0u, text.find("[Trash Info]\n")) << text;
        ASSERT_NE(std::string::npos, path) << text;
        const std::string original = text.substr(path + 6, text.find('\n', path + 1) - path - 6);
        const fs::path kept = fs::path(trash) / "files" / entry.path().stem();
        if (fs::is_symlink(fs::symlink_status(kept)))
            pointsByPath[original] = fs::read_symlink(kept).string();
        EXPECT_TRUE(HasDeletionDateOfNow(text));
    }
    for (const Row& row : rows)
        EXPECT_EQ(row.Points, pointsByPath[row.HostLink]) << row.HostLink;
}

TEST_F(HostTrash, APathInTheTrashIsPercentEncoded)
{
    const std::string& trash = HomeTrash;
    const std::string name = "odd name%\xc3\xa9";
    fs::create_symlink("nowhere", Drive.HostPath(name));
    ASSERT_TRUE(host::MoveToTrash(Drive.Path(name)));
    bool found = false;
    for (const auto& entry : fs::directory_iterator(trash + "/info"))
        found = found || ReadHostFile(entry.path()).find("/odd%20name%25%C3%A9\n") != std::string::npos;
    EXPECT_TRUE(found);
}

// The desktop's own tools restore a recycled item from its information file, whose path
// is escaped as in URLs; a "%" or a line break taken raw would name another file.
TEST_F(HostTrash, EveryRecycledItemNamesItsOwnPathInTheTrash)
{
    const std::string& trash = HomeTrash;
    struct Row
    {
        std::string HostName;
        std::string WindowsName;
        bool Link;
        std::string EscapedName;
    };
    for (const Row& row : {Row{"pct%41.txt", "pct%41.txt", false, "pct%2541.txt"},
                           Row{"line\nfeed.txt", "line\uF00Afeed.txt", false, "line%0Afeed.txt"},
                           Row{"pct%42 link", "pct%42 link", true, "pct%2542%20link"},
                           Row{"line\nlink", "line\uF00Alink", true, "line%0Alink"}}) {
        if (row.Link)
            fs::create_symlink("nowhere", Drive.HostPath(row.HostName));
        else
            Drive.WriteFile(row.HostName, "recycled");
        ASSERT_TRUE(host::MoveToTrash(Drive.Path(row.WindowsName))) << row.EscapedName;
        std::vector<std::string> texts;
        for (const auto& entry : fs::directory_iterator(trash + "/info"))
            if (entry.path().stem() == row.HostName || entry.path().stem().string().rfind(row.HostName + ".", 0) == 0)
                texts.push_back(ReadHostFile(entry.path()));
        ASSERT_EQ(1u, texts.size()) << row.EscapedName;
        const std::string& text = texts.front();
        EXPECT_EQ(0u, text.find("[Trash Info]\n")) << text;
        EXPECT_NE(std::string::npos, text.find("\nDeletionDate=")) << text;
        EXPECT_EQ(3, std::count(text.begin(), text.end(), '\n')) << text;
        const size_t path = text.find("\nPath=") + 6;
        ASSERT_LT(path, text.size()) << text;
        const std::string written = text.substr(path, text.find('\n', path) - path);
        EXPECT_EQ(Drive.HostPath() + "/" + row.EscapedName, written);
        EXPECT_EQ(Drive.HostPath(row.HostName),
                  QUrl::fromPercentEncoding(QByteArray::fromStdString(written)).toStdString())
            << "the path comes back by the URL rules";
    }
}

// A name that is not UTF-8 (a file from an old archive or another system) is recycled as
// well: its path's bytes are escaped one by one in its information file.
TEST_F(HostTrash, AnEntryWhosePathIsNotUtf8IsRecycledToo)
{
    const std::string& trash = HomeTrash;
    enum class Kind
    {
        File,
        Folder,
        Link
    };
    struct Row
    {
        std::string Relative;
        std::string EscapedPath;
        Kind What;
    };
    const Row rows[] = {
        {"latin\xe9.txt", "/latin%E9.txt", Kind::File},
        {"folder\xff", "/folder%FF", Kind::Folder},
        {"old\xfe/plain.txt", "/old%FE/plain.txt", Kind::File},
        {"link\xfd", "/link%FD", Kind::Link},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.EscapedPath);
        if (row.What == Kind::Link)
            fs::create_symlink("recycled", Drive.HostPath(row.Relative));
        else
            Drive.WriteFile(row.What == Kind::Folder ? row.Relative + "/inside.txt" : row.Relative, "recycled");
        ASSERT_TRUE(host::MoveToTrash(Drive.Path(row.Relative))) << host::GetLastError();
        EXPECT_FALSE(fs::exists(fs::symlink_status(Drive.HostPath(row.Relative))));
        std::vector<fs::path> infos;
        std::string seen;
        for (const auto& entry : fs::directory_iterator(trash + "/info")) {
            const std::string text = ReadHostFile(entry.path());
            seen += text;
            if (text.find("\nPath=" + Drive.HostPath() + row.EscapedPath + "\n") != std::string::npos)
                infos.push_back(entry.path());
        }
        ASSERT_EQ(1u, infos.size()) << seen;
        const fs::path kept = fs::path(trash) / "files" / infos[0].stem();
        EXPECT_EQ(0u, kept.filename().string().rfind(fs::path(Drive.HostPath(row.Relative)).filename().string(), 0));
        switch (row.What) {
        case Kind::File:
            EXPECT_EQ("recycled", ReadHostFile(kept));
            break;
        case Kind::Folder:
            EXPECT_EQ("recycled", ReadHostFile(kept / "inside.txt"));
            break;
        case Kind::Link:
            EXPECT_EQ("recycled", fs::read_symlink(kept).string());
            break;
        }
    }
}

// A name too long for the trash to add its own endings to is kept there cut on a
// character's boundary, its whole path in its information file.
TEST_F(HostTrash, AnEntryWithANameTooLongForTheTrashIsRecycledUnderItsNameCut)
{
    const std::string& trash = HomeTrash;
    const auto repeated = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Row
    {
        const char* What;
        std::string Name;
        std::string EscapedName;
        std::string KeptName;
    };
    const Row rows[] = {
        {"UTF-8, cut before a character that would not fit", "a" + repeated("\u00e9", 125),
         "a" + repeated("%C3%A9", 125), "a" + repeated("\u00e9", 119)},
        {"not UTF-8, cut byte by byte", std::string(244, 'b') + "\xe9", std::string(244, 'b') + "%E9",
         std::string(240, 'b')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        Drive.WriteFile(row.Name, "recycled");
        ASSERT_TRUE(host::MoveToTrash(Drive.Path(row.Name))) << host::GetLastError();
        EXPECT_FALSE(Drive.Exists(row.Name));
        EXPECT_EQ("recycled", ReadHostFile(fs::path(trash) / "files" / row.KeptName));
        const std::string info = ReadHostFile(fs::path(trash) / "info" / (row.KeptName + ".trashinfo"));
        EXPECT_NE(std::string::npos, info.find("\nPath=" + Drive.HostPath() + "/" + row.EscapedName + "\n")) << info;
    }
}

// A trash that cannot take an entry's information file (here a file stands where its
// folder belongs) fails the recycling at once and leaves the entry where it was.
TEST_F(HostTrash, ARecycleThatTheTrashCannotTakeFailsAndLeavesTheEntry)
{
    const std::string& trash = HomeTrash;
    fs::create_directories(trash + "/files");
    std::ofstream{trash + "/info"} << "not a folder";
    Drive.WriteFile("kept.txt", "kept");
    EXPECT_FALSE(host::MoveToTrash(Drive.Path("kept.txt")));
    EXPECT_NE(host::ERROR_SUCCESS, host::GetLastError());
    EXPECT_EQ("kept", Drive.ReadFile("kept.txt"));
    EXPECT_TRUE(fs::is_empty(trash + "/files"));
}

// A name taken in "files" while its information file was free (left there by hand, or
// taken by another program between the claim and the rename) is passed over for the next
// number, also where the file system has no rename that refuses to replace; no information
// file is left for the name passed over.
TEST_F(HostTrash, ANameTakenAfterItsClaimGoesToTheNextNumber)
{
    struct Row
    {
        const char* What;
        bool LeftInFiles;
        std::vector<std::pair<host::HostCall, int>> Refusals;
    };
    const Row rows[] = {
        {"an entry left in files without its information file", true, {}},
        {"taken between the claim and the rename", false, {{host::HostCall::RenameNoReplace, EEXIST}}},
        {"no rename that refuses to replace", true, {{host::HostCall::RenameNoReplace, EINVAL}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        fs::remove_all(HomeTrash);
        fs::create_directories(HomeTrash + "/files");
        if (row.LeftInFiles)
            std::ofstream{HomeTrash + "/files/race.txt"} << "left";
        for (const auto& [call, code] : row.Refusals)
            host::InjectFault(call, static_cast<uint32_t>(code));
        Drive.WriteFile("race.txt", "recycled");
        fs::create_directory(Drive.HostPath("race"));
        ASSERT_TRUE(host::MoveToTrash(Drive.Path("race.txt"))) << host::GetLastError();
        host::ClearFaults();
        EXPECT_FALSE(Drive.Exists("race.txt"));
        EXPECT_EQ("recycled", ReadHostFile(HomeTrash + "/files/race.txt.2"));
        EXPECT_EQ((std::map<std::string, std::string>{{"race.txt.2", Drive.HostPath("race.txt")}}),
                  EntriesOf(HomeTrash));
        EXPECT_EQ(row.LeftInFiles ? "left" : "", ReadHostFile(HomeTrash + "/files/race.txt"));
    }
}

// Every step that fails leaves the entry where it was and takes back the information file
// it made, with the failure's own reason.
TEST_F(HostTrash, AFailedStepLeavesTheEntryAndNoInformationFile)
{
    struct Row
    {
        const char* What;
        host::HostCall Call;
        uint32_t Code;
        uint32_t Error;
        int Skip = 0;
    };
    const Row rows[] = {
        {"the information file cannot be made", host::HostCall::Open, host::ERROR_ACCESS_DENIED,
         host::ERROR_ACCESS_DENIED},
        {"the disk is full", host::HostCall::Write, host::ERROR_DISK_FULL, host::ERROR_DISK_FULL},
        {"the disk tells it is full only at the sync", host::HostCall::Write, host::ERROR_DISK_FULL,
         host::ERROR_DISK_FULL, 1},
        {"the rename fails", host::HostCall::RenameNoReplace, EIO, host::ERROR_IO_DEVICE},
        {"the disk tells it failed only at the close", host::HostCall::Close, EIO, host::ERROR_IO_DEVICE},
    };
    Drive.WriteFile("kept.txt", "kept");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        host::InjectFault(row.Call, row.Code, row.Skip);
        EXPECT_FALSE(host::MoveToTrash(Drive.Path("kept.txt")));
        EXPECT_EQ(row.Error, host::GetLastError());
        host::ClearFaults();
        EXPECT_EQ("kept", Drive.ReadFile("kept.txt"));
        EXPECT_TRUE(EntriesOf(HomeTrash).empty());
        EXPECT_TRUE(fs::is_empty(HomeTrash + "/files"));
    }
    EXPECT_TRUE(host::MoveToTrash(Drive.Path("kept.txt"))) << "each failure took back its claim";
}

// A placeholder folder that cannot be held (no descriptor is left) goes again at once: no
// stray empty folder stays, in the trash's "files" or beside a renamed folder, and no
// further name is tried.
TEST_F(HostTrash, APlaceholderFolderThatCannotBeHeldGoesAgain)
{
    Drive.WriteFile("folder/inside.txt", "inside");
    struct Row
    {
        const char* What;
        std::function<bool()> Act;
        std::string Target;
        // The name a further try would take; "" where there is none.
        std::string NextName;
    };
    const Row rows[] = {
        {"recycled", [&] { return host::MoveToTrash(Drive.Path("folder")); }, HomeTrash + "/files/folder",
         HomeTrash + "/files/folder.2"},
        {"renamed", [&] { return host::MoveFile(Drive.Path("folder"), Drive.Path("renamed"), false, false); },
         Drive.HostPath("renamed"), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        host::InjectFault(host::HostCall::RenameNoReplace, EINVAL);
        host::InjectFault(host::HostCall::HoldPlaceholder, EMFILE);
        EXPECT_FALSE(row.Act());
        EXPECT_EQ(host::ERROR_TOO_MANY_OPEN_FILES, host::GetLastError());
        host::ClearFaults();
        EXPECT_EQ("inside", Drive.ReadFile("folder/inside.txt"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(row.Target))) << "its placeholder went again";
        if (!row.NextName.empty()) {
            EXPECT_FALSE(fs::exists(row.NextName)) << "no further name was tried";
        }
        EXPECT_TRUE(EntriesOf(HomeTrash).empty());
    }
}

// Many entries in one call go by batches whose information files reach the disk together:
// each entry is reported once, and one whose step fails anywhere in a batch (its information
// file made, written to the disk, closed, or its move) stays where it was without an
// information file, while all the others arrive. Helper threads that cannot start leave
// their syncs to the thread that asked.
TEST_F(HostTrash, ABatchReportsEveryEntryAndAFailedStepKeepsOnlyItsOwn)
{
    constexpr int Batch = 64;
    constexpr size_t Count = 100;
    constexpr size_t Failing = 70;
    // The writes and syncs before the failing entry's sync: the first batch's, then every
    // information file of the second batch is written before its first sync.
    constexpr int WritesBeforeItsSync = 2 * Batch + int(Count - Batch) + int(Failing - Batch);
    struct Row
    {
        const char* What;
        std::optional<host::HostCall> Call;
        uint32_t Code = 0;
        int Skip = 0;
        // The failing entry's error; none where every entry arrives.
        uint32_t Error = host::ERROR_SUCCESS;
        // How many calls fail once the skipped ones went through.
        int Times = 1;
    };
    constexpr int Always = 1000;
    const Row rows[] = {
        {"no failure", std::nullopt},
        {"no helper thread starts", host::HostCall::StartThread, EAGAIN, 0, host::ERROR_SUCCESS, Always},
        {"the second helper thread does not start", host::HostCall::StartThread, EAGAIN, 1, host::ERROR_SUCCESS,
         Always},
        {"the fourth helper thread does not start", host::HostCall::StartThread, EAGAIN, 3, host::ERROR_SUCCESS,
         Always},
        {"its information file's close fails", host::HostCall::Close, EIO, int(Failing), host::ERROR_IO_DEVICE},
        {"its information file cannot be made", host::HostCall::Open, host::ERROR_ACCESS_DENIED, int(Failing),
         host::ERROR_ACCESS_DENIED},
        {"the disk is full at its sync", host::HostCall::Write, host::ERROR_DISK_FULL, WritesBeforeItsSync,
         host::ERROR_DISK_FULL},
        {"its move fails", host::HostCall::RenameNoReplace, EIO, int(Failing), host::ERROR_IO_DEVICE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        fs::remove_all(HomeTrash);
        std::vector<std::string> paths;
        std::map<std::string, std::string> expected;
        for (size_t i = 0; i < Count; ++i) {
            const std::string name = "f" + std::to_string(100 + i) + ".txt";
            Drive.WriteFile(name, name);
            paths.push_back(Drive.Path(name));
            if (row.Error == host::ERROR_SUCCESS || i != Failing)
                expected[name] = Drive.HostPath(name);
        }
        paths.push_back(Drive.Path("missing.txt"));
        if (row.Call)
            host::InjectFault(*row.Call, row.Code, row.Skip, row.Times);
        std::map<size_t, uint32_t> reported;
        host::MoveAllToTrash(paths, [&](size_t index, bool moved) {
            EXPECT_EQ(0u, reported.count(index)) << index;
            reported[index] = moved ? host::ERROR_SUCCESS : host::GetLastError();
        });
        host::ClearFaults();
        ASSERT_EQ(Count + 1, reported.size());
        EXPECT_EQ(host::ERROR_FILE_NOT_FOUND, reported[Count]);
        EXPECT_EQ(row.Error, reported[Failing]);
        EXPECT_EQ(host::ERROR_SUCCESS, reported[Failing - 1]);
        EXPECT_EQ(expected, EntriesOf(HomeTrash));
        EXPECT_EQ(expected.size(), size_t(std::distance(fs::directory_iterator(HomeTrash + "/files"), {})));
        EXPECT_EQ(row.Error != host::ERROR_SUCCESS, Drive.Exists("f" + std::to_string(100 + Failing) + ".txt"));
        fs::remove(Drive.HostPath("f" + std::to_string(100 + Failing) + ".txt"));
    }
}

// An entry in a trash is not recycled again: its old information file would stay, and
// the trash would list one entry twice.
TEST_F(HostTrash, AnEntryInTheTrashIsNotRecycledAgain)
{
    fs::create_directories(HomeTrash + "/files/folder");
    fs::create_directories(HomeTrash + "/info");
    std::ofstream{HomeTrash + "/files/a.txt"} << "a";
    std::ofstream{HomeTrash + "/files/folder/inner.txt"} << "inner";
    std::ofstream{HomeTrash + "/info/a.txt.trashinfo"} << "[Trash Info]\nPath=/a.txt\n";
    host::MapDrive('H', HomeTrash);
    for (const std::string relative :
         {"files\\a.txt", "files\\folder", "files\\folder\\inner.txt", "info\\a.txt.trashinfo", "files", "info"}) {
        SCOPED_TRACE(relative);
        EXPECT_FALSE(host::MoveToTrash("H:\\" + relative));
        EXPECT_EQ(host::ERROR_ACCESS_DENIED, host::GetLastError());
        EXPECT_EQ("It is in a trash already.", host::GetLastFailureNote());
    }
    host::UnmapDrive('H');
    EXPECT_EQ("a", ReadHostFile(HomeTrash + "/files/a.txt"));
    EXPECT_EQ("inner", ReadHostFile(HomeTrash + "/files/folder/inner.txt"));
    EXPECT_EQ((std::map<std::string, std::string>{{"a.txt", "/a.txt"}}), EntriesOf(HomeTrash));
}

// A folder that holds the trash cannot move into it. The rename that refuses to replace
// answers such a move with EINVAL, as a file system without that rename answers every one,
// so the name is first claimed by a placeholder folder; the placeholder and the information
// file claimed for it go again, also where the rename over the placeholder is refused (as
// FAT through FUSE refuses it) and the folder is renamed plainly once the placeholder went.
TEST_F(HostTrash, AFolderHoldingTheTrashStaysWhereItIs)
{
    const std::string data = Drive.HostPath("outer/data");
    fs::create_directories(data);
    const std::string kept = getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    struct Row
    {
        const char* What;
        // The answer of the rename over the placeholder; 0 where it is not refused.
        int RenameOverPlaceholder;
        uint32_t Error;
    };
    const Row rows[] = {
        {"the rename over the placeholder fails as the move into itself", 0, host::ERROR_INVALID_PARAMETER},
        {"the rename over the placeholder fails otherwise: its failure is told", EIO, host::ERROR_IO_DEVICE},
        {"the rename over the placeholder is refused, the plain rename fails as the move into itself", EPERM,
         host::ERROR_INVALID_PARAMETER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        if (row.RenameOverPlaceholder != 0)
            host::InjectFault(host::HostCall::RenameOverPlaceholder, static_cast<uint32_t>(row.RenameOverPlaceholder));
        EXPECT_FALSE(host::MoveToTrash(Drive.Path("outer")));
        EXPECT_EQ(row.Error, host::GetLastError());
        host::ClearFaults();
        EXPECT_TRUE(fs::is_directory(data));
        EXPECT_TRUE(fs::is_empty(data + "/Trash/files")) << "no placeholder stays";
        EXPECT_TRUE(fs::is_empty(data + "/Trash/info"));
    }
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
}

// An entry of another file system goes to that file system's own trash, made as the
// trash format says, even where the home trash could take nothing (a file stands where
// its folder belongs). The trash keeps its path below the top folder, so the stick's
// entries come back wherever it is mounted next.
TEST_F(HostTrashOnAStick, AnEntryGoesToItsFileSystemsOwnTrash)
{
    fs::create_directories(HomeTrash);
    std::ofstream{HomeTrash + "/info"} << "not a folder";
    struct Row
    {
        const char* What;
        std::string HostName;
        std::string KeptName;
        bool Folder;
    };
    const Row rows[] = {
        {"a file", "plain.txt", "plain.txt", false},
        {"a folder", "folder", "folder", true},
        {"a name that is not UTF-8", "latin\xe9.txt", "latin\xe9.txt", false},
        {"a name with a line break and a per cent sign", "line\nfeed %41.txt", "line\nfeed %41.txt", false},
        {"a name too long for the trash", std::string(244, 'b') + "\xe9", std::string(240, 'b'), false},
    };
    std::map<std::string, std::string> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        const std::string windowsName = *host::WindowsNameOfHostName(row.HostName);
        OnStick->WriteFile(row.Folder ? row.HostName + "/inside.txt" : row.HostName, "recycled");
        ASSERT_TRUE(host::MoveToTrash(OnStick->Path(windowsName))) << host::GetLastError();
        EXPECT_FALSE(fs::exists(fs::symlink_status(OnStick->HostPath(row.HostName))));
        const std::string kept = StickTrash() + "/files/" + row.KeptName;
        EXPECT_EQ("recycled", ReadHostFile(row.Folder ? kept + "/inside.txt" : kept));
        expected[row.KeptName] = PathBelowTop(row.HostName);
    }
    EXPECT_EQ(expected, EntriesOf(StickTrash()));
    for (const std::string& folder : {StickTrash(), StickTrash() + "/files", StickTrash() + "/info"}) {
        struct stat info = {};
        ASSERT_EQ(0, lstat(folder.c_str(), &info)) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
        EXPECT_EQ(0700u, info.st_mode & 07777) << folder;
    }
}

// Where the administrator made a shared ".Trash" in the top folder (a real folder with
// the sticky bit), the user's trash is a folder of the user's own in it; a ".Trash" that
// is no such folder is passed over for ".Trash-<uid>".
TEST_F(HostTrashOnAStick, ASharedTrashIsUsedOnlyWhereItIsARealStickyFolder)
{
    const std::string shared = Stick.HostPath() + "/.Trash";
    const std::string user = std::to_string(geteuid());
    struct Row
    {
        const char* What;
        std::function<void()> Make;
        std::string Trash;
    };
    const Row rows[] = {
        {"sticky",
         [&] {
             fs::create_directory(shared);
             fs::permissions(shared, fs::perms(01777));
         },
         shared + "/" + user},
        {"not sticky",
         [&] {
             fs::create_directory(shared);
             fs::permissions(shared, fs::perms(0777));
         },
         StickTrash()},
        {"a link to a sticky folder",
         [&] {
             fs::create_directory(Stick.HostPath() + "/real");
             fs::permissions(Stick.HostPath() + "/real", fs::perms(01777));
             fs::create_directory_symlink("real", shared);
         },
         StickTrash()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        row.Make();
        OnStick->WriteFile("entry.txt", "recycled");
        ASSERT_TRUE(host::MoveToTrash(OnStick->Path("entry.txt"))) << host::GetLastError();
        EXPECT_EQ("recycled", ReadHostFile(row.Trash + "/files/entry.txt"));
        EXPECT_EQ((std::map<std::string, std::string>{{"entry.txt", PathBelowTop("entry.txt")}}), EntriesOf(row.Trash));
        EXPECT_EQ(std::vector<std::string>{row.Trash + "/info/entry.txt.trashinfo"},
                  InformationFilesBelow(Stick.HostPath()));
        for (const std::string& made : {shared, StickTrash(), Stick.HostPath() + "/real"})
            fs::remove_all(made);
    }
}

// A trash that cannot take the entry fails at once, names itself, and leaves the entry
// where it was: nothing is written through a link, into another user's folder, or past
// the immutable flag.
TEST_F(HostTrashOnAStick, ATrashThatCannotTakeTheEntryFailsAtOnce)
{
    const std::string trash = StickTrash();
    const std::string elsewhere = Drive.HostPath("elsewhere");
    struct Row
    {
        const char* What;
        std::function<bool()> Break;
    };
    const Row rows[] = {
        {"its information folder is a file",
         [&] {
             fs::create_directories(trash + "/files");
             std::ofstream{trash + "/info"} << "file";
             return true;
         }},
        {"its files folder is a link elsewhere",
         [&] {
             fs::create_directories(trash + "/info");
             fs::create_directory_symlink(elsewhere, trash + "/files");
             return true;
         }},
        {"the trash is a link elsewhere",
         [&] {
             fs::create_directories(elsewhere + "/files");
             fs::create_directories(elsewhere + "/info");
             fs::create_directory_symlink(elsewhere, trash);
             return true;
         }},
        {"the trash is another user's",
         [&] {
             fs::create_directories(trash);
             return chown(trash.c_str(), geteuid() + 4321, getegid()) == 0;
         }},
        {"its information folder is immutable",
         [&] {
             fs::create_directories(trash + "/files");
             fs::create_directories(trash + "/info");
             return SetImmutable(trash + "/info", true);
         }},
    };
    OnStick->WriteFile("kept.txt", "kept");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        fs::create_directories(elsewhere);
        if (!row.Break()) {
            ADD_FAILURE() << "cannot be made here";
            continue;
        }
        EXPECT_FALSE(host::MoveToTrash(OnStick->Path("kept.txt")));
        EXPECT_NE(host::ERROR_SUCCESS, host::GetLastError());
        EXPECT_EQ("The trash \"" + host::HostToWindows(trash).value() + "\" cannot take it.",
                  host::GetLastFailureNote());
        EXPECT_EQ("kept", OnStick->ReadFile("kept.txt"));
        EXPECT_TRUE(InformationFilesBelow(Stick.HostPath()).empty());
        EXPECT_TRUE(InformationFilesBelow(elsewhere).empty());
        EXPECT_FALSE(fs::exists(elsewhere + "/files/kept.txt"));
        SetImmutable(trash + "/info", false);
        fs::remove_all(trash);
        fs::remove_all(elsewhere);
    }
}

// A stick whose write protection is on keeps the entry, and says why.
TEST_F(HostTrashOnAStick, AReadOnlyStickKeepsTheEntry)
{
    OnStick->WriteFile("kept.txt", "kept");
    ASSERT_TRUE(Stick.RemountReadOnly());
    EXPECT_FALSE(host::MoveToTrash(OnStick->Path("kept.txt")));
    EXPECT_EQ(host::ERROR_WRITE_PROTECT, host::GetLastError());
    EXPECT_EQ("kept", OnStick->ReadFile("kept.txt"));
}

// On a full stick an entry is recycled whole, information file and all, or stays where it
// was without an information file: never moved in with one the trash cannot read.
TEST_F(HostTrashOnAStick, AFullStickNeverKeepsHalfAnEntry)
{
    for (const bool trashMadeBefore : {false, true}) {
        SCOPED_TRACE(trashMadeBefore);
        OnStick->WriteFile("kept.txt", "kept");
        if (trashMadeBefore) {
            fs::create_directories(StickTrash() + "/files");
            fs::create_directories(StickTrash() + "/info");
        }
        {
            std::ofstream filler(OnStick->HostPath("filler"), std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
            }
        }
        const bool recycled = host::MoveToTrash(OnStick->Path("kept.txt"));
        if (recycled) {
            EXPECT_EQ("kept", ReadHostFile(StickTrash() + "/files/kept.txt"));
            EXPECT_EQ((std::map<std::string, std::string>{{"kept.txt", PathBelowTop("kept.txt")}}),
                      EntriesOf(StickTrash()));
        } else {
            EXPECT_EQ(host::ERROR_DISK_FULL, host::GetLastError());
            EXPECT_EQ("kept", OnStick->ReadFile("kept.txt"));
            EXPECT_TRUE(InformationFilesBelow(Stick.HostPath()).empty());
        }
        fs::remove(OnStick->HostPath("filler"));
        fs::remove(OnStick->HostPath("kept.txt"));
        fs::remove_all(StickTrash());
    }
}

// A batch on a full stick: each entry is recycled whole or stays without an information file.
TEST_F(HostTrashOnAStick, AFullStickNeverKeepsHalfAnEntryOfABatch)
{
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("kept" + std::to_string(i) + ".txt");
        OnStick->WriteFile(names.back(), names.back());
    }
    fs::create_directories(StickTrash() + "/files");
    fs::create_directories(StickTrash() + "/info");
    {
        std::ofstream filler(OnStick->HostPath("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(OnStick->Path(name));
    std::map<std::string, std::string> recycled;
    host::MoveAllToTrash(paths, [&](size_t index, bool moved) {
        SCOPED_TRACE(names[index]);
        if (moved) {
            recycled[names[index]] = PathBelowTop(names[index]);
            EXPECT_EQ(names[index], ReadHostFile(StickTrash() + "/files/" + names[index]));
        } else {
            EXPECT_EQ(host::ERROR_DISK_FULL, host::GetLastError());
            EXPECT_EQ(names[index], OnStick->ReadFile(names[index]));
        }
    });
    EXPECT_EQ(recycled, EntriesOf(StickTrash())) << "no information file without its entry";
    fs::remove(OnStick->HostPath("filler"));
}

// An entry in a trash on the stick, the user's own or another user's, is not recycled again;
// nor is the administrator's ".Trash", which holds every user's trash.
TEST_F(HostTrashOnAStick, AnEntryInATrashOnTheStickIsNotRecycledAgain)
{
    const std::string user = std::to_string(geteuid());
    host::MapDrive('R', Stick.HostPath());
    for (const std::string& relative :
         std::vector<std::string>{".Trash-" + user + "\\files\\a.txt", ".Trash-4321\\files\\folder\\a.txt",
                                  ".Trash-" + user + "\\info\\a.txt.trashinfo", ".Trash\\" + user + "\\files\\a.txt"}) {
        SCOPED_TRACE(relative);
        std::string hostRelative = relative;
        std::replace(hostRelative.begin(), hostRelative.end(), '\\', '/');
        fs::create_directories(fs::path(Stick.HostPath() + "/" + hostRelative).parent_path());
        std::ofstream{Stick.HostPath() + "/" + hostRelative} << "a";
        EXPECT_FALSE(host::MoveToTrash("R:\\" + relative));
        EXPECT_EQ(host::ERROR_ACCESS_DENIED, host::GetLastError());
        EXPECT_EQ("It is in a trash already.", host::GetLastFailureNote());
        EXPECT_EQ("a", ReadHostFile(Stick.HostPath() + "/" + hostRelative));
    }
    fs::permissions(Stick.HostPath() + "/.Trash", fs::perms(01777));
    EXPECT_FALSE(host::MoveToTrash("R:\\.Trash"));
    EXPECT_EQ(host::ERROR_ACCESS_DENIED, host::GetLastError());
    EXPECT_EQ("It is in a trash already.", host::GetLastFailureNote());
    EXPECT_EQ("a", ReadHostFile(Stick.HostPath() + "/.Trash/" + user + "/files/a.txt"));
    host::UnmapDrive('R');
    EXPECT_EQ(std::vector<std::string>{StickTrash() + "/info/a.txt.trashinfo"},
              InformationFilesBelow(Stick.HostPath()));
}

// A link on the stick goes to the stick's own trash, as every entry does: the link itself,
// moved in by a rename, whatever it points to (a file beside it, a folder, the home folder's
// file system, nothing), with its path below the top folder, so that it comes back wherever
// the stick is mounted next. What it points to stays where it is.
TEST_F(HostTrashOnAStick, ALinkGoesToItsFileSystemsOwnTrashAsTheLinkItself)
{
    OnStick->WriteFile("target.txt", "target");
    OnStick->WriteFile("folder/inside.txt", "inside");
    Drive.WriteFile("home.txt", "home");
    struct Row
    {
        const char* What;
        std::string Name;
        std::string Points;
    };
    const Row rows[] = {
        {"to a file beside it", "beside", "target.txt"},
        {"to a folder", "folder link", "folder"},
        {"to the home folder's file system", "home link", Drive.HostPath("home.txt")},
        {"to nothing", "dangling", "nowhere/at/all"},
    };
    std::map<std::string, std::string> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        fs::create_symlink(row.Points, OnStick->HostPath(row.Name));
        ASSERT_TRUE(host::MoveToTrash(OnStick->Path(row.Name))) << host::GetLastError();
        EXPECT_FALSE(fs::exists(fs::symlink_status(OnStick->HostPath(row.Name))));
        const std::string kept = StickTrash() + "/files/" + row.Name;
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(kept)));
        EXPECT_EQ(row.Points, fs::read_symlink(kept).string());
        expected[row.Name] = PathBelowTop(row.Name);
    }
    EXPECT_EQ(expected, EntriesOf(StickTrash()));
    EXPECT_TRUE(EntriesOf(HomeTrash).empty());
    EXPECT_EQ("target", OnStick->ReadFile("target.txt"));
    EXPECT_EQ("inside", OnStick->ReadFile("folder/inside.txt"));
    EXPECT_EQ("home", Drive.ReadFile("home.txt"));
}

// An entry reached through a second mount of the stick's file system (a bind mount of one of
// its folders) goes to the trash of that mount, whose top folder is the mount point: no
// rename leaves a mount, so the stick's own trash could not take it.
TEST_F(HostTrashOnAStick, AnEntryReachedThroughABindMountGoesToThatMountsTrash)
{
    fs::create_directories(Stick.HostPath() + "/shown");
    TBindMount bound(Stick.HostPath() + "/shown", Stick.HostPath() + "/bound");
    if (!bound.SkipReason().empty())
        GTEST_SKIP() << bound.SkipReason();
    const std::string user = std::to_string(geteuid());
    host::MapDrive('B', bound.HostPath());
    for (const std::string name : {"file.txt", "folder"}) {
        SCOPED_TRACE(name);
        const std::string entry = bound.HostPath() + "/" + name;
        if (name == "folder")
            fs::create_directories(entry + "/inner");
        else
            std::ofstream{entry} << "recycled";
        ASSERT_TRUE(host::MoveToTrash("B:\\" + name)) << host::GetLastError();
        EXPECT_FALSE(fs::exists(fs::symlink_status(entry)));
        EXPECT_TRUE(fs::exists(bound.HostPath() + "/.Trash-" + user + "/files/" + name));
    }
    host::UnmapDrive('B');
    EXPECT_EQ((std::map<std::string, std::string>{{"file.txt", "file.txt"}, {"folder", "folder"}}),
              EntriesOf(bound.HostPath() + "/.Trash-" + user));
    EXPECT_FALSE(fs::exists(StickTrash())) << "nothing made in the top folder of the file system it shows";
}

// An entry reached through a bind mount of a folder of the home folder's file system goes
// to the trash of the bind mount: the home trash cannot take it by a rename, and the climb
// to the file system's top folder stops at the mount point, so nothing is made at "/".
// A note left by the home trash's attempt stays with the failure of the last trash tried.
TEST_F(HostTrash, AnEntryReachedThroughABindMountGoesToThatMountsTrash)
{
    fs::create_directories(Drive.HostPath("shown"));
    TBindMount bound(Drive.HostPath("shown"), TestRootHostPath() + "/bound-" + std::to_string(getpid()));
    if (!bound.SkipReason().empty())
        GTEST_SKIP() << bound.SkipReason();
    const std::string user = std::to_string(geteuid());
    const std::string trash = bound.HostPath() + "/.Trash-" + user;
    const std::string rootTrash = "/.Trash-" + user;
    const bool rootTrashBefore = fs::exists(fs::symlink_status(rootTrash));
    // A trash that a failure made at "/" goes again, whatever happens: only its empty folders.
    struct TMadeAtRootGoes
    {
        std::string Folder;
        bool Before;
        ~TMadeAtRootGoes()
        {
            std::error_code ignored;
            for (const std::string& made : {Folder + "/files", Folder + "/info", Folder})
                if (!Before)
                    fs::remove(made, ignored);
        }
    } const madeAtRootGoes{rootTrash, rootTrashBefore};
    host::MapDrive('B', bound.HostPath());
    std::ofstream{bound.HostPath() + "/file.txt"} << "recycled";
    fs::create_directories(bound.HostPath() + "/folder/inner");
    for (const std::string name : {"file.txt", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(host::MoveToTrash("B:\\" + name)) << host::GetLastError();
        EXPECT_FALSE(fs::exists(fs::symlink_status(bound.HostPath() + "/" + name)));
        EXPECT_TRUE(fs::exists(trash + "/files/" + name));
    }
    EXPECT_EQ((std::map<std::string, std::string>{{"file.txt", "file.txt"}, {"folder", "folder"}}), EntriesOf(trash));
    EXPECT_TRUE(EntriesOf(HomeTrash).empty());
    EXPECT_EQ(rootTrashBefore, fs::exists(fs::symlink_status(rootTrash))) << "nothing made at \"/\"";

    // The home trash's information file cannot be taken back (the first Delete fault is the
    // recycling's own look at the entry), and no trash of the mount can take the entry.
    std::ofstream{bound.HostPath() + "/kept.txt"} << "kept";
    fs::create_directories(bound.HostPath() + "/.Trash");
    fs::permissions(bound.HostPath() + "/.Trash", fs::perms(01777));
    std::ofstream{bound.HostPath() + "/.Trash/" + user} << "not a folder";
    fs::remove_all(trash + "/info");
    std::ofstream{trash + "/info"} << "not a folder";
    host::InjectFault(host::HostCall::Delete, host::ERROR_ACCESS_DENIED, 1);
    EXPECT_FALSE(host::MoveToTrash("B:\\kept.txt"));
    host::ClearFaults();
    const std::string homeInfo = HomeTrash + "/info/kept.txt.trashinfo";
    EXPECT_EQ("Its information file \"" + host::HostToWindows(homeInfo).value_or(homeInfo) +
                  "\" could not be removed. The trash \"" + host::HostToWindows(trash).value_or(trash) +
                  "\" cannot take it.",
              host::GetLastFailureNote());
    EXPECT_EQ("kept", ReadHostFile(bound.HostPath() + "/kept.txt"));
    host::UnmapDrive('B');
}

// A file is recycled into the stick's own trash, also under a name taken there. A folder
// stays where it is, whole, with the reason: fusefat renames no folder over a folder, and a
// folder it renames plainly arrives empty (its source says "rename in libfat has bugs").
TEST_F(HostTrashOnFatThroughFuse, AFileGoesToTheSticksTrashAndAFolderStaysWhole)
{
    struct Row
    {
        const char* What;
        std::string Relative;
        std::string KeptName;
    };
    const Row rows[] = {
        {"a file", "plain.txt", "plain.txt"},
        {"a file of a name taken in the trash", "sub/plain.txt", "plain.txt.2"},
    };
    std::map<std::string, std::string> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        OnStick->WriteFile(row.Relative, row.What);
        ASSERT_TRUE(host::MoveToTrash(OnStick->Path(row.Relative)))
            << host::GetLastError() << " " << host::GetLastFailureNote();
        EXPECT_FALSE(OnStick->Exists(row.Relative));
        EXPECT_EQ(row.What, ReadHostFile(StickTrash() + "/files/" + row.KeptName));
        expected[row.KeptName] = PathBelowTop(row.Relative);
    }
    EXPECT_EQ(expected, EntriesOf(StickTrash()));
    for (const auto& entry : fs::directory_iterator(StickTrash() + "/info"))
        EXPECT_TRUE(HasDeletionDateOfNow(ReadHostFile(entry.path())));

    OnStick->WriteFile("folder/inner/inside.txt", "inside");
    EXPECT_FALSE(host::MoveToTrash(OnStick->Path("folder")));
    EXPECT_EQ(host::ERROR_ACCESS_DENIED, host::GetLastError());
    EXPECT_EQ("Its file system (fuse.fusefat) would lose the folder's contents in a rename.",
              host::GetLastFailureNote());
    EXPECT_EQ("inside", OnStick->ReadFile("folder/inner/inside.txt"));
    EXPECT_EQ(expected, EntriesOf(StickTrash())) << "its information file went again";
    EXPECT_FALSE(fs::exists(StickTrash() + "/files/folder")) << "its placeholder went again";
    EXPECT_TRUE(EntriesOf(HomeTrash).empty());
}

// Where the file system renames no folder over a folder (as FAT through FUSE), the folder's
// placeholder in the trash goes and the folder is renamed plainly onto its name: it is
// recycled whole, under the next number where its name is taken. Where the file system that
// holds the trash (asked by its device) is fusefat, whose rename of a folder empties it, or a
// FUSE mount whose daemon cannot be told (fusefat on a block device shows as "fuseblk"), the
// folder stays where it is instead, with the reason.
TEST_F(HostTrash, AFolderIsRenamedPlainlyWhereItsPlaceholderCannotBeReplaced)
{
    std::optional<TFakeMountTable> onExt4{std::in_place};
    onExt4->AddOnItsDevice(Drive.HostPath(""), "ext4");
    fs::create_directories(HomeTrash + "/files/taken");
    for (const std::string name : {"taken", "free"}) {
        SCOPED_TRACE(name);
        Drive.WriteFile(name + "/inner/inside.txt", name);
        host::InjectFault(host::HostCall::RenameNoReplace, EINVAL);
        host::InjectFault(host::HostCall::RenameOverPlaceholder, EPERM);
        ASSERT_TRUE(host::MoveToTrash(Drive.Path(name))) << host::GetLastError() << " " << host::GetLastFailureNote();
        host::ClearFaults();
        EXPECT_FALSE(Drive.Exists(name));
    }
    EXPECT_EQ("taken", ReadHostFile(HomeTrash + "/files/taken.2/inner/inside.txt"));
    EXPECT_EQ("free", ReadHostFile(HomeTrash + "/files/free/inner/inside.txt"));
    EXPECT_TRUE(fs::is_empty(HomeTrash + "/files/taken")) << "the folder left there is kept";
    EXPECT_EQ((std::map<std::string, std::string>{{"taken.2", Drive.HostPath("taken")},
                                                  {"free", Drive.HostPath("free")}}),
              EntriesOf(HomeTrash));
    onExt4.reset();

    struct Row
    {
        std::string Type;
        // The failure note; "" where the folder is recycled.
        std::string Note;
    };
    const Row rows[] = {
        {"fuse.fusefat", "Its file system (fuse.fusefat) would lose the folder's contents in a rename."},
        {"fuseblk", "Its file system (fuseblk) renames no folder over a folder, and might lose the folder's "
                    "contents in a plain rename."},
        {"fuse", "Its file system (fuse) renames no folder over a folder, and might lose the folder's contents "
                 "in a plain rename."},
        {"fuse.sshfs", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Type);
        fs::remove_all(HomeTrash);
        TFakeMountTable mounts;
        // Shown at another folder than the trash's: the device alone tells where it lies.
        mounts.AddOnItsDevice(Drive.HostPath(""), row.Type);
        Drive.WriteFile("kept/inner/inside.txt", "kept");
        host::InjectFault(host::HostCall::RenameNoReplace, EINVAL);
        host::InjectFault(host::HostCall::RenameOverPlaceholder, EPERM);
        EXPECT_EQ(row.Note.empty(), host::MoveToTrash(Drive.Path("kept")));
        host::ClearFaults();
        if (!row.Note.empty()) {
            EXPECT_EQ(host::ERROR_ACCESS_DENIED, host::GetLastError());
            EXPECT_EQ(row.Note, host::GetLastFailureNote());
        }
        const std::string arrived = row.Note.empty() ? HomeTrash + "/files/kept/" : Drive.HostPath("kept/");
        EXPECT_EQ("kept", ReadHostFile(arrived + "inner/inside.txt"));
        EXPECT_EQ(row.Note.empty(), fs::exists(HomeTrash + "/files/kept"));
        EXPECT_EQ(row.Note.empty() ? 1u : 0u, EntriesOf(HomeTrash).size());
        fs::remove_all(Drive.HostPath("kept"));
    }
}

namespace {

// A stick mounted through FUSE, reached directly or through a symbolic link to its mount
// point, and what the file system does to a folder's rename: "" where it keeps the
// folder's contents, else the refusal's note.
struct TFuseStickCase
{
    const char* Name;
    TFuseKind Kind;
    bool ThroughLink;
    const char* Refusal;
};

void PrintTo(const TFuseStickCase& stickCase, std::ostream* out)
{
    *out << stickCase.Name;
}

const char* const FuseFatLosesFolders = "Its file system (fuse.fusefat) would lose the folder's contents in a rename.";

const TFuseStickCase FuseStickCases[] = {
    {"ExFat", TFuseKind::ExFat, false, ""},
    {"Ntfs", TFuseKind::Ntfs, false, ""},
    {"FuseFat", TFuseKind::Fat, false, FuseFatLosesFolders},
    {"FuseFatThroughALink", TFuseKind::Fat, true, FuseFatLosesFolders},
    {"FuseFatOnABlockDevice", TFuseKind::FatOnBlockDevice, false,
     "Its file system (fuseblk) renames no folder over a folder, and might lose the folder's contents in a plain "
     "rename."},
};

class FolderOnAFuseStick : public testing::TestWithParam<TFuseStickCase>
{
protected:
    void SetUp() override
    {
        if (!Stick.SkipReason().empty())
            GTEST_SKIP() << Stick.SkipReason();
        if (GetParam().ThroughLink)
            fs::create_directory_symlink(Stick.HostPath(), Drive.HostPath("stick"));
    }

    // The Windows path of an entry on the stick, through the link where the case says so.
    std::string OnStick(const std::string& relative) const
    {
        const std::string root =
            GetParam().ThroughLink ? Drive.Path("stick") : host::HostToWindows(Stick.HostPath()).value_or("");
        return root + "\\" + relative;
    }
    std::string StickHostPath(const std::string& relative) const { return Stick.HostPath() + "/" + relative; }
    std::string StickTrash() const { return Stick.HostPath() + "/.Trash-" + std::to_string(geteuid()); }

    void WriteFolder(const std::string& relative) const
    {
        fs::create_directories(StickHostPath(relative + "/inner"));
        std::ofstream{StickHostPath(relative + "/inner/inside.txt")} << "inside";
    }
    // Whether the folder holds what WriteFolder put there.
    bool IsWhole(const std::string& hostFolder) const
    {
        return ReadHostFile(hostFolder + "/inner/inside.txt") == "inside";
    }

    TTempDrive Drive{'T'};
    TFuseFileSystem Stick{GetParam().Kind};
};

} // namespace

// A folder on the stick is recycled, renamed (also with "replace"), and moved within the
// stick: exFAT and NTFS rename folders whole and keep doing so; on fusefat, however it is
// mounted or reached, each is refused with the reason and the folder stays whole, with no
// placeholder and no information file left. A file there is recycled all the same.
TEST_P(FolderOnAFuseStick, KeepsTheFolderWholeOrRefusesItsRename)
{
    const std::string refusal = GetParam().Refusal;
    const bool refuses = !refusal.empty();
    std::ofstream{StickHostPath("plain.txt")} << "plain";
    ASSERT_TRUE(host::MoveToTrash(OnStick("plain.txt"))) << host::GetLastError() << host::GetLastFailureNote();
    EXPECT_EQ("plain", ReadHostFile(StickTrash() + "/files/plain.txt"));

    fs::create_directory(StickHostPath("sub"));
    struct Step
    {
        const char* What;
        std::function<bool()> Act;
        std::string Arrives;
    };
    const Step steps[] = {
        {"recycled", [&] { return host::MoveToTrash(OnStick("folder")); }, StickTrash() + "/files/folder"},
        {"renamed", [&] { return host::MoveFile(OnStick("folder"), OnStick("renamed"), false, false); },
         StickHostPath("renamed")},
        {"renamed with replace", [&] { return host::MoveFile(OnStick("folder"), OnStick("replaced"), true, false); },
         StickHostPath("replaced")},
        {"moved", [&] { return host::MoveFile(OnStick("folder"), OnStick("sub\\folder"), false, true); },
         StickHostPath("sub/folder")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        WriteFolder("folder");
        host::ClearLastFailureNote();
        EXPECT_EQ(!refuses, step.Act()) << host::GetLastError() << " " << host::GetLastFailureNote();
        if (refuses) {
            EXPECT_EQ(host::ERROR_ACCESS_DENIED, host::GetLastError());
            EXPECT_EQ(refusal, host::GetLastFailureNote());
            EXPECT_TRUE(IsWhole(StickHostPath("folder")));
            EXPECT_FALSE(fs::exists(step.Arrives)) << "no placeholder stays";
        } else {
            EXPECT_TRUE(IsWhole(step.Arrives));
            EXPECT_FALSE(fs::exists(StickHostPath("folder")));
        }
    }
    EXPECT_EQ(refuses ? 1u : 2u, EntriesOf(StickTrash()).size()) << "the file, and the folder where recycled";
}

INSTANTIATE_TEST_SUITE_P(HostTrash, FolderOnAFuseStick, testing::ValuesIn(FuseStickCases),
                         [](const testing::TestParamInfo<TFuseStickCase>& info) { return info.param.Name; });
