#pragma once

#include <array>
#include <string_view>

namespace delver::Shortcuts {

// Keyboard shortcuts in Qt's portable key-sequence text (QKeySequence::PortableText). The
// menus bind these and the tooltips quote them, so both always agree.
inline constexpr std::string_view startStop = "Ctrl+R";
inline constexpr std::string_view findDevices = "Ctrl+Shift+F";
inline constexpr std::string_view refreshValues = "Ctrl+Shift+R";
inline constexpr std::string_view exportObjects = "Ctrl+Shift+E";
inline constexpr std::string_view togglePlotter = "Ctrl+Shift+L";
inline constexpr std::string_view toggleLog = "Ctrl+L";
inline constexpr std::string_view saveLog = "Ctrl+S";
inline constexpr std::string_view clearLog = "Ctrl+K";
inline constexpr std::string_view findInLog = "Ctrl+F";
inline constexpr std::string_view help = "F1";

struct Shortcut {
    std::string_view command;
    std::string_view keys;
};

// Every shortcut by command name, in the order the keyboard help lists them.
inline constexpr std::array<Shortcut, 10> all{{
    {"startStop", startStop},
    {"findDevices", findDevices},
    {"refreshValues", refreshValues},
    {"exportObjects", exportObjects},
    {"togglePlotter", togglePlotter},
    {"toggleLog", toggleLog},
    {"saveLog", saveLog},
    {"clearLog", clearLog},
    {"findInLog", findInLog},
    {"help", help},
}};

}  // namespace delver::Shortcuts
