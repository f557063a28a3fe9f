// The independent peer's alarms: from GetEventInformation page by page, or from status flags
// when it does not offer the service.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/app/lab/LabFixture.h"

namespace delver::test {
namespace {

constexpr ObjectType analogInput(0);
constexpr ObjectType analogValue(2);

class AlarmsLabTest : public LabFixture {
  protected:
    // Starts a peer with alarms and these further options, reads it and its alarms.
    bool readAlarms(std::uint32_t instance, std::vector<std::string> arguments) {
        netns::PeerOptions options;
        options.instance = instance;
        options.extraArguments = std::move(arguments);
        peer_.emplace(*lab_, options);
        if (!startAndRead(*peer_)) {
            return false;
        }
        model_->loadEvents();
        return model_->eventsLoading() && runUntil([&] { return !model_->eventsLoading(); });
    }

    std::optional<netns::PeerDevice> peer_;
};

TEST_F(AlarmsLabTest, EventsAreListedFromEveryPageOfTheAnswer) {
    DELVER_REQUIRE_PEER();
    ASSERT_TRUE(readAlarms(4831, {"--alarms"}));
    // Two pages of two and one; the since stamp follows each event state.
    const std::vector<EventRow> expected = {
        {ObjectID(analogInput, 1), "AI 1 Zone Temperature", "high-limit", "2026-03-02 08:15:00",
         true},
        {ObjectID(analogInput, 2), "AI 2 Relative Humidity", "fault", "2026-03-02 09:30:00", false},
        {ObjectID(analogValue, 1), "AV 1 Setpoint", "normal", "07:45:00", true},
    };
    EXPECT_EQ(model_->events(), expected);
    EXPECT_FALSE(model_->eventsFromFlags());
    EXPECT_EQ(model_->problem(), std::nullopt);
}

TEST_F(AlarmsLabTest, ADeviceWithoutTheServiceIsListedFromItsStatusFlags) {
    DELVER_REQUIRE_PEER();
    ASSERT_TRUE(readAlarms(4832, {"--alarms", "--no-event-information"}));
    const std::vector<EventRow> expected = {
        {ObjectID(analogInput, 1), "AI 1 Zone Temperature", "in-alarm", "", std::nullopt},
        {ObjectID(analogInput, 2), "AI 2 Relative Humidity", "fault", "", std::nullopt},
    };
    EXPECT_EQ(model_->events(), expected);
    EXPECT_TRUE(model_->eventsFromFlags());
    EXPECT_EQ(model_->problem(), std::nullopt);
}

}  // namespace
}  // namespace delver::test
