// Any bytes as a datagram: the description is always one line of valid UTF-8, free of line
// breaks and control characters, of a length bounded by the datagram's, and the same each time.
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
        require(!delver::OneLineText::isEscaped(static_cast<char32_t>(codePoint)));
        position += static_cast<std::size_t>(length);
    }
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
    return 0;
}
