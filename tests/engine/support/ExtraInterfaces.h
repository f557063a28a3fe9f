#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace delver::test {

// Two broadcast-capable interfaces added to the test's network namespace for as long as this
// object lives: a veth pair with one lab address each, on two halves of the lab network
// (198.18.0.1/25, broadcast .127; 198.18.0.129/25, broadcast .255). Only inside a namespace
// made for the test.
class ExtraInterfaces {
  public:
    static constexpr std::uint32_t firstAddress = 0xC6120001;   // 198.18.0.1
    static constexpr std::uint32_t secondAddress = 0xC6120081;  // 198.18.0.129
    static constexpr std::uint32_t firstBroadcast = 0xC612007F;
    static constexpr std::uint32_t secondBroadcast = 0xC61200FF;

    ExtraInterfaces();
    ~ExtraInterfaces();
    ExtraInterfaces(const ExtraInterfaces&) = delete;
    ExtraInterfaces& operator=(const ExtraInterfaces&) = delete;

    // Why they could not be made, or nothing.
    const std::optional<std::string>& problem() const { return problem_; }

  private:
    std::optional<std::string> problem_;
};

}  // namespace delver::test
