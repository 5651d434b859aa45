#pragma once
// JournalWriter: writes and removes journal files on a thread of its own, in the order asked, so
// that flushing a large document to the disk never holds up typing. A journal is readable by its
// owner only, whatever the document's own file allows.

#include "app/logic/JournalFormat.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace app {

class JournalWriter {
public:
    JournalWriter();
    // Finishes what was asked, then stops.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Replaces the file at `path` (8-bit system form) with the entry's journal, atomically. A write
    // of the same file still waiting is replaced by this one.
    void write(const std::string& path, JournalEntry entry);
    void remove(const std::string& path);
    // Returns once everything asked before has been done.
    void wait();
    // The text memory of a finished write, to take the next text into: a long document's text then
    // needs no fresh memory, which the system would first have to clear, at every journal.
    std::string takeBuffer();
    // Why the first write that failed since the last call failed, in the system's words; empty
    // when none did.
    std::string takeFailure();

private:
    struct Job {
        std::string path;
        bool remove = false;
        JournalEntry entry;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::string m_spare;
    std::string m_failure;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace app
