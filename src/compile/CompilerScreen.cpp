#include "compile/CompilerScreen.h"

#include "compile/BuildHost.h"
#include "compile/logic/ErrorLocation.h"
#include "compile/logic/Settings.h"
#include "components/SourceView.h"
#include "components/logic/KeyCodes.h"
#include "components/logic/TextEncoding.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

namespace build {
namespace {

// The frame a window manager put around a window, as far as Qt can tell: its margins on the four
// sides, none while they read as nothing or as less than nothing.
QMargins frameOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool knownFrame(const QMargins& frame)
{
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

// How much wider and higher than its inside a frame makes a window.
QSize acrossFrame(const QMargins& frame)
{
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// After the subject's name, "Compiler Output" or "Programmer Output".
constexpr const char* CreatedCaption = " - Esc to Close";
constexpr const char* CanceledCaption = " - Auto Close Canceled - Esc to Close";

// The bytes given to the output control at a time, and the time spent so per turn of the event
// loop: short enough that a click or a key waits no more than that for its answer.
constexpr qsizetype LoadSlice = 256 * 1024;
constexpr qint64 LoadNanoseconds = 20'000'000;
// A result up to this size is scanned for source lines at once; a longer one on a thread.
constexpr qsizetype ScanAtOnce = 32 * 1024;
// How many of the first bytes shown tell the result from a text put there since.
constexpr int LeadingBytes = 64;

// Where the slice of `bytes` that starts at `from` ends: after its last line end, else before a
// UTF-8 sequence that it would cut.
qsizetype sliceEnd(const QByteArray& bytes, qsizetype from)
{
    qsizetype end = std::min(bytes.size(), from + LoadSlice);
    if (end == bytes.size())
        return end;
    const qsizetype lineEnd = bytes.lastIndexOf('\n', end - 1);
    if (lineEnd >= from)
        return lineEnd + 1;
    for (int back = 0; back < 3 && end > from + 1 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80; ++back)
        --end;
    return end;
}

QByteArray leadingText(QsciScintilla& sci)
{
    const long length = sci.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    QByteArray text;
    for (long i = 0; i < std::min<long>(length, LeadingBytes); ++i)
        text += static_cast<char>(sci.SendScintilla(QsciScintilla::SCI_GETCHARAT, static_cast<unsigned long>(i)));
    return text;
}

// The source lines that a long result names, found on a thread of their own and handed to the host
// on the window's thread. Deleting it ends the thread first (it stops between two lines).
class SourceLineScan : public QObject {
public:
    SourceLineScan(QObject* parent, BuildHost& host, QByteArray result, std::vector<std::string> patterns,
                   std::string compiledDocument)
        : QObject(parent)
    {
        m_thread = std::thread([this, &host, result = std::move(result), patterns = std::move(patterns),
                                document = std::move(compiledDocument)] {
            const ErrorLocator locator(patterns);
            // Each place once: the marks are all the editor makes of them.
            std::vector<SourceLine> found;
            std::set<std::pair<std::string, int>> seen;
            std::string_view rest(result.constData(), static_cast<std::size_t>(result.size()));
            while (!rest.empty() && !m_stop) {
                const std::size_t end = rest.find('\n');
                if (auto where = locator.locate(rest.substr(0, end))) {
                    where->file = sourcePath(*where, document);
                    if (seen.emplace(where->file, where->line).second)
                        found.push_back(std::move(*where));
                }
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
            if (m_stop)
                return;
            QMetaObject::invokeMethod(
                this,
                [this, &host, found = std::move(found)] {
                    host.markSourceLines(found);
                    deleteLater();
                },
                Qt::QueuedConnection);
        });
    }
    ~SourceLineScan() override
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

CompilerScreen& CompilerScreen::create(CompileSession& session, QWidget* parent)
{
    // A new compile, or its result: the lines of the result before are no longer to be marked.
    delete session.scan;
    if (!session.screen) {
        session.screen = new CompilerScreen(parent);
        session.screen->m_session = &session;
    }
    return *session.screen;
}

CompilerScreen::CompilerScreen(QWidget* parent)
    : QWidget(parent, Qt::Window), m_output(new components::SourceView(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption(CreatedCaption));
    m_output->setFontName(QStringLiteral("Courier New"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CompilerScreen::CompileScreenTimer_Timer);
    connect(m_output, &components::SourceView::keyDown, this, &CompilerScreen::CompilerOutput_KeyDown);
    connect(m_output, &components::SourceView::dblClick, this, &CompilerScreen::CompilerOutput_DblClick);
    // Ahead of the control's own key handling, so an Enter that shows a source line adds no line.
    m_output->editor()->installEventFilter(this);
    resize(twipsToPixels(6420), twipsToPixels(3195));
    m_loader.setInterval(0);
    connect(&m_loader, &QTimer::timeout, this, &CompilerScreen::loadSome);
}

CompilerScreen::~CompilerScreen() = default;

int CompilerScreen::twipsToPixels(int twips) const
{
    return twips * logicalDpiX() / 1440;
}

void CompilerScreen::showResult(const QByteArray& output, const QString& path, AfterResult after, int seconds)
{
    stopLoading();
    m_result = output;
    m_resultShown = sliceEnd(output, 0);
    m_output->document().setBytes(m_resultShown == output.size() ? output : output.left(m_resultShown));
    m_output->document().setPathName(path);
    QsciScintilla& sci = *m_output->editor();
    m_textLength = sci.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    m_leading = leadingText(sci);
    m_roomMade = false;
    if (m_resultShown < output.size())
        m_loader.start();
    applyAfter(after, seconds);
}

void CompilerScreen::applyAfter(AfterResult after, int seconds)
{
    if (after == AfterResult::CancelAutoClose) {
        m_timer.stop();
        setWindowTitle(caption(CanceledCaption));
    } else if (after == AfterResult::CountDown) {
        // A hand-edited time of 0 or less closes the window at the first tick.
        m_secondsLeft = std::max(seconds, 0);
        showCountdown();
        m_timer.start();
    }
}

QString CompilerScreen::caption(const char* rest) const
{
    return (m_subject == Subject::Programmer ? QStringLiteral("Programmer Output")
                                             : QStringLiteral("Compiler Output")) +
           QLatin1String(rest);
}

void CompilerScreen::setSubject(Subject subject)
{
    m_escape = nullptr;
    m_timer.stop();
    m_subject = subject;
    setWindowTitle(caption(CreatedCaption));
}

void CompilerScreen::showText(const QString& text)
{
    stopLoading();
    m_result.clear();
    m_resultShown = 0;
    m_output->setText(text);
    m_output->refresh();
}

void CompilerScreen::appendText(const std::string& utf8)
{
    if (utf8.empty())
        return;
    QsciScintilla& sci = *m_output->editor();
    const long lines = sci.SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
    const long first = sci.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = sci.SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const bool endInView = first + onScreen >= lines;
    const long collecting = sci.SendScintilla(QsciScintilla::SCI_GETUNDOCOLLECTION);
    sci.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0UL);
    sci.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    sci.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(collecting));
    sci.SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    if (endInView) {
        const long now = sci.SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
        sci.SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE,
                          static_cast<unsigned long>(std::max(0L, now - onScreen)));
    }
}

void CompilerScreen::finishOutput(AfterResult after, int seconds)
{
    m_escape = nullptr;
    applyAfter(after, seconds);
}

void CompilerScreen::setSource(BuildHost& host, const std::string& compiledDocument)
{
    m_host = &host;
    m_compiledDocument = compiledDocument;
}

void CompilerScreen::loadSome()
{
    if (!m_roomMade) {
        // Room for the whole text, in a turn of its own: growing the control's buffer as the slices
        // come would copy all that is shown so far, each time.
        m_roomMade = true;
        m_output->editor()->SendScintilla(QsciScintilla::SCI_ALLOCATE, static_cast<unsigned long>(m_result.size()) + 1);
        return;
    }
    QElapsedTimer turn;
    turn.start();
    while (m_loader.isActive() && turn.nsecsElapsed() < LoadNanoseconds)
        loadSlice();
}

void CompilerScreen::loadSlice()
{
    QsciScintilla& sci = *m_output->editor();
    // A new compile put its own text there: this result is no longer shown.
    if (sci.SendScintilla(QsciScintilla::SCI_GETLENGTH) < m_textLength || leadingText(sci) != m_leading) {
        stopLoading();
        return;
    }
    const qsizetype end = sliceEnd(m_result, m_resultShown);
    const std::string_view bytes(m_result.constData() + m_resultShown, static_cast<std::size_t>(end - m_resultShown));
    const std::string utf8 = components::isValidUtf8(bytes) ? std::string(bytes) : components::windows1252ToUtf8(bytes);
    const long collecting = sci.SendScintilla(QsciScintilla::SCI_GETUNDOCOLLECTION);
    sci.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0UL);
    sci.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    sci.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(collecting));
    sci.SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    m_textLength = sci.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    m_resultShown = end;
    if (m_resultShown == m_result.size())
        stopLoading();
}

void CompilerScreen::stopLoading()
{
    m_loader.stop();
}

void CompilerScreen::markReportedLines()
{
    if (m_session)
        delete m_session->scan;
    if (!m_host)
        return;
    if (m_result.size() <= ScanAtOnce) {
        m_host->markSourceLines(reportedSourceLines(ErrorLocator(settings::errorPatterns()),
                                                    std::string_view(m_result.constData(), m_result.size()),
                                                    m_compiledDocument));
        return;
    }
    // Owned by the main window, not by this one: the lines are marked even when the output window
    // has closed (its countdown, Esc) before the scan is done.
    auto* scan = new SourceLineScan(parentWidget(), *m_host, m_result, settings::errorPatterns(), m_compiledDocument);
    if (m_session)
        m_session->scan = scan;
}

bool CompilerScreen::showCaretSourceLine()
{
    if (!m_host)
        return false;
    const std::string line = m_output->document().getLine(m_output->caretY()).toStdString();
    const auto where = ErrorLocator(settings::errorPatterns()).locate(line);
    if (!where)
        return false;
    return m_host->showSourceLine({sourcePath(*where, m_compiledDocument), where->line});
}

void CompilerScreen::CompilerOutput_DblClick()
{
    showCaretSourceLine();
}

bool CompilerScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_output->editor() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && showCaretSourceLine())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CompilerScreen::showCountdown()
{
    setWindowTitle(caption(" - Auto Close in:") + QString::fromStdString(signedNumber(m_secondsLeft)) +
                   QStringLiteral(" Secs - Esc to Cancel"));
}

void CompilerScreen::stopCountdown()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    setWindowTitle(caption(CreatedCaption));
}

