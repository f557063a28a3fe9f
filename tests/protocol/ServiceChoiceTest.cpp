/*
 * Checks the mapping between raw service-choice bytes and the ConfirmedService and
 * UnconfirmedService enumerations in both directions. Every byte from 0 to 255 is tried. A byte
 * listed in the table must map to its case, and rawValue must give the byte back. Every other byte
 * must give nothing.
 */
#include <gtest/gtest.h>

#include <map>

#include "protocol/ServiceChoice.h"

namespace delver {
namespace {

TEST(ServiceChoiceTest, ConfirmedChoices) {
    // Every choice from the standard's BACnetConfirmedServiceChoice this program names.
    const std::map<int, ConfirmedService> named{
        {1, ConfirmedService::confirmedCOVNotification},
        {5, ConfirmedService::subscribeCOV},
        {12, ConfirmedService::readProperty},
        {14, ConfirmedService::readPropertyMultiple},
        {15, ConfirmedService::writeProperty},
        {17, ConfirmedService::deviceCommunicationControl},
        {20, ConfirmedService::reinitializeDevice},
        {26, ConfirmedService::readRange},
        {29, ConfirmedService::getEventInformation},
    };
    // The counter is an int so it can reach 256 and end the loop; a uint8_t counter would wrap to
    // 0 and never stop.
    for (int raw = 0; raw <= 255; ++raw) {
        const auto service = confirmedServiceFromRaw(static_cast<std::uint8_t>(raw));
        const auto it = named.find(raw);
        if (it == named.end()) {
            EXPECT_EQ(service, std::nullopt) << raw;
        } else {
            EXPECT_EQ(service, it->second) << raw;
            EXPECT_EQ(rawValue(it->second), raw);
        }
    }
}

// The same exhaustive check for unconfirmed choices; here choices 3 to 6 and everything above 8
// must come back empty.
TEST(ServiceChoiceTest, UnconfirmedChoices) {
    const std::map<int, UnconfirmedService> named{
        {0, UnconfirmedService::iAm},
        {1, UnconfirmedService::iHave},
        {2, UnconfirmedService::covNotification},
        {7, UnconfirmedService::whoHas},
        {8, UnconfirmedService::whoIs},
    };
    for (int raw = 0; raw <= 255; ++raw) {
        const auto service = unconfirmedServiceFromRaw(static_cast<std::uint8_t>(raw));
        const auto it = named.find(raw);
        if (it == named.end()) {
            EXPECT_EQ(service, std::nullopt) << raw;
        } else {
            EXPECT_EQ(service, it->second) << raw;
            EXPECT_EQ(rawValue(it->second), raw);
        }
    }
}

}  // namespace
}  // namespace delver
