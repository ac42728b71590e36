/*
 * Answers energy settings from a stored value first, then from the catalogue record, and falls
 * back to 0 when neither exists.
 */
#include "core/RemoteConfig.h"

#include "core/LocalStore.h"
#include "data/Items.h"
#include "engine/core/log.h"

namespace {
const Data::ResourceItemData* EnergyRecord() {
    return Items::instance ? Items::instance->GetResourceItem(257) : nullptr;
}
} // namespace

RemoteConfig::RemoteConfig() { instance = this; }

RemoteConfig::~RemoteConfig() {
    if (instance == this) instance = nullptr;
}

float RemoteConfig::GetEnergyProductionTime() {
    float value = LocalStore::GetDataFloat("energy_production_time_saved", -1.0f);
    // -1 marks an absent key and is exactly representable as a float, so the equality test is
    // reliable. A stored -1 reads as absent too.
    if (value == -1.0f) {
        const Data::ResourceItemData* r = EnergyRecord();
        value = r ? r->productionTime : 0.0f;
    }
    // Once written back, the value wins over the catalogue on later calls, even if the record
    // changes.
    if (fetchCompleted) LocalStore::SetData("energy_production_time_saved", value);
    return value;
}

int RemoteConfig::GetEnergyMaxCount() {
    int value = LocalStore::GetDataInt("energy_max_count_saved", -1);
    if (value == -1) {
        const Data::ResourceItemData* r = EnergyRecord();
        value = r ? r->max : 0;
    }
    if (fetchCompleted) LocalStore::SetData("energy_max_count_saved", value);
    return value;
}

void RemoteConfig::Init(std::function<void()> cb) {
    callback = std::move(cb);
    fetchCompleted = false;
    eng::Log::Info("RemoteConfig configured and ready!");
}
