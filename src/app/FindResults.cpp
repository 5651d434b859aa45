/*
 * Searches files on a thread of its own and shows the found lines in a dock window as they come.
 * The thread passes its lines to hand, which gathers them under m_mutex and queues one call of
 * take on the GUI thread; take moves them into the list and wakes the thread if it waits for room.
 * Widgets and m_state are touched by the GUI thread alone. A new search, like the destructor,
 * first stops and joins the old thread. Rows carry the full path, column and length of their
 * match, which the jump callback gets when a row is activated or stepped to.
 */
#include "app/FindResults.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace app {
namespace {

enum Column { FileColumn, LineColumn, TextColumn };
// PathRole is kept on the file column, the other two on the text column, where the delegate reads
// them from its own index.
enum Role { PathRole = Qt::UserRole, ColumnRole, LengthRole };

// The line's text with its match drawn on the highlight colour.
class MarkedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws the row's background and selection with no text, as the text follows
        // below in three pieces.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const int column = index.data(ColumnRole).toInt();
        const int length = index.data(LengthRole).toInt();
        const QRect area = opt.rect.adjusted(3, 0, -3, 0);
        const QFontMetrics metrics(opt.font);
        const QString before = text.left(column);
        const QString match = text.mid(column, length);
        // The match starts where the text before it ends. With column 4 and length 3, x0 lies
        // after the first four characters and the marked width is that of the next three.
        const int x0 = area.left() + metrics.horizontalAdvance(before);
        const int width = metrics.horizontalAdvance(match);
        painter->save();
        // A line longer than the column must not run into its neighbours, since the pieces are
        // placed by their own widths.
        painter->setClipRect(area);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, before);
        const QRect marked(x0, area.top() + 1, width, area.height() - 2);
        painter->fillRect(marked, selected ? opt.palette.color(QPalette::Base) : QColor(255, 230, 120));
        painter->setPen(opt.palette.color(QPalette::Text));
        painter->drawText(QRect(x0, area.top(), area.right() - x0, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text.mid(column));
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(x0 + width, area.top(), std::max(0, area.right() - x0 - width), area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text.mid(column + length));
        painter->restore();
    }
};

} // namespace

FindResults::FindResults(Jump jump, QWidget* parent)
    : QDockWidget(QStringLiteral("Find Results"), parent), m_jump(std::move(jump))
{
    setObjectName(QStringLiteral("FindResults"));
    auto* body = new QWidget(this);
    m_count = new QLabel(body);
    m_count->setObjectName(QStringLiteral("Count"));
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), body);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setEnabled(false);
    m_list = new QTreeWidget(body);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Line"), QStringLiteral("Text")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setMinimumHeight(120);
    m_list->setItemDelegateForColumn(TextColumn, new MarkedTextDelegate(m_list));
    // Lets eventFilter see the list's keys before the list itself does.
    m_list->installEventFilter(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_count, 1);
    top->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(m_list);
    setWidget(body);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FindResults::cmdCancel_Click);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { List_Activate(item); });
}

FindResults::~FindResults()
{
    // The thread uses this object, and destroying a std::thread that is still joinable would end
    // the program.
    stop();
}

