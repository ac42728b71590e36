/*
 * Wraps one non-blocking IPv4 datagram socket around a descriptor, _fd, that the methods share and
 * that is -1 while closed. Open or Bind has to succeed first; until then SendTo returns false and
 * Receive returns nullopt.
 */
#include "engine/net/udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace eng {

UdpSocket::~UdpSocket() { Close(); }

void UdpSocket::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

bool UdpSocket::Open() {
    // Dropping the old descriptor first keeps a repeated Open or Bind from leaking it.
    Close();
    _fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_fd < 0) return false;
    int on = 1;
    ::setsockopt(_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    return true;
}

bool UdpSocket::Bind(uint16_t port) {
    if (!Open()) return false;
    int on = 1;
    ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    if (::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        Close();
        return false;
    }
    return true;
}

bool UdpSocket::SendTo(const std::string& address, uint16_t port, std::string_view bytes) {
    if (_fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) return false;
    const ssize_t n = ::sendto(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return n == ssize_t(bytes.size());
}

std::optional<UdpDatagram> UdpSocket::Receive() {
    if (_fd < 0) return std::nullopt;
    char buf[kMaxUdpBytes + 1];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    // MSG_TRUNC makes recvfrom return the datagram's real length even when it exceeds buf: for
    // 1500 bytes n is 1500, so truncated is set and bytes keeps the first 1024.
    const ssize_t n = ::recvfrom(_fd, buf, sizeof buf, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &len);
    // An empty queue and a real error look alike here; a zero-length datagram has n == 0 and is
    // still returned.
    if (n < 0) return std::nullopt;
    UdpDatagram d;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    d.from = text;
    d.truncated = size_t(n) > kMaxUdpBytes;
    d.bytes.assign(buf, std::min(size_t(n), kMaxUdpBytes));
    return d;
}

} // namespace eng
