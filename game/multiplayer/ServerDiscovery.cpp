#include "multiplayer/ServerDiscovery.h"

#include "engine/core/time.h"

eng::Handle<ServerDiscovery> ServerDiscovery::instance;

void ServerDiscovery::Awake() { instance = this; }

void ServerDiscovery::OnDestroy() {
    StopAll();
    if (instance.Get() == this) instance.Reset();
}

void ServerDiscovery::SetAsServer() {
    StopRoutine(_sweepRoutine);
    _listening = false;
    _broadcasting = true;
}

void ServerDiscovery::SetAsClient() {
    _broadcasting = false;
    _listening = true;
    StopRoutine(_sweepRoutine);
    _sweepRoutine = StartRoutine(_Sweep());
}

void ServerDiscovery::StopClient() { StopRoutine(_sweepRoutine); }

void ServerDiscovery::StopAll() {
    StopRoutine(_sweepRoutine);
    _broadcasting = _listening = false;
}

void ServerDiscovery::OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) {
    const size_t colon = fromAddress.rfind(':');
    const std::string address = colon == std::string::npos ? fromAddress : fromAddress.substr(colon + 1);
    if (address.empty()) return;
    const float expiry = eng::Time::time() + _timeout;
    if (addressToConnectionInfoMap.count(address)) {
        // A known host keeps its first name.
        for (auto& [info, when] : connections)
            if (info.ipAddress == address) when = expiry;
        return;
    }
    if (connections.size() >= kMaxHosts) return;
    ConnectionInfo info{address, data};
    addressToConnectionInfoMap[address] = info;
    connections.emplace_back(info, expiry);
    UpdateConnectionInfos();
}

void ServerDiscovery::_SweepOnce() {
    const float now = eng::Time::time();
    bool removed = false;
    for (auto it = connections.begin(); it != connections.end();) {
        if (it->second <= now) {
            addressToConnectionInfoMap.erase(it->first.ipAddress);
            it = connections.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) UpdateConnectionInfos();
}

eng::Routine ServerDiscovery::_Sweep() {
    for (;;) {
        _SweepOnce();
        co_await eng::WaitForSeconds{_timeout};
    }
}

void ServerDiscovery::UpdateConnectionInfos() {
    connectionList.clear();
    for (const auto& [info, when] : connections) connectionList.push_back(info);
    OnConnectionsChanged.Raise(connectionList);
}

const eng::FieldTable& ServerDiscovery::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<ServerDiscovery>().Add("timeout", &ServerDiscovery::_timeout).Range(0.1, 60);
    return table;
}
PARKHAVEN_COMPONENT(ServerDiscovery);
