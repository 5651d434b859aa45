#pragma once
// CompilerScreen: the compiler output window. One exists at a time: created when a compile shows
// it, destroyed when it closes. It shows the compiler's output in CompilerOutput and closes itself
// after a countdown when the output was clean; Esc cancels the countdown, or closes the window.

#include "build/logic/CompileOutput.h"

#include <QTimer>
#include <QWidget>

namespace components {
class SourceView;
}

namespace build {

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

    void CompileScreenTimer_Timer();
    void CompilerOutput_KeyDown(int keyCode, int shift);
    void Form_Resize();

    bool countingDown() const { return m_timer.isActive(); }
    int secondsLeft() const { return m_secondsLeft; }
    int twipsToPixels(int twips) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit CompilerScreen(QWidget* parent);
    void showCountdown();

    components::SourceView* m_output;
    QTimer m_timer;
    int m_secondsLeft = 0;
};

} // namespace build
