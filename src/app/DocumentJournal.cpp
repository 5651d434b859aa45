#include "app/DocumentJournal.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/FileStamp.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

using editor::frmEditor;

namespace app {

namespace {

// Makes the folder where it is missing and leaves it to its owner alone; the system's reason when
// that fails.
QString makeOwnFolder(const QString& folder)
{
    namespace fs = std::filesystem;
    const fs::path path = platform::fileSystemPath(components::nativePath(folder));
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (!error)
        fs::create_directory(path, error);
    if (error)
        return QString::fromStdString(error.message());
    // A file system without permissions (a FAT stick) refuses this; the journals go there all the same.
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ignored);
    return {};
}

} // namespace

DocumentJournal::DocumentJournal(MDIMain& main) : m_main(main)
{
    m_timer.setInterval(JournalDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &DocumentJournal::JournalTimer_Timer);
}

DocumentJournal::~DocumentJournal() = default;

QString DocumentJournal::journalFolder()
{
    return components::pathFromNative(platform::userDataDirectory()) + QStringLiteral("/journal");
}

void DocumentJournal::watch(frmEditor& window)
{
    if (m_watched.contains(&window))
        return;
    m_watched.insert(&window, Watched{&window, {}, false});
    components::SourceView& view = window.View();
    connect(&view, &components::SourceView::changed, this, [this, w = &window] { changed(w); });
    // Back at the saved text (a save, or undo all the way): its journal has nothing to keep.
    connect(&view, &components::SourceView::modificationChanged, this, [this, w = &window](bool modified) {
        if (!modified)
            settled(w);
    });
    connect(&window, &QObject::destroyed, this, &DocumentJournal::forget);
}

void DocumentJournal::changed(frmEditor* window)
{
    const auto found = m_watched.find(window);
    if (found == m_watched.end())
        return;
    found->changed = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void DocumentJournal::settled(frmEditor* window)
{
    const auto found = m_watched.find(window);
    if (found == m_watched.end() || found->file.isEmpty() || window->View().document().isModified())
        return;
    m_writer.remove(components::nativePath(found->file));
    found->file.clear();
    found->changed = false;
}

void DocumentJournal::JournalTimer_Timer()
{
    if (const std::string failure = m_writer.takeFailure(); !failure.empty() && m_fault.isEmpty())
        m_fault = QString::fromStdString(failure);
    // In the order the windows opened, so that the journals are numbered, and offered, that way.
    for (frmEditor* window : m_main.documents()) {
        const auto found = m_watched.find(window);
        if (found == m_watched.end())
            continue;
        Watched& watched = *found;
        const bool modified = watched.window->View().document().isModified();
        if (modified && watched.changed && (!watched.file.isEmpty() || openSession())) {
            if (watched.file.isEmpty())
                watched.file = m_session + QStringLiteral("/%1.journal").arg(m_nextNumber++);
            m_writer.write(components::nativePath(watched.file), snapshot(*watched.window));
        } else if (!modified && !watched.file.isEmpty()) {
            // Saved without a change since (a restored document): nothing signals that but this look.
            m_writer.remove(components::nativePath(watched.file));
            watched.file.clear();
        }
        watched.changed = false;
    }
    const bool anyJournal =
        std::any_of(m_watched.cbegin(), m_watched.cend(), [](const Watched& w) { return !w.file.isEmpty(); });
    // While a journal exists the timer keeps looking for its document's save; otherwise it waits
    // for the next change.
    if (!anyJournal)
        m_timer.stop();
    // Last: the message waits for its answer, while the windows looked at above may change.
    reportFault();
}

void DocumentJournal::reportFault()
{
    if (m_fault.isEmpty() || m_faultShown)
        return;
    m_faultShown = true;
    m_main.prompter().message(QStringLiteral("Crash protection is off: the journal folder ") + journalFolder() +
                                  QStringLiteral(" cannot be written (") + m_fault + QStringLiteral(")."),
                              components::AppTitle, components::Buttons::OK, components::Icon::Exclamation);
}

JournalEntry DocumentJournal::snapshot(const frmEditor& window)
{
    const components::SourceView& view = window.View();
    const QString path = view.document().pathName();
    JournalEntry entry;
    entry.path = path.toStdString();
    entry.untitled = !QFileInfo::exists(path);
    entry.utf8 = view.document().isUtf8();
    if (const auto loaded = view.document().loadedStamp())
        entry.loadedFile = platform::stampText(*loaded);
    else
        entry.loadedFile = std::string();
    entry.device = m_main.workspace().devices.name(window.DeviceIndex());
    view.caretLineOffset(entry.caretLine, entry.caretIndex);
    entry.text = m_writer.takeBuffer();
    view.document().copyEditorText(entry.text);
    return entry;
}

void DocumentJournal::forget(QObject* window)
{
    const auto found = m_watched.find(window);
    if (found == m_watched.end())
        return;
    if (!found->file.isEmpty())
        m_writer.remove(components::nativePath(found->file));
    m_watched.erase(found);
}

bool DocumentJournal::openSession()
{
    if (m_lock)
        return true;
    const QString root = journalFolder();
    if (const QString fault = makeOwnFolder(root); !fault.isEmpty()) {
        m_fault = fault;
        return false;
    }
    // Another instance may take a folder of this name as one left behind in the moment between its
    // making and its lock; the next name is tried then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString folder = root + QStringLiteral("/%1-%2-%3")
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(QDateTime::currentMSecsSinceEpoch())
                                          .arg(attempt);
        if (const QString fault = makeOwnFolder(folder); !fault.isEmpty()) {
            m_fault = fault;
            return false;
        }
        auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/lock"));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_session = folder;
            m_lock = std::move(lock);
            return true;
        }
    }
    return false;
}

void DocumentJournal::removeAll()
{
    m_timer.stop();
    for (Watched& watched : m_watched) {
        if (!watched.file.isEmpty())
            m_writer.remove(components::nativePath(watched.file));
        watched.file.clear();
    }
    m_writer.wait();
    if (!m_lock)
        return;
    m_lock->unlock();
    m_lock.reset();
    QDir().rmdir(m_session);
    m_session.clear();
}

} // namespace app
