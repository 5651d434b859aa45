/*
 * Adds two folders and a source file once AppFixture's SetUp() has run, and deletes the windows a
 * test left before AppFixture's TearDown() runs.
 */
#include "support/WineFixture.h"

#include "support/ProgrammerWindows.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"

#include <QDir>
#include <QFile>

void WineFixture::SetUp()
{
    AppFixture::SetUp();
    // The folder has to be there before the document is written into it.
    QDir(programDir()).mkpath(QStringLiteral("my src"));
    QDir(programDir()).mkpath(QStringLiteral("PicBasic Pro"));
    writeFile(QStringLiteral("my src/blink prog.pbp"), "HIGH 0\r\n");
}

void WineFixture::TearDown()
{
    delete outputWindow();
    destroyProgrammerOptions();
    AppFixture::TearDown();
}

std::string WineFixture::document() const
{
    return path(QStringLiteral("my src/blink prog.pbp")).toStdString();
}

std::string WineFixture::windowsProgram(const QString& name, const QByteArray& bytes)
{
    // A file of that name from an earlier call is removed first, so the bytes go into a new file;
    // when there is none, remove() just returns false.
    QFile::remove(path(name));
    writeFile(name, bytes);
    return path(name).toStdString();
}
