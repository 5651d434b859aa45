#pragma once
// Every message box and common dialog goes through a Prompter: the application installs QtPrompter,
// tests install a scripted one that records each prompt and returns queued answers.

#include "components/logic/Language.h"

#include <QString>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace components {

// The title of the program's message boxes.
inline const QString AppTitle = QStringLiteral("Tallowby Lite");

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileDialogRequest {
    QString title;
    QString fileName;        // initial name, may hold a folder
    QString filter;          // Qt filter text: "PicBasic Pro (*.pbp);;All Files (*)"
    QString defaultSuffix{}; // a save dialog adds it to a name typed without one ("pbp")
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;
    // Each returns nothing when the user cancels.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<ColorValue> pickColor(ColorValue initial) = 0;
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // Shows a dialog modally and returns its result code (QDialog::Accepted or Rejected).
    virtual int runModal(QDialog& dialog) = 0;
};

// The real dialogs, owned by `parent` while they are shown.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<ColorValue> pickColor(ColorValue initial) override;
    bool choosePrinter(QPrinter& printer) override;
    int runModal(QDialog& dialog) override;

private:
    QWidget* m_parent;
};

} // namespace components
