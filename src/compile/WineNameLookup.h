#pragma once
// WineNameLookup: the short Windows names Wine gives a compile's paths, asked of winepath through
// the launcher (winepath -w, then -s on its answers, as wineShortPaths does) while the window goes
// on answering the user. Each run has WinePathSeconds ticks of WinePathTimer (1000 ms) to end; one
// that does not is ended and gives no names. The end of a run is heard from the system at once; the
// ticks find it where the system says nothing.

#include "compile/ProcessEndWatch.h"
#include "platform/Process.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace build {

class WineNameLookup : public QObject {
    Q_OBJECT
public:
    // `folder` holds the file winepath's answer is written to, named `fileName`.
    WineNameLookup(platform::ProcessLauncher& launcher, std::string wine, std::string folder, QObject* parent = nullptr,
                   const std::string& fileName = "winepath.out");
    ~WineNameLookup() override;

    // Asks for the short names of `paths` (absolute Linux paths); `finished` follows, at once when
    // there is nothing Wine can be asked.
    void start(const std::vector<std::string>& paths);
    // Asks for the Windows names of `paths` (winepath -w), and then for the short names of those
    // that `shortOf` marks (winepath -s); `finished` gives the short names, empty where not asked.
    void startWindowsNames(const std::vector<std::string>& paths, const std::vector<bool>& shortOf);
    // The Windows names of the paths once the -w run is over, one per path, empty where Wine gave none.
    const std::vector<std::string>& windowsNames() const { return m_windowsNames; }

    // The timer's event: a run that has ended is read, one that has run out of ticks is ended.
    void WinePathTimer_Timer();
    int tickCount() const { return m_ticks; }
    bool isRunning() const { return m_timer.isActive(); }

    // What the output window shows while a run goes on.
    static QString progressText(const char* form);

signals:
    void progress(const QString& text);
    // One name per path asked for, empty where Wine gave none.
    void finished(const std::vector<std::string>& names);

private:
    void run(const char* form, const std::vector<std::string>& paths);
    void runEnded();
    void stepDone(const std::optional<std::string>& output);

    platform::ProcessLauncher& m_launcher;
    std::string m_wine;
    std::string m_outputPath;
    const char* m_form = nullptr;
    std::size_t m_pathCount = 0;
    std::vector<std::size_t> m_asked;
    std::vector<std::string> m_arguments;
    std::vector<bool> m_shortOf; // empty: every path
    std::vector<std::string> m_windowsNames;
    std::unique_ptr<platform::StartedProcess> m_process;
    ProcessEndWatchPtr m_endWatch; // goes before the process it watches
    QTimer m_timer;
    int m_ticks = 0;
};

} // namespace build
