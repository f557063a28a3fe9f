/*
 * Declares the texts of the properties view; writeTo takes the property's name to place in its
 * wording, and each other one takes nothing and returns a new string.
 */
#pragma once

#include <string>
#include <string_view>

namespace delver::L10n::Properties {

std::string title();
std::string propertyColumn();
std::string selectObject();
std::string newValuePlaceholder();
std::string writeTo(std::string_view property);
std::string priority();
std::string noPriority();
std::string priorityHelp();
std::string writeButton();
std::string writeHelp();
std::string releaseButton();
std::string releaseHelp();
std::string valueDoesNotFit();
std::string startFirstHelp();

}  // namespace delver::L10n::Properties
