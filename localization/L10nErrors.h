#pragma once

#include <string>
#include <string_view>

namespace delver::L10n::Errors {

// The generic error alert.
std::string alertTitle();
// "OK" in every language; reads no language.
std::string okButton();
std::string saveFailed(std::string_view reason);

}  // namespace delver::L10n::Errors
