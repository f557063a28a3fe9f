// Canonical equivalence of Unicode texts: the one place texts are brought to their NFC form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace delver {

// The NFC form of a UTF-8 text, or nothing when the bytes are not valid UTF-8.
std::optional<std::string> nfcForm(std::string_view text);

// True when the two UTF-8 texts are canonically equivalent Unicode (NFC forms equal). A text
// that is not valid UTF-8 equals only itself, byte for byte.
bool canonicallyEqual(std::string_view a, std::string_view b);

}  // namespace delver
