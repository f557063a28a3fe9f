#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The standard's names as constant data. Lists are indexed by number (entry i names value i);
// keyed tables hold only the numbers that have a name, in ascending order.
namespace delver::BACnetNameTables {

struct NamedNumber {
    std::uint32_t number;
    std::string_view name;
};

std::span<const std::string_view> objectTypes();
std::span<const NamedNumber> abbreviations();
std::span<const NamedNumber> properties();
std::span<const std::string_view> units();
std::span<const NamedNumber> higherUnits();
std::span<const NamedNumber> unitSymbols();
std::span<const std::string_view> eventStates();
std::span<const std::string_view> reliabilities();
std::span<const std::string_view> systemStatuses();
std::span<const std::string_view> segmentations();
std::span<const std::string_view> errorClasses();
std::span<const NamedNumber> errorCodes();
std::span<const std::string_view> rejectReasons();
std::span<const std::string_view> abortReasons();
std::span<const std::string_view> notifyTypes();
std::span<const std::string_view, 4> statusFlags();
std::span<const NamedNumber> confirmedServices();
std::span<const NamedNumber> unconfirmedServices();

}  // namespace delver::BACnetNameTables
