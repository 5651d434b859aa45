#pragma once
// A host of both roles the main window plays, DocumentHost and BuildHost, that records what a
// document window or a compile window asks of it, so they run in a bare QMdiArea without a main
// window. Messages and dialogs go to its scripted Prompter.

#include "compile/BuildHost.h"
#include "editor/DocumentHost.h"
#include "support/ScriptedPrompter.h"

#include <algorithm>
#include <map>
#include <vector>

class FakeDocumentHost : public editor::DocumentHost, public build::BuildHost {
public:
    components::Prompter& prompter() override { return scripted; }
    workspace::Workspace& workspace() override { return shared; }
    build::CompileSession& compileSession() override { return session; }
    void showError(const components::AppError& error) override { errors.push_back(error); }
    std::string selectedDeviceName() const override { return deviceName; }
    int deviceIndex() const override { return device; }
    void setDeviceIndex(int index) override { device = index; }
    void dialectChanged() override { ++dialectChanges; }
    void showCompilerOptions() override { ++compilerOptionsShown; }
    QWidget* dialogParent() override { return nullptr; }
    bool showSourceLine(const build::SourceLine& where) override
    {
        shownSourceLines.push_back(where);
        return true;
    }
    void markSourceLines(const std::vector<build::SourceLine>& lines) override { markedSourceLines = lines; }

    void setPanelText(editor::Panel panel, const QString& text) override { panels[panel] = text; }
    void setToolEnabled(editor::EditTool tool, bool enabled) override { tools[tool] = enabled; }
    void popupEditMenu() override { ++editMenuPopups; }
    void getDeviceData(bool reload) override { deviceDataReads.push_back(reload); }
    void documentActivated() override { ++activations; }
    void goToDefinition() override { ++definitionRequests; }
    void documentUnloaded(const QString& tag) override { unloaded.push_back(tag); }
    QList<QKeySequence> commandKeys() const override { return keys; }
    void storeSettings(std::vector<settings::Write> writes) override { stores.push_back(std::move(writes)); }
    bool stepFoundLine() override { return false; }
    bool alreadyOpenElsewhere(const QString& path, const QWidget*) override
    {
        return std::find(openElsewhere.begin(), openElsewhere.end(), path) != openElsewhere.end();
    }

    // The value of `key` in the last store that wrote it; "<absent>" when none did.
    std::string stored(const std::string& section, const std::string& key) const;

    ScriptedPrompter scripted;
    workspace::Workspace shared;
    build::CompileSession session;
    std::vector<components::AppError> errors;
    std::string deviceName;
    int device = 0;
    int dialectChanges = 0;
    int compilerOptionsShown = 0;
    std::vector<build::SourceLine> shownSourceLines;
    std::vector<build::SourceLine> markedSourceLines;
    std::map<editor::Panel, QString> panels;
    std::map<editor::EditTool, bool> tools;
    int editMenuPopups = 0;
    std::vector<bool> deviceDataReads;
    int activations = 0;
    int definitionRequests = 0;
    std::vector<QString> unloaded;
    QList<QKeySequence> keys;
    std::vector<std::vector<settings::Write>> stores;
    std::vector<QString> openElsewhere; // paths other windows have open
};
