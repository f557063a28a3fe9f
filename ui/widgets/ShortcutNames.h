// Texts that quote the program's keyboard shortcuts, with each named as the menus name it.
#pragma once

#include <QString>
#include <string>

namespace delver::ui {

// `text` with every shortcut of the program it quotes in Qt's portable form (as the texts write
// them: "Ctrl+R", "Ctrl+Shift+F", "F1") named the way the menus show that shortcut, in the
// platform's words and the language of Qt's installed translation ("Strg+R" in German). Other
// text, and key names that are not one of the program's shortcuts, stay as they are.
QString withShortcutNames(const QString& text);
QString withShortcutNames(const std::string& text);

}  // namespace delver::ui
