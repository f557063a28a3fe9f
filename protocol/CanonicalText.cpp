/*
 * Brings UTF-8 text to NFC through utf8proc and compares texts by their NFC forms.
 */
#include "protocol/CanonicalText.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace delver {

std::optional<std::string> nfcForm(std::string_view text) {
    utf8proc_uint8_t* out = nullptr;
    // STABLE with COMPOSE asks utf8proc for canonical composition, that is NFC; a negative length
    // reports an error such as invalid UTF-8.
    const auto length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &out,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc allocates the result with malloc, so the owner frees it on every return path.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(out, &std::free);
    if (length < 0 || out == nullptr) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    // Byte-equal texts are equal without normalizing; this is also how an invalid UTF-8 text
    // equals itself.
    if (a == b) {
        return true;
    }
    const auto na = nfcForm(a);
    const auto nb = nfcForm(b);
    return na && nb && *na == *nb;
}

}  // namespace delver
