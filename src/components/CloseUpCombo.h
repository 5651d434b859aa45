#pragma once
// The combo box behind a combo tool. It reports each close of its drop-down list once the list
// has applied the choice that closed it, whether or not the choice changed, each change the
// user makes while the list is closed (arrow keys, the wheel, typing on the box), and Enter on the
// closed box. The wheel turns the box only while it has the keyboard focus, and does not give it.

#include <QComboBox>

#include <functional>

namespace components {

class CloseUpCombo : public QComboBox {
public:
    CloseUpCombo(std::function<void()> onCloseUp, std::function<void()> onChange, std::function<void()> onEnter);

    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void chosen();
    void flushCloseUp();

    std::function<void()> m_onCloseUp;
    std::function<void()> m_onChange;
    std::function<void()> m_onEnter;
    bool m_closing = false;
    bool m_choosing = false;       // the event at hand in the open list picks an item
    bool m_closeUpPending = false; // the list has closed; its close-up waits for the choice
};

} // namespace components
