// Turning a log segment's UTF-8 text into document text that cannot break its line.
#pragma once

#include <QString>
#include <string_view>

namespace delver {

// The text as UTF-16 with every character that would end or rearrange a line of the log's
// document shown as an escape "\u{..}" (a backslash, "u", the code point in upper-case
// hexadecimal of at least two digits between braces, as the frame descriptions write them):
// the C0 controls, DEL, the C1 controls, U+2028, U+2029 and the document's frame markers U+FDD0
// and U+FDD1, which QTextDocument would take as block breaks. Broken UTF-8 becomes U+FFFD.
QString singleLineText(std::string_view utf8);

// True for the code units that `singleLineText` escapes.
bool breaksLogLine(char16_t unit);

}  // namespace delver
