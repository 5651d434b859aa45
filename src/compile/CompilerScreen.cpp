#include "compile/CompilerScreen.h"

#include "compile/BuildHost.h"
#include "compile/logic/ErrorLocation.h"
#include "compile/logic/Settings.h"
#include "components/SourceView.h"
#include "components/logic/KeyCodes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>

namespace build {
namespace {

CompilerScreen* theScreen = nullptr;

const QString CreatedCaption = QStringLiteral("Compiler Output - Esc to Close");
const QString CanceledCaption = QStringLiteral("Compiler Output - Auto Close Canceled - Esc to Close");

} // namespace

CompilerScreen* CompilerScreen::instance() { return theScreen; }

CompilerScreen& CompilerScreen::create(QWidget* parent)
{
    if (!theScreen)
        theScreen = new CompilerScreen(parent);
    return *theScreen;
}

CompilerScreen::CompilerScreen(QWidget* parent) : QWidget(parent, Qt::Window), m_output(new components::SourceView(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CreatedCaption);
    m_output->setFontName(QStringLiteral("Courier New"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CompilerScreen::CompileScreenTimer_Timer);
    connect(m_output, &components::SourceView::keyDown, this, &CompilerScreen::CompilerOutput_KeyDown);
    connect(m_output, &components::SourceView::dblClick, this, &CompilerScreen::CompilerOutput_DblClick);
    // Ahead of the control's own key handling, so an Enter that shows a source line adds no line.
    m_output->editor()->installEventFilter(this);
    resize(twipsToPixels(6420), twipsToPixels(3195));
}

CompilerScreen::~CompilerScreen()
{
    if (theScreen == this)
        theScreen = nullptr;
}

int CompilerScreen::twipsToPixels(int twips) const { return twips * logicalDpiX() / 1440; }

void CompilerScreen::showResult(const QByteArray& output, const QString& path, AfterResult after, int seconds)
{
    m_output->document().setBytes(output);
    m_output->document().setPathName(path);
    if (after == AfterResult::CancelAutoClose) {
        m_timer.stop();
        setWindowTitle(CanceledCaption);
    } else if (after == AfterResult::CountDown) {
        m_secondsLeft = seconds;
        showCountdown();
        m_timer.start();
    }
}

void CompilerScreen::setSource(BuildHost& host, const std::string& compiledDocument)
{
    m_host = &host;
    m_compiledDocument = compiledDocument;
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
    setWindowTitle(QStringLiteral("Compiler Output - Auto Close in:") +
                   QString::fromStdString(signedNumber(m_secondsLeft)) + QStringLiteral(" Secs - Esc to Cancel"));
}

void CompilerScreen::stopCountdown()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    setWindowTitle(CreatedCaption);
}

void CompilerScreen::CompileScreenTimer_Timer()
{
    --m_secondsLeft;
    showCountdown();
    if (m_secondsLeft == 0)
        close();
}

void CompilerScreen::CompilerOutput_KeyDown(int keyCode, int)
{
    if (keyCode != components::KeyEscape)
        return;
    if (m_timer.isActive()) {
        m_timer.stop();
        setWindowTitle(CanceledCaption);
    } else {
        close();
    }
}

void CompilerScreen::Form_Resize()
{
    // A minimised window has sizes the control cannot take; those are left alone.
    const int width = frameGeometry().width() - twipsToPixels(100);
    const int height = frameGeometry().height() - twipsToPixels(100);
    if (width > 0 && height > 0)
        m_output->setGeometry(0, 0, width, height);
}

void CompilerScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void CompilerScreen::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    if (theScreen == this)
        theScreen = nullptr;
    QWidget::closeEvent(event);
}

} // namespace build
