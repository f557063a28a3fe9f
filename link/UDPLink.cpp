#include "link/UDPLink.h"

#include "link/Asio.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace delver {

namespace {

std::string errorText(int number) {
    return std::strerror(number);
}

sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

// Owns a socket descriptor until it is handed over: every early exit closes it.
class OwnedDescriptor {
  public:
    explicit OwnedDescriptor(int descriptor) : descriptor_(descriptor) {}
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    // The caller owns the descriptor from here on.
    int release() { return std::exchange(descriptor_, -1); }

  private:
    int descriptor_;
};

}  // namespace

// Shared with the pending receive, which keeps it (socket and buffer) alive until it completes.
struct UDPLink::State : std::enable_shared_from_this<UDPLink::State> {
    State(asio::io_context& context, Handler receiver)
        : socket(context), handler(std::move(receiver)) {}

    // Guards `closed` and every use of `socket`, which Asio does not allow from two threads at
    // once. Never held while the handler runs.
    mutable std::mutex mutex;
    bool closed = false;
    asio::ip::udp::socket socket;
    Handler handler;
    // Filled by one receive at a time; each datagram is copied out before the next receive.
    std::array<std::uint8_t, bufferSize> buffer{};
    asio::ip::udp::endpoint sender;

    // Caller holds the mutex.
    void receiveNext() {
        socket.async_receive_from(
            asio::buffer(buffer), sender,
            [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
                self->received(error, count);
            });
    }

    void received(const asio::error_code& error, std::size_t count) {
        if (error == asio::error::operation_aborted || error == asio::error::bad_descriptor) {
            return;
        }
        std::unique_lock lock(mutex);
        if (closed) {
            return;
        }
        // A failed receive, or an empty datagram, only skips this one.
        if (!error && count > 0) {
            Bytes bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
            const IPEndpoint from{sender.address().to_v4().to_uint(), sender.port()};
            lock.unlock();
            handler(std::move(bytes), from);
            lock.lock();
            if (closed) {
                return;
            }
        }
        receiveNext();
    }
};

UDPLink::UDPLink(asio::io_context& context, std::uint16_t port, std::uint32_t address,
                 Handler handler)
    : state_(std::make_shared<State>(context, std::move(handler))) {
    // Close-on-exec: a child process must not inherit the socket and keep the port bound.
    OwnedDescriptor descriptor(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!descriptor.valid()) {
        throw UDPLinkError::socketFailed(errorText(errno));
    }
    const int on = 1;
    for (int option : {SO_REUSEADDR, SO_REUSEPORT, SO_BROADCAST}) {
        setsockopt(descriptor.get(), SOL_SOCKET, option, &on, sizeof on);
    }
    // Room for the answers to 256 outstanding requests and for the I-Ams of hundreds of devices:
    // at the system's default of about 200 KB a burst is dropped, and every dropped answer costs
    // a timeout. The forced size needs CAP_NET_ADMIN; otherwise the system caps the request.
    const int receiveBuffer = 8 << 20;
    if (setsockopt(descriptor.get(), SOL_SOCKET, SO_RCVBUFFORCE, &receiveBuffer,
                   sizeof receiveBuffer) != 0) {
        setsockopt(descriptor.get(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    const sockaddr_in local = socketAddress(address, port);
    if (bind(descriptor.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        throw UDPLinkError::bindFailed(port, errorText(errno));
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (getsockname(descriptor.get(), reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
        port_ = ntohs(bound.sin_port);
    }
    asio::error_code error;
    state_->socket.assign(asio::ip::udp::v4(), descriptor.get(), error);
    if (error) {
        throw UDPLinkError::socketFailed(errorText(error.value()));
    }
    // The socket object closes the descriptor from here on.
    descriptor.release();
    std::lock_guard lock(state_->mutex);
    state_->receiveNext();
}

UDPLink::~UDPLink() {
    close();
}

void UDPLink::send(ByteView bytes, IPEndpoint to) {
    std::lock_guard lock(state_->mutex);
    if (state_->closed) {
        throw UDPLinkError::closed();
    }
    asio::error_code error;
    const std::size_t sent = state_->socket.send_to(
        asio::buffer(bytes.data(), bytes.size()),
        asio::ip::udp::endpoint(asio::ip::address_v4(to.address), to.port), 0, error);
    if (error) {
        throw UDPLinkError::sendFailed(errorText(error.value()));
    }
    if (sent != bytes.size()) {
        throw UDPLinkError::sendFailed(errorText(EMSGSIZE));
    }
}

void UDPLink::close() {
    std::lock_guard lock(state_->mutex);
    if (state_->closed) {
        return;
    }
    state_->closed = true;
    asio::error_code ignored;
    state_->socket.close(ignored);
}

bool UDPLink::isClosed() const {
    std::lock_guard lock(state_->mutex);
    return state_->closed;
}

bool UDPLink::isPortInUse(std::uint16_t port) {
    if (port == 0) {
        return false;
    }
    const OwnedDescriptor descriptor(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!descriptor.valid()) {
        return false;
    }
    const sockaddr_in local = socketAddress(INADDR_ANY, port);
    return bind(descriptor.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 &&
           errno == EADDRINUSE;
}

}  // namespace delver
