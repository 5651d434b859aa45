#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QSaveFile>
#include <QScopedValueRollback>

namespace components {
namespace {

using Sci = QsciScintillaBase;

AppError fileError(const QFileDevice& file)
{
    if (file.error() == QFileDevice::PermissionsError)
        return {ErrPermissionDenied, "Permission denied"};
    return {ErrPathFileAccess, "Path/File access error: " + file.errorString().toStdString()};
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int more = 0;
        unsigned int min = 0;
        unsigned int code = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, min = 0x80, code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, min = 0x800, code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, code = lead & 0x07u;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*p & 0x3Fu);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

// The line end Enter types: the file's own first one, else the platform's.
int eolModeOf(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return Sci::SC_EOL_LF;
        if (bytes[i] == '\r')
            return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? Sci::SC_EOL_CRLF : Sci::SC_EOL_CR;
    }
    return -1;
}

} // namespace

std::optional<AppError> SourceDocument::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return AppError{ErrFileNotFound, "File not found"};
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fileError(file);
    setBytes(bytes);
    m_pathName = path;
    return std::nullopt;
}

std::optional<AppError> SourceDocument::saveFile(const QString& path)
{
    const QByteArray data = bytes();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileError(file);
    if (file.write(data) != data.size() || !file.commit())
        return fileError(file);
    setModified(false);
    m_pathName = path;
    return std::nullopt;
}

void SourceDocument::setBytes(const QByteArray& bytes)
{
    endEdit();
    QsciScintilla* sci = m_view.m_sci;
    {
        QScopedValueRollback loading(m_view.m_loading, true);
        sci->setUtf8(isValidUtf8(bytes));
        sci->SendScintilla(Sci::SCI_CLEARALL);
        sci->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
        if (const int mode = eolModeOf(bytes); mode >= 0)
            sci->SendScintilla(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
        sci->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        sci->SendScintilla(Sci::SCI_SETSAVEPOINT);
        sci->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    }
    m_forcedModified = false;
    emit m_view.linesChanged();
    m_view.notifyCaret();
}

QByteArray SourceDocument::bytes() const
{
    QsciScintilla* sci = m_view.m_sci;
    const long length = sci->SendScintilla(Sci::SCI_GETLENGTH);
    const auto* data = static_cast<const char*>(sci->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QByteArray(data, length);
}

bool SourceDocument::isUtf8() const
{
    return m_view.m_sci->isUtf8();
}

bool SourceDocument::isModified() const
{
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
    m_view.sci(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(pos));
    m_view.sci(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(pos));
    m_view.m_sci->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    const long end = pos + bytes.size();
    if (select)
        m_view.sci(Sci::SCI_SETSEL, static_cast<unsigned long>(pos), end);
    int endColumn = 0;
    int endLine = 0;
    m_view.columnLineAt(end, endColumn, endLine);
    if (outColumn)
        *outColumn = endColumn;
    if (outLine)
        *outLine = endLine;
}

void SourceDocument::deleteImpl(int startColumn, int startLine, int endColumn, int endLine)
{
    const long start = m_view.positionAt(startColumn, startLine);
    const long end = m_view.positionAt(endColumn, endLine);
    if (end <= start)
        return;
    beginEdit();
    m_view.sci(Sci::SCI_DELETERANGE, static_cast<unsigned long>(start), end - start);
}

void SourceDocument::updateViews(int, int, int, int, int)
{
    endEdit();
    m_view.refresh();
}

void SourceDocument::beginEdit()
{
    if (m_inBlockEdit)
        return;
    m_view.m_sci->beginUndoAction();
    m_inBlockEdit = true;
}

void SourceDocument::endEdit()
{
    if (!m_inBlockEdit)
        return;
    m_view.m_sci->endUndoAction();
    m_inBlockEdit = false;
}

} // namespace components
