#pragma once

#include <string>
#include <string_view>

namespace delver {

// Without the blanks and tabs at either end; line breaks are kept.
std::string_view trimBlanksAndTabs(std::string_view text);

// Letters a to z made upper case; every other byte, UTF-8 included, unchanged.
std::string upperCasedASCII(std::string_view text);

}  // namespace delver
