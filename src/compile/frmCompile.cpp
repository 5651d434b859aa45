/*
 * Edits the settings of two compilers through one shared pair of text boxes. Loading selects the
 * stored compiler, and each selection refills the path and options boxes from that compiler's own
 * settings, so text typed for the other one and not yet stored is dropped. The search dialog hands
 * a find back through chooseCompiler, which goes through the same refill. OK writes the keys of
 * the compiler selected at that moment, then updates the workspace's mode and tells the host
 * before the dialog closes.
 */
#include "compile/frmCompile.h"

#include "compile/BrowseFile.h"
#include "compile/BuildHost.h"
#include "compile/frmFindCompiler.h"
#include "compile/logic/CompilerOptions.h"
#include "compile/logic/Settings.h"
#include "components/Prompter.h"
#include "components/logic/FileFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace build {
namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

// A stored number the controls can take, else `fallback`.
int storedInteger(const char* key, const char* defaultValue, int low, int high, int fallback)
{
    // The range is checked before the narrowing to int, so a huge stored number falls back as
    // well. A value out of range is replaced, not clamped: with 1 to 60 and a fallback of 5, a
    // stored "75" gives 5.
    const auto value = settings::toInteger(settings::read(settings::Startup, key, defaultValue));
    return value && *value >= low && *value <= high ? static_cast<int>(*value) : fallback;
}

// Returns the widget with its own type, so that a control can be created, named and assigned in
// one expression. A null tooltip sets none.
template <class Widget> Widget* named(Widget* widget, const char* name, const char* tooltip = nullptr)
{
    widget->setObjectName(QString::fromLatin1(name));
    if (tooltip)
        widget->setToolTip(QString::fromLatin1(tooltip));
    return widget;
}

} // namespace

