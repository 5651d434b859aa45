#pragma once
// SourceControl: what the editor control's parts (events, search) need of the control beyond its
// public interface. SourceView implements it; a part is handed it when the control is made.

class QByteArray;
class QString;
class QsciScintilla;

namespace components {

class SourceControl {
public:
    virtual QsciScintilla& scintilla() const = 0;
    virtual QByteArray textBytes(const QString& text) const = 0; // in the document's encoding
    virtual void caretPosition(int& column, int& line) const = 0;
    virtual void caretMayHaveMoved() = 0; // reports a caret move when there was one
    virtual void finishBlockEdit() = 0;   // a block edit of the host ends when the user types
    virtual bool loading() const = 0;     // the whole text is being replaced
    // Carries out the control's own command of a key it gave up to the window; false when it has none.
    virtual bool runReleasedKey(int key) = 0;

protected:
    ~SourceControl() = default;
};

} // namespace components
