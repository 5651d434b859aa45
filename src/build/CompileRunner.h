#pragma once
// CompileRunner: one document window's compile monitor. It starts the compile script through the
// launcher it is handed, then checks once a second (CheckFile_Timer) whether the script has ended
// and left its result; it also checks as soon as the script ends, so a quick compile shows its
// output at once instead of at the next tick. It reports by signals and shows no window itself.

#include "build/logic/CompileOutput.h"
#include "platform/Process.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

namespace components {
class Prompter;
}

namespace build {

class CompileRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutTicks = 30;

    CompileRunner(platform::ProcessLauncher& launcher, components::Prompter& prompter, QObject* parent = nullptr);

    // Starts the script, replacing the handle on an earlier one; the system's reason when it failed.
    std::optional<std::string> launch(const platform::ProcessRequest& request, platform::StartMode mode);
    // Starts watching for the result file: tick count 0, CheckFile on.
    void watch(const QString& resultPath);

    // The CheckFile timer's event.
    void CheckFile_Timer();
    // Whether the script has ended, asked between the ticks; when it has, the result is checked.
    void pollProcess();

    // The document being compiled, as the output names it when it names no file.
    void setCompiledDocument(const std::string& path) { m_compiledDocument = path; }
    const std::string& compiledDocument() const { return m_compiledDocument; }

    int tickCount() const { return m_ticks; }
    bool isWatching() const { return m_checkFile.isActive(); }

signals:
    // The result is there: the output, its path, and what the output window does next.
    void resultReady(const QByteArray& output, const QString& path, build::AfterResult after, int seconds);
    // A tick has run, with or without a result: the document's view is redrawn.
    void polled();

private:
    // Loads and reports the result when it is there; true when it was.
    bool takeResult();

    platform::ProcessLauncher& m_launcher;
    components::Prompter& m_prompter;
    std::unique_ptr<platform::StartedProcess> m_process;
    QString m_resultPath;
    std::string m_compiledDocument;
    QTimer m_checkFile;
    QTimer m_processPoll;
    int m_ticks = 0;
};

} // namespace build