frmCompile::frmCompile(BuildHost& host, CompilerSearchSource search)
    : QDialog(host.dialogParent()), m_host(host), m_search(std::move(search))
{
    setObjectName(QStringLiteral("frmCompile"));
    setWindowTitle(QStringLiteral("Compiler Options"));
    Compiler = named(new QComboBox(this), "Compiler", "Select Desired Compiler");
    for (const char* text : CompilerListTexts)
        Compiler->addItem(QString::fromLatin1(text));
    Label2 = named(new QLabel(QStringLiteral("Compiler Pathname:"), this), "Label2");
    CompilerPath = named(new QLineEdit(this), "CompilerPath", "Compiler Pathname");
    Browse = named(new QPushButton(QStringLiteral("..."), this), "Browse", "Browse");
    Label1 = named(new QLabel(QStringLiteral("Command Line Options:"), this), "Label1");
    CommandOptions = named(new QLineEdit(this), "CommandOptions", "Compiler Command Line Options");
    cbDoswindow = named(new QCheckBox(QStringLiteral("Don't Display DOS Window"), this), "cbDoswindow");
    AutoClose = named(new QCheckBox(qt(autoCloseText(5)), this), "AutoClose");
    SecScroll = named(new QScrollBar(Qt::Vertical, this), "SecScroll");
    // The same 1 to 60 that Form_Load accepts for the stored time, so a value let through there is
    // not clamped by the bar.
    SecScroll->setRange(1, 60);
    SecScroll->setValue(5);
    Command1 = named(new QPushButton(QStringLiteral("&Find Compiler"), this), "Command1");
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdExit = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdExit", "Exit Compiler Screen");
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Compiler, 0, 0, 1, 3);
    grid->addWidget(Label2, 1, 0, 1, 3);
    grid->addWidget(CompilerPath, 2, 0, 1, 2);
    grid->addWidget(Browse, 2, 2);
    grid->addWidget(Label1, 3, 0, 1, 3);
    grid->addWidget(CommandOptions, 4, 0, 1, 3);
    grid->addWidget(cbDoswindow, 5, 0, 1, 3);
    grid->addWidget(AutoClose, 6, 0, 1, 2);
    grid->addWidget(SecScroll, 6, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    grid->addLayout(buttons, 7, 0, 1, 3);

    // activated fires for a choice by the user and not for setCurrentIndex, so code that changes
    // the index has to call Compiler_Click itself, as Form_Load and chooseCompiler do.
    connect(Compiler, &QComboBox::activated, this, [this] { Compiler_Click(); });
    connect(Browse, &QPushButton::clicked, this, [this] { Browse_Click(); });
    connect(SecScroll, &QScrollBar::valueChanged, this, [this] { SecScroll_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

// The order matters: Compiler_Click puts the stored path of that compiler into the box, so the
// found path has to be set after it. The options box keeps that compiler's stored options.
void frmCompile::chooseCompiler(int index, const QString& path)
{
    Compiler->setCurrentIndex(index);
    Compiler_Click();
    CompilerPath->setText(path);
}

void frmCompile::Form_Load()
{
    // A type the list does not hold shows the first compiler; OK then stores that one.
    Compiler->setCurrentIndex(storedInteger(settings::CompilerType, "0", 0, 1, 0));
    Compiler_Click();
    cbDoswindow->setChecked(storedInteger(settings::DosWindow, "1", 0, 1, 1) == 1);
    AutoClose->setChecked(storedInteger(settings::AutoCloseCW, "1", 0, 1, 1) == 1);
    SecScroll->setValue(storedInteger(settings::AutoCloseCWTime, "5", 1, 60, 5));
    // valueChanged is not emitted when the stored time equals the value already set, so the
    // caption is refreshed here and not left to the signal.
    SecScroll_Change();
}

void frmCompile::Compiler_Click()
{
    // Index 0 stands for PicBasic Pro and uses the keys without a suffix; the other entry uses
    // those ending in 1. cmdOK_Click makes the same choice when it writes.
    const bool pro = Compiler->currentIndex() == 0;
    CompilerPath->setText(qt(pro ? settings::compilerPathName() : settings::compilerPathName1()));
    CommandOptions->setText(qt(pro ? settings::compilerCommandLineOptions() : settings::compilerCommandLineOptions1()));
}

void frmCompile::Browse_Click()
{
    const components::FileDialogRequest request{
        {},
        CompilerPath->text(),
        qt(components::qtFileFilter("PicBasic Pro Compiler|PBP*.exe|PicBasic Compiler|PBC.exe|All Files (*.*)|*.*|"))};
    // With no file chosen the box keeps its text.
    if (const std::optional<QString> chosen = browseForFile(m_host.prompter(), request))
        CompilerPath->setText(*chosen);
}

void frmCompile::SecScroll_Change()
{
    AutoClose->setText(qt(autoCloseText(SecScroll->value())));
}

void frmCompile::Command1_Click()
{
    // The search gets its own copy of m_search, so it can be opened again later. It refers to this
    // dialog and calls chooseCompiler on it before it closes.
    frmFindCompiler search(*this, m_search);
    m_host.prompter().runModal(search);
}

void frmCompile::cmdOK_Click()
{
    using namespace settings;
    // Each write stands alone: one that cannot be stored does not stop the others.
    const int index = Compiler->currentIndex();
    write(Startup, CompilerType, std::to_string(index));
    // The box takes the text in the form to be stored, and the write further down reads it back
    // from there, so the box and the setting agree.
    CommandOptions->setText(qt(storedCompilerOptions(CommandOptions->text().toStdString())));
    const bool pro = index == 0;
    write(Startup, pro ? CompilerPathName : CompilerPathName1, CompilerPath->text().toStdString());
    write(Startup, pro ? CompilerCommandLineOptions : CompilerCommandLineOptions1,
          CommandOptions->text().toStdString());
    write(Startup, DosWindow, cbDoswindow->isChecked() ? "1" : "0");
    write(Startup, AutoCloseCW, AutoClose->isChecked() ? "1" : "0");
    write(Startup, AutoCloseCWTime, std::to_string(SecScroll->value()));
    // The mode is set before dialectChanged, so that the host finds the new one when it is told.
    // Index 0 gives true, just as pbpModeFromCompilerType does for a stored "0".
    m_host.workspace().PBPMode = pro;
    m_host.dialectChanged();
    accept();
}

} // namespace build
