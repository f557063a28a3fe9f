// Identity and equality of the model's value types, which decide what the views redraw.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/ModelTypes.h"

namespace delver {
namespace {

// The parse is exact: a change of letter case, a blank at either end or empty text gives no tab.
TEST(DetailTabTest, OnlyAnExactRawTextGivesATab) {
    struct Case {
        std::string text;
        std::optional<DetailTab> tab;
    };
    const Case cases[] = {
        {"properties", DetailTab::properties},
        {"trend", DetailTab::trend},
        {"schedule", DetailTab::schedule},
        {"Trend", std::nullopt},
        {" trend", std::nullopt},
        {"trend ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detailTabFromRawText(c.text), c.tab) << '"' << c.text << '"';
    }
    for (DetailTab tab : {DetailTab::properties, DetailTab::trend, DetailTab::schedule}) {
        EXPECT_EQ(detailTabFromRawText(rawText(tab)), tab);
        // A tab hashes as its raw text does, so a tab and the string view of its raw text land in
        // the same hash bucket.
        EXPECT_EQ(std::hash<DetailTab>{}(tab), std::hash<std::string_view>{}(rawText(tab)));
    }
}

// Every row built here has the same strings, cov false and number 21.5. Only the instance differs,
// so any inequality between two rows comes from the field a test changes.
ObjectEntry analogInput(std::uint32_t instance) {
    return ObjectEntry{
        ObjectID(ObjectType::analogInput, instance), "Room", "21.5", "°C", "–", "", false, 21.5};
}

TEST(ObjectEntryTest, EveryFieldTakesPartInEquality) {
    const ObjectEntry base = analogInput(1);
    EXPECT_EQ(base, analogInput(1));
    ObjectEntry subscribed = base;
    subscribed.cov = true;
    EXPECT_NE(base, subscribed);
    ObjectEntry otherInstance = analogInput(2);
    // This row differs from the base only in object type, because both have instance 1.
    otherInstance.id = ObjectID(ObjectType::analogValue, 1);
    EXPECT_NE(base, otherInstance);
}

// The numbers are compared as doubles, not by their bits. So 0.0 equals -0.0, NaN equals nothing
// (not even NaN), two absent numbers are equal, and an absent number differs from 0.0. TrendPoint
// follows the same rule.
TEST(ObjectEntryTest, NumbersCompareAsNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::optional<double> a;
        std::optional<double> b;
        bool equal;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},
        {std::nullopt, 0.0, false},
        {1.5, 1.5, true},
        {0.0, -0.0, true},
        {nan, nan, false},
        {nan, 1.0, false},
    };
    for (const Case& c : cases) {
        ObjectEntry a = analogInput(1);
        ObjectEntry b = analogInput(1);
        a.number = c.a;
        b.number = c.b;
        EXPECT_EQ(a == b, c.equal);
        // Only the fifth field, the optional number, differs between p and q.
        TrendPoint p{1, std::nullopt, "t", "x", c.a, ""};
        TrendPoint q{1, std::nullopt, "t", "x", c.b, ""};
        EXPECT_EQ(p == q, c.equal);
    }
}

// The object lists compare element by element, so the same two entries in swapped order make the
// devices unequal.
TEST(DeviceEntryTest, ObjectsCompareInOrder) {
    DeviceEntry a;
    a.id = "1234@192.168.1.20";
    a.objects = {analogInput(1), analogInput(2)};
    DeviceEntry b = a;
    EXPECT_EQ(a, b);
    b.objects = {analogInput(2), analogInput(1)};
    EXPECT_NE(a, b);
}

TEST(DeviceEntryTest, StatusesCompareByCaseAndPayload) {
    using Status = DeviceEntry::Status;
    EXPECT_EQ(Status::reading(0, 0), Status::reading(0, 0));
    EXPECT_NE(Status::reading(0, 45), Status::reading(20, 45));
    EXPECT_EQ(Status::failed("Stopped"), Status::failed("Stopped"));
    EXPECT_NE(Status::failed("Stopped"), Status::failed("stopped"));
    EXPECT_NE(Status::failed("Stopped"), Status::ready());
    EXPECT_NE(Status::reading(0, 0), Status::ready());
    // A default-constructed device starts in the reading case with both counts at zero.
    EXPECT_EQ(DeviceEntry{}.status, Status::reading(0, 0));
}

TEST(ObjectKeyTest, DeviceIdsThatDifferOnlyInTheAddressAreDifferentKeys) {
    const ObjectID object(ObjectType::analogInput, 3);
    const ObjectKey a{"1234@192.168.1.20", object};
    const ObjectKey b{"1234@192.168.1.21", object};
    EXPECT_NE(a, b);
    EXPECT_EQ(a, (ObjectKey{"1234@192.168.1.20", object}));
    EXPECT_NE(a, (ObjectKey{"1234@192.168.1.20", ObjectID(ObjectType::analogInput, 4)}));
    EXPECT_EQ(std::hash<ObjectKey>{}(a), std::hash<ObjectKey>{}(ObjectKey{a.device, object}));
}

TEST(EventRowTest, AbsentAcknowledgementsAreEqual) {
    const EventRow a{ObjectID(ObjectType::analogInput, 1), "Room", "offnormal", "", std::nullopt};
    EventRow b = a;
    EXPECT_EQ(a, b);
    // An absent acknowledgement and false are different values, so setting it to false breaks
    // equality.
    b.unacknowledged = false;
    EXPECT_NE(a, b);
}

TEST(DelverStatisticsTest, AllFourCountersTakePart) {
    EXPECT_EQ(DelverStatistics{}, (DelverStatistics{0, 0, 0, 0}));
    // Counters are matched by position: a 1 in the first counter differs from a 1 in the fourth.
    EXPECT_NE((DelverStatistics{1, 0, 0, 0}), (DelverStatistics{0, 0, 0, 1}));
}

}  // namespace
}  // namespace delver
