/*
 * Turns a small player record into JSON text and returns it to the caller without storing it. The
 * component claims the static instance in Start and gives it up in OnDestroy. RemoveAds changes
 * the component's own record, while SaveCloudData serialises the one passed in.
 */
#include "core/CloudSaving.h"

#include <nlohmann/json.hpp>

eng::Handle<CloudSaving> CloudSaving::instance;

const eng::FieldTable& CloudSaving::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CloudSaving>().Add("cloudDataKey", &CloudSaving::cloudDataKey);
    return table;
}
PARKHAVEN_COMPONENT(CloudSaving);

std::string CloudData::ToJson() const {
    nlohmann::ordered_json j;
    j["highScore"] = highScore;
    j["hasRemovedAds"] = hasRemovedAds;
    return j.dump();
}

void CloudSaving::Start() {
    instance = this;
    if (!transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());
}

void CloudSaving::OnDestroy() {
    // Clears the handle only while it points here, so another component's claim stays.
    if (instance.Get() == this) instance.Reset();
}

std::string CloudSaving::SaveCloudData(std::string_view, const CloudData& data) { return data.ToJson(); }

std::string CloudSaving::RemoveAds() {
    myCloudData.hasRemovedAds = true;
    return myCloudData.ToJson();
}
