/*
 * Carries out the calls on a tool handle by looking up the bar's shared record anew each time, so
 * two handles on one tool see the same state. Enabled state, visibility and shortcut are read from
 * the Qt action, caption and tooltip from the record. Without a record, getters give false, null
 * or empty values and setters do nothing.
 */
#include "components/CommandBar.h"
#include "components/CommandBarEntry.h"

namespace components {

QString Tool::id() const
{
    const auto* e = CommandBar::entryOf(*this);
    return e ? e->id : QString();
}

bool Tool::isEnabled() const
{
    const auto* e = CommandBar::entryOf(*this);
    return e && e->action && e->action->isEnabled();
}

void Tool::setEnabled(bool enabled)
{
    auto* e = CommandBar::entryOf(*this);
    if (!e)
        return;
    if (e->action)
        e->action->setEnabled(enabled);
    if (e->combo)
        e->combo->setEnabled(enabled);
    if (e->label)
        e->label->setEnabled(enabled);
}

QString Tool::caption() const
{
    const auto* e = CommandBar::entryOf(*this);
    return e ? e->caption : QString();
}

void Tool::setCaption(const QString& caption)
{
    auto* e = CommandBar::entryOf(*this);
    if (!e)
        return;
    // The record keeps the caption as given, even empty; a button with identifier A&B then gets
    // the text "A&&B", which Qt draws as A&B.
    e->caption = caption;
    switch (e->kind) {
    case ToolKind::Button:
        if (e->action)
            e->action->setText(shownText(e->id, caption));
        break;
    case ToolKind::Menu:
        if (e->menu)
            e->menu->setTitle(caption);
        break;
    case ToolKind::Label:
        if (e->label)
            e->label->setText(caption);
        // A label's toolbar action carries the caption too; a combo has only that action's text to
        // change.
        [[fallthrough]];
    case ToolKind::Combo:
        if (e->action)
            e->action->setText(caption);
        break;
    }
}

bool Tool::isVisible() const
{
    const auto* e = CommandBar::entryOf(*this);
    return e && e->action && e->action->isVisible();
}

void Tool::setVisible(bool visible)
{
    auto* e = CommandBar::entryOf(*this);
    if (e && e->action)
        e->action->setVisible(visible);
}

QString Tool::tooltip() const
{
    const auto* e = CommandBar::entryOf(*this);
    return e ? e->tooltip : QString();
}

QKeySequence Tool::shortcut() const
{
    const auto* e = CommandBar::entryOf(*this);
    return e && e->action ? e->action->shortcut() : QKeySequence();
}

// Also null once the action is destroyed, since the record holds it by QPointer.
QAction* Tool::action() const
{
    const auto* e = CommandBar::entryOf(*this);
    return e ? e->action.data() : nullptr;
}

} // namespace components
