#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Runs a program (found on PATH) with its arguments and waits for it; its standard
// output goes to `output` when given. True when it ran and exited with 0.
bool RunProgram(const std::vector<std::string>& arguments, std::string* output = nullptr);

// A fresh temporary folder (host path) for the benchmark's data.
std::string MakeScratchFolder(const std::string& prefix);

// Writes back what is written and drops the folder's files from the page cache, so that
// each side of a pair reads from the disk and neither pays for the other's writing. Only
// the benchmark's own files are dropped: the machine's other work keeps its cache.
void FlushFolderCaches(const std::string& hostFolder);

// Reads every file below the folder once and then drops it from the page cache: on some
// virtual disks the first read of freshly written data is several times slower than any
// later one, whichever program reads, so the first timed side would pay for it alone.
void ReadFolderOnce(const std::string& hostFolder);

double Median(std::vector<double> values);

// The first line of /proc/loadavg, printed beside interleaved pairs.
std::string LoadAverage();

// Prints the type of the folder's file system, with a warning when it keeps files in
// memory, where the timings say nothing about a disk.
void PrintFileSystemType(const std::string& hostFolder);

// A fast generator of the benchmarks' made-up data (xorshift): the same seed gives the
// same data in every run.
uint64_t NextRandom(uint64_t& state);
// A number from 0 to bound - 1.
int RandomBelow(uint64_t& state, int bound);

// Interleaved pairs of our side against a tool's: the seconds of each side of each pair,
// and the least ratio of the tool's time to ours that passes.
struct TTimedPairs
{
    std::string Tool;
    double Target = 1;
    std::vector<double> Ours = {};
    std::vector<double> Theirs = {};

    // Times one pair, the side that goes first alternating from pair to pair, and gives the
    // iteration our side's time. A side gives its seconds, negative when it failed; then
    // the benchmark is skipped with the reason and the answer is false.
    bool TimePair(benchmark::State& state, const std::function<double()>& ours, const std::function<double()>& theirs);
    // Every pair with its ratio, then the medians and the ratios' median and range, with
    // PASS or FAIL against the target; the name padded to `width`.
    void Print(const std::string& name, int width) const;
};

// Console output as usual, keeping the best seconds per iteration of each benchmark.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    TRatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints "ours ... theirs ... ratio" with the ratio theirs / ours: 1 or more means
    // at least as fast as the reference program. `bytes` is the data of one iteration.
    void PrintRatio(const std::string& ours, const std::string& theirs, double bytes) const;
    // The same with the rates in another unit: `amount` of it in one iteration.
    void PrintRatio(const std::string& ours, const std::string& theirs, double amount, const char* unit) const;
    // The same with the milliseconds of one iteration.
    void PrintTimeRatio(const std::string& ours, const std::string& theirs) const;

private:
    std::map<std::string, double> Seconds;
};
