#include "app/MDIMain.h"

#include "app/StatusBar.h"
#include "app/logic/CommandTable.h"
#include "app/logic/DeviceCatalogue.h"
#include "app/logic/WindowPlacement.h"
#include "build/logic/BuildConfig.h"
#include "build/logic/Settings.h"
#include "components/CommandBar.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "components/ToolIcons.h"
#include "editor/frmEditor.h"
#include "editor/logic/Vocabulary.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

using namespace components;
using editor::frmEditor;

namespace app {

namespace {
const QString AppTitle = QStringLiteral("Tallowby Lite");
const QString DeviceTool = QStringLiteral("ID_Device");
} // namespace

MDIMain::MDIMain(const QString& commandLine, Prompter* prompter) : m_commandLine(commandLine)
{
    if (!prompter) {
        m_ownPrompter = std::make_unique<QtPrompter>(this);
        prompter = m_ownPrompter.get();
    }
    m_prompter = prompter;
    setWindowTitle(AppTitle);
    setWindowIcon(drawnIcon(QStringLiteral("media-flash")));
    setObjectName(QStringLiteral("MDIMain"));
    m_commandBar = new CommandBar(*this, commandSet());
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    connect(m_commandBar, &CommandBar::toolClick, this, &MDIMain::SSActiveToolBars1_ToolClick);
    connect(m_commandBar, &CommandBar::comboCloseUp, this, &MDIMain::SSActiveToolBars1_ComboCloseUp);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MDIMain::subWindowActivated);
    MDIForm_Load();
}

MDIMain::~MDIMain()
{
    // The children outlive this part of the object while QMainWindow deletes them; their signals
    // (a document activated as another goes) must not reach a half-destroyed main window.
    m_mdi->disconnect(this);
    m_commandBar->disconnect(this);
}

double MDIMain::dpi() const
{
    const QScreen* s = screen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

void MDIMain::MDIForm_Load()
{
    m_statusBar = std::make_unique<StatusBar>(*statusBar());

    build::PBPMode = build::pbpModeFromCompilerType(settings::compilerType());
    setPanelText(3, QString::fromLatin1(build::dialectLabel(build::PBPMode)));

    restorePlacement();

    for (int k = 1; k <= 4; ++k) {
        const std::string value = settings::read(settings::Startup, settings::recentFileKey(k).c_str(), "");
        if (value.empty())
            continue;
        Tool entry = m_commandBar->tool(QStringLiteral("ID_File%1").arg(k));
        entry.setCaption(QString::fromStdString(value));
        entry.setVisible(true);
    }

    getDevices();
    if (const auto index = settings::toInteger(settings::read(settings::Startup, settings::DefaultDevice, "0")))
        m_commandBar->setComboIndex(DeviceTool, static_cast<int>(*index));
    getDeviceData(false);

    ++m_openFileCount;
    enableTools(true);

    QString path = m_commandLine;
    if (path.isEmpty())
        path = QString::fromStdString(settings::lastFile());
    openDocument(path);
    if (frmEditor* active = activeDocument())
        addWindowListEntry(active->windowTitle());
}

frmEditor* MDIMain::openDocument(const QString& path)
{
    auto* window = new frmEditor(*this, *m_mdi);
    SourceDocument& doc = window->View().document();
    // A missing file opens empty under its path; one that exists but cannot be read is reported and
    // the untitled document opens instead, so that no Save writes over what was never read.
    QString shown = path;
    if (const auto error = doc.loadFile(shown); error && error->number != ErrFileNotFound) {
        showError(*error);
        shown = QString::fromStdString(settings::sourceCodePath() + platform::separator() + "Untitled.pbp");
        if (const auto again = doc.loadFile(shown); again && again->number != ErrFileNotFound)
            showError(*again);
    }
    doc.setPathName(shown);
    window->setWindowTitle(doc.pathName());
    window->show();
    m_mdi->setActiveSubWindow(window);
    return window;
}

void MDIMain::restorePlacement()
{
    StoredPlacement stored;
    stored.top = settings::read(settings::Startup, settings::Top, "0");
    stored.windowState = settings::read(settings::Startup, settings::WindowState, "0");
    stored.height = settings::read(settings::Startup, settings::Height, "6000");
    stored.left = settings::read(settings::Startup, settings::Left, "0");
    stored.width = settings::read(settings::Startup, settings::Width, "9000");
    const Placement p = app::restorePlacement(stored);

    const double d = dpi();
    QRect outer(0, 0, twipsToPixels(DefaultWidthTwips, d), twipsToPixels(DefaultHeightTwips, d));
    if (p.height)
        outer.setHeight(twipsToPixels(*p.height, d));
    if (p.left)
        outer.moveLeft(twipsToPixels(*p.left, d));
    if (p.top)
        outer.moveTop(twipsToPixels(*p.top, d));
    if (p.width)
        outer.setWidth(twipsToPixels(*p.width, d));
    move(outer.topLeft());
    resize(outer.size().expandedTo(QSize(1, 1)));
    m_wantedOuterSize = outer.size();
    if (p.windowState == 1)
        setWindowState(Qt::WindowMinimized);
    else if (p.windowState == 2)
        setWindowState(Qt::WindowMaximized);
}

void MDIMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_wantedOuterSize.isEmpty())
        return;
    // The stored size is the outer one; once the frame is known, take it off the client size.
    QTimer::singleShot(0, this, [this] {
        const QSize frame = frameGeometry().size() - geometry().size();
        if (!frame.isEmpty() && windowState() == Qt::WindowNoState)
            resize(m_wantedOuterSize - frame);
        m_wantedOuterSize = QSize();
    });
}

