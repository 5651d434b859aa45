#include "app/MDIMain.h"

#include "app/CommandDispatch.h"
#include "app/DeviceMemoryFile.h"
#include "app/DocumentJournal.h"
#include "app/LeftJournals.h"
#include "app/OutlineDock.h"
#include "app/SettingsBatch.h"
#include "app/StatusBar.h"
#include "app/logic/CommandTable.h"
#include "app/logic/DeviceCatalogue.h"
#include "app/logic/DocumentPaths.h"
#include "app/logic/ShellSettings.h"
#include "app/logic/WindowPlacement.h"
#include "compile/logic/Settings.h"
#include "components/CommandBar.h"
#include "components/FontWarmup.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "components/ToolIcons.h"
#include "components/logic/TextEncoding.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "editor/logic/Vocabulary.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/StartupTrace.h"
#include "serial/SerialMonitor.h"
#include "serial/logic/MonitorSettings.h"
#include "simulate/frmSimulator.h"
#include "workspace/logic/Dialect.h"

#include <QAction>
#include <QCloseEvent>

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include <cstdint>
#include <utility>
#include <vector>

using namespace components;
using editor::frmEditor;

namespace app {

namespace {
const QString DeviceTool = QStringLiteral("ID_Device");
const QString WindowMenu = QStringLiteral("ID_Window");

QString editToolId(editor::EditTool tool)
{
    static const QString ids[] = {QStringLiteral("ID_Cut"),   QStringLiteral("ID_Copy"),
                                  QStringLiteral("ID_Paste"), QStringLiteral("ID_Undo"),
                                  QStringLiteral("ID_Redo"),  QStringLiteral("ID_TokenColor")};
    return ids[static_cast<int>(tool)];
}
} // namespace

MDIMain::MDIMain(const QStringList& documents, Prompter* prompter) : m_commandLineDocuments(documents)
{
    if (!prompter) {
        m_ownPrompter = std::make_unique<QtPrompter>(this);
        prompter = m_ownPrompter.get();
    }
    m_prompter = prompter;
    m_dispatch = std::make_unique<CommandDispatch>();
    m_journal = std::make_unique<DocumentJournal>(*this);
    setWindowTitle(components::AppTitle);
    setWindowIcon(drawnIcon(QStringLiteral("media-flash")));
    setObjectName(QStringLiteral("MDIMain"));
    m_commandBar = new CommandBar(*this, commandSet());
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        if (m_outline)
            m_outline->follow(activeDocument());
    });
    connect(m_commandBar, &CommandBar::toolClick, this, &MDIMain::SSActiveToolBars1_ToolClick);
    connect(m_commandBar, &CommandBar::comboCloseUp, this, &MDIMain::SSActiveToolBars1_ComboCloseUp);
    connect(m_commandBar, &CommandBar::comboChange, this, &MDIMain::SSActiveToolBars1_ComboChange);
    connect(m_commandBar, &CommandBar::comboEnter, this, &MDIMain::SSActiveToolBars1_ComboEnter);
    platform::traceStartup("menus, toolbar and document area built");
    MDIForm_Load();
}

