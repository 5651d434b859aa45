#pragma once
// frmGotoLine: the small modal dialog in which the user types a line number. Only digits and
// Backspace reach the field; confirming a number closes the dialog with the line it names, which
// the document window then puts the caret on.

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace editor {

class frmGotoLine : public QDialog {
    Q_OBJECT
public:
    // `lineCount`: the lines of the document the dialog was opened for.
    explicit frmGotoLine(int lineCount, QWidget* parent = nullptr);

    QLineEdit& LineValue() { return *m_lineValue; }
    // The line (from 0) confirmed with cmdGotoLine; nothing when the dialog was cancelled.
    std::optional<int> chosenLine() const { return m_chosenLine; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdGotoLine_Click();
    void cmdCancel_Click();
    // Returns true when the key is dealt with and goes no further.
    bool LineValue_KeyDown(int keyCode);
    // Sets keyAscii to 0 when the character is to be discarded.
    void LineValue_KeyPress(int& keyAscii);

    int m_lineCount;
    std::optional<int> m_chosenLine;
    QLabel* m_label1;
    QLineEdit* m_lineValue;
    QPushButton* m_cmdGotoLine;
    QPushButton* m_cmdCancel;
};

} // namespace editor
