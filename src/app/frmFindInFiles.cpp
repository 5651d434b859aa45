/*
 * Collects a search text, its options and a place to search, and hands them out as two plain
 * values through query() and scope(). The Find button builds a matcher from the current query to
 * check it and accepts the dialog only when the input passes; the search itself is not run here.
 * Both getters read the widgets at the time of the call, so the caller should ask after the dialog
 * was accepted and while it still exists.
 */
#include "app/frmFindInFiles.h"

#include "components/Prompter.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

using components::Buttons;
using components::Icon;

namespace {

// The object name gives the widget an identity that does not depend on its visible caption.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

frmFindInFiles::frmFindInFiles(components::Prompter& prompter, const QString& folder, QWidget* parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmFindInFiles"));
    setWindowTitle(QStringLiteral("Find in Files"));
    m_findWhat = field(this, "FindWhat", QString());
    m_regularExpression = checkBox(this, "RegularExpression", QStringLiteral("Regular e&xpression"), false);
    m_matchCase = checkBox(this, "MatchCase", QStringLiteral("Match &case"), false);
    m_wholeWord = checkBox(this, "WholeWord", QStringLiteral("&Whole word"), false);
    // The folder is shown with the platform's separators; scope() turns them back into forward
    // slashes, so C:\work on Windows is returned as C:/work.
    m_folder = field(this, "Folder", QDir::toNativeSeparators(folder));
    // The filter starts from a default SearchScope, so its default is defined in one place.
    m_filter = field(this, "Filter", QString::fromStdString(SearchScope{}.filter));
    m_subfolders = checkBox(this, "Subfolders", QStringLiteral("Include &subfolders"), true);
    m_cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    m_cmdFind->setObjectName(QStringLiteral("cmdFind"));
    m_cmdFind->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fi&nd what:"), m_findWhat);
    form->addRow(QStringLiteral("F&older:"), m_folder);
    form->addRow(QStringLiteral("File &types:"), m_filter);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {m_regularExpression, m_matchCase, m_wholeWord, m_subfolders})
        options->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdFind);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(m_cmdFind, &QPushButton::clicked, this, &frmFindInFiles::cmdFind_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_findWhat->setFocus();
}

FindQuery frmFindInFiles::query() const
{
    // The values are positional: the three flags are all bool, so swapping two would compile and
    // silently change the search.
    return {m_findWhat->text().toStdString(), m_regularExpression->isChecked(), m_matchCase->isChecked(),
            m_wholeWord->isChecked()};
}

SearchScope frmFindInFiles::scope() const
{
    return {QDir::fromNativeSeparators(m_folder->text()).toStdString(), m_filter->text().toStdString(),
            m_subfolders->isChecked()};
}

// The checks run in order and only the first fault is told: with an empty text and a wrong folder,
// the user hears about the text first. The matcher is a local used just for validation.
void frmFindInFiles::cmdFind_Click()
{
    const LineMatcher matcher(query());
    QString fault;
    if (m_findWhat->text().isEmpty())
        fault = QStringLiteral("Type the text to find.");
    else if (!matcher.valid())
        fault = QStringLiteral("The regular expression is not valid: ") + QString::fromStdString(matcher.error());
    else if (!QFileInfo(m_folder->text()).isDir())
        fault = QStringLiteral("Folder not found: ") + m_folder->text();
    if (!fault.isEmpty()) {
        // Returning without accept() keeps the dialog open with everything the user typed.
        m_prompter.message(fault, windowTitle(), Buttons::OK, Icon::Exclamation);
        return;
    }
    accept();
}

} // namespace app
