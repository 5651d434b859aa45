#pragma once
// SourceDocument: the document object of a SourceView: its text, file, undo history and block edits.

#include "components/logic/AppError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace components {

class SourceView;

// The document object of a SourceView: its text, file, undo history and block edits.
class SourceDocument {
public:
    explicit SourceDocument(SourceView& view) : m_view(view) {}

    // Replaces the text with the file's bytes, exactly as stored: line ends and encoding are kept
    // (valid UTF-8 is shown as UTF-8, anything else as single-byte text). On failure the text is
    // unchanged and the error is returned (53 for a missing file).
    std::optional<AppError> loadFile(const QString& path);
    // Writes the text back byte for byte, atomically: on failure the old file is intact.
    std::optional<AppError> saveFile(const QString& path);
    QString pathName() const { return m_pathName; }
    void setPathName(const QString& path) { m_pathName = path; }

    bool isModified() const;
    void setModified(bool modified);
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    int numLines() const;
    QString getLine(int line) const;    // without its line end
    int getLineLength(int line) const;  // in columns, without the line end
    // Inserts text at (column, line); returns the position just after it in outColumn/outLine.
    void insertImpl(int column, int line, const QString& text, bool select, int* outColumn = nullptr,
                    int* outLine = nullptr);
    void deleteImpl(int startColumn, int startLine, int endColumn, int endLine);
    // Finishes a block edit: groups it into one undo step and repaints the lines.
    void updateViews(int flags, int firstLine, int lastLine, int column, int line);
    // The raw bytes, as saveFile writes them, and whether they are shown as UTF-8.
    QByteArray bytes() const;
    bool isUtf8() const;
    void setBytes(const QByteArray& bytes); // as loadFile does, without a file

private:
    friend class SourceView;
    void beginEdit();
    void endEdit();

    SourceView& m_view;
    QString m_pathName;
    bool m_inBlockEdit = false;
    bool m_forcedModified = false; // Scintilla can only clear its modified state
};

} // namespace components
