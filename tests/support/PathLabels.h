#pragma once

#include <string>
#include <vector>

class TPathLabel;
class TTempDrive;

// Two folders side by side below a long parent, whose 128-character names differ only at
// their ends, each holding "file.txt": their paths on the drive, without its letter.
std::vector<std::string> MakeLongSiblingFolders(const TTempDrive& drive);

// The path, too long for the label's one line, shows its start and its end within the line,
// its middle given way, and is the label's hint whole.
void ExpectElidedInTheMiddle(const TPathLabel& label, const std::string& path);
