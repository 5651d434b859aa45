#pragma once
// SourceDocument: the document object of a SourceView: its text, file, undo history and block edits.

#include "components/logic/AppError.h"
#include "platform/FileStamp.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace components {

class Prompter;
class SourceView;

// The error that loadFile would give for `path`, opened now; nothing when the file opens for reading. A
// caller asks before it makes anything that a failed load would have to take down again.
std::optional<AppError> unreadableFile(const QString& path);

// The document object of a SourceView: its text, file, undo history and block edits.
class SourceDocument {
public:
    explicit SourceDocument(SourceView& view) : m_view(view) {}

    // Replaces the text with the file's bytes, exactly as stored: line ends, NULs and encoding are
    // kept (valid UTF-8 is shown as UTF-8, anything else as Windows-1252). Only a regular file is
    // read. On failure the text and path are unchanged and the error names the path and the
    // system's reason: 53 for a missing file, 70 when reading is denied, 75 for anything else (a
    // folder, a device, a pipe, a socket, a loop of links, a failed read).
    std::optional<AppError> loadFile(const QString& path);
    // Writes the text back byte for byte in the file's encoding, atomically: on failure the old file
    // is intact. A text that the encoding cannot store is not written (error 75).
    std::optional<AppError> saveFile(const QString& path);
    // As saveFile, but a text that the encoding cannot store brings the question whether to store
    // the file as UTF-8, and a save over the file this document holds asks first when another
    // program has changed that file since; any answer but Yes writes nothing and returns
    // ErrCancel, on which callers stop without a message.
    std::optional<AppError> saveFile(const QString& path, Prompter& prompter);
    // Another program has put a version of the document's file in place since it was loaded or
    // saved, one the user has not yet declined to reload. A document loaded from no file has
    // none to reload.
    bool reloadable() const;
    // The user keeps the text as it is: the version now on the disk is not offered again.
    void declineReload();
    // The file as it was when the document last loaded or saved it (nothing when there was none),
    // and the same set for a text that came back from elsewhere, as it knew its file then.
    std::optional<platform::FileStamp> loadedStamp() const { return m_loaded; }
    void setLoadedStamp(std::optional<platform::FileStamp> stamp);
    QString pathName() const { return m_pathName; }
    void setPathName(const QString& path) { m_pathName = path; }

    bool isModified() const;
    void setModified(bool modified);
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    int numLines() const;
    QString getLine(int line) const;   // without its line end
    int getLineLength(int line) const; // in columns, without the line end
    // Inserts text at (column, line); returns the position just after it in outColumn/outLine.
    void insertImpl(int column, int line, const QString& text, bool select, int* outColumn = nullptr,
                    int* outLine = nullptr);
    void deleteImpl(int startColumn, int startLine, int endColumn, int endLine);
    // Finishes a block edit: groups it into one undo step and repaints the lines.
    void updateViews(int flags, int firstLine, int lastLine, int column, int line);
    // The bytes saveFile writes (UTF-8 when the text no longer fits the file's encoding), and
    // whether the file is UTF-8 (else Windows-1252). New documents are UTF-8.
    QByteArray bytes() const;
    bool isUtf8() const { return m_utf8; }
    void setBytes(const QByteArray& bytes); // as loadFile does, without a file
    // What the editor holds, always UTF-8, and the same with the file's encoding given, as a
    // document kept elsewhere comes back.
    QByteArray editorText() const;
    void setEditorText(const QByteArray& utf8, bool fileIsUtf8);
    // editorText into `out`, reusing its memory, without gathering the text in the editor first:
    // cheap enough to take on the GUI thread while the user types in a long file.
    void copyEditorText(std::string& out) const;

private:
    friend class SourceView;
    void beginEdit();
    void endEdit();
    void setFileBytes(std::string_view bytes);
    void setEditorText(std::string_view utf8, bool fileIsUtf8);
    std::optional<QByteArray> fileBytes() const;
    std::optional<AppError> write(const QString& path, const QByteArray& data);
    // True when `path` is the file this document holds and something else now stands there.
    bool changedOnDisk(const QString& path) const;
    void recordFile(const QString& path);

    SourceView& m_view;
    QString m_pathName;
    bool m_inBlockEdit = false;
    bool m_forcedModified = false; // Scintilla can only clear its modified state
    bool m_utf8 = true;            // the file's encoding; else Windows-1252
    QString m_loadedPath;          // the file that m_loaded describes
    std::optional<platform::FileStamp> m_loaded;
    std::optional<platform::FileStamp> m_declined; // a version on the disk the user kept the text over
};

} // namespace components
