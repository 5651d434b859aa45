/*
 * Builds a private world for each test by pointing environment variables and the program directory
 * into one temporary folder, then filling that folder with a documents setting and a device list.
 * SetUp has to run before a window is started or a setting is written, since both depend on these
 * redirections. TearDown works in the opposite direction: the window goes first, while the
 * temporary paths still apply, and then the earlier environment is put back.
 */
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "platform/Platform.h"
#include "settings/Store.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

void AppFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    setenv("RAVELIN_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toLocal8Bit().constData(), 1);
    // Journals of unsaved documents go to the per-user data folder: this test's own.
    if (const char* data = std::getenv("XDG_DATA_HOME"))
        m_dataHome = data;
    // The old value was copied into a string first, because a later setenv can invalidate the
    // pointer getenv returned. A variable that was unset leaves the optional empty, and TearDown
    // then unsets it again.
    setenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit().constData(), 1);
    if (const char* config = std::getenv("XDG_CONFIG_HOME"))
        m_configHome = config;
    setenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit().constData(), 1);
    // The gputils headers a test sees are its own (none, unless it puts some there or lets the real
    // look-up run), so no test depends on what this machine has installed.
    if (const char* headers = std::getenv("GPUTILS_HEADER_PATH"))
        m_headerPath = headers;
    setenv("GPUTILS_HEADER_PATH", m_dir.filePath(QStringLiteral("gputils-headers")).toLocal8Bit().constData(), 1);
    setDocumentsFolder(m_dir.path());
    platform::setProgramDirectoryForTesting(m_dir.path().toStdString());
    writeDeviceList(
        "PIC12F675: PBC GPIO=6\nPIC16F84: PBC PORTA=5 PORTB=8\nPIC18F452: PORTA=7 PORTB=8 PORTC=8 PORTD=8 PORTE=3\n");
}

void AppFixture::TearDown()
{
    if (main) {
        // The unique_ptr owns the window, so the window must not delete itself as well.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main.reset();
    }
    QApplication::processEvents();
    platform::setProgramDirectoryForTesting("");
    unsetenv("RAVELIN_SETTINGS");
    if (m_dataHome)
        setenv("XDG_DATA_HOME", m_dataHome->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (m_configHome)
        setenv("XDG_CONFIG_HOME", m_configHome->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (m_headerPath)
        setenv("GPUTILS_HEADER_PATH", m_headerPath->c_str(), 1);
    else
        unsetenv("GPUTILS_HEADER_PATH");
    EXPECT_TRUE(prompter.allAnswered()) << "answers left unused";
}

build::CompilerScreen* AppFixture::outputWindow() const
{
    return main ? main->compileSession().screen.data() : nullptr;
}

app::MDIMain& AppFixture::start(const QString& commandLine)
{
    // An empty command line becomes an empty list, not a list holding one empty name.
    return startWith(commandLine.isEmpty() ? QStringList() : QStringList{commandLine});
}

app::MDIMain& AppFixture::startWith(const QStringList& documents)
{
    main = std::make_unique<app::MDIMain>(documents, &prompter);
    main->show();
    QApplication::processEvents();
    return *main;
}

bool AppFixture::closeMain()
{
    // A refused close returns false. The pointer is kept in either case, and TearDown destroys the
    // window.
    const bool closed = main->close();
    QApplication::processEvents();
    return closed;
}

void AppFixture::setSetting(const char* section, const char* key, const std::string& value)
{
    settings::write(section, key, value);
}

std::string AppFixture::setting(const char* section, const char* key, const std::string& def)
{
    return settings::read(section, key, def);
}

void AppFixture::setDocumentsFolder(const QString& folder)
{
    // QFile doesn't create missing folders, so this one must exist before the write.
    QDir().mkpath(m_dir.filePath(QStringLiteral("config")));
    writeFile(QStringLiteral("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(folder) + "\"\n");
}

void AppFixture::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(m_dir.filePath(name));
    // A failed ASSERT leaves this function alone; the calling test runs on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray AppFixture::readFile(const QString& name) const
{
    QFile file(m_dir.filePath(name));
    // A missing file and an empty one both give an empty array, which lets tests poll for a file
    // that isn't there yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
