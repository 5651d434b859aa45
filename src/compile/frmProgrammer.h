#pragma once
// frmProgrammer, "Programmer Options": the device programmer to use, with its executable path and
// command-line template. Each programmer keeps its own pair of keys; OK stores the shown one.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace build {

class BuildHost;

class frmProgrammer : public QDialog {
    Q_OBJECT
public:
    frmProgrammer(BuildHost& host, QWidget* parent);

    QComboBox* Programmer;
    QLabel* Label2;
    QLineEdit* ProgrammerPath;
    QPushButton* Browse;
    QLabel* Label1;
    QLineEdit* CommandOptions;
    QPushButton* cmdOK;
    QPushButton* cmdExit;

private:
    void Form_Load();
    void Programmer_Click();
    void Browse_Click();
    void cmdOK_Click();
    void cmdExit_Click();

    BuildHost& m_host;
};

// The Programmer Options command: the dialog, modal, through the host's prompter.
void runProgrammerOptions(BuildHost& host);
// After a failed launch: the dialog without modality, so the user can keep working meanwhile.
void showProgrammerOptions(BuildHost& host);

} // namespace build
