// The file names the save panels propose, made safe from the device texts they contain.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace delver {

// "bacnet-delver-log-" + the local date and time of `moment` (year-month-dayThhmmss) + ".txt".
std::string logFileName(std::chrono::system_clock::time_point moment);

// A CSV file name made from a device's or an object's name: every "/", ":" and "\" becomes "-"
// (so two separators in a row give two dashes), then ".csv" is appended. Device texts are
// hostile, so the name also cannot hide where it goes or what it is: control characters and the
// characters that reorder text on screen (which could show "…txt.csv" as "…vsc.txt") become "-",
// so do "<" and ">" (the file dialog's own questions would read a tag in the name as markup) and
// '"' (Qt's save panel reads a name with quotes as a list of names and keeps only the first),
// leading dots and tildes become "-" (no hidden file, no "." or "..", no "~user" home folder),
// broken UTF-8 becomes U+FFFD, and a name too long for a file system is cut at a character
// boundary so that the extension stays. The panel saves to exactly the name proposed.
std::string csvFileName(std::string_view name);

// The bytes a file name may have on the common file systems.
inline constexpr std::size_t maxFileNameBytes = 255;

}  // namespace delver
