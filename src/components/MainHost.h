#pragma once
// What the windows below the application shell need of the main window. MDIMain implements it,
// so document windows and dialogs never include the shell's headers.

#include "components/logic/AppError.h"

#include <QString>

#include <cstdint>

namespace components {

class CommandBar;
class Prompter;

class MainHost {
public:
    virtual ~MainHost() = default;
    virtual CommandBar& commandBar() = 0;
    virtual Prompter& prompter() = 0;
    // Panels 1 (caret position), 2 (statement help), 3 (dialect).
    virtual void setPanelText(int panel, const QString& text) = 0;
    virtual QString panelText(int panel) const = 0;
    virtual std::int16_t openFileCount() const = 0;
    virtual void setOpenFileCount(std::int16_t count) = 0;
    virtual void enableTools(bool enable) = 0;
    virtual void addWindowListEntry(const QString& caption) = 0;
    virtual void getDevices() = 0;
    virtual void getDeviceData(bool reload) = 0;
    virtual void showError(const AppError& error) = 0;
};

// "Error(", the number with a blank before it when not negative, "): " and the description.
inline QString errorText(const AppError& error)
{
    const QString number = error.number < 0 ? QString::number(error.number)
                                            : QStringLiteral(" ") + QString::number(error.number);
    return QStringLiteral("Error(") + number + QStringLiteral("): ") +
           QString::fromStdString(error.description);
}

} // namespace components
