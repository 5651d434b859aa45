// Typing into the editor control: what it reports after each edit, and what assistive tools see.
#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace components;
using Sci = QsciScintillaBase;

namespace {

// Holds a shown control with one comment mark and one keyword, so each test can type at once and
// see the text coloured.
class SourceViewTypingTest : public ::testing::Test {
protected:
    SourceViewTypingTest()
    {
        m_view.resize(400, 200);
        m_view.setLineCommentStart("'");
        m_view.addKeyword(0, "HIGH");
        m_view.show();
    }

    void type(const char* keys) { QTest::keyClicks(m_view.editor(), keys); }

    SourceView m_view;
};

TEST_F(SourceViewTypingTest, EachEditReportsLinesChangedOnce)
{
    m_view.setText("first\nsecond");
    // Lets the report for setText go out before the spy exists, so that the spy counts edits only.
    QCoreApplication::processEvents();
    // Makes the present text the saved state. The undo calls at the end have to come back to
    // exactly this point.
    m_view.document().setModified(false);
    QSignalSpy lines(&m_view, &SourceView::linesChanged);

    // The steps build on each other, so their order matters: each starts from the text and caret
    // the one before it left. The block edit makes two inserts and one updateViews, and must still
    // give a single report.
    const struct {
        const char* name;
        std::function<void()> edit;
        QString text;
    } steps[] = {
        {"a letter", [&] { QTest::keyClick(m_view.editor(), Qt::Key_X); }, "xfirst\nsecond"},
        {"Enter", [&] { QTest::keyClick(m_view.editor(), Qt::Key_Return); }, "x\nfirst\nsecond"},
        {"Backspace", [&] { QTest::keyClick(m_view.editor(), Qt::Key_Backspace); }, "xfirst\nsecond"},
        {"a block edit",
         [&] {
             m_view.document().insertImpl(0, 0, "\t", false);
             m_view.document().insertImpl(0, 1, "\t", false);
             m_view.document().updateViews(128, 0, 1, 0, 1);
         },
         "\txfirst\n\tsecond"},
        {"undo", [&] { m_view.document().undo(); }, "xfirst\nsecond"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        lines.clear();
        step.edit();
        // Events are run before counting, so that reports left to the event loop are counted too,
        // including any surplus one.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_view.text(), step.text);
        EXPECT_EQ(lines.size(), 1);
        // True even after the undo step: that takes back only the block edit, while the letter,
        // Enter and Backspace still stand.
        EXPECT_TRUE(m_view.document().isModified());
    }
    // One undo each for Backspace, Enter and the letter, in that order, which leads back to the
    // saved state.
    m_view.document().undo();
    m_view.document().undo();
    m_view.document().undo();
    EXPECT_EQ(m_view.text(), "first\nsecond");
    EXPECT_FALSE(m_view.document().isModified());

    QCoreApplication::processEvents();
    lines.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lines.isEmpty()) << "no edit, no report";
}

TEST_F(SourceViewTypingTest, LoadingReportsOnce)
{
    QSignalSpy lines(&m_view, &SourceView::linesChanged);
    m_view.document().setBytes("HIGH 1\r\nLOW 2\r\n");
    QCoreApplication::processEvents();
    // Both lines arrive in a single report, not one for each line.
    EXPECT_EQ(lines.size(), 1);
}

TEST_F(SourceViewTypingTest, TypedTextIsColouredAndMovesTheCaret)
{
    QSignalSpy caret(&m_view, &SourceView::caretMove);
    type("low ' high");
    QTest::keyClick(m_view.editor(), Qt::Key_Home);
    type("HIGH ");
    QCoreApplication::processEvents();
    m_view.grab();
    const auto styleAt = [this](int column) {
        return m_view.editor()->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(column));
    };
    // The line is now "HIGH low ' high". Byte 0 is the keyword, byte 5 starts "low", and byte 11
    // is a "high" inside the comment, which keeps the comment's class 6. All the text is ASCII, so
    // columns and byte positions agree.
    EXPECT_EQ(styleAt(0), 10);
    EXPECT_EQ(styleAt(5), 2);
    EXPECT_EQ(styleAt(11), 6);
    ASSERT_FALSE(caret.isEmpty());
    // Typing "HIGH " from column 0 ends at column 5.
    EXPECT_EQ(caret.last(), (QList<QVariant>{5, 0}));
}

// Inserts and deletes reach no one after the fact: QScintilla's accessibility answers each such
// notice by counting the characters before it, which grows with the caret's distance from the top.
TEST_F(SourceViewTypingTest, EditsSendOnlyNoticesBeforeTheChange)
{
    m_view.setText("one\ntwo");
    QList<int> types;
    QObject::connect(m_view.editor(), &Sci::SCN_MODIFIED, &m_view,
                     [&](int, int type) { types.append(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)); });
    type("ab");
    QTest::keyClick(m_view.editor(), Qt::Key_Backspace);
    m_view.document().undo();
    // Some notices must have come, or the comparison below would hold for two empty lists and
    // prove nothing.
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types, QList<int>(types.size(), 0));
}

TEST_F(SourceViewTypingTest, AssistiveToolsReadTheTextByOffsets)
{
    // UTF-16 offsets, as QString counts them: the emoji takes two.
    const QString text = QString::fromUtf8("caf\xc3\xa9 HIGH\n\xf0\x9f\x98\x80 x = 1\r\n\xe2\x82\xac end");
    m_view.setText(text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_view.editor());
    ASSERT_TRUE(accessible);
    QAccessibleTextInterface* textInterface = accessible->textInterface();
    ASSERT_TRUE(textInterface);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(textInterface->characterCount(), text.size());
    EXPECT_EQ(textInterface->text(0, text.size()), text);
    const struct {
        int start, end;
    } ranges[] = {{0, 4}, {3, 9}, {10, 12}, {12, 18}, {20, 21}, {21, 25}, {0, 0}};
    for (const auto& r : ranges)
        EXPECT_EQ(textInterface->text(r.start, r.end), text.mid(r.start, r.end - r.start)) << r.start << "-" << r.end;

    m_view.setSel(2, 1, 3, 2); // after "😀 " on line 2 to after "€ e" on line 3
    EXPECT_EQ(textInterface->cursorPosition(), text.indexOf(QString::fromUtf8("\xe2\x82\xac")) + 3);
    int start = -1, end = -1;
    textInterface->selection(0, &start, &end);
    EXPECT_EQ(start, 13);
    EXPECT_EQ(end, 23);

    textInterface->setCursorPosition(14);
    int column = -1, line = -1, endColumn = -1, endLine = -1;
    m_view.getSel(column, line, endColumn, endLine);
    // The way back: offset 14 is just after the "x", with the emoji, a space and the "x" before it
    // on the line, so column 3.
    EXPECT_EQ((QList<int>{column, line}), (QList<int>{3, 1}));

    QTest::keyClicks(m_view.editor(), "yz");
    EXPECT_EQ(textInterface->characterCount(), text.size() + 2);
    // Two letters typed at 14 bring the caret to 16, so the accessible offsets follow an edit
    // without the text being set again.
    EXPECT_EQ(textInterface->cursorPosition(), 16);
    EXPECT_EQ(textInterface->text(9, 16), QString::fromUtf8("\n\xf0\x9f\x98\x80 xyz"));
}

} // namespace
