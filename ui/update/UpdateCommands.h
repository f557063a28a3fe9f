// The update check's two menu commands, bound to the checker.
#pragma once

class QAction;
class QMenu;

namespace delver::ui {

class UpdateChecker;

struct UpdateCommands {
    QAction* checkNow = nullptr;   // "Check for Updates…", objectName "checkForUpdatesAction"
    QAction* automatic = nullptr;  // "Check for Updates Automatically", "checkAutomaticallyAction"
};

// Adds the two commands to `menu`: "Check for Updates…" runs a check the user asked for and is
// disabled while any check runs (its alert open included); the checkable "Check for Updates
// Automatically" shows and sets UpdateChecker::automatic. The actions are children of `menu`;
// `checker` must outlive them. Main thread only.
UpdateCommands addUpdateCommands(QMenu& menu, UpdateChecker& checker);

}  // namespace delver::ui
