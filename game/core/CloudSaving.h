#pragma once
// A cloud copy of a small player record. No cloud store is connected in this
// game: the record is prepared as JSON text and handed back, but stored
// nowhere. The first CloudSaving to start becomes `instance` and survives
// scene changes.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

struct CloudData {
    int highScore = 0;
    bool hasRemovedAds = false;
    std::string ToJson() const;
};

class CloudSaving : public eng::Component {
public:
    static eng::Handle<CloudSaving> instance;

    CloudData myCloudData;
    std::string cloudDataKey = "cloud_data";

    // The JSON text that would be stored under `key`; nothing is stored.
    std::string SaveCloudData(std::string_view key, const CloudData& data);
    // Marks adverts removed in the record; returns its JSON text.
    std::string RemoveAds();

    void Start() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();
};
