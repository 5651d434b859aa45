/*
 * Lists the given documents and turns one of three buttons into a Choice. Each button goes through
 * choose(), which stores the answer and closes the dialog; the caller then reads choice(). The
 * dialog itself neither restores nor deletes anything.
 */
#include "app/frmJournalOffer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

frmJournalOffer::frmJournalOffer(const QStringList& documents, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmJournalOffer"));
    setWindowTitle(QStringLiteral("Unsaved Documents"));
    auto* text = new QLabel(
        QStringLiteral("Tallowby Lite was not closed normally. These documents had changes that were not saved:"),
        this);
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("lstDocuments"));
    m_list->addItems(documents);
    auto* note = new QLabel(QStringLiteral("A restored document is not saved until you save it."), this);
    note->setObjectName(QStringLiteral("lblNote"));

    auto* restore = new QPushButton(QStringLiteral("&Restore"), this);
    restore->setObjectName(QStringLiteral("cmdRestore"));
    // Enter restores, so the default key does not throw work away.
    restore->setDefault(true);
    auto* discard = new QPushButton(QStringLiteral("&Discard"), this);
    discard->setObjectName(QStringLiteral("cmdDiscard"));
    auto* keep = new QPushButton(QStringLiteral("&Keep for Later"), this);
    keep->setObjectName(QStringLiteral("cmdKeep"));
    connect(restore, &QPushButton::clicked, this, [this] { choose(Choice::Restore); });
    connect(discard, &QPushButton::clicked, this, [this] { choose(Choice::Discard); });
    connect(keep, &QPushButton::clicked, this, [this] { choose(Choice::Keep); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restore);
    buttons->addWidget(discard);
    buttons->addWidget(keep);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list);
    layout->addWidget(note);
    layout->addLayout(buttons);
    resize(520, 280);
}

void frmJournalOffer::choose(Choice choice)
{
    // Stored before closing, because the caller may read it as soon as the dialog ends.
    m_choice = choice;
    // Keep shares the rejected result with Escape and the close button. Restore and Discard are
    // both accepted, so the dialog's result code cannot tell them apart; the caller has to ask
    // choice().
    if (choice == Choice::Keep)
        reject();
    else
        accept();
}

} // namespace app
