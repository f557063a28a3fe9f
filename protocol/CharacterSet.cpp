/*
 * Checks UTF-8 and turns a BACnet character string into UTF-8 text. decodeCharacterString keeps
 * valid UTF-8 as it is, and tries UTF-32 or UTF-16 big-endian when the set names one of them. Any
 * other set, and any decoding that fails, falls back to ISO 8859-1, so a text is always returned.
 * The converters share appendUTF8, which expects a code point that is neither a surrogate nor
 * above 0x10FFFF, and each caller checks that first.
 */
#include "protocol/CharacterSet.h"

#include <cstring>
#include <optional>

namespace delver {

namespace {

bool isSurrogate(std::uint32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// 0xE9 becomes C3 A9: 0xC0 | (0xE9 >> 6), then 0x80 | (0xE9 & 0x3F).
void appendUTF8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string asText(ByteView bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> fromUTF16BigEndian(ByteView bytes) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    // A two-byte unit yields at most three UTF-8 bytes and a four-byte pair four, so one and a
    // half times the input is enough.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t unit = static_cast<std::uint32_t>(bytes[i] << 8 | bytes[i + 1]);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;  // a low surrogate without its high one
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The high unit needs a whole low unit after it: the pair at i takes bytes i to i + 3.
            if (i + 3 >= bytes.size()) {
                return std::nullopt;
            }
            const auto low = static_cast<std::uint32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. This i += 2 and the loop's
            // own step together skip both units.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUTF8(out, unit);
    }
    return out;
}

std::optional<std::string> fromUTF32BigEndian(ByteView bytes) {
    if (bytes.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t c = std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                                std::uint32_t{bytes[i + 2]} << 8 | std::uint32_t{bytes[i + 3]};
        if (c > 0x10FFFF || isSurrogate(c)) {
            return std::nullopt;
        }
        appendUTF8(out, c);
    }
    return out;
}

// Every byte is a character in ISO 8859-1, so this never fails.
std::string fromISO8859_1(ByteView bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // Bytes below 0x80 stay one byte, and the others become two.
        appendUTF8(out, b);
    }
    return out;
}

}  // namespace

bool isValidUTF8(ByteView bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        // Eight plain ASCII bytes at a time: most device texts are nothing else.
        if (n - i >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, bytes.data() + i, 8);
            // No byte of the eight has its high bit set, so all are ASCII; the copy through memcpy
            // avoids an unaligned read.
            if ((eight & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t c = 0;
        std::uint32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // Fewer than `extra` bytes remain after the lead, so the sequence is cut short.
        if (n - i <= extra) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Leads F5 to F7 pass
        // the bit test above but exceed 0x10FFFF here.
        if (c < minimum || c > 0x10FFFF || isSurrogate(c)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string decodeCharacterString(std::uint8_t characterSet, ByteView text) {
    // Invalid bytes labelled UTF-8 fall through to the ISO 8859-1 reading rather than failing.
    if (characterSet == CharacterSet::utf8 && isValidUTF8(text)) {
        return asText(text);
    }
    std::optional<std::string> decoded;
    switch (characterSet) {
        case CharacterSet::utf32BigEndian:
            decoded = fromUTF32BigEndian(text);
            break;
        case CharacterSet::utf16BigEndian:
            decoded = fromUTF16BigEndian(text);
            break;
        default:
            break;
    }
    if (decoded) {
        return std::move(*decoded);
    }
    return fromISO8859_1(text);
}

}  // namespace delver
