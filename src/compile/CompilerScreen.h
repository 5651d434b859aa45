#pragma once
// CompilerScreen: the compiler output window. One exists at a time: created when a compile shows
// it, destroyed when it closes. It shows the compiler's output in CompilerOutput and closes itself
// after a countdown when the output was clean; Esc cancels the countdown, or closes the window.
// A double-click or Enter on an output line that names a source line shows that line.

#include "compile/logic/CompileOutput.h"

#include <QTimer>
#include <QWidget>

#include <string>

namespace components {
class SourceView;
}

namespace build {

class BuildHost;

class CompilerScreen : public QWidget {
    Q_OBJECT
public:
    // The window while it exists, else nullptr.
    static CompilerScreen* instance();
    // The existing window, or a new one (not shown) owned by `parent`.
    static CompilerScreen& create(QWidget* parent);
    ~CompilerScreen() override;

    components::SourceView& CompilerOutput() { return *m_output; }
    // Loads the result into CompilerOutput and cancels or starts the countdown.
    void showResult(const QByteArray& output, const QString& path, AfterResult after, int seconds);
    // Where a double-click or Enter on an output line takes the user: the document the line names
    // (else `compiledDocument`), opened through `host`.
    void setSource(BuildHost& host, const std::string& compiledDocument);

    // A new compile has started: a countdown still running from the one before stops, and the
    // caption is the window's first one again.
    void stopCountdown();

    void CompileScreenTimer_Timer();
    void CompilerOutput_KeyDown(int keyCode, int shift);
    void CompilerOutput_DblClick();
    void Form_Resize();

    bool countingDown() const { return m_timer.isActive(); }
    int secondsLeft() const { return m_secondsLeft; }
    int twipsToPixels(int twips) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CompilerScreen(QWidget* parent);
    void showCountdown();
    // Shows the source line that the caret's output line names; false when it names none.
    bool showCaretSourceLine();

    components::SourceView* m_output;
    QTimer m_timer;
    int m_secondsLeft = 0;
    BuildHost* m_host = nullptr;
    std::string m_compiledDocument;
};

} // namespace build
