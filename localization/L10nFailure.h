#pragma once

#include <string>
#include <string_view>

#include "protocol/RequestFailure.h"

namespace delver::L10n::Failure {

std::string readFailed(std::string_view what, std::string_view reason);
std::string writeFailed(std::string_view what, std::string_view reason);
// What failed with the device it belongs to, for the `what` of a failure text about a device
// that is not the selected one.
std::string onDevice(std::string_view what, std::string_view device);
// The reason of a failed request, by its case; error, reject and abort name the standard's
// English names of their numbers in every language.
std::string requestFailureText(const RequestFailure& failure);

}  // namespace delver::L10n::Failure
