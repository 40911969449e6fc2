#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/magic.h>
#include <spawn.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool RunProgram(const std::vector<std::string>& arguments, std::string* output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(child, &status, 0);
    if (output != nullptr)
        *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string MakeScratchFolder(const std::string& prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
}

TRatioReporter::TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
{
}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
            continue;
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        const std::string name = run.run_name.function_name;
        if (!Seconds.count(name) || seconds < Seconds.at(name))
            Seconds[name] = seconds;
    }
}

void TRatioReporter::PrintRatio(const std::string& ours, const std::string& theirs, double bytes) const
{
    PrintRatio(ours, theirs, bytes / (1u << 20), "MiB/s");
}

void TRatioReporter::PrintRatio(const std::string& ours, const std::string& theirs, double amount,
                                const char* unit) const
{
    const auto mine = Seconds.find(ours);
    const auto reference = Seconds.find(theirs);
    if (mine == Seconds.end() || reference == Seconds.end())
        return;
    std::printf("%-22s %8.0f %s   %-18s %8.0f %s   ratio %.2f\n", ours.c_str(), amount / mine->second, unit,
                theirs.c_str(), amount / reference->second, unit, reference->second / mine->second);
}

void TRatioReporter::PrintTimeRatio(const std::string& ours, const std::string& theirs) const
{
    const auto mine = Seconds.find(ours);
    const auto reference = Seconds.find(theirs);
    if (mine == Seconds.end() || reference == Seconds.end())
        return;
    std::printf("%-24s %8.3f ms   %-18s %8.3f ms   ratio %.2f\n", ours.c_str(), 1000 * mine->second, theirs.c_str(),
                1000 * reference->second, reference->second / mine->second);
}

namespace {

// Calls `visit` with each regular file below the folder, opened to read.
void ForEachFileOpened(const std::string& hostFolder, const std::function<void(int file)>& visit)
{
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(hostFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const int file = open(it->path().c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        visit(file);
        close(file);
    }
}

} // namespace

void FlushFolderCaches(const std::string& hostFolder)
{
    sync();
    ForEachFileOpened(hostFolder, [](int file) { posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED); });
}

void ReadFolderOnce(const std::string& hostFolder)
{
    std::vector<char> buffer(4 << 20);
    ForEachFileOpened(hostFolder, [&](int file) {
        while (read(file, buffer.data(), buffer.size()) > 0) {
        }
    });
    FlushFolderCaches(hostFolder);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string LoadAverage()
{
    std::ifstream load("/proc/loadavg");
    std::string text;
    std::getline(load, text);
    return text;
}

void PrintFileSystemType(const std::string& hostFolder)
{
    struct statfs info = {};
    if (statfs(hostFolder.c_str(), &info) != 0) {
        std::printf("file system of %s: unknown\n", hostFolder.c_str());
        return;
    }
    const std::map<long, const char*> names = {{EXT4_SUPER_MAGIC, "ext2/3/4"},     {XFS_SUPER_MAGIC, "xfs"},
                                               {BTRFS_SUPER_MAGIC, "btrfs"},       {TMPFS_MAGIC, "tmpfs"},
                                               {OVERLAYFS_SUPER_MAGIC, "overlay"}, {NFS_SUPER_MAGIC, "nfs"}};
    const auto name = names.find(static_cast<long>(info.f_type));
    std::printf("file system of %s: %s (0x%lx)\n", hostFolder.c_str(), name != names.end() ? name->second : "other",
                static_cast<unsigned long>(info.f_type));
    if (info.f_type == TMPFS_MAGIC)
        std::printf("WARNING: %s is on tmpfs; set TMPDIR to a folder on a disk\n", hostFolder.c_str());
}

uint64_t NextRandom(uint64_t& state)
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

int RandomBelow(uint64_t& state, int bound)
{
    return static_cast<int>(NextRandom(state) % static_cast<uint64_t>(bound));
}

bool TTimedPairs::TimePair(benchmark::State& state, const std::function<double()>& ours,
                           const std::function<double()>& theirs)
{
    const bool oursFirst = Ours.size() % 2 == 0;
    const double first = oursFirst ? ours() : theirs();
    const double second = oursFirst ? theirs() : ours();
    const double mine = oursFirst ? first : second;
    const double reference = oursFirst ? second : first;
    if (mine < 0 || reference < 0) {
        state.SkipWithError(mine < 0 ? "our side failed" : "the tool failed");
        return false;
    }
    Ours.push_back(mine);
    Theirs.push_back(reference);
    state.SetIterationTime(mine);
    return true;
}

void TTimedPairs::Print(const std::string& name, int width) const
{
    if (Ours.empty()) {
        std::printf("FAIL  %s: no pair was timed\n", name.c_str());
        return;
    }
    const int toolWidth = static_cast<int>(Tool.size());
    std::vector<double> ratios;
    for (size_t i = 0; i < Ours.size(); ++i) {
        ratios.push_back(Theirs[i] / Ours[i]);
        std::printf("%-*s pair %zu (%s first): ours %8.1f ms   %-*s %8.1f ms   ratio %.2f\n", width, name.c_str(),
                    i + 1, i % 2 == 0 ? "ours" : "tool", 1000 * Ours[i], toolWidth, Tool.c_str(), 1000 * Theirs[i],
                    ratios.back());
    }
    const double ratio = Median(ratios);
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%s  %-*s ours %8.1f ms   %s %8.1f ms   median ratio of %zu pairs %.2f, range %.2f-%.2f (target "
                "%.1f)\n",
                ratio >= Target ? "PASS" : "FAIL", width, name.c_str(), 1000 * Median(Ours), Tool.c_str(),
                1000 * Median(Theirs), ratios.size(), ratio, *lowest, *highest, Target);
}
