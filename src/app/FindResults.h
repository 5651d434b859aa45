#pragma once
// FindResults: the Find in Files results, a dock at the bottom of the main window. The search runs
// on a thread of its own and hands its lines over in batches, one batch waiting at a time, so the
// list fills while the user works; a batch gathers lines while it waits, up to as many as the list
// holds, so a list that is slow to take them is handed fewer, larger batches. Cancel stops it
// between two files. Enter or a double-click on a
// line, and F4 in a document while this is the last list shown, go to the match.

#include "app/logic/FindInFiles.h"

#include <QDockWidget>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class QLabel;
class QModelIndex;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class FindResults : public QDockWidget {
    Q_OBJECT
public:
    // Where a line found goes when chosen: the file, the line and the match's column and length.
    using Jump = std::function<void(const QString& file, int line, int column, int length)>;
    FindResults(Jump jump, QWidget* parent);
    ~FindResults() override;

    // Clears the list and starts a search; a search still running is ended first.
    void start(const FindQuery& query, const SearchScope& scope,
               std::unordered_map<std::string, std::string> openTexts);
    // The line after the one gone to last (the first after the last line) is made current and gone
    // to; false when the list is empty.
    bool stepNext();
    // Until the search has ended and its last batch is in the list.
    bool running() const { return m_thread.joinable(); }
    QTreeWidget& List() { return *m_list; }
    QString countText() const;

signals:
    // A batch of lines is in the list.
    void linesAdded();
    // The search has ended (done or cancelled) and its last lines are in the list.
    void searchEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Searching, Done, Cancelled };
    void cmdCancel_Click();
    void stop();
    // On the search's thread: lines found and the counts so far (`last`: the search has ended).
    void hand(std::vector<FoundLine>&& lines, const SearchCounts& counts, bool last);
    // On the list's thread: the batch waiting is listed.
    void take();
    void List_Activate(QTreeWidgetItem* item);
    void showCount();

    Jump m_jump;
    QLabel* m_count;
    QPushButton* m_cmdCancel;
    QTreeWidget* m_list;
    QString m_folder; // the folder searched, with a separator at its end
    State m_state = State::Done;
    SearchCounts m_counts;
    int m_filesShown = 0;
    QString m_lastFile;
    int m_position = -1; // the line gone to last

    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    // Between the two threads, under m_mutex: the batch waiting for the list, the counts that came
    // with it, whether the search has ended, and how many lines the list has taken so far.
    std::mutex m_mutex;
    std::condition_variable m_taken;
    std::vector<FoundLine> m_waiting;
    SearchCounts m_waitingCounts;
    bool m_ended = false;
    bool m_batchWaiting = false; // a take is on its way to the list's thread
    std::size_t m_linesTaken = 0;
};

} // namespace app
