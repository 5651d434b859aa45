#pragma once
// A Prompter for tests: records every prompt and answers from a queue. An unexpected prompt (an
// empty queue) fails the test and answers Cancel.

#include "components/Prompter.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

struct PromptRecord {
    enum Kind { Message, OpenFile, SaveFile, PickColor, Printer, Modal } kind;
    QString text; // message text, or the dialog's initial file name
    QString title;
    components::Buttons buttons = components::Buttons::OK;
    components::Icon icon = components::Icon::None;
    QString filter;
    QString defaultSuffix{}; // of a save dialog
};

class ScriptedPrompter : public components::Prompter {
public:
    // Answers, each consumed by the next prompt of its kind.
    void answerMessage(components::Answer answer) { m_messages.push_back(answer); }
    void answerFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    void answerColor(std::optional<components::ColorValue> color) { m_colors.push_back(color); }
    void answerPrinter(bool ok)
    {
        m_printers.push_back([ok](QPrinter&) { return ok; });
    }
    // The callback sets up the printer as the user would in the dialog and returns OK or Cancel.
    void answerPrinterWith(std::function<bool(QPrinter&)> script) { m_printers.push_back(std::move(script)); }
    // The callback fills the dialog's controls and returns the result code to report.
    void answerModal(std::function<int(QDialog&)> script) { m_modals.push_back(std::move(script)); }

    const std::vector<PromptRecord>& records() const { return m_records; }
    void clear() { m_records.clear(); }
    bool allAnswered() const;

    components::Answer message(const QString& text, const QString& title, components::Buttons buttons,
                               components::Icon icon) override;
    std::optional<QString> openFile(const components::FileDialogRequest& request) override;
    std::optional<QString> saveFile(const components::FileDialogRequest& request) override;
    std::optional<components::ColorValue> pickColor(components::ColorValue initial) override;
    bool choosePrinter(QPrinter& printer) override;
    int runModal(QDialog& dialog) override;

private:
    std::optional<QString> nextFile(PromptRecord::Kind kind, const components::FileDialogRequest& request);
    std::vector<PromptRecord> m_records;
    std::deque<components::Answer> m_messages;
    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<components::ColorValue>> m_colors;
    std::deque<std::function<bool(QPrinter&)>> m_printers;
    std::deque<std::function<int(QDialog&)>> m_modals;
};
