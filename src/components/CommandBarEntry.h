#pragma once
// The record behind each tool of a CommandBar, shared by the bar and its Tool handles.

#include "components/CommandBar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QString>

namespace components {

struct CommandBar::Entry {
    QString id; // as defined or added
    ToolKind kind = ToolKind::Button;
    QString caption;
    QString tooltip;
    QPointer<QAction> action; // a menu's own action, or the toolbar action of a combo or label
    QPointer<QMenu> menu;
    QPointer<QComboBox> combo;
    QPointer<QLabel> label;
    bool dynamic = false; // added to a menu at run time; goes when its last menu entry goes
};

// The text a menu entry shows: its caption, or else its identifier with every "&" shown literally.
inline QString shownText(const QString& id, const QString& caption)
{
    if (!caption.isEmpty())
        return caption;
    QString text = id;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace components
