/*
 * Collects a search text, a replacement and a case choice, hands them to the editor control and
 * shows the outcome in a status line. One window serves both modes: present() hides or shows the
 * replace widgets and resets the status before each showing. The buttons then read the fields
 * afresh on every click, so edits made while the window is open count at once. The searching
 * itself is left to the control.
 */
#include "components/FindDialog.h"

#include "components/SourceView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

// The view is parent as well as target, so Qt deletes the dialog along with it and m_view stays
// bound to a live control while the dialog is in use.
FindDialog::FindDialog(SourceView& view)
    : QDialog(&view), m_view(view), m_findWhat(new QLineEdit(this)),
      m_replaceLabel(new QLabel(tr("Re&place with:"), this)), m_replaceWith(new QLineEdit(this)),
      m_matchCase(new QCheckBox(tr("Match &case"), this)), m_findNext(new QPushButton(tr("&Find Next"), this)),
      m_replace(new QPushButton(tr("&Replace"), this)), m_replaceAll(new QPushButton(tr("Replace &All"), this)),
      m_status(new QLabel(this))
{
    setModal(false);
    m_findWhat->setObjectName(QStringLiteral("findWhat"));
    m_replaceWith->setObjectName(QStringLiteral("replaceWith"));
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_findNext->setObjectName(QStringLiteral("findNext"));
    m_replace->setObjectName(QStringLiteral("replace"));
    m_replaceAll->setObjectName(QStringLiteral("replaceAll"));
    m_status->setObjectName(QStringLiteral("status"));

    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(m_findWhat);
    m_replaceLabel->setBuddy(m_replaceWith);
    auto* close = new QPushButton(tr("Close"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_findWhat, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replaceWith, 1, 1);
    fields->addWidget(m_matchCase, 2, 0, 1, 2);
    fields->addWidget(m_status, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_findNext, m_replace, m_replaceAll, close})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    // Enter in either text field triggers Find Next.
    m_findNext->setDefault(true);

    connect(m_findNext, &QPushButton::clicked, this, &FindDialog::findNextClicked);
    connect(m_replace, &QPushButton::clicked, this, &FindDialog::replaceClicked);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindDialog::replaceAllClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Emptying the search field disables the three buttons that use its text; Close stays
    // available.
    connect(m_findWhat, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (QPushButton* button : {m_findNext, m_replace, m_replaceAll})
            button->setEnabled(!text.isEmpty());
    });
}

void FindDialog::present(bool replace, const QString& findWhat, bool matchCase)
{
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    m_replaceLabel->setVisible(replace);
    m_replaceWith->setVisible(replace);
    m_replace->setVisible(replace);
    m_replaceAll->setVisible(replace);
    m_findWhat->setText(findWhat);
    // setText emits textChanged only when the text differs, so opening with an empty text on a
    // still empty field would otherwise leave Find Next enabled.
    m_findNext->setEnabled(!findWhat.isEmpty());
    m_matchCase->setChecked(matchCase);
    m_status->clear();
    show();
    // The window is non-modal and may already be open behind another one, where show() alone would
    // not bring it forward.
    raise();
    activateWindow();
    m_findWhat->setFocus();
    m_findWhat->selectAll();
}

void FindDialog::findNextClicked()
{
    showResult(m_view.findText(m_findWhat->text(), m_matchCase->isChecked()));
}

void FindDialog::replaceClicked()
{
    showResult(m_view.replaceNext(m_findWhat->text(), m_replaceWith->text(), m_matchCase->isChecked()));
}

void FindDialog::replaceAllClicked()
{
    const int count = m_view.replaceAll(m_findWhat->text(), m_replaceWith->text(), m_matchCase->isChecked());
    // The count replaces %n, so 3 gives "3 replaced"; no match reads "0 replaced" rather than the
    // not-found message.
    m_status->setText(tr("%n replaced", nullptr, count));
}

void FindDialog::showResult(bool found)
{
    // A success clears the line, so an earlier not-found message does not linger.
    m_status->setText(found ? QString() : tr("Cannot find \"%1\"").arg(m_findWhat->text()));
}

} // namespace components
