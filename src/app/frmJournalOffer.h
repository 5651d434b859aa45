#pragma once
// frmJournalOffer: the dialog that offers back the documents an earlier run left unsaved, to
// restore them now, discard them, or keep them for the next start.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace app {

class frmJournalOffer : public QDialog {
public:
    enum class Choice { Restore, Discard, Keep };

    // `documents` as they are listed, one line each.
    explicit frmJournalOffer(const QStringList& documents, QWidget* parent = nullptr);

    // Keep when the dialog was closed without a choice: nothing is lost that way.
    Choice choice() const { return m_choice; }

private:
    void choose(Choice choice);

    QListWidget* m_list;
    Choice m_choice = Choice::Keep;
};

} // namespace app
