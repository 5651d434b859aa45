#pragma once
// CompilerScreen: the compiler output window. One exists at a time: created when a compile shows
// it, destroyed when it closes. It shows the compiler's output in CompilerOutput and closes itself
// after a countdown when the output was clean; Esc cancels the countdown, or closes the window.
// A double-click or Enter on an output line that names a source line shows that line.
// A long output is shown in slices, a few per turn of the event loop, and scanned for the source
// lines it names on a thread of its own, so the window answers while a compiler's megabytes come in.

#include "compile/CompileSession.h"
#include "compile/logic/CompileOutput.h"
#include "compile/logic/ErrorLocation.h"

#include <QByteArray>
#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace components {
class SourceView;
}

namespace build {

class BuildHost;

class CompilerScreen : public QWidget {
    Q_OBJECT
public:
    // The session's window, or a new one (not shown) owned by `parent` and kept by the session
    // while it is open.
    static CompilerScreen& create(CompileSession& session, QWidget* parent);
    ~CompilerScreen() override;

    components::SourceView& CompilerOutput() { return *m_output; }
    // Loads the result into CompilerOutput and cancels or starts the countdown.
    void showResult(const QByteArray& output, const QString& path, AfterResult after, int seconds);
    // Where a double-click or Enter on an output line takes the user: the document the line names
    // (else `compiledDocument`), opened through `host`.
    void setSource(BuildHost& host, const std::string& compiledDocument);
    // Marks, through the host of setSource, the source lines that the shown result names; a long
    // result is scanned on another thread and marked when the scan is done, whether or not this
    // window is still open then. The next compile's call of create() drops a scan still running.
    void markReportedLines();
    // True while a long result is still being shown.
    bool loading() const { return m_loader.isActive(); }

    // A new compile has started: a countdown still running from the one before stops, and the
    // caption is the window's first one again.
    void stopCountdown();
    // A running countdown stops and the caption says the auto-close is cancelled, as the first Esc
    // does; the window stays open.
    void cancelAutoClose();

    // What the window shows: a compile's output, or the output of the programmer that F6 started.
    // The captions say which ("Compiler Output ...", "Programmer Output ..."). Changing it stops a
    // countdown, drops what Esc was to do first and puts the first caption back.
    enum class Subject { Compiler, Programmer };
    void setSubject(Subject subject);
    Subject subject() const { return m_subject; }
    // Shows `text` in place of what was shown, as the programmer's output starts.
    void showText(const QString& text);
    // Adds text (UTF-8) at the end, kept in view while the end was in view.
    void appendText(const std::string& utf8);
    // The output shown is complete: the countdown starts, or is cancelled, as for a compile's result.
    void finishOutput(AfterResult after, int seconds);
    // What Esc does first, before it cancels a countdown or closes the window: true when `action`
    // did something, and Esc does no more. Empty: nothing first.
    void setEscapeAction(std::function<bool()> action) { m_escape = std::move(action); }

    void CompileScreenTimer_Timer();
    void CompilerOutput_KeyDown(int keyCode, int shift);
    void CompilerOutput_DblClick();
    void Form_Resize();

    bool countingDown() const { return m_timer.isActive(); }
    int secondsLeft() const { return m_secondsLeft; }
    int twipsToPixels(int twips) const;

signals:
    // The window is closing, by the user or by its countdown.
    void closing();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CompilerScreen(QWidget* parent);
    void showCountdown();
    void applyAfter(AfterResult after, int seconds);
    QString caption(const char* rest) const;
    // Shows the source line that the caret's output line names; false when it names none.
    bool showCaretSourceLine();
    // A turn's share of a long result: slices for up to 20 ms. A slice is not given when someone
    // else has replaced the text since (a new compile); the loading stops then.
    void loadSome();
    void loadSlice();
    void stopLoading();
    // The outer frame, window manager's border included, at 6420 x 3195 twips, centred over the
    // main window and kept on the screen.
    void placeOverMainWindow();
    // The window manager's frame around this window as far as it is known; none while unknown.
    QMargins frameAround() const;

    // First, since event() reads them while the members below are made and send their events.
    bool m_placed = false;    // the first showing placed the window
    QSize m_frameFitted;      // how much the frame the size was last made for adds across
    bool m_frameSeen = false; // the window's own frame has been known since it was shown

    components::SourceView* m_output;
    QTimer m_timer;
    int m_secondsLeft = 0;
    BuildHost* m_host = nullptr;
    CompileSession* m_session = nullptr;
    std::string m_compiledDocument;
    Subject m_subject = Subject::Compiler;
    std::function<bool()> m_escape;

    QByteArray m_result;         // the whole result being shown
    qsizetype m_resultShown = 0; // of its bytes, those given to the control
    long m_textLength = 0;       // the control's length after the last slice
    QByteArray m_leading;        // the first bytes shown, by which a text replaced by others is told
    QTimer m_loader;
    bool m_roomMade = false; // the control has room for the whole result
};

} // namespace build
