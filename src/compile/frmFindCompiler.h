#pragma once
// frmFindCompiler, "Compiler Search": walks one drive for PBC.EXE, PBP.EXE and PBPW.EXE and hands a
// find to the Compiler Options dialog as either compiler. The walk runs a few entries per timer
// tick on the window's own thread, so the window answers between ticks; closing the window ends
// the walk first, so nothing is ever walked for a window that is gone.

#include "compile/CompilerSearchSource.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace build {

class frmCompile;

class frmFindCompiler : public QDialog {
    Q_OBJECT
public:
    frmFindCompiler(frmCompile& options, CompilerSearchSource source);
    ~frmFindCompiler() override;

    bool searching() const { return m_walk != nullptr; }
    void done(int result) override;

signals:
    void searchEnded();

private:
    void Command1_Click();
    void List1_Click();
    void CPBC_Click() { configure(1); }
    void CPBP_Click() { configure(0); }
    void configure(int compilerIndex);
    void walkSome();
    void endSearch();

    frmCompile& m_options;
    CompilerSearchSource m_source;
    std::unique_ptr<CompilerWalk> m_walk;
    QString m_drive;
    QTimer m_ticks;
    QLabel* Label1;
    QComboBox* Drive1;
    QLabel* Label2;
    QPushButton* Command1;
    QListWidget* List1;
    QLabel* lbSearch;
    QPushButton* CPBC;
    QPushButton* CPBP;
};

} // namespace build
