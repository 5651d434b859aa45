#pragma once
// FindDialog: the editor control's own non-modal Find and Replace window, acting on its control.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace components {

class SourceView;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(SourceView& view);

    // Shows the dialog as Find or as Replace, with the last search filled in.
    void present(bool replace, const QString& findWhat, bool matchCase);

private:
    void findNextClicked();
    void replaceClicked();
    void replaceAllClicked();
    void showResult(bool found);

    SourceView& m_view;
    QLineEdit* m_findWhat;
    QLabel* m_replaceLabel;
    QLineEdit* m_replaceWith;
    QCheckBox* m_matchCase;
    QPushButton* m_findNext;
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
    QLabel* m_status;
};

} // namespace components
