#pragma once
// One document window, active in a bare MDI area and served by a recording host, with the focus
// in its editor: for tests that type keys and click the mouse as a user does.

#include "support/FakeDocumentHost.h"

#include "editor/frmEditor.h"

#include <QMdiArea>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class QsciScintilla;

namespace components {
class SourceView;
}

class EditorWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    components::SourceView& view();
    QsciScintilla* editorWidget();
    // Replaces the text and puts the caret at its start with Ctrl+Home.
    void setText(const QString& text);
    void press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {});
    QString panel(editor::Panel p) { return host.panels[p]; }
    bool tool(editor::EditTool t) { return host.tools.at(t); }
    // A point `x` pixels from the viewport's left edge, in the middle of line `line`.
    QPoint onLine(int line, int x);
    const std::vector<PromptRecord>& prompts() const { return host.scripted.records(); }

    QTemporaryDir dir;
    FakeDocumentHost host;
    QMdiArea area;
    editor::frmEditor* window = nullptr;
};