MDIMain::~MDIMain()
{
    // The children outlive this part of the object while QMainWindow deletes them; their signals
    // (a document activated as another goes) must not reach a half-destroyed main window.
    m_mdi->disconnect(this);
    m_commandBar->disconnect(this);
    // The same for every other child and its parts: the docks report their hiding as they go.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

OutlineDock& MDIMain::outlineDock()
{
    if (!m_outline) {
        m_outline = new OutlineDock(*this);
        addDockWidget(Qt::LeftDockWidgetArea, m_outline);
        m_outline->hide();
        m_outline->setSorted(m_outlineSortedRead);
        m_outline->follow(activeDocument());
    }
    return *m_outline;
}

double MDIMain::dpi() const
{
    const QScreen* s = screen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

void MDIMain::MDIForm_Load()
{
    // The status bar measures the first text, which needs the font list read ahead.
    components::FontWarmup::waitForFontList();
    platform::traceStartup("fonts read ahead");
    m_statusBar = std::make_unique<StatusBar>(*statusBar());
    platform::traceStartup("status bar built (the first text measured opens the interface face)");

    m_workspace.PBPMode = workspace::pbpModeFromCompilerType(settings::compilerType());
    setPanelText(editor::Panel::Dialect, QString::fromLatin1(workspace::dialectLabel(m_workspace.PBPMode)));

    restorePlacement();
    m_outlineSortedRead = settings::read(settings::Startup, settings::OutlineSorted, "0") == "1";
    if (settings::read(settings::Startup, settings::OutlineVisible, "0") == "1")
        outlineDock().setVisible(true);

    for (int k = 1; k <= 4; ++k) {
        const std::string value = settings::read(settings::Startup, settings::recentFileKey(k).c_str(), "");
        if (value.empty())
            continue;
        setRecentEntry(k, components::pathFromNative(value));
    }
    const std::string folding = settings::read(settings::Startup, settings::Folding, "");
    m_foldingStored = !folding.empty();
    setFolding(settings::toInteger(folding).value_or(0) != 0);
    m_lineNumbersRead = settings::read(settings::Startup, settings::LineNumbers, "0") == "1";
    setLineNumbers(m_lineNumbersRead);
    platform::traceStartup("status bar, dialect, placement and recent files from the settings");

    // The start-up's reads of the ports, for the main window and each document it opens, take the
    // list read for the device list; a list that could not be read is read again, and its fault
    // told again, as before.
    m_starting = true;
    getDevices();
    platform::traceStartup("device list read");
    // A number outside the list (however large) leaves the list as it was filled.
    if (const auto index = settings::toInteger(settings::read(settings::Startup, settings::DefaultDevice, "0"));
        index && *index >= -1 && *index < static_cast<long long>(m_workspace.devices.names.size()))
        setDeviceIndex(static_cast<int>(*index));
    getDeviceData(false);
    platform::traceStartup("device ports read");

    OpenPolicy startup;
    startup.missingOpensEmpty = true;
    startup.unreadableOpensUntitled = true;
    startup.alreadyOpen = OpenPolicy::AlreadyOpen::Unchecked;
    const QString first = m_commandLineDocuments.value(0);
    openDocument(components::normalPath(first.isEmpty() ? components::pathFromNative(settings::lastFile()) : first),
                 startup);
    platform::traceStartup("first document open");

    for (qsizetype i = 1; i < m_commandLineDocuments.size(); ++i) {
        // A file named twice, in whatever spelling, is one document.
        startup.alreadyOpen = OpenPolicy::AlreadyOpen::Silent;
        openDocument(components::normalPath(m_commandLineDocuments.at(i)), startup);
    }
    // The documents opened here are activated by the events that follow; their reads of the ports
    // belong to the start-up too. From the next turn of the event loop the file is read afresh.
    m_starting = false;
    QTimer::singleShot(0, this, [this] { m_startupDeviceList.reset(); });
}

void MDIMain::setLineNumbers(bool on)
{
    m_lineNumbers = on;
    if (QAction* action = m_commandBar->tool(QStringLiteral("ID_LineNumbers")).action()) {
        action->setCheckable(true);
        action->setChecked(on);
    }
    for (frmEditor* window : documents()) {
        components::SourceView& view = window->View();
        if (!on)
            view.setMarginStyle(0);
        else if (view.marginStyle() == 0)
            view.setMarginStyle(1);
    }
}

void MDIMain::showDocument(frmEditor& window, const QString& path)
{
    if (m_lineNumbers && window.View().marginStyle() == 0)
        window.View().setMarginStyle(1);
    window.View().document().setPathName(path);
    window.setCaption(window.View().document().pathName());
    window.View().setFolding(m_folding);
    window.show();
    m_mdi->setActiveSubWindow(&window);
    if (m_outline)
        m_outline->follow(activeDocument()); // the text is in now
    m_journal->watch(window);
}

MDIMain::Opened MDIMain::openDocument(const QString& path, const OpenPolicy& policy)
{
    if (policy.alreadyOpen != OpenPolicy::AlreadyOpen::Unchecked) {
        const bool reported = policy.alreadyOpen == OpenPolicy::AlreadyOpen::Reported;
        for (const frmEditor* window : documents()) {
            if (!components::sameFile(window->caption(), path))
                continue;
            if (reported)
                m_prompter->message(QStringLiteral("File Already Open!"), components::AppTitle, Buttons::OK,
                                    Icon::Exclamation);
            return {};
        }
    }
    if (!policy.unreadableOpensUntitled) {
        // What cannot be read opens no window at all: one made and taken away again would rearrange
        // the others and leave another document active under the user's next keystrokes.
        if (auto error = unreadableFile(path); error && (error->number != ErrFileNotFound || !policy.missingOpensEmpty))
            return {nullptr, error};
    }
    Opened opened;
    if (policy.unreadableOpensUntitled) {
        opened.window = openReadableOrUntitled(path);
    } else if (auto error = openDocumentWindow(path, policy.missingOpensEmpty)) {
        // The file changed between the look and the read; the window was never shown nor counted.
        return {nullptr, error};
    } else {
        opened.window = activeDocument();
    }
    // The window is open: it is counted and listed here, and its unload (documentUnloaded) takes it
    // out of both, so "Files: n" is the number of open windows.
    ++m_openFileCount;
    enableTools(true);
    if (m_starting && m_openFileCount == 1)
        platform::traceStartup("document tools enabled");
    if (frmEditor* active = activeDocument())
        addWindowListEntry(active->caption());
    if (opened.window)
        chooseRememberedDevice(*opened.window);
    if (policy.becomesRecent && opened.window) {
        const RecentEntries entries =
            afterOpen(m_recentFiles, components::nativePath(opened.window->View().document().pathName()));
        for (int k = 1; k <= 4; ++k) {
            if (entries[std::size_t(k - 1)].visible)
                setRecentEntry(k, components::pathFromNative(entries[std::size_t(k - 1)].caption));
        }
    }
    return opened;
}

frmEditor* MDIMain::openReadableOrUntitled(const QString& path)
{
    auto* window = new frmEditor(*this, *m_mdi);
    platform::traceStartup("document window loaded");
    SourceDocument& doc = window->View().document();
    // A missing file opens empty under its path; one that exists but cannot be read is reported and
    // the untitled document opens instead, so that no Save writes over what was never read.
    QString shown = path;
    if (const auto error = doc.loadFile(shown); error && error->number != ErrFileNotFound) {
        showError(*error);
        shown = components::pathFromNative(settings::sourceCodePath() + platform::separator() + "Untitled.pbp");
        if (const auto again = doc.loadFile(shown); again && again->number != ErrFileNotFound)
            showError(*again);
    }
    platform::traceStartup("file read into the editor");
    showDocument(*window, shown);
    platform::traceStartup("document window shown");
    return window;
}

std::optional<AppError> MDIMain::openDocumentWindow(const QString& path, bool missingOpensEmpty)
{
    auto* window = new frmEditor(*this, *m_mdi);
    SourceDocument& doc = window->View().document();
    if (auto error = doc.loadFile(path); error && (error->number != ErrFileNotFound || !missingOpensEmpty)) {
        // Never shown, never counted: it goes without the closing steps of a document. The area
        // activates another window as this one goes, which must not reach it half destroyed.
        m_mdi->disconnect(window);
        delete window;
        return error;
    }
    showDocument(*window, path);
    return std::nullopt;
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
    // The twips of each value, a missing one as the window has it by design.
    const std::array<int, 4> twips = {p.left.value_or(0), p.top.value_or(0), p.width.value_or(DefaultWidthTwips),
                                      p.height.value_or(DefaultHeightTwips)};
    PixelRect wanted{twipsToPixels(twips[0], d), twipsToPixels(twips[1], d), twipsToPixels(twips[2], d),
                     twipsToPixels(twips[3], d)};
    PixelRect kept = wanted;
    // Values from another screen, or edited by hand, must not leave the window out of reach or too
    // big to be drawn.
    const QScreen* room = QGuiApplication::screenAt(QPoint(wanted.left, wanted.top));
    if (!room)
        room = screen();
    if (room) {
        const QRect a = room->availableGeometry();
        kept = keptWithin(wanted, {a.left(), a.top(), a.width(), a.height()});
        // A maximised window is in reach as it is shown; its stored position is the maximised one,
        // whose frame hangs off the screen on Windows, and is kept.
        if (p.windowState == 2) {
            kept.left = wanted.left;
            kept.top = wanted.top;
        }
    }
    const std::array<std::pair<int, int>, 4> pixels = {
        std::pair(wanted.left, kept.left), std::pair(wanted.top, kept.top), std::pair(wanted.width, kept.width),
        std::pair(wanted.height, kept.height)};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        m_placementRead[i].reset();
        if (pixels[i].first == pixels[i].second)
            m_placementRead[i] = TwipsReading{twips[i], pixels[i].second};
    }
    const QRect outer(kept.left, kept.top, kept.width, kept.height);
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
    if (!m_shownOnce) {
        m_shownOnce = true;
        // What an earlier run left unsaved is offered once the main window is on the screen.
        QTimer::singleShot(0, this, [this] { offerLeftJournals(*this, *m_journal); });
        // The serial monitor comes back as it was left: open, where it was.
        if (serial::readMonitorPlacement().open)
            showSerialMonitor();
    }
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

void MDIMain::storedPlacement(std::vector<settings::Write>& writes) const
{
    const double d = dpi();
    const bool minimised = windowState() & Qt::WindowMinimized;
    const QRect outer = minimised ? normalGeometry() : frameGeometry();
    // A minimised window has no position of its own here; store where Windows parks one, so the
    // next start comes up in the default placement as it does there.
    const int left = minimised ? MinimisedPositionTwips : twipsToStore(outer.left(), m_placementRead[0], d);
    const int top = minimised ? MinimisedPositionTwips : twipsToStore(outer.top(), m_placementRead[1], d);
    const int state = minimised ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
    const auto add = [&writes](const char* key, int value) {
        writes.push_back({settings::Startup, key, std::to_string(value)});
    };
    add(settings::Height, twipsToStore(outer.height(), m_placementRead[3], d));
    add(settings::Left, left);
    add(settings::Top, top);
    add(settings::Width, twipsToStore(outer.width(), m_placementRead[2], d));
    add(settings::WindowState, state);
}

void MDIMain::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // What the user was on, read before any window goes.
    frmEditor* users = activeDocument();
    const int device = users ? users->DeviceIndex() : deviceIndex();
    if (!closeDocuments(users)) {
        event->ignore();
        return;
    }
    MDIForm_Unload(device);
    event->accept();
}

bool MDIMain::closeDocuments(frmEditor* users)
{
    // The user's document closes last: its path is the LastFile stored, and no other document is
    // activated on the way.
    QList<frmEditor*> order = documents();
    if (order.removeOne(users))
        order.append(users);
    m_shutDownWrites.begin();
    for (frmEditor* window : order) {
        if (!window->close()) {
            // The shut-down stops here; the windows that did close keep what they stored.
            const std::vector<settings::Write> writes = m_shutDownWrites.take();
            if (!writes.empty())
                writeSettings(writes);
            return false;
        }
    }
    return true;
}

void MDIMain::MDIForm_Unload(int device)
{
    m_unloaded = true;
    std::vector<settings::Write> writes = m_shutDownWrites.take();
    storedPlacement(writes);
    // The outline's keys are written once the user has changed them, so a settings file kept by
    // hand gains no lines for a panel its user never opened.
    const auto outlineKey = [&writes](const char* key, bool on) {
        if ((settings::read(settings::Startup, key, "0") == "1") != on)
            writes.push_back({settings::Startup, key, on ? "1" : "0"});
    };
    outlineKey(settings::OutlineVisible, m_outline && !m_outline->isHidden());
    outlineKey(settings::OutlineSorted, m_outline ? m_outline->sorted() : m_outlineSortedRead);
    for (int k = 1; k <= 4; ++k) {
        const RecentEntry& entry = m_recentFiles[std::size_t(k - 1)];
        if (entry.visible)
            writes.push_back({settings::Startup, settings::recentFileKey(k), entry.caption});
    }
    // A device list that could not be read says nothing about the device the user chose.
    if (m_deviceListRead)
        writes.push_back({settings::Startup, settings::DefaultDevice, std::to_string(device)});
    // A settings file that never held Folding gets it once folding has been on.
    if (m_folding || m_foldingStored)
        writes.push_back({settings::Startup, settings::Folding, m_folding ? "1" : "0"});
    // Only a change adds the key: a settings file the user wrote keeps its lines as they were.
    if (m_lineNumbers != m_lineNumbersRead)
        writes.push_back({settings::Startup, settings::LineNumbers, m_lineNumbers ? "1" : "0"});
    writeSettings(writes);
    // A simulation still running ends with the IDE, before the monitor it feeds.
    if (m_simulator)
        m_simulator->stopRun();
    if (m_serialMonitor) {
        m_serialMonitor->storePlacement();
        m_serialMonitor->link().close();
    }
    m_journal->removeAll();
}

void MDIMain::colorsChosen(std::vector<settings::Write> writes)
{
    SettingsBatch merged;
    merged.begin();
    merged.add(std::move(m_chosenColors));
    merged.add(std::move(writes));
    m_chosenColors = merged.take();
}

void MDIMain::storeSettings(std::vector<settings::Write> writes)
{
    const bool colors = std::any_of(writes.begin(), writes.end(),
                                    [](const settings::Write& w) { return w.section == settings::ViewColors; });
    if (colors && !m_chosenColors.empty()) {
        SettingsBatch merged;
        merged.begin();
        merged.add(std::move(writes));
        merged.add(m_chosenColors);
        writes = merged.take();
    }
    if (m_shutDownWrites.collecting())
        m_shutDownWrites.add(std::move(writes));
    else
        writeSettings(writes);
}

void MDIMain::writeSettings(const std::vector<settings::Write>& writes)
{
    if (const auto failure = storeTogether(writes))
        m_prompter->message(*failure, components::AppTitle, Buttons::OK, Icon::Exclamation);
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
    // The current window stays the active document while another program has the focus.
    return qobject_cast<frmEditor*>(m_mdi->currentSubWindow());
}

void MDIMain::setPanelText(editor::Panel panel, const QString& text)
{
    if (m_statusBar)
        m_statusBar->setPanelText(static_cast<int>(panel), text);
}

void MDIMain::setToolEnabled(editor::EditTool tool, bool enabled)
{
    m_commandBar->tool(editToolId(tool)).setEnabled(enabled);
}

void MDIMain::popupEditMenu()
{
    m_commandBar->popupMenu(QStringLiteral("ID_Edit"), QCursor::pos());
}

QList<QKeySequence> MDIMain::commandKeys() const
{
    return m_commandBar->shortcutKeys();
}

std::string MDIMain::selectedDeviceName() const
{
    // From the fourth character on, as the name is shown, not from the fourth byte of its UTF-8.
    return QString::fromStdString(m_workspace.devices.selectedName()).mid(3).toStdString();
}

int MDIMain::deviceIndex() const
{
    return m_workspace.devices.selected;
}

void MDIMain::setDeviceIndex(int index)
{
    if (m_workspace.devices.select(index))
        m_commandBar->setComboIndex(DeviceTool, index);
}

void MDIMain::showDeviceList()
{
    QStringList names;
    for (const std::string& name : m_workspace.devices.names)
        names.append(QString::fromStdString(name));
    m_commandBar->comboClear(DeviceTool);
    m_commandBar->comboAddItems(DeviceTool, names);
    m_commandBar->setComboIndex(DeviceTool, m_workspace.devices.selected);
}

void MDIMain::deviceChosenInList()
{
    const int before = m_workspace.devices.selected;
    setDeviceIndex(m_commandBar->comboIndex(DeviceTool));
    if (m_workspace.devices.selected == before)
        return;
    if (const frmEditor* active = activeDocument())
        rememberDeviceForFile(active->caption(), m_workspace.devices.selectedName());
}

void MDIMain::chooseRememberedDevice(frmEditor& window)
{
    const std::optional<std::string> name = rememberedDeviceForFile(window.caption());
    if (!name)
        return;
    const std::vector<std::string>& names = m_workspace.devices.names;
    const auto found = std::find(names.begin(), names.end(), *name);
    if (found == names.end())
        return; // not a device of this dialect's list
    const int index = static_cast<int>(found - names.begin());
    if (index == deviceIndex() && index == window.DeviceIndex())
        return;
    setDeviceIndex(index);
    window.setDeviceIndex(static_cast<std::int16_t>(index));
    if (activeDocument() == &window)
        getDeviceData(true);
}

void MDIMain::dialectChanged()
{
    setPanelText(editor::Panel::Dialect, QString::fromLatin1(workspace::dialectLabel(m_workspace.PBPMode)));
    const workspace::DeviceChoice& devices = m_workspace.devices;
    const int index = deviceIndex();
    const std::string shown = devices.name(index);
    std::vector<std::pair<frmEditor*, std::string>> chosen;
    for (frmEditor* window : documents())
        chosen.emplace_back(window, devices.name(window->DeviceIndex()));
    getDevices();
    // The same row of the other dialect's list is mostly another chip: each device is found again
    // by its name, and only one that the new list lacks keeps its row.
    const auto sameDevice = [&devices](const std::string& name, int row) {
        for (int i = 0; !name.empty() && i < static_cast<int>(devices.names.size()); ++i)
            if (devices.names[std::size_t(i)] == name)
                return i;
        return row;
    };
    setDeviceIndex(sameDevice(shown, index));
    for (const auto& [window, name] : chosen)
        window->setDeviceIndex(static_cast<std::int16_t>(sameDevice(name, window->DeviceIndex())));
}

void MDIMain::showCompilerOptions()
{
    if (const CommandAction* action = m_dispatch->find(QStringLiteral("ID_CompilerOptions")))
        (*action)(*this);
}

void MDIMain::documentUnloaded(const QString& tag)
{
    lowerOpenFileCount();
    m_commandBar->removeEntry(WindowMenu, tag, windowListCase());
}

void MDIMain::unsavedMarkChanged(const QString& tag, bool unsaved)
{
    // The entry's identifier stays the plain path, which a click on it names; only its text changes.
    QString shown;
    if (unsaved)
        shown = QString(tag).replace(QLatin1Char('&'), QLatin1String("&&")) + QLatin1Char('*');
    m_commandBar->setEntryCaption(WindowMenu, tag, shown, windowListCase());
}

bool MDIMain::alreadyOpenElsewhere(const QString& path, const QWidget* except)
{
    for (const frmEditor* window : documents()) {
        if (window != except && components::sameFile(window->caption(), path)) {
            m_prompter->message(QStringLiteral("File Already Open!"), components::AppTitle, Buttons::OK,
                                Icon::Exclamation);
            return true;
        }
    }
    return false;
}

Qt::CaseSensitivity MDIMain::windowListCase()
{
    return nativePathCase() == PathCase::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void MDIMain::setRecentEntry(int k, const QString& caption)
{
    m_recentFiles[std::size_t(k - 1)] = {components::nativePath(caption), true};
    Tool entry = m_commandBar->tool(QStringLiteral("ID_File%1").arg(k));
    entry.setCaption(caption);
    entry.setVisible(true);
    // "&" and the number are the access key; an "&" in the path is part of the name.
    if (QAction* action = entry.action())
        action->setText(caption.left(3) + caption.mid(3).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void MDIMain::lowerOpenFileCount()
{
    --m_openFileCount;
    if (m_openFileCount == 0)
        enableTools(false);
    showOpenDocs();
}

void MDIMain::showOpenDocs()
{
    m_commandBar->toolbarTool(QStringLiteral("Standard"), QStringLiteral("ID_OpenDocs"))
        .setCaption(QStringLiteral("Files: ") + QString::number(m_openFileCount));
}

QString MDIMain::panelText(int panel) const
{
    return m_statusBar ? m_statusBar->panelText(panel) : QString();
}

void MDIMain::enableTools(bool enable)
{
    CommandBar& bar = *m_commandBar;
    bar.setRedraw(false);
    for (const char* id : {"ID_Close", "ID_Print", "ID_Save", "ID_SaveAs", "ID_Cut", "ID_Copy", "ID_Paste", "ID_Find",
                           "ID_FindNext", "ID_SelectAll", "ID_SelectLine", "ID_SelectWord", "ID_Replace",
                           "ID_BackgroundColor", "ID_Indent", "ID_Outdent"})
        bar.tool(QString::fromLatin1(id)).setEnabled(enable);
    if (enable) {
        if (frmEditor* active = activeDocument())
            active->showUndoRedoState();
    } else {
        setToolEnabled(editor::EditTool::Undo, false);
        setToolEnabled(editor::EditTool::Redo, false);
    }
    for (const char* id : {"ID_NoMargin", "ID_FixedMargin", "ID_ScrollingMargin", "ID_Compile", "ID_CompileAndProgram",
                           "ID_Device", "ID_ConfigBits"})
        bar.tool(QString::fromLatin1(id)).setEnabled(enable);
    for (const char* id : {"ID_FoldAll", "ID_UnfoldAll"})
        bar.tool(QString::fromLatin1(id)).setEnabled(enable && m_folding);
    bar.setRedraw(true);
}

void MDIMain::setFolding(bool on)
{
    m_folding = on;
    if (QAction* entry = m_commandBar->tool(QStringLiteral("ID_Folding")).action()) {
        entry->setCheckable(true);
        entry->setChecked(on);
    }
    for (frmEditor* window : documents())
        window->View().setFolding(on);
    for (const char* id : {"ID_FoldAll", "ID_UnfoldAll"})
        m_commandBar->tool(QString::fromLatin1(id)).setEnabled(on && activeDocument() != nullptr);
}

namespace {
int windowMenuFixedEntries()
{
    for (const components::MenuDef& menu : commandSet().menus)
        if (menu.id == "ID_Window")
            return int(menu.entries.size());
    return 0;
}
} // namespace

void MDIMain::addWindowListEntry(const QString& caption)
{
    CommandBar& bar = *m_commandBar;
    bar.addEntry(WindowMenu, caption, bar.entryCount(WindowMenu) + 1, QString(), windowListCase());
    if (frmEditor* active = activeDocument()) {
        active->setTag(caption);
        if (active->View().document().isModified())
            unsavedMarkChanged(caption, true);
    }
    // The separator goes between the menu's own entries and the first document's.
    const int fixed = windowMenuFixedEntries();
    if (bar.entryCount(WindowMenu) == fixed + 1)
        bar.addEntry(WindowMenu, QStringLiteral("separator"), fixed + 1);
    showOpenDocs();
}

namespace {

QString deviceListPath()
{
    return components::pathFromNative(platform::programDirectory() + platform::separator() + "device.ide");
}

// Reads device.ide, or reports why not under `title` ("Get Micro Listing Error" ...). Only a
// regular file is read: a device or a pipe in its place would never end or never answer.
std::optional<std::vector<std::string>> readDeviceList(Prompter& prompter, const QString& title)
{
    const platform::FileResult file = platform::readRegularFile(components::nativePath(deviceListPath()));
    if (file.fault == platform::FileFault::NotFound) {
        prompter.message(QStringLiteral("File: ") + deviceListPath() + QStringLiteral(" not found"), title, Buttons::OK,
                         Icon::Critical);
        return std::nullopt;
    }
    if (file.fault != platform::FileFault::None) {
        prompter.message(title + QStringLiteral(": ") + QString::fromStdString(platform::reasonText(file)),
                         components::AppTitle, Buttons::OK, Icon::None);
        return std::nullopt;
    }
    // A list that is not UTF-8 is read in Windows-1252, as documents are, so that a name with such a
    // character is shown and passed on as written rather than as a replacement character.
    if (components::isValidUtf8(file.bytes))
        return splitLines(file.bytes);
    return splitLines(components::windows1252ToUtf8(file.bytes));
}

} // namespace

std::optional<std::vector<std::string>> MDIMain::deviceList(const QString& title)
{
    if (m_startupDeviceList)
        return m_startupDeviceList;
    ++m_deviceListReads;
    auto lines = readDeviceList(*m_prompter, title);
    if (m_starting)
        m_startupDeviceList = lines;
    return lines;
}

void MDIMain::getDevices()
{
    m_workspace.devices.refill({});
    const auto lines = deviceList(QStringLiteral("Get Micro Listing Error"));
    m_deviceListRead = lines.has_value();
    if (lines)
        m_workspace.devices.refill(listDevices(*lines, m_workspace.PBPMode));
    showDeviceList();
}

void MDIMain::getDeviceData(bool reload)
{
    readDeviceHeader();
    const auto lines = deviceList(QStringLiteral("Get Device Data Error"));
    if (!lines)
        return;
    const PortReadResult result = readDevicePorts(*lines, m_workspace.devices.selectedName(), m_workspace.devicePorts);
    m_workspace.devicePorts = result.ports;
    if (result.error) {
        m_prompter->message(QStringLiteral("Get Device Data Error: ") +
                                QString::fromStdString(result.error->description),
                            components::AppTitle, Buttons::OK, Icon::None);
        return;
    }
    if (reload)
        if (frmEditor* active = activeDocument())
            active->LoadReservedWords();
}

void MDIMain::showError(const AppError& error)
{
    m_prompter->message(QString::fromStdString(errorText(error)), QStringLiteral("File Error"), Buttons::OK,
                        Icon::None);
}

void MDIMain::ShellOpen(const QString& address)
{
    const std::string text = address.toStdString();
    if (!(m_shellOpener ? m_shellOpener(text) : platform::shellOpen(text)))
        m_prompter->message(QStringLiteral("Unable to launch application."), components::AppTitle, Buttons::OK,
                            Icon::None);
}

void MDIMain::SSActiveToolBars1_ToolClick(const QString& id)
{
    m_dispatch->dispatch(*this, id);
}

void MDIMain::SSActiveToolBars1_ComboCloseUp(const QString& id)
{
    if (id != DeviceTool)
        return;
    deviceChosenInList();
    getDeviceData(true);
    giveKeysToDocument();
}

void MDIMain::SSActiveToolBars1_ComboEnter(const QString& id)
{
    if (id == DeviceTool)
        giveKeysToDocument();
}

// The device is chosen: the keys go back to the document, where Home or an arrow key cannot change
// the device unseen.
void MDIMain::giveKeysToDocument()
{
    if (frmEditor* active = activeDocument())
        active->View().setFocus(Qt::OtherFocusReason);
}

// A device shown by keys or the wheel, without the list, is chosen as one picked from the list; the
// keys stay with the list for the next change.
void MDIMain::SSActiveToolBars1_ComboChange(const QString& id)
{
    if (id == DeviceTool) {
        deviceChosenInList();
        getDeviceData(true);
    }
}

} // namespace app
