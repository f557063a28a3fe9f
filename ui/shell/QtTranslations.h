// Qt's own texts (a text field's context menu, standard buttons, file dialogs) in the language
// of the program's texts.
#pragma once

#include <QString>

#include "localization/Language.h"

class QTranslator;

namespace delver::ui {

// Where this Qt looks for its translations.
QString qtTranslationsFolder();

// Loads Qt's translation for `language` (qtbase_<code>.qm in `folder`) and installs it on the
// application, which owns it from then on. English needs none; a missing or unreadable file
// installs nothing, and Qt then speaks English. Gives the installed translator, or null.
// Main thread, after the QApplication is made.
QTranslator* installQtTranslation(Language language,
                                  const QString& folder = qtTranslationsFolder());

}  // namespace delver::ui
