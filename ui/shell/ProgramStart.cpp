// What the program does between making its Qt application and building its windows.
#include "ui/shell/ProgramStart.h"

#include <QApplication>

#include "assets/Assets.h"
#include "localization/L10nCore.h"
#include "ui/shell/QtTranslations.h"

namespace delver::ui {

void prepareProgram() {
    QApplication::setOrganizationName(QStringLiteral("BACnet Delver"));
    QApplication::setApplicationName(QStringLiteral("BACnet Delver"));
    QApplication::setDesktopFileName(QStringLiteral("bacnet-delver"));
    Assets::requireBundle();
    // Qt's own dialogs and context menus speak the language the program's texts are in.
    installQtTranslation(L10n::language());
}

}  // namespace delver::ui
