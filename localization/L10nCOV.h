#pragma once

#include <string>
#include <string_view>

namespace delver::L10n::COV {

// Change-of-value subscriptions.
// "COV" in every language; reads no language.
std::string title();
std::string toggleHelp();
std::string subscribedHelp();
std::string subscribeButton();
std::string unsubscribeButton();
// The reason is the failure's text, inserted as given.
std::string subscribeFailed(std::string_view what, std::string_view reason);

}  // namespace delver::L10n::COV
