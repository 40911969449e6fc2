#pragma once

#include "core/errors/Error.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Told each name's index and its outcome, as the traced call leaves it in FunStatContext.
using TRecycleReport = std::function<void(size_t index, TFunStatContext& outcome)>;
// Asked before each name is taken on and before its entry moves: false stops there.
using TRecycleGoOn = std::function<bool()>;
// Moves files and folders to the recycle bin, in one call to the trash, so that their
// information files reach the disk together rather than one by one; each name's outcome is
// reported once its entry moved or failed. Traced for each name: "Failed to recycle.", with
// the failure note; a name too long for the recycle bin's list panics "Size too big." and
// is not touched. A name left in place because `goOn` said to stop is reported without a
// failure.
void RecycleFiles(const std::vector<std::string>& names, const TRecycleReport& report, const TRecycleGoOn& goOn = {});

// Reads a whole file into the buffer; gives the number of bytes read. A file larger than
// the capacity is refused ("File size too big."), or, with `truncate`, read only as far
// as the capacity with a warning. Traced.
int32_t LoadFileToBuffer(const std::string& name, uint8_t* buffer, int32_t capacity, bool truncate);

// Creates or replaces the file with the buffer's bytes; a failed save leaves the old file
// as it was. Traced: "Failed to save.".
void SaveBufferToFile(const std::string& name, const uint8_t* buffer, int32_t size);

// Told the bytes hashed so far; answers true to abort.
using THashProgress = std::function<bool(uint64_t hashed)>;

// The file's SHA-1 as 40 upper-case hexadecimal digits, or "" after a failure or an
// abort. Traced.
std::string HashFile(const std::string& name, const THashProgress& progress = {});
