/*
 * Declares the two state texts, each a new string.
 */
#pragma once

#include <string>

namespace delver::L10n::State {

std::string running();
std::string stopped();

}  // namespace delver::L10n::State
