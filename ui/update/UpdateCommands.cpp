// The update check's two menu commands, bound to the checker.
#include "ui/update/UpdateCommands.h"

#include <QAction>
#include <QMenu>

#include "localization/L10nUpdates.h"
#include "ui/update/UpdateChecker.h"

namespace delver::ui {

UpdateCommands addUpdateCommands(QMenu& menu, UpdateChecker& checker) {
    UpdateCommands commands;
    commands.checkNow =
        menu.addAction(QString::fromStdString(L10n::Updates::checkForUpdatesButton()));
    commands.checkNow->setObjectName(QStringLiteral("checkForUpdatesAction"));
    // The action's starting state is read once here because checkingChanged only reports later
    // changes, so a menu built while a check runs still starts disabled.
    commands.checkNow->setEnabled(!checker.checking());
    // With the checker as the context object, Qt drops this connection when the checker is
    // destroyed.
    QObject::connect(commands.checkNow, &QAction::triggered, &checker,
                     [&checker] { checker.checkNow(); });
    // With the action as the context object, the connection ends when the menu deletes the action,
    // so the lambda never touches a deleted action.
    QObject::connect(
        &checker, &UpdateChecker::checkingChanged, commands.checkNow,
        [action = commands.checkNow](bool checking) { action->setEnabled(!checking); });

    commands.automatic =
        menu.addAction(QString::fromStdString(L10n::Updates::checkAutomaticallyToggle()));
    commands.automatic->setObjectName(QStringLiteral("checkAutomaticallyAction"));
    commands.automatic->setCheckable(true);
    commands.automatic->setChecked(checker.automatic());
    QObject::connect(commands.automatic, &QAction::toggled, &checker, [&checker](bool on) {
        // The comparison skips setAutomatic when the state already matches, so a setChecked made
        // by the handler below is not passed back as a new choice.
        if (on != checker.automatic())
            checker.setAutomatic(on);
    });
    QObject::connect(&checker, &UpdateChecker::automaticChanged, commands.automatic,
                     [action = commands.automatic](bool on) {
                         // A change to automatic() made elsewhere is shown here; the check keeps
                         // setChecked from firing toggled when the action already agrees.
                         if (action->isChecked() != on)
                             action->setChecked(on);
                     });
    return commands;
}

}  // namespace delver::ui