void CompilerScreen::CompileScreenTimer_Timer()
{
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    showCountdown();
    if (m_secondsLeft == 0)
        close();
}

void CompilerScreen::CompilerOutput_KeyDown(int keyCode, int)
{
    if (keyCode != components::KeyEscape)
        return;
    if (m_escape && m_escape())
        return;
    if (m_timer.isActive())
        cancelAutoClose();
    else
        close();
}

void CompilerScreen::cancelAutoClose()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    setWindowTitle(caption(CanceledCaption));
}

void CompilerScreen::Form_Resize()
{
    // A minimised window has sizes the control cannot take; those are left alone. Under a frame
    // wider than 100 twips the control would reach past the window's inside, hiding its last line
    // and its scroll bar: it ends at the inside's edge.
    const int width = std::min(frameGeometry().width() - twipsToPixels(100), this->width());
    const int height = std::min(frameGeometry().height() - twipsToPixels(100), this->height());
    if (width > 0 && height > 0)
        m_output->setGeometry(0, 0, width, height);
}

QMargins CompilerScreen::frameAround() const
{
    const QMargins own = frameOf(*this);
    if (knownFrame(own))
        return own;
    // Before the window is on the screen its frame is not known, and while the manager is still
    // making it Qt can read it as less than the window (a frame window of 1 x 1). Until it is known
    // the window takes the frame the manager gave the main window: a window placed for that frame
    // before it is shown needs no move after, when a move can cross the manager's own work.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QMargins main = over ? frameOf(*over) : QMargins();
    return knownFrame(main) ? main : QMargins();
}

