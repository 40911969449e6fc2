#pragma once

#include <cstddef>
#include <string>

// Host path texts, taken apart and compared on the text alone: no call asks the file
// system, and none knows of drive letters (Drives.h).
namespace host {

// "/a/b/" to "/a/b" ("/" stays).
std::string StripTrailingSlashes(std::string hostPath);
// Whether an absolute host path is the root or lies below it, component-wise
// ("/srv/database" is not below "/srv/data").
bool IsHostPathUnder(const std::string& root, const std::string& hostPath);
// The last name of a host path, and the folder that holds it ("/" for "/a").
std::string NameOfHostPath(const std::string& hostPath);
std::string FolderOfHostPath(const std::string& hostPath);
// The bytes of the character that begins at the position: a well-formed UTF-8 sequence,
// else the one byte, which a name shows as a character of its own.
size_t CharacterLength(const std::string& text, size_t at);

} // namespace host
