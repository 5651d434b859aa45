#pragma once
// The About box: the edition, the program's version, the compiler version line of the last
// compile, a column of scrolling digit rows and the System Info button. Shown modally through the
// Prompter; created for each showing, so every opening loads it afresh.

#include "about/logic/BinScroll.h"
#include "workspace/logic/Workspace.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace components {
class Prompter;
} // namespace components

namespace about {

class MyAbout : public QDialog {
    Q_OBJECT
public:
    MyAbout(components::Prompter& prompter, workspace::Workspace& workspace, QWidget* parent = nullptr);

    // Timer1's tick (every 50 ms): the rows move up by one.
    void Timer1_Timer();
    // Starts the system information program, or says that there is none.
    void StartSysInfo();
    // Closing drops the compiler version line, as its label goes back to its design text.
    void done(int result) override;

private:
    void Form_Load();
    QRect twips(int left, int top, int width, int height) const;
    void showRows();
    void showCompilerVersion();

    components::Prompter& m_prompter;
    workspace::Workspace& m_workspace;
    QLabel* Image1;
    QLabel* lbEdition;
    QLabel* Label2;
    QLabel* PBPVersion;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    std::array<QLabel*, BinScrollRows> BinScroll{};
    QTimer* Timer1;
    BinScrollTexts m_rows = binScrollDesign();
};

} // namespace about
