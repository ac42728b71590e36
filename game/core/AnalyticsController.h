#pragma once
// Usage events. The analytics service of a phone is replaced here by a local
// log: each event is one JSON line appended to "usage_events.jsonl" in the
// data folder, {"time": "<UTC date-time>", "event": "<name>"}, written and
// flushed before Track returns. Nothing reads the file back.
//
// The first AnalyticsController created becomes `instance` and survives
// scene changes; a second one does nothing. Callers test `instance` before
// calling Track.
//
// In the DEVELOPMENT build no event is recorded at all.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class AnalyticsController : public eng::Component {
public:
    static eng::Handle<AnalyticsController> instance;
    static constexpr const char* FileName = "usage_events.jsonl";
    // Longer names are cut (content-supplied names end up in event names).
    static constexpr size_t MaxEventNameLength = 128;

    // Records one event with this name and no parameters.
    void Track(std::string_view eventName);

    // The log file of the engine's data folder ("" without a data folder).
    static std::string LogPath();
    // Appends one event line now; false when the file cannot be written.
    static bool AppendEvent(std::string_view eventName);

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    bool _isInstance = false;
};
