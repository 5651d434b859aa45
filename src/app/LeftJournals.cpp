/*
 * Finds the journals of instances that have ended, asks the user about them and carries out the
 * answer. The constructor locks each folder it can and sorts its files into journals and
 * unreadable ones; offerLeftJournals shows them and then restores, removes or leaves them. The
 * folder locks are held from the scan until remove() or the destructor, so the files stay claimed
 * while the dialogs are open. Restoring goes through restoreDocument, which needs a window from
 * windowFor; a journal whose document found none is marked to be kept.
 */
#include "app/LeftJournals.h"

#include "app/DocumentJournal.h"
#include "app/MDIMain.h"
#include "app/frmJournalOffer.h"
#include "app/logic/DocumentPaths.h"
#include "components/CommandBar.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "platform/FileStamp.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMdiArea>

#include <algorithm>

using namespace components;
using editor::frmEditor;

namespace app {

namespace {

// Journal files in the order they were first written: 2.journal before 10.journal.
QStringList journalFiles(const QDir& dir)
{
    QStringList names = dir.entryList({QStringLiteral("*.journal")}, QDir::Files);
    // Sorted by the number before the first dot, since by name 10 would come before 2. A name that
    // doesn't start with a whole number there counts as 0 and comes first.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('.'), 0, 0).toLongLong() < b.section(QLatin1Char('.'), 0, 0).toLongLong();
    });
    return names;
}

// The document's file is no longer the one the journaled text was made from.
bool changedSince(const JournalEntry& entry)
{
    if (!entry.loadedFile)
        return false;
    // An empty stamp text becomes no stamp at all, so a file that has a stamp by now counts as
    // changed.
    const std::optional<platform::FileStamp> then =
        entry.loadedFile->empty() ? std::nullopt : platform::parseStampText(*entry.loadedFile);
    return platform::fileStamp(components::nativePath(QString::fromStdString(entry.path))) != then;
}

} // namespace

LeftJournals::LeftJournals(const QString& root)
{
    const QDir rootDir(root);
    for (const QString& name : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        Folder folder{rootDir.filePath(name),
                      std::make_unique<QLockFile>(rootDir.filePath(name) + QStringLiteral("/lock"))};
        // With 0 a lock is never stale by its age alone, so an instance that has run for days
        // keeps its folder; a lock whose process has died can still be taken.
        folder.lock->setStaleLockTime(0);
        // Held: the folder of an instance that is running now.
        if (!folder.lock->tryLock(0))
            continue;
        bool any = false;
        const QDir dir(folder.path);
        for (const QString& file : journalFiles(dir)) {
            const QString path = dir.filePath(file);
            const platform::FileResult read = platform::readRegularFile(components::nativePath(path));
            // Both must hold: bytes that parse as a journal aren't enough when the read itself
            // reported a fault.
            if (auto entry = parseJournal(read.bytes); entry && read.fault == platform::FileFault::None)
                m_journals.push_back({path, std::move(*entry)});
            else
                m_unreadable.append(path);
            any = true;
        }
        // Moved into the list before any release, so the lock lives as long as this object and the
        // destructor can find it.
        m_folders.push_back(std::move(folder));
        // The lock file is itself one of the entries counted, so up to one entry means nothing
        // else is in the folder.
        if (!any)
            release(m_folders.back(),
                    dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() <= 1);
    }
}

LeftJournals::~LeftJournals()
{
    for (Folder& folder : m_folders)
        release(folder, false);
}

void LeftJournals::release(Folder& folder, bool removeIt)
{
    // A folder already released has no lock and is skipped, which lets the destructor run over the
    // whole list after remove().
    if (!folder.lock)
        return;
    // Unlocking deletes the lock file, which has to be gone before the folder can be removed.
    // rmdir takes only an empty folder, so one that still holds a kept or unreadable journal
    // stays.
    folder.lock->unlock();
    folder.lock.reset();
    if (removeIt)
        QDir().rmdir(folder.path);
}

void LeftJournals::removeUnreadable()
{
    for (const QString& file : m_unreadable)
        QFile::remove(file);
    m_unreadable.clear();
}

void LeftJournals::remove()
{
    for (const Journal& journal : m_journals)
        if (!journal.keep)
            QFile::remove(journal.file);
    m_journals.clear();
    for (Folder& folder : m_folders)
        release(folder, true);
}

