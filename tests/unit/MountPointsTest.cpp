/*
 * Checks which mounted file systems are offered as drives, first from a made-up mount table and
 * then on the running machine; nothing here is built on Windows.
 */
#include "platform/Disks.h"

#include <gtest/gtest.h>

#ifndef _WIN32

TEST(MountPointsTest, RealFileSystemsAreListedOnceWithBlanksDecoded)
{
    // Fields are device, mount point and type. The overlay row is listed without a /dev/ device,
    // so the device name alone cannot decide. "\040" is octal for a blank.
    const std::string table = "/dev/sda1 / ext4 rw,relatime 0 0\n"
                              "proc /proc proc rw,nosuid 0 0\n"
                              "sysfs /sys sysfs rw 0 0\n"
                              "tmpfs /run tmpfs rw 0 0\n"
                              "devpts /dev/pts devpts rw 0 0\n"
                              "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                              "/dev/sdb1 /media/My\\040Stick vfat rw 0 0\n"
                              "/dev/sda2 /home btrfs rw 0 0\n"
                              "/dev/sda2 /home btrfs rw 0 0\n"
                              "overlay /var/lib/box overlay rw 0 0\n"
                              "\n";
    EXPECT_EQ(platform::mountPoints(table),
              (std::vector<std::string>{"/", "/media/My Stick", "/home", "/var/lib/box"}));
}

TEST(MountPointsTest, ThisMachineHasAtLeastOneDrive)
{
    EXPECT_FALSE(platform::driveList().empty());
}

#endif
