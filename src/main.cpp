#include "app/MDIMain.h"
#include "app/StartupProbe.h"
#include "components/NativePath.h"
#include "platform/Platform.h"
#include "platform/StartupTrace.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    platform::traceStartup("main entered");
    // A document named like one of the toolkit's options ("-reverse") must not be taken as one.
    platform::takeDocumentArguments(argc, argv);
    QApplication application(argc, argv);
    platform::traceStartup("QApplication created");
    app::StartupProbe::install();
    // Wayland desktops match the window to its desktop entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(RAVELIN_APP_ID));
    QStringList documents;
    for (const std::string& path : platform::commandLineDocuments(argc, argv))
        documents.append(components::pathFromNative(path));
    app::MDIMain window(documents);
    platform::traceStartup("main window built");
    window.show();
    platform::traceStartup("main window shown");
    return application.exec();
}
