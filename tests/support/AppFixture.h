#pragma once
// A main window started against a temporary program folder and settings file, with a scripted
// Prompter. Each test gets its own folder, so nothing leaks between tests.

#include "support/ScriptedPrompter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace build {
class CompilerScreen;
}
namespace app {
class MDIMain;
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the main window with one command-line document (empty: none), or with several.
    app::MDIMain& start(const QString& commandLine = {});
    app::MDIMain& startWith(const QStringList& documents);
    // The main window's compiler output window while it is open, else nullptr.
    build::CompilerScreen* outputWindow() const;
    // Closes the main window as its close box does; true when it closed.
    bool closeMain();

    void setSetting(const char* section, const char* key, const std::string& value);
    std::string setting(const char* section, const char* key, const std::string& def = "<absent>");
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString programDir() const { return m_dir.path(); }
    // Where the user's documents folder is (the desktop's user-dirs file says so); the program folder
    // unless a test moves it.
    void setDocumentsFolder(const QString& folder);
    void writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& name) const;
    // Puts a device list beside the "program".
    void writeDeviceList(const QByteArray& lines) { writeFile(QStringLiteral("device.ide"), lines); }

    ScriptedPrompter prompter;
    std::unique_ptr<app::MDIMain> main;

private:
    QTemporaryDir m_dir;
    std::optional<std::string> m_dataHome;
    std::optional<std::string> m_configHome;
    std::optional<std::string> m_headerPath;
};
