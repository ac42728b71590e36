#pragma once
// The energy settings: seconds per energy unit and the energy cap, from stored
// overrides or the catalogue's energy record (resource 257). One holder per
// run (`instance`, set by the constructor); the start-up object owns it and
// creates it before anything can spend energy.
#include <functional>

class RemoteConfig {
public:
    static inline RemoteConfig* instance = nullptr;

    float nonRewardAdTimePeriod = 0.0f;
    bool onlineMultiplayerEnabled = false;
    float levelValue = 0.0f;
    // When set, the answers below are written back to their keys.
    bool fetchCompleted = false;
    std::function<void()> callback;

    RemoteConfig();
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // "energy_production_time_saved" (absent: -1), else the record's
    // productionTime; seconds per unit.
    float GetEnergyProductionTime();
    // "energy_max_count_saved" (absent: -1), else the record's max.
    int GetEnergyMaxCount();
    // Keeps the callback, clears fetchCompleted and logs; nothing fetches, so
    // the callback is never invoked.
    void Init(std::function<void()> cb);
};
