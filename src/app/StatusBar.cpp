#include "app/StatusBar.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace app {

StatusBar::StatusBar(QStatusBar& bar) : m_bar(bar)
{
    struct PanelDesign {
        const char* text;
        int minimumWidth;
        int stretch;
        const char* shownWhole; // a fixed panel is at least wide enough for this text
    };
    static constexpr PanelDesign design[PanelCount] = {
        {"Line: 1 Col: 1", 100, 0, "Line: 1 Col: 1"},
        {"", 64, 1, ""},
        {"", 40, 0, "PBP"},
    };
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(design[i].text), &m_bar);
        label->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(2);
        label->setTextFormat(Qt::PlainText);
        // Panels are not sized to their texts: a long text is cut at the panel's edge. The spring
        // panel takes whatever width the others leave; the others keep the width they start with.
        if (design[i].stretch) {
            label->setMinimumWidth(design[i].minimumWidth);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            label->setText(QString::fromLatin1(design[i].shownWhole));
            label->setFixedWidth(std::max(design[i].minimumWidth, label->sizeHint().width()));
            label->setText(QString::fromLatin1(design[i].text));
        }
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