void CompilerScreen::placeOverMainWindow()
{
    const QSize outer(twipsToPixels(6420), twipsToPixels(3195));
    const QMargins frame = frameAround();
    m_frameFitted = acrossFrame(frame);
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* where = over ? over->screen() : screen();
    const QRect area = where->availableGeometry();
    QRect target(QPoint(), outer);
    target.moveCenter(over ? over->frameGeometry().center() : area.center());
    target.moveLeft(std::clamp(target.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    target.moveTop(std::clamp(target.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    // The inside is placed, not the frame: before the window is shown Qt cannot place a frame it
    // does not know.
    setGeometry(target - frame);
}

bool CompilerScreen::event(QEvent* event)
{
    // The window deletes itself on close: after this one nothing of it is left to look at.
    if (event->type() == QEvent::DeferredDelete)
        return QWidget::event(event);
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        placeOverMainWindow();
    } else if (m_placed && !m_frameSeen &&
               (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                event->type() == QEvent::WindowActivate || event->type() == QEvent::UpdateRequest)) {
        // A window manager adds its frame once the window is on the screen: when it is known and
        // not as wide or as high as the one the size was made for, the size is made for it. (Its
        // sides alone are not compared: for a moment the manager can have the frame made and the
        // window not yet moved into it, all of the frame then reading as right and below.)
        const QMargins own = frameOf(*this);
        if (knownFrame(own)) {
            m_frameSeen = true;
            if (acrossFrame(own) != m_frameFitted)
                placeOverMainWindow();
        }
    }
    return handled;
}

void CompilerScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void CompilerScreen::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    stopLoading();
    // Closed is gone for the next compile, though the deletion comes later.
    if (m_session && m_session->screen == this)
        m_session->screen = nullptr;
    m_escape = nullptr;
    emit closing();
    QWidget::closeEvent(event);
}

} // namespace build
