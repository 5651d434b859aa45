#pragma once
// LeftJournals: at start, the journals that instances no longer running left behind, offered back
// to the user: restored as modified documents, discarded, or kept for the next start.

#include "app/logic/JournalFormat.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLockFile;

namespace app {

class DocumentJournal;
class MDIMain;

class LeftJournals {
public:
    // Takes the lock of every folder under `root` that no running instance holds, and reads the
    // journals in it. A folder left with no journal (an instance that had nothing unsaved) goes.
    explicit LeftJournals(const QString& root);
    // Releases the folders still held: what was not removed stays for the next start.
    ~LeftJournals();
    LeftJournals(const LeftJournals&) = delete;
    LeftJournals& operator=(const LeftJournals&) = delete;

    struct Journal {
        QString file;
        JournalEntry entry;
        bool keep = false; // stays for the next start when the others go
    };
    std::vector<Journal>& journals() { return m_journals; }
    // The journal files that could not be read, or hold no whole journal: nothing comes back from
    // them, and they are kept only while the user wants them.
    const QStringList& unreadable() const { return m_unreadable; }
    void removeUnreadable();
    // Removes the journals read but those to keep, and their folders when nothing else is left in them.
    void remove();

private:
    struct Folder {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };
    void release(Folder& folder, bool removeIt);

    std::vector<Folder> m_folders;
    std::vector<Journal> m_journals;
    QStringList m_unreadable;
};

// Offers what earlier instances left unsaved, when there is anything, and does what the user
// chooses. Restored documents are journaled by `journal` before the old journals go.
void offerLeftJournals(MDIMain& main, DocumentJournal& journal);

// Opens the entry's document as a modified document (into the open window of its path when that
// has no unsaved changes of its own), with its text, encoding, device and caret. Nothing is written
// to the document's file. False when no window could take it.
bool restoreDocument(MDIMain& main, const JournalEntry& entry);

} // namespace app
