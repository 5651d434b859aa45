/*
 * Searches a drive in short slices on the window's own thread and lists the compilers found. A
 * start creates the walk and a timer; each timeout steps the walk for a while, and an empty step
 * ends the search. A non-null m_walk is the mark of a running search: it blocks a second start,
 * and both endSearch and done clear it. Choosing a list entry enables the two configure buttons,
 * which pass its path to the options dialog and close this one.
 */
#include "compile/frmFindCompiler.h"

#include "compile/frmCompile.h"
#include "components/NativePath.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace build {
namespace {

// Walking time per tick: long enough that the event loop costs little beside the walk, short
// enough that a click or a key waits no more than that for its answer.
constexpr qint64 TickNanoseconds = 10'000'000;

// Drive texts are compared by the platform's rule for file names, so "c:" leads "C:\Work" only
// where names ignore case.
constexpr Qt::CaseSensitivity DriveCase = platform::namesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;

// How a drive shows in the list: Windows roots without their backslash ("C:"), mount points as
// they are ("/", "/home").
QString driveText(const std::string& root)
{
    QString text = components::pathFromNative(root);
    // The length test keeps a lone backslash from being cut to an empty text.
    if (text.size() > 1 && text.endsWith(QLatin1Char('\\')))
        text.chop(1);
    return text;
}

// The drive that holds the working folder: the longest drive text that leads its path.
int currentDrive(const QStringList& drives)
{
    const QString here = QDir::toNativeSeparators(QDir::currentPath());
    // Without drives the result is -1, which leaves the combo box with no choice; Command1_Click
    // then starts nothing.
    int best = drives.isEmpty() ? -1 : 0;
    for (int i = 0; i < drives.size(); ++i) {
        const QString& drive = drives[i];
        // A drive has to end at a folder boundary: "/home" leads "/home/work" but not "/homework".
        // A root such as "/" brings its own separator. The equal-length case is tested first, so
        // that here[drive.size()] is never read past the end.
        const bool leads =
            here.startsWith(drive, DriveCase) && (here.size() == drive.size() || drive.endsWith(QDir::separator()) ||
                                                  here[drive.size()] == QDir::separator());
        if (leads && drive.size() > drives[best].size())
            best = i;
    }
    return best;
}

} // namespace

frmFindCompiler::frmFindCompiler(frmCompile& options, CompilerSearchSource source)
    : QDialog(&options), m_options(options), m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmFindCompiler"));
    setWindowTitle(QStringLiteral("Compiler Search"));
    Label1 = new QLabel(QStringLiteral("Search drive:"), this);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Label2 = new QLabel(QStringLiteral("for PicBasic and PicBasic Pro Compilers."), this);
    Command1 = new QPushButton(QStringLiteral("&Start Search"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    lbSearch = new QLabel(this);
    lbSearch->setObjectName(QStringLiteral("lbSearch"));
    CPBC = new QPushButton(QStringLiteral("Configure as PicBasic Compiler"), this);
    CPBC->setObjectName(QStringLiteral("CPBC"));
    CPBP = new QPushButton(QStringLiteral("Configure as PicBasic Pro Compiler"), this);
    CPBP->setObjectName(QStringLiteral("CPBP"));
    // List1_Click is what turns these on, so neither can be used before an entry has been clicked
    // or made current.
    CPBC->setEnabled(false);
    CPBP->setEnabled(false);

    QStringList drives;
    for (const std::string& root : m_source.drives())
        drives << driveText(root);
    Drive1->addItems(drives);
    Drive1->setCurrentIndex(currentDrive(drives));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Drive1, 0, 1);
    grid->addWidget(Label2, 1, 0, 1, 2);
    grid->addWidget(Command1, 2, 0, 1, 2);
    grid->addWidget(List1, 3, 0, 1, 2);
    grid->addWidget(lbSearch, 4, 0, 1, 2);
    grid->addWidget(CPBC, 5, 0);
    grid->addWidget(CPBP, 5, 1);

    // A zero interval fires once the waiting window events are handled, so the walk fills idle
    // time and still lets clicks and painting in between slices.
    m_ticks.setInterval(0);
    connect(&m_ticks, &QTimer::timeout, this, [this] { walkSome(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // An entry made current from the keyboard can be configured as a clicked one can.
    connect(List1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current)
            List1_Click();
    });
    connect(CPBC, &QPushButton::clicked, this, [this] { CPBC_Click(); });
    connect(CPBP, &QPushButton::clicked, this, [this] { CPBP_Click(); });
}

frmFindCompiler::~frmFindCompiler() = default;

// accept and reject both come through here, so the timer and the walk are gone however the dialog
// is dismissed. A search cut off this way does not emit searchEnded.
void frmFindCompiler::done(int result)
{
    m_ticks.stop();
    m_walk.reset();
    QDialog::done(result);
}

void frmFindCompiler::Command1_Click()
{
    // Does nothing while a search is running or when no drive is selected.
    if (m_walk || Drive1->currentIndex() < 0)
        return;
    m_drive = Drive1->currentText();
    m_walk = std::make_unique<CompilerWalk>(components::nativePath(m_drive), m_source.lister, m_source.style);
    Command1->setEnabled(false);
    Drive1->setEnabled(false);
    m_ticks.start();
}

void frmFindCompiler::walkSome()
{
    QElapsedTimer tick;
    tick.start();
    // Only the last progress of a tick can be seen: the label is set once, when the tick ends.
    std::optional<std::string> progress;
    const auto showProgress = [&] {
        if (progress)
            lbSearch->setText(QString::fromStdString(*progress));
    };
    // The clock is read between steps, so one slow step can run past the limit.
    while (m_walk && tick.nsecsElapsed() < TickNanoseconds) {
        std::optional<CompilerWalk::Step> step = m_walk->step();
        if (!step) {
            // The order keeps the final message in place: endSearch writes over the last progress
            // text, and the return skips the second showProgress, which would put the old text
            // back.
            showProgress();
            endSearch();
            return;
        }
        if (step->found)
            List1->addItem(QString::fromStdString(*step->found));
        if (step->progress)
            progress = std::move(step->progress);
    }
    showProgress();
}

void frmFindCompiler::endSearch()
{
    m_ticks.stop();
    m_walk.reset();
    Command1->setEnabled(true);
    Drive1->setEnabled(true);
    if (List1->count() == 0)
        lbSearch->setText(QStringLiteral("No Compilers Found on drive ") + m_drive);
    else
        lbSearch->setText(QString::number(List1->count()) + QStringLiteral(" files found on drive ") + m_drive);
    // Emitted last: by now searching() is false, the controls are enabled again and the label
    // holds the result.
    emit searchEnded();
}

void frmFindCompiler::List1_Click()
{
    CPBP->setEnabled(true);
    CPBC->setEnabled(true);
}

// Takes the index in the order of the options dialog's list, 0 for PicBasic Pro and 1 for
// PicBasic. Without a current entry the path handed over is empty. Accepting here stores nothing;
// that is left to OK in the options dialog.
void frmFindCompiler::configure(int compilerIndex)
{
    const QListWidgetItem* chosen = List1->currentItem();
    m_options.chooseCompiler(compilerIndex, chosen ? chosen->text() : QString());
    accept();
}

} // namespace build
