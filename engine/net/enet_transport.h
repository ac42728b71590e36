#pragma once
// The ENet implementation of NetTransport (the only includer of enet.h).
#include <memory>

#include "engine/net/transport.h"

namespace eng {
std::unique_ptr<NetTransport> CreateEnetTransport();
}
