#pragma once
// MDIMain: the main window. It holds the command bar, the document area and the status bar, runs
// the start-up sequence that restores the last session and the shut-down sequence that stores it,
// and serves the document windows through MainHost.

#include "components/MainHost.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace components {
class QtPrompter;
} // namespace components

namespace editor {
class frmEditor;
} // namespace editor

namespace app {

class StatusBar;

class MDIMain : public QMainWindow, public components::MainHost {
    Q_OBJECT
public:
    // Runs the start-up sequence. `documents` are the paths named on the command line: the first is
    // the first document (none: `LastFile`), the others open after it in order; `prompter` answers
    // every message (nullptr: real dialogs).
    explicit MDIMain(const QStringList& documents, components::Prompter* prompter = nullptr);
    ~MDIMain() override;

    // MainHost
    components::CommandBar& commandBar() override { return *m_commandBar; }
    components::Prompter& prompter() override { return *m_prompter; }
    void setPanelText(int panel, const QString& text) override;
    QString panelText(int panel) const override;
    std::int16_t openFileCount() const override { return m_openFileCount; }
    void setOpenFileCount(std::int16_t count) override { m_openFileCount = count; }
    void enableTools(bool enable) override;
    void addWindowListEntry(const QString& caption) override;
    void getDevices() override;
    void getDeviceData(bool reload) override;
    void showError(const components::AppError& error) override;

    void ShellOpen(const QString& address);
    // Opens `path` in a new document window, empty under that path when it cannot be read.
    editor::frmEditor* openDocument(const QString& path);
    editor::frmEditor* activeDocument() const;
    QList<editor::frmEditor*> documents() const;
    QMdiArea& mdiArea() const { return *m_mdi; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void MDIForm_Load();
    void MDIForm_Unload();
    void restorePlacement();
    void storePlacement();
    void subWindowActivated(QMdiSubWindow* window);
    void SSActiveToolBars1_ToolClick(const QString& id);
    void SSActiveToolBars1_ComboCloseUp(const QString& id);
    void SSActiveToolBars1_ComboChange(const QString& id);
    double dpi() const;

    std::unique_ptr<components::QtPrompter> m_ownPrompter;
    components::Prompter* m_prompter;
    components::CommandBar* m_commandBar = nullptr;
    QMdiArea* m_mdi = nullptr;
    std::unique_ptr<StatusBar> m_statusBar;
    QStringList m_commandLineDocuments;
    std::int16_t m_openFileCount = 0;
    QSize m_wantedOuterSize; // outer size asked for before the frame was known
    bool m_unloaded = false;
};

} // namespace app
