#include "host/HostPathText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostPathText, TrailingSlashesGoButTheRootStays)
{
    EXPECT_EQ("/a/b", host::StripTrailingSlashes("/a/b/"));
    EXPECT_EQ("/a/b", host::StripTrailingSlashes("/a/b//"));
    EXPECT_EQ("/a/b", host::StripTrailingSlashes("/a/b"));
    EXPECT_EQ("/", host::StripTrailingSlashes("/"));
    EXPECT_EQ("/", host::StripTrailingSlashes("//"));
}

TEST(HostPathText, APathLiesUnderARootComponentWise)
{
    EXPECT_TRUE(host::IsHostPathUnder("/srv/data", "/srv/data"));
    EXPECT_TRUE(host::IsHostPathUnder("/srv/data", "/srv/data/a"));
    EXPECT_FALSE(host::IsHostPathUnder("/srv/data", "/srv/database"));
    EXPECT_FALSE(host::IsHostPathUnder("/srv/data", "/srv"));
    EXPECT_TRUE(host::IsHostPathUnder("/", "/anything/at/all"));
}

TEST(HostPathText, APathIsItsFolderAndItsName)
{
    EXPECT_EQ("c.txt", host::NameOfHostPath("/a/b/c.txt"));
    EXPECT_EQ("/a/b", host::FolderOfHostPath("/a/b/c.txt"));
    EXPECT_EQ("a", host::NameOfHostPath("/a"));
    EXPECT_EQ("/", host::FolderOfHostPath("/a"));
    EXPECT_EQ("a", host::NameOfHostPath("a"));
}

TEST(HostPathText, ACharacterIsAWellFormedSequenceElseOneByte)
{
    EXPECT_EQ(1u, host::CharacterLength("a", 0));
    EXPECT_EQ(2u, host::CharacterLength("\xC3\xA9", 0));         // é
    EXPECT_EQ(3u, host::CharacterLength("\xE2\x82\xAC", 0));     // €
    EXPECT_EQ(4u, host::CharacterLength("\xF0\x9F\x98\x80", 0)); // an emoji
    EXPECT_EQ(1u, host::CharacterLength("\xC3", 0));             // cut short
    EXPECT_EQ(1u, host::CharacterLength("\xC0\xAF", 0));         // overlong
    EXPECT_EQ(1u, host::CharacterLength("\xED\xA0\x80", 0));     // a surrogate
    EXPECT_EQ(1u, host::CharacterLength("\xF4\x90\x80\x80", 0)); // above U+10FFFF
    EXPECT_EQ(1u, host::CharacterLength("\xE2\x82x", 0));        // a broken continuation
    EXPECT_EQ(2u, host::CharacterLength("a\xC3\xA9", 1));
}

} // namespace
