/*
 * Carries out the File menu's commands and reports each outcome as a CommandResult. New, Open and
 * the recent files all end in openCounted, which normalizes the path and leaves the opening to the
 * main window. Save, Save As and Print work on the active document and are done at once when there
 * is none. A dialog the user cancels comes back as a failure with the cancel error, while a
 * command that stops for another reason without an error to pass on comes back as ended.
 */
#include "app/CommandDispatch.h"

#include "app/MDIMain.h"
#include "app/logic/DocumentPaths.h"
#include "app/logic/RecentFiles.h"
#include "components/CommandBar.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "components/logic/FileFilter.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "editor/logic/FileFilters.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QPrinter>

using namespace components;
using editor::frmEditor;

namespace app {

namespace {

CommandResult cancelled()
{
    // A cancel travels as an error of its own kind, so that it can be told from both success and a
    // real fault.
    return CommandResult::failed(components::basicError(components::ErrCancel));
}

// The captions of the application's windows in load order, the main window first.
std::vector<std::string> captions(const MDIMain& main)
{
    // untitledNumber gets these to choose the number of a new document, so the captions of all
    // open documents must be among them.
    std::vector<std::string> out{main.windowTitle().toStdString()};
    for (const frmEditor* window : main.documents())
        out.push_back(window->caption().toStdString());
    return out;
}

CommandResult newDocument(MDIMain& main)
{
    // In the spelling the captions use, or the numbers in them would never be found.
    const std::string folder = platform::normalPath(settings::sourceCodePath());
    const std::string separator = platform::separator();
    // A folder (or any other thing that is not a file) under an untitled name can never be opened.
    const auto blocked = [](const std::string& path) {
        // Only something that exists and is not a file blocks a name; an existing file of that
        // name does not, and is then opened by newDocument.
        const QFileInfo info(QString::fromStdString(path));
        return info.exists() && !info.isFile();
    };
    const int n = untitledNumber(captions(main), folder, separator, blocked);
    const QString path = QString::fromStdString(untitledPath(folder, separator, n));
    // An untitled file that exists but cannot be read is reported: opened empty, a Save would
    // write over what was never read.
    return openCounted(main, path, true);
}

CommandResult openFile(MDIMain& main)
{
    const auto chosen = main.prompter().openFile(
        {QStringLiteral("Open"), QString(), QString::fromStdString(qtFileFilter(editor::OpenFilter))});
    if (!chosen)
        return cancelled();
    const QString path = *chosen;
    // The dialog's answer is checked again here, because openCounted is told not to open a missing
    // file as an empty document.
    if (!QFileInfo::exists(path)) {
        main.prompter().message(QStringLiteral("File Not Found: ") + path, components::AppTitle, Buttons::OK,
                                Icon::None);
        return CommandResult::ended();
    }
    return openCounted(main, path, false, true);
}

CommandResult openRecent(MDIMain& main, int k)
{
    // The number k counts from 1 while the list counts from 0, so ID_File1 reads entry 0. The
    // caller must keep k within the entries there are.
    const QString path = components::pathFromNative(recentPath(main.recentFiles()[std::size_t(k - 1)].caption));
    return openCounted(main, path, false);
}

CommandResult save(MDIMain& main)
{
    frmEditor* window = main.activeDocument();
    if (!window)
        return CommandResult::done();
    // The document is saved under the path it already has, so neither the caption nor the window
    // list needs a change.
    SourceDocument& doc = window->View().document();
    if (auto error = doc.saveFile(doc.pathName(), main.prompter()))
        return CommandResult::failed(*error);
    return CommandResult::done();
}

CommandResult saveAs(MDIMain& main)
{
    frmEditor* window = main.activeDocument();
    if (!window)
        return CommandResult::done();
    SourceDocument& doc = window->View().document();
    const auto chosen =
        main.prompter().saveFile({QStringLiteral("Save As"), doc.pathName(),
                                  QString::fromStdString(qtFileFilter(editor::SaveAsFilter)), QStringLiteral("pbp")});
    if (!chosen)
        return cancelled();
    // An empty name is an answer without a file, kept apart from the cancel above: the command
    // ends and nothing is written.
    if (chosen->isEmpty())
        return CommandResult::ended();
    const QString path = components::normalPath(*chosen);
    // Asked before the save, so that a file reported as open in another window is not written
    // over.
    if (main.alreadyOpenElsewhere(path, nullptr))
        return CommandResult::ended();
    if (auto error = doc.saveFile(path, main.prompter()))
        return CommandResult::failed(*error);
    // The document takes its new path only after the save has succeeded; a failed save leaves
    // path, caption and window list as they were.
    doc.setPathName(path);
    // The old entry is found by the window's caption, so it must go before setCaption replaces
    // that caption. The new entry is then added from the new one.
    main.commandBar().removeEntry(QStringLiteral("ID_Window"), window->caption(), MDIMain::windowListCase());
    window->setCaption(doc.pathName());
    main.addWindowListEntry(window->caption());
    return CommandResult::done();
}

CommandResult print(MDIMain& main)
{
    frmEditor* window = main.activeDocument();
    if (!window)
        return CommandResult::done();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(window->View().document().pathName());
    // The printer is set up by the user's choice before printText uses it, and a cancel here means
    // that nothing is printed.
    if (!main.prompter().choosePrinter(printer))
        return cancelled();
    if (!window->View().printText(printer))
        return CommandResult::failed(components::basicError(components::ErrPrinterError));
    return CommandResult::done();
}

} // namespace

// An error from the main window becomes a failure that carries it. No error and no window means
// that the opening was given up, which counts as ended rather than done.
CommandResult openCounted(MDIMain& main, const QString& spelled, bool missingOpensEmpty, bool becomesRecent)
{
    MDIMain::OpenPolicy policy;
    policy.missingOpensEmpty = missingOpensEmpty;
    policy.becomesRecent = becomesRecent;
    const MDIMain::Opened opened = main.openDocument(components::normalPath(spelled), policy);
    if (opened.error)
        return CommandResult::failed(*opened.error);
    if (!opened.window)
        return CommandResult::ended();
    return CommandResult::done();
}

std::vector<Command> fileCommands()
{
    std::vector<Command> commands = {
        {"ID_New", newDocument},
        {"ID_Open", openFile},
        {"ID_Close",
         [](MDIMain& main) {
             // The window's own closing asks about unsaved changes and may keep it open.
             if (frmEditor* window = main.activeDocument())
                 window->close();
             // Done even if the window stayed open: the command only asks for the closing.
             return CommandResult::done();
         }},
        {"ID_Save", save},
        {"ID_SaveAs", saveAs},
        {"ID_Print", print},
        {"ID_Exit",
         [](MDIMain& main) {
             main.close();
             return CommandResult::done();
         }},
    };
    // Makes ID_File1 to ID_File4. Each action captures its own k by value; a reference would
    // outlive the loop variable.
    for (int k = 1; k <= 4; ++k)
        commands.push_back({"ID_File" + std::to_string(k), [k](MDIMain& main) { return openRecent(main, k); }});
    return commands;
}

} // namespace app
