/*
 * Builds a dialog from a device header: a group box for each configuration word and in it a
 * labelled drop-down for each setting. The drop-downs are kept in m_boxes, nested by word and
 * setting in header order, and chosen() reads the selection back in that same shape. The positions
 * are the only link to the header, so the caller must interpret the result against the same
 * header, in the same order.
 */
#include "app/frmConfigBits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app {

using components::ConfigForm;
using components::ConfigOption;
using components::ConfigSetting;
using components::ConfigWord;

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// "_FOSC_HS - HS oscillator"; the bare name where the header gives no description.
QString optionText(const ConfigOption& option)
{
    return option.description.empty() ? qs(option.name) : qs(option.name + " - " + option.description);
}

} // namespace

frmConfigBits::frmConfigBits(const components::DeviceHeader& header, const QString& device, QWidget* parent)
    : QDialog(parent), m_cmdInsert(new QPushButton(QStringLiteral("&Insert"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmConfigBits"));
    setWindowTitle(QStringLiteral("Configuration Bits - ") + device);
    m_cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdInsert->setDefault(true);

    auto* settingsPane = new QWidget;
    auto* column = new QVBoxLayout(settingsPane);
    // A word without settings still gets its group and an empty row in m_boxes, which keeps later
    // words at their index. In the title, rfind with position 0 looks at the first character only:
    // "_CONFIG1" becomes "CONFIG1", and a name without the underscore stays whole.
    for (const ConfigWord& word : header.configWords) {
        // "_CONFIG1" is the word's name in the source; the box shows the word as the data sheet does.
        const std::string title = word.name.substr(word.name.rfind('_', 0) == 0 ? 1 : 0);
        auto* group = new QGroupBox(qs(title), settingsPane);
        auto* rows = new QFormLayout(group);
        std::vector<QComboBox*> boxes;
        for (const ConfigSetting& setting : word.settings) {
            auto* box = new QComboBox(group);
            // settingBox() finds the drop-down by this object name, so it must stay the bare
            // setting name and not the label.
            box->setObjectName(qs(setting.name));
            for (const ConfigOption& option : setting.options)
                box->addItem(optionText(option));
            box->setCurrentIndex(setting.defaultOption);
            // A long description is not to widen the dialog: the box shows what fits, its list all.
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(30);
            // The list is widened to its longest entry plus 24 pixels, independently of the box.
            box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
            // A setting "FOSC" labelled "Oscillator" reads "FOSC (Oscillator)"; without a label it
            // reads "FOSC".
            const std::string label = setting.label.empty() ? setting.name : setting.name + " (" + setting.label + ")";
            auto* name = new QLabel(qs(label), group);
            name->setWordWrap(true);
            name->setMaximumWidth(260);
            name->setBuddy(box);
            box->setToolTip(qs(label));
            rows->addRow(name, box);
            boxes.push_back(box);
        }
        column->addWidget(group);
        m_boxes.push_back(std::move(boxes));
    }
    column->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Settings"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(settingsPane);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdInsert);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(buttons);
    resize(720, 480);

    connect(m_cmdInsert, &QPushButton::clicked, this, &frmConfigBits::cmdInsert_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmConfigBits::cmdCancel_Click);
}

// An index counts from 0 within the setting's options; a drop-down with no options gives -1.
std::vector<std::vector<int>> frmConfigBits::chosen() const
{
    std::vector<std::vector<int>> indexes;
    for (const std::vector<QComboBox*>& word : m_boxes) {
        std::vector<int> row;
        for (const QComboBox* box : word)
            row.push_back(box->currentIndex());
        indexes.push_back(std::move(row));
    }
    return indexes;
}

// The match is exact and case-sensitive, and the first one in header order wins.
QComboBox* frmConfigBits::settingBox(const QString& setting) const
{
    for (const std::vector<QComboBox*>& word : m_boxes)
        for (QComboBox* box : word)
            if (box->objectName() == setting)
                return box;
    return nullptr;
}

void frmConfigBits::cmdInsert_Click()
{
    // Closing does not destroy the drop-downs, so chosen() can still be read afterwards, as long
    // as the dialog object lives.
    accept();
}

void frmConfigBits::cmdCancel_Click()
{
    reject();
}

} // namespace app