void FindResults::stop()
{
    {
        // The flag is set under the mutex so that the thread cannot test it, miss the notification
        // and then sleep on. The lock is released before the join, because the thread may need it
        // in hand to finish.
        std::lock_guard lock(m_mutex);
        m_cancel = true;
    }
    m_taken.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FindResults::start(const FindQuery& query, const SearchScope& scope,
                        std::unordered_map<std::string, std::string> openTexts)
{
    // From here on no thread runs, so the fields below can be reset. A take still queued from the
    // earlier search merely collects whatever is waiting when it runs.
    stop();
    m_list->clear();
    m_counts = {};
    m_filesShown = 0;
    m_lastFile.clear();
    // The closing slash keeps a folder from matching one that only begins with its name:
    // "/src/app/" is no prefix of "/src/apple/x.bas".
    m_folder = QDir::cleanPath(QDir(QString::fromStdString(scope.folder)).canonicalPath()) + QLatin1Char('/');
    m_state = State::Searching;
    m_cancel = false;
    m_position = -1;
    {
        std::lock_guard lock(m_mutex);
        m_waiting.clear();
        m_waitingCounts = {};
        m_ended = false;
        m_batchWaiting = false;
        m_linesTaken = 0;
    }
    m_cmdCancel->setEnabled(true);
    showCount();
    // The query, scope and open texts move into the thread's own FileSearch, so it reads nothing
    // of the windows. The closing hand brings no lines, only the final counts and the end mark.
    m_thread = std::thread([this, search = FileSearch(query, scope, std::move(openTexts))]() mutable {
        const SearchCounts end =
            search.run(m_cancel, [this](std::vector<FoundLine>&& lines, const SearchCounts& counts) {
                hand(std::move(lines), counts, false);
            });
        hand({}, end, true);
    });
}

// Runs on the search thread. Lines are added to those waiting, while the counts replace the
// earlier ones and so must be totals for the whole search.
void FindResults::hand(std::vector<FoundLine>&& lines, const SearchCounts& counts, bool last)
{
    std::unique_lock lock(m_mutex);
    if (m_waiting.empty())
        m_waiting = std::move(lines);
    else
        std::move(lines.begin(), lines.end(), std::back_inserter(m_waiting));
    m_waitingCounts = counts;
    m_ended = last;
    // At most one take is queued for a batch; lines that arrive before it runs join that batch.
    if (!m_batchWaiting) {
        m_batchWaiting = true;
        QMetaObject::invokeMethod(
            this, [this] { take(); }, Qt::QueuedConnection);
    }
    // The waiting batch grows to at most as many lines as the list has taken (a first batch to
    // what one hand brings), so the list is never flooded; a Cancel ends the search before the
    // next batch.
    if (!last)
        m_taken.wait(lock, [this] {
            // With nothing taken yet the limit is 1, so a first line makes the thread wait for
            // take. After 40 lines have been taken, it goes on while fewer than 40 are waiting.
            return !m_batchWaiting || m_cancel || m_waiting.size() < std::max<std::size_t>(m_linesTaken, 1);
        });
}

// Runs on the GUI thread. The batch is swapped out under the lock and the rows are built after its
// release, so the search can go on meanwhile.
void FindResults::take()
{
    std::vector<FoundLine> lines;
    SearchCounts counts;
    bool last = false;
    {
        std::lock_guard lock(m_mutex);
        lines.swap(m_waiting);
        counts = m_waitingCounts;
        // Reading the end mark also clears it, so the end of a search is handled once.
        last = std::exchange(m_ended, false);
        m_batchWaiting = false;
        m_linesTaken += lines.size();
    }
    m_taken.notify_all();
    // After a cancel the waiting lines are dropped, but the end is still handled below so that the
    // thread gets joined.
    if (m_state == State::Searching) {
        m_counts = counts;
        QList<QTreeWidgetItem*> items;
        items.reserve(int(lines.size()));
        for (const FoundLine& found : lines) {
            const QString path = QString::fromStdString(found.file);
            // A file is counted when the path differs from that of the line before, also across
            // batches. This relies on the lines of one file arriving together.
            if (path != m_lastFile) {
                ++m_filesShown;
                m_lastFile = path;
            }
            const QString shown = path.startsWith(m_folder) ? path.mid(m_folder.size()) : path;
            auto* item = new QTreeWidgetItem(
                {QDir::toNativeSeparators(shown), QString::number(found.line + 1), QString::fromStdString(found.text)});
            item->setData(FileColumn, PathRole, path);
            item->setData(TextColumn, ColumnRole, found.column);
            item->setData(TextColumn, LengthRole, found.length);
            items.append(item);
        }
        m_list->addTopLevelItems(items);
        // The first row becomes current without being selected, so that Return has a row to act
        // on.
        if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
            m_list->setCurrentItem(m_list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        if (!items.isEmpty())
            emit linesAdded();
    }
    if (last) {
        // The join is short, because the thread's closing hand does not wait for room.
        if (m_thread.joinable())
            m_thread.join();
        if (m_state == State::Searching)
            m_state = State::Done;
        m_cmdCancel->setEnabled(false);
    }
    showCount();
    if (last)
        emit searchEnded();
}

void FindResults::cmdCancel_Click()
{
    if (m_state != State::Searching)
        return;
    // The state changes at once, so a take already queued adds no more lines. The thread is not
    // joined here; its closing take does that.
    m_state = State::Cancelled;
    {
        std::lock_guard lock(m_mutex);
        m_cancel = true;
    }
    m_taken.notify_all();
    m_cmdCancel->setEnabled(false);
    showCount();
}

QString FindResults::countText() const
{
    // Gives, for example, "Searching... 3 lines in 1 file", then "3 lines in 1 file, 12 searched"
    // at the end. Skipped files are named only when there are some.
    const int lines = m_list->topLevelItemCount();
    QString text = QStringLiteral("%1 %2 in %3 %4")
                       .arg(lines)
                       .arg(lines == 1 ? QStringLiteral("line") : QStringLiteral("lines"))
                       .arg(m_filesShown)
                       .arg(m_filesShown == 1 ? QStringLiteral("file") : QStringLiteral("files"));
    if (m_state == State::Searching)
        return QStringLiteral("Searching... ") + text;
    text += QStringLiteral(", %1 searched").arg(m_counts.filesSearched);
    if (m_counts.skipped > 0)
        text += QStringLiteral(", %1 skipped").arg(m_counts.skipped);
    return m_state == State::Cancelled ? QStringLiteral("Cancelled: ") + text : text;
}

void FindResults::showCount()
{
    m_count->setText(countText());
}

void FindResults::List_Activate(QTreeWidgetItem* item)
{
    if (!item || !m_jump)
        return;
    // Remembered before the jump, so that stepNext goes on from a row the user picked by hand.
    m_position = m_list->indexOfTopLevelItem(item);
    m_jump(item->data(FileColumn, PathRole).toString(), item->text(LineColumn).toInt() - 1,
           item->data(TextColumn, ColumnRole).toInt(), item->data(TextColumn, LengthRole).toInt());
}

bool FindResults::stepNext()
{
    const int count = m_list->topLevelItemCount();
    if (count == 0)
        return false;
    // Starts at row 0 from the initial -1 and wraps at the end: with 3 rows, position 2 leads back
    // to 0.
    const int next = (m_position + 1 < count) ? m_position + 1 : 0;
    QTreeWidgetItem* item = m_list->topLevelItem(next);
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    List_Activate(item);
    return true;
}

bool FindResults::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier, which is masked out so that it
        // counts as unmodified.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            List_Activate(m_list->currentItem());
            // True keeps the key from the list, which would otherwise handle it as well.
            return true;
        }
        if (key->key() == Qt::Key_F4 && mods == Qt::NoModifier) {
            stepNext();
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace app
