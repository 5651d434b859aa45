#include "app/JournalWriter.h"

#include "components/NativePath.h"
#include "platform/Files.h"

#include <QFile>

#include <utility>

namespace app {

JournalWriter::JournalWriter() : m_thread([this] { run(); }) {}

JournalWriter::~JournalWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void JournalWriter::write(const std::string& path, JournalEntry entry)
{
    {
        std::lock_guard lock(m_mutex);
        // Only the last waiting job of a file can be its write: a removal after it ends the chain.
        if (!m_jobs.empty() && m_jobs.back().path == path && !m_jobs.back().remove)
            m_jobs.back().entry = std::move(entry);
        else
            m_jobs.push_back({path, false, std::move(entry)});
    }
    m_wake.notify_one();
}

void JournalWriter::remove(const std::string& path)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({path, true, {}});
    }
    m_wake.notify_one();
}

void JournalWriter::wait()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

std::string JournalWriter::takeFailure()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_failure, {});
}

namespace {

// The journal file is made owner-only before its text is in it; the replacing write keeps the
// permissions of the file it replaces.
platform::FileResult writeJournal(const std::string& path, const std::string& bytes)
{
    const QString name = components::pathFromNative(path);
    if (!QFile::exists(name)) {
        QFile made(name);
        if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            made.close();
    }
    return platform::replaceFile(path, bytes);
}

} // namespace

std::string JournalWriter::takeBuffer()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_spare, {});
}

void JournalWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            m_idle.notify_all();
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        // A journal that cannot be written is reported, once, by the one who asked; the next change
        // tries again.
        std::string failure;
        if (job.remove) {
            QFile::remove(components::pathFromNative(job.path));
        } else if (const platform::FileResult written = writeJournal(job.path, renderJournal(job.entry));
                   written.fault != platform::FileFault::None) {
            failure = platform::reasonText(written);
        }
        lock.lock();
        if (m_failure.empty())
            m_failure = std::move(failure);
        if (job.entry.text.capacity() > m_spare.capacity())
            m_spare = std::move(job.entry.text);
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace app
