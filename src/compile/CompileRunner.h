#pragma once
// CompileRunner: one document window's compile monitor. It starts the compile script through the
// launcher it is handed, then checks once a second (CheckFile_Timer) whether the script has ended
// and left its result; it also checks as soon as the system says the script has ended, so a quick
// compile shows its output at once instead of at the next tick. It reports by signals, the
// time-out too, and shows no window itself.
// Where the script writes an end marker, the result counts only once the marker is there: the
// started process may be a terminal that hands the script to a server and returns at once.

#include "compile/CompileSession.h"
#include "compile/ProcessEndWatch.h"
#include "compile/logic/CompileEnd.h"
#include "compile/logic/CompileOutput.h"
#include "platform/Process.h"
#include "workspace/logic/Workspace.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

namespace build {

class CompileRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutTicks = 30;

    CompileRunner(platform::ProcessLauncher& launcher, workspace::Workspace& workspace, QObject* parent = nullptr);
    ~CompileRunner() override;

    // Whether any document's compile of the session is being watched.
    static bool anyWatching(const CompileSession& session);

    // Starts the script, replacing the handle on an earlier one; the system's reason when it failed.
    std::optional<std::string> launch(const platform::ProcessRequest& request, platform::StartMode mode);
    // Starts watching for the result file: tick count 0, CheckFile on. With `endMarker`, the
    // result counts once the marker of run `runId` is there.
    void watch(const QString& resultPath, const std::optional<std::string>& endMarker = std::nullopt,
               const std::string& runId = {});

    // Before the script starts, while the compile's names are looked up (under Wine): the monitor
    // counts as busy, so that another compile waits, and outlives a document closed meanwhile.
    void setPreparing(bool preparing) { m_preparing = preparing; }
    bool isPreparing() const { return m_preparing; }
    // The look-up is over and the compile started or not: a monitor whose document has closed
    // and that watches nothing goes.
    void finishPreparing();
    platform::ProcessLauncher& launcher() const { return m_launcher; }

    // The CheckFile timer's event.
    void CheckFile_Timer();
    // Whether the script has ended, asked when the system says it has; when it has, the result is
    // checked.
    void pollProcess();

    // The document being compiled, as the output names it when it names no file.
    void setCompiledDocument(const std::string& path) { m_compiledDocument = path; }
    const std::string& compiledDocument() const { return m_compiledDocument; }
    void setCompiledDevice(const std::string& name) { m_compiledDevice = name; }
    // The modification stamp of the script written for this compile, which the hex file of a
    // clean compile is not older than.
    void setStarted(std::optional<std::int64_t> stamp) { m_started = stamp; }
    // The compiler as the user configured it, for the report of a compile that left no result.
    void setCompiler(const std::string& compiler) { m_compiler = compiler; }
    // The document window that compiled: once it has closed, the monitor delivers the compile it
    // watches and then goes.
    void setDocument(QObject* document);
    QObject* document() const { return m_document; }

    int tickCount() const { return m_ticks; }
    bool isWatching() const { return m_checkFile.isActive(); }

signals:
    // The result is there: the output, its path, and what the output window does next.
    void resultReady(const QByteArray& output, const QString& path, build::AfterResult after, int seconds);
    // A tick has run, with or without a result: the document's view is redrawn.
    void polled();
    // TimeoutTicks ticks went by without a result: the script has been ended and the watch is over.
    void timedOut();
    // The compile is over, however it ended; after resultReady or timedOut, where one was sent.
    void ended(const build::CompileEnd& end);

private:
    // Loads and reports the result when it is there; true when it was.
    bool takeResult();
    void stopWatching();
    void sendEnd(CompileEnd::How how, bool errorLine = false, std::optional<int> exitStatus = std::nullopt);

    platform::ProcessLauncher& m_launcher;
    workspace::Workspace& m_workspace;
    std::unique_ptr<platform::StartedProcess> m_process;
    // Goes before the process whose end it watches.
    ProcessEndWatchPtr m_endWatch;
    QString m_resultPath;
    std::string m_compiledDocument;
    std::string m_compiledDevice;
    std::string m_compiler;
    std::optional<std::int64_t> m_started;
    std::optional<std::string> m_endMarker;
    std::string m_runId;
    // False where the started process is a terminal, whose end says nothing about the script's.
    bool m_processIsScript = true;
    QPointer<QObject> m_document;
    bool m_documentClosed = false;
    bool m_preparing = false;
    QTimer m_checkFile;
    int m_ticks = 0;
};

} // namespace build
