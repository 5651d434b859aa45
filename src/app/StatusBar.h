#pragma once
// The main window's three-panel status bar: caret position, statement help (the spring panel that
// takes the spare width) and the dialect, with a size grip.

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

namespace app {

class StatusBar {
public:
    static constexpr int PanelCount = 3;

    // Builds the panels on `bar`.
    explicit StatusBar(QStatusBar& bar);
    void setPanelText(int panel, const QString& text); // panel 1..3; others are ignored
    QString panelText(int panel) const;
    QLabel* panel(int panel) const;

private:
    QStatusBar& m_bar;
    std::array<QLabel*, PanelCount> m_panels{};
};

} // namespace app
