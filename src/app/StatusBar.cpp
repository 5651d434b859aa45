#include "app/StatusBar.h"

#include <QLabel>
#include <QStatusBar>

namespace app {

StatusBar::StatusBar(QStatusBar& bar) : m_bar(bar)
{
    struct PanelDesign {
        const char* text;
        int minimumWidth;
        int stretch;
    };
    static constexpr PanelDesign design[PanelCount] = {
        {"Line: 1 Col: 1", 100, 0},
        {"", 64, 1},
        {"", 40, 0},
    };
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(design[i].text), &m_bar);
        label->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        label->setMinimumWidth(design[i].minimumWidth);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(2);
        label->setTextFormat(Qt::PlainText);
        // A long help text must not widen the window; it is cut at the panel's edge.
        label->setSizePolicy(design[i].stretch ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                             QSizePolicy::Preferred);
        m_bar.addPermanentWidget(label, design[i].stretch);
        m_panels[std::size_t(i)] = label;
    }
    m_bar.setSizeGripEnabled(true);
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    if (QLabel* label = this->panel(panel))
        label->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    const QLabel* label = this->panel(panel);
    return label ? label->text() : QString();
}

QLabel* StatusBar::panel(int panel) const
{
    if (panel < 1 || panel > PanelCount)
        return nullptr;
    return m_panels[std::size_t(panel - 1)];
}

} // namespace app
