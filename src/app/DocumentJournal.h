#pragma once
// DocumentJournal: keeps the text of every document with unsaved changes in a journal file of the
// per-user data folder, so that a crash, a kill or a power cut loses at most the last few seconds
// of typing. Each running instance writes into a folder of its own under journal/, held by a lock
// file; a folder whose lock nobody holds is what an instance left behind, offered at the next start.
// The folders and the journals in them are their owner's alone.

#include "app/JournalWriter.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QLockFile;

namespace editor {
class frmEditor;
} // namespace editor

namespace app {

class MDIMain;

// How long after a change its journal is written, and how often while the changes go on.
inline constexpr int JournalDelayMs = 2000;

class DocumentJournal : public QObject {
public:
    explicit DocumentJournal(MDIMain& main);
    // The journals stay: only a clean exit (removeAll) or a save takes them away.
    ~DocumentJournal() override;

    // Where every instance keeps its folder of journals.
    static QString journalFolder();

    // Journals the window's document from now on while it has unsaved changes.
    void watch(editor::frmEditor& window);
    // Writes the journal of each document changed since its last one, and removes the journal of
    // each that has no unsaved changes any more.
    void JournalTimer_Timer();
    bool timerActive() const { return m_timer.isActive(); }
    // A clean exit: this instance's journals and its folder go.
    void removeAll();
    // Returns once every journal asked for is on the disk.
    void flush() { m_writer.wait(); }
    // This instance's folder; empty until it has journaled a document.
    QString sessionFolder() const { return m_session; }

private:
    struct Watched {
        editor::frmEditor* window = nullptr;
        QString file; // its journal; empty while it has none
        bool changed = false;
    };
    void changed(editor::frmEditor* window);
    // Its document is back at its saved text: the journal goes now.
    void settled(editor::frmEditor* window);
    void forget(QObject* window);
    bool openSession();
    // The first time the journals cannot be kept in their folder, the user is told so.
    void reportFault();
    JournalEntry snapshot(const editor::frmEditor& window);

    MDIMain& m_main;
    QHash<QObject*, Watched> m_watched;
    QTimer m_timer;
    JournalWriter m_writer;
    QString m_session;
    std::unique_ptr<QLockFile> m_lock;
    int m_nextNumber = 1;
    QString m_fault; // why the folder could not be made or written; empty while it can
    bool m_faultShown = false;
};

} // namespace app
