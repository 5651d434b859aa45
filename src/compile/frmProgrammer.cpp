/*
 * Edits the path, options and output choice of one programmer at a time, with the list index
 * serving as the programmer type throughout. Form_Load turns the stored type into a selection, and
 * Programmer_Click refills the boxes from the settings of that type. A preset overwrites the same
 * boxes but leaves the selection alone. OK hands the type and its three values to one writeAll
 * call and reports a failure through the host. The two free functions open the dialog, either
 * modally or beside the user's work.
 */
#include "compile/frmProgrammer.h"

#include "compile/BrowseFile.h"
#include "compile/BuildHost.h"
#include "compile/logic/ProgrammerPresets.h"
#include "compile/logic/Settings.h"
#include "components/Prompter.h"
#include "components/logic/FileFilter.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace build {
namespace {

// Indexed by programmer type, so the order has to follow the type list. A type added without an
// entry here would leave a null pointer. Each text is a run of caption and pattern pairs, every
// part closed by a bar.
const char* const OpenFilters[settings::ProgrammerTypeCount] = {
    "EPICWin Programmer|Epicwin.exe|All Files (*.*)|*.*|",
    "melabs Loader|Meloader.exe|All Files (*.*)|*.*|",
    "PicStart Plus Programmer|MPLAB.EXE|All Files (*.*)|*.*|",
    "All Files (*.*)|*.*|",
};

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The dialog is the parent of its controls and deletes them. The host is held by reference and has
// to outlive the dialog, which matters most for the one that stays open after
// showProgrammerOptions has returned.
frmProgrammer::frmProgrammer(BuildHost& host, QWidget* parent)
    : QDialog(parent), Programmer(new QComboBox(this)), Label3(new QLabel(QStringLiteral("Preset:"), this)),
      Preset(new QComboBox(this)), Label2(new QLabel(QStringLiteral("Programmer Pathname:"), this)),
      ProgrammerPath(new QLineEdit(this)), Browse(new QPushButton(QStringLiteral("..."), this)),
      Label1(new QLabel(QStringLiteral("Command Line Options:"), this)), CommandOptions(new QLineEdit(this)),
      cbShowOutput(new QCheckBox(QStringLiteral("Show programmer output"), this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)), cmdExit(new QPushButton(QStringLiteral("&Cancel"), this)),
      m_host(host)
{
    setObjectName(QStringLiteral("frmProgrammer"));
    setWindowTitle(QStringLiteral("Programmer Options"));
    // Entries go in by type, so that a list index can be used as a type without a lookup. The
    // dereference relies on programmerKeys having keys for every type below ProgrammerTypeCount.
    for (int type = 0; type < settings::ProgrammerTypeCount; ++type)
        Programmer->addItem(QString::fromUtf8(settings::programmerKeys(type)->listText));
    Programmer->setToolTip(QStringLiteral("Select Desired Programer"));
    // The caption takes row 0, so the first preset sits in row 1; Preset_Click takes that 1 off
    // again.
    Preset->addItem(QStringLiteral("(choose a preset)"));
    for (const ProgrammerPreset& preset : programmerPresets())
        Preset->addItem(QString::fromUtf8(preset.listText));
    Preset->setToolTip(QStringLiteral("Fill in the path and options of a known programmer"));
    ProgrammerPath->setToolTip(QStringLiteral("Programer Pathname"));
    Browse->setToolTip(QStringLiteral("Browse"));
    CommandOptions->setToolTip(QStringLiteral("Programer Command Line Options"));
    cmdExit->setToolTip(QStringLiteral("Exit Programmer Screen"));
    Programmer->setObjectName(QStringLiteral("Programmer"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Preset->setObjectName(QStringLiteral("Preset"));
    Label2->setObjectName(QStringLiteral("Label2"));
    ProgrammerPath->setObjectName(QStringLiteral("ProgrammerPath"));
    Browse->setObjectName(QStringLiteral("Browse"));
    Label1->setObjectName(QStringLiteral("Label1"));
    CommandOptions->setObjectName(QStringLiteral("CommandOptions"));
    cbShowOutput->setObjectName(QStringLiteral("cbShowOutput"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    Label3->setBuddy(Preset);
    Label2->setBuddy(ProgrammerPath);
    Label1->setBuddy(CommandOptions);
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Programmer, 0, 0, 1, 2);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(Label3);
    presetRow->addWidget(Preset, 1);
    grid->addLayout(presetRow, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(ProgrammerPath, 3, 0);
    grid->addWidget(Browse, 3, 1);
    grid->addWidget(Label1, 4, 0, 1, 2);
    grid->addWidget(CommandOptions, 5, 0, 1, 2);
    grid->addWidget(cbShowOutput, 6, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    grid->addLayout(buttons, 7, 0, 1, 2);
    grid->setColumnMinimumWidth(0, 360);

    // activated answers only to the user, so the setCurrentIndex calls in Form_Load and
    // Programmer_Click neither reload the boxes nor apply a preset. Form_Load therefore calls
    // Programmer_Click itself.
    connect(Programmer, &QComboBox::activated, this, &frmProgrammer::Programmer_Click);
    connect(Preset, &QComboBox::activated, this, &frmProgrammer::Preset_Click);
    connect(Browse, &QPushButton::clicked, this, &frmProgrammer::Browse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmProgrammer::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmProgrammer::cmdExit_Click);
    Form_Load();
}

void frmProgrammer::Form_Load()
{
    // A stored type that names no programmer selects none and leaves the boxes empty.
    const std::optional<long long> type = settings::toInteger(settings::programmerType());
    // The range is checked on the long long, before the cast, so a large stored number cannot wrap
    // round into a valid index. A stored "-2" also ends as -1, the index for no selection.
    const bool known = type && *type >= 0 && *type < settings::ProgrammerTypeCount;
    Programmer->setCurrentIndex(known ? static_cast<int>(*type) : -1);
    Programmer_Click();
}

void frmProgrammer::Programmer_Click()
{
    // This is -1 when no programmer is selected. A path or options text that the settings do not
    // give shows as an empty box.
    const int type = Programmer->currentIndex();
    ProgrammerPath->setText(qs(settings::programmerPathName(type).value_or("")));
    CommandOptions->setText(qs(settings::programmerCommandLineOptions(type).value_or("")));
    cbShowOutput->setChecked(settings::programmerShowOutput(type));
    // The boxes now hold stored values, so the preset list goes back to its caption and does not
    // name a preset that is no longer shown.
    Preset->setCurrentIndex(0);
}

void frmProgrammer::Preset_Click()
{
    // The program found on PATH where it is installed, else its bare name for the launch to look up.
    const int row = Preset->currentIndex() - 1;
    // The local keeps the list alive while `preset` refers into it.
    const auto presets = programmerPresets();
    // The caption gives row -1 and leaves here with nothing changed; picking the second preset
    // gives index 2 and so row 1. The test for a negative row comes before the cast to an unsigned
    // index.
    if (row < 0 || row >= static_cast<int>(presets.size()))
        return;
    const ProgrammerPreset& preset = presets[static_cast<std::size_t>(row)];
    // The Programmer list is not changed, so OK stores these values under whichever programmer is
    // selected there.
    ProgrammerPath->setText(qs(platform::findProgram(preset.program).value_or(preset.program)));
    CommandOptions->setText(QString::fromUtf8(preset.options));
    cbShowOutput->setChecked(preset.showOutput);
}

void frmProgrammer::Browse_Click()
{
    // Like the one shared open dialog, the filter stays as it was when no programmer is selected.
    std::optional<std::string>& kept = m_host.workspace().programmerBrowseFilter;
    // `kept` refers into the workspace, so the filter outlives this dialog. The first use starts
    // from the filter of type 0. After a browse with type 1, one with no programmer selected
    // offers the filter of type 1 again.
    if (!kept)
        kept = components::qtFileFilter(OpenFilters[0]);
    const int type = Programmer->currentIndex();
    if (type >= 0 && type < settings::ProgrammerTypeCount)
        kept = components::qtFileFilter(OpenFilters[type]);
    if (const std::optional<QString> chosen =
            browseForFile(m_host.prompter(), {QStringLiteral("Open"), ProgrammerPath->text(), qs(*kept)}))
        ProgrammerPath->setText(*chosen);
}

void frmProgrammer::cmdOK_Click()
{
    const int type = Programmer->currentIndex();
    // Without keys for the selection nothing is written, and the dialog closes all the same.
    if (const std::optional<settings::ProgrammerKeys> keys = settings::programmerKeys(type)) {
        // The type goes in together with the values, so the programmer shown also becomes the one
        // in use. A returned text means failure and is passed on in the error; the dialog is
        // accepted in either case.
        const std::optional<std::string> failed = settings::writeAll({
            {settings::Startup, settings::ProgrammerType, std::to_string(type)},
            {settings::Startup, keys->pathKey, ProgrammerPath->text().toStdString()},
            {settings::Startup, keys->optionsKey, CommandOptions->text().toStdString()},
            {settings::Startup, keys->showOutputKey, cbShowOutput->isChecked() ? "1" : "0"},
        });
        if (failed)
            m_host.showError({components::ErrPathFileAccess, *failed});
    }
    accept();
}

void frmProgrammer::cmdExit_Click()
{
    reject();
}

void runProgrammerOptions(BuildHost& host)
{
    // On the stack, since the dialog is not needed once the modal run has returned.
    frmProgrammer dialog(host, host.dialogParent());
    host.prompter().runModal(dialog);
}

void showProgrammerOptions(BuildHost& host)
{
    // One left open by an earlier failure comes forward, with whatever the user has typed into it.
    if (QWidget* parent = host.dialogParent())
        for (auto* open : parent->findChildren<frmProgrammer*>(QString(), Qt::FindDirectChildrenOnly))
            if (open->isVisible() && !open->isModal()) {
                // A modal dialog is passed over because it belongs to a run of its own, and a
                // hidden one because it may be closed and only waiting for Qt to delete it.
                open->raise();
                open->activateWindow();
                return;
            }
    // Reached when none is open, and on every call when the host has no parent window, as there
    // are then no children to look through.
    auto* dialog = new frmProgrammer(host, host.dialogParent());
    // No pointer is kept after this function, so the dialog has to delete itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
}

} // namespace build
