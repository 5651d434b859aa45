/*
 * Builds a fixed-size dialog whose layout is given in twips and turned into pixels for the
 * screen's resolution. The constructor places the widgets and ends in Form_Load, which fills them
 * and starts a timer. Each tick advances the text rows and reads the compiler's version line again
 * from the shared workspace, so the box follows a compile that ends meanwhile. Closing stops the
 * timer and clears that version line. A separate button starts a system information program or
 * reports that none could be started.
 */
#include "about/MyAbout.h"

#include "about/Logo.h"
#include "about/SysInfoLookup.h"
#include "about/logic/SysInfo.h"
#include "about/logic/Version.h"
#include "components/Prompter.h"
#include "platform/Platform.h"
#include "platform/Process.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace about {
namespace {

const QString CompilerVersionDesign = QStringLiteral("Click compile to get compiler version.");
constexpr int BoxWidthTwips = 5700;
constexpr int BoxHeightTwips = 3600;

int toPixels(int twips, int dpi)
{
    // There are 1440 twips to an inch, so at 96 dpi the box width of 5700 becomes 380 pixels and
    // its height of 3600 becomes 240.
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

} // namespace

// The widgets and the timer get the dialog as their parent, so Qt deletes them with it.
MyAbout::MyAbout(components::Prompter& prompter, workspace::Workspace& workspace, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_workspace(workspace), Image1(new QLabel(this)),
      lbEdition(new QLabel(QString::fromLatin1(EditionName), this)),
      Label2(new QLabel(QStringLiteral("Version"), this)), PBPVersion(new QLabel(CompilerVersionDesign, this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this)), Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("MyAbout"));
    // Qt puts the program's name on a window whose title is empty; a blank shows no text.
    setWindowTitle(QStringLiteral(" "));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(toPixels(BoxWidthTwips, logicalDpiX()), toPixels(BoxHeightTwips, logicalDpiY()));

    QPalette grey = white;
    grey.setColor(QPalette::WindowText, QColor(224, 224, 224));
    for (std::size_t i = 0; i < BinScroll.size(); ++i) {
        QLabel* row = new QLabel(this);
        row->setObjectName(QStringLiteral("BinScroll%1").arg(i));
        row->setPalette(grey);
        // Rows start 180 twips apart but are 195 high, so neighbours overlap by 15.
        row->setGeometry(twips(0, 45 + 180 * static_cast<int>(i), 1770, 195));
        BinScroll[i] = row;
    }

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(productLogo());
    // Only the corner is scaled; the picture keeps its pixel size, or it would be cut or leave a
    // gap.
    Image1->setGeometry(QRect(twips(0, 225, 0, 0).topLeft(), QSize(LogoWidth, LogoHeight)));
    // The rows were created after this label and would otherwise be drawn over the logo.
    Image1->raise();

    lbEdition->setObjectName(QStringLiteral("lbEdition"));
    QPalette blue = white;
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    lbEdition->setPalette(blue);
    QFont large = lbEdition->font();
    large.setPointSize(14);
    large.setBold(true);
    lbEdition->setFont(large);
    lbEdition->setGeometry(twips(1900, 900, 3600, 360));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(1900, 1320, 3600, 255));
    PBPVersion->setObjectName(QStringLiteral("PBPVersion"));
    PBPVersion->setWordWrap(true);
    PBPVersion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PBPVersion->setGeometry(twips(1900, 1620, 3600, 840));

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(twips(4200, 2640, 1260, 375));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Keeps Enter on the OK button even when this button has the focus.
    cmdSysInfo->setAutoDefault(false);
    cmdSysInfo->setGeometry(twips(4200, 3090, 1260, 375));
    connect(cmdSysInfo, &QPushButton::clicked, this, &MyAbout::StartSysInfo);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &MyAbout::Timer1_Timer);
    // Comes last because it uses the labels, the rows and the timer set up above.
    Form_Load();
}

// Horizontal and vertical values use their own resolution, which may differ.
QRect MyAbout::twips(int left, int top, int width, int height) const
{
    return {toPixels(left, logicalDpiX()), toPixels(top, logicalDpiY()), toPixels(width, logicalDpiX()),
            toPixels(height, logicalDpiY())};
}

void MyAbout::Form_Load()
{
    Label2->setText(QString::fromStdString(versionText(programVersion)));
    showCompilerVersion();
    for (QLabel* row : BinScroll)
        row->setVisible(true);
    loadBinScroll(m_rows);
    showRows();
    // Rows 1 and 2 stay hidden, though showRows goes on setting their text.
    BinScroll[1]->setVisible(false);
    BinScroll[2]->setVisible(false);
    Timer1->start();
}

void MyAbout::Timer1_Timer()
{
    tickBinScroll(m_rows);
    showRows();
    // A compile that ends while the box is open hands its version line on at once.
    showCompilerVersion();
}

void MyAbout::showRows()
{
    for (std::size_t i = 0; i < BinScroll.size(); ++i)
        BinScroll[i]->setText(QString::fromStdString(m_rows[i]));
}

void MyAbout::showCompilerVersion()
{
    // Without a version line in the workspace the hint to compile is shown instead.
    PBPVersion->setText(m_workspace.PBPVersion ? QString::fromStdString(*m_workspace.PBPVersion)
                                               : CompilerVersionDesign);
}

// Accepting and rejecting a QDialog both end here. The timer stops before the version is cleared,
// and the next box shows the hint again unless a compile has supplied a new line.
void MyAbout::done(int result)
{
    Timer1->stop();
    m_workspace.PBPVersion.reset();
    QDialog::done(result);
}

void MyAbout::StartSysInfo()
{
    // Windows names its program in the registry; elsewhere the first of the user's list that is installed.
    const auto program = platform::isWindows ? registeredSysInfoProgram()
                                             : firstInstalled(programWords(sysInfoPrograms()), platform::findProgram);
    // Success needs no message; the prompt below is reached only when the start failed.
    if (startSysInfo(program, platform::systemLauncher()))
        return;
    m_prompter.message(QString::fromLatin1(SysInfoUnavailable), QString::fromLatin1(EditionName),
                       components::Buttons::OK, components::Icon::None);
}

} // namespace about
