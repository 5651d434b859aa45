#pragma once
// frmCompile, "Compiler Options": the compiler, its executable and options, the console window and
// the output window's auto-close, read from the settings when opened and written only by OK.

#include "compile/CompilerSearchSource.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace build {

class BuildHost;

class frmCompile : public QDialog {
    Q_OBJECT
public:
    explicit frmCompile(BuildHost& host, CompilerSearchSource search = systemSearchSource());

    // The Compiler Search hands a find over: the type as chosen in the list, then the path.
    void chooseCompiler(int index, const QString& path);

private:
    void Form_Load();
    void Compiler_Click();
    void Browse_Click();
    void SecScroll_Change();
    void Command1_Click();
    void cmdOK_Click();

    BuildHost& m_host;
    CompilerSearchSource m_search;
    QComboBox* Compiler;
    QLabel* Label2;
    QLineEdit* CompilerPath;
    QPushButton* Browse;
    QLabel* Label1;
    QLineEdit* CommandOptions;
    QCheckBox* cbDoswindow;
    QCheckBox* AutoClose;
    QScrollBar* SecScroll;
    QPushButton* Command1;
    QPushButton* cmdOK;
    QPushButton* cmdExit;
};

} // namespace build
