#include "app/MDIMain.h"
#include "platform/Platform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    app::MDIMain window(QString::fromStdString(platform::commandLineText()));
    window.show();
    return application.exec();
}
