/*
 * Drives the main window through its command bar: it triggers a tool's action, shows and hides a
 * menu, or reads a menu's actions, looking each one up by id at the moment of the call. Events are
 * processed after a trigger or a popup, so queued work has run before the test goes on.
 */
#include "support/Commands.h"
#include "support/ScriptedPrompter.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

void choose(app::MDIMain& main, const QString& id)
{
    main.commandBar().tool(id).action()->trigger();
    QApplication::processEvents();
}

void openMenu(app::MDIMain& main, const QString& menuId)
{
    QMenu* menu = main.commandBar().menu(menuId);
    // popup() returns at once, unlike exec(), so the test can hide the menu again itself.
    menu->popup(QPoint(10, 10));
    QApplication::processEvents();
    menu->hide();
}

QStringList menuTexts(app::MDIMain& main, const QString& menuId)
{
    QStringList texts;
    for (const QAction* action : main.commandBar().menu(menuId)->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QAction* menuEntry(app::MDIMain& main, const QString& menuId, const QString& text)
{
    for (QAction* action : main.commandBar().menu(menuId)->actions())
        if (!action->isSeparator() && action->text() == text)
            return action;
    return nullptr;
}

void openFromFileMenu(app::MDIMain& main, ScriptedPrompter& prompter, const QString& path)
{
    // The answer must be queued first: the file prompt takes it during choose(), and an empty
    // queue fails the test.
    prompter.answerFile(path);
    choose(main, QStringLiteral("ID_Open"));
}