void MDIMain::storePlacement()
{
    const double d = dpi();
    const bool minimised = windowState() & Qt::WindowMinimized;
    const QRect outer = minimised ? normalGeometry() : frameGeometry();
    // A minimised window has no position of its own here; store where Windows parks one, so the
    // next start comes up in the default placement as it does there.
    const int left = minimised ? MinimisedPositionTwips : pixelsToTwips(outer.left(), d);
    const int top = minimised ? MinimisedPositionTwips : pixelsToTwips(outer.top(), d);
    const int state = minimised ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
    settings::write(settings::Startup, settings::Height, std::to_string(pixelsToTwips(outer.height(), d)));
    settings::write(settings::Startup, settings::Left, std::to_string(left));
    settings::write(settings::Startup, settings::Top, std::to_string(top));
    settings::write(settings::Startup, settings::Width, std::to_string(pixelsToTwips(outer.width(), d)));
    settings::write(settings::Startup, settings::WindowState, std::to_string(state));
}

void MDIMain::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    for (frmEditor* window : documents()) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    MDIForm_Unload();
    event->accept();
}

void MDIMain::MDIForm_Unload()
{
    m_unloaded = true;
    storePlacement();
    for (int k = 1; k <= 4; ++k) {
        Tool entry = m_commandBar->tool(QStringLiteral("ID_File%1").arg(k));
        if (entry.isVisible())
            settings::write(settings::Startup, settings::recentFileKey(k).c_str(), entry.caption().toStdString());
    }
    settings::write(settings::Startup, settings::DefaultDevice, std::to_string(m_commandBar->comboIndex(DeviceTool)));
}

QList<frmEditor*> MDIMain::documents() const
{
    QList<frmEditor*> list;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* doc = qobject_cast<frmEditor*>(w); doc && !doc->isHidden())
            list.append(doc);
    return list;
}

frmEditor* MDIMain::activeDocument() const
{
    return qobject_cast<frmEditor*>(m_mdi->activeSubWindow());
}

void MDIMain::subWindowActivated(QMdiSubWindow* window)
{
    if (auto* doc = qobject_cast<frmEditor*>(window))
        doc->Form_Activate();
}

void MDIMain::setPanelText(int panel, const QString& text)
{
    if (m_statusBar)
        m_statusBar->setPanelText(panel, text);
}

QString MDIMain::panelText(int panel) const
{
    return m_statusBar ? m_statusBar->panelText(panel) : QString();
}

