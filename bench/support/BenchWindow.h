#pragma once
// The main window of a benchmark, with one document, over a settings file, a program folder with a
// device list and a per-user data folder of the benchmark's own, so that no user's settings,
// journals or files are touched.

#include "app/MDIMain.h"
#include "components/Prompter.h"
#include "editor/frmEditor.h"
#include "platform/Platform.h"

#include <QApplication>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

class PrivateFolders {
public:
    PrivateFolders()
    {
        setenv("RAVELIN_SETTINGS", qPrintable(m_dir.filePath("settings.ini")), 1);
        setenv("XDG_DATA_HOME", qPrintable(m_dir.filePath("data")), 1);
        platform::setProgramDirectoryForTesting(m_dir.path().toStdString());
        m_ok = write("device.ide", "PIC16F877: PORTA=6 PORTB=8 PORTC=8\n");
    }
    ~PrivateFolders() { platform::setProgramDirectoryForTesting(""); }

    // False when the folder or the device list could not be made.
    bool ok() const { return m_ok; }
    // Writes a file into the program folder; its path, or nothing when it could not be written.
    QString file(const QString& name, const QByteArray& bytes)
    {
        return write(name, bytes) ? m_dir.filePath(name) : QString();
    }

private:
    bool write(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_dir.filePath(name));
        return m_dir.isValid() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
};

class BenchWindow {
public:
    // Shown at 800 x 600 with the file `name` holding `text` as its document; `settings`, when given,
    // is the settings file the window starts from (an INI text: "[Startup]\nFolding=1\n").
    BenchWindow(const QString& name, const QByteArray& text, const QByteArray& settings = {})
    {
        const QString file = m_folders.file(name, text);
        if (!m_folders.ok() || file.isEmpty())
            return;
        if (!settings.isEmpty() && m_folders.file(QStringLiteral("settings.ini"), settings).isEmpty())
            return;
        m_main = std::make_unique<app::MDIMain>(QStringList{file}, &m_prompter);
        m_main->setAttribute(Qt::WA_DeleteOnClose, false);
        m_main->resize(800, 600);
        m_main->show();
        QApplication::processEvents();
    }

    // Nothing when the window could not be started.
    app::MDIMain* main() const { return m_main.get(); }
    editor::frmEditor* document() const { return m_main ? m_main->activeDocument() : nullptr; }

private:
    PrivateFolders m_folders;
    components::QtPrompter m_prompter;
    std::unique_ptr<app::MDIMain> m_main;
};
