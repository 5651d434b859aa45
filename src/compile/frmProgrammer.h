#pragma once
// frmProgrammer, "Programmer Options": the device programmer to use, with its executable path and
// command-line template, and whether its output is shown. Each programmer keeps its own keys; OK
// stores the shown one. A preset fills the boxes for a known programmer; nothing is stored until OK.

#include <QDialog>

class QCheckBox;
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
    QLabel* Label3;
    QComboBox* Preset; // first entry a caption that changes nothing
    QLabel* Label2;
    QLineEdit* ProgrammerPath;
    QPushButton* Browse;
    QLabel* Label1;
    QLineEdit* CommandOptions;
    QCheckBox* cbShowOutput;
    QPushButton* cmdOK;
    QPushButton* cmdExit;

private:
    void Form_Load();
    void Programmer_Click();
    void Preset_Click();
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
