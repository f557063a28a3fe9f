#pragma once

#include <string>
#include <string_view>

#include "protocol/RequestFailure.h"

namespace delver::L10n::Failure {

std::string readFailed(std::string_view what, std::string_view reason);
std::string writeFailed(std::string_view what, std::string_view reason);
// The reason of a failed request, by its case; error, reject and abort name the standard's
// English names of their numbers in every language.
std::string requestFailureText(const RequestFailure& failure);

}  // namespace delver::L10n::Failure
