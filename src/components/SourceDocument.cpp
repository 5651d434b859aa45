/*
 * Holds the document side of the editor: loading and saving its file, its encoding, its modified
 * state and its undo groups. The control keeps UTF-8 whatever the file uses; m_utf8 remembers
 * which form a save must write. Each load or save records the file's stamp, and later stamps are
 * compared with it to notice changes by other programs. Edits made through insertImpl and
 * deleteImpl gather in one undo group, which stays open until updateViews or another call to
 * endEdit closes it.
 */
#include "components/SourceView.h"

#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/logic/TextEncoding.h"
#include "platform/FileStamp.h"
#include "platform/Files.h"

#include <Qsci/qsciscintilla.h>

#include <QScopedValueRollback>

#include <string>
#include <string_view>

namespace components {
namespace {

using Sci = QsciScintillaBase;
using platform::FileFault;
using platform::FileKind;

// Denied becomes ErrPermissionDenied and every other fault ErrPathFileAccess. The functions that
// read turn NotFound into ErrFileNotFound before they come here.
AppError fileError(const platform::FileResult& result, const char* doing, const QString& path)
{
    const std::string where = std::string(": ") + doing + " " + path.toStdString();
    const std::string reason = platform::reasonText(result);
    if (result.fault == FileFault::Denied)
        // The error's own description already says why.
        return basicError(ErrPermissionDenied,
                          reason == errorDescription(ErrPermissionDenied) ? where : where + ": " + reason);
    return basicError(ErrPathFileAccess, where + ": " + reason);
}

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The line end Enter types: the file's own first one, else the platform's.
int eolModeOf(std::string_view bytes)
{
    // Only the first line end counts: "a\r\nb\n" gives CRLF, and a '\r' as the very last byte
    // gives CR.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return Sci::SC_EOL_LF;
        if (bytes[i] == '\r')
            return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? Sci::SC_EOL_CRLF : Sci::SC_EOL_CR;
    }
    // No line end at all; the caller then leaves the control's mode as it is.
    return -1;
}

} // namespace

std::optional<AppError> SourceDocument::loadFile(const QString& path)
{
    const std::string native = components::nativePath(path);
    // Taken before the read: a change made while it reads then shows as a change, never the reverse.
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(native);
    const platform::FileResult read = platform::readRegularFile(native);
    if (read.fault == FileFault::NotFound) {
        // A new document: a file that appears there later is another program's.
        m_loadedPath = path;
        // With no stamp held, any file found at this path later differs from it, so changedOnDisk
        // reports it. The text and m_pathName stay as they were.
        m_loaded.reset();
        m_declined.reset();
        return basicError(ErrFileNotFound);
    }
    if (read.fault != FileFault::None)
        return fileError(read, "cannot read", path);
    // Reached only after a good read, so a failed one leaves the old text, path and stamps in
    // place.
    setFileBytes(read.bytes);
    m_pathName = path;
    m_loadedPath = path;
    m_loaded = stamp;
    m_declined.reset();
    return std::nullopt;
}

bool SourceDocument::changedOnDisk(const QString& path) const
{
    // The stamp belongs to one path only; a save under another name has nothing to compare with
    // and is not reported.
    if (path != m_loadedPath)
        return false;
    const std::optional<platform::FileStamp> now = platform::fileStamp(components::nativePath(path));
    // A file that went away takes nobody's work with it when it is written again.
    return now && now != m_loaded;
}

bool SourceDocument::reloadable() const
{
    // A document that never came from a file, or whose path has since changed, has nothing to
    // reload.
    if (!m_loaded || m_loadedPath != m_pathName)
        return false;
    const std::optional<platform::FileStamp> now = platform::fileStamp(components::nativePath(m_pathName));
    return now && now != m_loaded && now != m_declined;
}

void SourceDocument::declineReload()
{
    // Remembers the disk state that was refused, not the refusal: a further change gives a new
    // stamp and is offered again. changedOnDisk ignores it, so a prompted save still asks before
    // overwriting.
    m_declined = platform::fileStamp(components::nativePath(m_loadedPath));
}

// Takes a stamp the caller already holds, where recordFile reads the present one from disk.
void SourceDocument::setLoadedStamp(std::optional<platform::FileStamp> stamp)
{
    m_loadedPath = m_pathName;
    m_loaded = stamp;
    m_declined.reset();
}

void SourceDocument::recordFile(const QString& path)
{
    m_loadedPath = path;
    m_loaded = platform::fileStamp(components::nativePath(path));
    m_declined.reset();
}

