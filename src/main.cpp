#include "app/MDIMain.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Wayland desktops match the window to its desktop entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(RAVELIN_APP_ID));
    QStringList documents;
    for (const std::string& path : platform::commandLineDocuments())
        documents.append(QString::fromStdString(path));
    app::MDIMain window(documents);
    window.show();
    return application.exec();
}
