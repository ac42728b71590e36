#pragma once
// Plain UDP datagrams for local-network discovery (the game transport is
// NetTransport). Non-blocking; IPv4; broadcast allowed on every socket.
//
//   eng::UdpSocket s;
//   s.Bind(9998);                                   // listen (SO_REUSEADDR)
//   while (auto d = s.Receive()) use(d->from, d->bytes);
//   s.SendTo("127.255.255.255", 9998, bytes);       // broadcast or unicast
//
// Datagrams larger than kMaxUdpBytes are cut by the read and reported as
// `truncated`, so callers can ignore them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

inline constexpr size_t kMaxUdpBytes = 1024;

struct UdpDatagram {
    std::string from; // sender's address, "a.b.c.d"
    std::string bytes;
    bool truncated = false;
};

class UdpSocket {
public:
    UdpSocket() = default;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    // Opens a sending socket without a fixed port.
    bool Open();
    // Opens and binds to the port on every address; several sockets (and
    // processes) may listen to the same port.
    bool Bind(uint16_t port);
    bool SendTo(const std::string& address, uint16_t port, std::string_view bytes);
    std::optional<UdpDatagram> Receive();
    void Close();
    bool IsOpen() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace eng
