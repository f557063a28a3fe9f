#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "protocol/Bytes.h"

namespace delver {

// A DeviceCommunicationControl request: switch a device's communication off or on.
//
// The password is a secret: it travels in the request's bytes and nowhere else. No text made
// from this value (description, stream output) shows it, only that one is present.
struct DeviceCommunicationControl {
    // The standard's enable-disable enumeration.
    class Mode {
      public:
        enum Value : std::uint32_t { enable = 0, disable = 1, disableInitiation = 2 };

        constexpr Mode(Value value) : value_(value) {}  // NOLINT: used like the enumeration
        // Nothing for a number without a case, never the nearest one.
        static constexpr std::optional<Mode> fromRawValue(std::uint32_t raw) {
            if (raw > disableInitiation) {
                return std::nullopt;
            }
            return Mode(static_cast<Value>(raw));
        }
        static constexpr std::array<Mode, 3> allCases() {
            return {Mode(enable), Mode(disable), Mode(disableInitiation)};
        }

        constexpr std::uint32_t rawValue() const { return value_; }
        constexpr operator Value() const { return value_; }  // NOLINT: switch and compare
        // "enable", "disable", "disable-initiation".
        const char* name() const;

      private:
        Value value_;
    };

    Mode mode = Mode::enable;
    // Absent: indefinitely.
    std::optional<std::uint16_t> minutes;
    // Absent and empty differ: an empty password is still sent.
    std::optional<std::string> password;

    Bytes encode() const;
    // Throws BACnetDecodingError: malformed when no mode with a case is present.
    static DeviceCommunicationControl decode(ByteView bytes);

    // "disable for 5 min, with password"; the password's content is never part of it.
    std::string description() const;

    friend bool operator==(const DeviceCommunicationControl&,
                           const DeviceCommunicationControl&) = default;
};

// A ReinitializeDevice request: restart a device. Its password is kept out of every text, as
// for DeviceCommunicationControl.
struct ReinitializeDevice {
    // The first two values of the standard's reinitialized-state enumeration.
    class State {
      public:
        enum Value : std::uint32_t { coldstart = 0, warmstart = 1 };

        constexpr State(Value value) : value_(value) {}  // NOLINT: used like the enumeration
        static constexpr std::optional<State> fromRawValue(std::uint32_t raw) {
            if (raw > warmstart) {
                return std::nullopt;
            }
            return State(static_cast<Value>(raw));
        }
        static constexpr std::array<State, 2> allCases() {
            return {State(coldstart), State(warmstart)};
        }

        constexpr std::uint32_t rawValue() const { return value_; }
        constexpr operator Value() const { return value_; }  // NOLINT: switch and compare
        // "coldstart", "warmstart".
        const char* name() const;

      private:
        Value value_;
    };

    State state = State::warmstart;
    std::optional<std::string> password;

    Bytes encode() const;
    // Throws BACnetDecodingError: malformed when no state with a case is present.
    static ReinitializeDevice decode(ByteView bytes);

    // "warmstart, with password"; never the password itself.
    std::string description() const;

    friend bool operator==(const ReinitializeDevice&, const ReinitializeDevice&) = default;
};

// Stream output is the description, so that logging or a failing test never prints a password.
std::ostream& operator<<(std::ostream& out, const DeviceCommunicationControl& request);
std::ostream& operator<<(std::ostream& out, const ReinitializeDevice& request);

}  // namespace delver

template <>
struct std::hash<delver::DeviceCommunicationControl::Mode> {
    std::size_t operator()(delver::DeviceCommunicationControl::Mode mode) const noexcept {
        return std::hash<std::uint32_t>{}(mode.rawValue());
    }
};

template <>
struct std::hash<delver::ReinitializeDevice::State> {
    std::size_t operator()(delver::ReinitializeDevice::State state) const noexcept {
        return std::hash<std::uint32_t>{}(state.rawValue());
    }
};
