/*
 * Shows Qt's own dialogs for the Prompter interface and turns their results into the program's
 * types. A message goes through two mappings on the way in, buttons and icon, and one on the way
 * out. The file and colour dialogs give an empty optional for a cancelled choice, so callers never
 * have to test for an empty path or an invalid colour.
 */
#include "components/Prompter.h"

#include "components/SourceView.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace components {
namespace {

QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK:
        return QMessageBox::Ok;
    case Buttons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only by a value outside the enumeration; the box then still has a button to close
    // it.
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Whatever is not one of the listed buttons counts as Cancel, so an unexpected result never reads
// as consent.
Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::OK;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        return Answer::Cancel;
    }
}

} // namespace

Answer QtPrompter::message(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    QMessageBox box(messageIcon(icon), title, text, standardButtons(buttons), m_parent);
    return answerOf(box.exec());
}

std::optional<QString> QtPrompter::openFile(const FileDialogRequest& request)
{
    // Qt takes a path here as well as a folder: the folder part is opened and the file name is
    // preselected.
    const QString path = QFileDialog::getOpenFileName(m_parent, request.title, request.fileName, request.filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtPrompter::saveFile(const FileDialogRequest& request)
{
    // Built by hand because the static getSaveFileName takes no default suffix; with "pbp" set, a
    // typed "blink" comes back as "blink.pbp".
    QFileDialog dialog(m_parent, request.title, request.fileName, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<ColorValue> QtPrompter::pickColor(ColorValue initial)
{
    // Qt reports a cancelled colour dialog as an invalid QColor, so black stays a real choice.
    const QColor chosen = QColorDialog::getColor(toQColor(initial), m_parent);
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

bool QtPrompter::choosePrinter(QPrinter& printer)
{
    // The dialog works on the caller's printer, which holds the chosen settings once it is
    // accepted.
    QPrintDialog dialog(&printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

int QtPrompter::runModal(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace components
