#pragma once
// MDIMain: the main window. It holds the command bar, the document area and the status bar, runs
// the start-up sequence that restores the last session and the shut-down sequence that stores it,
// and serves the compile windows through BuildHost and the document windows through DocumentHost.

#include "app/SettingsBatch.h"
#include "app/logic/JumpHistory.h"
#include "app/logic/RecentFiles.h"
#include "app/logic/WindowPlacement.h"
#include "compile/BuildHost.h"
#include "editor/DocumentHost.h"
#include "serial/MonitorHost.h"
#include "simulate/SimulateHost.h"

#include "components/logic/DeviceHeader.h"

#include <QFuture>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMdiArea;
class QMdiSubWindow;

namespace components {
class CommandBar;
class QtPrompter;
} // namespace components

namespace editor {
class frmEditor;
struct OutlineEntry;
} // namespace editor

namespace simulate {
class frmSimulator;
} // namespace simulate
namespace serial {
class SerialMonitor;
class frmPlotter;
} // namespace serial

namespace app {

class CommandDispatch;
class DocumentJournal;
class FindResults;
class OutlineDock;
class StatusBar;

class MDIMain : public QMainWindow,
                public build::BuildHost,
                public editor::DocumentHost,
                public serial::MonitorHost,
                public simulate::SimulateHost {
    Q_OBJECT
public:
    // Runs the start-up sequence. `documents` are the paths named on the command line: the first is
    // the first document (none: `LastFile`), the others open after it in order; `prompter` answers
    // every message (nullptr: real dialogs).
    explicit MDIMain(const QStringList& documents, components::Prompter* prompter = nullptr);
    ~MDIMain() override;

    // BuildHost, MonitorHost; the prompter, the workspace, the error report and the device index
    // serve DocumentHost as well
    components::Prompter& prompter() override { return *m_prompter; }
    workspace::Workspace& workspace() override { return m_workspace; }
    build::CompileSession& compileSession() override { return m_compileSession; }
    void showError(const components::AppError& error) override;
    std::string selectedDeviceName() const override;
    int deviceIndex() const override;
    void setDeviceIndex(int index) override;
    void dialectChanged() override;
    void showCompilerOptions() override;
    QWidget* dialogParent() override { return this; }
    bool showSourceLine(const build::SourceLine& where) override;               // SourceLines.cpp
    void markSourceLines(const std::vector<build::SourceLine>& lines) override; // SourceLines.cpp

    // DocumentHost
    void setPanelText(editor::Panel panel, const QString& text) override;
    void setToolEnabled(editor::EditTool tool, bool enabled) override;
    void popupEditMenu() override;
    void getDeviceData(bool reload) override;
    void documentActivated() override { enableTools(true); }
    void documentUnloaded(const QString& tag) override;
    QList<QKeySequence> commandKeys() const override;
    void storeSettings(std::vector<settings::Write> writes) override;
    // The colour keys of a colour the user chose for the open documents. Whatever a document stores
    // of its colours afterwards carries these, so that a window opened before the choice, or after
    // it with the colours stored earlier, does not store older ones over the choice.
    void colorsChosen(std::vector<settings::Write> writes);
    bool alreadyOpenElsewhere(const QString& path, const QWidget* except) override;
    bool stepFoundLine() override; // FindInFiles.cpp

    // Find in Files (FindInFiles.cpp): the dialog, then the search into the results dock, which is
    // then the list F4 steps through until a compile shows its output.
    void showFindInFiles();
    // The results dock once a search has made it, else nullptr.
    FindResults* findResults() const { return m_findResults; }
    // A compile started: F4 steps through the lines it reports.
    void compileListShown() { m_foundLinesLast = false; }
    // Opens (or activates) the document `path` as an error jump does and selects the match.
    void showFoundLine(const QString& path, int line, int column, int length);

    // Finding one's way (Navigation.cpp). F12 and Ctrl+click: the definition of the name at the
    // caret, found in the active document's outline; a file named by INCLUDE opens. Each jump, an
    // outline jump and an error jump record where the caret was, for Back (Alt+Left) and Forward
    // (Alt+Right).
    void goToDefinition() override;
    void goBack();
    void goForward();
    // An outline entry of `window`'s document: its line, or for an include the file it names.
    void jumpToEntry(editor::frmEditor& window, const editor::OutlineEntry& entry);
    // The outline panel, made when first needed: a panel the user never opens costs the start-up
    // nothing.
    OutlineDock& outlineDock();
    const JumpHistory& jumpHistory() const { return m_jumps; }
    void unsavedMarkChanged(const QString& tag, bool unsaved) override;

    // MonitorHost: the active document's name and text.
    std::optional<serial::ActiveSource> activeSource() const override;
    // F8: the serial monitor, made on first use, shown and in front (ToolsCommands.cpp).
    void showSerialMonitor();
    // Tools > Serial Plotter: the plotter window fed by the monitor's port (the monitor opens too).
    void showSerialPlotter();
    serial::frmPlotter* serialPlotter() const { return m_serialPlotter; }
    // The serial monitor once F8 (or the start-up) has made it, else nullptr.
    serial::SerialMonitor* serialMonitor() const { return m_serialMonitor; }
    // Tools > Configuration Bits: the chosen device's settings from its gputils header, written
    // at the active document's caret as one undo step (DeviceHeaderRead.cpp).
    void showConfigBits();
    // F9 once the program is built: runs the hex file of `documentPath` in the simulator for
    // `deviceName`, its UART in the serial monitor as the port "Simulator" (SimulateCommands.cpp).
    void runSimulation(const std::string& documentPath, const std::string& deviceName);
    // The simulator window once F9 has made it, else nullptr.
    simulate::frmSimulator* simulator() const { return m_simulator; }

    components::CommandBar& commandBar() { return *m_commandBar; }
    QString panelText(int panel) const;
    // The document windows open, as "Files: n" shows them: raised by openDocument once a window is
    // open, lowered by the window's unload.
    std::int16_t openFileCount() const { return m_openFileCount; }
    void enableTools(bool enable);
    // Folding in every document window (Options, F&olding), stored as Folding at exit.
    bool folding() const { return m_folding; }
    void setFolding(bool on);
    // Options > Line Numbers: on, every document window shows the numbers (one with no margin gets
    // the fixed one); off, none does. The margin commands still set the active window's margin.
    bool lineNumbers() const { return m_lineNumbers; }
    void setLineNumbers(bool on);
    void addWindowListEntry(const QString& caption);
    // How Window-menu entries are told apart: as the file system tells names apart.
    static Qt::CaseSensitivity windowListCase();
    // Recent-file entry k (1 to 4) gets `caption` and is shown, its path's "&" shown as itself.
    void setRecentEntry(int k, const QString& caption);
    // The recent-file entries as data, captions in native spelling; the File menu shows them.
    const RecentEntries& recentFiles() const { return m_recentFiles; }
    // Refills the device list (the Workspace's `devices`) from device.ide for the dialect, nothing
    // chosen in it, and shows it in the drop-down.
    void getDevices();
    // How often device.ide has been read.
    int deviceListReads() const { return m_deviceListReads; }

    void ShellOpen(const QString& address);
    // What ShellOpen hands the address to: the platform's shell unless replaced (tests record it).
    using ShellOpener = std::function<bool(const std::string&)>;
    void setShellOpener(ShellOpener opener) { m_shellOpener = std::move(opener); }
    // How one way of opening a document treats what it finds.
    struct OpenPolicy {
        enum class AlreadyOpen { Reported, Silent, Unchecked };
        // A missing file opens empty under its path rather than being an error.
        bool missingOpensEmpty = false;
        // A file that cannot be read opens the untitled document instead (the start-up's documents).
        bool unreadableOpensUntitled = false;
        // Whether a file open in another window is told as "File Already Open!", passed over, or not looked for.
        AlreadyOpen alreadyOpen = AlreadyOpen::Reported;
        // The opened file becomes recent entry 1.
        bool becomesRecent = false;
    };
    // What came of an opening: the window, or none with the error, or none and no error when the
    // file was already open.
    struct Opened {
        editor::frmEditor* window = nullptr;
        std::optional<components::AppError> error;
    };
    // The one way a document window opens: it is counted here and listed in the Window menu, and
    // its unload takes it out of both, so "Files: n" equals the open windows.
    Opened openDocument(const QString& path, const OpenPolicy& policy);
    editor::frmEditor* activeDocument() const;
    QList<editor::frmEditor*> documents() const;
    QMdiArea& mdiArea() const { return *m_mdi; }
    DocumentJournal& journal() { return *m_journal; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    // The chosen device's header has been read (or found missing) and is in the Workspace.
    void deviceHeaderRead();

private:
    void MDIForm_Load();
    // Starts reading the chosen device's header off the GUI thread, unless it is the device the
    // header in the Workspace (or the read under way) is for.
    void readDeviceHeader();
    // A read's result, taken while `device` is still the one chosen; a late one is dropped.
    void takeDeviceHeader(const std::string& device, std::optional<components::DeviceHeader> header);
    // The lines of device.ide, or nullopt once the fault has been told under `title`.
    std::optional<std::vector<std::string>> deviceList(const QString& title);
    // The window of `path`, empty under that path when it cannot be read; an unreadable file is
    // reported and the untitled document opens instead.
    editor::frmEditor* openReadableOrUntitled(const QString& path);
    // One document window fewer: the tools go off with the last, and "Files: n" follows.
    void lowerOpenFileCount();
    // The drop-down shows the device list and its chosen entry as the Workspace holds them.
    void showDeviceList();
    // The one way a choice in the drop-down reaches the device list: the entry the user left shown.
    void deviceChosenInList();
    // The device last chosen for the window's file, when there is one in the list, becomes its
    // device; a file never seen keeps the device it opened with.
    void chooseRememberedDevice(editor::frmEditor& window);
    // The last steps of opening a document: its path, its caption, shown as the active window.
    void showDocument(editor::frmEditor& window, const QString& path);
    // The window of `path`, shown and active; a file that cannot be read opens no window and its
    // error is returned, as does a missing one unless `missingOpensEmpty`.
    std::optional<components::AppError> openDocumentWindow(const QString& path, bool missingOpensEmpty);
    // Closes every document window, `users` last; false when one of them stays open.
    bool closeDocuments(editor::frmEditor* users);
    // Stores the shut-down's keys, with `device` as the selected device.
    void MDIForm_Unload(int device);
    void restorePlacement();
    // The window of `path`, found among the open ones or opened as File Open does (its reported
    // lines marked), active with the focus; nullptr when it cannot be opened.
    editor::frmEditor* bringDocument(const QString& path);
    // Marks the lines of the last compile that lie in the window's document.
    void markReportedLines(editor::frmEditor& window) const;
    void storedPlacement(std::vector<settings::Write>& writes) const;
    void showOpenDocs();
    // Writes the keys in one store and tells the user, naming the file, when it fails.
    void writeSettings(const std::vector<settings::Write>& writes);
    void SSActiveToolBars1_ToolClick(const QString& id);
    void SSActiveToolBars1_ComboCloseUp(const QString& id);
    void SSActiveToolBars1_ComboChange(const QString& id);
    void SSActiveToolBars1_ComboEnter(const QString& id);
    void giveKeysToDocument();
    std::optional<JumpPlace> currentPlace() const;
    // After a jump from `from`: recorded unless the caret is still there.
    void recordJump(const std::optional<JumpPlace>& from);
    bool goToPlace(const JumpPlace& place);
    // The file an INCLUDE of `from`'s document names, opened (or brought forward when open).
    editor::frmEditor* openIncluded(const editor::frmEditor& from, const std::string& name);
    double dpi() const;

    std::unique_ptr<components::QtPrompter> m_ownPrompter;
    components::Prompter* m_prompter;
    workspace::Workspace m_workspace;
    build::CompileSession m_compileSession;
    components::CommandBar* m_commandBar = nullptr;
    QMdiArea* m_mdi = nullptr;
    std::unique_ptr<StatusBar> m_statusBar;
    std::unique_ptr<CommandDispatch> m_dispatch;
    std::unique_ptr<DocumentJournal> m_journal;
    bool m_shownOnce = false;
    ShellOpener m_shellOpener;
    QStringList m_commandLineDocuments;
    std::int16_t m_openFileCount = 0;
    QSize m_wantedOuterSize; // outer size asked for before the frame was known
    // The restored placement as read, for each value the window took as it was: left, top, width,
    // height.
    std::array<std::optional<TwipsReading>, 4> m_placementRead;
    bool m_unloaded = false;
    bool m_folding = false;
    bool m_foldingStored = false; // the settings held Folding at the start
    bool m_lineNumbers = false;   // read at start, stored at exit when changed
    bool m_lineNumbersRead = false;
    // False after GetDevices could not read device.ide: the stored device is then kept.
    bool m_deviceListRead = false;
    RecentEntries m_recentFiles;
    // While the start-up runs, the device list as it read it; later reads see the file as it is.
    bool m_starting = false;
    std::optional<std::vector<std::string>> m_startupDeviceList;
    int m_deviceListReads = 0;
    // While the documents close for the shut-down, what they store waits here for its one store.
    SettingsBatch m_shutDownWrites;
    std::vector<settings::Write> m_chosenColors;      // each key as the user chose it last
    std::vector<build::SourceLine> m_reportedLines;   // of the last compile, by full path
    serial::SerialMonitor* m_serialMonitor = nullptr; // a child window of this one
    serial::frmPlotter* m_serialPlotter = nullptr;    // a child window of this one, hidden when closed
    simulate::frmSimulator* m_simulator = nullptr;    // a child window of this one
    OutlineDock* m_outline = nullptr;                 // a child window of this one, once made
    bool m_outlineSortedRead = false;                 // the stored sort order, for a panel not made
    JumpHistory m_jumps;
    FindResults* m_findResults = nullptr; // a dock of this window
    bool m_foundLinesLast = false;        // F4 steps through the lines found
    // The header read under way for the Workspace's deviceHeaderFor, until its result is taken.
    QFuture<std::optional<components::DeviceHeader>> m_headerRead;
    bool m_headerPending = false;
};

} // namespace app
