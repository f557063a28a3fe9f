#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <variant>

namespace delver {

// Why a confirmed request failed. Thrown by the engine and the device reader.
class RequestFailure : public std::exception {
  public:
    enum class Kind : std::uint8_t {
        error,
        reject,
        abort,
        sendFailed,
        timeout,
        malformed,
        notRunning,
        busy,
    };

    // The device answered with an Error-PDU, or refused one property of a ReadPropertyMultiple.
    struct Error {
        std::uint32_t errorClass = 0;
        std::uint32_t errorCode = 0;
        friend bool operator==(const Error&, const Error&) = default;
    };
    struct Reject {
        std::uint8_t reason = 0;
        friend bool operator==(const Reject&, const Reject&) = default;
    };
    struct Abort {
        std::uint8_t reason = 0;
        friend bool operator==(const Abort&, const Abort&) = default;
    };
    // Sending failed; the text is the link's error text.
    struct SendFailed {
        std::string text;
        friend bool operator==(const SendFailed&, const SendFailed&) = default;
    };
    struct Timeout {
        friend bool operator==(const Timeout&, const Timeout&) = default;
    };
    // The answer did not decode, or broke a limit of the engine or the reader.
    struct Malformed {
        friend bool operator==(const Malformed&, const Malformed&) = default;
    };
    // The engine is not running, or was stopped while the request waited.
    struct NotRunning {
        friend bool operator==(const NotRunning&, const NotRunning&) = default;
    };
    // The engine takes on no more: every invoke id is in use and too many requests already wait
    // for one, or a slow segmented answer would hold one of the ids kept for others.
    struct Busy {
        friend bool operator==(const Busy&, const Busy&) = default;
    };

    using Storage =
        std::variant<Error, Reject, Abort, SendFailed, Timeout, Malformed, NotRunning, Busy>;

    static constexpr std::uint8_t rejectBufferOverflow = 1;
    static constexpr std::uint8_t rejectUnrecognizedService = 9;
    static constexpr std::uint8_t abortBufferOverflow = 1;
    static constexpr std::uint8_t abortSegmentationNotSupported = 4;

    static RequestFailure error(std::uint32_t errorClass, std::uint32_t errorCode) {
        return RequestFailure(Error{errorClass, errorCode});
    }
    static RequestFailure reject(std::uint8_t reason) { return RequestFailure(Reject{reason}); }
    static RequestFailure abort(std::uint8_t reason) { return RequestFailure(Abort{reason}); }
    static RequestFailure sendFailed(std::string text) {
        return RequestFailure(SendFailed{std::move(text)});
    }
    static RequestFailure timeout() { return RequestFailure(Timeout{}); }
    static RequestFailure malformed() { return RequestFailure(Malformed{}); }
    static RequestFailure notRunning() { return RequestFailure(NotRunning{}); }
    static RequestFailure busy() { return RequestFailure(Busy{}); }
    // What a device answers to a missing or wrong password: security, password-failure.
    static RequestFailure passwordFailure() { return error(4, 26); }

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    const Storage& storage() const { return storage_; }
    // The payload when the failure is of that case, else null.
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&storage_);
    }

    // The device cannot send an answer this long: reject buffer-overflow, or abort
    // buffer-overflow or segmentation-not-supported.
    bool isTooLong() const;
    // Reject unrecognized-service, or error class services with service-request-denied or
    // optional-functionality-not-supported.
    bool isServiceUnsupported() const;
    // An error of any class with unknown-object or unknown-property.
    bool isUnknownObjectOrProperty() const;

    // A short English word for the case; the user's texts come from the localized texts.
    const char* what() const noexcept override;

    friend bool operator==(const RequestFailure& a, const RequestFailure& b) {
        return a.storage_ == b.storage_;
    }

  private:
    explicit RequestFailure(Storage storage) : storage_(std::move(storage)) {}

    Storage storage_;
};

}  // namespace delver
