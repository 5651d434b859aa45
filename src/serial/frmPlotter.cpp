/*
 * Serial bytes enter through feed, pass through m_parser into m_data, and the plot widget is then
 * told that its data changed. The controls act on the same pair through signals: the spin box sets
 * the limit in both m_data and the widget, while pausing touches the widget alone. Export takes
 * the widget's shownData rather than m_data, and a failed write is turned into a message for the
 * prompter.
 */
#include "serial/frmPlotter.h"

#include "serial/PlotWidget.h"

#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/logic/AppError.h"
#include "platform/Files.h"

#include <QByteArray>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace serial {

using components::Buttons;
using components::Icon;

// m_plot receives m_data while the members are being initialized, so m_data has to stay declared
// before m_plot in the class.
frmPlotter::frmPlotter(components::Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window), m_prompter(prompter), m_plot(new PlotWidget(m_data, this)),
      m_lbPoints(new QLabel(QStringLiteral("Points:"), this)), m_spnPoints(new QSpinBox(this)),
      m_cmdPause(new QPushButton(QStringLiteral("Pause"), this)),
      m_cmdExport(new QPushButton(QStringLiteral("Export CSV"), this))
{
    setWindowTitle(QStringLiteral("Serial Plotter"));
    m_plot->setObjectName(QStringLiteral("Plot"));
    m_lbPoints->setObjectName(QStringLiteral("lbPoints"));
    m_spnPoints->setObjectName(QStringLiteral("spnPoints"));
    m_cmdPause->setObjectName(QStringLiteral("cmdPause"));
    m_cmdExport->setObjectName(QStringLiteral("cmdExport"));

    // The range must come before the value: a new QSpinBox ends at 99 and would clamp the default
    // of 1000 to that.
    m_spnPoints->setRange(MinPoints, MaxPoints);
    m_spnPoints->setSingleStep(100);
    m_spnPoints->setValue(int(PlotData::DefaultPoints));
    // With tracking on, typing 2000 would report 20 and 200 on the way, and shrinking the rings to
    // 20 points discards the older ones for good.
    m_spnPoints->setKeyboardTracking(false);
    m_lbPoints->setBuddy(m_spnPoints);
    m_cmdPause->setCheckable(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_lbPoints);
    controls->addWidget(m_spnPoints);
    controls->addStretch(1);
    controls->addWidget(m_cmdPause);
    controls->addWidget(m_cmdExport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot, 1);
    layout->addLayout(controls);
    resize(720, 420);

    // Connected after setValue, so the initial value does not run the slot; m_data starts at
    // DefaultPoints by itself.
    connect(m_spnPoints, &QSpinBox::valueChanged, this, &frmPlotter::spnPoints_Change);
    connect(m_cmdPause, &QPushButton::toggled, this, &frmPlotter::cmdPause_Click);
    connect(m_cmdExport, &QPushButton::clicked, this, &frmPlotter::cmdExport_Click);
}

void frmPlotter::feed(const QByteArray& bytes)
{
    const auto lines = m_parser.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // A chunk may end in the middle of a line and complete nothing; the parser keeps the piece and
    // the plot is left alone.
    if (lines.empty())
        return;
    for (const auto& values : lines)
        m_data.addLine(values);
    // One notification follows the whole chunk, however many lines it completed.
    m_plot->dataChanged();
}

void frmPlotter::spnPoints_Change(int points)
{
    m_data.setPointsShown(std::size_t(points));
    m_plot->setPointsShown(std::size_t(points));
}

void frmPlotter::cmdPause_Click(bool paused)
{
    m_plot->setPaused(paused);
}

void frmPlotter::cmdExport_Click()
{
    const auto chosen =
        m_prompter.saveFile({QStringLiteral("Export CSV"), QStringLiteral("plot.csv"),
                             QStringLiteral("CSV Files (*.csv);;All Files (*)"), QStringLiteral("csv")});
    // No value ends the export silently, whereas an empty name is answered with a message below.
    if (!chosen)
        return;
    if (chosen->isEmpty()) {
        m_prompter.message(QStringLiteral("No file name entered."), QStringLiteral("File Error"), Buttons::OK,
                           Icon::None);
        return;
    }
    // What is exported is what is shown: while paused, the paused picture's data.
    const platform::FileResult written =
        platform::replaceFile(components::nativePath(*chosen), m_plot->shownData().csv());
    if (written.fault == platform::FileFault::None)
        return;
    // As a failed save reports it: the number, where, and the system's reason unless the number's own
    // description already says it.
    const bool denied = written.fault == platform::FileFault::Denied;
    const int number = denied ? components::ErrPermissionDenied : components::ErrPathFileAccess;
    const std::string where = ": cannot write " + chosen->toStdString();
    const std::string reason = platform::reasonText(written);
    // For plot.csv, a denied write whose reason equals the error's description adds just ": cannot
    // write plot.csv"; otherwise ": " and the reason follow that.
    const components::AppError error = components::basicError(
        number, denied && reason == components::errorDescription(number) ? where : where + ": " + reason);
    m_prompter.message(QString::fromStdString(components::errorText(error)), QStringLiteral("File Error"), Buttons::OK,
                       Icon::None);
}

} // namespace serial
