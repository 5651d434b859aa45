#pragma once
// A settings file of its own per test, in a fresh folder, with the program folder at a fixed place.

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
// The Windows build of these tests runs under Wine, whose C runtime names these differently; an
// empty value removes the variable there.
inline int setenv(const char* name, const char* value, int)
{
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name)
{
    return _putenv_s(name, "");
}
#endif

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("ravelin-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::remove_all(documents());
        std::filesystem::create_directories(m_dir);
        setenv("RAVELIN_SETTINGS", file().string().c_str(), 1);
        platform::setProgramDirectoryForTesting("/opt/tallowby");
        // The user's documents folder, as the desktop's user-dirs file names it, is this test's own;
        // the file lies beside the test's folder, whose contents some tests check.
        std::filesystem::create_directories(configHome());
        writeText(configHome() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents().string() + "\"\n");
        setenv("XDG_CONFIG_HOME", configHome().string().c_str(), 1);
    }
    void TearDown() override
    {
        platform::setProgramDirectoryForTesting("");
        unsetenv("RAVELIN_SETTINGS");
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_dir);
        std::filesystem::remove_all(configHome());
        std::filesystem::remove_all(documents());
    }

    std::filesystem::path file() const { return m_dir / "s.ini"; }
    std::filesystem::path documents() const { return m_dir.string() + "-documents"; }
    std::filesystem::path configHome() const { return m_dir.string() + "-config"; }

    static void writeText(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string readText(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_dir;
};
