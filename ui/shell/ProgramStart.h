// What the program does between making its Qt application and building its windows.
#pragma once

namespace delver::ui {

// Names the settings file's place (~/.config/BACnet Delver/BACnet Delver.conf) and the desktop
// entry, stops the program at once when the resource bundle is missing (never in the middle of a
// session), and installs Qt's own translation for the language of the program's texts. Call it
// once, on the main thread, after the QApplication is made.
void prepareProgram();

}  // namespace delver::ui
