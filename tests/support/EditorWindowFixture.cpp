/*
 * Builds the window under test around a temporary directory and sends it key events. SetUp()
 * points the settings path and the program directory there before the window is made, then
 * activates the area and gives the editor the focus. TearDown() undoes this in reverse order and
 * checks that no scripted answer is left.
 */
#include "support/EditorWindowFixture.h"

#include "components/SourceView.h"
#include "platform/Platform.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>

#include <cstdlib>

void EditorWindowFixture::SetUp()
{
    // A failed ASSERT returns from SetUp() with `window` still null; TearDown() runs all the same,
    // and deleting a null pointer does nothing.
    ASSERT_TRUE(dir.isValid());
    setenv("RAVELIN_SETTINGS", dir.filePath("settings.ini").toLocal8Bit().constData(), 1);
    platform::setProgramDirectoryForTesting(dir.path().toStdString());
    host.shared.devicePorts.value[2] = 8; // the device has port B
    area.resize(700, 500);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    window = new editor::frmEditor(host, area);
    window->show();
    area.setActiveSubWindow(window);
    editorWidget()->setFocus();
    QApplication::processEvents();
}

void EditorWindowFixture::TearDown()
{
    // The window goes first, while the host and the area it was built with still exist.
    delete window;
    platform::setProgramDirectoryForTesting("");
    unsetenv("RAVELIN_SETTINGS");
    EXPECT_TRUE(host.scripted.allAnswered()) << "answers left unused";
}

components::SourceView& EditorWindowFixture::view()
{
    return window->View();
}

QsciScintilla* EditorWindowFixture::editorWidget()
{
    return view().editor();
}

void EditorWindowFixture::setText(const QString& text)
{
    view().setText(text);
    QTest::keyClick(editorWidget(), Qt::Key_Home, Qt::ControlModifier);
}

void EditorWindowFixture::press(Qt::Key key, int times, Qt::KeyboardModifiers modifiers)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(editorWidget(), key, modifiers);
}

QPoint EditorWindowFixture::onLine(int line, int x)
{
    const int height = int(editorWidget()->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    return {x, line * height + height / 2};
}