std::optional<AppError> unreadableFile(const QString& path)
{
    // Opening is enough to tell; the window's load reads the bytes once.
    const platform::FileResult read = platform::probeRegularFile(components::nativePath(path));
    if (read.fault == FileFault::NotFound)
        return basicError(ErrFileNotFound);
    if (read.fault != FileFault::None)
        return fileError(read, "cannot read", path);
    return std::nullopt;
}

// Asks nothing and does not look for changes on disk; text that does not fit the file's encoding
// is an error, and nothing is written.
std::optional<AppError> SourceDocument::saveFile(const QString& path)
{
    const std::optional<QByteArray> data = fileBytes();
    if (!data)
        return basicError(ErrPathFileAccess, ": cannot save " + path.toStdString() +
                                                 ": the text holds characters that Windows-1252 cannot store");
    return write(path, *data);
}

std::optional<AppError> SourceDocument::saveFile(const QString& path, Prompter& prompter)
{
    if (changedOnDisk(path)) {
        const QString question =
            path + QStringLiteral(" has been changed by another program since it was opened. Overwrite it?");
        // A refusal comes back as an error, so the caller cannot take it for a finished save, and
        // the document stays modified.
        if (prompter.message(question, components::AppTitle, Buttons::YesNo, Icon::Exclamation) != Answer::Yes)
            return AppError{ErrCancel, "Not saved"};
    }
    if (const std::optional<QByteArray> data = fileBytes())
        return write(path, *data);
    const Answer answer =
        prompter.message(QStringLiteral("The text holds characters that Windows-1252 cannot store.\nSave ") + path +
                             QStringLiteral(" as UTF-8?"),
                         components::AppTitle, Buttons::YesNo, Icon::Question);
    if (answer != Answer::Yes)
        return AppError{ErrCancel, "Not saved"};
    if (auto error = write(path, editorText()))
        return error;
    // Set only once the write has succeeded; after a failure the document still counts as
    // Windows-1252.
    m_utf8 = true;
    return std::nullopt;
}

std::optional<AppError> SourceDocument::write(const QString& path, const QByteArray& data)
{
    const platform::FileResult written = platform::replaceFile(components::nativePath(path), data.toStdString());
    if (written.fault != FileFault::None)
        return fileError(written, "cannot save", path);
    setModified(false);
    m_pathName = path;
    // The stamp is read after the write, or the program's own save would look like another
    // program's change.
    recordFile(path);
    return std::nullopt;
}

void SourceDocument::setBytes(const QByteArray& bytes)
{
    setFileBytes(view(bytes));
}

void SourceDocument::setFileBytes(std::string_view bytes)
{
    // Plain ASCII is valid UTF-8 and is kept as such. A lone byte E9 before a space is not: it is
    // read as é, held as C3 A9 and saved as E9 again.
    if (isValidUtf8(bytes)) {
        setEditorText(bytes, true);
        return;
    }
    setEditorText(windows1252ToUtf8(bytes), false);
}

void SourceDocument::setEditorText(const QByteArray& utf8, bool fileIsUtf8)
{
    setEditorText(view(utf8), fileIsUtf8);
}

// The text must not point into the control's own buffer, which is cleared before the text is
// appended.
void SourceDocument::setEditorText(std::string_view text, bool fileIsUtf8)
{
    // Ends an open block edit first, so that its undo group does not run on into the new text.
    endEdit();
    m_utf8 = fileIsUtf8;
    QsciScintilla* sci = m_view.m_sci;
    {
        // Holds only to the end of this block, so the signal and caret notice after it already see
        // loading finished.
        QScopedValueRollback loading(m_view.m_loading, true);
        // The history is emptied below anyway: recording the insert would copy the whole text once
        // more, only to free it again.
        const long collecting = sci->SendScintilla(Sci::SCI_GETUNDOCOLLECTION);
        sci->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
        sci->SendScintilla(Sci::SCI_CLEARALL);
        sci->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.data());
        sci->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(collecting));
        // Done while the history is off; a text without line ends keeps the mode set before.
        if (const int mode = eolModeOf(text); mode >= 0)
            sci->SendScintilla(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
        sci->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        // Makes the new text the unmodified state that later edits are measured against.
        sci->SendScintilla(Sci::SCI_SETSAVEPOINT);
        sci->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    }
    m_forcedModified = false;
    emit m_view.linesChanged();
    m_view.notifyCaret();
}

