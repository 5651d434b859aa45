#pragma once
// frmPlotter: the Serial Plotter tool window. What the port sends (through feed) is parsed into
// lines of numbers and drawn live as series against the line count; the number of points shown is
// set in spnPoints, cmdPause holds the picture while parsing goes on, and cmdExport writes what is
// shown to a CSV file.

#include "serial/logic/PlotData.h"
#include "serial/logic/PlotParser.h"

#include <QWidget>

class QByteArray;
class QLabel;
class QPushButton;
class QSpinBox;

namespace components {
class Prompter;
} // namespace components

namespace serial {

class PlotWidget;

class frmPlotter : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinPoints = 10;
    static constexpr int MaxPoints = 50000;

    explicit frmPlotter(components::Prompter& prompter, QWidget* parent = nullptr);

    PlotWidget& Plot() { return *m_plot; }
    // Everything parsed so far (the picture may be paused on an older copy: Plot().shownData()).
    const PlotData& data() const { return m_data; }

public slots:
    // Bytes from the port, in chunks cut anywhere.
    void feed(const QByteArray& bytes);

private:
    void spnPoints_Change(int points);
    void cmdPause_Click(bool paused);
    void cmdExport_Click();

    components::Prompter& m_prompter;
    PlotParser m_parser;
    PlotData m_data;
    PlotWidget* m_plot;
    QLabel* m_lbPoints;
    QSpinBox* m_spnPoints;
    QPushButton* m_cmdPause;
    QPushButton* m_cmdExport;
};

} // namespace serial
