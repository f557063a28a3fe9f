// Any bytes as a datagram: the description is always one line of valid UTF-8, free of line
// breaks, control characters and bidirectional controls, of a length bounded by the
// datagram's, and the same each time.
// The same bytes as the text of a read value: the value shows at most 120 characters and "…".
#include <utf8proc.h>

#include <cstdlib>
#include <string>

#include "protocol/CharacterSet.h"
#include "protocol/FrameDescription.h"
#include "protocol/OneLineText.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkOneLine(const std::string& text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    require(delver::isValidUTF8(delver::ByteView(bytes, text.size())));
    std::size_t position = 0;
    while (position < text.size()) {
        utf8proc_int32_t codePoint = -1;
        const auto length = utf8proc_iterate(
            bytes + position, static_cast<utf8proc_ssize_t>(text.size() - position), &codePoint);
        require(length > 0);
        require(codePoint != '\n' && codePoint != '\r' && codePoint != 0x2028 &&
                codePoint != 0x2029 && codePoint != 0x85);
        // no bidirectional control that could show the rest of the line reordered
        require(codePoint != 0x061C && codePoint != 0x200E && codePoint != 0x200F &&
                !(codePoint >= 0x202A && codePoint <= 0x202E) &&
                !(codePoint >= 0x2066 && codePoint <= 0x2069));
        require(!delver::OneLineText::isEscaped(static_cast<char32_t>(codePoint)));
        position += static_cast<std::size_t>(length);
    }
}

std::size_t characterCount(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t count = 0;
    std::size_t position = 0;
    utf8proc_int32_t previous = -1;
    utf8proc_int32_t state = 0;
    while (position < text.size()) {
        utf8proc_int32_t codePoint = -1;
        const auto length = utf8proc_iterate(
            bytes + position, static_cast<utf8proc_ssize_t>(text.size() - position), &codePoint);
        require(length > 0);
        if (previous < 0 || utf8proc_grapheme_break_stateful(previous, codePoint, &state)) {
            ++count;
        }
        previous = codePoint;
        position += static_cast<std::size_t>(length);
    }
    return count;
}

// A ReadProperty-ACK of AI 1 object-name whose character string is the fuzz input: UTF-8 when
// it is valid, else read as ISO 8859-1.
void checkValueCut(const std::uint8_t* data, std::size_t size) {
    if (size > 60000) {
        return;
    }
    delver::Bytes frame{
        0x81, 0x0A, 0,    0,    0x01, 0x00, 0x30, 0x01, 0x0C, 0x0C,
        0x00, 0x00, 0x00, 0x01, 0x19, 0x4D, 0x3E, 0x75, 0xFE};  // character string, length in the
                                                                // next 2 bytes
    const std::size_t textLength = size + 1;
    frame.push_back(static_cast<std::uint8_t>(textLength >> 8));
    frame.push_back(static_cast<std::uint8_t>(textLength));
    frame.push_back(0x00);  // UTF-8
    frame.insert(frame.end(), data, data + size);
    frame.push_back(0x3F);
    frame[2] = static_cast<std::uint8_t>(frame.size() >> 8);
    frame[3] = static_cast<std::uint8_t>(frame.size());
    const auto description = delver::FrameDescription::describe(frame);
    checkOneLine(description.text);
    const std::string_view prefix = "ReadProperty #1 ack AI 1 object-name = ";
    require(description.text.compare(0, prefix.size(), prefix) == 0);
    const std::string_view value = std::string_view(description.text).substr(prefix.size());
    constexpr std::string_view ellipsis = "\u2026";
    const bool cut =
        value.size() >= ellipsis.size() && value.substr(value.size() - ellipsis.size()) == ellipsis;
    const std::size_t shown = characterCount(value) - (cut ? 1 : 0);
    require(shown <= delver::FrameDescription::valueTextLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const delver::ByteView datagram(data, size);
    const auto description = delver::FrameDescription::describe(datagram);
    require(description.kind <= delver::FrameDescription::Kind::other);
    checkOneLine(description.text);
    // Every byte of a datagram adds at most a few dozen characters (a property name and a named
    // value for a few bytes, an escape for one).
    require(description.text.size() <= 32 * size + 512);
    require(delver::FrameDescription::describe(datagram) == description);
    checkValueCut(data, size);
    return 0;
}
