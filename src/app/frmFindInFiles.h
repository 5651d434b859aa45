#pragma once
// frmFindInFiles: the Find in Files dialog. The user types what to find and where; Find accepts
// the dialog once the query can run (an empty text, a broken regular expression or a folder that
// is not there is told and the dialog stays open).

#include "app/logic/FindInFiles.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace components {
class Prompter;
} // namespace components

namespace app {

class frmFindInFiles : public QDialog {
    Q_OBJECT
public:
    frmFindInFiles(components::Prompter& prompter, const QString& folder, QWidget* parent = nullptr);

    FindQuery query() const;
    SearchScope scope() const;

private:
    void cmdFind_Click();

    components::Prompter& m_prompter;
    QLineEdit* m_findWhat;
    QCheckBox* m_regularExpression;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QLineEdit* m_folder;
    QLineEdit* m_filter;
    QCheckBox* m_subfolders;
    QPushButton* m_cmdFind;
    QPushButton* m_cmdCancel;
};

} // namespace app
