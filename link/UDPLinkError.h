#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace delver {

// What the system refused a UDP link. The reasons are the system's own error texts (strerror).
class UDPLinkError : public std::exception {
  public:
    enum class Kind { socketFailed, bindFailed, sendFailed, closed };

    // Creating the socket failed.
    static UDPLinkError socketFailed(std::string reason) {
        return UDPLinkError(Kind::socketFailed, 0, std::move(reason));
    }
    // Binding failed; `port` is the port that was asked for.
    static UDPLinkError bindFailed(std::uint16_t port, std::string reason) {
        return UDPLinkError(Kind::bindFailed, port, std::move(reason));
    }
    // A datagram did not leave whole.
    static UDPLinkError sendFailed(std::string reason) {
        return UDPLinkError(Kind::sendFailed, 0, std::move(reason));
    }
    // A send on a closed link.
    static UDPLinkError closed() { return UDPLinkError(Kind::closed, 0, {}); }

    Kind kind() const { return kind_; }
    std::uint16_t port() const { return port_; }
    const std::string& reason() const { return reason_; }

    const char* what() const noexcept override {
        return kind_ == Kind::closed ? "closed" : reason_.c_str();
    }

    friend bool operator==(const UDPLinkError& a, const UDPLinkError& b) {
        return a.kind_ == b.kind_ && a.port_ == b.port_ && a.reason_ == b.reason_;
    }

  private:
    UDPLinkError(Kind kind, std::uint16_t port, std::string reason)
        : kind_(kind), port_(port), reason_(std::move(reason)) {}

    Kind kind_;
    std::uint16_t port_;
    std::string reason_;
};

}  // namespace delver
