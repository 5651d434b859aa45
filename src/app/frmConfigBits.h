#pragma once
// frmConfigBits: the device's configuration settings, one drop-down of options each, from its
// gputils header. Insert closes the dialog with the options chosen; the main window writes the
// block at the caret.

#include "components/logic/DeviceHeader.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QPushButton;

namespace app {

class frmConfigBits : public QDialog {
    Q_OBJECT
public:
    frmConfigBits(const components::DeviceHeader& header, const QString& device, QWidget* parent = nullptr);

    // The option index chosen in each setting of each word, as configBlock takes them.
    std::vector<std::vector<int>> chosen() const;
    // The drop-down of setting `setting` (its name, "FOSC"), or nullptr.
    QComboBox* settingBox(const QString& setting) const;

private:
    void cmdInsert_Click();
    void cmdCancel_Click();

    std::vector<std::vector<QComboBox*>> m_boxes;
    QPushButton* m_cmdInsert;
    QPushButton* m_cmdCancel;
};

} // namespace app