void offerLeftJournals(MDIMain& main, DocumentJournal& journal)
{
    LeftJournals left(DocumentJournal::journalFolder());
    if (left.journals().empty() && left.unreadable().empty())
        return;
    QStringList lines;
    for (const LeftJournals::Journal& j : left.journals()) {
        QString line = QString::fromStdString(j.entry.path);
        if (j.entry.untitled)
            line += QStringLiteral("  (never saved)");
        else if (changedSince(j.entry))
            line += QStringLiteral("  (its file has been changed since)");
        lines.append(line);
    }
    // Stands when there are only unreadable files and no dialog is shown. Discarding then deletes
    // no journal, and merely releases the folders and removes the empty ones.
    frmJournalOffer::Choice choice = frmJournalOffer::Choice::Discard;
    if (!lines.isEmpty()) {
        frmJournalOffer offer(lines, main.dialogParent());
        main.prompter().runModal(offer);
        choice = offer.choice();
    }
    if (!left.unreadable().isEmpty()) {
        const Answer answer = main.prompter().message(
            QStringLiteral("Journal files left by an earlier run cannot be read, and nothing can be restored from "
                           "them:\n") +
                left.unreadable().join(QLatin1Char('\n')) + QStringLiteral("\n\nRemove them?"),
            components::AppTitle, Buttons::YesNo, Icon::Question);
        // After a No the files stay, and their folder with them, so they are found again at the
        // next start.
        if (answer == Answer::Yes)
            left.removeUnreadable();
    }
    switch (choice) {
    case frmJournalOffer::Choice::Restore:
        // A document that got no window keeps its journal, which remove() below then passes over.
        for (LeftJournals::Journal& j : left.journals())
            j.keep = !restoreDocument(main, j.entry);
        // The restored documents are journaled anew before the old journals go, so that a crash
        // now still finds them.
        journal.JournalTimer_Timer();
        journal.flush();
        left.remove();
        break;
    case frmJournalOffer::Choice::Discard:
        left.remove();
        break;
    case frmJournalOffer::Choice::Keep:
        // Nothing is deleted here; the destructor of the local object unlocks the folders and
        // leaves their files.
        break;
    }
}

namespace {

QString untitledDocumentPath(const MDIMain& main)
{
    // The names in use, from the main window's title and each document shown, go into the choice
    // of the number.
    std::vector<std::string> captions{main.windowTitle().toStdString()};
    for (const frmEditor* window : main.documents())
        captions.push_back(window->caption().toStdString());
    const std::string folder = platform::normalPath(settings::sourceCodePath());
    const std::string separator = platform::separator();
    return QString::fromStdString(untitledPath(folder, separator, untitledNumber(captions, folder, separator)));
}

// The window the entry goes into: the open one of its path, unless that has changes of its own,
// else a new one (under a new untitled name when its path is taken or cannot be read).
frmEditor* windowFor(MDIMain& main, const QString& path)
{
    QString wanted = components::normalPath(path);
    for (frmEditor* window : main.documents()) {
        if (!components::sameFile(window->caption(), wanted))
            continue;
        if (!window->View().document().isModified()) {
            main.mdiArea().setActiveSubWindow(window);
            return window;
        }
        wanted = untitledDocumentPath(main);
    }
    // The first try takes the wanted path, the second a fresh untitled one if that gave no window.
    // A file deleted since still opens, empty, under its own path, and the check for open
    // documents is left out because the loop above has made it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        MDIMain::OpenPolicy policy;
        policy.missingOpensEmpty = true;
        policy.alreadyOpen = MDIMain::OpenPolicy::AlreadyOpen::Unchecked;
        if (const MDIMain::Opened opened = main.openDocument(wanted, policy); opened.window)
            return opened.window;
        wanted = untitledDocumentPath(main);
    }
    return nullptr;
}

} // namespace

bool restoreDocument(MDIMain& main, const JournalEntry& entry)
{
    frmEditor* window = windowFor(main, QString::fromStdString(entry.path));
    if (!window)
        return false;
    components::SourceDocument& doc = window->View().document();
    // Replaces whatever the window loaded from the file; until the user saves, the restored text
    // differs from the disk, hence the modified mark.
    doc.setEditorText(QByteArray::fromStdString(entry.text), entry.utf8);
    doc.setModified(true);
    // The text was made from the file as it was then: a save asks first if another program has
    // changed it since.
    if (entry.loadedFile && doc.pathName().toStdString() == entry.path)
        doc.setLoadedStamp(entry.loadedFile->empty() ? std::nullopt : platform::parseStampText(*entry.loadedFile));
    // The device is looked up by name, as its row depends on the list now loaded. For a name not
    // in the list, the device stays as it is.
    const std::vector<std::string>& devices = main.workspace().devices.names;
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        if (devices[std::size_t(i)] == entry.device) {
            main.setDeviceIndex(i);
            main.getDeviceData(true);
            break;
        }
    }
    // Comes after the text is set, since the line and offset refer to the journaled text.
    window->View().setCaretLineOffset(entry.caretLine, entry.caretIndex);
    return true;
}

} // namespace app
