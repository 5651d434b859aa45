/*
 * Plays the user at each dialog: a prompt is recorded first, then takes the front answer from the
 * queue of its kind. An unexpected prompt is therefore on record too; its ADD_FAILURE marks the
 * test as failed but lets it run on with a cancelling result. Printer and modal answers are
 * callbacks, run at that moment on the caller's own printer or dialog.
 */
#include "support/ScriptedPrompter.h"

#include <QFileInfo>

#include <QDialog>
#include <gtest/gtest.h>

using namespace components;

bool ScriptedPrompter::allAnswered() const
{
    // The records play no part here, so clear() does not affect the result.
    return m_messages.empty() && m_files.empty() && m_colors.empty() && m_printers.empty() && m_modals.empty();
}

Answer ScriptedPrompter::message(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    m_records.push_back({PromptRecord::Message, text, title, buttons, icon, {}, {}});
    if (m_messages.empty()) {
        ADD_FAILURE() << "unexpected message box: " << title.toStdString() << ": " << text.toStdString();
        return Answer::Cancel;
    }
    const Answer a = m_messages.front();
    m_messages.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::nextFile(PromptRecord::Kind kind, const FileDialogRequest& request)
{
    // Open and save dialogs share one queue, so their answers must be queued in the order the
    // dialogs come; only the recorded kind tells them apart.
    m_records.push_back(
        {kind, request.fileName, request.title, Buttons::OK, Icon::None, request.filter, request.defaultSuffix});
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    // An empty optional stands for a cancelled dialog and passes through unchanged, as an empty
    // name does. With the default suffix "txt", "note" becomes "note.txt" while "note.bas" stays
    // as it is.
    auto a = m_files.front();
    m_files.pop_front();
    // As the real save dialog does, a name typed without a suffix gets the default one.
    if (a && !a->isEmpty() && !request.defaultSuffix.isEmpty() && QFileInfo(*a).suffix().isEmpty())
        *a += QLatin1Char('.') + request.defaultSuffix;
    return a;
}

std::optional<QString> ScriptedPrompter::openFile(const FileDialogRequest& request)
{
    return nextFile(PromptRecord::OpenFile, request);
}

std::optional<QString> ScriptedPrompter::saveFile(const FileDialogRequest& request)
{
    return nextFile(PromptRecord::SaveFile, request);
}

std::optional<ColorValue> ScriptedPrompter::pickColor(ColorValue initial)
{
    // The initial colour is kept in the record's text as a decimal number, so a value of 255 reads
    // "255".
    m_records.push_back({PromptRecord::PickColor, QString::number(initial), {}, Buttons::OK, Icon::None, {}, {}});
    if (m_colors.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    auto a = m_colors.front();
    m_colors.pop_front();
    return a;
}

bool ScriptedPrompter::choosePrinter(QPrinter& printer)
{
    m_records.push_back({PromptRecord::Printer, {}, {}, Buttons::OK, Icon::None, {}, {}});
    if (m_printers.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    // The callback's result is the dialog's result: true for OK, false for Cancel, the same value
    // an unexpected print dialog gets.
    auto script = std::move(m_printers.front());
    m_printers.pop_front();
    return script(printer);
}

int ScriptedPrompter::runModal(QDialog& dialog)
{
    m_records.push_back({PromptRecord::Modal, dialog.objectName(), dialog.windowTitle(), Buttons::OK, Icon::None, {}});
    if (m_modals.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // The callback is taken off the queue before it runs, so a modal dialog opened from inside it
    // gets the next answer and not this one again.
    auto script = std::move(m_modals.front());
    m_modals.pop_front();
    return script(dialog);
}
