#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts that must stay on one line of a log, whatever a device or a user put into them.
//
// Every character that could break or rearrange a line is shown as a visible escape in the
// form "\u{1B}": a backslash, "u", and the code point in upper-case hexadecimal (at least two
// digits) between braces. Escaped are the C0 controls U+0000 to U+001F (line feed and carriage
// return among them), DEL U+007F, the C1 controls U+0080 to U+009F (next line U+0085 among
// them), the line separator U+2028, the paragraph separator U+2029, and the bidirectional
// controls that could reorder what follows them on the line: the Arabic letter mark U+061C, the
// left-to-right and right-to-left marks U+200E and U+200F, the embeddings and overrides U+202A
// to U+202E and the isolates U+2066 to U+2069. A byte that is not part of well-formed UTF-8
// becomes U+FFFD. Everything else, a backslash included, stays as it is.
namespace delver::OneLineText {

// True for the code points shown as escapes.
bool isEscaped(char32_t codePoint);

// The text with every such character escaped and every broken byte replaced; valid UTF-8.
std::string escaped(std::string_view text);

// The escaped text when it shows at most `maxCharacters` characters; otherwise its first
// characters, as many as fit in `maxCharacters`, followed by "…" (U+2026). Characters are
// user-perceived characters (grapheme clusters), and each character of an escape counts;
// the cut falls only between whole characters and never inside an escape.
std::string shortened(std::string_view text, std::size_t maxCharacters);

// The text itself when it has at most `maxCharacters` characters; otherwise its first
// characters, as many as fit, followed by "…" (U+2026). Nothing is escaped: the kept bytes are
// the text's own. Characters are grapheme clusters, a broken byte counting as one; only the
// kept characters and the one after them are looked at, so a huge text costs no more than a
// short one.
std::string cut(std::string_view text, std::size_t maxCharacters);

// The text itself when it has at most `maxBytes` bytes; otherwise its longest run of whole
// characters (grapheme clusters) from the start that fits in `maxBytes` bytes, followed by "…"
// (U+2026, not counted). Nothing is escaped. Only the first `maxBytes` bytes and the code point
// that starts at the limit are looked at, so the text past `maxBytes + 4` bytes can be left
// out without changing the result.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);

// True for the bidirectional controls among the escaped code points.
bool isBidiControl(char32_t codePoint);

// The text with only its bidirectional controls escaped, everything else kept byte for byte:
// for lines whose other characters are meant, such as a sentence that may wrap, so that a
// device's text inside it cannot turn the rest of it round.
std::string bidiEscaped(std::string_view text);

}  // namespace delver::OneLineText
