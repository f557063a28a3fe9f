#pragma once

#include <string>
#include <string_view>

namespace delver::L10n::Failure {

std::string readFailed(std::string_view what, std::string_view reason);
std::string writeFailed(std::string_view what, std::string_view reason);

}  // namespace delver::L10n::Failure
