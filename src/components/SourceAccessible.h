#pragma once
// SourceAccessible: what assistive tools see of the editor control's Scintilla widget. QScintilla's
// own accessibility converts every byte position by counting characters from the start of the text,
// on each edit and each repaint, so typing slowed with the caret's distance from the top. This one
// converts through Scintilla's line character index (UTF-16 code units, as QString counts) and
// tells listening tools about edits and caret moves only while a tool listens.

#include <QAccessibleWidget>
#include <QObject>

class QsciScintillaBase;

namespace components {

// Makes the editor controls' Scintilla widgets answer with SourceAccessible. Call after the first
// Scintilla widget exists, so this factory is installed after QScintilla's and is asked first.
void installSourceAccessibleFactory();

class SourceAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SourceAccessible(QsciScintillaBase* sci);

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString text(QAccessible::Text type) const override { return QAccessibleWidget::text(type); }
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QsciScintillaBase& sci() const;
};

// Sends the text and caret events of one Scintilla widget to listening assistive tools. It learns
// of edits from the notices sent before them, the only ones Scintilla is asked to send.
class SourceAccessNotifier : public QObject {
    Q_OBJECT
public:
    explicit SourceAccessNotifier(QsciScintillaBase& sci);

private:
    void modified(int position, int type, int length);
    void flushInsert();
    void updated();

    QsciScintillaBase& m_sci;
    int m_cursorOffset = -1;
    long m_insertPosition = -1; // an insertion announced but not yet told: where and how long
    long m_insertLength = 0;
    int m_insertOffset = 0;
};

} // namespace components
