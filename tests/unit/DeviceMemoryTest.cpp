/*
 * Checks the memory of which device was last chosen for each source file. Entries are kept from
 * oldest to newest, one for each path, and are written as lines of device, tab and path. The tests
 * add entries, render them to text, parse that text and recall devices from the result, with the
 * last flag deciding whether the case of a path is ignored.
 */
#include "app/logic/DeviceMemory.h"

#include <gtest/gtest.h>

#include <string>

using namespace app;

namespace {

TEST(DeviceMemoryTest, TheNewestEntryOfAPathIsKeptAndReadBack)
{
    std::vector<RememberedDevice> entries;
    EXPECT_TRUE(rememberDevice(entries, "/a/one.pbp", "PIC16F84", false));
    EXPECT_TRUE(rememberDevice(entries, "/a/two.pbp", "PIC12F675", false));
    EXPECT_TRUE(rememberDevice(entries, "/a/one.pbp", "PIC18F452", false));
    const std::string bytes = renderDeviceMemory(entries);
    // The second choice for one.pbp replaced its first entry and moved to the end, so two.pbp now
    // comes first.
    EXPECT_EQ(bytes, "PIC12F675\t/a/two.pbp\nPIC18F452\t/a/one.pbp\n");
    const auto read = parseDeviceMemory(bytes, false);
    EXPECT_EQ(recallDevice(read, "/a/one.pbp", false), "PIC18F452");
    EXPECT_EQ(recallDevice(read, "/a/two.pbp", false), "PIC12F675");
    EXPECT_EQ(recallDevice(read, "/a/ONE.pbp", false), std::nullopt);
    EXPECT_EQ(recallDevice(read, "/a/ONE.pbp", true), "PIC18F452");
}

TEST(DeviceMemoryTest, PastTheLimitTheOldestGo)
{
    std::vector<RememberedDevice> entries;
    // Five entries too many push out /f0 to /f4, which leaves /f5 as the oldest.
    for (std::size_t i = 0; i < DeviceMemoryLimit + 5; ++i)
        ASSERT_TRUE(rememberDevice(entries, "/f" + std::to_string(i), "PIC16F84", false));
    EXPECT_EQ(entries.size(), DeviceMemoryLimit);
    EXPECT_EQ(recallDevice(entries, "/f4", false), std::nullopt);
    EXPECT_EQ(recallDevice(entries, "/f5", false), "PIC16F84");
    // Chosen again, an old file becomes the newest and outlives the others.
    ASSERT_TRUE(rememberDevice(entries, "/f5", "PIC18F452", false));
    // Since /f5 has just moved to the end, adding /g pushes out /f6 instead.
    ASSERT_TRUE(rememberDevice(entries, "/g", "PIC16F84", false));
    EXPECT_EQ(recallDevice(entries, "/f5", false), "PIC18F452");
    EXPECT_EQ(recallDevice(entries, "/f6", false), std::nullopt);
    // A file longer than the limit (written by hand) is cut to its newest entries.
    std::string bytes = renderDeviceMemory(entries) + "PIC12F675\t/h\n";
    const auto read = parseDeviceMemory(bytes, false);
    EXPECT_EQ(read.size(), DeviceMemoryLimit);
    EXPECT_EQ(read.back().path, "/h");
}

TEST(DeviceMemoryTest, WhatTheFileCannotHoldIsNotRememberedAndBrokenLinesArePassedOver)
{
    std::vector<RememberedDevice> entries;
    // Tabs and line feeds separate the parts of the file, so a path or device holding one could
    // not be read back; an empty part is refused as well.
    for (const auto& [path, device] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "PIC16F84"}, {"/a\tb", "PIC16F84"}, {"/a\nb", "PIC16F84"}, {"/a", ""}, {"/a", "PIC\n"}})
        EXPECT_FALSE(rememberDevice(entries, path, device, false)) << path << "|" << device;
    EXPECT_TRUE(entries.empty());
    // The first three lines lack a tab, a device and a path. The other two count: a carriage
    // return before the line feed is not part of the path, a blank inside it is, and the last line
    // needs no line end.
    const auto read = parseDeviceMemory("no tab here\n\t/x\nPIC16F84\t\nPIC16F84\t/ok\r\nPIC12F675\t/a b", false);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(recallDevice(read, "/ok", false), "PIC16F84");
    EXPECT_EQ(recallDevice(read, "/a b", false), "PIC12F675");
}

} // namespace
