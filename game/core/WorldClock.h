#pragma once
// The time of day from a public JSON clock service, so that timed rewards do
// not depend on the device clock alone.
//
// When created it becomes `instance` and starts one fetch routine: a GET of
// the setting "clock_url" (the service's "/api/json/utc/now" address). Only a
// response with a 2xx status whose body is a JSON object with a member
// "currentDateTime" of the form "yyyy-MM-ddTHH:mm" (optionally followed by
// ":ss", a fraction and "Z") with valid fields is taken; it fixes
// `timeStamp` (to the minute) and `fetchedTime` (the device's UTC now).
// Anything else - network errors, time-outs, error pages, bodies that do not
// parse - is retried after 5 s of real time, doubling up to 5 min between
// attempts, at most 10000 requests in all. The routine ends once a time is taken. Without
// a clock address nothing is fetched.
//
// GetWorldTime is timeStamp + (device UTC now - fetchedTime) once fetched,
// the minimum date-time before.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/datetime.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class WorldClock : public eng::Component {
public:
    static eng::Handle<WorldClock> instance;
    static constexpr const char* AddressSetting = "clock_url";
    static constexpr int MaxAttempts = 10000;
    static constexpr float FirstRetrySeconds = 5.0f;
    static constexpr float MaxRetrySeconds = 300.0f;

    bool timeFetched = false;
    eng::DateTime timeStamp;   // the service's UTC time, to the minute
    eng::DateTime fetchedTime; // device UTC time when the response was taken
    int attempts = 0;          // requests sent so far

    eng::DateTime GetWorldTime() const;

    // Strict reading of a response body; nullopt unless it is a JSON object
    // whose "currentDateTime" has the form above with valid fields.
    static std::optional<eng::DateTime> ParseResponse(std::string_view body);
    // The wait before attempt n + 1 after n failed attempts (n >= 1).
    static float RetryDelay(int failedAttempts);

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    eng::Routine _FetchWorldTime(std::string address);
};
