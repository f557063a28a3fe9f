#include "protocol/OneLineText.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace delver::OneLineText {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr std::string_view ellipsis = "\u2026";

void appendUTF8(std::string& out, char32_t codePoint) {
    utf8proc_uint8_t buffer[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::string escapeOf(char32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u{%02X}", static_cast<unsigned>(codePoint));
    return buffer;
}

// The next code point at `position`, moving past it; a byte that does not start well-formed
// UTF-8 is one replacement character.
char32_t nextCodePoint(std::string_view text, std::size_t& position) {
    utf8proc_int32_t codePoint = -1;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + position),
                         static_cast<utf8proc_ssize_t>(text.size() - position), &codePoint);
    if (length <= 0 || codePoint < 0) {
        position += 1;
        return replacementCharacter;
    }
    position += static_cast<std::size_t>(length);
    return static_cast<char32_t>(codePoint);
}

// Walks the text as shown: each escape and each grapheme cluster of the other characters is
// handed to `unit` with the text it shows and the number of characters it counts for. The walk
// stops when `unit` returns false.
template <typename Unit>
void forEachUnit(std::string_view text, Unit&& unit) {
    std::string cluster;
    char32_t previous = 0;
    utf8proc_int32_t state = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t codePoint = nextCodePoint(text, position);
        if (isEscaped(codePoint)) {
            if (!cluster.empty() && !unit(cluster, std::size_t{1})) {
                return;
            }
            cluster.clear();
            const std::string escape = escapeOf(codePoint);
            if (!unit(escape, escape.size())) {
                return;
            }
            continue;
        }
        if (!cluster.empty() &&
            utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                             static_cast<utf8proc_int32_t>(codePoint), &state)) {
            if (!unit(cluster, std::size_t{1})) {
                return;
            }
            cluster.clear();
            state = 0;
        }
        if (cluster.empty()) {
            state = 0;
        }
        appendUTF8(cluster, codePoint);
        previous = codePoint;
    }
    if (!cluster.empty()) {
        unit(cluster, std::size_t{1});
    }
}

}  // namespace

bool isBidiControl(char32_t codePoint) {
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool isEscaped(char32_t codePoint) {
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    const bool lineBreak = codePoint == 0x2028 || codePoint == 0x2029;
    return control || lineBreak || isBidiControl(codePoint);
}

std::string escaped(std::string_view text) {
    // Printable ASCII, what nearly every frame's text is, shows as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    forEachUnit(text, [&](const std::string& shown, std::size_t) {
        out += shown;
        return true;
    });
    return out;
}

std::string shortened(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t count = 0;
    bool cut = false;
    forEachUnit(text, [&](const std::string& shown, std::size_t characters) {
        if (cut || count + characters > maxCharacters) {
            // Stop at the first unit that does not fit; later, shorter units are not pulled
            // forward past it.
            cut = true;
            return false;
        }
        count += characters;
        out += shown;
        return true;
    });
    if (cut) {
        out += ellipsis;
    }
    return out;
}

std::string cut(std::string_view text, std::size_t maxCharacters) {
    // No text of at most that many bytes has more characters than bytes.
    if (text.size() <= maxCharacters) {
        return std::string(text);
    }
    std::size_t count = 0;
    std::size_t position = 0;
    char32_t previous = 0;
    utf8proc_int32_t state = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        const char32_t codePoint = nextCodePoint(text, position);
        const bool startsCharacter =
            start == 0 ||
            utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                             static_cast<utf8proc_int32_t>(codePoint), &state);
        previous = codePoint;
        if (!startsCharacter) {
            continue;
        }
        state = 0;
        if (count == maxCharacters) {
            std::string out(text.substr(0, start));
            out += ellipsis;
            return out;
        }
        ++count;
    }
    return std::string(text);
}

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // Between two ASCII characters every place is a character boundary but inside CR LF.
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (maxBytes > 0 && std::all_of(text.begin(), text.begin() + maxBytes + 1, ascii)) {
        const bool insideLineBreak = text[maxBytes - 1] == '\r' && text[maxBytes] == '\n';
        std::string out(text.substr(0, insideLineBreak ? maxBytes - 1 : maxBytes));
        out += ellipsis;
        return out;
    }
    // Every code point that starts within the limit is decoded from at most four bytes.
    std::size_t kept = 0;
    std::size_t position = 0;
    char32_t previous = 0;
    utf8proc_int32_t state = 0;
    while (position <= maxBytes) {
        const std::size_t start = position;
        const char32_t codePoint = nextCodePoint(text, position);
        const bool startsCharacter =
            start == 0 ||
            utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                             static_cast<utf8proc_int32_t>(codePoint), &state);
        previous = codePoint;
        if (startsCharacter) {
            state = 0;
            kept = start;
        }
    }
    std::string out(text.substr(0, kept));
    out += ellipsis;
    return out;
}

std::string bidiEscaped(std::string_view text) {
    // Every bidirectional control is encoded with a lead byte of 0xD8 (U+061C) or 0xE2.
    const auto mayHoldOne = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0xD8 || byte == 0xE2;
    };
    if (std::none_of(text.begin(), text.end(), mayHoldOne)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        const char32_t codePoint = nextCodePoint(text, position);
        if (isBidiControl(codePoint)) {
            out += escapeOf(codePoint);
        } else {
            out.append(text.substr(start, position - start));
        }
    }
    return out;
}

}  // namespace delver::OneLineText
