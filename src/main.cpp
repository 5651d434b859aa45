#include "app/MDIMain.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStringList documents;
    for (const std::string& path : platform::commandLineDocuments())
        documents.append(QString::fromStdString(path));
    app::MDIMain window(documents);
    window.show();
    return application.exec();
}
