#pragma once
// A program folder and settings file of the benchmark's own, so that a main window opened by a
// benchmark touches no user's files: a device list with one device, and room for the files it opens.

#include "platform/Platform.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace bench {

class ProgramFolder {
public:
    ProgramFolder()
    {
        setenv("RAVELIN_SETTINGS", qPrintable(m_dir.filePath("settings.ini")), 1);
        platform::setProgramDirectoryForTesting(m_dir.path().toStdString());
        m_ready = !write("device.ide", "PIC16F877: PORTA=6 PORTB=8 PORTC=8\n").isEmpty();
    }
    ~ProgramFolder() { platform::setProgramDirectoryForTesting(""); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    bool ready() const { return m_ready; }
    // Writes a file into the folder; its path, or nothing when it could not be written.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

} // namespace bench