void MDIMain::enableTools(bool enable)
{
    CommandBar& bar = *m_commandBar;
    bar.setRedraw(false);
    for (const char* id : {"ID_Close", "ID_Print", "ID_Save", "ID_SaveAs", "ID_Cut", "ID_Copy", "ID_Paste",
                           "ID_Find", "ID_FindNext", "ID_SelectAll", "ID_SelectLine", "ID_SelectWord",
                           "ID_Replace", "ID_BackgroundColor", "ID_Indent", "ID_Outdent"})
        bar.tool(QString::fromLatin1(id)).setEnabled(enable);
    if (enable) {
        if (frmEditor* active = activeDocument()) {
            bar.tool(QStringLiteral("ID_Undo")).setEnabled(active->View().document().canUndo());
            bar.tool(QStringLiteral("ID_Redo")).setEnabled(active->View().document().canRedo());
        }
    } else {
        bar.tool(QStringLiteral("ID_Undo")).setEnabled(false);
        bar.tool(QStringLiteral("ID_Redo")).setEnabled(false);
    }
    for (const char* id : {"ID_NoMargin", "ID_FixedMargin", "ID_ScrollingMargin", "ID_Compile", "ID_Device"})
        bar.tool(QString::fromLatin1(id)).setEnabled(enable);
    bar.setRedraw(true);
}

void MDIMain::addWindowListEntry(const QString& caption)
{
    CommandBar& bar = *m_commandBar;
    const QString menu = QStringLiteral("ID_Window");
    bar.addEntry(menu, caption, bar.entryCount(menu) + 1);
    if (frmEditor* active = activeDocument())
        active->setTag(caption);
    if (bar.entryCount(menu) == 5)
        bar.addEntry(menu, QStringLiteral("separator"), 5);
    bar.toolbarTool(QStringLiteral("Standard"), QStringLiteral("ID_OpenDocs"))
        .setCaption(QStringLiteral("Files: ") + QString::number(m_openFileCount));
}

namespace {

QString deviceListPath()
{
    return QString::fromStdString(platform::programDirectory() + platform::separator() + "device.ide");
}

// Reads device.ide, or reports why not under `title` ("Get Micro Listing Error" ...).
std::optional<std::vector<std::string>> readDeviceList(Prompter& prompter, const QString& title)
{
    QFile file(deviceListPath());
    if (!file.exists()) {
        prompter.message(QStringLiteral("File: ") + deviceListPath() + QStringLiteral(" not found"), title,
                         Buttons::OK, Icon::Critical);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        prompter.message(title + QStringLiteral(": ") + file.errorString(), AppTitle, Buttons::OK, Icon::None);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return splitLines(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace

void MDIMain::getDevices()
{
    m_commandBar->comboClear(DeviceTool);
    const auto lines = readDeviceList(*m_prompter, QStringLiteral("Get Micro Listing Error"));
    if (!lines)
        return;
    for (const std::string& name : listDevices(*lines, build::PBPMode))
        m_commandBar->comboAddItem(DeviceTool, QString::fromStdString(name));
}

void MDIMain::getDeviceData(bool reload)
{
    const auto lines = readDeviceList(*m_prompter, QStringLiteral("Get Device Data Error"));
    if (!lines)
        return;
    const QString selected = m_commandBar->comboItem(DeviceTool, m_commandBar->comboIndex(DeviceTool));
    const PortReadResult result = readDevicePorts(*lines, selected.toStdString(), editor::devicePorts);
    editor::devicePorts = result.ports;
    if (result.error) {
        m_prompter->message(QStringLiteral("Get Device Data Error: ") + QString::fromStdString(result.error->description),
                            AppTitle, Buttons::OK, Icon::None);
        return;
    }
    if (reload)
        if (frmEditor* active = activeDocument())
            active->LoadReservedWords();
}

void MDIMain::showError(const AppError& error)
{
    m_prompter->message(errorText(error), QStringLiteral("File Error"), Buttons::OK, Icon::None);
}

void MDIMain::ShellOpen(const QString& address)
{
    if (!platform::shellOpen(address.toStdString()))
        m_prompter->message(QStringLiteral("Unable to launch application."), AppTitle, Buttons::OK, Icon::None);
}

void MDIMain::SSActiveToolBars1_ToolClick(const QString& id)
{
    if (id == QLatin1String("ID_Exit")) {
        close();
        return;
    }
    if (id.contains(QLatin1Char('.'))) {
        for (frmEditor* window : documents())
            if (window->windowTitle() == id) {
                m_mdi->setActiveSubWindow(window);
                window->View().setFocus();
            }
    }
}

void MDIMain::SSActiveToolBars1_ComboCloseUp(const QString& id)
{
    if (id == DeviceTool)
        getDeviceData(true);
}

} // namespace app
