#include "app/JournalWriter.h"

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
        // A journal that cannot be written costs nothing now; the next change tries again.
        if (job.remove)
            QFile::remove(QFile::decodeName(job.path.c_str()));
        else
            platform::replaceFile(job.path, renderJournal(job.entry));
        lock.lock();
        if (job.entry.text.capacity() > m_spare.capacity())
            m_spare = std::move(job.entry.text);
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace app
