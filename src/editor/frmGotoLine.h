#pragma once
// frmGotoLine: the small modal dialog in which the user types a line number. Only digits and
// Backspace reach the field; confirming tells the user the feature is not available, and the
// caret stays where it is.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace components {
class Prompter;
} // namespace components

namespace editor {

class frmGotoLine : public QDialog {
    Q_OBJECT
public:
    frmGotoLine(components::Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit& LineValue() { return *m_lineValue; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdGotoLine_Click();
    void cmdCancel_Click();
    // Returns true when the key is dealt with and goes no further.
    bool LineValue_KeyDown(int keyCode);
    // Sets keyAscii to 0 when the character is to be discarded.
    void LineValue_KeyPress(int& keyAscii);

    components::Prompter& m_prompter;
    QLabel* m_label1;
    QLineEdit* m_lineValue;
    QPushButton* m_cmdGotoLine;
    QPushButton* m_cmdCancel;
};

} // namespace editor