QByteArray SourceDocument::editorText() const
{
    QsciScintilla* sci = m_view.m_sci;
    const long length = sci->SendScintilla(Sci::SCI_GETLENGTH);
    const auto* data = static_cast<const char*>(sci->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    // Copied at once, because the character pointer holds only until the control's text changes.
    return QByteArray(data, length);
}

void SourceDocument::copyEditorText(std::string& out) const
{
    QsciScintilla* sci = m_view.m_sci;
    const long length = sci->SendScintilla(Sci::SCI_GETLENGTH);
    // A text range is copied from both sides of the editor's gap where they lie, where the
    // character pointer would first move the gap to the end of the text.
    out.resize(std::size_t(length) + 1); // and the NUL the editor writes after it
    sci->SendScintilla(Sci::SCI_GETTEXTRANGE, 0L, length, out.data());
    out.resize(std::size_t(length));
}

// Gives nothing only when a Windows-1252 document holds a character outside that set, such as Ω.
std::optional<QByteArray> SourceDocument::fileBytes() const
{
    QByteArray text = editorText();
    if (m_utf8)
        return text;
    if (auto encoded = utf8ToWindows1252(view(text)))
        return QByteArray::fromStdString(*encoded);
    return std::nullopt;
}

// Falls back to UTF-8 when the text does not fit, so the result is not certain to be in the file's
// encoding; saving goes through fileBytes instead.
QByteArray SourceDocument::bytes() const
{
    return fileBytes().value_or(editorText());
}

bool SourceDocument::isModified() const
{
    // Scintilla measures change from its save point and cannot be told that unchanged text is
    // modified; the flag carries that case, and undoing does not clear it.
    return m_forcedModified || m_view.m_sci->isModified();
}

void SourceDocument::setModified(bool modified)
{
    m_forcedModified = modified;
    if (!modified)
        m_view.m_sci->setModified(false);
}

bool SourceDocument::canUndo() const
{
    return m_view.m_sci->isUndoAvailable();
}

bool SourceDocument::canRedo() const
{
    return m_view.m_sci->isRedoAvailable();
}

void SourceDocument::undo()
{
    // The open group is closed first, so the whole block edit is taken back as one step.
    endEdit();
    m_view.m_sci->undo();
}

void SourceDocument::redo()
{
    endEdit();
    m_view.m_sci->redo();
}

int SourceDocument::numLines() const
{
    // The text after the last line end counts as a line even when empty: "a\nb\n" has 3.
    return int(m_view.sci(Sci::SCI_GETLINECOUNT));
}

QString SourceDocument::getLine(int line) const
{
    return m_view.decode(m_view.lineBytes(line));
}

int SourceDocument::getLineLength(int line) const
{
    return m_view.columnCount(m_view.lineBytes(line));
}

void SourceDocument::insertImpl(int column, int line, const QString& text, bool select, int* outColumn, int* outLine)
{
    beginEdit();
    const long pos = m_view.positionAt(column, line);
    const QByteArray bytes = m_view.encode(text);
    // An empty target at the position turns the replacement into a pure insertion.
    m_view.sci(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(pos));
    m_view.sci(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(pos));
    m_view.m_sci->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    // Positions are bytes, so the end comes from the encoded length and not from the number of
    // characters.
    const long end = pos + bytes.size();
    if (select)
        m_view.sci(Sci::SCI_SETSEL, static_cast<unsigned long>(pos), end);
    int endColumn = 0;
    int endLine = 0;
    m_view.columnLineAt(end, endColumn, endLine);
    // Either result pointer may be null when the caller does not need it.
    if (outColumn)
        *outColumn = endColumn;
    if (outLine)
        *outLine = endLine;
}

void SourceDocument::deleteImpl(int startColumn, int startLine, int endColumn, int endLine)
{
    const long start = m_view.positionAt(startColumn, startLine);
    const long end = m_view.positionAt(endColumn, endLine);
    // An empty or reversed range changes nothing, and leaves no undo group open behind it.
    if (end <= start)
        return;
    beginEdit();
    m_view.sci(Sci::SCI_DELETERANGE, static_cast<unsigned long>(start), end - start);
}

void SourceDocument::updateViews(int, int, int, int, int)
{
    // Marks the end of a run of edits: everything inserted and deleted since the group opened
    // becomes one undo step. The ranges passed in are not used, as the whole view is refreshed.
    endEdit();
    m_view.refresh();
}

void SourceDocument::beginEdit()
{
    // A flag and not a depth: further calls join the open group, and a single endEdit closes it.
    if (m_inBlockEdit)
        return;
    m_view.m_sci->beginUndoAction();
    m_inBlockEdit = true;
}

void SourceDocument::endEdit()
{
    // Lets callers end a block edit without knowing whether one is open, and keeps Scintilla's
    // begin and end calls paired.
    if (!m_inBlockEdit)
        return;
    m_view.m_sci->endUndoAction();
    m_inBlockEdit = false;
}

} // namespace components
