/*
 * Defines the one exception type that decoders throw, which tells input that ends too early apart
 * from complete but invalid input. Equality and the std::hash specialization look only at the
 * kind, so two errors can be compared or used as keys in unordered containers.
 */
#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace delver {

// Thrown by every decoder: the bytes end too early, or they are all there but wrong.
class BACnetDecodingError : public std::exception {
  public:
    enum class Kind { truncated, malformed };

    explicit BACnetDecodingError(Kind kind) : kind_(kind) {}

    static BACnetDecodingError truncated() { return BACnetDecodingError(Kind::truncated); }
    static BACnetDecodingError malformed() { return BACnetDecodingError(Kind::malformed); }

    Kind kind() const { return kind_; }
    bool isMalformed() const { return kind_ == Kind::malformed; }

    // Returns a string literal, so the pointer stays valid after the error object is gone.
    const char* what() const noexcept override {
        return kind_ == Kind::truncated ? "truncated" : "malformed";
    }

    friend bool operator==(const BACnetDecodingError& a, const BACnetDecodingError& b) {
        return a.kind_ == b.kind_;
    }

  private:
    Kind kind_;
};

}  // namespace delver

// Hashes the kind alone, which keeps the hash in line with operator==.
template <>
struct std::hash<delver::BACnetDecodingError> {
    std::size_t operator()(const delver::BACnetDecodingError& error) const noexcept {
        return std::hash<delver::BACnetDecodingError::Kind>{}(error.kind());
    }
};
