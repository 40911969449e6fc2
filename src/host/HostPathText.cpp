#include "host/HostPathText.h"

namespace host {

std::string StripTrailingSlashes(std::string hostPath)
{
    while (hostPath.size() > 1 && hostPath.back() == '/')
        hostPath.pop_back();
    return hostPath;
}

bool IsHostPathUnder(const std::string& root, const std::string& hostPath)
{
    if (root == "/")
        return true;
    if (hostPath.compare(0, root.size(), root) != 0)
        return false;
    return hostPath.size() == root.size() || hostPath[root.size()] == '/';
}

std::string NameOfHostPath(const std::string& hostPath)
{
    const size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string FolderOfHostPath(const std::string& hostPath)
{
    const size_t slash = hostPath.find_last_of('/');
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

size_t CharacterLength(const std::string& text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 1;
    if (length == 1 || at + length > text.size())
        return 1;
    // The second byte's range rules out overlong forms, surrogates and code points above U+10FFFF.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < lowest || second > highest)
        return 1;
    for (size_t i = 2; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace host
