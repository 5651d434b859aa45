#include "app/MDIMain.h"
#include "app/StartupProbe.h"
#include "components/FontWarmup.h"
#include "components/IconThemeFiles.h"
#include "components/NativePath.h"
#include "platform/Platform.h"
#include "platform/StartupTrace.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    platform::traceStartup("main entered");
    // The fonts are read on another thread while the toolkit starts and the main window is built.
    components::FontWarmup::begin();
    // A document named like one of the toolkit's options ("-reverse") must not be taken as one.
    platform::takeDocumentArguments(argc, argv);
    QApplication application(argc, argv);
    components::FontWarmup::applicationReady();
    // The toolbar asks the icon theme for its icons' names; its folders are listed meanwhile.
    components::listIconThemeAhead();
    platform::traceStartup("QApplication created");
    app::StartupProbe::install();
    // Wayland desktops match the window to its desktop entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(RAVELIN_APP_ID));
    QStringList documents;
    for (const std::string& path : platform::commandLineDocuments(argc, argv))
        documents.append(components::pathFromNative(path));
    app::MDIMain window(documents);
    components::FontWarmup::finish();
    platform::traceStartup("main window built");
    window.show();
    platform::traceStartup("main window shown");
    return application.exec();
}
